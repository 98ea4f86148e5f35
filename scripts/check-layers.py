#!/usr/bin/env python3
"""Checks the include directions between the folders of src/: no folder includes app/ but app/
itself, and the folders include each other without a circle. Prints the folder graph with -v."""
import re
import sys
from pathlib import Path

src = Path(__file__).resolve().parent.parent / "src"
include = re.compile(r'^\s*#\s*include\s+"([a-z]+)/', re.M)
edges = {}
for path in src.rglob("*"):
    if path.suffix not in (".h", ".cpp") or path.parent == src:
        continue
    folder = path.relative_to(src).parts[0]
    for target in include.findall(path.read_text(encoding="utf-8", errors="replace")):
        if target != folder and (src / target).is_dir():
            edges.setdefault(folder, {}).setdefault(target, []).append(path.relative_to(src))

problems = [f"{file} includes app/" for folder, targets in edges.items() if folder != "app"
            for file in targets.get("app", [])]

# A circle between folders shows as a back edge of a depth-first walk.
state = {}
def walk(folder, trail):
    state[folder] = "open"
    for target in sorted(edges.get(folder, {})):
        if state.get(target) == "open":
            circle = trail[trail.index(target):] + [target]
            problems.append("circle: " + " -> ".join(circle))
        elif target not in state:
            walk(target, trail + [target])
    state[folder] = "done"
for folder in sorted(edges):
    if folder not in state:
        walk(folder, [folder])

if "-v" in sys.argv:
    for folder in sorted(edges):
        print(f"{folder} -> {', '.join(sorted(edges[folder]))}")
for problem in problems:
    print(problem, file=sys.stderr)
sys.exit(1 if problems else 0)
