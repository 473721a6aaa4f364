"""Obstacles and special blocks of the board ("Sprites/Blocks/" + catalogue name), 128 x 128."""

import math

from . import symbols
from .palette import (CHOCOLATE, CHOCOLATE_DARK, CHOCOLATE_LIGHT, COLORS, GOLD, GOLD_DARK,
                      GOLD_DEEP, GOLD_LIGHT, SHADOW, STEEL, STEEL_DARK, STEEL_DEEP, STEEL_LIGHT,
                      WHITE, darken, lighten)
from .style import (drop_shadow, emblem, emblem_path, ground_shadow, gloss_ellipse, sparkle)
from .svg import Path, Svg, blob_ellipses, blob_path, rrect_path

S = 128
B = "Sprites/Blocks/"

COTTON = ("#ffe3f2", "#ffa6d3", "#ea6fae", "#a8356e")


def cotton_candy():
    """Spreading Gum: a fluffy pink cloud that fills its cell."""
    svg = Svg(S)
    puffs = [(40, 50, 25), (64, 38, 27), (89, 50, 25), (30, 78, 23), (62, 74, 32), (97, 78, 22),
             (46, 100, 20), (80, 100, 21)]
    drop_shadow(svg, blob_path(puffs, 3), dy=5, opacity=0.35)
    svg.path(blob_path(puffs, 3), fill=COTTON[3])
    svg.path(blob_path(puffs), fill=svg.rad([(0, COTTON[0]), (45, COTTON[1]), (100, COTTON[2])],
                                            cx=45, cy=35, r=70))
    # lighter tufts on the upper side of each puff give the fluff its texture
    for cx, cy, r in puffs:
        svg.ellipse(cx - r * 0.2, cy - r * 0.3, r * 0.62, r * 0.45,
                    fill=svg.rad([(0, WHITE, 0.75), (100, WHITE, 0)]))
    # a few lavender swirls of spun sugar
    for d in ("M34 84Q46 70 60 82", "M66 58Q80 46 94 58", "M56 102Q68 92 82 102"):
        svg.path(d, fill="none", stroke="#c77bd8", stroke_width="3", stroke_linecap="round",
                 stroke_opacity="0.45")
    sparkle(svg, 100, 30, 8)
    sparkle(svg, 26, 58, 5, 0.8)
    return svg


def chocolate_praline():
    """Rooster Lollipop, the chocolate praline: a truffle in a gold foil cup."""
    svg = Svg(S)
    ground_shadow(svg, 64, 116, 44, 7, 0.35)
    # truffle dome
    svg.circle(64, 62, 44, fill=svg.rad([(0, CHOCOLATE_LIGHT), (55, CHOCOLATE), (100, CHOCOLATE_DARK)],
                                        fx=38, fy=30), stroke="#2e1206", stroke_width="3")
    # drizzle
    svg.path("M30 52Q38 40 46 52T62 52T78 52T94 52", fill="none", stroke="#fff3e6",
             stroke_width="5", stroke_linecap="round", stroke_linejoin="round")
    svg.path("M34 66Q42 56 50 66T66 66T82 66T96 64", fill="none", stroke="#ff9cc4",
             stroke_width="4", stroke_linecap="round", stroke_linejoin="round", stroke_opacity="0.9")
    gloss_ellipse(svg, 46, 36, 18, 10, 0.7, rot=-30)
    # gold foil cup with pleats
    cup = Path(64, 0, 1).M(-50, 78).L(50, 78).L(40, 116).Q(38, 120, 34, 120).L(-34, 120)
    cup = cup.Q(-38, 120, -40, 116).Z().d()
    svg.path(cup, fill=svg.lin([(0, GOLD_LIGHT), (30, GOLD), (100, GOLD_DARK)]), stroke=GOLD_DEEP,
             stroke_width="3", stroke_linejoin="round")
    for k in range(-4, 5):
        x0 = 64 + k * 11
        x1 = 64 + k * 8.4
        svg.line(x0, 80, x1, 118, stroke=GOLD_DEEP, stroke_width="2", stroke_opacity="0.45")
    # scalloped rim
    rim = [(64 + k * 12.5, 78, 7) for k in range(-4, 5)]
    svg.path(blob_path(rim, 1.5), fill=GOLD_DEEP)
    svg.path(blob_path(rim), fill=svg.lin([(0, GOLD_LIGHT), (100, GOLD)]))
    svg.rect(20, 88, 30, 5, 2.5, fill=WHITE, fill_opacity="0.55")
    # hazelnut on top
    svg.ellipse(64, 22, 10, 8, fill=svg.rad([(0, "#f0b878"), (100, "#9a5a28")], fx=35, fy=30),
                stroke="#5a3010", stroke_width="2")
    svg.ellipse(61, 19, 3.5, 2, fill=WHITE, fill_opacity="0.7")
    return svg


def _scallop_square(x, y, size, bumps, depth):
    """A square whose sides are rows of small outward bumps (a biscuit edge)."""
    step = size / bumps
    p = Path()
    p.M(x, y)
    for side in range(4):
        for k in range(bumps):
            if side == 0:
                a, b = (x + k * step, y), (x + (k + 1) * step, y)
                c = ((a[0] + b[0]) / 2, y - depth)
            elif side == 1:
                a, b = (x + size, y + k * step), (x + size, y + (k + 1) * step)
                c = (x + size + depth, (a[1] + b[1]) / 2)
            elif side == 2:
                a, b = (x + size - k * step, y + size), (x + size - (k + 1) * step, y + size)
                c = ((a[0] + b[0]) / 2, y + size + depth)
            else:
                a, b = (x, y + size - k * step), (x, y + size - (k + 1) * step)
                c = (x - depth, (a[1] + b[1]) / 2)
            p.Q(c[0] * 2 - (a[0] + b[0]) / 2, c[1] * 2 - (a[1] + b[1]) / 2, b[0], b[1])
    return p.Z().d()


def cracker():
    """A square butter cracker with docking holes; breaks at the first strike."""
    svg = Svg(S)
    edge = _scallop_square(16, 16, 96, 6, 5)
    drop_shadow(svg, edge, dy=5, opacity=0.35)
    svg.path(edge, fill=svg.lin([(0, "#ffe4a0"), (50, "#f2b451"), (100, "#c87a28")]),
             stroke="#8a4a14", stroke_width="3", stroke_linejoin="round")
    svg.rect(26, 26, 76, 76, 10, fill=svg.lin([(0, "#fff0c4"), (40, "#f8cc72"), (100, "#e29a3e")]),
             stroke="#c07a2c", stroke_width="2")
    for gx in (42, 64, 86):
        for gy in (42, 64, 86):
            svg.circle(gx, gy + 1.5, 5, fill="#fff4d8", fill_opacity="0.8")
            svg.circle(gx, gy, 5, fill=svg.rad([(0, "#7a3a0c"), (100, "#b8702c")]))
    # baked-in shine and sugar grains
    svg.path("M32 34Q48 28 70 30", fill="none", stroke=WHITE, stroke_width="5",
             stroke_linecap="round", stroke_opacity="0.7")
    for (x, y) in ((53, 52), (75, 55), (52, 76), (77, 74), (36, 96), (95, 40), (65, 96)):
        svg.rect(x, y, 3, 3, 1, fill=WHITE, fill_opacity="0.85")
    return svg


def _steel_bar(svg, x, y, w, h, vertical):
    paint = svg.lin([(0, STEEL_LIGHT), (45, STEEL), (100, STEEL_DARK)],
                    *((0, 0, 100, 0) if vertical else (0, 0, 0, 100)))
    svg.rect(x, y, w, h, min(w, h) / 2, fill=paint, stroke=STEEL_DEEP, stroke_width="2")


def cage():
    """A steel cage over a piece; the piece must be freed before it can be used."""
    svg = Svg(S)
    frame_inner = rrect_path(15, 15, 98, 98, 14)
    # inner path drawn the other way round makes a hole (non-zero rule)
    ring = rrect_path(5, 5, 118, 118, 22) + _reverse_rrect(15, 15, 98, 98, 14)
    svg.begin(transform="translate(0 4)")
    svg.path(ring, fill=SHADOW, fill_opacity="0.3")
    svg.end()
    for x in (44, 78):
        svg.rect(x + 1, 12, 8, 104, 4, fill=SHADOW, fill_opacity="0.25")
    for x in (41, 75):
        _steel_bar(svg, x, 10, 12, 108, True)
    for y in (41, 75):
        _steel_bar(svg, 10, y, 108, 12, False)
    for x in (47, 81):
        for y in (47, 81):
            svg.circle(x, y, 7, fill=svg.rad([(0, WHITE), (60, STEEL), (100, STEEL_DARK)], fx=35,
                                             fy=30), stroke=STEEL_DEEP, stroke_width="2")
    svg.path(ring, fill=svg.lin([(0, STEEL_LIGHT), (40, STEEL), (100, STEEL_DARK)]),
             stroke=STEEL_DEEP, stroke_width="2.5")
    svg.path(frame_inner, fill="none", stroke=STEEL_DEEP, stroke_width="2", stroke_opacity="0.6")
    svg.rect(22, 8, 60, 4, 2, fill=WHITE, fill_opacity="0.8")
    return svg


def _reverse_rrect(x, y, w, h, r):
    """A rounded rectangle traced counter-clockwise (to punch holes)."""
    return (f"M{x + r} {y}Q{x} {y} {x} {y + r}V{y + h - r}Q{x} {y + h} {x + r} {y + h}"
            f"H{x + w - r}Q{x + w} {y + h} {x + w} {y + h - r}V{y + r}Q{x + w} {y} {x + w - r} {y}Z")


def cage_lock():
    """The cage's padlock, drawn where it hangs on the cage (bottom middle)."""
    svg = Svg(S)
    svg.ellipse(64, 122, 18, 3, fill=SHADOW, fill_opacity="0.3")
    symbols.padlock(svg, 64, 98, 40, GOLD, GOLD_DEEP, STEEL_DARK, "#5a3000")
    return svg


def bubble():
    """A soap bubble over a piece: see-through, with a bright rim and a window highlight."""
    svg = Svg(S)
    svg.circle(64, 64, 57, fill=svg.rad([(0, "#bff4ff", 0.05), (70, "#9fe6ff", 0.18),
                                         (92, "#ffc8f0", 0.45), (100, WHITE, 0.7)]),
               stroke=WHITE, stroke_width="3", stroke_opacity="0.85")
    svg.path("M22 58A43 43 0 0 1 58 22", fill="none", stroke=WHITE, stroke_width="8",
             stroke_linecap="round", stroke_opacity="0.8")
    svg.circle(30, 76, 4, fill=WHITE, fill_opacity="0.8")
    svg.path("M104 76A42 42 0 0 1 80 104", fill="none", stroke="#ff9ee0", stroke_width="4",
             stroke_linecap="round", stroke_opacity="0.6")
    svg.path("M94 38A42 42 0 0 1 104 60", fill="none", stroke="#a0f0ff", stroke_width="3",
             stroke_linecap="round", stroke_opacity="0.7")
    return svg


# -- macarons -------------------------------------------------------------------------------------

MACARON_PLAIN = ("#ffffff", "#f7f0f4", "#ddd0dc", "#8a7690")


def _macaron_tones(color_index):
    if color_index is None:
        return MACARON_PLAIN
    t = COLORS[color_index]
    return (lighten(t.light, 0.3), t.base, t.dark, t.deep)


def _ruffle(svg, x0, x1, y, h, tone):
    """The macaron's feet: a frilly band."""
    n = 10
    step = (x1 - x0) / n
    p = Path().M(x0, y)
    for k in range(n):
        p.Q(x0 + (k + 0.5) * step, y + h * 1.6, x0 + (k + 1) * step, y)
    p.L(x1, y - h).L(x0, y - h).Z()
    svg.path(p.d(), fill=tone[2], stroke=tone[3], stroke_width="1.5", stroke_linejoin="round")


def macaron(color_index=None):
    tone = _macaron_tones(color_index)
    svg = Svg(S)
    ground_shadow(svg, 64, 112, 50, 7, 0.4)
    # bottom shell
    svg.path(rrect_path(14, 80, 100, 26, 13), fill=svg.lin([(0, tone[1]), (100, tone[2])]),
             stroke=tone[3], stroke_width="3")
    _ruffle(svg, 16, 112, 85, 5, tone)
    # filling: strawberry cream in the plain one, vanilla cream in the coloured ones
    fill = ("#ffe0ec", "#ff9cc4", "#d8578e") if color_index is None else ("#fffef8", "#f1e4d0",
                                                                          "#c9b08c")
    svg.rect(12, 64, 104, 20, 10, fill=svg.lin([(0, fill[0]), (100, fill[1])]), stroke=fill[2],
             stroke_width="2")
    svg.rect(20, 67, 50, 4, 2, fill=WHITE, fill_opacity="0.6")
    # top shell: a low dome
    top = (Path().M(8, 60).C(8, 34, 36, 24, 64, 24).C(92, 24, 120, 34, 120, 60)
           .Q(120, 68, 112, 68).L(16, 68).Q(8, 68, 8, 60).Z().d())
    svg.path(top, fill=svg.lin([(0, tone[0]), (45, tone[1]), (100, tone[2])]), stroke=tone[3],
             stroke_width="3")
    _ruffle(svg, 12, 116, 68, 5, tone)
    gloss_ellipse(svg, 42, 36, 22, 7, 0.9, rot=-12)
    if color_index is not None:
        emblem(svg, color_index, 64, 53, 26)
    return svg


TOPPING_SLOTS = {1: [64], 2: [50, 78], 3: [38, 64, 90], 4: [30, 53, 76, 99]}


def _topping_layer(svg, count, color_index):
    """Glaze over the top shell and one cherry per topping left (each takes one hit)."""
    glaze_col = ("#fffdf8", "#ffeef4", "#f2c6d8") if color_index is None else (
        "#ffffff", lighten(COLORS[color_index].light, 0.6), lighten(COLORS[color_index].base, 0.35))
    glaze = (Path().M(14, 44).C(16, 30, 40, 21, 64, 21).C(88, 21, 112, 30, 114, 44)
             .Q(112, 50, 106, 44).Q(100, 38, 96, 44).Q(92, 52, 86, 44).Q(80, 36, 74, 40)
             .Q(69, 48, 64, 40).Q(59, 34, 54, 40).Q(48, 48, 42, 42).Q(36, 36, 30, 42)
             .Q(22, 52, 14, 44).Z().d())
    svg.path(glaze, fill=svg.lin([(0, glaze_col[0]), (60, glaze_col[1]), (100, glaze_col[2])]),
             stroke="#c98aa6" if color_index is None else COLORS[color_index].dark,
             stroke_width="2", stroke_linejoin="round")
    svg.path("M28 32Q44 24 60 24", fill="none", stroke=WHITE, stroke_width="4",
             stroke_linecap="round", stroke_opacity="0.9")
    for x in TOPPING_SLOTS[count]:
        t = (x - 64) / 54.0
        y = 24 + t * t * 14
        svg.path(f"M{x:.1f} {y - 8:.1f}Q{x + 3:.1f} {y - 16:.1f} {x + 9:.1f} {y - 18:.1f}",
                 fill="none", stroke="#3f8a2a", stroke_width="2.5", stroke_linecap="round")
        svg.circle(x, y, 9.5, fill=svg.rad([(0, "#ff8a9a"), (50, "#e8183c"), (100, "#8a0620")], fx=35,
                                           fy=30), stroke="#5a0414", stroke_width="2")
        svg.circle(x - 3, y - 3.5, 2.8, fill=WHITE, fill_opacity="0.9")


def topping_layer(count, color_index=None):
    svg = Svg(S)
    _topping_layer(svg, count, color_index)
    return svg


def macaron_with_toppings(count, color_index=None):
    svg = macaron(color_index)
    _topping_layer(svg, count, color_index)
    return svg


# -- windmill -------------------------------------------------------------------------------------

# wing index -> colour index: 0 blue, 1 green, 2 orange, 3 purple, 4 red
WING_COLORS = [1, 3, 5, 4, 2]


def _wing_angle(k):
    return -90 + k * 72


def _wing_d(k, grow=0.0):
    a = _wing_angle(k) + 90
    g = grow / 60.0
    return (Path(64, 64, 60, a).M(-0.1 - g, -0.3).C(-0.34 - g, -0.55, -0.36 - g, -0.86 - g, 0, -0.9 - g)
            .C(0.36 + g, -0.86 - g, 0.34 + g, -0.55, 0.1 + g, -0.3).Z().d())


def _wing_center(k):
    a = math.radians(_wing_angle(k))
    return 64 + math.cos(a) * 38, 64 + math.sin(a) * 38


def _windmill_base(svg):
    """The Color Mill without wings: a sugar-cookie plate with five empty wing sockets, each
    showing the emblem of the colour it still needs."""
    plate = [(64 + math.cos(math.radians(a)) * 50, 64 + math.sin(math.radians(a)) * 50, 12)
             for a in range(0, 360, 30)]
    plate_d = blob_path(plate + [(64, 64, 50)])
    drop_shadow(svg, plate_d, dy=5, opacity=0.35)
    svg.path(blob_path(plate + [(64, 64, 50)], 2.5), fill="#8c5a8a")
    svg.path(plate_d, fill=svg.rad([(0, "#fff8fc"), (60, "#f8dcec"), (100, "#e2b2cc")], fx=40,
                                   fy=35))
    for k in range(5):
        svg.path(_wing_d(k), fill="#b07aa6", fill_opacity="0.28", stroke="#9c6a94",
                 stroke_width="2", stroke_dasharray="5 4", stroke_opacity="0.8")
        cx, cy = _wing_center(k)
        svg.path(emblem_path(_emblem_of(WING_COLORS[k]), cx, cy, 16), fill="#9c6a94",
                 fill_opacity="0.55")
    gloss_ellipse(svg, 44, 30, 22, 10, 0.7, rot=-25)


def _emblem_of(ci):
    from .palette import EMBLEMS
    return EMBLEMS[ci]


def _windmill_hub(svg):
    svg.circle(64, 64, 17, fill=svg.rad([(0, WHITE), (70, "#ffd6ea"), (100, "#ff8cc0")], fx=35,
                                        fy=30), stroke="#a8356e", stroke_width="3")
    svg.path(symbols.spiral_d(64, 64, 11, turns=1.6, start=0.3, r_inner=2), fill="none",
             stroke="#ff5fa5", stroke_width="3", stroke_linecap="round")


def _wing(svg, k):
    ci = WING_COLORS[k]
    tone = COLORS[ci]
    a = _wing_angle(k) + 90
    d = _wing_d(k)
    svg.begin(transform="translate(0 3)")
    svg.path(d, fill=SHADOW, fill_opacity="0.3")
    svg.end()
    svg.path(d, fill=svg.lin_angle([(0, tone.light), (45, tone.base), (100, tone.dark)], a + 45),
             stroke=tone.deep, stroke_width="3", stroke_linejoin="round")
    cx, cy = _wing_center(k)
    emblem(svg, ci, cx, cy, 20, shadow=False)


def windmill(wings):
    svg = Svg(S)
    _windmill_base(svg)
    for k in wings:
        _wing(svg, k)
    _windmill_hub(svg)
    return svg


def windmill_wing(k):
    svg = Svg(S)
    _wing(svg, k)
    return svg


# -- surprise box ---------------------------------------------------------------------------------


def surprise_box(i):
    tone = COLORS[i]
    svg = Svg(S)
    ground_shadow(svg, 64, 117, 48, 6, 0.4)
    body = rrect_path(20, 52, 88, 62, 9)
    svg.path(body, fill=svg.lin([(0, tone.base), (100, tone.dark)]), stroke=tone.deep,
             stroke_width="3")
    # polka dots on the paper
    for (x, y) in ((32, 66), (96, 66), (34, 100), (94, 100), (46, 84), (82, 84)):
        svg.circle(x, y, 4, fill=WHITE, fill_opacity="0.35")
    ribbon = svg.lin([(0, "#ffffff"), (100, "#ffe7a8")], 0, 0, 100, 0)
    svg.rect(56, 52, 16, 62, 0, fill=ribbon, stroke="#d9a640", stroke_width="1.5")
    # lid
    svg.path(rrect_path(14, 38, 100, 20, 7), fill=svg.lin([(0, tone.light), (60, tone.base),
                                                           (100, tone.dark)]),
             stroke=tone.deep, stroke_width="3")
    svg.rect(54, 38, 20, 20, 0, fill=ribbon, stroke="#d9a640", stroke_width="1.5")
    svg.rect(20, 41, 70, 4, 2, fill=WHITE, fill_opacity="0.6")
    # bow
    for sgn in (-1, 1):
        loop = (Path(64, 32, 1, sx=sgn, sy=1).M(0, 4).C(8, -14, 30, -22, 30, -6)
                .C(30, 6, 12, 8, 0, 4).Z().d())
        svg.path(loop, fill=svg.lin([(0, WHITE), (100, "#ffd77a")]), stroke="#c8902a",
                 stroke_width="2.5", stroke_linejoin="round")
    svg.circle(64, 35, 7, fill=svg.lin([(0, WHITE), (100, "#ffd77a")]), stroke="#c8902a",
               stroke_width="2.5")
    # colour badge
    svg.circle(64, 87, 19, fill=SHADOW, fill_opacity="0.25")
    svg.circle(64, 85, 18, fill=svg.lin([(0, tone.light), (100, tone.base)]), stroke=WHITE,
               stroke_width="4")
    emblem(svg, i, 64, 85, 22, shadow=False)
    sparkle(svg, 104, 22, 8)
    return svg


# -- wrapped candy --------------------------------------------------------------------------------

WRAP = ("#ffd0e6", "#ff79b6", "#e0408a", "#8c1f55")


def _wrapped(svg):
    for sgn in (-1, 1):
        end = (Path(64, 64, 1, sx=sgn, sy=1).M(26, -8).L(52, -30).Q(58, -28, 58, -20)
               .Q(54, -10, 60, -2).Q(54, 8, 58, 18).Q(58, 28, 52, 30).L(26, 8).Z().d())
        svg.path(end, fill=svg.lin([(0, WRAP[0]), (50, WRAP[1]), (100, WRAP[2])]), stroke=WRAP[3],
                 stroke_width="2.5", stroke_linejoin="round")
        for yy in (-14, 0, 14):
            svg.path(Path(64, 64, 1, sx=sgn, sy=1).M(32, yy * 0.3).L(54, yy * 1.5).d(),
                     stroke=WRAP[3], stroke_width="1.5", stroke_opacity="0.45", fill="none")
        svg.path(Path(64, 64, 1, sx=sgn, sy=1).M(28, -9).Q(32, 0, 28, 9).d(), fill="none",
                 stroke=WRAP[3], stroke_width="5", stroke_linecap="round", stroke_opacity="0.5")
    svg.ellipse(64, 64, 34, 30, fill=svg.rad([(0, "#fff0f8"), (45, WRAP[1]), (100, WRAP[2])],
                                             fx=38, fy=30), stroke=WRAP[3], stroke_width="3")
    # stripes that follow the candy's curve
    for dx in (-16, 0, 16):
        svg.path(f"M{64 + dx - 6} 36Q{64 + dx + 10} 64 {64 + dx - 6} 92", fill="none",
                 stroke=WHITE, stroke_width="5", stroke_linecap="round", stroke_opacity="0.8")
    gloss_ellipse(svg, 52, 46, 16, 8, 0.9, rot=-25)


def wrapped_candy():
    """Wrapped candy, still in its wrapper (the first hit unwraps it)."""
    svg = Svg(S)
    ground_shadow(svg, 64, 108, 50, 7, 0.35)
    svg.begin(transform="translate(64 64) scale(1.12) translate(-64 -64)")
    _wrapped(svg)
    svg.end()
    sparkle(svg, 98, 30, 7)
    return svg


def wrapped_candy_bare():
    """The candy after unwrapping: a glossy ruby bonbon (the next hit breaks it)."""
    svg = Svg(S)
    ground_shadow(svg, 64, 108, 40, 6, 0.35)
    svg.circle(64, 64, 40, fill=svg.rad([(0, "#ffc4dc"), (40, "#ff3d7f"), (100, "#a00a44")], fx=36,
                                        fy=30), stroke="#5e0428", stroke_width="3")
    for k in range(8):
        a = math.radians(k * 45 + 20)
        svg.line(64 + math.cos(a) * 14, 64 + math.sin(a) * 14, 64 + math.cos(a) * 35,
                 64 + math.sin(a) * 35, stroke=WHITE, stroke_width="2", stroke_opacity="0.25")
    gloss_ellipse(svg, 50, 46, 17, 10, 0.95, rot=-30)
    svg.circle(84, 84, 4, fill=WHITE, fill_opacity="0.5")
    sparkle(svg, 96, 34, 9)
    sparkle(svg, 30, 88, 6, 0.8)
    return svg


# -- cupcake toys ---------------------------------------------------------------------------------

# frosting (light, base, dark), liner (light, base, dark), topping
CUPCAKES = [
    (("#ffe0ef", "#ff9ccc", "#e0609c"), ("#c8f7e6", "#5fd9b0", "#23966e"), "cherry"),
    (("#d9a27a", "#8a4a26", "#4e2410"), ("#ffd8ea", "#ff8cc0", "#d8478c"), "strawberry"),
    (("#dcfff0", "#8ee8c4", "#3fb48a"), ("#fff2b0", "#ffd23f", "#d89a0c"), "chips"),
    (("#fffdf4", "#fff0d0", "#e2c89a"), ("#cfeaff", "#5eb4ff", "#2a6ad0"), "sprinkles"),
    (("#dfe6ff", "#8fa4ff", "#4c5ed8"), ("#efe0ff", "#b88af0", "#7a48c0"), "blueberries"),
    (("#fffbd0", "#ffe85a", "#e0b418"), ("#e8d4ff", "#9a64e8", "#5e2cb0"), "star"),
    (("#ffe0e4", "#ff6a80", "#d02a48"), ("#ffffff", "#ffe0e6", "#e07a8c"), "heart"),
    (("#f4e6ff", "#cfa6ff", "#8e5cd8"), ("#c8f4ff", "#45c8e8", "#1a88aa"), "candle"),
]


def _cupcake_topping(svg, kind, cx, cy):
    if kind == "cherry":
        svg.path(f"M{cx} {cy - 6}Q{cx + 4} {cy - 18} {cx + 12} {cy - 20}", fill="none",
                 stroke="#3f8a2a", stroke_width="3", stroke_linecap="round")
        svg.circle(cx, cy, 10, fill=svg.rad([(0, "#ff8a9a"), (50, "#e8183c"), (100, "#8a0620")],
                                            fx=35, fy=30), stroke="#5a0414", stroke_width="2")
        svg.circle(cx - 3, cy - 4, 3, fill=WHITE, fill_opacity="0.9")
    elif kind == "strawberry":
        d = (Path(cx, cy, 1).M(0, 12).C(-14, 4, -12, -10, 0, -8).C(12, -10, 14, 4, 0, 12).Z().d())
        svg.path(d, fill=svg.lin([(0, "#ff6070"), (100, "#c80e2a")]), stroke="#6a0414",
                 stroke_width="2")
        for (x, y) in ((-4, -2), (3, -3), (0, 4), (-5, 5), (5, 4)):
            svg.ellipse(cx + x, cy + y, 1.2, 1.8, fill="#ffe890")
        svg.path(f"M{cx - 8} {cy - 8}L{cx} {cy - 4}L{cx + 8} {cy - 8}L{cx + 2} {cy - 11}L{cx} {cy - 16}"
                 f"L{cx - 2} {cy - 11}Z", fill="#4fb83a", stroke="#246e1a", stroke_width="1.5")
    elif kind == "chips":
        for (x, y) in ((-18, 22), (10, 14), (-4, 30), (20, 30), (-24, 36), (2, 4)):
            svg.path(f"M{cx + x - 4} {cy + y + 3}L{cx + x} {cy + y - 4}L{cx + x + 4} {cy + y + 3}Z",
                     fill="#5a2a10", stroke="#3a1806", stroke_width="1", stroke_linejoin="round")
        svg.circle(cx, cy - 2, 7, fill=svg.rad([(0, "#b8f0d8"), (100, "#3fb48a")]),
                   stroke="#1e7a58", stroke_width="2")
    elif kind == "sprinkles":
        cols = ["#ff4f7b", "#2fa6ff", "#ffcc1f", "#52cf3f", "#a85cf5", "#ff8c26"]
        spots = [(-22, 26, 30), (-8, 16, -40), (10, 22, 60), (24, 30, -20), (-14, 36, 80),
                 (6, 38, 10), (-2, 4, 45), (14, 8, -70), (-16, 8, 15)]
        for k, (x, y, a) in enumerate(spots):
            svg.begin(transform=f"rotate({a} {cx + x} {cy + y})")
            svg.rect(cx + x - 5, cy + y - 1.8, 10, 3.6, 1.8, fill=cols[k % 6])
            svg.end()
    elif kind == "blueberries":
        for (x, y) in ((-7, 2), (7, 2), (0, -8)):
            svg.circle(cx + x, cy + y, 7, fill=svg.rad([(0, "#8aa8ff"), (100, "#2a2a8a")], fx=35,
                                                       fy=30), stroke="#1a1a5a", stroke_width="1.5")
            svg.circle(cx + x - 2, cy + y - 2, 1.8, fill=WHITE, fill_opacity="0.8")
    elif kind == "star":
        from .svg import rounded_poly, star_points
        svg.path(rounded_poly(star_points(5, 0.55, 0.26), 0.06, cx, cy, 24),
                 fill=svg.lin([(0, "#fff8b0"), (100, "#ff9a1f")]), stroke="#a85a00",
                 stroke_width="2", stroke_linejoin="round")
    elif kind == "heart":
        svg.path(emblem_path("heart", cx, cy, 22), fill=svg.lin([(0, "#ff9ab0"), (100, "#e8183c")]),
                 stroke="#7a0a22", stroke_width="2")
        svg.ellipse(cx - 5, cy - 4, 3, 2, fill=WHITE, fill_opacity="0.8")
    elif kind == "candle":
        svg.rect(cx - 4, cy - 14, 8, 20, 2, fill=svg.lin([(0, WHITE), (100, "#ffb0d0")], 0, 0, 100, 0),
                 stroke="#c0508a", stroke_width="1.5")
        svg.path(f"M{cx} {cy - 30}Q{cx + 7} {cy - 20} {cx} {cy - 16}Q{cx - 7} {cy - 20} {cx} {cy - 30}Z",
                 fill=svg.lin([(0, "#fff6a0"), (100, "#ff7a1f")]), stroke="#e05a10",
                 stroke_width="1")


def cupcake(k):
    frost, liner, topping = CUPCAKES[k]
    svg = Svg(S)
    ground_shadow(svg, 64, 118, 36, 6, 0.4)
    # liner with pleats
    liner_d = Path().M(22, 72).L(106, 72).L(94, 116).Q(93, 120, 89, 120).L(39, 120).Q(35, 120, 34, 116)
    liner_d = liner_d.Z().d()
    svg.path(liner_d, fill=svg.lin([(0, liner[0]), (40, liner[1]), (100, liner[2])], 0, 0, 100, 0),
             stroke=darken(liner[2], 0.35), stroke_width="3", stroke_linejoin="round")
    for j in range(-3, 4):
        svg.line(64 + j * 12, 74, 64 + j * 8.6, 118, stroke=darken(liner[2], 0.2),
                 stroke_width="2", stroke_opacity="0.4")
    # face
    for ex in (50, 78):
        svg.ellipse(ex, 92, 4.5, 5.5, fill="#3a1a2a")
        svg.circle(ex - 1.5, 90, 1.8, fill=WHITE)
    svg.path("M57 100Q64 107 71 100", fill="none", stroke="#3a1a2a", stroke_width="3",
             stroke_linecap="round")
    for ex in (40, 88):
        svg.ellipse(ex, 100, 6, 3.5, fill="#ff6f9a", fill_opacity="0.55")
    # frosting swirl: three tiers
    tiers = [(64, 68, 46, 13), (64, 52, 36, 12), (64, 37, 24, 11)]
    svg.path(blob_ellipses(tiers, 3), fill=darken(frost[2], 0.25))
    for (cx, cy, rx, ry) in tiers:
        svg.ellipse(cx, cy, rx, ry, fill=svg.lin([(0, frost[0]), (50, frost[1]), (100, frost[2])]))
        svg.path(f"M{cx - rx * 0.7:.1f} {cy - ry * 0.35:.1f}Q{cx - rx * 0.2:.1f} {cy - ry * 0.85:.1f} "
                 f"{cx + rx * 0.25:.1f} {cy - ry * 0.7:.1f}", fill="none", stroke=WHITE,
                 stroke_width="3.5", stroke_linecap="round", stroke_opacity="0.75")
    svg.path("M58 28Q64 14 72 20", fill="none", stroke=darken(frost[2], 0.25), stroke_width="9",
             stroke_linecap="round")
    svg.path("M58 28Q64 14 72 20", fill="none", stroke=frost[1], stroke_width="5",
             stroke_linecap="round")
    _cupcake_topping(svg, topping, 64, 20 if topping not in ("chips", "sprinkles") else 28)
    return svg


# -- bomb blocks ----------------------------------------------------------------------------------


def bomb_block(i):
    tone = COLORS[i]
    svg = Svg(S)
    ground_shadow(svg, 64, 116, 40, 6, 0.4)
    # fuse and spark
    svg.path("M66 28Q70 14 84 12", fill="none", stroke="#6a4a2a", stroke_width="5",
             stroke_linecap="round")
    svg.path("M66 28Q70 14 84 12", fill="none", stroke="#c8a070", stroke_width="2",
             stroke_linecap="round", stroke_dasharray="3 3")
    from .svg import rounded_poly, star_points
    svg.path(rounded_poly(star_points(8, 1.0, 0.45), 0.04, 88, 11, 11),
             fill=svg.rad([(0, WHITE), (40, "#fff27a"), (100, "#ff7a1f")]))
    svg.circle(64, 72, 44, fill=svg.rad([(0, tone.light), (50, tone.base), (100, tone.deep)], fx=36,
                                        fy=30), stroke=tone.deep, stroke_width="3")
    svg.rect(54, 24, 22, 12, 3, fill=svg.lin([(0, STEEL_LIGHT), (100, STEEL_DARK)], 0, 0, 100, 0),
             stroke=STEEL_DEEP, stroke_width="2")
    gloss_ellipse(svg, 46, 50, 18, 10, 0.85, rot=-35)
    emblem(svg, i, 66, 76, 40)
    return svg


# -- editor-only cells ----------------------------------------------------------------------------


def empty_grid_block():
    """No cell at all (a hole in the board): shown in the editor's palette."""
    svg = Svg(S)
    svg.rect(10, 10, 108, 108, 18, fill="#2a1a3a", fill_opacity="0.55", stroke="#c9b8e0",
             stroke_width="3", stroke_dasharray="8 6")
    svg.circle(64, 64, 30, fill="none", stroke="#ff6f8a", stroke_width="8")
    svg.line(43, 85, 85, 43, stroke="#ff6f8a", stroke_width="8", stroke_linecap="round")
    return svg


def empty_at_first_block():
    """A cell that starts empty and fills after the first blast: shown in the editor's palette."""
    svg = Svg(S)
    svg.rect(10, 10, 108, 108, 18, fill="#5a3a8c", fill_opacity="0.6", stroke=WHITE,
             stroke_width="3", stroke_dasharray="8 6", stroke_opacity="0.9")
    svg.path("M64 30V82M46 66L64 86L82 66", fill="none", stroke=WHITE, stroke_width="9",
             stroke_linecap="round", stroke_linejoin="round")
    return svg


def build(reg):
    reg.add(f"{B}cotton-candy", "obstacles", "Spreading Gum: pink cotton candy cloud",
            cotton_candy())
    reg.add(f"{B}chocolate-praline", "obstacles",
            "Rooster Lollipop: chocolate praline in a gold cup", chocolate_praline())
    reg.add(f"{B}Cracker", "obstacles", "butter cracker", cracker())
    reg.add(f"{B}Cage", "obstacles", "steel cage overlay (bars only, see-through)", cage())
    reg.add(f"{B}cage-lock", "obstacles", "the cage's padlock child \"Lock\", same frame as Cage",
            cage_lock())
    reg.add(f"{B}Bubble", "obstacles", "soap bubble overlay (see-through)", bubble())
    for k in range(8):
        reg.add(f"{B}cupcake-{k + 1:02d}", "toys", f"cupcake toy {k + 1}", cupcake(k))
    for i in range(6):
        reg.add(f"{B}BombBlock#{i}", "bomb-blocks", f"{COLORS[i].name} bomb-block piece",
                bomb_block(i))
    reg.add(f"{B}macaroon-colorless", "macarons", "colourless (vanilla) macaron", macaron(None))
    names = ["yellow", "blue", "red", "green", "purple", "orange"]
    for i, n in enumerate(names):
        reg.add(f"{B}macaroon-{n}", "macarons", f"{n} macaron with its emblem", macaron(i))
    for n, ci in [("colorless", None)] + list(zip(names, range(6))):
        for c in range(1, 5):
            reg.add(f"{B}macaroon-{n}-topping-{c}", "macaron-toppings",
                    f"topping layer over the {n} macaron: glaze and {c} cherr"
                    f"{'y' if c == 1 else 'ies'}", topping_layer(c, ci))
    for n, ci in [("colorless", None)] + list(zip(names, range(6))):
        for c in range(1, 5):
            reg.add(f"Sprites/Editor/macaroon-{n}-toppings-{c}", "editor-toppings",
                    f"editor grid picture: {n} macaron with {c} topping(s)",
                    macaron_with_toppings(c, ci))
    reg.add(f"{B}Windmill", "windmill", "Color Mill with all five wings (goal icon, complete look)",
            windmill(range(5)))
    reg.add(f"{B}windmill-no-colors", "windmill",
            "Color Mill body without wings: empty sockets show the emblems still needed",
            windmill([]))
    wing_names = ["blue", "green", "orange", "purple", "red"]
    for k, n in enumerate(wing_names):
        reg.add(f"{B}windmill-wing-{n}", "windmill",
                f"wing {k} ({n}) overlay, same frame as the mill body", windmill_wing(k))
    for i, n in enumerate(names):
        reg.add(f"{B}surprise-box-{n}", "surprise-boxes", f"{n} surprise gift box",
                surprise_box(i))
    reg.add(f"{B}wrapped-candy", "wrapped-candy", "wrapped candy in its striped wrapper",
            wrapped_candy())
    reg.add(f"{B}wrapped-candy-bare", "wrapped-candy", "the candy after unwrapping",
            wrapped_candy_bare())
    reg.add(f"{B}EmptyGridBlock", "editor-cells", "editor palette: no cell (hole)",
            empty_grid_block())
    reg.add(f"{B}EmptyAtFirstGridBlock", "editor-cells",
            "editor palette: cell that starts empty", empty_at_first_block())
