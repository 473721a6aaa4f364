"""The game's character, a candy-shop girl, in her three poses, plus avatar, banner and the
tutorial's pointing hand and arrow ("Sprites/Character/...", "Sprites/Tutorial/...")."""

import math

from .palette import PINK, PINK_DARK, PINK_DEEP, SHADOW, WHITE
from .style import sparkle
from .svg import Path, Svg, blob_path, rrect_path

C = "Sprites/Character/"
T = "Sprites/Tutorial/"

SKIN = ("#fff0e4", "#ffd9c2", "#f0b094", "#b0684a")
HAIR = ("#ffb0d8", "#ff6fb0", "#d83a86", "#8c1f55")
DRESS = ("#b8f0ff", "#45c0f0", "#1a82c8", "#0e4e80")
INK = "#3a1428"


def _hair_back(svg):
    # twin tails and the back of the head
    for sgn in (-1, 1):
        tail = (Path(256, 0, 1, sx=sgn, sy=1).M(120, 200).C(210, 220, 220, 360, 190, 460)
                .C(176, 500, 150, 520, 130, 520).C(160, 470, 150, 400, 110, 330).Z().d())
        svg.path(tail, fill=svg.lin([(0, HAIR[1]), (100, HAIR[2])]), stroke=HAIR[3], stroke_width="6",
                 stroke_linejoin="round")
        svg.path(Path(256, 0, 1, sx=sgn, sy=1).M(150, 260).C(186, 300, 190, 380, 170, 450).d(),
                 fill="none", stroke=HAIR[0], stroke_width="10", stroke_linecap="round",
                 stroke_opacity="0.7")
    svg.ellipse(256, 236, 172, 166, fill=svg.lin([(0, HAIR[1]), (100, HAIR[2])]), stroke=HAIR[3],
                stroke_width="6")


def _body(svg, arms):
    # dress with candy stripes and a white collar
    dress = (Path().M(150, 640).C(150, 520, 176, 430, 256, 430).C(336, 430, 362, 520, 362, 640).Z().d())
    svg.path(dress, fill=svg.lin([(0, DRESS[0]), (40, DRESS[1]), (100, DRESS[2])], 0, 0, 100, 0),
             stroke=DRESS[3], stroke_width="6")
    for x in (200, 256, 312):
        svg.path(f"M{x} 460Q{x + (x - 256) * 0.2} 550 {x + (x - 256) * 0.4} 640", fill="none",
                 stroke=WHITE, stroke_width="14", stroke_opacity="0.6")
    svg.path("M196 446Q256 500 316 446Q300 470 256 482Q212 470 196 446Z", fill=WHITE,
             stroke=DRESS[3], stroke_width="4", stroke_linejoin="round")
    svg.rect(236, 388, 40, 56, 16, fill=SKIN[1], stroke=SKIN[3], stroke_width="4")
    # arms: (shoulder, bend control, wrist) per pose, x outwards from her middle
    poses = {
        "down": ((84, 468), (116, 496), (108, 526)),  # short arms hanging by her sides
        "up": ((84, 470), (166, 420), (190, 326)),
        "together": ((84, 470), (84, 548), (22, 546)),  # hands held in front
    }
    shoulder, bend, wrist = poses[arms]
    for sgn in (-1, 1):
        _arm(svg, sgn, shoulder, bend, wrist)


def _arm(svg, side, shoulder, bend, wrist):
    """A sleeve from the shoulder round the bend to a white cuff, the hand just past the cuff and
    a puffed shoulder on top. x is measured outwards from her middle; side -1 is her right arm
    (the picture's left), 1 her left."""
    frame = Path(256, 0, 1, sx=side, sy=1)
    d = Path(256, 0, 1, sx=side, sy=1).M(*shoulder).Q(*bend, *wrist).d()
    svg.path(d, fill="none", stroke=DRESS[3], stroke_width="42", stroke_linecap="round")
    svg.path(d, fill="none", stroke=DRESS[1], stroke_width="34", stroke_linecap="round")
    svg.path(d, fill="none", stroke=DRESS[0], stroke_width="8", stroke_linecap="round",
             stroke_opacity="0.55")
    # the hand sits a little beyond the wrist, along the sleeve's last direction
    dx, dy = wrist[0] - bend[0], wrist[1] - bend[1]
    n = max(1e-6, (dx * dx + dy * dy) ** 0.5)
    hand = (wrist[0] + dx / n * 16, wrist[1] + dy / n * 16)
    hx, hy = frame._p(*hand)
    wx, wy = frame._p(*wrist)
    svg.circle(hx, hy, 19, fill=svg.rad([(0, SKIN[0]), (60, SKIN[1]), (100, SKIN[2])], fx=35, fy=30),
               stroke=SKIN[3], stroke_width="4")
    # the cuff: a white band across the sleeve's end
    bx, by = frame._p(bend[0], bend[1])
    turn = math.degrees(math.atan2(wy - by, wx - bx))
    svg.ellipse(wx, wy, 9, 20, fill=WHITE, stroke=DRESS[3], stroke_width="4",
                transform=f"rotate({turn:.1f} {wx:.1f} {wy:.1f})")
    px, py = frame._p(shoulder[0] + 6, shoulder[1] - 4)
    svg.circle(px, py, 30, fill=svg.rad([(0, DRESS[0]), (55, DRESS[1]), (100, DRESS[2])], fx=35,
                                        fy=30), stroke=DRESS[3], stroke_width="5")
    svg.path(f"M{px - 16:.0f} {py - 12:.0f}Q{px:.0f} {py - 24:.0f} {px + 16:.0f} {py - 12:.0f}",
             fill="none", stroke=WHITE, stroke_width="6", stroke_linecap="round",
             stroke_opacity="0.6")


def _face(svg, mood):
    svg.ellipse(256, 262, 142, 130, fill=svg.rad([(0, SKIN[0]), (70, SKIN[1]), (100, SKIN[2])],
                                                 cx=50, cy=40, r=60), stroke=SKIN[3],
                stroke_width="5")
    # ears
    for x in (116, 396):
        svg.ellipse(x, 276, 18, 26, fill=SKIN[1], stroke=SKIN[3], stroke_width="4")
    # blush
    for x in (168, 344):
        svg.ellipse(x, 318, 30, 16, fill="#ff7aa0", fill_opacity="0.45")
    ey = 282
    if mood == "happy":
        for x in (196, 316):
            svg.path(f"M{x - 30} {ey + 6}Q{x} {ey - 30} {x + 30} {ey + 6}", fill="none", stroke=INK,
                     stroke_width="11", stroke_linecap="round")
        svg.path("M222 326Q256 322 290 326Q288 372 256 374Q224 372 222 326Z", fill="#a8284a",
                 stroke=INK, stroke_width="6", stroke_linejoin="round")
        svg.path("M236 356Q256 342 276 356Q266 370 256 370Q246 370 236 356Z", fill="#ff7a90")
        svg.path("M226 328Q256 338 286 328", fill="none", stroke=WHITE, stroke_width="5")
    else:
        for x in (196, 316):
            svg.ellipse(x, ey, 28, 38, fill=svg.lin([(0, "#5a2a6a"), (100, "#2a0c30")]))
            svg.ellipse(x, ey + 14, 20, 16, fill="#c870d8", fill_opacity="0.55")
            svg.circle(x - 9, ey - 14, 10, fill=WHITE)
            svg.circle(x + 10, ey + 12, 5, fill=WHITE, fill_opacity="0.9")
        if mood == "sad":
            for x, sgn in ((196, -1), (316, 1)):
                svg.path(f"M{x - 32} {ey - 58 + (8 if sgn < 0 else -8)}Q{x} {ey - 66} {x + 32} "
                         f"{ey - 58 + (-8 if sgn < 0 else 8)}", fill="none", stroke=HAIR[3],
                         stroke_width="8", stroke_linecap="round")
            svg.path("M232 352Q256 334 280 352", fill="none", stroke=INK, stroke_width="8",
                     stroke_linecap="round")
            tear = (Path(330, 336, 1).M(0, -18).C(8, -6, 14, 4, 14, 10).C(14, 20, -14, 20, -14, 10)
                    .C(-14, 4, -8, -6, 0, -18).Z().d())
            svg.path(tear, fill=svg.lin([(0, "#dff8ff"), (100, "#6fd0ff")]), stroke="#2a8ac8",
                     stroke_width="3")
        else:
            svg.path("M234 338Q256 356 278 338", fill="none", stroke=INK, stroke_width="8",
                     stroke_linecap="round")


def _bangs(svg):
    bangs = (Path().M(108, 250).C(104, 150, 180, 90, 256, 90).C(332, 90, 408, 150, 404, 250)
             .C(380, 210, 350, 190, 330, 176).C(330, 200, 320, 220, 300, 232).C(296, 204, 286, 186, 270, 172)
             .C(262, 204, 240, 222, 210, 232).C(214, 208, 210, 190, 200, 178).C(170, 200, 140, 220, 108, 250)
             .Z().d())
    svg.path(bangs, fill=svg.lin([(0, HAIR[0]), (35, HAIR[1]), (100, HAIR[2])]), stroke=HAIR[3],
             stroke_width="6", stroke_linejoin="round")
    svg.path("M170 128Q220 104 280 110", fill="none", stroke=WHITE, stroke_width="12",
             stroke_linecap="round", stroke_opacity="0.55")


def _bow(svg):
    """A wrapped-candy bow on her head."""
    for sgn in (-1, 1):
        end = (Path(350, 110, 1, sx=sgn, sy=1).M(14, -8).L(62, -40).Q(74, -30, 70, -14)
               .Q(60, 0, 70, 14).Q(74, 30, 62, 40).L(14, 8).Z().d())
        svg.path(end, fill=svg.lin([(0, "#fff6a0"), (100, "#ffb020")]), stroke="#b86a00",
                 stroke_width="5", stroke_linejoin="round")
    svg.circle(350, 110, 26, fill=svg.rad([(0, "#fffbd0"), (60, "#ffcc1f"), (100, "#f29a00")], fx=35,
                                          fy=30), stroke="#b86a00", stroke_width="5")
    svg.path("M336 92Q350 110 336 128M352 88Q366 110 352 132", fill="none", stroke=WHITE,
             stroke_width="6", stroke_opacity="0.7", stroke_linecap="round")


def girl(mood, arms):
    svg = Svg(512, 640)
    svg.ellipse(256, 632, 150, 10, fill=SHADOW, fill_opacity="0.2")
    _hair_back(svg)
    _body(svg, arms)
    _face(svg, mood)
    _bangs(svg)
    _bow(svg)
    if mood == "happy":
        sparkle(svg, 90, 120, 26)
        sparkle(svg, 440, 230, 18)
    return svg


def girl_blink():
    svg = girl("idle", "down")
    for x in (196, 316):
        svg.ellipse(x, 282, 34, 42, fill=SKIN[1])
        svg.path(f"M{x - 28} 286Q{x} 300 {x + 28} 286", fill="none", stroke=INK, stroke_width="9",
                 stroke_linecap="round")
    return svg


def avatar():
    """Default map avatar: her face in a round frame (the social picture replaces it)."""
    svg = Svg(256)
    svg.circle(128, 128, 122, fill=svg.lin([(0, "#fff0f7"), (100, "#ffb3d6")]))
    svg.begin(transform="translate(128 140) scale(0.6) translate(-256 -236)")
    svg.ellipse(256, 236, 172, 166, fill=svg.lin([(0, HAIR[1]), (100, HAIR[2])]), stroke=HAIR[3],
                stroke_width="6")
    _face(svg, "idle")
    _bangs(svg)
    svg.end()
    svg.circle(128, 128, 122, fill="none", stroke=PINK_DARK, stroke_width="7")
    svg.begin(transform="translate(128 140) scale(0.6) translate(-256 -236)")
    _bow(svg)
    svg.end()
    return svg


def banner():
    """The character's banner on the game screen: a ribbon she stands behind."""
    svg = Svg(640, 200)
    svg.path(rrect_path(10, 60, 620, 120, 60), fill=SHADOW, fill_opacity="0.3")
    svg.path(rrect_path(10, 50, 620, 120, 60), fill=svg.lin([(0, "#ffb0d4"), (50, PINK), (100, PINK_DARK)]),
             stroke=PINK_DEEP, stroke_width="6")
    svg.path(rrect_path(30, 60, 580, 34, 17), fill=WHITE, fill_opacity="0.45")
    for x in range(60, 600, 54):
        svg.circle(x, 150, 6, fill=WHITE, fill_opacity="0.7")
    return svg


def hand():
    """The tutorial's pointing hand; the fingertip is at the top, a little left of centre."""
    svg = Svg(160, 200)
    svg.begin(transform="translate(0 6)")
    body = (Path().M(58, 14).C(58, 4, 78, 4, 78, 14).L(78, 84).C(84, 76, 100, 78, 100, 90)
            .C(106, 84, 122, 86, 122, 100).C(128, 96, 142, 100, 142, 112).L(142, 150)
            .C(142, 176, 120, 192, 96, 192).L(84, 192).C(60, 192, 42, 176, 34, 156).L(16, 116)
            .C(10, 102, 26, 94, 36, 104).L(58, 128).Z().d())
    svg.path(body, fill=SHADOW, fill_opacity="0.3")
    svg.end()
    svg.path(body, fill=svg.lin([(0, WHITE), (60, "#ffe4d4"), (100, "#f4b89a")], 0, 0, 100, 0),
             stroke="#9a5a48", stroke_width="6", stroke_linejoin="round")
    for x in (100, 122):
        svg.path(f"M{x} 92V118", fill="none", stroke="#9a5a48", stroke_width="4",
                 stroke_linecap="round", stroke_opacity="0.6")
    svg.path("M64 20Q68 12 72 20V60", fill="none", stroke=WHITE, stroke_width="5",
             stroke_linecap="round", stroke_opacity="0.8")
    return svg


def arrow():
    """The tutorial's bouncing arrow, pointing up at the goals."""
    svg = Svg(128, 160)
    d = (Path().M(64, 6).L(118, 70).L(86, 70).L(86, 150).L(42, 150).L(42, 70).L(10, 70).Z().d())
    svg.begin(transform="translate(0 6)")
    svg.path(d, fill=SHADOW, fill_opacity="0.3")
    svg.end()
    svg.path(d, fill=svg.lin([(0, "#fff6a0"), (50, "#ffcc1f"), (100, "#f29a00")]), stroke="#9a5200",
             stroke_width="6", stroke_linejoin="round")
    svg.path("M64 22L98 62", fill="none", stroke=WHITE, stroke_width="6", stroke_linecap="round",
             stroke_opacity="0.7")
    return svg


def sad_cloud():
    """A little rain cloud that hangs over her head when a level is lost."""
    svg = Svg(256, 200)
    puffs = [(70, 96, 42), (118, 70, 54), (176, 86, 46), (206, 112, 30), (44, 118, 28),
             (128, 116, 40)]
    svg.path(blob_path(puffs, 6), fill=SHADOW, fill_opacity="0.3", transform="translate(0 6)")
    svg.path(blob_path(puffs, 4), fill="#5a5478")
    svg.path(blob_path(puffs), fill=svg.lin([(0, "#d8d4ea"), (100, "#9a94b8")]))
    svg.ellipse(104, 58, 30, 12, fill=WHITE, fill_opacity="0.6", transform="rotate(-18 104 58)")
    for x, y in ((82, 150), (126, 168), (170, 148)):
        drop = Path().M(x, y - 16).C(x + 10, y - 2, x + 10, y + 8, x, y + 10).C(x - 10, y + 8, x - 10,
                                                                              y - 2, x, y - 16).Z()
        svg.path(drop.d(), fill=svg.lin([(0, "#b8ecff"), (100, "#45a8f0")]), stroke="#1a62a8",
                 stroke_width="3")
    return svg


def build(reg):
    reg.add(f"{C}girl-idle", "character", "the girl, idle (hands on her hips, smiling)",
            girl("idle", "down"))
    reg.add(f"{C}girl-happy", "character", "the girl, happy (eyes closed, arms up)",
            girl("happy", "up"))
    reg.add(f"{C}girl-sad", "character", "the girl, sad (frown, tear, hands together)",
            girl("sad", "together"))
    reg.add(f"{C}girl-blink", "character", "idle pose with eyes shut, for blinking", girl_blink())
    reg.add(f"{C}sad-cloud", "character", "rain cloud over her head when a level is lost",
            sad_cloud())
    reg.add(f"{C}girl-avatar", "character", "default map avatar: her face in a round frame",
            avatar())
    reg.add(f"{C}girl-ribbon", "character", "banner she stands behind on the game screen",
            banner())
    reg.add(f"{T}hand", "tutorial", "pointing hand, fingertip at the top", hand())
    reg.add(f"{T}arrow", "tutorial", "bouncing arrow pointing up", arrow())
