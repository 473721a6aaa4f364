"""The board's cell tile and frame pieces ("Sprites/Board/...").

Scale: 400 view-box units per world unit (a cell is 0.5 world units). The frame is a band
BAND_WORLD thick whose middle runs 0.27 from the centre of an edge cell; corner pieces are then
(0.25 + BAND_WORLD) square, which lines them up with the side pieces at the positions the level
loader uses. docs/art.md gives the world sizes the templates must use.
"""

from .palette import BOARD, BOARD_LIGHT, FRAME, FRAME_DARK, FRAME_LIGHT, WHITE
from .svg import Svg

UNITS_PER_WORLD = 400
BAND_WORLD = 0.09
T = round(BAND_WORLD * UNITS_PER_WORLD)          # band thickness: 36
C = round((0.25 + BAND_WORLD) * UNITS_PER_WORLD)  # corner piece side: 136
SIDE = 100                                        # half a cell edge: 0.25 world
R_IN = 8                                          # inner radius of an outer corner's turn
FILLET = 16                                       # inner radius of a hole's corner
EDGE = "#9c2466"
F = "Sprites/Board/"

# Symmetric profile across the band: the same side piece serves the top and the bottom edge.
PROFILE = [(0, EDGE), (9, EDGE), (14, FRAME_DARK), (34, FRAME), (50, FRAME_LIGHT), (66, FRAME),
           (86, FRAME_DARK), (91, EDGE), (100, EDGE)]


def _profile_ring(r_in, r_out):
    """The band profile mapped onto radii r_in..r_out of a radial gradient of radius r_out."""
    out = []
    for off, col in PROFILE:
        r = r_in + (r_out - r_in) * off / 100.0
        out.append((100.0 * r / r_out, col))
    return out


def _rad_user(svg, stops, cx, cy, r):
    """Radial gradient in user space (for the corner rings, centred off the shape's box)."""
    gid = svg._new_id("u")
    svg._defs.append(
        f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{cx}" cy="{cy}" r="{r}">'
        f"{svg._stops(stops)}</radialGradient>")
    return f"url(#{gid})"


def _dots(svg, pts):
    """Sugar pearls along the frame's middle line."""
    for x, y in pts:
        svg.circle(x, y, 3.2, fill=WHITE, fill_opacity="0.9")


def side(horizontal):
    w, h = (SIDE, T) if horizontal else (T, SIDE)
    svg = Svg(w, h)
    if horizontal:
        svg.rect(0, 0, w, h, fill=svg.lin(PROFILE, 0, 0, 0, 100))
        svg.rect(0, T / 2 - 3.5, w, 3, fill=WHITE, fill_opacity="0.55")
        _dots(svg, [(25, T / 2), (75, T / 2)])
    else:
        svg.rect(0, 0, w, h, fill=svg.lin(PROFILE, 0, 0, 100, 0))
        svg.rect(T / 2 - 3.5, 0, 3, h, fill=WHITE, fill_opacity="0.55")
        _dots(svg, [(T / 2, 25), (T / 2, 75)])
    return svg


def _corner_geometry(flip_x, flip_y, draw):
    """Draws a top-left corner; mirrored into the other three by a transform."""
    svg = Svg(C)
    tf = []
    if flip_x or flip_y:
        tf.append(f"translate({C if flip_x else 0} {C if flip_y else 0}) "
                  f"scale({-1 if flip_x else 1} {-1 if flip_y else 1})")
    if tf:
        svg.begin(transform=tf[0])
    draw(svg)
    if tf:
        svg.end()
    return svg


def _turn(svg, r_in):
    """An L of the band in the top-left of the box whose turn is a quarter ring of inner radius
    r_in: small for outer corners (board inside the turn), larger for the corners of holes."""
    r_out = r_in + T
    # the arms reach a little under the ring so no seam shows where they meet
    svg.rect(r_out - 2, 0, C - r_out + 2, T, fill=svg.lin(PROFILE, 0, 0, 0, 100))
    svg.rect(0, r_out - 2, T, C - r_out + 2, fill=svg.lin(PROFILE, 0, 0, 100, 0))
    ring = (f"M0 {r_out}A{r_out} {r_out} 0 0 1 {r_out} 0V{T}"
            f"A{r_in} {r_in} 0 0 0 {T} {r_out}Z")
    svg.path(ring, fill=_rad_user(svg, _profile_ring(r_in, r_out), r_out, r_out, r_out))
    mid = T / 2
    rm = r_out - mid
    svg.path(f"M{mid - 2} {C}V{r_out}A{rm + 2} {rm + 2} 0 0 1 {r_out} {mid - 2}H{C}", fill="none",
             stroke=WHITE, stroke_width="3", stroke_opacity="0.55")
    d = rm * 0.7071
    _dots(svg, [(mid, C - 22), (C - 22, mid), (round(r_out - d, 1), round(r_out - d, 1))])


def _outer_top_left(svg):
    _turn(svg, R_IN)


def _concave_top_left(svg):
    _turn(svg, FILLET)


def tile(alt=False):
    """One cell of the board's background; tiles join into one translucent panel."""
    svg = Svg(128)
    svg.rect(0, 0, 128, 128, fill=BOARD, fill_opacity="0.86")
    inner = BOARD_LIGHT if not alt else "#6a4aa0"
    svg.rect(4, 4, 120, 120, 18, fill=svg.lin([(0, inner, 0.55), (100, inner, 0.25)]))
    svg.rect(10, 8, 108, 20, 10, fill=svg.lin([(0, WHITE, 0.08), (100, WHITE, 0)]))
    return svg


def build(reg):
    reg.add(f"{F}cell-background", "board", "background tile of one cell (`center`)", tile())
    reg.add(f"{F}cell-background-alt", "board",
            "a slightly lighter tile, for a chequered board if a scene wants one", tile(True))
    reg.add(f"{F}frame-side-horizontal", "board", "`sideHorizontal`: half an edge along a row",
            side(True))
    reg.add(f"{F}frame-side-vertical", "board", "`sideVertical`: half an edge along a column",
            side(False))
    for name, fx, fy in (("top-left", False, False), ("top-right", True, False),
                         ("bottom-left", False, True), ("bottom-right", True, True)):
        key = "".join(w.capitalize() for w in name.split("-"))
        reg.add(f"{F}frame-{name}", "board", f"`{key[0].lower() + key[1:]}`: outer frame corner",
                _corner_geometry(fx, fy, _outer_top_left))
    for name, fx, fy in (("top-left", False, False), ("top-right", True, False),
                         ("bottom-left", False, True), ("bottom-right", True, True)):
        key = "concave" + "".join(w.capitalize() for w in name.split("-"))
        reg.add(f"{F}frame-concave-{name}", "board", f"`{key}`: inner frame corner around a hole",
                _corner_geometry(fx, fy, _concave_top_left))
