#!/usr/bin/env python3
"""Writes the puzzle rounds' generated content into the repository's text sources:

  resources/pictures/spot.recipe, resources/data/spot/   the spot-the-difference pairs and rings
  resources/pictures/wordsearch.recipe,
  resources/data/wordsearch/{easy,medium,hard}/          the word searches
  resources/pictures/shapes.recipe                       the shape-path boards, from the boards
                                                         in src/puzzles/puzzleRound10/rules.cpp

Run it from anywhere after changing the generators; the outputs are committed, and the build
draws the pictures from the recipes as it does every other picture. The same run always writes
the same files.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import spots  # noqa: E402
import words  # noqa: E402


def write(rel, text):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', newline='\n') as f:
        f.write(text)


def make_spots():
    recipe, rings = spots.build()
    write('resources/pictures/spot.recipe', recipe)
    for n, centres in rings.items():
        write(f'resources/data/spot/puzzle{n}.txt', ''.join(f'{x}\n{y}\n' for x, y in centres))
    write('resources/data/spot/totalSpots.txt', f'{len(rings)}\n')


def make_words():
    puzzles = words.build()
    for (name, n), (text, _) in puzzles.items():
        write(f'resources/data/wordsearch/{name}/ws{n}.txt', text)
    write('resources/pictures/wordsearch.recipe', words.recipe(puzzles))


COLS = [-287, -235] + [-183 + 52 * i for i in range(8)] + [233, 285]


def make_shapes():
    src = open(os.path.join(ROOT, 'src/puzzles/puzzleRound10/rules.cpp')).read()
    rows = re.findall(r'"((?:(?:-|\d/\d) ){11}(?:-|\d/\d))"', src)
    assert len(rows) == 30, f'expected 30 board rows, found {len(rows)}'
    out = ['# The shape-path boards: at each cell a shape of its colour code (1 red, 2 blue, 3 green,',
           '# 4 purple) and form code (4 square, 5 star, 6 triangle, 8 circle). Written by',
           '# tools/puzzles/make_content.py from the boards in the round\'s rules; change those, not this file.', '',
           'define shapecell x y c s',
           "  let col {pick(c, '#EF4444', '#3B82F6', '#22C55E', '#A855F7')}",
           '  rect {x - 23} {y - 23} 46 46 vgrad(#FEF9E7,#E9D8A6) radius=7 stroke=#78350F width=2',
           '  if s == 4',
           '    rect {x - 14} {y - 14} 28 28 vgrad(shade($col,0.3),$col,shade($col,-0.3)) radius=3 stroke=#1C1917 width=2',
           '  elif s == 5',
           '    star $x {y + 1.5} 18 8 5 vgrad(shade($col,0.3),$col,shade($col,-0.3)) stroke=#1C1917 width=2',
           '  elif s == 6',
           '    polygon vgrad(shade($col,0.3),$col,shade($col,-0.3)) $x {y - 16} {x + 17} {y + 13} {x - 17} {y + 13} stroke=#1C1917 width=2',
           '  else',
           '    circle $x $y 15 rgrad(0.35,0.3,shade($col,0.4),$col,shade($col,-0.35)) stroke=#1C1917 width=2',
           '  end',
           'end', '']
    for k in range(6):
        out.append(f'picture images/shapesBoard{k + 1}.png 803 432')
        out.append('  panel 4 4 795 424 radius=28 metal=gold rim=12 face=vgrad(#3B2A14,#1C1208) gloss=0.12')
        # the start cell glows turquoise, the end cell amber
        out.append('  rect 85.5 187 58 58 alpha(#14B8A6,0.55) radius=12 glow=alpha(#2DD4BF,0.8),8,1.5')
        out.append('  rect 657.5 187 58 58 alpha(#F59E0B,0.55) radius=12 glow=alpha(#FBBF24,0.8),8,1.5')
        for r in range(5):
            cells = rows[k * 5 + r].split()
            for ci, cell in enumerate(cells):
                if cell == '-':
                    continue
                c, s = cell.split('/')
                dy = 1 if ci in (7, 8, 9) else 0
                x = 401.5 + COLS[ci]
                y = 216 + (r - 2) * 52 + dy
                out.append(f'  use shapecell {x:g} {y:g} {c} {s}')
        out.append('end')
    write('resources/pictures/shapes.recipe', '\n'.join(out) + '\n')


if __name__ == '__main__':
    make_spots()
    make_words()
    if os.path.exists(os.path.join(ROOT, 'src/puzzles/puzzleRound10/rules.cpp')):
        make_shapes()
