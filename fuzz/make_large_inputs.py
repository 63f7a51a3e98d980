#!/usr/bin/env python3
"""Writes the starting inputs that reach the size-dependent paths of the file readers:
plays of many sequences, long intros and texts, many lines, long names,
backups that hold a play twice. They are made at each run rather than kept,
as they are large: make_large_inputs.py <folder> (one sub-folder per target).
Each input stays within its target's -max_len in fuzz/run.sh."""
import os
import sys

CRLF = "\r\n"


def part(kind="Circle", x=10):
    keys = ["Graphicnr= 1", "type     = " + kind, f"x1       = {x}", "y1       = 20", "x2       = 0",
            "y2       = 0", "thickness = 1", "rotation  = 0", "arrow    = 0", "color    = 255",
            "color2   = -1", "playtext = 1", "fontname = Arial", "tagnr    = 1", "level    = 3",
            "transpar = 0", "extra3   = ", "extra4   = "]
    return keys


def keyed_play(category, name, sequences, parts=0, intro_lines=1, text_lines=1):
    lines = ["Intro    = "] + ["intro"] * intro_lines
    lines += ["Type     = Drill", "Category = " + category, "Playname = " + name, f"Nr_seq   = {sequences}"]
    lines += ["Quality  = 1", "Nrplayers= 6", "Nrballs  = 1", "Agegroup = 0", "Hide     = 0", "Subcat1  = ",
              "Subcat2  = ", "Subcat3  = ", "Createdby= fuzzer", "Credate  = 2020-01-01", "Moddate  = 2020-01-01",
              "Drilltime= ", "Extra1   = "]
    for k in range(sequences):
        lines += ["Animation= No", "Text     = "] + ["t"] * text_lines + ["Focus    = ", "", f"Nr_parts = {parts}",
                                                                          "Extra2   = "]
        for j in range(parts):
            lines += part(x=j % 300)
    return lines


def play_file(sequences, parts=0, intro_lines=1, text_lines=1):
    lines = ["Version  = Tactivo 0.7", "Intro    = "] + ["intro"] * intro_lines
    lines += ["Drill", "Category = Serve", "Playname = Big", f"Nr_seq   = {sequences}", "1", "6", "1", "0", "0",
              "", "", "", "fuzzer", "2020-01-01", "2020-01-01", "", ""]
    for k in range(sequences):
        lines += ["No", "Text     = "] + ["t"] * text_lines + ["Focus    = ", "", f"Nr_parts = {parts}", ""]
        for j in range(parts):
            lines += ["1", "Circle", str(j % 300), "20", "0", "0", "1", "0", "0", "255", "-1", "", "Arial", str(j + 1),
                      "3", "0", "", ""]
    return lines


def write(folder, target, name, lines):
    os.makedirs(os.path.join(folder, target), exist_ok=True)
    with open(os.path.join(folder, target, name), "w", encoding="utf-8", newline="") as f:
        f.write(CRLF.join(lines) + CRLF)


def main():
    out = sys.argv[1]
    long_name = "N" * 80
    long_category = "C" * 40
    # Play files: many sequences, a long intro, a long text, many parts.
    write(out, "play_file", "many_sequences", play_file(4000))
    write(out, "play_file", "long_intro", play_file(1, intro_lines=12000))
    write(out, "play_file", "long_text", play_file(1, text_lines=60000))
    write(out, "play_file", "many_parts", play_file(2, parts=2000))
    # Single-play files: the same, and names wider than the play table.
    tvo = lambda *a, **k: ["Version  = Tactivo 0.7"] + keyed_play(*a, **k)
    write(out, "tvo_file", "many_sequences", tvo("Serve", "Many", 6000))
    write(out, "tvo_file", "long_intro", tvo("Serve", "Intro", 1, intro_lines=12000))
    write(out, "tvo_file", "long_text", tvo("Serve", "Text", 1, text_lines=60000))
    write(out, "tvo_file", "long_names", tvo(long_category, long_name, 2))
    old = ["Version  = Tactivo 0.6"] + keyed_play("Serve", "Old", 2, parts=1500)
    write(out, "tvo_file", "old_many_parts", old)
    # Backups: many plays, one play twice, names alike after cleaning, a huge count.
    plays = []
    for i in range(600):
        plays += keyed_play("Serve", f"Play {i}", 1)
    write(out, "backup_file", "many_plays", ["Version  = Tactivo 0.7", "Backup   = 600"] + plays)
    twice = keyed_play("Serve", "Twice", 1) + keyed_play("serve", "TWICE", 1) + keyed_play("Serve", "Tw:ice", 1)
    write(out, "backup_file", "same_play_twice", ["Version  = Tactivo 0.7", "Backup   = 3"] + twice)
    write(out, "backup_file", "many_sequences",
          ["Version  = Tactivo 0.7", "Backup   = 1"] + keyed_play("Serve", "Many", 6000))
    write(out, "backup_file", "huge_count", ["Version  = Tactivo 0.7", "Backup   = 99999999999"] +
          keyed_play(long_category, long_name, 1))
    # Play lists: many names, and a complete list of many plays.
    names = [f"Serve\tPlay {i}" for i in range(10000)]
    write(out, "list_file", "many_names",
          ["Version  = Tactivo 0.7", "Type     = Short", "List name= many"] + names + ["Nr plays = 10000"])
    body = []
    for i in range(300):
        body += keyed_play("Serve", f"Play {i}", 2)
    write(out, "list_file", "complete_many", ["Version  = Tactivo 0.7", "Type     = Long", "List name= many"] +
          [f"Serve\tPlay {i}" for i in range(300)] + ["Nr plays = 300"] + body)


if __name__ == "__main__":
    main()
