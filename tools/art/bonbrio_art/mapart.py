"""The level map: background, level buttons, avatar frame, birds, mills and decorations
("Sprites/Map/...")."""

import math
import random

from .palette import GOLD, GOLD_DARK, GOLD_LIGHT, PINK, PINK_DARK, PINK_DEEP, SHADOW, WHITE, lighten

from .svg import Path, Svg, blob_path, circle_path, rounded_poly, star_points

M = "Sprites/Map/"

W, H = 1080, 1920


def _path_x(y):
    """The candy road's centre line; it repeats every H so the background tiles vertically."""
    return W / 2 + 290 * math.sin(2 * math.pi * y / H)


def background():
    """One screen of candy land. Its top and bottom edges match, so copies stack seamlessly."""
    svg = Svg(W, H)
    svg.rect(0, 0, W, H, fill=svg.lin([(0, "#9fe8b8"), (50, "#c8f5a8"), (100, "#9fe8b8")]))
    rng = random.Random(12)
    # soft hills, kept away from the edges so tiling shows no seam
    for k in range(7):
        cy = 160 + k * 260
        cx = rng.choice([120, 960]) + rng.uniform(-60, 60)
        col = ["#7fd89a", "#b4ec8e", "#8fe0c0"][k % 3]
        svg.ellipse(cx, cy, rng.uniform(260, 360), rng.uniform(90, 130),
                    fill=svg.lin([(0, lighten(col, 0.25)), (100, col)]))
    # the road: a wide cream band with a pink edge and sugar dashes
    pts = [(_path_x(y), y) for y in range(-40, H + 41, 20)]
    d = "M" + "L".join(f"{x:.0f} {y}" for x, y in pts)
    svg.path(d, fill="none", stroke="#e88ab8", stroke_width="150", stroke_linejoin="round")
    svg.path(d, fill="none", stroke="#fff3dc", stroke_width="124", stroke_linejoin="round")
    svg.path(d, fill="none", stroke="#ffd6a8", stroke_width="8", stroke_dasharray="30 34")
    # lollipop trees and candy flowers beside the road
    for k in range(9):
        y = 120 + k * 210
        side = 1 if k % 2 == 0 else -1
        x = _path_x(y) + side * rng.uniform(220, 320)
        if x < 70 or x > W - 70:
            x = _path_x(y) - side * rng.uniform(220, 320)
        _lollipop_tree(svg, x, y, rng.uniform(0.6, 0.85), k)
    for k in range(30):
        y = rng.uniform(40, H - 40)
        x = rng.uniform(40, W - 40)
        if abs(x - _path_x(y)) < 120:
            continue
        c = ["#ff7ab8", "#ffd23f", "#8fd0ff", "#ffffff"][k % 4]
        svg.circle(x, y, rng.uniform(6, 10), fill=c, stroke=WHITE, stroke_width="3")
    return svg


def _lollipop_tree(svg, x, y, s, k):
    cols = [("#ff7ab8", "#d8327c"), ("#ffcc1f", "#e0960c"), ("#8fd0ff", "#2a8ad8"),
            ("#b88af0", "#6b33c9")][k % 4]
    svg.ellipse(x, y + 70 * s, 40 * s, 10 * s, fill=SHADOW, fill_opacity="0.15")
    svg.rect(x - 6 * s, y, 12 * s, 70 * s, 6 * s, fill="#fff6ee", stroke="#c9a88a", stroke_width="3")
    svg.circle(x, y - 10 * s, 44 * s, fill=svg.rad([(0, WHITE), (40, cols[0]), (100, cols[1])],
                                                   fx=35, fy=30), stroke=cols[1], stroke_width="4")
    from . import symbols
    svg.path(symbols.spiral_d(x, y - 10 * s, 36 * s, turns=2.0, start=k * 0.7, r_inner=4 * s),
             fill="none", stroke=WHITE, stroke_width=f"{8 * s:.1f}", stroke_linecap="round",
             stroke_opacity="0.85")


def _button_disc(svg, cx, cy, r, tone):
    light, base, dark, deep = tone
    svg.circle(cx, cy + 8, r, fill=SHADOW, fill_opacity="0.3")
    svg.circle(cx, cy, r, fill=svg.lin([(0, dark), (100, deep)]), stroke=deep, stroke_width="4")
    svg.circle(cx, cy - 5, r - 6, fill=svg.rad([(0, lighten(light, 0.4)), (55, light), (100, base)],
                                               fx=40, fy=30))
    svg.ellipse(cx, cy - r * 0.5, r * 0.6, r * 0.26, fill=svg.lin([(0, WHITE, 0.8), (100, WHITE, 0)]))


PINK_TONE = ("#ffd0e6", "#ff8cc4", "#e0508e", "#8c1f55")
GREY_TONE = ("#f2eef6", "#cfc6da", "#9a90aa", "#5f5870")
CURRENT_TONE = ("#fff6b0", "#ffd23f", "#e89a0c", "#9a5a00")


def _star(svg, cx, cy, s, full):
    d = rounded_poly(star_points(5, 0.55, 0.27), 0.05, cx, cy, s)
    if full:
        svg.path(d, fill=svg.lin([(0, "#fffbd0"), (45, GOLD), (100, GOLD_DARK)]), stroke="#9a5a00",
                 stroke_width="3", stroke_linejoin="round")
        svg.ellipse(cx - s * 0.12, cy - s * 0.14, s * 0.12, s * 0.07, fill=WHITE, fill_opacity="0.85")
    else:
        svg.path(d, fill="#6a4a8a", fill_opacity="0.85", stroke="#3a2058", stroke_width="3",
                 stroke_linejoin="round")


def level_button(stars=None, locked=False, current=False):
    """A level's round candy button; its number is drawn on top by the game. Stars sit on an arc
    below the disc."""
    svg = Svg(160, 176)
    tone = GREY_TONE if locked else (CURRENT_TONE if current else PINK_TONE)
    if current:
        svg.circle(80, 72, 76, fill=svg.rad([(0, GOLD_LIGHT, 0.9), (70, GOLD, 0.4), (100, GOLD, 0)]))
    _button_disc(svg, 80, 70, 58, tone)
    if locked:
        from . import symbols
        symbols.padlock(svg, 80, 138, 34, "#cfc6da", "#5f5870", "#9a90aa", "#5f5870")
    elif stars is not None:
        for k, (dx, dy, s) in enumerate(((-42, 136, 34), (0, 146, 40), (42, 136, 34))):
            _star(svg, 80 + dx, dy, s, k < stars)
    return svg


def current_marker():
    """The bouncing marker over the current level."""
    svg = Svg(128, 128)
    d = (Path(64, 64, 1).M(0, 52).L(-30, 10).Q(-46, -10, -36, -30).Q(-22, -54, 0, -54)
         .Q(22, -54, 36, -30).Q(46, -10, 30, 10).Z().d())
    svg.begin(transform="translate(0 5)")
    svg.path(d, fill=SHADOW, fill_opacity="0.3")
    svg.end()
    svg.path(d, fill=svg.lin([(0, "#ffb0d4"), (50, PINK), (100, PINK_DARK)]), stroke=PINK_DEEP,
             stroke_width="5", stroke_linejoin="round")
    svg.circle(64, 30, 18, fill=WHITE, stroke=PINK_DEEP, stroke_width="3")
    svg.path(rounded_poly(star_points(5, 0.55, 0.27), 0.05, 64, 31, 26),
             fill=svg.lin([(0, "#fffbd0"), (100, GOLD)]), stroke="#9a5a00", stroke_width="2")
    return svg


def avatar_frame():
    """A map pin frame for the avatar picture; its round window is transparent."""
    svg = Svg(200, 240)
    cx, cy, r_out, r_in = 100, 96, 88, 72
    pin = (circle_path(cx, cy, r_out) +
           f"M{cx - r_in} {cy}A{r_in} {r_in} 0 1 1 {cx + r_in} {cy}A{r_in} {r_in} 0 1 1 {cx - r_in} {cy}Z")
    tail = Path().M(cx - 34, cy + 74).L(cx, cy + 136).L(cx + 34, cy + 74).Z().d()
    svg.begin(transform="translate(0 6)")
    svg.path(pin, fill=SHADOW, fill_opacity="0.3")
    svg.path(tail, fill=SHADOW, fill_opacity="0.3")
    svg.end()
    svg.path(tail, fill=svg.lin([(0, PINK), (100, PINK_DARK)]), stroke=PINK_DEEP, stroke_width="5",
             stroke_linejoin="round")
    svg.path(pin, fill=svg.lin([(0, "#ffd0e6"), (40, PINK), (100, PINK_DARK)]), stroke=PINK_DEEP,
             stroke_width="5")
    svg.circle(cx, cy, r_in, fill="none", stroke=WHITE, stroke_width="3", stroke_opacity="0.8")
    svg.path(f"M{cx - 66} {cy - 40}A78 78 0 0 1 {cx - 10} {cy - 80}", fill="none", stroke=WHITE,
             stroke_width="7", stroke_linecap="round", stroke_opacity="0.7")
    return svg


def bird(blue, frame):
    """A round little bird; the blue one faces right, the pink one left. Two wing frames."""
    svg = Svg(128, 96)
    body = ("#c8f0ff", "#5ec4ff", "#1e7ad0", "#124a8a") if blue else \
        ("#ffe0ef", "#ff8cc4", "#e0508e", "#8c1f55")
    svg.begin(transform="translate(128 0) scale(-1 1)" if not blue else None)
    svg.path(Path(64, 52, 1).M(-34, 0).L(-54, -12).L(-50, 8).Z().d(), fill=body[2], stroke=body[3],
             stroke_width="3", stroke_linejoin="round")
    svg.ellipse(60, 52, 36, 30, fill=svg.rad([(0, body[0]), (50, body[1]), (100, body[2])], fx=60,
                                             fy=30), stroke=body[3], stroke_width="3")
    svg.ellipse(66, 64, 20, 13, fill=WHITE, fill_opacity="0.7")
    wing_up = frame == 1
    wing = (Path(54, 46, 1).M(-4, 0).Q(-10, -34 if wing_up else 22, 24, -30 if wing_up else 26)
            .Q(20, 0, 16, 6).Z().d())
    svg.path(wing, fill=svg.lin([(0, body[1]), (100, body[2])]), stroke=body[3], stroke_width="3",
             stroke_linejoin="round")
    svg.circle(80, 42, 7, fill="#2a1428")
    svg.circle(78, 40, 2.5, fill=WHITE)
    svg.path("M94 48L110 54L94 60Z", fill="#ffc21f", stroke="#b86a00", stroke_width="2.5",
             stroke_linejoin="round")
    svg.ellipse(86, 60, 6, 3.5, fill="#ff7aa0", fill_opacity="0.6")
    svg.end()
    return svg


def mill_tower():
    """A candy windmill house for the map; its sails are a separate picture turned in place."""
    svg = Svg(256, 384)
    svg.ellipse(128, 372, 96, 10, fill=SHADOW, fill_opacity="0.2")
    tower = Path().M(70, 370).L(92, 120).L(164, 120).L(186, 370).Z().d()
    svg.path(tower, fill=svg.lin([(0, "#fff6ee"), (60, "#ffe0ec"), (100, "#f2b8d0")], 0, 0, 100, 0),
             stroke="#b0507e", stroke_width="5", stroke_linejoin="round")
    for y in (180, 250, 320):
        t = (y - 120) / 250
        x0, x1 = 92 - 22 * t, 164 + 22 * t
        svg.path(f"M{x0:.0f} {y}L{x1:.0f} {y}L{x1 + 3:.0f} {y + 24}L{x0 - 3:.0f} {y + 24}Z", fill=PINK,
                 fill_opacity="0.7")
    svg.path("M110 370V318Q128 296 146 318V370Z", fill="#b86a3c", stroke="#6a3418", stroke_width="4")
    svg.circle(128, 220, 16, fill="#8fd8ff", stroke="#b0507e", stroke_width="4")
    roof = Path().M(72, 128).L(128, 40).L(184, 128).Z().d()
    svg.path(roof, fill=svg.lin([(0, "#ff8cc4"), (100, "#d8327c")], 0, 0, 100, 0), stroke="#8c1f55",
             stroke_width="5", stroke_linejoin="round")
    svg.circle(128, 60, 12, fill="#e0d6ee", stroke="#6f6888", stroke_width="4")
    return svg


def mill_sails():
    """Four candy-striped sails turning about the picture's centre."""
    svg = Svg(384)
    for k in range(4):
        a = k * 90 + 45
        blade = Path(192, 192, 1, a).M(-8, -16).L(-30, -176).L(30, -176).L(8, -16).Z().d()
        svg.path(blade, fill=svg.lin([(0, WHITE), (100, "#ffe0ec")]), stroke="#b0507e",
                 stroke_width="5", stroke_linejoin="round")
        for j in range(3):
            r0 = -60 - j * 40
            svg.path(Path(192, 192, 1, a).M(-12 - j * 4, r0).L(12 + j * 4, r0).L(14 + j * 4, r0 - 18)
                     .L(-14 - j * 4, r0 - 18).Z().d(), fill=PINK, fill_opacity="0.75")
    svg.circle(192, 192, 22, fill=svg.rad([(0, WHITE), (100, "#ffb3d6")]), stroke="#8c1f55",
               stroke_width="5")
    return svg


def cloud(k):
    svg = Svg(320, 160)
    puffs = [[(90, 100, 50), (160, 76, 66), (230, 100, 52), (130, 118, 40), (200, 120, 40)],
             [(80, 108, 40), (140, 84, 56), (210, 80, 50), (260, 108, 36), (170, 118, 40)]][k]
    svg.begin(transform="translate(0 8)")
    svg.path(blob_path(puffs), fill="#7a5aa8", fill_opacity="0.15")
    svg.end()
    svg.path(blob_path(puffs), fill=svg.lin([(0, WHITE), (100, "#eef0ff")]))
    return svg


def lollipop_tree_pic(k):
    svg = Svg(160, 256)
    _lollipop_tree(svg, 80, 120, 1.4, k)
    return svg


def candy_cane():
    svg = Svg(128, 256)
    d = "M84 244V72A28 28 0 0 0 28 72"
    svg.path(d, fill="none", stroke="#8c1f35", stroke_width="30", stroke_linecap="round")
    svg.path(d, fill="none", stroke=WHITE, stroke_width="24", stroke_linecap="round")
    svg.path(d, fill="none", stroke="#ff3f5e", stroke_width="24", stroke_dasharray="16 16")
    svg.path("M76 236V76", fill="none", stroke=WHITE, stroke_width="5", stroke_opacity="0.6",
             stroke_linecap="round")
    return svg


def counter_pill():
    """Background of the coin counter on the map and in the store; the coin sits at the left."""
    svg = Svg(360, 110)
    from .ui import coin_shape
    svg.path("M40 24H320A38 38 0 0 1 320 100H40A38 38 0 0 1 40 24Z", fill=SHADOW, fill_opacity="0.3")
    svg.path("M40 16H320A38 38 0 0 1 320 92H40A38 38 0 0 1 40 16Z", fill="#3a1a5a", fill_opacity="0.9",
             stroke=WHITE, stroke_width="4", stroke_opacity="0.8")
    coin_shape(svg, 52, 54, 44)
    return svg


def build(reg):
    reg.add(f"{M}map-background", "map", "candy-land background, tiles vertically (1080 x 1920)",
            background())
    reg.add(f"{M}level-button-locked", "map", "level not reached yet (`notPassedSprite`)",
            level_button(None, locked=True))
    reg.add(f"{M}level-button-current", "map", "the current level, glowing gold",
            level_button(0, current=True))
    for s in range(4):
        reg.add(f"{M}level-button-stars-{s}", "map", f"reached level with {s} star(s) "
                f"(`starSprites[{s}]`)", level_button(s))
    reg.add(f"{M}level-current-marker", "map", "bouncing marker over the current level",
            current_marker())
    reg.add(f"{M}avatar-frame", "map", "map pin around the avatar picture (window see-through)",
            avatar_frame())
    for blue in (True, False):
        name = "blue" if blue else "pink"
        for f in (1, 2):
            reg.add(f"{M}bird-{name}-{f}", "map",
                    f"{name} bird facing {'right' if blue else 'left'}, wings {'up' if f == 1 else 'down'}",
                    bird(blue, f))
    reg.add(f"{M}mill-tower", "map", "candy windmill house", mill_tower())
    reg.add(f"{M}mill-sails", "map", "windmill sails, turn about the centre", mill_sails())
    for k in range(2):
        reg.add(f"{M}cloud-{k + 1}", "map", "fluffy cloud", cloud(k))
    for k in range(2):
        reg.add(f"{M}lollipop-tree-{k + 1}", "map", "lollipop tree", lollipop_tree_pic(k))
    reg.add(f"{M}candy-cane", "map", "candy cane post", candy_cane())
    reg.add(f"{M}coin-counter", "map", "coin counter background with its coin", counter_pill())
