#!/usr/bin/env python3
"""Writes a playbook of N plays of one sequence (about 1.2 KB each) in 40
categories, as the store benchmark makes them: ROOT/data/CatK/Play I.dat."""
import os
import sys

root, count = sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 10000

PARTS = ["Court", "Circle", "Circle", "Circle", "Dcircle", "Dcircle", "Dcircle", "Ball", "pass",
         "ppass", "loop", "ploop", "Text", "ellipse"]


def play(category, name):
    lines = ["Version  = Tactivo 0.7", "Intro    = ", "", "Type     = Drill", "Category = " + category,
             "Playname = " + name, "Nr_seq   = 1", "0", "0", "0", "0", "0", "", "", "", "Bench",
             "2026-12-13 08:00:00", "2026-12-13 08:00:00", "", "",
             "No", "Text     = ",
             "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Step 1: the setter moves to the net.\\par",
             "}", "Focus    = ", "Quick feet", "Nr_parts = %d" % len(PARTS), ""]
    for n, kind in enumerate(PARTS, 1):
        lines += ["0", kind, str(10 + n * 13), str(20 + n * 17), str(40 + n * 11), "100", "0", "0", "0", "0",
                  "-1", "Serve|receive" if kind == "Text" else "", "", str(n), "0", "0", "", ""]
    return "".join(line + "\r\n" for line in lines).encode("ascii")


for i in range(count):
    category = "Cat%d" % (i % 40)
    folder = os.path.join(root, "data", category)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "Play %d.dat" % i), "wb") as f:
        f.write(play(category, "Play %d" % i))
