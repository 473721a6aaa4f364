"""Shared drawing pieces: the colour emblems, soft shadows, gloss highlights and the jelly cube.

Light comes from the top left. Every piece gets a soft drop shadow (a darker copy of its outline,
offset down) and a white gloss near its top left, so all pictures look like one family.
"""

import math

from .palette import COLORS, EMBLEMS, SHADOW, WHITE, lighten
from .svg import Path, circle_path, rounded_poly, star_points


# -- emblem outlines (unit size: they fit a box of side 1 centred on 0,0) -----------------------


def emblem_path(kind, cx, cy, s, rot=0.0):
    if kind == "star":
        return rounded_poly(star_points(5, 0.54, 0.25), 0.05, cx, cy + s * 0.04, s, rot)
    if kind == "drop":
        return (Path(cx, cy, s, rot).M(0, -0.5).C(0.12, -0.3, 0.38, -0.08, 0.38, 0.16)
                .C(0.38, 0.38, 0.2, 0.5, 0, 0.5).C(-0.2, 0.5, -0.38, 0.38, -0.38, 0.16)
                .C(-0.38, -0.08, -0.12, -0.3, 0, -0.5).Z().d())
    if kind == "heart":
        return (Path(cx, cy, s, rot).M(0, 0.46).C(-0.14, 0.34, -0.52, 0.1, -0.52, -0.15)
                .C(-0.52, -0.38, -0.35, -0.47, -0.23, -0.47).C(-0.1, -0.47, -0.03, -0.39, 0, -0.3)
                .C(0.03, -0.39, 0.1, -0.47, 0.23, -0.47).C(0.35, -0.47, 0.52, -0.38, 0.52, -0.15)
                .C(0.52, 0.1, 0.14, 0.34, 0, 0.46).Z().d())
    if kind == "triangle":
        return rounded_poly([(0, -0.5), (0.52, 0.4), (-0.52, 0.4)], 0.12, cx, cy + s * 0.03, s,
                            rot)
    if kind == "diamond":
        return rounded_poly([(0, -0.54), (0.42, 0), (0, 0.54), (-0.42, 0)], 0.08, cx, cy, s, rot)
    if kind == "circle":
        return circle_path(cx, cy, s * 0.42)
    raise ValueError(kind)


def emblem(svg, color_index, cx, cy, s, rot=0.0, shadow=True, fill=None, outline=True):
    """The colour's emblem in embossed white: a dark underside, a white-to-tint face."""
    tone = COLORS[color_index]
    kind = EMBLEMS[color_index]
    if shadow:
        svg.path(emblem_path(kind, cx, cy + s * 0.07, s, rot), fill=tone.deep, fill_opacity="0.45")
    face = fill or svg.lin([(0, WHITE), (55, WHITE), (100, lighten(tone.light, 0.35))])
    svg.path(emblem_path(kind, cx, cy, s, rot), fill=face,
             stroke=tone.deep if outline else None,
             stroke_opacity="0.5" if outline else None,
             stroke_width=max(1.5, s * 0.045) if outline else None, stroke_linejoin="round")


def flat_emblem(svg, color_index, cx, cy, s, color, opacity=None, rot=0.0):
    svg.path(emblem_path(EMBLEMS[color_index], cx, cy, s, rot), fill=color,
             fill_opacity=opacity)


# -- light and shade ------------------------------------------------------------------------------


def drop_shadow(svg, d, dy=5.0, opacity=0.25):
    """A soft shadow under an outline given as path data: two stacked translucent copies."""
    svg.begin(transform=f"translate(0 {dy * 0.6:.1f})")
    svg.path(d, fill=SHADOW, fill_opacity=f"{opacity * 0.6:.2f}")
    svg.end()
    svg.begin(transform=f"translate(0 {dy:.1f})")
    svg.path(d, fill=SHADOW, fill_opacity=f"{opacity * 0.55:.2f}")
    svg.end()


def ground_shadow(svg, cx, cy, rx, ry, opacity=0.22):
    svg.ellipse(cx, cy, rx, ry, fill=svg.rad([(0, SHADOW, opacity), (100, SHADOW, 0)]))


def gloss_ellipse(svg, cx, cy, rx, ry, opacity=0.85, rot=0.0):
    paint = svg.rad([(0, WHITE, opacity), (60, WHITE, opacity * 0.45), (100, WHITE, 0)])
    if rot:
        svg.begin(transform=f"rotate({rot:.1f} {cx:.1f} {cy:.1f})")
        svg.ellipse(cx, cy, rx, ry, fill=paint)
        svg.end()
    else:
        svg.ellipse(cx, cy, rx, ry, fill=paint)


def gloss_band(svg, x, y, w, h, r, opacity=0.7):
    """A rounded highlight band fading downwards (the top of a jelly or glass surface)."""
    svg.rect(x, y, w, h, r, fill=svg.lin([(0, WHITE, opacity), (100, WHITE, 0)]))


def sparkle(svg, cx, cy, r, opacity=0.95, color=WHITE):
    """A four-pointed twinkle."""
    d = rounded_poly(star_points(4, 1.0, 0.28, -90), 0.05, cx, cy, r)
    svg.path(d, fill=color, fill_opacity=f"{opacity:.2f}")


def dot_highlight(svg, cx, cy, r, opacity=0.9):
    svg.circle(cx, cy, r, fill=WHITE, fill_opacity=f"{opacity:.2f}")


# -- the jelly cube -----------------------------------------------------------------------------

CUBE = dict(x=9, y=7, size=110, r=28)


def cube_body(svg, tone, x=CUBE["x"], y=CUBE["y"], size=CUBE["size"], r=CUBE["r"]):
    """A rounded jelly cube: dark bevel underneath, glossy face, outline in the colour's deep."""
    from .svg import rrect_path

    outline = rrect_path(x, y, size, size, r)
    drop_shadow(svg, outline, dy=5, opacity=0.35)
    svg.path(outline, fill=svg.lin([(0, tone.base), (60, tone.dark), (100, tone.deep)]),
             stroke=tone.deep, stroke_width="3")
    # Face: inset and lifted so the lower bevel shows.
    fx, fy, fs = x + 6, y + 5, size - 12
    svg.rect(fx, fy, fs, fs - 8, r - 6,
             fill=svg.lin([(0, tone.light), (35, tone.base), (100, tone.base)]))
    # Inner rim light on the face's lower edge keeps it from looking flat.
    svg.rect(fx + 4, fy + fs - 22, fs - 8, 12, 6,
             fill=svg.lin([(0, tone.base, 0), (100, lighten(tone.base, 0.25), 0.6)]))
    gloss_band(svg, fx + 8, fy + 4, fs - 16, 26, 13, opacity=0.75)
    sparkle(svg, fx + 14, fy + 14, 7, 0.95)


def cube(svg, index):
    tone = COLORS[index]
    cube_body(svg, tone)
    emblem(svg, index, 64, 60, 58)


def cube_size():
    return CUBE["x"], CUBE["y"], CUBE["size"]


def ring_segments(svg, cx, cy, r, width, colors, start=-90.0, gap=4.0, opacity=None):
    """A ring cut into equal arcs, one per colour (used for colour-changing and rainbow looks)."""
    n = len(colors)
    step = 360.0 / n
    for i, c in enumerate(colors):
        a0 = math.radians(start + i * step + gap / 2)
        a1 = math.radians(start + (i + 1) * step - gap / 2)
        x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
        x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
        large = 1 if (a1 - a0) > math.pi else 0
        svg.path(f"M{x0:.1f} {y0:.1f}A{r:.1f} {r:.1f} 0 {large} 1 {x1:.1f} {y1:.1f}", fill="none",
                 stroke=c, stroke_width=f"{width:.1f}", stroke_linecap="round",
                 stroke_opacity=opacity)
