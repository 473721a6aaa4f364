"""Small silhouettes shared by hint badges, start-booster icons and effects."""

import math

from .svg import Path, num


def rocket_silhouette(cx, cy, s, rot=0.0):
    """A rocket pointing up (before rotation), nose to flame inside a unit box."""
    return (Path(cx, cy, s, rot).M(0, -0.5).C(0.16, -0.38, 0.2, -0.18, 0.18, 0.12)
            .L(0.34, 0.3).L(0.34, 0.42).L(0.14, 0.34).L(0.1, 0.42).L(-0.1, 0.42).L(-0.14, 0.34)
            .L(-0.34, 0.42).L(-0.34, 0.3).L(-0.18, 0.12).C(-0.2, -0.18, -0.16, -0.38, 0, -0.5).Z()
            .d())


def bottle_silhouette(cx, cy, s, rot=0.0):
    """A cola bottle standing up."""
    return (Path(cx, cy, s, rot).M(-0.1, -0.5).L(0.1, -0.5).L(0.1, -0.3)
            .C(0.1, -0.18, 0.25, -0.1, 0.25, 0.06).L(0.25, 0.42).Q(0.25, 0.5, 0.17, 0.5)
            .L(-0.17, 0.5).Q(-0.25, 0.5, -0.25, 0.42).L(-0.25, 0.06)
            .C(-0.25, -0.1, -0.1, -0.18, -0.1, -0.3).Z().d())


def spiral_points(cx, cy, r_outer, turns=2.25, start=0.0, steps=60, r_inner=0.0):
    pts = []
    total = turns * 2 * math.pi
    for i in range(steps + 1):
        t = i / steps
        a = start + t * total
        r = r_inner + (r_outer - r_inner) * t
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def polyline_d(pts):
    head = f"M{num(round(pts[0][0], 1))} {num(round(pts[0][1], 1))}"
    return head + "".join(f"L{num(round(x, 1))} {num(round(y, 1))}" for x, y in pts[1:])


def spiral_d(cx, cy, r_outer, turns=2.25, start=0.0, steps=60, r_inner=0.0):
    return polyline_d(spiral_points(cx, cy, r_outer, turns, start, steps, r_inner))


def lightning_silhouette(cx, cy, s, rot=0.0):
    return (Path(cx, cy, s, rot).M(0.08, -0.5).L(-0.3, 0.06).L(-0.04, 0.06).L(-0.12, 0.5)
            .L(0.3, -0.1).L(0.04, -0.1).L(0.16, -0.5).Z().d())


def padlock(svg, cx, cy, s, body, body_dark, shackle, keyhole):
    """A padlock: shackle arc, rounded body, keyhole."""
    w, h = s * 0.8, s * 0.58
    x, y = cx - w / 2, cy - h * 0.2
    svg.path(f"M{cx - s * 0.24:.1f} {y + 2:.1f}V{cy - s * 0.32:.1f}"
             f"A{s * 0.24:.1f} {s * 0.24:.1f} 0 0 1 {cx + s * 0.24:.1f} {cy - s * 0.32:.1f}"
             f"V{y + 2:.1f}", fill="none", stroke=shackle, stroke_width=f"{s * 0.13:.1f}",
             stroke_linecap="round")
    svg.rect(x, y, w, h, s * 0.14, fill=svg.lin([(0, body), (100, body_dark)]),
             stroke=body_dark, stroke_width=f"{max(1.5, s * 0.04):.1f}")
    svg.rect(x + w * 0.1, y + h * 0.08, w * 0.8, h * 0.26, s * 0.08, fill="#ffffff",
             fill_opacity="0.45")
    svg.circle(cx, y + h * 0.48, s * 0.08, fill=keyhole)
    svg.rect(cx - s * 0.035, y + h * 0.5, s * 0.07, h * 0.3, s * 0.03, fill=keyhole)
