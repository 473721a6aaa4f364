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


def board_lines(ox, oy, px_per_world, seed=7):
    """A 9 x 9 level with holes, obstacles and boosters, placed exactly as the level loader does;
    (ox, oy) is the pixel position of the board's centre."""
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
    lines = []

    def place(x, y, size_w, size_h, name):
        px = ox + x * px_per_world
        py = oy - y * px_per_world
        sw, sh = size_w * px_per_world, size_h * px_per_world
        lines.append(f"{round(px - sw / 2)} {round(py - sh / 2)} {round(sw)} {round(sh)} "
                     f"{sprite_file('Sprites/' + name)}")

    def pos(r, c):
        return -2 + 0.5 * c, -2 + 0.5 * r

    def missing(r, c):
        return not (0 <= r < 9 and 0 <= c < 9) or (r, c) in holes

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
    return lines


def put(lines, x, y, w, h, name):
    lines.append(f"{round(x)} {round(y)} {round(w)} {round(h)} {sprite_file('Sprites/' + name)}")


def board_layout(out_txt):
    w = h = 720
    lines = [f"{w} {h} f7b5d4"]
    put(lines, 0, 0, w, w * 16 / 9, "UI/game-background")
    lines += board_lines(w / 2, h / 2, PX_PER_WORLD)
    with open(out_txt, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def game_screen_layout(out_txt):
    """The game screen at 540 x 960: top bar, goals, board, character and ability boxes."""
    w, h = 540, 960
    lines = [f"{w} {h} 000000"]
    put(lines, 0, 0, w, h, "UI/game-background")
    put(lines, 0, 0, w, 120, "UI/hud-top")
    put(lines, 230, 14, 80, 80, "UI/moves-badge")
    for k, goal in enumerate(("Blocks/Block#2", "Blocks/cupcake-01", "Blocks/Cracker")):
        x = 330 + k * 66
        put(lines, x, 20, 60, 60, "UI/goal-slot")
        put(lines, x + 10, 28, 40, 40, goal)
    put(lines, 330 + 2 * 66 + 30, 50, 28, 28, "UI/tick")
    put(lines, 20, 44, 190, 21, "UI/score-bar")
    put(lines, 23, 47, 120, 15, "UI/score-bar-fill")
    for x in (92, 160):
        put(lines, x, 38, 32, 32, "UI/star-marker")
    put(lines, 16, 790, 200, 62, "Character/girl-ribbon")
    put(lines, 20, 700, 120, 150, "Character/girl-idle")
    lines += board_lines(w / 2, 130 + 2.3 * 108 + 10, 108, seed=3)
    names = ["bubble-gum", "gummy-bear", "candy-cane", "rainbow-lollipop", "candy-dye"]
    for k, n in enumerate(names):
        x = 150 + k * 76
        state = "locked" if k == 4 else ("selected" if k == 1 else "unlocked")
        put(lines, x, 862, 72, 72, "Abilities/box-unlocked" if state != "locked" else
            "Abilities/box-locked")
        if state == "selected":
            put(lines, x, 862, 72, 72, "Abilities/box-selected")
        if state == "locked":
            put(lines, x + 16, 876, 40, 40, "UI/lock")
        else:
            put(lines, x + 12, 872, 48, 48, "Abilities/icon-" + n)
            put(lines, x + 48, 902, 26, 26, "Abilities/count-badge")
    put(lines, 478, 130, 48, 48, "UI/button-settings")
    with open(out_txt, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def success_screen_layout(out_txt):
    """The success screen over a dimmed board: panel, ribbon, stars, goals and buttons."""
    w, h = 540, 960
    lines = [f"{w} {h} 000000"]
    put(lines, 0, 0, w, h, "UI/game-background")
    lines += board_lines(w / 2, 420, 108, seed=5)
    put(lines, 0, 0, w, h, "UI/overlay")
    put(lines, 50, 230, 440, 550, "UI/panel")
    put(lines, 40, 190, 460, 115, "UI/panel-ribbon")
    for k, (x, y, s) in enumerate(((120, 300, 90), (215, 270, 110), (330, 300, 90))):
        put(lines, x, y, s, s, "UI/star-full" if k < 2 else "UI/star-empty")
    for k, goal in enumerate(("Blocks/Block#2", "Blocks/cupcake-01", "Blocks/Cracker")):
        put(lines, 140 + k * 90, 470, 70, 70, "UI/goal-slot")
        put(lines, 152 + k * 90, 480, 46, 46, goal)
        put(lines, 180 + k * 90, 510, 30, 30, "UI/tick")
    put(lines, 150, 640, 240, 96, "UI/button-green")
    put(lines, 440, 210, 64, 64, "UI/button-close")
    put(lines, 40, 800, 460, 150, "UI/message-box")
    put(lines, 330, 880, 150, 60, "UI/button-pink")
    with open(out_txt, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def map_screen_layout(out_txt):
    """The map at 540 x 960 with level buttons along the road."""
    import math
    w, h = 540, 960
    lines = [f"{w} {h} 000000"]
    put(lines, 0, 0, w, h, "Map/map-background")
    put(lines, 330, 120, 110, 55, "Map/cloud-1")
    put(lines, 40, 420, 120, 60, "Map/cloud-2")
    put(lines, 400, 560, 64, 96, "Map/mill-tower")
    put(lines, 384, 532, 96, 96, "Map/mill-sails")  # centre over the tower's hub
    put(lines, 80, 300, 48, 36, "Map/bird-blue-1")
    for k in range(6):
        y = 900 - k * 150
        x = w / 2 + 145 * math.sin(2 * math.pi * (y * 2) / 1920)
        level = k + 1
        if level < 3:
            pic = f"Map/level-button-stars-{3 - level + 1}"
        elif level == 3:
            pic = "Map/level-button-current"
        else:
            pic = "Map/level-button-locked"
        put(lines, x - 40, y - 40, 80, 88, pic)
        if level == 3:
            put(lines, x - 40, y - 160, 80, 96, "Map/avatar-frame")
            put(lines, x - 30, y - 150, 60, 60, "Character/girl-avatar")
    put(lines, 0, 0, w, 64, "UI/toast")
    put(lines, 14, 10, 160, 48, "Map/coin-counter")
    put(lines, 470, 8, 56, 56, "UI/button-settings")
    put(lines, 14, 780, 80, 80, "Rewards/chest-closed")
    put(lines, 446, 780, 80, 80, "Rewards/wheel-button")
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
    cols = args.cols or max(1, 1400 // (sum(int(s) for s in args.sizes.split(",")) + 24))
    for cat, paths in cats.items():
        if args.only and cat not in args.only:
            continue
        out = os.path.join(args.out, f"{cat}.png")
        sheet(tool, out, paths, args.sizes, cols, args.bg)
        print(out)
    if not args.no_board:
        for name, make in (("board", board_layout), ("game-screen", game_screen_layout),
                           ("map-screen", map_screen_layout),
                           ("success-screen", success_screen_layout)):
            layout = os.path.join(args.out, name + ".txt")
            make(layout)
            out = os.path.join(args.out, name + ".png")
            subprocess.run([tool, "--layout", layout, out], check=False)
            print(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
