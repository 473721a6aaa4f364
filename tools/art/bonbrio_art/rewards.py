"""Candy wheel, star chest, store packs ("Sprites/Rewards/..."), the five ability boxes and icons
("Sprites/Abilities/...") and the start-booster buttons ("Sprites/Boosters/...")."""

import math

from . import symbols
from .palette import (COLORS, GOLD, GOLD_DARK, GOLD_DEEP, GOLD_LIGHT, PINK, PINK_DARK, PINK_DEEP,
                      SHADOW, WHITE, lighten)
from .style import ground_shadow, gloss_ellipse, ring_segments, sparkle
from .svg import Path, Svg, blob_path, rounded_poly, rrect_path, star_points
from .ui import coin_shape

R = "Sprites/Rewards/"
A = "Sprites/Abilities/"
BO = "Sprites/Boosters/"

# Segment k of the wheel is centred at -90 + 45 k degrees (segment 0 at the top), in WheelGift
# order: GummyBear, Topping, Booster3, Lollipop, Booster2, Cane, BubbleGum, Coin25.
WHEEL_COLORS = ["#ff6fae", "#ffcc1f", "#2fa6ff", "#52cf3f", "#a85cf5", "#ff8c26", "#ff3f5e",
                "#5fe0b5"]


def wheel():
    svg = Svg(512)
    cx = cy = 256
    svg.circle(cx, cy + 10, 246, fill=SHADOW, fill_opacity="0.3")
    svg.circle(cx, cy, 246, fill=svg.lin([(0, "#ff9ccc"), (100, "#b0266a")]), stroke=PINK_DEEP,
               stroke_width="6")
    r = 206
    for k, col in enumerate(WHEEL_COLORS):
        a0 = math.radians(-90 + 45 * k - 22.5)
        a1 = math.radians(-90 + 45 * k + 22.5)
        d = (f"M{cx} {cy}L{cx + math.cos(a0) * r:.1f} {cy + math.sin(a0) * r:.1f}"
             f"A{r} {r} 0 0 1 {cx + math.cos(a1) * r:.1f} {cy + math.sin(a1) * r:.1f}Z")
        svg.path(d, fill=svg.rad([(0, lighten(col, 0.7)), (60, lighten(col, 0.25)), (100, col)],
                                 cx=50, cy=50, r=50), stroke=WHITE, stroke_width="6",
                 stroke_linejoin="round")
    svg.circle(cx, cy, r, fill="none", stroke="#8c1f55", stroke_width="5")
    for k in range(16):
        a = math.radians(-90 + k * 22.5)
        x, y = cx + math.cos(a) * 226, cy + math.sin(a) * 226
        bulb = GOLD_LIGHT if k % 2 == 0 else WHITE
        svg.circle(x, y, 9, fill=svg.rad([(0, WHITE), (60, bulb), (100, GOLD)]), stroke="#9a5a00",
                   stroke_width="2")
    # each segment shows its prize, standing on the rim side so it reads under the pointer
    for k, prize in enumerate(_wheel_prizes()):
        svg.embed(prize, f"translate({cx} {cy}) rotate({45 * k}) translate(0 -138) scale(0.66) "
                         f"translate(-64 -64)")
    gloss_ellipse(svg, 190, 120, 120, 46, 0.35, rot=-30)
    return svg


def _wheel_prizes():
    """The prize pictures in WheelGift order (the same ones the prize panel shows)."""
    from .ui import coin_stack
    return [ability_icon(_gummy_bear), ability_icon(_candy_dye), start_colour_clearer(),
            ability_icon(_rainbow_lollipop), start_bomb(), ability_icon(_candy_cane),
            ability_icon(_bubble_gum), coin_stack()]


def wheel_pointer():
    """The fixed pointer over the wheel's top; its point is at the bottom."""
    svg = Svg(128, 160)
    d = (Path(64, 0, 1).M(0, 150).L(-40, 60).Q(-52, 30, -30, 14).Q(0, -6, 30, 14).Q(52, 30, 40, 60).Z()
         .d())
    svg.begin(transform="translate(0 6)")
    svg.path(d, fill=SHADOW, fill_opacity="0.35")
    svg.end()
    svg.path(d, fill=svg.lin([(0, "#fff6a0"), (50, GOLD), (100, GOLD_DARK)]), stroke=GOLD_DEEP,
             stroke_width="6", stroke_linejoin="round")
    svg.circle(64, 44, 18, fill=svg.rad([(0, WHITE), (100, "#ff8cc4")]), stroke=PINK_DEEP,
               stroke_width="4")
    return svg


def wheel_hub():
    svg = Svg(160)
    svg.circle(80, 86, 70, fill=SHADOW, fill_opacity="0.35")
    svg.circle(80, 80, 70, fill=svg.lin([(0, "#ffd0e6"), (100, PINK_DARK)]), stroke=PINK_DEEP,
               stroke_width="6")
    svg.circle(80, 80, 52, fill=svg.rad([(0, WHITE), (70, "#ffe0ef"), (100, "#ff9ccc")], fx=40, fy=30))
    svg.path(symbols.spiral_d(80, 80, 44, turns=2.0, start=0.2, r_inner=4), fill="none",
             stroke=PINK, stroke_width="9", stroke_linecap="round")
    gloss_ellipse(svg, 64, 52, 26, 12, 0.8, rot=-25)
    return svg


def wheel_stand():
    svg = Svg(512, 320)
    svg.ellipse(256, 300, 200, 16, fill=SHADOW, fill_opacity="0.25")
    legs = Path().M(256, 20).L(120, 290).L(170, 290).L(256, 90).L(342, 290).L(392, 290).Z().d()
    svg.path(legs, fill=svg.lin([(0, "#ffb0d4"), (100, PINK_DARK)], 0, 0, 100, 0), stroke=PINK_DEEP,
             stroke_width="6", stroke_linejoin="round")
    svg.path(rrect_path(90, 270, 332, 36, 18), fill=svg.lin([(0, "#ffe0ef"), (100, PINK)]),
             stroke=PINK_DEEP, stroke_width="6")
    return svg


def wheel_button():
    """The map's candy-wheel button (disabled while the countdown runs)."""
    svg = Svg(160)
    svg.circle(80, 86, 70, fill=SHADOW, fill_opacity="0.3")
    svg.circle(80, 80, 70, fill=svg.lin([(0, "#ff9ccc"), (100, "#b0266a")]), stroke=PINK_DEEP,
               stroke_width="5")
    ring_segments(svg, 80, 80, 38, 44, WHEEL_COLORS, start=-112.5, gap=0)
    svg.circle(80, 80, 60, fill="none", stroke="#8c1f55", stroke_width="4")
    svg.circle(80, 80, 14, fill=WHITE, stroke=PINK_DEEP, stroke_width="4")
    svg.path("M80 4L92 28H68Z", fill=GOLD, stroke=GOLD_DEEP, stroke_width="3", stroke_linejoin="round")
    gloss_ellipse(svg, 60, 46, 30, 12, 0.6, rot=-25)
    return svg


def _chest_base(svg, open_):
    wood = ("#ffb070", "#d8743a", "#9a4a1c", "#5a2a0a")
    ground_shadow(svg, 128, 236, 100, 12, 0.4)
    if open_:
        # the lid stands open behind the box, its dark inside towards us
        lid = Path().M(40, 122).L(28, 44).Q(128, 14, 228, 44).L(216, 122).Z().d()
        svg.path(lid, fill=svg.lin([(0, wood[1]), (100, wood[3])]), stroke=wood[3], stroke_width="6",
                 stroke_linejoin="round")
        svg.path(Path().M(50, 116).L(42, 56).Q(128, 32, 214, 56).L(206, 116).Z().d(),
                 fill="#3a1606", fill_opacity="0.55")
        svg.circle(128, 96, 96, fill=svg.rad([(0, "#fff6c0", 0.95), (50, GOLD_LIGHT, 0.5),
                                             (100, GOLD, 0)]))
    body = rrect_path(36, 118, 184, 110, 16)
    svg.path(body, fill=svg.lin([(0, wood[1]), (100, wood[2])]), stroke=wood[3], stroke_width="6")
    for x in (60, 196):
        svg.rect(x - 10, 118, 20, 110, 4, fill=svg.lin([(0, GOLD_LIGHT), (100, GOLD_DARK)], 0, 0, 100, 0),
                 stroke=GOLD_DEEP, stroke_width="3")
    svg.rect(36, 140, 184, 16, 0, fill="#5a2a0a", fill_opacity="0.2")
    if open_:
        for (x, y) in ((72, 118), (110, 114), (148, 114), (186, 118), (92, 98), (130, 94), (168, 98),
                       (112, 78), (150, 80)):
            coin_shape(svg, x, y, 22)
        for x, y, s in ((44, 40, 14), (214, 30, 12), (128, 24, 18)):
            sparkle(svg, x, y, s)
    else:
        lid = (Path().M(30, 124).L(30, 90).Q(30, 46, 128, 46).Q(226, 46, 226, 90).L(226, 124).Z().d())
        svg.path(lid, fill=svg.lin([(0, wood[0]), (60, wood[1]), (100, wood[2])]), stroke=wood[3],
                 stroke_width="6", stroke_linejoin="round")
        for x in (60, 196):
            svg.path(f"M{x - 10} 124V56Q{x} 50 {x + 10} 52V124Z",
                     fill=svg.lin([(0, GOLD_LIGHT), (100, GOLD_DARK)], 0, 0, 100, 0),
                     stroke=GOLD_DEEP, stroke_width="3")
        svg.path("M46 80Q128 52 210 80", fill="none", stroke=WHITE, stroke_width="8",
                 stroke_linecap="round", stroke_opacity="0.4")
    # lock plate with a star
    svg.path(rrect_path(108, 130, 40, 48, 10), fill=svg.lin([(0, GOLD_LIGHT), (100, GOLD_DARK)]),
             stroke=GOLD_DEEP, stroke_width="4")
    svg.path(rounded_poly(star_points(5, 0.55, 0.27), 0.05, 128, 154, 30), fill=WHITE,
             fill_opacity="0.9")


def chest(open_):
    svg = Svg(256)
    _chest_base(svg, open_)
    return svg


def coin_pack(n):
    """Store packs of growing size: 30, 100, 200, 500 and 1000 coins."""
    svg = Svg(256)
    ground_shadow(svg, 128, 232, 96, 10, 0.35)
    layouts = {
        1: [(128, 160, 46)],
        2: [(96, 176, 38), (160, 176, 38), (128, 130, 40)],
        3: [(78, 190, 34), (128, 196, 34), (178, 190, 34), (104, 150, 34), (152, 150, 34),
            (128, 110, 36)],
    }
    if n <= 3:
        for (x, y, r) in layouts[n]:
            coin_shape(svg, x, y, r)
    else:
        # a candy-striped sack (4) or a little treasure chest (5) full of coins
        if n == 4:
            sack = (Path().M(64, 226).Q(30, 226, 40, 170).Q(52, 120, 96, 100).L(160, 100)
                    .Q(204, 120, 216, 170).Q(226, 226, 192, 226).Z().d())
            svg.path(sack, fill=svg.lin([(0, "#ffd0e6"), (100, "#e0508e")]), stroke=PINK_DEEP,
                     stroke_width="6")
            svg.path("M90 100Q128 84 166 100L158 116Q128 106 98 116Z", fill="#b0266a")
            for (x, y, r) in ((100, 80, 28), (150, 76, 30), (126, 56, 30)):
                coin_shape(svg, x, y, r)
            coin_shape(svg, 128, 170, 40)
        else:
            _chest_base(svg, True)
    sparkle(svg, 214, 44, 14)
    return svg


BUNDLES = [
    ("beginners", "#8fe0b5", "#2f9a6a"),
    ("caramel", "#ffc27a", "#c8702a"),
    ("sweet", "#ff9ccc", "#c83a7e"),
    ("delight", "#b88af0", "#6b33c9"),
    ("delicious", "#ffd23f", "#c8820c"),
]


def bundle(k):
    """A candy box of coins, abilities and boosters; bigger boxes for bigger bundles."""
    name, light, dark = BUNDLES[k]
    svg = Svg(256)
    ground_shadow(svg, 128, 232, 100, 10, 0.35)
    w = 140 + k * 16
    x0 = 128 - w / 2
    svg.path(rrect_path(x0, 120, w, 106, 14), fill=svg.lin([(0, light), (100, dark)]),
             stroke=dark, stroke_width="6")
    svg.path(rrect_path(x0 - 8, 96, w + 16, 34, 12), fill=svg.lin([(0, lighten(light, 0.3)), (100, light)]),
             stroke=dark, stroke_width="6")
    svg.rect(120, 96, 16, 130, 0, fill=WHITE, fill_opacity="0.9")
    # what is inside peeks out of the top
    coin_shape(svg, 96, 88, 26)
    svg.circle(160, 80, 26, fill=svg.rad([(0, "#ffe0f0"), (100, "#ff6fae")]), stroke=PINK_DEEP,
               stroke_width="4")
    svg.path(symbols.spiral_d(160, 80, 20, turns=1.8, start=0.3, r_inner=2), fill="none",
             stroke=WHITE, stroke_width="5", stroke_linecap="round")
    svg.path(symbols.rocket_silhouette(128, 64, 50, 30), fill=svg.lin([(0, "#ffb0c0"), (100, "#d41c4c")]),
             stroke="#7c0c2c", stroke_width="3", stroke_linejoin="round")
    for j in range(k + 1):
        sparkle(svg, 40 + j * 44, 40 + (j % 2) * 16, 10)
    return svg


# -- abilities ------------------------------------------------------------------------------------


def ability_box(state):
    """Background of an ability box: unlocked (candy), locked (grey) or selected (glowing)."""
    svg = Svg(160)
    if state == "selected":
        svg.path(rrect_path(2, 2, 156, 156, 44), fill=svg.rad([(0, GOLD_LIGHT, 0), (70, GOLD_LIGHT, 0.2),
                                                               (100, GOLD, 0.9)]))
        svg.path(rrect_path(8, 8, 144, 144, 38), fill="none", stroke=GOLD, stroke_width="10")
        svg.path(rrect_path(8, 8, 144, 144, 38), fill="none", stroke=WHITE, stroke_width="3")
        return svg
    tone = ("#fff6fb", "#ffd0e6", "#e0508e", "#8c1f55") if state == "unlocked" else \
        ("#f2eef6", "#cfc6da", "#9a90aa", "#5f5870")
    svg.path(rrect_path(14, 20, 132, 132, 34), fill=SHADOW, fill_opacity="0.3")
    svg.path(rrect_path(14, 14, 132, 132, 34), fill=svg.lin([(0, tone[2]), (100, tone[3])]),
             stroke=tone[3], stroke_width="4")
    svg.path(rrect_path(20, 18, 120, 116, 28), fill=svg.lin([(0, tone[0]), (100, tone[1])]))
    svg.path(rrect_path(30, 24, 100, 26, 13), fill=WHITE, fill_opacity="0.6")
    return svg


def count_badge():
    svg = Svg(64)
    svg.circle(32, 35, 27, fill=SHADOW, fill_opacity="0.3")
    svg.circle(32, 32, 27, fill=svg.lin([(0, "#ff8ab0"), (100, "#d8184a")]), stroke=WHITE,
               stroke_width="4")
    return svg


def _bubble_gum(svg):
    svg.circle(64, 58, 46, fill=svg.rad([(0, "#ffe6f2"), (50, "#ff8cc4"), (100, "#d8327c")], fx=36,
                                        fy=30), stroke=PINK_DEEP, stroke_width="4")
    gloss_ellipse(svg, 48, 38, 16, 10, 0.95, rot=-30)
    svg.circle(82, 78, 5, fill=WHITE, fill_opacity="0.6")
    # a wrapped gum piece in front
    svg.path(rrect_path(40, 96, 48, 22, 8), fill=svg.lin([(0, "#b8f0ff"), (100, "#2fa6ff")]),
             stroke="#123a8f", stroke_width="3")
    svg.rect(58, 96, 12, 22, 0, fill=WHITE, fill_opacity="0.8")


def _gummy_bear(svg):
    bear = [(44, 30, 11), (84, 30, 11), (64, 46, 26), (64, 88, 30), (36, 74, 11), (92, 74, 11),
            (44, 112, 13), (84, 112, 13)]
    svg.path(blob_path(bear, 3), fill="#8a1a08")
    svg.path(blob_path(bear), fill=svg.rad([(0, "#ffd0a0"), (40, "#ff8a3a"), (100, "#e04a10")], fx=40,
                                           fy=30), fill_opacity="0.95")
    svg.circle(55, 44, 4, fill="#5a1a04")
    svg.circle(73, 44, 4, fill="#5a1a04")
    svg.ellipse(64, 54, 7, 5, fill="#c0400e")
    svg.ellipse(50, 74, 10, 16, fill=WHITE, fill_opacity="0.35")
    gloss_ellipse(svg, 54, 32, 10, 6, 0.9, rot=-30)


def _candy_cane(svg):
    d = "M82 118V50A22 22 0 0 0 38 50V58"
    svg.path(d, fill="none", stroke="#7a0a20", stroke_width="26", stroke_linecap="round")
    svg.path(d, fill="none", stroke=WHITE, stroke_width="20", stroke_linecap="round")
    svg.path(d, fill="none", stroke="#ff3f5e", stroke_width="20", stroke_dasharray="12 12")
    svg.path("M76 112V52", fill="none", stroke=WHITE, stroke_width="4", stroke_opacity="0.7",
             stroke_linecap="round")


def _rainbow_lollipop(svg):
    svg.rect(59, 76, 10, 48, 5, fill=svg.lin([(0, WHITE), (100, "#e0d0c8")], 0, 0, 100, 0),
             stroke="#a08a80", stroke_width="2")
    svg.circle(64, 52, 44, fill=WHITE, stroke="#4a1838", stroke_width="4")
    for k, t in enumerate(COLORS):
        svg.path(symbols.spiral_d(64, 52, 40 - k * 1.5, turns=1.0, start=k * 1.047, r_inner=4),
                 fill="none", stroke=t.base, stroke_width="9", stroke_linecap="round")
    gloss_ellipse(svg, 48, 32, 16, 8, 0.9, rot=-30)


def _candy_dye(svg):
    """Candy Dye: a dropper bottle of colour; the drop is a rainbow."""
    svg.path(rrect_path(36, 56, 56, 64, 16), fill=svg.lin([(0, "#e8f8ff"), (100, "#9ad8f0")], 0, 0, 100, 0),
             stroke="#2a6a8a", stroke_width="4")
    ring_segments(svg, 64, 92, 16, 10, [t.base for t in COLORS], gap=0)
    svg.rect(48, 38, 32, 20, 6, fill=svg.lin([(0, "#ff8ab0"), (100, "#c8184a")]), stroke="#7a0a20",
             stroke_width="3")
    svg.path("M56 38Q56 10 64 8Q72 10 72 38Z", fill=svg.lin([(0, "#ff8ab0"), (100, "#c8184a")]),
             stroke="#7a0a20", stroke_width="3")
    svg.rect(42, 62, 8, 44, 4, fill=WHITE, fill_opacity="0.7")
    drop = (Path(100, 40, 26).M(0, -0.5).C(0.12, -0.3, 0.38, -0.08, 0.38, 0.16)
            .C(0.38, 0.38, 0.2, 0.5, 0, 0.5).C(-0.2, 0.5, -0.38, 0.38, -0.38, 0.16)
            .C(-0.38, -0.08, -0.12, -0.3, 0, -0.5).Z().d())
    svg.path(drop, fill=svg.lin([(0, COLORS[0].base), (30, COLORS[5].base), (55, COLORS[2].base),
                                 (80, COLORS[4].base), (100, COLORS[1].base)]), stroke="#4a1838",
             stroke_width="2.5")


ABILITIES = [("bubble-gum", "Bubble Gum", _bubble_gum), ("gummy-bear", "Gummy Bear", _gummy_bear),
             ("candy-cane", "Candy Cane", _candy_cane),
             ("rainbow-lollipop", "Rainbow Lollipop", _rainbow_lollipop),
             ("candy-dye", "Candy Dye", _candy_dye)]


def ability_icon(draw):
    svg = Svg(128)
    ground_shadow(svg, 64, 122, 40, 5, 0.35)
    draw(svg)
    return svg


# -- start boosters -------------------------------------------------------------------------------


def start_booster_bg(locked):
    svg = Svg(160)
    tone = ("#dff6ff", "#8fd0ff", "#2a7ad0", "#123f8c") if not locked else \
        ("#f2eef6", "#cfc6da", "#9a90aa", "#5f5870")
    svg.circle(80, 86, 70, fill=SHADOW, fill_opacity="0.3")
    svg.circle(80, 80, 70, fill=svg.lin([(0, tone[2]), (100, tone[3])]), stroke=tone[3],
               stroke_width="4")
    svg.circle(80, 76, 62, fill=svg.rad([(0, WHITE), (60, tone[0]), (100, tone[1])], fx=40, fy=30))
    svg.ellipse(80, 40, 40, 16, fill=WHITE, fill_opacity="0.5")
    return svg


def start_rocket():
    from .blocks import _rocket
    svg = Svg(128)
    svg.begin(transform="rotate(-45 64 64)")
    _rocket(svg, 64, 64, 104)
    svg.end()
    return svg


def start_bomb():
    from .blocks import cola_bomb
    return cola_bomb()


def start_colour_clearer():
    """The start colour clearer takes the colour of the cube it replaces: a rainbow swirl."""
    svg = Svg(128)
    ground_shadow(svg, 64, 116, 40, 6, 0.35)
    svg.circle(64, 62, 48, fill=WHITE, stroke="#4a1838", stroke_width="3")
    for k, t in enumerate(COLORS):
        svg.path(symbols.spiral_d(64, 62, 44 - k, turns=1.0, start=k * 1.047, r_inner=6), fill="none",
                 stroke=t.base, stroke_width="10", stroke_linecap="round")
    gloss_ellipse(svg, 48, 40, 20, 10, 0.85, rot=-30)
    svg.circle(64, 62, 10, fill=WHITE, stroke="#4a1838", stroke_width="3")
    sparkle(svg, 102, 22, 9)
    return svg


def picked_mark():
    """The "picked" badge on a chosen start booster."""
    from .ui import tick
    return tick()


def build(reg):
    reg.add(f"{R}wheel", "wheel", "candy wheel, eight segments in WheelGift order from the top, "
            "each showing its prize", wheel())
    reg.add(f"{R}wheel-pointer", "wheel", "fixed pointer above the wheel, point down",
            wheel_pointer())
    reg.add(f"{R}wheel-hub", "wheel", "centre cap of the wheel", wheel_hub())
    reg.add(f"{R}wheel-stand", "wheel", "stand under the wheel", wheel_stand())
    reg.add(f"{R}wheel-button", "wheel", "map button that opens the wheel", wheel_button())
    reg.add(f"{R}chest-closed", "chest", "star chest, closed (map button, locked notice)",
            chest(False))
    reg.add(f"{R}chest-open", "chest", "star chest, open with coins", chest(True))
    for n, coins in zip(range(1, 6), (30, 100, 200, 500, 1000)):
        reg.add(f"{R}coin-pack-{n}", "store", f"coin pack of {coins}", coin_pack(n))
    for k, (name, _, _) in enumerate(BUNDLES):
        reg.add(f"{R}bundle-{name}", "store", f"{name} bundle box", bundle(k))
    for state in ("unlocked", "locked", "selected"):
        reg.add(f"{A}box-{state}", "abilities", f"ability box, {state}", ability_box(state))
    reg.add(f"{A}count-badge", "abilities", "badge behind an ability count", count_badge())
    for k, (name, title, draw) in enumerate(ABILITIES):
        reg.add(f"{A}icon-{name}", "abilities", f"{title} (ability {k})", ability_icon(draw))
    reg.add(f"{BO}start-rocket", "start-boosters", "start booster 0: rocket", start_rocket())
    reg.add(f"{BO}start-bomb", "start-boosters", "start booster 1: Cola bomb", start_bomb())
    reg.add(f"{BO}start-colour-clearer", "start-boosters",
            "start booster 2: rainbow Spiral Candy (takes the replaced cube's colour)",
            start_colour_clearer())
    reg.add(f"{BO}start-booster-bg", "start-boosters", "start-booster button background",
            start_booster_bg(False))
    reg.add(f"{BO}start-booster-bg-locked", "start-boosters",
            "locked start-booster background (`startBoosterBGLockedSprite`)", start_booster_bg(True))
    reg.add(f"{BO}start-booster-picked", "start-boosters", "mark of a picked start booster",
            picked_mark())
