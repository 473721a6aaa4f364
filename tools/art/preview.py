#!/usr/bin/env python3
"""Renders the sprites for a look: one contact sheet per manifest category and a board mock-up.

    python3 tools/art/preview.py [--out DIR] [--sizes 64,256] [--only CATEGORY...]

Builds tools/art/contact_sheet.c with gcc and pkg-config on first use (SDL2 and SDL2_image
needed) and rasterises with the same SVG renderer the game uses. Needs no display.
"""

import argparse
import json
import os
import random
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "resources")

PX_PER_WORLD = 128  # 64 px per cell, the size the board is judged at
CORNER = 0.34
BAND = 0.09


def build_tool(out_dir):
    exe = os.path.join(out_dir, "contact_sheet")
    src = os.path.join(HERE, "contact_sheet.c")
    if os.path.exists(exe) and os.path.getmtime(exe) >= os.path.getmtime(src):
        return exe
    flags = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl2", "SDL2_image"], check=True,
                           capture_output=True, text=True).stdout.split()
    subprocess.run(["gcc", "-std=c11", "-O2", "-Wall", "-Wextra", "-Wpedantic", "-Werror", src,
                    "-o", exe] + flags, check=True)
    return exe


def sprite_file(path):
    return os.path.join(RES, path + ".svg")


def sheet(tool, out_png, paths, sizes, cols, bg):
    cmd = [tool, "--bg", bg, "--cols", str(cols), "--sizes", sizes, out_png]
    cmd += [sprite_file(p) for p in paths]
    subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL)


def board_layout(out_txt, seed=7):
    """A 9 x 9 level with holes, obstacles and boosters, placed exactly as the level loader does."""
    rng = random.Random(seed)
    holes = {(4, 4), (0, 0), (0, 8), (8, 4), (8, 3), (3, 8), (4, 8)}
    special = {
        (2, 2): "Blocks/HorizontalRocket", (6, 6): "Blocks/VerticalRocket", (5, 2): "Blocks/Bomb",
        (1, 5): "Blocks/DestroyAType#1", (7, 1): "Blocks/cotton-candy",
        (7, 2): "Blocks/cotton-candy", (6, 1): "Blocks/chocolate-praline",
        (3, 4): "Blocks/Cracker", (5, 4): "Blocks/Cracker", (7, 7): "Blocks/macaroon-red",
        (8, 6): "Blocks/Windmill", (2, 7): "Blocks/surprise-box-green",
        (6, 4): "Blocks/wrapped-candy", (8, 0): "Blocks/cupcake-03", (1, 1): "Blocks/ColorChanging#4",
        (7, 5): "Blocks/macaroon-colorless", (5, 7): "Blocks/cupcake-07",
    }
    overlays = {(3, 2): "Blocks/Cage", (2, 5): "Blocks/Bubble", (4, 1): "Blocks/Bubble"}
    hints = {(0, 3): "booster-1-icon#2", (0, 4): "booster-1-icon#2", (1, 3): "booster-1-icon#2",
             (1, 4): "booster-1-icon#2", (0, 2): "booster-1-icon#2",
             (4, 5): "booster-3-icon#3", (4, 6): "booster-3-icon#3", (4, 7): "booster-3-icon#3",
             (5, 5): "booster-3-icon#3", (5, 6): "booster-3-icon#3", (3, 5): "booster-3-icon#3",
             (3, 6): "booster-3-icon#3"}
    w, h = 720, 720
    lines = [f"{w} {h} f7b5d4"]
    ox, oy = w / 2, h / 2

    def place(x, y, size_w, size_h, name):
        px = ox + x * PX_PER_WORLD
        py = oy - y * PX_PER_WORLD
        sw, sh = size_w * PX_PER_WORLD, size_h * PX_PER_WORLD
        lines.append(f"{round(px - sw / 2)} {round(py - sh / 2)} {round(sw)} {round(sh)} "
                     f"{sprite_file('Sprites/' + name)}")

    def pos(r, c):
        return -2 + 0.5 * c, -2 + 0.5 * r

    def missing(r, c):
        return not (0 <= r < 9 and 0 <= c < 9) or (r, c) in holes

    lines.append(f"0 0 {w} {h} {sprite_file('Sprites/Map/map-background')}")
    for r in range(9):
        for c in range(9):
            if not missing(r, c):
                x, y = pos(r, c)
                place(x, y, 0.5, 0.5, "Board/cell-background")
    for r in range(9):  # row 0 drawn first: upper rows overlap lower ones
        for c in range(9):
            if missing(r, c):
                continue
            x, y = pos(r, c)
            name = special.get((r, c))
            if name is None:
                name = "Blocks/" + hints.get((r, c), f"Block#{rng.randrange(6)}")
            place(x, y, 0.5, 0.5, name)
            if name == "Blocks/macaroon-red":
                place(x, y, 0.5, 0.5, "Blocks/macaroon-red-topping-2")
            if (r, c) in overlays:
                place(x, y, 0.5, 0.5, overlays[(r, c)])
                if overlays[(r, c)] == "Blocks/Cage":
                    place(x, y, 0.5, 0.5, "Blocks/cage-lock")
    s = CORNER
    for r in range(9):
        for c in range(9):
            if missing(r, c):
                continue
            x, y = pos(r, c)
            L, R = missing(r, c - 1), missing(r, c + 1)
            D, U = missing(r - 1, c), missing(r + 1, c)
            DL, DR = missing(r - 1, c - 1), missing(r - 1, c + 1)
            UL, UR = missing(r + 1, c - 1), missing(r + 1, c + 1)
            if D:
                if L:
                    place(x - 0.145, y - 0.145, s, s, "Board/frame-bottom-left")
                elif DL:
                    place(x - 0.125, y - 0.27, 0.25, BAND, "Board/frame-side-horizontal")
                else:
                    place(x - 0.105, y - 0.395, s, s, "Board/frame-concave-top-left")
                if R:
                    place(x + 0.145, y - 0.145, s, s, "Board/frame-bottom-right")
                elif DR:
                    place(x + 0.125, y - 0.27, 0.25, BAND, "Board/frame-side-horizontal")
                else:
                    place(x + 0.105, y - 0.395, s, s, "Board/frame-concave-top-right")
            if U:
                if L:
                    place(x - 0.145, y + 0.145, s, s, "Board/frame-top-left")
                elif UL:
                    place(x - 0.125, y + 0.27, 0.25, BAND, "Board/frame-side-horizontal")
                else:
                    place(x - 0.105, y + 0.395, s, s, "Board/frame-concave-bottom-left")
                if R:
                    place(x + 0.145, y + 0.145, s, s, "Board/frame-top-right")
                elif UR:
                    place(x + 0.125, y + 0.27, 0.25, BAND, "Board/frame-side-horizontal")
                else:
                    place(x + 0.105, y + 0.395, s, s, "Board/frame-concave-bottom-right")
            if L:
                if not D and DL:
                    place(x - 0.27, y - 0.125, BAND, 0.25, "Board/frame-side-vertical")
                if not U and UL:
                    place(x - 0.27, y + 0.125, BAND, 0.25, "Board/frame-side-vertical")
            if R:
                if not D and DR:
                    place(x + 0.27, y - 0.125, BAND, 0.25, "Board/frame-side-vertical")
                if not U and UR:
                    place(x + 0.27, y + 0.125, BAND, 0.25, "Board/frame-side-vertical")
    with open(out_txt, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(tempfile.gettempdir(), "bonbrio-art"))
    ap.add_argument("--sizes", default="64,256")
    ap.add_argument("--cols", type=int, default=0, help="sheet columns (default: by size)")
    ap.add_argument("--bg", default="3a2a55", help="sheet background, RRGGBB")
    ap.add_argument("--only", nargs="*", help="categories to render")
    ap.add_argument("--no-board", action="store_true")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    tool = build_tool(args.out)
    with open(os.path.join(RES, "Sprites", "manifest.json"), encoding="utf-8") as f:
        cats = json.load(f)["categories"]
    biggest = max(int(s) for s in args.sizes.split(","))
    cols = args.cols or max(1, 1400 // (sum(int(s) for s in args.sizes.split(",")) + 24))
    for cat, paths in cats.items():
        if args.only and cat not in args.only:
            continue
        out = os.path.join(args.out, f"{cat}.png")
        sheet(tool, out, paths, args.sizes, cols, args.bg)
        print(out)
    if not args.no_board:
        layout = os.path.join(args.out, "board.txt")
        board_layout(layout)
        out = os.path.join(args.out, "board.png")
        subprocess.run([tool, "--layout", layout, out], check=False)
        print(out)
    del biggest
    return 0


if __name__ == "__main__":
    sys.exit(main())
