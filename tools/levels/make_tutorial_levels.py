#!/usr/bin/env python3
"""Writes the levels that carry a lesson to resources/Levels/.

Each level holds, at the cells its lesson brings forward, what the lesson talks about; the rest of
the board is filled from a fixed seed with cubes that never join the lesson's group, so the group
the hand points at is exactly the cells it shows. Boards keep the shape their board offset
centres (level 1 is six rows by seven columns, level 2 eight rows by seven, levels 5 and 27 lack
the right column, level 95 the bottom row).

    tools/levels/make_tutorial_levels.py            # rewrite the files
    tools/levels/make_tutorial_levels.py --check    # exit 1 when a file differs
"""

import json
import pathlib
import random
import sys

OUT = pathlib.Path(__file__).resolve().parent.parent.parent / "resources" / "Levels"
HOLE, EMPTY = 39, 49
CUPCAKE, CRACKER, PRALINE, COTTON, WINDMILL, WRAPPED = 40, 38, 7, 6, 15, 56
MACARON, BUBBLE, CAGE = 14, 37, 48
V_ROCKET, H_ROCKET, BOMB = 28, 29, 30
RED_MACARON, GREEN_BOX = 24, 19


class Board:
    def __init__(self, number, colours, seed, rows=range(9), columns=range(9)):
        self.number = number
        self.colours = list(colours)
        self.random = random.Random(seed)
        self.code = [[HOLE] * 9 for _ in range(9)]  # [row][column]
        self.bubble = [[False] * 9 for _ in range(9)]
        self.cage = [[False] * 9 for _ in range(9)]
        self.fixed = set()
        self.macarons = []
        self.goals = {}
        self.moves = 25
        for r in rows:
            for c in columns:
                self.code[r][c] = None

    def put(self, cells, code):
        for r, c in cells:
            self.code[r][c] = code
            self.fixed.add((r, c))

    def neighbours(self, r, c):
        for dr, dc in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            if 0 <= r + dr < 9 and 0 <= c + dc < 9:
                yield r + dr, c + dc

    def fill(self):
        """Random cubes; one beside a fixed cube never shares its colour."""
        for r in range(9):
            for c in range(9):
                if self.code[r][c] is not None:
                    continue
                banned = {self.code[a][b] for a, b in self.neighbours(r, c) if (a, b) in self.fixed}
                choices = [k for k in self.colours if k not in banned]
                self.code[r][c] = self.random.choice(choices)

    def level(self):
        self.fill()
        requirements = [0] * 57
        for code, amount in self.goals.items():
            requirements[code] = amount
        level = {"number": self.number, "requirements": requirements}
        for c in range(9):
            level[f"gridBubbleList{c}"] = [self.bubble[r][c] for r in range(9)]
        for c in range(9):
            level[f"gridTypeList{c}"] = [self.code[r][c] for r in range(9)]
        for c in range(9):
            level[f"gridCageList{c}"] = [self.cage[r][c] for r in range(9)]
        for c in range(9):
            level[f"gridLifeAndMoveList{c}"] = [0] * 9
        for k in range(6):
            level[f"isBlock{k}Active"] = False
        level["newBlockTypesList"] = self.colours
        level["colorChangingList"] = None
        level["macaronList"] = [{"x": code, "y": c, "z": r, "w": w} for code, r, c, w in self.macarons]
        level["numberOfMoves"] = self.moves
        return level


def block(rows, columns):
    return [(r, c) for r in rows for c in columns]


def levels():
    out = []

    b = Board(1, [0, 1, 2, 3], 1, rows=range(6), columns=range(1, 8))
    b.put([(2, 4), (3, 4)], 2)
    b.goals, b.moves = {2: 12}, 20
    out.append(b)

    b = Board(2, [0, 1, 2, 3, 4], 2, rows=range(8), columns=range(7))
    b.put([(3, 3), (3, 4), (4, 3), (4, 4), (5, 3)], 4)
    b.goals, b.moves = {4: 18}, 25
    out.append(b)

    b = Board(3, [0, 1, 2, 3, 4], 3)
    b.put([(3, 3), (3, 4), (3, 5), (4, 3), (4, 4), (4, 5), (5, 4)], 3)
    b.goals, b.moves = {3: 22}, 25
    out.append(b)

    b = Board(4, [1, 2, 3, 4, 5], 4)
    b.put(block(range(3, 6), range(3, 6)), 5)
    b.goals, b.moves = {5: 30}, 25
    out.append(b)

    b = Board(5, [0, 1, 2, 3, 4], 5, columns=range(8))
    b.put([(4, 3)], V_ROCKET)
    b.put([(4, 4)], H_ROCKET)
    b.goals, b.moves = {1: 20}, 25
    out.append(b)

    b = Board(6, [0, 1, 2, 3, 4], 6)
    b.put([(8, 4)], CUPCAKE)
    b.goals, b.moves = {CUPCAKE: 1, 2: 12}, 20
    out.append(b)

    b = Board(10, [0, 1, 2, 3, 4], 10)
    b.put([(3, 3), (3, 5), (5, 3), (5, 5), (4, 1), (4, 7)], CRACKER)
    b.goals, b.moves = {CRACKER: 6}, 25
    out.append(b)

    b = Board(11, [0, 1, 2, 3, 4], 11)
    b.put([(2, 5), (6, 2), (6, 6), (4, 4)], CRACKER)
    b.goals, b.moves = {CRACKER: 4, 4: 15}, 25
    out.append(b)

    b = Board(14, [0, 1, 2, 3, 4], 14)
    b.put(block([1], range(9)), CRACKER)
    b.put([(5, 2), (5, 6)], CRACKER)
    b.goals, b.moves = {CRACKER: 11}, 25
    out.append(b)

    b = Board(19, [0, 1, 2, 3, 4], 19)
    b.put([(6, 3), (6, 5)], MACARON)
    b.goals, b.moves = {MACARON: 2, 3: 15}, 25
    out.append(b)

    b = Board(21, [0, 1, 2, 3, 4], 21)
    b.put(block(range(9), [3]), CRACKER)
    b.goals, b.moves = {CRACKER: 9, 1: 10}, 25
    out.append(b)

    b = Board(25, [0, 1, 2, 3, 4], 25)
    b.put([(1, 6)], 0)
    b.goals, b.moves = {0: 22}, 28
    out.append(b)

    b = Board(27, [0, 1, 2, 3, 4], 27, columns=range(8))
    for r, c in [(5, 4), (5, 2), (3, 4), (3, 2)]:
        b.cage[r][c] = True
        b.put([(r, c)], 1)
    b.goals, b.moves = {CAGE: 4}, 25
    out.append(b)

    b = Board(30, [0, 1, 2, 3, 4], 30)
    b.put([(1, 5)], 3)
    b.goals, b.moves = {3: 25}, 25
    out.append(b)

    b = Board(33, [0, 1, 2, 3, 4], 33)
    b.put([(4, 4), (6, 2), (6, 6)], WRAPPED)
    b.goals, b.moves = {WRAPPED: 3}, 25
    out.append(b)

    b = Board(51, [0, 1, 2, 3, 4], 51)
    b.put([(4, 2), (4, 6)], RED_MACARON)
    b.goals, b.moves = {RED_MACARON: 2, 2: 10}, 25
    out.append(b)

    b = Board(63, [0, 1, 2, 3, 4], 63)
    for r, c in [(4, 4), (4, 2), (4, 6), (6, 3), (6, 5)]:
        b.bubble[r][c] = True
        b.put([(r, c)], 4)
    b.goals, b.moves = {BUBBLE: 5}, 25
    out.append(b)

    b = Board(72, [1, 2, 3, 4, 5], 72)
    b.put([(4, 2)], WINDMILL)
    b.goals, b.moves = {WINDMILL: 1}, 40
    out.append(b)

    b = Board(95, [0, 1, 2, 3, 4], 95, rows=range(1, 9))
    b.put([(2, 4), (2, 3), (2, 5)], COTTON)
    b.goals, b.moves = {COTTON: 5}, 25
    out.append(b)

    b = Board(108, [0, 1, 2, 3, 4], 108)
    b.put([(5, 2), (5, 6)], MACARON)
    b.macarons = [(MACARON, 5, 2, 3), (MACARON, 5, 6, 2)]
    b.goals, b.moves = {MACARON: 2}, 30
    out.append(b)

    b = Board(114, [0, 1, 2, 3, 4], 114)
    b.put([(7, 1), (7, 7)], GREEN_BOX)
    b.goals, b.moves = {GREEN_BOX: 2, 1: 10}, 25
    out.append(b)

    b = Board(129, [0, 1, 2, 3, 4], 129)
    b.put([(4, 3), (4, 5), (7, 4)], PRALINE)
    b.put([(5, 4)], BOMB)
    b.goals, b.moves = {PRALINE: 3}, 30
    out.append(b)
    return out


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for board in levels():
        path = OUT / f"Level{board.number}.json"
        text = json.dumps(board.level(), separators=(",", ":")) + "\n"
        if check:
            if not path.exists() or path.read_text() != text:
                stale.append(path.name)
        else:
            path.write_text(text)
    if stale:
        sys.exit("out of date: " + ", ".join(stale))


if __name__ == "__main__":
    main()
