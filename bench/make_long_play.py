#!/usr/bin/env python3
"""Writes one play of N sequences (75 by default, the most an animation takes)
in which twelve players and a ball cross the court from sequence to sequence,
with a run line and a text in every drawing: ROOT/data/Long/Long play.dat.
The animated GIF and the video of it are the heaviest a playbook can ask for."""
import os
import sys

root = sys.argv[1]
count = int(sys.argv[2]) if len(sys.argv) > 2 else 75
PLAYERS = ["Circle", "Dcircle", "Osquare", "Dsquare", "Otriangl", "Triangle"]


def part(kind, x1, y1, x2=0, y2=100, graphic=0, text=""):
    return [str(graphic), kind, str(x1), str(y1), str(x2), str(y2), "0", "0", "0", "0", "-1", text, "",
            "0", "0", "0", "", ""]


def sequence(s):
    parts = [part("Court", 0, 0, 0, 0, 3)]
    for i in range(12):
        # Every player crosses a good part of the court between two sequences.
        x = 20 + ((i * 47 + s * (90 + i * 7)) % 240)
        y = 40 + ((i * 29 + s * (70 + i * 11)) % 280)
        parts.append(part(PLAYERS[i % 6], x, y, 0, 100, 1 + i))
    parts.append(part("Ball", 30 + (s * 61) % 220, 50 + (s * 37) % 260, 0, 100, 1))
    parts.append(part("loop", 50, 300, 120, 250))
    parts.append(part("ploop", 120, 250, 180, 280))
    parts.append(part("Text", 20, 20, 0, 100, 0, "Step %d" % s))
    lines = ["No", "Text     = ",
             "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Step %d: the setter moves to the net.\\par" % s,
             "}", "Focus    = ", "", "Nr_parts = %d" % len(parts), ""]
    for p in parts:
        lines += p
    return lines


lines = ["Version  = Tactivo 0.7", "Intro    = ", "", "Type     = Drill", "Category = Long",
         "Playname = Long play", "Nr_seq   = %d" % count, "0", "0", "0", "0", "0", "", "", "", "Bench",
         "2026-12-13 08:00:00", "2026-12-13 08:00:00", "", ""]
for s in range(1, count + 1):
    lines += sequence(s)
folder = os.path.join(root, "data", "Long")
os.makedirs(folder, exist_ok=True)
with open(os.path.join(folder, "Long play.dat"), "wb") as f:
    f.write("".join(line + "\r\n" for line in lines).encode("ascii"))
