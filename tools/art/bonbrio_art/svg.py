"""A tiny SVG writer tuned to what SDL2_image's rasteriser understands.

Gradients are always written with percentage coordinates (unitless fractions render flat), there
is no text, no filters and no <use>: every shape is written out in full. Numbers are rounded so
the files stay small and diff well.
"""

import math
import re


def num(v):
    """Formats a number with at most two decimals and no trailing zeros."""
    if isinstance(v, int):
        return str(v)
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _attr_name(key):
    key = key.rstrip("_")  # class_ -> class
    return key.replace("_", "-")


def _attrs(attrs):
    out = []
    for k, v in attrs.items():
        if v is None:
            continue
        if isinstance(v, float):
            v = num(v)
        out.append(f'{_attr_name(k)}="{v}"')
    return " ".join(out)


class Svg:
    """One picture: a square or rectangular view box, gradients in <defs>, then shapes in order."""

    def __init__(self, width, height=None):
        self.w = width
        self.h = width if height is None else height
        self._defs = []
        self._body = []
        self._ids = 0
        self._stack = [self._body]

    # -- paints -------------------------------------------------------------------------------
    def _new_id(self, prefix):
        self._ids += 1
        return f"{prefix}{self._ids}"

    @staticmethod
    def _stops(stops):
        parts = []
        for stop in stops:
            offset, color = stop[0], stop[1]
            opacity = stop[2] if len(stop) > 2 else None
            extra = f' stop-opacity="{num(float(opacity))}"' if opacity is not None else ""
            parts.append(f'<stop offset="{num(float(offset))}%" stop-color="{color}"{extra}/>')
        return "".join(parts)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=100):
        """Linear gradient over the shape's box; coordinates in percent. Returns a paint."""
        gid = self._new_id("l")
        self._defs.append(
            f'<linearGradient id="{gid}" x1="{num(float(x1))}%" y1="{num(float(y1))}%" '
            f'x2="{num(float(x2))}%" y2="{num(float(y2))}%">{self._stops(stops)}</linearGradient>'
        )
        return f"url(#{gid})"

    def lin_angle(self, stops, angle):
        """Linear gradient running at angle degrees (0 = left to right, 90 = top to bottom)."""
        a = math.radians(angle)
        dx, dy = math.cos(a) * 50, math.sin(a) * 50
        return self.lin(stops, 50 - dx, 50 - dy, 50 + dx, 50 + dy)

    def rad(self, stops, cx=50, cy=50, r=50, fx=None, fy=None):
        """Radial gradient over the shape's box; coordinates in percent. Returns a paint."""
        gid = self._new_id("r")
        focus = ""
        if fx is not None:
            focus = f' fx="{num(float(fx))}%" fy="{num(float(fy))}%"'
        self._defs.append(
            f'<radialGradient id="{gid}" cx="{num(float(cx))}%" cy="{num(float(cy))}%" '
            f'r="{num(float(r))}%"{focus}>{self._stops(stops)}</radialGradient>'
        )
        return f"url(#{gid})"

    # -- shapes -------------------------------------------------------------------------------
    def add(self, tag, **attrs):
        self._stack[-1].append(f"<{tag} {_attrs(attrs)}/>")

    def rect(self, x, y, w, h, r=0, **attrs):
        self.add("rect", x=float(x), y=float(y), width=float(w), height=float(h),
                 rx=float(r) if r else None, **attrs)

    def circle(self, cx, cy, r, **attrs):
        self.add("circle", cx=float(cx), cy=float(cy), r=float(r), **attrs)

    def ellipse(self, cx, cy, rx, ry, **attrs):
        self.add("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), **attrs)

    def path(self, d, **attrs):
        self.add("path", d=d, **attrs)

    def line(self, x1, y1, x2, y2, **attrs):
        self.add("line", x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2), **attrs)

    def begin(self, **attrs):
        """Opens a group; close it with end(). Groups carry transforms and shared opacity."""
        self._stack.append([f"<g {_attrs(attrs)}>"])

    def end(self):
        items = self._stack.pop()
        items.append("</g>")
        self._stack[-1].append("".join(items))

    def embed(self, other, transform):
        """Draws another finished picture into this one under a transform; its gradient ids are
        renamed so they cannot clash with ours."""
        assert len(other._stack) == 1, "unclosed group"
        prefix = self._new_id("e") + "_"

        def rename(text):
            text = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', text)
            return re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", text)

        self._defs.extend(rename(d) for d in other._defs)
        self.begin(transform=transform)
        self._stack[-1].extend(rename(b) for b in other._body)
        self.end()

    def render(self):
        assert len(self._stack) == 1, "unclosed group"
        head = (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
            f'viewBox="0 0 {self.w} {self.h}">'
        )
        defs = f"<defs>{''.join(self._defs)}</defs>" if self._defs else ""
        return head + "\n" + defs + "\n" + "\n".join(self._body) + "\n</svg>\n"


# -- path building ------------------------------------------------------------------------------


class Path:
    """Builds path data from points given in a unit frame, mapped by scale, rotation and offset."""

    def __init__(self, cx=0.0, cy=0.0, s=1.0, rot=0.0, sx=None, sy=None):
        self.cx, self.cy = cx, cy
        self.sx = s if sx is None else sx
        self.sy = s if sy is None else sy
        a = math.radians(rot)
        self.ca, self.sa = math.cos(a), math.sin(a)
        self.parts = []

    def _p(self, x, y):
        x, y = x * self.sx, y * self.sy
        return (self.cx + x * self.ca - y * self.sa, self.cy + x * self.sa + y * self.ca)

    def _emit(self, cmd, *pts):
        coords = []
        for x, y in pts:
            px, py = self._p(x, y)
            coords.append(f"{num(round(px, 1))} {num(round(py, 1))}")
        self.parts.append(cmd + " ".join(coords))
        return self

    def M(self, x, y):
        return self._emit("M", (x, y))

    def L(self, x, y):
        return self._emit("L", (x, y))

    def Q(self, x1, y1, x, y):
        return self._emit("Q", (x1, y1), (x, y))

    def C(self, x1, y1, x2, y2, x, y):
        return self._emit("C", (x1, y1), (x2, y2), (x, y))

    def A(self, r, x, y, large=0, sweep=1):
        """Circular arc of unit radius r (uniform scale only)."""
        px, py = self._p(x, y)
        rr = r * abs(self.sx)
        self.parts.append(f"A{num(round(rr, 1))} {num(round(rr, 1))} 0 {large} {sweep} "
                          f"{num(round(px, 1))} {num(round(py, 1))}")
        return self

    def Z(self):
        self.parts.append("Z")
        return self

    def d(self):
        return "".join(self.parts)


def rounded_poly(points, r, cx=0.0, cy=0.0, s=1.0, rot=0.0):
    """Closed polygon whose corners are rounded with quadratic curves of unit radius r."""
    p = Path(cx, cy, s, rot)
    n = len(points)
    for i in range(n):
        x0, y0 = points[i - 1]
        x1, y1 = points[i]
        x2, y2 = points[(i + 1) % n]
        d1 = math.hypot(x1 - x0, y1 - y0)
        d2 = math.hypot(x2 - x1, y2 - y1)
        k1 = min(r, d1 / 2) / d1
        k2 = min(r, d2 / 2) / d2
        ax, ay = x1 + (x0 - x1) * k1, y1 + (y0 - y1) * k1
        bx, by = x1 + (x2 - x1) * k2, y1 + (y2 - y1) * k2
        if i == 0:
            p.M(ax, ay)
        else:
            p.L(ax, ay)
        p.Q(x1, y1, bx, by)
    return p.Z().d()


def star_points(n, outer, inner, rot=-90.0):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        rr = outer if i % 2 == 0 else inner
        pts.append((math.cos(a) * rr, math.sin(a) * rr))
    return pts


def circle_path(cx, cy, r):
    """A circle as path data (for shapes that must be paths, e.g. inside compound outlines)."""
    return (f"M{num(round(cx - r, 1))} {num(round(cy, 1))}"
            f"A{num(round(r, 1))} {num(round(r, 1))} 0 1 0 {num(round(cx + r, 1))} {num(round(cy, 1))}"
            f"A{num(round(r, 1))} {num(round(r, 1))} 0 1 0 {num(round(cx - r, 1))} {num(round(cy, 1))}Z")


def rrect_path(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return (f"M{num(x + r)} {num(y)}H{num(x + w - r)}Q{num(x + w)} {num(y)} {num(x + w)} {num(y + r)}"
            f"V{num(y + h - r)}Q{num(x + w)} {num(y + h)} {num(x + w - r)} {num(y + h)}"
            f"H{num(x + r)}Q{num(x)} {num(y + h)} {num(x)} {num(y + h - r)}"
            f"V{num(y + r)}Q{num(x)} {num(y)} {num(x + r)} {num(y)}Z")


def ellipse_path(cx, cy, rx, ry):
    return (f"M{num(round(cx - rx, 1))} {num(round(cy, 1))}"
            f"A{num(round(rx, 1))} {num(round(ry, 1))} 0 1 0 {num(round(cx + rx, 1))} {num(round(cy, 1))}"
            f"A{num(round(rx, 1))} {num(round(ry, 1))} 0 1 0 {num(round(cx - rx, 1))} {num(round(cy, 1))}Z")


def blob_path(circles, grow=0.0):
    """Union of circles (cx, cy, r) as one path: with the non-zero rule overlaps fill once, so a
    translucent blob has no darker seams. grow widens every circle (for outlines drawn behind)."""
    return "".join(circle_path(cx, cy, r + grow) for cx, cy, r in circles)


def blob_ellipses(ellipses, grow=0.0):
    return "".join(ellipse_path(cx, cy, rx + grow, ry + grow) for cx, cy, rx, ry in ellipses)
