#!/usr/bin/env python3
"""Lists includes that run against the game's layer order (a folder may include
engine/ and the folders to its left only; player and bots are siblings).
Exits 1 when there is any. The build enforces the same order; this names them all at once."""
import os
import re
import sys

ORDER = ["data", "foundation", "services", "stations", ["player", "bots"], "venues", "progression", "ui", "sim", "app"]
rank = {}
for i, entry in enumerate(ORDER):
    for d in entry if isinstance(entry, list) else [entry]:
        rank[d] = i
root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
bad = 0
for folder in rank:
    path = os.path.join(root, folder)
    if not os.path.isdir(path):
        continue
    for name in sorted(os.listdir(path)):
        if not name.endswith((".h", ".cpp")):
            continue
        with open(os.path.join(path, name), encoding="utf-8") as f:
            for n, line in enumerate(f, 1):
                m = re.match(r'\s*#\s*include\s+"(\w+)/', line)
                if not m or m.group(1) not in rank or m.group(1) == folder:
                    continue
                if rank[m.group(1)] >= rank[folder]:
                    print(f"{folder}/{name}:{n}: {line.strip()}")
                    bad += 1
print(f"{bad} include(s) against the layer order" if bad else "layers: every include looks down")
sys.exit(1 if bad else 0)
