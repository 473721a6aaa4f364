"""The start of the game and the map's friends: the title "Bonbrio" in bubble letters, the
splash's loading bar, and two candy characters that twitch on the map ("Sprites/UI/...",
"Sprites/Map/...")."""

from .palette import (COLORS, GOLD, GOLD_DARK, GOLD_DEEP, PINK, PINK_DARK, PINK_DEEP, SHADOW, WHITE,
                      Tone)
from .style import sparkle
from .svg import Path, Svg, rounded_poly, rrect_path, star_points

U = "Sprites/UI/"
M = "Sprites/Map/"

# -- the title ----------------------------------------------------------------------------------
# Letters are centre lines stroked thick with round ends, so every letter is a soft candy tube:
# a deep outline, a white rim, the candy colour and a gloss line, all from the same path.
STROKE = 58
CAP, XH, BASE = 70, 168, 300  # cap top, x-height top and baseline (view-box y)
MID = (XH + BASE) / 2
R_O = (BASE - XH) / 2


def _ring(cx):
    return (f"M{cx - R_O} {MID}A{R_O} {R_O} 0 1 1 {cx + R_O} {MID}"
            f"A{R_O} {R_O} 0 1 1 {cx - R_O} {MID}")


def _letters():
    """(path, colour tone, centre x, tilt) for B o n b r i o; the i's dot is a star."""
    out = []
    x = 70
    b_upper = (f"M{x} {BASE}V{CAP}H{x + 48}A54 54 0 0 1 {x + 48} {CAP + 108}H{x}"
               f"M{x} {CAP + 108}H{x + 58}A61 61 0 0 1 {x + 58} {BASE}H{x}")
    out.append((b_upper, COLORS[2], x + 55, -4))
    x = 305
    out.append((_ring(x), COLORS[5], x, 3))
    x = 445
    n = f"M{x} {BASE}V{XH}M{x} {XH + 52}C{x + 8} {XH + 12} {x + 34} {XH} {x + 56} {XH}" \
        f"C{x + 84} {XH} {x + 100} {XH + 20} {x + 100} {XH + 56}V{BASE}"
    out.append((n, COLORS[0], x + 50, -3))
    x = 620
    b = f"M{x} {CAP}V{BASE}" + _ring(x + R_O)
    out.append((b, COLORS[3], x + 50, 3))
    x = 830
    r = f"M{x} {BASE}V{XH}M{x} {XH + 58}C{x + 6} {XH + 16} {x + 34} {XH - 2} {x + 74} {XH + 6}"
    out.append((r, COLORS[1], x + 30, -4))
    x = 960
    out.append((f"M{x} {BASE}V{XH + 4}", COLORS[4], x, 2))
    x = 1095
    out.append((_ring(x), Tone("pink", "#ffc0dd", "#ff5fa5", "#d8327c", "#8c1f55"), x, -3))
    return out


def title():
    """"Bonbrio" as chunky candy letters, each in a candy colour, tilted a little this way and
    that; the dot of the i is a gold star."""
    svg = Svg(1240, 380)
    letters = _letters()

    def each(draw):
        for d, tone, cx, tilt in letters:
            svg.begin(transform=f"rotate({tilt} {cx} {MID})")
            draw(d, tone)
            svg.end()

    star = rounded_poly(star_points(5, 1, 0.5), 0.12, 960, 92, 46)
    # shadow, deep outline and white rim behind every letter, so the letters read as one sticker
    svg.begin(transform="translate(0 12)")
    each(lambda d, t: svg.path(d, fill="none", stroke=SHADOW, stroke_opacity="0.35",
                               stroke_width=str(STROKE + 26), stroke_linecap="round",
                               stroke_linejoin="round"))
    svg.path(star, fill=SHADOW, fill_opacity="0.35", stroke=SHADOW, stroke_opacity="0.35",
             stroke_width="26", stroke_linejoin="round")
    svg.end()
    each(lambda d, t: svg.path(d, fill="none", stroke="#3f1650", stroke_width=str(STROKE + 26),
                               stroke_linecap="round", stroke_linejoin="round"))
    svg.path(star, fill="#3f1650", stroke="#3f1650", stroke_width="26", stroke_linejoin="round")
    each(lambda d, t: svg.path(d, fill="none", stroke=WHITE, stroke_width=str(STROKE + 12),
                               stroke_linecap="round", stroke_linejoin="round"))
    svg.path(star, fill=WHITE, stroke=WHITE, stroke_width="12", stroke_linejoin="round")
    # the candy itself: a darker tube with a lighter core, then the gloss near the top left
    each(lambda d, t: svg.path(d, fill="none", stroke=t.dark, stroke_width=str(STROKE),
                               stroke_linecap="round", stroke_linejoin="round"))
    each(lambda d, t: svg.path(d, fill="none", stroke=t.base, stroke_width=str(STROKE - 12),
                               stroke_linecap="round", stroke_linejoin="round"))
    svg.begin(transform="translate(-5 -8)")
    each(lambda d, t: svg.path(d, fill="none", stroke=t.light, stroke_width=str(STROKE - 34),
                               stroke_linecap="round", stroke_linejoin="round"))
    each(lambda d, t: svg.path(d, fill="none", stroke=WHITE, stroke_opacity="0.6",
                               stroke_width="8", stroke_linecap="round", stroke_linejoin="round"))
    svg.end()
    svg.path(star, fill=svg.lin([(0, "#fffbd0"), (45, GOLD), (100, GOLD_DARK)]), stroke=GOLD_DEEP,
             stroke_width="5", stroke_linejoin="round")
    svg.ellipse(948, 78, 12, 7, fill=WHITE, fill_opacity="0.85", transform="rotate(-30 948 78)")
    for x, y, s in ((40, 60, 22), (1200, 320, 18), (1190, 90, 14), (560, 40, 12)):
        sparkle(svg, x, y, s)
    return svg


# -- the loading bar ----------------------------------------------------------------------------


def loading_bar():
    """The splash's empty bar: a deep candy groove with a white rim (its fill goes inside)."""
    svg = Svg(640, 96)
    svg.path(rrect_path(8, 16, 624, 76, 38), fill=SHADOW, fill_opacity="0.3")
    svg.path(rrect_path(8, 8, 624, 76, 38), fill=WHITE, stroke=PINK_DEEP, stroke_width="5")
    svg.path(rrect_path(22, 20, 596, 52, 26), fill=svg.lin([(0, "#3a1a5a"), (100, "#5a2a8a")]))
    svg.path(rrect_path(30, 24, 580, 14, 7), fill=WHITE, fill_opacity="0.12")
    return svg


def loading_bar_fill():
    """What fills the bar: a pink candy stick with white stripes and a gloss, the size of the
    bar's groove."""
    svg = Svg(600, 60)
    svg.path(rrect_path(4, 4, 592, 52, 26), fill=svg.lin([(0, "#ffc0dd"), (45, PINK),
                                                          (100, PINK_DARK)]))
    stripes = "".join(f"M{x} 56L{x + 22} 4H{x + 44}L{x + 22} 56Z" for x in range(-20, 600, 56))
    svg.begin(transform="translate(0 0)")
    svg.path(stripes, fill=WHITE, fill_opacity="0.35")
    svg.end()
    svg.path(rrect_path(4, 4, 592, 52, 26), fill="none", stroke=PINK_DEEP, stroke_width="3",
             stroke_opacity="0.6")
    svg.path(rrect_path(16, 10, 568, 12, 6), fill=WHITE, fill_opacity="0.55")
    return svg


# -- the map's friends --------------------------------------------------------------------------
# Each friend has a second picture of the same frame with its eyes shut, shown for a moment
# while it twitches.

BEAR = ("#ffd0a8", "#ff9a4a", "#e0641a", "#8f3306")  # orange gummy: light, base, dark, deep


def _eyes(svg, xs, y, r):
    for x in xs:
        svg.circle(x, y, r, fill="#2a1428")
        svg.circle(x - r * 0.35, y - r * 0.35, r * 0.38, fill=WHITE)
        svg.circle(x + r * 0.3, y + r * 0.35, r * 0.16, fill=WHITE, fill_opacity="0.8")


def _shut_eyes(svg, xs, y, r, lid):
    """Lids in the face's colour over open eyes, with a smiling closed-eye line."""
    for x in xs:
        svg.circle(x, y, r + 2.5, fill=lid)
        svg.path(f"M{x - r} {y - 1}Q{x} {y + r * 0.9} {x + r} {y - 1}", fill="none",
                 stroke="#2a1428", stroke_width="4", stroke_linecap="round")


def _bear_parts():
    body = [(128, 196, 64, 62), (128, 110, 62, 54)]  # belly, head (ellipses cx, cy, rx, ry)
    ears = [(78, 66, 20), (178, 66, 20)]
    arms = [(66, 176, 18, 30, -30), (190, 176, 18, 30, 30)]
    feet = [(96, 252, 26, 16), (160, 252, 26, 16)]
    return body, ears, arms, feet


def gummy_bear(shut=False):
    """A translucent orange gummy bear waving on the map; 256 x 292, standing on the bottom."""
    svg = Svg(256, 292)
    light, base, dark, deep = BEAR
    face_y, eye_r, eye_xs = 104, 8.5, (106, 150)
    if shut:
        _shut_eyes(svg, eye_xs, face_y, eye_r, "#ffb37a")
        return svg
    body, ears, arms, feet = _bear_parts()
    svg.ellipse(128, 276, 84, 12, fill=SHADOW, fill_opacity="0.22")
    gummy = svg.rad([(0, "#fff0e0"), (35, light), (75, base), (100, dark)], cx=45, cy=35, r=70)
    for cx, cy, rx, ry in feet:
        svg.ellipse(cx, cy, rx, ry, fill=gummy, stroke=deep, stroke_width="4")
    for cx, cy, rx, ry, rot in arms:
        svg.ellipse(cx, cy, rx, ry, fill=gummy, stroke=deep, stroke_width="4",
                    transform=f"rotate({rot} {cx} {cy})")
    for cx, cy, r in ears:
        svg.circle(cx, cy, r, fill=gummy, stroke=deep, stroke_width="4")
        svg.circle(cx, cy, r * 0.5, fill=dark, fill_opacity="0.45")
    for cx, cy, rx, ry in body:
        svg.ellipse(cx, cy, rx, ry, fill=gummy, stroke=deep, stroke_width="4")
    # the head sits over the belly without a seam: redraw its fill over the join
    svg.ellipse(128, 110, 58, 50, fill=svg.rad([(0, "#fff0e0"), (40, light), (100, base)], cx=40,
                                                cy=30, r=75))
    svg.ellipse(128, 204, 36, 34, fill=WHITE, fill_opacity="0.22")
    svg.ellipse(102, 78, 22, 10, fill=WHITE, fill_opacity="0.7", transform="rotate(-25 102 78)")
    svg.ellipse(100, 170, 10, 18, fill=WHITE, fill_opacity="0.35", transform="rotate(20 100 170)")
    # muzzle, nose, smile, eyes and blush
    svg.ellipse(128, 128, 24, 17, fill="#ffe2c4", stroke=dark, stroke_width="2.5")
    svg.ellipse(128, 120, 9, 6, fill="#5a2410")
    svg.path("M116 132Q128 144 140 132", fill="none", stroke="#5a2410", stroke_width="3.5",
             stroke_linecap="round")
    _eyes(svg, eye_xs, face_y, eye_r)
    for x in (88, 168):
        svg.ellipse(x, 124, 10, 6, fill="#ff5f7a", fill_opacity="0.45")
    sparkle(svg, 210, 40, 14)
    return svg


def cupcake_friend(shut=False):
    """A cheerful cupcake with a swirl of pink frosting and a cherry; 256 x 292, standing on the
    bottom."""
    svg = Svg(256, 292)
    face_y, eye_r, eye_xs = 206, 9, (104, 152)
    if shut:
        _shut_eyes(svg, eye_xs, face_y, eye_r, "#ffe6cc")
        return svg
    svg.ellipse(128, 278, 90, 12, fill=SHADOW, fill_opacity="0.22")
    # the paper cup, fluted
    cup = Path().M(48, 150).L(208, 150).L(190, 270).Q(128, 282, 66, 270).Z().d()
    svg.path(cup, fill=svg.lin([(0, "#fff6e8"), (100, "#f3dcc0")]), stroke="#9a4a2a",
             stroke_width="5", stroke_linejoin="round")
    for k in range(1, 8):
        xt = 48 + k * 20
        xb = 66 + k * 15.5
        svg.path(f"M{xt} 152L{xb} 272", fill="none", stroke="#e0a07a", stroke_width="4",
                 stroke_opacity="0.8")
    # the face on the cup
    _eyes(svg, eye_xs, face_y, eye_r)
    svg.path("M114 228Q128 242 142 228", fill="none", stroke="#5a2410", stroke_width="4",
             stroke_linecap="round")
    for x in (86, 170):
        svg.ellipse(x, 226, 11, 6, fill="#ff5f7a", fill_opacity="0.45")
    # frosting: three stacked swirls, a drip over the cup's rim
    frost = svg.lin([(0, "#ffe0ee"), (50, "#ff8cc4"), (100, PINK_DARK)])
    for cx, cy, rx, ry in ((128, 150, 92, 30), (128, 118, 72, 28), (128, 88, 48, 24)):
        svg.ellipse(cx, cy, rx, ry, fill=frost, stroke=PINK_DEEP, stroke_width="5")
        svg.path(f"M{cx - rx * 0.7} {cy - ry * 0.35}Q{cx} {cy - ry * 0.9} {cx + rx * 0.5} {cy - ry * 0.5}",
                 fill="none", stroke=WHITE, stroke_width="6", stroke_linecap="round",
                 stroke_opacity="0.7")
    for x, y, c in ((92, 140, "#8fd8ff"), (160, 150, "#fff27a"), (120, 112, "#b8f57a"),
                    (150, 104, WHITE), (104, 160, "#e2b8ff"), (176, 128, "#8fd8ff")):
        svg.rect(x - 6, y - 2.5, 12, 5, 2.5, fill=c, transform=f"rotate({(x * 29) % 180} {x} {y})")
    # the cherry on top
    svg.path("M128 62Q132 38 148 28", fill="none", stroke="#3a7a20", stroke_width="5",
             stroke_linecap="round")
    svg.circle(128, 60, 18, fill=svg.rad([(0, "#ffb0b8"), (50, "#ff3f5e"), (100, "#b01030")], fx=35,
                                         fy=30), stroke="#7e0a2a", stroke_width="4")
    svg.circle(122, 54, 5, fill=WHITE, fill_opacity="0.9")
    sparkle(svg, 40, 60, 14)
    return svg


def build(reg):
    reg.add(f"{U}logo-bonbrio", "ui-parts", "the title \"Bonbrio\" in candy bubble letters",
            title())
    reg.add(f"{U}loading-bar", "ui-parts", "the splash's empty loading bar", loading_bar())
    reg.add(f"{U}loading-bar-fill", "ui-parts", "what fills the loading bar (filled from the left)",
            loading_bar_fill())
    reg.add(f"{M}gummy-bear", "map", "an orange gummy bear friend (twitches now and then)",
            gummy_bear())
    reg.add(f"{M}gummy-bear-blink", "map", "the gummy bear's shut eyes, over the same frame",
            gummy_bear(shut=True))
    reg.add(f"{M}cupcake-friend", "map", "a cupcake friend with pink frosting", cupcake_friend())
    reg.add(f"{M}cupcake-friend-blink", "map", "the cupcake's shut eyes, over the same frame",
            cupcake_friend(shut=True))
