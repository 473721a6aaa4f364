"""What the abilities show in a level ("Sprites/Abilities/..."): the five effects that fly from
their box to the board, the hint card shown while an ability waits for its tap, the colour
picker of Candy Dye, and the parts of the ability shop.

The boxes and the five icons themselves are drawn with the other reward pictures (rewards.py).
"""

import math

from .palette import (BUTTONS, COLORS, CREAM, CREAM_DARK, GOLD, GOLD_LIGHT, PINK, PINK_DARK,
                      PINK_DEEP, SHADOW, WHITE)
from .rewards import ABILITIES, ability_icon
from .style import emblem, gloss_band, gloss_ellipse, ground_shadow, sparkle
from .svg import Path, Svg, blob_path, rrect_path
from .ui import camera_d, glyph, panel, round_button

A = "Sprites/Abilities/"

GUM = ("#ffe6f2", "#ff8cc4", "#d8327c", "#8c1f55")
BEAR = ("#ffd0a0", "#ff8a3a", "#e04a10", "#8a1a08")


# -- Bubble Gum: a gum bubble that swells over the cube and bursts ------------------------------


def gum_bubble():
    svg = Svg(256)
    light, base, dark, deep = GUM
    ground_shadow(svg, 128, 236, 70, 10, 0.3)
    svg.circle(128, 120, 104, fill=svg.rad([(0, WHITE, 0.9), (35, light, 0.85), (80, base, 0.8),
                                             (100, dark, 0.9)], fx=34, fy=28),
               stroke=deep, stroke_width="5")
    # the thin film shows a second, fainter rim inside
    svg.circle(128, 120, 88, fill="none", stroke=WHITE, stroke_width="3", stroke_opacity="0.35")
    gloss_ellipse(svg, 90, 70, 34, 20, 0.95, rot=-35)
    svg.circle(170, 170, 9, fill=WHITE, fill_opacity="0.6")
    # the chewed gum the bubble grows from
    chewed = [(100, 222, 20), (128, 226, 24), (156, 222, 20)]
    svg.path(blob_path(chewed, 4), fill=deep)
    svg.path(blob_path(chewed), fill=svg.lin([(0, base), (100, dark)]))
    svg.path("M96 214Q128 204 160 214", fill="none", stroke=WHITE, stroke_width="4",
             stroke_opacity="0.5", stroke_linecap="round")
    sparkle(svg, 196, 58, 14)
    return svg


def gum_splat():
    svg = Svg(256)
    light, base, dark, deep = GUM
    rays = []
    for k in range(10):
        a = math.radians(k * 36 + (12 if k % 2 else 0))
        r = 92 if k % 2 else 108
        rays.append((128 + math.cos(a) * r, 128 + math.sin(a) * r, 22 if k % 2 else 18))
    body = [(128, 128, 70)] + rays
    svg.path(blob_path(body, 4), fill=deep)
    svg.path(blob_path(body), fill=svg.rad([(0, light), (55, base), (100, dark)], fx=40, fy=36))
    gloss_ellipse(svg, 104, 100, 30, 16, 0.8, rot=-30)
    for x, y, r in ((36, 52, 10), (222, 70, 8), (210, 214, 11), (44, 206, 7)):
        svg.circle(x, y, r, fill=base, stroke=deep, stroke_width="3")
    return svg


# -- Gummy Bear: stands at the row's left end and eats what slides into his mouth ---------------


def _bear_body(svg, mouth_open):
    light, base, dark, deep = BEAR
    parts = [(104, 62, 24), (216, 62, 24), (160, 110, 74), (160, 232, 70), (84, 214, 26),
             (236, 214, 26), (112, 292, 28), (208, 292, 28)]
    ground_shadow(svg, 160, 310, 110, 12, 0.3)
    svg.path(blob_path(parts, 5), fill=deep)
    svg.path(blob_path(parts), fill=svg.rad([(0, light), (40, base), (100, dark)], fx=36, fy=24),
             fill_opacity="0.96")
    svg.ellipse(134, 218, 26, 44, fill=WHITE, fill_opacity="0.3")
    gloss_ellipse(svg, 128, 66, 30, 16, 0.9, rot=-30)
    svg.circle(104, 62, 10, fill=dark, fill_opacity="0.6")
    svg.circle(216, 62, 10, fill=dark, fill_opacity="0.6")
    # eyes
    for x in (130, 190):
        svg.circle(x, 96, 13 if not mouth_open else 11, fill="#3a1004")
        svg.circle(x - 4, 91, 4, fill=WHITE)
    if mouth_open:
        svg.ellipse(160, 150, 50, 40, fill="#5a0a04", stroke=deep, stroke_width="4")
        svg.ellipse(160, 168, 30, 16, fill="#ff5a7a")
        svg.path("M126 124L136 138L146 124Z M174 124L184 138L194 124Z", fill=WHITE)
    else:
        svg.ellipse(160, 126, 18, 12, fill="#c0400e")
        svg.path("M138 146Q160 164 182 146", fill="none", stroke="#5a1a04", stroke_width="6",
                 stroke_linecap="round")
    sparkle(svg, 258, 40, 14)


def gummy_bear(mouth_open):
    svg = Svg(320)
    _bear_body(svg, mouth_open)
    return svg


# -- Candy Cane: sweeps down a column, hook first -----------------------------------------------


def candy_cane():
    svg = Svg(128, 512)
    d = "M84 496V92A34 34 0 0 0 16 92V118"
    svg.path(d, fill="none", stroke=SHADOW, stroke_width="36", stroke_opacity="0.3",
             stroke_linecap="round", transform="translate(4 6)")
    svg.path(d, fill="none", stroke="#7a0a20", stroke_width="38", stroke_linecap="round")
    svg.path(d, fill="none", stroke=WHITE, stroke_width="30", stroke_linecap="round")
    svg.path(d, fill="none", stroke="#ff3f5e", stroke_width="30", stroke_dasharray="22 22")
    svg.path("M76 490V96", fill="none", stroke=WHITE, stroke_width="6", stroke_opacity="0.65",
             stroke_linecap="round")
    svg.path("M24 104A26 26 0 0 1 60 66", fill="none", stroke=WHITE, stroke_width="6",
             stroke_opacity="0.6", stroke_linecap="round")
    sparkle(svg, 104, 40, 12)
    return svg


# -- Candy Dye: drops of the picked colour ------------------------------------------------------


def dye_drop(i):
    svg = Svg(64, 96)
    tone = COLORS[i]
    d = (Path(32, 50, 80).M(0, -0.5).C(0.12, -0.3, 0.38, -0.08, 0.38, 0.16)
         .C(0.38, 0.38, 0.2, 0.5, 0, 0.5).C(-0.2, 0.5, -0.38, 0.38, -0.38, 0.16)
         .C(-0.38, -0.08, -0.12, -0.3, 0, -0.5).Z().d())
    svg.path(d, fill=SHADOW, fill_opacity="0.3", transform="translate(2 4)")
    svg.path(d, fill=svg.lin([(0, tone.light), (45, tone.base), (100, tone.dark)]),
             stroke=tone.deep, stroke_width="3")
    emblem(svg, i, 32, 64, 22, shadow=False)
    gloss_ellipse(svg, 24, 44, 6, 10, 0.9, rot=20)
    return svg


# -- the hint card while an ability waits for its tap -------------------------------------------


def hint_card(w=800, h=200):
    """A cream card with a pink frame; the round socket on the left holds the ability's icon."""
    svg = Svg(w, h)
    svg.path(rrect_path(8, 18, w - 16, h - 26, 48), fill=SHADOW, fill_opacity="0.35")
    svg.path(rrect_path(8, 8, w - 16, h - 26, 48), fill=svg.lin([(0, PINK), (100, PINK_DARK)]),
             stroke=PINK_DEEP, stroke_width="5")
    svg.path(rrect_path(22, 20, w - 44, h - 50, 36), fill=svg.lin([(0, CREAM), (100, CREAM_DARK)]),
             stroke=PINK_DEEP, stroke_width="3", stroke_opacity="0.5")
    gloss_band(svg, 40, 24, w - 80, 30, 15, 0.6)
    cy = (h - 18) / 2 + 4
    svg.circle(104, cy, 70, fill=svg.rad([(0, WHITE), (70, "#ffe0ee"), (100, "#ffb0d4")]),
               stroke=PINK_DEEP, stroke_width="4")
    for x, y, s in ((w - 44, 34, 10), (w - 70, h - 44, 7), (176, 30, 8)):
        sparkle(svg, x, y, s)
    return svg


# -- the colour picker ----------------------------------------------------------------------------


def color_picker(w=1000, h=420):
    return panel(w, h, header=False)


def color_socket():
    """The round hollow each colour button sits in."""
    svg = Svg(160)
    svg.circle(80, 84, 72, fill=SHADOW, fill_opacity="0.25")
    svg.circle(80, 80, 72, fill=svg.lin([(0, "#e8c8d8"), (100, "#fff6fb")]), stroke=PINK_DEEP,
               stroke_width="4", stroke_opacity="0.6")
    svg.circle(80, 80, 60, fill=svg.rad([(0, "#fff6fb"), (100, "#f3d2e2")]))
    return svg


# -- the shop ---------------------------------------------------------------------------------------


def spotlight():
    """Golden rays behind the ability on sale."""
    svg = Svg(320)
    rays = []
    for k in range(12):
        a0 = math.radians(k * 30 - 6)
        a1 = math.radians(k * 30 + 6)
        rays.append(f"M160 160L{160 + math.cos(a0) * 156:.1f} {160 + math.sin(a0) * 156:.1f}"
                    f"L{160 + math.cos(a1) * 156:.1f} {160 + math.sin(a1) * 156:.1f}Z")
    svg.path("".join(rays), fill=svg.rad([(0, GOLD_LIGHT, 0.9), (60, GOLD, 0.55), (100, GOLD, 0)]))
    svg.circle(160, 160, 104, fill=svg.rad([(0, WHITE, 0.95), (60, GOLD_LIGHT, 0.7),
                                             (100, GOLD, 0)]))
    for x, y, s in ((58, 70, 14), (262, 96, 10), (240, 262, 16), (74, 250, 9)):
        sparkle(svg, x, y, s)
    return svg


def video_button(draw):
    """The shop's watch-video button for one ability: the video button with the ability on it."""
    svg = Svg(160)
    tone = BUTTONS["orange"]
    round_button(svg, 80, 76, 68, tone)
    glyph(svg, camera_d(72, 70, 74), tone[3])
    icon = ability_icon(draw)
    svg.circle(122, 120, 34, fill=WHITE, stroke=tone[3], stroke_width="4")
    svg.embed(icon, "translate(96 94) scale(0.41)")
    return svg


def build(reg):
    cat = "ability-effects"
    reg.add(f"{A}effect-gum-bubble", cat, "Bubble Gum: the bubble that swells over the cube",
            gum_bubble())
    reg.add(f"{A}effect-gum-splat", cat, "Bubble Gum: the bubble bursting", gum_splat())
    reg.add(f"{A}effect-gummy-bear", cat, "Gummy Bear at the row's end, mouth closed",
            gummy_bear(False))
    reg.add(f"{A}effect-gummy-bear-chomp", cat, "Gummy Bear eating, mouth open",
            gummy_bear(True))
    reg.add(f"{A}effect-candy-cane", cat, "Candy Cane sweeping down a column, hook on top",
            candy_cane())
    for i, tone in enumerate(COLORS):
        reg.add(f"{A}dye-drop#{i}", cat, f"Candy Dye: a {tone.name} drop", dye_drop(i))
    cat = "ability-screens"
    reg.add(f"{A}hint-card", cat, "hint card while an ability waits for its tap (icon socket "
            "on the left)", hint_card())
    reg.add(f"{A}color-picker", cat, "Candy Dye's colour picker panel (1000 x 420)",
            color_picker())
    reg.add(f"{A}color-socket", cat, "hollow behind each colour of the picker", color_socket())
    reg.add(f"{A}shop-spotlight", cat, "golden rays behind the ability on sale", spotlight())
    for name, title, draw in ABILITIES:
        reg.add(f"{A}video-{name}", cat, f"the shop's watch-video button for {title}",
                video_button(draw))
