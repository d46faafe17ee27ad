#!/usr/bin/env python3
"""Writes resources/pictures/puzzles-maps.recipe: the four colouring maps' outline pictures.

The maps' pieces are read from src/puzzles/puzzleRound2/rules.cpp, the one place they are kept.
Each map unit is given the region of the piece on top there (the highest-numbered piece that holds
it, as a tap finds it); a line is drawn wherever two neighbouring units belong to different
regions, so the two pieces of one region read as one shape. Run it again after changing a map.
"""
import re
import sys
from pathlib import Path

root = Path(__file__).resolve().parents[2]
source = (root / "src/puzzles/puzzleRound2/rules.cpp").read_text()

maps = []
for block in re.findall(r"Map\{\.regions = (\d+),\s*\.pieces = \{\{\},(.*?)\},\s*\.regionOfPiece = \{([\d, ]+)\}", source, re.S):
    regions = int(block[0])
    quads = [[tuple(map(float, p)) for p in re.findall(r"\{([\d.]+), ([\d.]+)\}", q)]
             for q in re.findall(r"\{\{(\{[^{}]*\}(?:, \{[^{}]*\}){3})\}\}", block[1])]
    owner = [int(v) for v in block[2].split(",")]
    maps.append((regions, quads, owner))
if len(maps) != 4:
    sys.exit("expected four maps in rules.cpp, found %d" % len(maps))


def inside(q, x, y):
    for i in range(4):
        ax, ay = q[i]
        bx, by = q[(i + 1) % 4]
        if (bx - ax) * (y - ay) - (by - ay) * (x - ax) < 0:
            return False
    return True


def region_grid(regions, quads, owner):
    grid = [[0] * 500 for _ in range(300)]
    for y in range(300):
        for x in range(500):
            for n in range(len(quads), 0, -1):
                if inside(quads[n - 1], x + 0.5, y + 0.5):
                    grid[y][x] = n if n <= regions else owner[n]
                    break
    return grid


def runs(flags):
    """(start, end) of each run of True."""
    out, start = [], None
    for i, f in enumerate(flags + [False]):
        if f and start is None:
            start = i
        elif not f and start is not None:
            out.append((start, i))
            start = None
    return out


lines = [
    "# The colouring maps' pictures, 500x302: the outlines of the regions with clear insides, so the",
    "# painted pieces below show through. Written by tools/pictures/map_outlines.py from the maps'",
    "# pieces in src/puzzles/puzzleRound2/rules.cpp; do not edit by hand.",
    "",
]
for number, (regions, quads, owner) in enumerate(maps, start=1):
    g = region_grid(regions, quads, owner)
    lines.append("picture images/paint%d.png 500 302" % number)
    # The map sits one unit below the picture's top edge.
    for y in range(1, 300):
        for a, b in runs([g[y - 1][x] != g[y][x] for x in range(500)]):
            lines.append("  line %d %d %d %d 3 #1C1917" % (a, y + 1, b, y + 1))
    for x in range(1, 500):
        for a, b in runs([g[y][x - 1] != g[y][x] for y in range(300)]):
            lines.append("  line %d %d %d %d 3 #1C1917" % (x, a + 1, x, b + 1))
    lines.append("  rect 1.5 2.5 497 297 none stroke=#1C1917 width=4")
    lines.append("end")
    lines.append("")
(root / "resources/pictures/puzzles-maps.recipe").write_text("\n".join(lines))
