"""The level map: background, level buttons, avatar frame, birds, mills and decorations
("Sprites/Map/...")."""

import math
import random

from .palette import (CHOCOLATE, CHOCOLATE_LIGHT, GOLD, GOLD_DARK, GOLD_LIGHT, PINK, PINK_DARK,
                      PINK_DEEP, SHADOW, WHITE, lighten)

from .svg import Path, Svg, blob_ellipses, blob_path, circle_path, rounded_poly, star_points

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


def path_tile():
    """The candy road alone on a transparent screen, for the scrolling map over the backdrop. It
    follows _path_x, so copies stacked vertically join without a seam."""
    svg = Svg(W, H)
    pts = [(_path_x(y), y) for y in range(-40, H + 41, 20)]
    d = "M" + "L".join(f"{x:.0f} {y}" for x, y in pts)
    svg.begin(transform="translate(0 10)")
    svg.path(d, fill="none", stroke=SHADOW, stroke_width="160", stroke_opacity="0.16",
             stroke_linejoin="round")
    svg.end()
    svg.path(d, fill="none", stroke="#e88ab8", stroke_width="156", stroke_linejoin="round")
    svg.path(d, fill="none", stroke="#fff3dc", stroke_width="128", stroke_linejoin="round")
    svg.path(d, fill="none", stroke="#ffe6c2", stroke_width="60", stroke_linejoin="round",
             stroke_opacity="0.8")
    svg.path(d, fill="none", stroke="#ffc98a", stroke_width="8", stroke_dasharray="30 34")
    # sugar pearls along both edges
    for k, y in enumerate(range(30, H, 96)):
        for side in (-1, 1):
            x = _path_x(y) + side * 78
            c = ["#ff7ab8", "#8fd0ff", "#ffd23f", "#b88af0"][(k + (side > 0)) % 4]
            svg.circle(x, y, 9, fill=c, stroke=WHITE, stroke_width="3")
    return svg


ZONES = [
    # middle colour, hill colours
    ("#a8ecbe", ["#7fd89a", "#b4ec8e", "#8fe0c0"]),  # meadow
    ("#ffe6b0", ["#ffcf85", "#f7b86a", "#ffe08f"]),  # caramel dunes
    ("#b4e8f2", ["#86d4e8", "#a8e6d8", "#7fc8f0"]),  # mint lake
    ("#e0d2f8", ["#c4a8f0", "#d8b8f8", "#b8a0e8"]),  # lavender hills
    ("#ffd8ea", ["#ffb0d4", "#ffc8e0", "#f7a0c8"]),  # cotton-candy clouds
]
BACKDROP_EDGE = "#bfeecf"


def backdrop(zone):
    """One screen of the scenery behind the map. Every zone shares its top and bottom colour, so
    zones stacked in any order join smoothly; the scenery changes from one to the next."""
    mid, hills = ZONES[zone]
    svg = Svg(W, H)
    svg.rect(0, 0, W, H, fill=svg.lin([(0, BACKDROP_EDGE), (22, mid), (78, mid),
                                       (100, BACKDROP_EDGE)]))
    rng = random.Random(40 + zone)
    for k in range(6):
        cy = 330 + k * 250
        cx = (110 if k % 2 == 0 else 970) + rng.uniform(-50, 50)
        col = hills[k % 3]
        svg.ellipse(cx, cy + 10, rng.uniform(250, 330), rng.uniform(80, 110), fill=SHADOW,
                    fill_opacity="0.06")
        svg.ellipse(cx, cy, rng.uniform(240, 320), rng.uniform(80, 110),
                    fill=svg.lin([(0, lighten(col, 0.3)), (100, col)]))
    if zone == 2:
        for k in range(4):
            y = 420 + k * 330
            x = 540 + rng.uniform(-300, 300)
            svg.ellipse(x, y, 120, 34, fill="#e8fbff", fill_opacity="0.6")
    if zone >= 3:
        for k in range(5):
            y = 300 + k * 300
            x = rng.choice([170, 910]) + rng.uniform(-60, 60)
            svg.path(blob_path([(x - 50, y, 40), (x, y - 20, 55), (x + 55, y, 40)]), fill=WHITE,
                     fill_opacity="0.7")
    for k in range(40):
        y = rng.uniform(260, H - 260)
        x = rng.uniform(40, W - 40)
        c = ["#ff7ab8", "#ffd23f", "#8fd0ff", "#ffffff", "#b88af0"][k % 5]
        svg.circle(x, y, rng.uniform(5, 9), fill=c, fill_opacity="0.8")
    return svg


def current_glow():
    """A soft gold ring behind the current level's button."""
    svg = Svg(230, 230)
    svg.circle(115, 115, 112, fill=svg.rad([(0, GOLD_LIGHT, 0), (48, GOLD_LIGHT, 0),
                                            (62, GOLD, 0.95), (76, GOLD_LIGHT, 0.6),
                                            (100, GOLD, 0)]))
    for k in range(8):
        a = k * math.pi / 4
        x, y = 115 + 98 * math.cos(a), 115 + 98 * math.sin(a)
        svg.path(rounded_poly(star_points(4, 0.5, 0.16), 0.05, x, y, 22), fill=WHITE,
                 fill_opacity="0.9")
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
    """A plump little bird in flight: the blue one faces right, the pink one left. Frame 1 has the
    wing raised, frame 2 lowered; the body stays put so the frames can swap in place."""
    svg = Svg(128, 96)
    light, base, dark, deep = (("#d4f4ff", "#5ec4ff", "#1e7ad0", "#124a8a") if blue else
                               ("#ffe4f1", "#ff8cc4", "#e0508e", "#8c1f55"))
    svg.begin(transform="translate(128 0) scale(-1 1)" if not blue else None)
    # tail: three rounded feathers fanned behind the body
    for rot in (-28, -8, 12):
        feather = (Path(36, 54, 1, 180 + rot).M(0, -6).Q(22, -12, 30, -2).Q(24, 8, 0, 6).Z().d())
        svg.path(feather, fill=svg.lin([(0, base), (100, dark)], 0, 0, 100, 0), stroke=deep,
                 stroke_width="2.5", stroke_linejoin="round")
    # body and head as one outline, so the stroke has no seam between them
    parts = [(56, 56, 30, 25), (78, 42, 22, 21)]
    svg.path(blob_ellipses(parts, grow=3), fill=deep)
    svg.path(blob_ellipses(parts), fill=svg.rad([(0, light), (45, base), (100, dark)], cx=55, cy=35,
                                               r=65, fx=60, fy=25))
    svg.ellipse(64, 66, 22, 13, fill=svg.lin([(0, WHITE, 0.95), (100, light, 0.7)]))
    svg.ellipse(74, 30, 10, 5, fill=WHITE, fill_opacity="0.7", transform="rotate(-20 74 30)")
    # tuft: two small curls on the crown
    svg.path("M74 23Q70 10 80 8Q76 14 80 20M80 22Q82 12 92 14Q86 17 86 23", fill="none",
             stroke=deep, stroke_width="3", stroke_linecap="round", stroke_linejoin="round")
    # eye, blush and a two-part beak
    svg.circle(86, 38, 7.5, fill="#2a1428")
    svg.circle(83.5, 35.5, 2.8, fill=WHITE)
    svg.circle(88.5, 41, 1.3, fill=WHITE, fill_opacity="0.8")
    svg.ellipse(86, 51, 6, 3.5, fill="#ff6f96", fill_opacity="0.55")
    svg.path("M98 40Q108 41 114 46Q106 47 98 47Z", fill="#ffc21f", stroke="#b86a00",
             stroke_width="2.5", stroke_linejoin="round")
    svg.path("M98 47Q105 48 110 48Q104 53 98 51Z", fill="#f29a00", stroke="#b86a00",
             stroke_width="2.5", stroke_linejoin="round")
    # wing from the shoulder towards the tail, three scalloped feather tips below its edge;
    # raised above the back or lowered beside the belly
    rot = 228 if frame == 1 else 172

    def wing_path():
        return Path(62, 50, 1, rot, sx=1, sy=-1)

    wing = (wing_path().M(-6, -6).C(4, -12, 24, -12, 40, -4).Q(42, 2, 36, 3).Q(36, 9, 29, 9)
            .Q(27, 15, 19, 13).C(8, 12, -4, 8, -6, -6).Z().d())
    svg.path(wing, fill=svg.lin([(0, light), (55, base), (100, dark)]), stroke=deep,
             stroke_width="2.5", stroke_linejoin="round")
    svg.path(wing_path().M(4, -3).Q(16, -5, 28, -1).d(), fill="none", stroke=WHITE,
             stroke_width="2.5", stroke_linecap="round", stroke_opacity="0.75")
    svg.end()
    return svg


MILL_HUB = (128, 78)  # where the sails' centre sits on the tower (view-box units)


def mill_tower():
    """A candy windmill for the map: a wafer tower with a balcony, an iced cap and a hub on the
    cap's front at MILL_HUB; its sails are a separate picture turned in place over the hub."""
    svg = Svg(256, 384)
    wood, wood_dark = "#c98a5a", "#6a3418"
    ground_x, top_x = 84, 48  # half widths of the tower at its foot and under the cap
    svg.ellipse(128, 370, 104, 12, fill=SHADOW, fill_opacity="0.22")
    tower = (Path().M(128 - ground_x, 368).C(128 - ground_x + 6, 280, 128 - top_x - 4, 200,
                                              128 - top_x, 138)
             .L(128 + top_x, 138).C(128 + top_x + 4, 200, 128 + ground_x - 6, 280, 128 + ground_x, 368)
             .Z().d())
    svg.begin(transform="translate(0 6)")
    svg.path(tower, fill=SHADOW, fill_opacity="0.25")
    svg.end()
    svg.path(tower, fill=svg.lin([(0, "#fff8ef"), (45, "#ffe6d2"), (100, "#f0b896")], 0, 0, 100, 0),
             stroke="#9a4a2a", stroke_width="5", stroke_linejoin="round")
    # wafer grid: slanted lines following the taper, and rows
    for k in (-2, -1, 1, 2):
        svg.path(f"M{128 + k * top_x / 3:.0f} 142L{128 + k * ground_x / 3:.0f} 364", fill="none",
                 stroke="#e0a07a", stroke_width="3", stroke_opacity="0.7")
    for y in (190, 300, 336):
        t = (y - 138) / 230
        half = top_x + (ground_x - top_x) * t ** 1.3 - 4
        svg.path(f"M{128 - half:.0f} {y}L{128 + half:.0f} {y}", fill="none", stroke="#e0a07a",
                 stroke_width="3", stroke_opacity="0.7")
    # pink icing band round the middle, then the balcony in front of it
    svg.path("M76 238Q128 252 180 238L184 262Q128 276 72 262Z", fill=PINK, stroke=PINK_DEEP,
             stroke_width="4", stroke_linejoin="round")
    svg.path("M46 256H210", fill="none", stroke=wood_dark, stroke_width="14", stroke_linecap="round")
    svg.path("M46 256H210", fill="none", stroke=wood, stroke_width="8", stroke_linecap="round")
    svg.path("M50 224H206", fill="none", stroke=wood_dark, stroke_width="9", stroke_linecap="round")
    svg.path("M50 224H206", fill="none", stroke=wood, stroke_width="4", stroke_linecap="round")
    for x in range(56, 205, 25):
        svg.path(f"M{x} 226V252", fill="none", stroke=wood_dark, stroke_width="5",
                 stroke_linecap="round")
    # round window with a cross, arched door
    svg.circle(128, 180, 18, fill=svg.rad([(0, "#e8fbff"), (60, "#8fd8ff"), (100, "#3a9ad8")], fx=35,
                                          fy=30), stroke="#9a4a2a", stroke_width="5")
    svg.path("M128 164V196M112 180H144", fill="none", stroke="#9a4a2a", stroke_width="3")
    svg.path("M104 368V322Q104 294 128 294Q152 294 152 322V368Z",
             fill=svg.lin([(0, CHOCOLATE_LIGHT), (100, CHOCOLATE)]), stroke=wood_dark,
             stroke_width="5", stroke_linejoin="round")
    svg.path("M128 298V366", fill="none", stroke=wood_dark, stroke_width="3", stroke_opacity="0.6")
    svg.circle(140, 336, 4, fill=GOLD, stroke=GOLD_DARK, stroke_width="2")
    # the cap: an iced dome with drips and a cherry
    cap = (Path().M(62, 142).C(62, 84, 92, 52, 128, 52).C(164, 52, 194, 84, 194, 142)
           .Q(186, 152, 178, 142).Q(172, 162, 162, 144).Q(150, 154, 140, 144).Q(128, 166, 116, 144)
           .Q(106, 154, 94, 144).Q(84, 162, 78, 142).Q(70, 152, 62, 142).Z().d())
    svg.path(cap, fill=svg.lin([(0, "#ffd0e6"), (45, "#ff8cc4"), (100, PINK_DARK)]), stroke=PINK_DEEP,
             stroke_width="5", stroke_linejoin="round")
    svg.path("M82 112Q90 76 122 66", fill="none", stroke=WHITE, stroke_width="9",
             stroke_linecap="round", stroke_opacity="0.7")
    for x, y in ((100, 100), (154, 96), (168, 124), (88, 130), (140, 122)):
        svg.rect(x - 5, y - 2, 10, 4, 2, fill=["#8fd8ff", "#fff27a", WHITE, "#b8f57a", "#e2b8ff"][x % 5],
                 transform=f"rotate({(x * 37) % 180} {x} {y})")
    svg.path("M128 52Q130 36 140 28", fill="none", stroke="#3a7a20", stroke_width="4",
             stroke_linecap="round")
    svg.circle(128, 42, 13, fill=svg.rad([(0, "#ffb0b8"), (50, "#ff3f5e"), (100, "#b01030")], fx=35,
                                         fy=30), stroke="#7e0a2a", stroke_width="3")
    svg.circle(124, 38, 3.5, fill=WHITE, fill_opacity="0.9")
    # the axle boss the sails turn on
    hx, hy = MILL_HUB
    svg.circle(hx, hy + 3, 17, fill=SHADOW, fill_opacity="0.3")
    svg.circle(hx, hy, 15, fill=svg.lin([(0, wood), (100, wood_dark)]), stroke=wood_dark,
               stroke_width="4")
    return svg


def mill_sails():
    """Four lattice sails, white with candy-pink bars, turning about the picture's centre; drawn
    at 1.5 times the tower's width with the centre over the tower's hub."""
    svg = Svg(384)
    c = 192
    spar_dark, spar = "#6a3418", "#c98a5a"
    blades = []
    for k in range(4):
        a = k * 90 + 45
        # the sail: a frame beside the spar, widening a little towards its tip
        frame = Path(c, c, 1, a).M(4, -44).L(4, -178).L(50, -178).Q(56, -120, 34, -44).Z().d()
        blades.append((a, frame))
    for a, frame in blades:
        svg.begin(transform="translate(0 7)")
        svg.path(frame, fill=SHADOW, fill_opacity="0.2")
        svg.end()
    for a, frame in blades:
        svg.path(frame, fill=svg.lin([(0, WHITE), (100, "#ffe0ec")]), stroke="#b0507e",
                 stroke_width="5", stroke_linejoin="round")
        # lattice: bars across and one along the middle of the sail
        for j in range(6):
            r = -62 - j * 21
            w = 34 + (50 - 34) * (j / 5)
            svg.path(Path(c, c, 1, a).M(6, r).L(w, r).d(), fill="none", stroke=PINK,
                     stroke_width="6", stroke_linecap="round")
        svg.path(Path(c, c, 1, a).M(24, -50).L(28, -174).d(), fill="none", stroke=PINK_DARK,
                 stroke_width="3", stroke_opacity="0.6")
        spar_d = Path(c, c, 1, a).M(0, -10).L(0, -184).d()
        svg.path(spar_d, fill="none", stroke=spar_dark, stroke_width="14", stroke_linecap="round")
        svg.path(spar_d, fill="none", stroke=spar, stroke_width="7", stroke_linecap="round")
    svg.circle(c, c + 3, 26, fill=SHADOW, fill_opacity="0.3")
    svg.circle(c, c, 24, fill=svg.rad([(0, WHITE), (50, "#ffb3d6"), (100, PINK_DARK)], fx=35, fy=30),
               stroke=PINK_DEEP, stroke_width="5")
    svg.circle(c, c, 8, fill=svg.lin([(0, GOLD_LIGHT), (100, GOLD_DARK)]), stroke="#9a5a00",
               stroke_width="3")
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
    reg.add(f"{M}map-path", "map", "the candy road alone, transparent around it; tiles vertically "
            "(1080 x 1920)", path_tile())
    names = ["meadow", "caramel dunes", "mint lake", "lavender hills", "cotton-candy clouds"]
    for z in range(len(ZONES)):
        reg.add(f"{M}map-backdrop-{z + 1}", "map", f"scenery behind the map: {names[z]}; zones "
                "join in any order (1080 x 1920)", backdrop(z))
    reg.add(f"{M}level-current-glow", "map", "glow ring behind the current level's button",
            current_glow())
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
