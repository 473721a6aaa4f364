"""Board pieces loaded as "Sprites/Blocks/" + catalogue or hint name. View box 128 x 128."""

import math

from . import symbols
from .palette import COLORS, SHADOW, WHITE, lighten
from .style import cube_body, emblem, gloss_ellipse, ring_segments, sparkle
from .svg import Svg, blob_path

S = 128
B = "Sprites/Blocks/"


def colour_cube(i):
    svg = Svg(S)
    cube_body(svg, COLORS[i])
    emblem(svg, i, 64, 60, 60)
    return svg


def _hint_symbol(svg, kind, cx, cy, s, tone):
    """White symbol of what the group would make, with the colour's deep as outline."""
    common = dict(stroke=tone.deep, stroke_width=f"{max(2.0, s * 0.06):.1f}",
                  stroke_linejoin="round")
    face = svg.lin([(0, WHITE), (60, WHITE), (100, lighten(tone.light, 0.3))])
    if kind == "rocket":
        d = symbols.rocket_silhouette(cx, cy, s, 45)
        shadow = symbols.rocket_silhouette(cx, cy + s * 0.07, s, 45)
    elif kind == "bomb":
        d = symbols.bottle_silhouette(cx, cy, s, 20)
        shadow = symbols.bottle_silhouette(cx, cy + s * 0.07, s, 20)
    else:
        d, shadow = None, None
    if d:
        svg.path(shadow, fill=tone.deep, fill_opacity="0.45")
        svg.path(d, fill=face, **common)
        # a porthole or label keeps the silhouette from reading as a blob
        if kind == "rocket":
            svg.circle(cx + s * 0.06, cy - s * 0.06, s * 0.1, fill=tone.base,
                       stroke=tone.deep, stroke_width="2")
        else:
            a = math.radians(20)
            lx, ly = cx - math.sin(a) * s * 0.12, cy + math.cos(a) * s * 0.12
            svg.begin(transform=f"rotate(20 {lx:.1f} {ly:.1f})")
            svg.rect(lx - s * 0.25, ly - s * 0.08, s * 0.5, s * 0.16, 2, fill=tone.base,
                     stroke=tone.deep, stroke_width="2")
            svg.end()
    else:
        # spiral candy: white disc with a spiral in the colour
        svg.circle(cx, cy + s * 0.07, s * 0.46, fill=tone.deep, fill_opacity="0.45")
        svg.circle(cx, cy, s * 0.46, fill=face, **common)
        svg.path(symbols.spiral_d(cx, cy, s * 0.38, turns=2.2, start=-1.2), fill="none",
                 stroke=tone.dark, stroke_width=f"{s * 0.1:.1f}", stroke_linecap="round",
                 stroke_linejoin="round")


HINTS = {"booster-1-icon#": "rocket", "booster-3-icon#": "bomb", "booster-2-icon#": "spiral"}
HINT_WORDS = {"rocket": "rocket hint (group of 5-6)", "bomb": "Cola bomb hint (group of 7-8)",
              "spiral": "Spiral Candy hint (group of 9 or more)"}


def hint_cube(i, kind):
    """A cube whose group would make a booster: the booster's symbol large, the emblem in a
    corner badge so the colour stays readable without hue."""
    tone = COLORS[i]
    svg = Svg(S)
    cube_body(svg, tone)
    _hint_symbol(svg, kind, 56, 56, 64, tone)
    # emblem badge, bottom right
    bx, by = 93, 90
    svg.circle(bx, by + 2, 22, fill=SHADOW, fill_opacity="0.35")
    svg.circle(bx, by, 21, fill=svg.lin([(0, tone.base), (100, tone.dark)]), stroke=WHITE,
               stroke_width="4")
    emblem(svg, i, bx, by, 27, shadow=False)
    return svg


def colour_changing(i):
    """A cube ringed by all six colours: it changes colour after every move."""
    tone = COLORS[i]
    svg = Svg(S)
    cube_body(svg, tone)
    ring_segments(svg, 64, 60, 40, 9, [t.deep for t in COLORS], start=-90, gap=0)
    ring_segments(svg, 64, 60, 40, 7, [t.base for t in COLORS], start=-90, gap=6)
    emblem(svg, i, 64, 60, 44)
    sparkle(svg, 104, 22, 9)
    return svg


# -- boosters ------------------------------------------------------------------------------------

ROCKET_BODY = ("#ffb0c0", "#ff4d73", "#d41c4c", "#7c0c2c")
ROCKET_NOSE = ("#fff4a0", "#ffd028", "#f09a00", "#9a5200")
ROCKET_FIN = ("#b0ecff", "#38b4ff", "#1c6ad8", "#123c8a")


def _rocket(svg, cx, cy, s, mirror=False):
    """One candy rocket pointing right (left when mirrored), body length s."""
    from .svg import Path
    sx = -s if mirror else s

    def P():
        return Path(cx, cy, sx=sx, sy=s)

    # flame
    svg.path(P().M(-0.38, -0.11).C(-0.48, -0.13, -0.56, -0.05, -0.6, 0)
             .C(-0.56, 0.05, -0.48, 0.13, -0.38, 0.11).Z().d(),
             fill=svg.lin_angle([(0, "#fff6b0"), (50, "#ffb52e"), (100, "#ff5a1f", 0.3)],
                                0 if mirror else 180))
    # fins, attached to the tail
    for sgn in (-1, 1):
        svg.path(P().M(-0.12, 0.14 * sgn).L(-0.3, 0.3 * sgn).Q(-0.38, 0.36 * sgn, -0.4, 0.28 * sgn)
                 .L(-0.36, 0.12 * sgn).Z().d(),
                 fill=svg.lin([(0, ROCKET_FIN[0]), (40, ROCKET_FIN[1]), (100, ROCKET_FIN[2])]),
                 stroke=ROCKET_FIN[3], stroke_width="2.5", stroke_linejoin="round")
    # nozzle
    svg.path(P().M(-0.42, -0.11).L(-0.34, -0.14).L(-0.34, 0.14).L(-0.42, 0.11).Z().d(),
             fill="#8a82a3", stroke="#443d5c", stroke_width="2", stroke_linejoin="round")
    # body with candy stripes
    body = (P().M(-0.36, -0.17).L(0.18, -0.17).C(0.34, -0.17, 0.46, -0.08, 0.52, 0)
            .C(0.46, 0.08, 0.34, 0.17, 0.18, 0.17).L(-0.36, 0.17).Z().d())
    svg.path(body, fill=svg.lin([(0, ROCKET_BODY[0]), (35, ROCKET_BODY[1]),
                                 (100, ROCKET_BODY[2])]))
    for x0 in (-0.28, -0.1):
        svg.path(P().M(x0, -0.168).L(x0 + 0.09, -0.168).L(x0 + 0.02, 0.168).L(x0 - 0.07, 0.168)
                 .Z().d(), fill=WHITE, fill_opacity="0.85")
    # nose cone
    svg.path(P().M(0.18, -0.17).C(0.34, -0.17, 0.46, -0.08, 0.52, 0)
             .C(0.46, 0.08, 0.34, 0.17, 0.18, 0.17).Q(0.23, 0, 0.18, -0.17).Z().d(),
             fill=svg.lin([(0, ROCKET_NOSE[0]), (40, ROCKET_NOSE[1]), (100, ROCKET_NOSE[2])]))
    svg.path(body, fill="none", stroke=ROCKET_BODY[3], stroke_width="3", stroke_linejoin="round")
    # porthole
    wx = cx + 0.07 * sx
    svg.circle(wx, cy, 0.085 * s, fill=WHITE, stroke=ROCKET_BODY[3], stroke_width="2")
    svg.circle(wx, cy, 0.055 * s, fill=svg.lin([(0, "#d8f6ff"), (100, "#38a8ff")]))
    # shine along the top
    svg.path(P().M(-0.32, -0.12).L(0.2, -0.12).Q(0.3, -0.12, 0.38, -0.08).Q(0.3, -0.095, 0.2, -0.095)
             .L(-0.32, -0.095).Z().d(), fill=WHITE, fill_opacity="0.8")


def booster_backdrop(svg):
    """A soft light behind every booster, so boosters stand out from the cubes around them."""
    svg.circle(64, 64, 62, fill=svg.rad([(0, "#fffbe6", 0.8), (55, "#ffe9a8", 0.42),
                                         (100, "#ffd23f", 0)]))


def rocket_pair(vertical):
    """Two rockets back to back: the row (or column) is cleared both ways."""
    svg = Svg(S)
    booster_backdrop(svg)
    if vertical:
        svg.begin(transform="rotate(90 64 64)")
    svg.ellipse(64, 66 + (0 if vertical else 46), 48, 6,
                fill=svg.rad([(0, SHADOW, 0.3), (100, SHADOW, 0)]))
    _rocket(svg, 67, 42, 86, mirror=True)
    _rocket(svg, 61, 84, 86, mirror=False)
    if vertical:
        svg.end()
    return svg


def cola_bomb():
    """The "Cola" bomb: a fizzing cola bottle."""
    svg = Svg(S)
    booster_backdrop(svg)
    svg.ellipse(66, 118, 30, 6, fill=svg.rad([(0, SHADOW, 0.35), (100, SHADOW, 0)]))
    svg.begin(transform="translate(64 69) scale(1.02) translate(-64 -64) rotate(-14 64 66)")
    from .svg import Path
    P = Path(64, 64, 1)
    bottle = (P.M(-10, -40).L(10, -40).L(10, -26).C(10, -14, 30, -10, 30, 8).L(30, 46)
              .Q(30, 54, 22, 54).L(-22, 54).Q(-30, 54, -30, 46).L(-30, 8)
              .C(-30, -10, -10, -14, -10, -26).Z().d())
    svg.path(bottle, fill=svg.lin([(0, "#4a1606"), (30, "#9a3c16"), (55, "#c4602a"),
                                   (100, "#3a1004")], 0, 0, 100, 0),
             stroke="#2e0c02", stroke_width="3", stroke_linejoin="round")
    # cola level and fizz inside the glass
    for (x, y, r) in ((-10, 40, 3), (6, 30, 2.5), (-4, 18, 2), (12, 44, 2), (-14, 26, 1.8)):
        svg.circle(64 + x, 64 + y, r, fill=WHITE, fill_opacity="0.35")
    # label
    svg.path(Path(64, 64, 1).M(-30, 6).Q(0, 0, 30, 6).L(30, 30).Q(0, 24, -30, 30).Z().d(),
             fill=svg.lin([(0, "#ff6a78"), (50, "#e8213e"), (100, "#a80c26")]),
             stroke="#6e0616", stroke_width="2")
    svg.path(Path(64, 64, 1).M(-28, 21).C(-14, 8, 0, 26, 14, 14).C(18, 10, 24, 12, 28, 15)
             .L(28, 19).C(24, 16, 18, 15, 14, 19).C(0, 30, -14, 14, -28, 25).Z().d(), fill=WHITE)
    # cap
    svg.rect(51, 18, 26, 10, 3, fill=svg.lin([(0, "#ff8a96"), (100, "#c8102e")]), stroke="#6e0616",
             stroke_width="2")
    # glass shine
    svg.path(Path(64, 64, 1).M(-23, 0).Q(-23, -9, -14, -15).L(-12, -13).Q(-19, -6, -18, 2)
             .L(-18, 44).Q(-18, 48, -20, 48).Q(-23, 48, -23, 44).Z().d(), fill=WHITE,
             fill_opacity="0.75")
    svg.rect(58, 31, 3, 12, 1.5, fill=WHITE, fill_opacity="0.6")
    # foam bursting from under the cap
    foam = [(64, 14, 11), (53, 17, 7), (75, 16, 8), (60, 6, 7), (70, 5, 6)]
    svg.path(blob_path(foam, 2.5), fill="#e8c8b0")
    svg.path(blob_path(foam), fill=svg.rad([(0, WHITE), (70, "#fff6ee"), (100, "#f4dccb")], fx=40,
                                           fy=30))
    svg.end()
    for (x, y, r) in ((92, 10, 4), (100, 22, 2.5), (36, 14, 3), (30, 26, 2)):
        svg.circle(x, y, r, fill=WHITE, fill_opacity="0.9", stroke="#e8c8b0", stroke_width="1")
    sparkle(svg, 24, 44, 8)
    return svg


def spiral_candy(i):
    """The colour clearer ("Spiral Candy"): a swirl candy of one colour, emblem at its heart."""
    tone = COLORS[i]
    svg = Svg(S)
    booster_backdrop(svg)
    svg.ellipse(64, 116, 40, 6, fill=svg.rad([(0, SHADOW, 0.35), (100, SHADOW, 0)]))
    # wrapper ends peeking out, so it reads as a candy, not a cube
    from .svg import Path
    for sgn in (-1, 1):
        svg.path(Path(64, 62, 1, sx=sgn, sy=1).M(40, -8).L(60, -20).Q(64, -10, 62, 0)
                 .Q(64, 10, 60, 20).L(40, 8).Z().d(),
                 fill=svg.lin([(0, lighten(tone.light, 0.4)), (100, tone.light)]), stroke=tone.dark,
                 stroke_width="2.5", stroke_linejoin="round")
    svg.circle(64, 62, 46, fill=svg.rad([(0, tone.light), (55, tone.base), (100, tone.dark)],
                                        fx=38, fy=32), stroke=tone.deep, stroke_width="3")
    svg.path(symbols.spiral_d(64, 62, 40, turns=2.0, start=0.6, r_inner=6), fill="none",
             stroke=WHITE, stroke_width="9", stroke_linecap="round", stroke_linejoin="round")
    svg.path(symbols.spiral_d(64, 62, 40, turns=2.0, start=0.6 + math.pi, r_inner=6), fill="none",
             stroke=tone.dark, stroke_width="4", stroke_linecap="round", stroke_opacity="0.5")
    gloss_ellipse(svg, 48, 40, 22, 12, 0.8, rot=-30)
    svg.circle(64, 62, 19, fill=WHITE, stroke=tone.deep, stroke_width="3")
    emblem(svg, i, 64, 62, 24, shadow=False, fill=tone.base)
    sparkle(svg, 100, 24, 9)
    return svg


def build(reg):
    for i in range(6):
        reg.add(f"{B}Block#{i}", "cubes", f"{COLORS[i].name} cube", colour_cube(i))
    for prefix, kind in HINTS.items():
        for i in range(6):
            reg.add(f"{B}{prefix}{i}", "hints", f"{COLORS[i].name} cube, {HINT_WORDS[kind]}",
                    hint_cube(i, kind))
    for i in range(6):
        reg.add(f"{B}ColorChanging#{i}", "colour-changing",
                f"colour-changing cube, now {COLORS[i].name}", colour_changing(i))
    reg.add(f"{B}HorizontalRocket", "boosters", "horizontal rocket: two candy rockets back to back",
            rocket_pair(False))
    reg.add(f"{B}VerticalRocket", "boosters", "vertical rocket: the pair turned upright",
            rocket_pair(True))
    reg.add(f"{B}Bomb", "boosters", "the Cola bomb: a fizzing cola bottle", cola_bomb())
    for i in range(6):
        reg.add(f"{B}DestroyAType#{i}", "boosters",
                f"{COLORS[i].name} Spiral Candy (colour clearer)", spiral_candy(i))
