"""Interface pictures: buttons, switches, panels, stars, coins, ticks ("Sprites/UI/...").

Texts are never drawn here: buttons and panels leave room for the game's own labels.
"""

import math

from . import symbols
from .palette import (BUTTONS, CREAM, CREAM_DARK, GOLD, GOLD_DARK, GOLD_DEEP, GOLD_LIGHT, INK,
                      PINK, PINK_DARK, PINK_DEEP, PINK_LIGHT, SHADOW, WHITE, lighten)
from .style import gloss_band, gloss_ellipse, sparkle
from .svg import Path, Svg, circle_path, rounded_poly, rrect_path, star_points

U = "Sprites/UI/"


# -- building blocks ------------------------------------------------------------------------------


def pill(svg, x, y, w, h, tone, lip=None):
    """A candy button: darker lip underneath, glossy face, outline in the tone's deep."""
    light, base, dark, deep = tone
    lip = lip if lip is not None else max(5, h * 0.1)
    r = h / 2
    svg.path(rrect_path(x, y + lip * 0.9, w, h, r), fill=SHADOW, fill_opacity="0.3")
    svg.path(rrect_path(x, y, w, h, r), fill=svg.lin([(0, dark), (100, deep)]), stroke=deep,
             stroke_width="3")
    svg.path(rrect_path(x + 3, y + 2, w - 6, h - lip - 3, r - 3),
             fill=svg.lin([(0, light), (45, base), (100, base)]))
    gloss_band(svg, x + h * 0.28, y + h * 0.08, w - h * 0.56, h * 0.3, h * 0.15, 0.7)


def round_button(svg, cx, cy, r, tone):
    light, base, dark, deep = tone
    lip = r * 0.12
    svg.circle(cx, cy + lip + 2, r, fill=SHADOW, fill_opacity="0.3")
    svg.circle(cx, cy, r, fill=svg.lin([(0, dark), (100, deep)]), stroke=deep, stroke_width="3")
    svg.ellipse(cx, cy - lip * 0.5, r - 3, r - 3 - lip * 0.5,
                fill=svg.lin([(0, light), (50, base), (100, base)]))
    svg.ellipse(cx, cy - r * 0.5, r * 0.62, r * 0.3, fill=svg.lin([(0, WHITE, 0.75), (100, WHITE, 0)]))


def glyph(svg, d, outline, width=5.0, fill=WHITE, dy=3.0):
    """A white glyph with a tinted outline and a small shadow, readable on any button."""
    svg.begin(transform=f"translate(0 {dy})")
    svg.path(d, fill=outline, fill_opacity="0.5", stroke=outline, stroke_width=f"{width}",
             stroke_opacity="0.5", stroke_linejoin="round")
    svg.end()
    svg.path(d, fill=fill, stroke=outline, stroke_width=f"{width}", stroke_linejoin="round")
    svg.path(d, fill=fill)


def stroke_glyph(svg, d, outline, width, dy=3.0):
    """A glyph made of strokes (ticks, crosses, arrows)."""
    for col, w, op, off in ((outline, width + 7, "0.45", dy), (outline, width + 6, None, 0),
                            (WHITE, width, None, 0)):
        svg.begin(transform=f"translate(0 {off})")
        svg.path(d, fill="none", stroke=col, stroke_width=f"{w}", stroke_linecap="round",
                 stroke_linejoin="round", stroke_opacity=op)
        svg.end()


# -- glyph shapes (centred at 64,64 in a 128 box) -------------------------------------------------


def gear_d(cx, cy, r):
    pts = []
    teeth = 8
    for k in range(teeth * 4):
        a = math.radians(k * 360 / (teeth * 4) - 90)
        rr = r if (k % 4) in (0, 1) else r * 0.74
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    from .svg import num
    d = "M" + "L".join(f"{num(round(x, 1))} {num(round(y, 1))}" for x, y in pts) + "Z"
    # hole: traced the other way round
    hr = r * 0.34
    return d + (f"M{cx + hr:.1f} {cy}A{hr:.1f} {hr:.1f} 0 1 0 {cx - hr:.1f} {cy}"
                f"A{hr:.1f} {hr:.1f} 0 1 0 {cx + hr:.1f} {cy}Z")


def note_d(cx, cy, s):
    p = Path(cx, cy, s)
    return (p.M(-0.1, 0.28).L(-0.1, -0.36).L(0.36, -0.46).L(0.36, 0.18).C(0.36, 0.3, 0.14, 0.36, 0.08, 0.26)
            .C(0.02, 0.16, 0.16, 0.06, 0.26, 0.08).L(0.26, -0.28).L(0, -0.22).L(0, 0.38)
            .C(0, 0.5, -0.22, 0.56, -0.28, 0.46).C(-0.34, 0.36, -0.2, 0.26, -0.1, 0.28).Z().d())


def speaker_d(cx, cy, s):
    p = Path(cx, cy, s)
    return (p.M(-0.42, -0.14).L(-0.22, -0.14).L(0.04, -0.38).L(0.04, 0.38).L(-0.22, 0.14)
            .L(-0.42, 0.14).Z().d())


def bell_d(cx, cy, s):
    p = Path(cx, cy, s)
    return (p.M(0, -0.42).C(0.22, -0.42, 0.3, -0.24, 0.3, -0.04).L(0.3, 0.14).L(0.42, 0.28)
            .L(-0.42, 0.28).L(-0.3, 0.14).L(-0.3, -0.04).C(-0.3, -0.24, -0.22, -0.42, 0, -0.42).Z()
            .d() + circle_path(cx, cy + s * 0.38, s * 0.09))


def play_d(cx, cy, s):
    return rounded_poly([(-0.3, -0.42), (0.42, 0), (-0.3, 0.42)], 0.1, cx + s * 0.04, cy, s)


def camera_d(cx, cy, s):
    body = rrect_path(cx - s * 0.44, cy - s * 0.26, s * 0.6, s * 0.52, s * 0.1)
    lens = rounded_poly([(0.18, -0.06), (0.46, -0.24), (0.46, 0.24), (0.18, 0.06)], 0.04, cx, cy, s)
    return body + lens


def person_d(cx, cy, s):
    head = circle_path(cx, cy - s * 0.18, s * 0.2)
    p = Path(cx, cy, s)
    body = (p.M(-0.38, 0.44).C(-0.38, 0.14, -0.2, 0.04, 0, 0.04).C(0.2, 0.04, 0.38, 0.14, 0.38, 0.44)
            .Z().d())
    return head + body


def envelope(svg, cx, cy, s, outline):
    d = rrect_path(cx - s * 0.44, cy - s * 0.3, s * 0.88, s * 0.6, s * 0.08)
    glyph(svg, d, outline)
    svg.path(f"M{cx - s * 0.38:.1f} {cy - s * 0.22:.1f}L{cx:.1f} {cy + s * 0.06:.1f}"
             f"L{cx + s * 0.38:.1f} {cy - s * 0.22:.1f}", fill="none", stroke=outline,
             stroke_width="4", stroke_linecap="round", stroke_linejoin="round")


def star_d(cx, cy, s):
    return rounded_poly(star_points(5, 0.55, 0.27), 0.05, cx, cy + s * 0.04, s)


# -- pictures -------------------------------------------------------------------------------------


def wide_button(color, w=320, h=128):
    svg = Svg(w, h)
    pill(svg, 6, 6, w - 12, h - 22, BUTTONS[color])
    return svg


def blank_round(color):
    svg = Svg(128)
    round_button(svg, 64, 60, 54, BUTTONS[color])
    return svg


def icon_button(color, draw):
    svg = Svg(128)
    round_button(svg, 64, 60, 54, BUTTONS[color])
    draw(svg, BUTTONS[color][3])
    return svg


def _close(svg, o):
    stroke_glyph(svg, "M46 42L82 78M82 42L46 78", o, 11)


def _settings(svg, o):
    glyph(svg, gear_d(64, 58, 34), o)


def _play(svg, o):
    glyph(svg, play_d(64, 58, 64), o)


def _back(svg, o):
    stroke_glyph(svg, "M80 58H46M60 42L44 58L60 74", o, 11)


def _retry(svg, o):
    stroke_glyph(svg, "M84 52A22 22 0 1 0 82 72", o, 10)
    glyph(svg, rounded_poly([(0, -0.5), (0.5, 0.3), (-0.5, 0.3)], 0.1, 86, 46, 26, 20), o)


def _home(svg, o):
    d = rounded_poly([(0, -0.46), (0.46, -0.04), (0.32, -0.04), (0.32, 0.42), (-0.32, 0.42),
                      (-0.32, -0.04), (-0.46, -0.04)], 0.06, 64, 58, 70)
    glyph(svg, d, o)
    svg.rect(57, 70, 14, 18, 3, fill=o)


def _menu(svg, o):
    stroke_glyph(svg, "M42 42H86M42 58H86M42 74H86", o, 9)


def _skip(svg, o):
    glyph(svg, rounded_poly([(-0.4, -0.36), (0.08, 0), (-0.4, 0.36)], 0.08, 56, 58, 56) +
          rounded_poly([(-0.4, -0.36), (0.08, 0), (-0.4, 0.36)], 0.08, 80, 58, 56), o)


def _info(svg, o):
    svg.circle(64, 38, 7, fill=WHITE, stroke=o, stroke_width="4")
    stroke_glyph(svg, "M64 54V80", o, 11)


def _plus(svg, o):
    stroke_glyph(svg, "M64 38V80M43 59H85", o, 12)


def _video(svg, o):
    glyph(svg, camera_d(64, 58, 66), o)


def _exit(svg, o):
    glyph(svg, rrect_path(38, 34, 34, 50, 4), o)
    svg.circle(64, 60, 3.5, fill=o)
    stroke_glyph(svg, "M70 59H92M84 50L93 59L84 68", o, 7)


def _mail(svg, o):
    envelope(svg, 64, 58, 66, o)


def _friends(svg, o):
    glyph(svg, person_d(78, 62, 46), o, 4)
    glyph(svg, person_d(52, 58, 56), o, 4)


def _account(svg, o):
    glyph(svg, person_d(64, 60, 62), o)


def _shop(svg, o):
    coin_shape(svg, 64, 58, 32)
    stroke_glyph(svg, "M90 30V50M80 40H100", o, 6, dy=2)


def _star(svg, o):
    glyph(svg, star_d(64, 56, 62), o)


def _music(svg, o):
    glyph(svg, note_d(64, 58, 64), o)


def _sound(svg, o):
    glyph(svg, speaker_d(64, 58, 70), o)
    stroke_glyph(svg, "M74 46Q82 58 74 70M82 38Q96 58 82 78", o, 5, dy=2)


def _bell(svg, o):
    glyph(svg, bell_d(64, 56, 66), o)


def _slash(svg, o):
    for col, w in ((o, 16), ("#ff4f6d", 9)):
        svg.line(40, 84, 88, 32, stroke=col, stroke_width=f"{w}", stroke_linecap="round")


def switch(draw, on):
    color = "green" if on else "disabled"

    def both(svg, o):
        draw(svg, o)
        if not on:
            _slash(svg, o)

    return icon_button(color, both)


def coin_shape(svg, cx, cy, r):
    """A gold coin with a wrapped-candy mark."""
    svg.circle(cx, cy + r * 0.1, r, fill=GOLD_DEEP)
    svg.circle(cx, cy, r, fill=svg.lin([(0, GOLD_LIGHT), (45, GOLD), (100, GOLD_DARK)]),
               stroke=GOLD_DEEP, stroke_width=f"{max(2, r * 0.08):.1f}")
    svg.circle(cx, cy, r * 0.74, fill="none", stroke=GOLD_DARK, stroke_width=f"{max(1.5, r * 0.06):.1f}",
               stroke_opacity="0.7")
    s = r * 0.9
    candy = (Path(cx, cy, s).M(-0.2, -0.14).L(-0.46, -0.3).L(-0.46, 0.3).L(-0.2, 0.14).Z().d()
             + Path(cx, cy, s).M(0.2, -0.14).L(0.46, -0.3).L(0.46, 0.3).L(0.2, 0.14).Z().d()
             + circle_path(cx, cy, s * 0.24))
    svg.path(candy, fill=GOLD_DARK, fill_opacity="0.85")
    gloss_ellipse(svg, cx - r * 0.3, cy - r * 0.38, r * 0.42, r * 0.2, 0.8, rot=-25)


def coin():
    svg = Svg(128)
    coin_shape(svg, 64, 60, 52)
    sparkle(svg, 100, 24, 10)
    return svg


def coin_stack():
    svg = Svg(128)
    for k, (x, y) in enumerate(((40, 92), (88, 92), (64, 84), (52, 68), (76, 64), (64, 44))):
        coin_shape(svg, x, y, 26)
    sparkle(svg, 104, 30, 9)
    return svg


def star_full():
    svg = Svg(128)
    d = star_d(64, 62, 120)
    svg.begin(transform="translate(0 5)")
    svg.path(d, fill=SHADOW, fill_opacity="0.3")
    svg.end()
    svg.path(d, fill=svg.lin([(0, "#fffbd0"), (40, GOLD), (100, GOLD_DARK)]), stroke="#b86a00",
             stroke_width="4", stroke_linejoin="round")
    svg.path(star_d(64, 64, 80), fill=svg.lin([(0, "#fff6a0", 0.9), (100, GOLD, 0)]))
    gloss_ellipse(svg, 50, 42, 14, 8, 0.9, rot=-30)
    return svg


def star_empty():
    svg = Svg(128)
    d = star_d(64, 62, 120)
    svg.path(d, fill=svg.lin([(0, "#6a4a8a"), (100, "#4a2e6a")]), stroke="#2e1a48", stroke_width="4",
             stroke_linejoin="round")
    svg.path(star_d(64, 66, 86), fill="#2e1a48", fill_opacity="0.35")
    return svg


def star_marker():
    """Marker on the score bar where a star is earned: an empty star socket; the gold star is
    drawn over it once earned."""
    svg = Svg(96)
    svg.circle(48, 50, 40, fill=SHADOW, fill_opacity="0.3")
    svg.circle(48, 46, 40, fill=svg.lin([(0, WHITE), (100, PINK_LIGHT)]), stroke=PINK_DEEP,
               stroke_width="4")
    svg.path(star_d(48, 45, 58), fill=svg.lin([(0, "#d9c7e6"), (100, "#a58bbd")]),
             stroke="#7a5c96", stroke_width="3", stroke_linejoin="round")
    return svg


def tick():
    svg = Svg(128)
    round_button(svg, 64, 60, 50, BUTTONS["green"])
    stroke_glyph(svg, "M42 60L58 76L88 42", BUTTONS["green"][3], 12)
    return svg


def cross():
    svg = Svg(128)
    round_button(svg, 64, 60, 50, ("#ffb0b8", "#ff4f5e", "#d0203a", "#7a0a20"))
    stroke_glyph(svg, "M46 42L82 78M82 42L46 78", "#7a0a20", 12)
    return svg


def lock():
    svg = Svg(128)
    symbols.padlock(svg, 64, 68, 96, GOLD, GOLD_DEEP, "#9a93b0", "#5a3000")
    return svg


def panel(w, h, header=False):
    """A candy panel: pink frame, cream inside, soft inner shadow; room for a title on top."""
    svg = Svg(w, h)
    r = 56
    svg.path(rrect_path(8, 16, w - 16, h - 20, r), fill=SHADOW, fill_opacity="0.35")
    svg.path(rrect_path(8, 8, w - 16, h - 20, r), fill=svg.lin([(0, PINK), (100, PINK_DARK)]),
             stroke=PINK_DEEP, stroke_width="5")
    svg.path(rrect_path(16, 14, w - 32, 40, 20), fill=svg.lin([(0, WHITE, 0.55), (100, WHITE, 0)]))
    top = 100 if header else 30
    svg.path(rrect_path(28, top, w - 56, h - top - 44, r - 20),
             fill=svg.lin([(0, CREAM), (100, CREAM_DARK)]), stroke=PINK_DEEP, stroke_width="3",
             stroke_opacity="0.6")
    svg.path(rrect_path(34, top + 4, w - 68, 18, 9), fill="#b86a8a", fill_opacity="0.18")
    # sugar pearls around the frame
    for x in range(80, w - 60, 80):
        svg.circle(x, 20, 5, fill=WHITE, fill_opacity="0.8")
        svg.circle(x, h - 22, 5, fill=WHITE, fill_opacity="0.5")
    return svg


def ribbon(w=640, h=160):
    """The title ribbon that sits on a panel's top edge."""
    svg = Svg(w, h)
    tail = (Path().M(8, 56).L(90, 56).L(90, 132).L(8, 132).L(40, 94).Z().d())
    tail_r = (Path().M(w - 8, 56).L(w - 90, 56).L(w - 90, 132).L(w - 8, 132).L(w - 40, 94).Z().d())
    for d in (tail, tail_r):
        svg.path(d, fill=svg.lin([(0, "#c83a7e"), (100, "#8c1f55")]), stroke=PINK_DEEP, stroke_width="4",
                 stroke_linejoin="round")
    svg.path(f"M70 110L90 132L90 110Z M{w - 70} 110L{w - 90} 132L{w - 90} 110Z", fill="#5a0f35")
    body = (Path().M(64, 26).Q(w / 2, 8, w - 64, 26).L(w - 64, 112).Q(w / 2, 94, 64, 112).Z().d())
    svg.path(body, fill=svg.lin([(0, "#ffb0d4"), (40, PINK), (100, PINK_DARK)]), stroke=PINK_DEEP,
             stroke_width="5", stroke_linejoin="round")
    svg.path(Path().M(80, 36).Q(w / 2, 20, w - 80, 36).L(w - 80, 48).Q(w / 2, 32, 80, 48).Z().d(),
             fill=WHITE, fill_opacity="0.5")
    return svg


def message_box(w=800, h=300):
    """The tutorial message box, with a small tail pointing up at the character."""
    svg = Svg(w, h)
    svg.path(rrect_path(10, 34, w - 20, h - 44, 44), fill=SHADOW, fill_opacity="0.3")
    svg.path(Path().M(120, 34).L(150, 4).L(180, 34).Z().d(), fill=WHITE, stroke=PINK_DARK,
             stroke_width="5", stroke_linejoin="round")
    svg.path(rrect_path(10, 26, w - 20, h - 44, 44), fill=svg.lin([(0, WHITE), (100, "#fff0f6")]),
             stroke=PINK_DARK, stroke_width="5")
    svg.path("M124 30L150 8L176 30Z", fill=WHITE)
    svg.path(rrect_path(26, 38, w - 52, 28, 14), fill=svg.lin([(0, PINK_LIGHT, 0.5), (100, WHITE, 0)]))
    return svg


def card(w=800, h=260):
    """The level intro card that slides across at the start of a level."""
    svg = Svg(w, h)
    svg.path(rrect_path(6, 20, w - 12, h - 28, 40), fill=SHADOW, fill_opacity="0.35")
    svg.path(rrect_path(6, 8, w - 12, h - 28, 40), fill=svg.lin([(0, "#8a5ad8"), (100, "#4a2a8c")]),
             stroke="#2a1460", stroke_width="5")
    svg.path(rrect_path(22, 22, w - 44, h - 56, 28), fill="none", stroke=WHITE, stroke_width="3",
             stroke_opacity="0.5", stroke_dasharray="14 10")
    gloss_band(svg, 40, 16, w - 80, 50, 25, 0.35)
    for x, y, s in ((60, 60, 12), (w - 60, h - 80, 14), (w - 110, 50, 8), (110, h - 70, 9)):
        sparkle(svg, x, y, s)
    return svg


def menu_tray(w=180, h=540):
    """The in-level settings menu: a tall candy tray that holds three round buttons."""
    svg = Svg(w, h)
    r = w / 2 - 8
    svg.path(rrect_path(8, 16, w - 16, h - 22, r), fill=SHADOW, fill_opacity="0.35")
    svg.path(rrect_path(8, 8, w - 16, h - 22, r), fill=svg.lin([(0, PINK), (100, PINK_DARK)]),
             stroke=PINK_DEEP, stroke_width="5")
    svg.path(rrect_path(22, 22, w - 44, h - 50, r - 14),
             fill=svg.lin([(0, CREAM), (100, CREAM_DARK)]), stroke=PINK_DEEP, stroke_width="3",
             stroke_opacity="0.6")
    gloss_band(svg, 34, 14, w - 68, 26, 13, 0.5)
    for y in range(70, h - 40, 90):
        svg.circle(14, y, 4, fill=WHITE, fill_opacity="0.7")
        svg.circle(w - 14, y, 4, fill=WHITE, fill_opacity="0.7")
    return svg


def store_tile(w=480, h=260):
    """One product of the coin store: a cream tile with a pink rim and a soft shelf shadow."""
    svg = Svg(w, h)
    r = 36
    svg.path(rrect_path(6, 14, w - 12, h - 18, r), fill=SHADOW, fill_opacity="0.25")
    svg.path(rrect_path(6, 6, w - 12, h - 18, r), fill=svg.lin([(0, WHITE), (100, "#ffeef6")]),
             stroke=PINK_DARK, stroke_width="4")
    svg.path(rrect_path(20, 18, w - 40, 22, 11), fill=svg.lin([(0, PINK_LIGHT, 0.55),
                                                                 (100, WHITE, 0)]))
    svg.ellipse(w * 0.27, h - 44, w * 0.18, 14, fill="#b86a8a", fill_opacity="0.16")
    sparkle(svg, w - 34, 40, 9, 0.8, GOLD)
    return svg


def balance_pill(w=320, h=96):
    """The coin balance: a dark pill with room for the coin on its left and the number."""
    svg = Svg(w, h)
    r = (h - 16) / 2
    svg.path(rrect_path(8, 12, w - 16, h - 16, r), fill=SHADOW, fill_opacity="0.3")
    svg.path(rrect_path(8, 6, w - 16, h - 16, r), fill=svg.lin([(0, "#6a3aa8"), (100, "#3a1a6a")]),
             stroke="#2a1058", stroke_width="4")
    svg.path(rrect_path(h * 0.6, 12, w - h * 0.6 - 24, 18, 9), fill=WHITE, fill_opacity="0.18")
    return svg


def store_sheet(w=1080, h=760):
    """The desktop store's own sheet: plain white from the bottom edge, a grab handle on top."""
    svg = Svg(w, h)
    r = 56
    body = (Path().M(0, h).L(0, r + 8).Q(0, 8, r, 8).L(w - r, 8).Q(w, 8, w, r + 8).L(w, h).Z().d())
    svg.path(body, fill=svg.lin([(0, WHITE), (100, "#f4f0f8")]), stroke="#cfc6dc",
             stroke_width="3")
    svg.path(rrect_path(w / 2 - 70, 28, 140, 14, 7), fill="#cfc6dc")
    svg.rect(60, 150, w - 120, 3, fill="#e6e0ee")
    return svg


def social_sheet(w=900, h=1000):
    """The desktop account service's own dialog: a white card with a blue band for its name."""
    svg = Svg(w, h)
    band = 150
    svg.path(rrect_path(6, 16, w - 12, h - 22, 40), fill=SHADOW, fill_opacity="0.25")
    svg.path(rrect_path(6, 6, w - 12, h - 22, 40), fill=svg.lin([(0, WHITE), (100, "#f2f4fa")]),
             stroke="#c4cbe0", stroke_width="3")
    top = (Path().M(6, band).L(6, 46).Q(6, 6, 46, 6).L(w - 46, 6).Q(w - 6, 6, w - 6, 46)
           .L(w - 6, band).Z().d())
    svg.path(top, fill=svg.lin([(0, "#4f7fe0"), (100, "#3660c4")]))
    svg.rect(6, band, w - 12, 3, fill="#2c4fa8")
    return svg


def social_row(w=780, h=132):
    """One friend in the desktop account service's friend picker."""
    svg = Svg(w, h)
    svg.path(rrect_path(4, 4, w - 8, h - 8, 28), fill="#f4f6fc", stroke="#d6dcec",
             stroke_width="3")
    return svg


def checkbox(ticked, size=96):
    """A friend picker's box: empty, or blue with a white tick."""
    svg = Svg(size)
    if ticked:
        svg.path(rrect_path(6, 6, size - 12, size - 12, 20),
                 fill=svg.lin([(0, "#5a8ae8"), (100, "#3660c4")]), stroke="#2c4fa8",
                 stroke_width="4")
        svg.path(Path().M(size * 0.27, size * 0.52).L(size * 0.44, size * 0.68)
                 .L(size * 0.74, size * 0.34).d(), fill="none", stroke=WHITE,
                 stroke_width=str(size * 0.11), stroke_linecap="round", stroke_linejoin="round")
    else:
        svg.path(rrect_path(6, 6, size - 12, size - 12, 20), fill=WHITE, stroke="#9aa6c4",
                 stroke_width="5")
    return svg


def toast(w=640, h=160):
    """A short notice ("start boosters unlock later")."""
    svg = Svg(w, h)
    svg.path(rrect_path(8, 16, w - 16, h - 24, (h - 24) / 2), fill=SHADOW, fill_opacity="0.3")
    svg.path(rrect_path(8, 8, w - 16, h - 24, (h - 24) / 2), fill="#3a1a5a", fill_opacity="0.92",
             stroke=WHITE, stroke_width="4", stroke_opacity="0.7")
    return svg


def hud_top(w=1080, h=240):
    """The game screen's top bar (moves, goals, score)."""
    svg = Svg(w, h)
    svg.path(Path().M(0, 0).L(w, 0).L(w, h - 60).Q(w, h - 20, w - 60, h - 20).L(60, h - 20)
             .Q(0, h - 20, 0, h - 60).Z().d(), fill=svg.lin([(0, "#8a4ad0"), (100, "#55258f")]),
             stroke="#2a1058", stroke_width="6")
    svg.path(Path().M(0, h - 56).L(w, h - 56).L(w, h - 60).Q(w, h - 20, w - 60, h - 20).L(60, h - 20)
             .Q(0, h - 20, 0, h - 60).Z().d(), fill="#2a1058", fill_opacity="0.35")
    svg.rect(24, 14, w - 48, 40, 20, fill=svg.lin([(0, WHITE, 0.3), (100, WHITE, 0)]))
    for x in range(40, w, 60):
        svg.circle(x, h - 30, 5, fill=WHITE, fill_opacity="0.55")
    return svg


def goal_slot():
    svg = Svg(160)
    svg.circle(80, 84, 70, fill=SHADOW, fill_opacity="0.3")
    svg.circle(80, 78, 70, fill=svg.lin([(0, "#ffffff"), (100, "#f1dcf4")]), stroke="#6a3aa8",
               stroke_width="5")
    svg.circle(80, 78, 58, fill="#6a3aa8", fill_opacity="0.12")
    return svg


def moves_badge():
    svg = Svg(200)
    svg.circle(100, 108, 90, fill=SHADOW, fill_opacity="0.35")
    svg.circle(100, 100, 90, fill=svg.lin([(0, "#ffb0d4"), (50, PINK), (100, PINK_DARK)]),
               stroke=PINK_DEEP, stroke_width="6")
    svg.circle(100, 100, 70, fill=svg.lin([(0, "#fff6fb"), (100, "#ffd6e8")]), stroke=PINK_DEEP,
               stroke_width="3", stroke_opacity="0.5")
    gloss_ellipse(svg, 78, 50, 36, 14, 0.7, rot=-20)
    return svg


def score_bar(fill):
    w, h = 600, 64
    svg = Svg(w, h)
    if not fill:
        svg.path(rrect_path(4, 8, w - 8, h - 12, (h - 12) / 2), fill=SHADOW, fill_opacity="0.3")
        svg.path(rrect_path(4, 4, w - 8, h - 12, (h - 12) / 2), fill="#2a1450", stroke="#1a0838",
                 stroke_width="4")
        svg.path(rrect_path(14, h - 26, w - 28, 8, 4), fill=WHITE, fill_opacity="0.12")
    else:
        svg.path(rrect_path(10, 10, w - 20, h - 24, (h - 24) / 2),
                 fill=svg.lin([(0, "#fff0a0"), (40, GOLD), (100, "#ff9a1f")]))
        for x in range(30, w - 30, 44):
            svg.path(f"M{x} {h - 14}L{x + 18} 10H{x + 34}L{x + 16} {h - 14}Z", fill=WHITE,
                     fill_opacity="0.25")
        svg.path(rrect_path(22, 14, w - 44, 10, 5), fill=WHITE, fill_opacity="0.6")
    return svg


def input_field(w=640, h=112):
    svg = Svg(w, h)
    svg.path(rrect_path(4, 4, w - 8, h - 8, 28), fill=WHITE, stroke="#c98aa6", stroke_width="4")
    svg.path(rrect_path(12, 10, w - 24, 16, 8), fill="#b86a8a", fill_opacity="0.15")
    return svg


def input_area(w=640, h=300):
    """A text box for several lines (the support message)."""
    svg = Svg(w, h)
    svg.path(rrect_path(4, 4, w - 8, h - 8, 28), fill=WHITE, stroke="#c98aa6", stroke_width="4")
    svg.path(rrect_path(12, 10, w - 24, 16, 8), fill="#b86a8a", fill_opacity="0.15")
    return svg


def side_panel(w=640, h=1920):
    """The map's side panel: a candy sheet flush with the right edge, rounded on its left."""
    svg = Svg(w, h)
    r = 64
    body = (Path().M(w, 0).L(r + 20, 0).Q(20, 0, 20, r).L(20, h - r).Q(20, h, r + 20, h)
            .L(w, h).Z().d())
    svg.path(Path().M(w, 0).L(r + 6, 0).Q(6, 0, 6, r).L(6, h - r).Q(6, h, r + 6, h).L(w, h).Z()
             .d(), fill=SHADOW, fill_opacity="0.3")
    svg.path(body, fill=svg.lin([(0, PINK), (100, PINK_DARK)], x2=100, y2=0), stroke=PINK_DEEP,
             stroke_width="5")
    inner = (Path().M(w, 200).L(84, 200).Q(44, 200, 44, 240).L(44, h - 60).Q(44, h - 24, 84, h - 24)
             .L(w, h - 24).Z().d())
    svg.path(inner, fill=svg.lin([(0, CREAM), (100, CREAM_DARK)]), stroke=PINK_DEEP,
             stroke_width="3", stroke_opacity="0.6")
    svg.path(rrect_path(56, 206, w - 56, 18, 9), fill="#b86a8a", fill_opacity="0.18")
    gloss_band(svg, 40, 14, w - 60, 60, 30, 0.45)
    # sugar pearls down the rounded edge
    for y in range(280, h - 80, 120):
        svg.circle(31, y, 5, fill=WHITE, fill_opacity="0.75")
    for x, y, sz in ((w - 60, 60, 14), (120, 150, 10), (w - 170, 130, 8)):
        sparkle(svg, x, y, sz, 0.85)
    return svg


def setting_row(w=540, h=170):
    """One row of the side panel: a soft cream tile with a pink rim for a switch and its name."""
    svg = Svg(w, h)
    r = (h - 18) / 2
    svg.path(rrect_path(6, 12, w - 12, h - 16, r), fill=SHADOW, fill_opacity="0.2")
    svg.path(rrect_path(6, 6, w - 12, h - 16, r), fill=svg.lin([(0, WHITE), (100, "#ffeef6")]),
             stroke=PINK_DARK, stroke_width="4")
    svg.path(rrect_path(h * 0.5, 14, w - h, 20, 10), fill=svg.lin([(0, PINK_LIGHT, 0.5),
                                                                    (100, WHITE, 0)]))
    return svg


def overlay():
    """A dimming layer (stretched over the screen)."""
    svg = Svg(16)
    svg.rect(0, 0, 16, 16, fill="#1a0828", fill_opacity="0.62")
    return svg


def spinner():
    """Loading swirl (turned by the loading screen)."""
    svg = Svg(256)
    for k in range(8):
        a = math.radians(k * 45 - 90)
        c = [PINK, "#ffcc1f", "#52cf3f", "#2fa6ff", "#a85cf5", "#ff8c26", "#ff3f5e", "#5fe0b5"][k]
        svg.circle(128 + math.cos(a) * 88, 128 + math.sin(a) * 88, 12 + k * 2,
                   fill=svg.lin([(0, lighten(c, 0.4)), (100, c)]), stroke=INK, stroke_width="3",
                   stroke_opacity="0.4")
    return svg


def _candy_mark(svg):
    """The big wrapped candy of the game's mark, in a 512 x 320 frame."""
    for sgn in (-1, 1):
        end = (Path(256, 160, 1, sx=sgn, sy=1).M(96, -30).L(220, -120).Q(240, -110, 236, -80)
               .Q(214, -40, 240, 0).Q(214, 40, 236, 80).Q(240, 110, 220, 120).L(96, 30).Z().d())
        svg.path(end, fill=svg.lin([(0, "#ffd0e6"), (50, "#ff79b6"), (100, "#e0408a")]),
                 stroke="#8c1f55", stroke_width="6", stroke_linejoin="round")
    svg.ellipse(256, 160, 130, 112, fill=svg.rad([(0, "#fff0f8"), (45, "#ff79b6"), (100, "#d8327c")],
                                                 fx=38, fy=30), stroke="#8c1f55", stroke_width="7")
    for dx in (-64, 0, 64):
        svg.path(f"M{256 + dx - 24} 56Q{256 + dx + 40} 160 {256 + dx - 24} 264", fill="none",
                 stroke=WHITE, stroke_width="18", stroke_linecap="round", stroke_opacity="0.85")
    gloss_ellipse(svg, 206, 96, 60, 28, 0.9, rot=-25)


def logo():
    """The game's mark without words: a big wrapped candy with sparkles (the title is text)."""
    svg = Svg(512, 320)
    _candy_mark(svg)
    for x, y, s in ((120, 50, 22), (410, 260, 18), (440, 60, 14), (80, 270, 12)):
        sparkle(svg, x, y, s)
    return svg


def app_icon():
    """The application icon: the candy mark on a rounded candy-coloured tile."""
    svg = Svg(256)
    tile = rrect_path(8, 8, 240, 240, 56)
    svg.path(tile, fill=svg.lin([(0, "#ffb3d9"), (55, "#c88af5"), (100, "#7a4ad0")]),
             stroke="#5a2a9a", stroke_width="6")
    svg.circle(128, 128, 104, fill=svg.rad([(0, WHITE, 0.55), (100, WHITE, 0)]))
    gloss_band(svg, 28, 18, 200, 60, 30, opacity=0.45)
    svg.begin(transform="translate(128 134) scale(0.42) translate(-256 -160)")
    _candy_mark(svg)
    svg.end()
    for x, y, r in ((56, 60, 14), (204, 200, 11), (198, 62, 9)):
        sparkle(svg, x, y, r)
    return svg


def splash_background(w=1080, h=1920):
    svg = Svg(w, h)
    svg.rect(0, 0, w, h, fill=svg.lin([(0, "#ffb3d9"), (50, "#d69cff"), (100, "#8a5ad8")]))
    import random
    rng = random.Random(4)
    cols = ["#ffffff", "#ffe27a", "#a8e6ff", "#ffc0dd"]
    for k in range(26):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        r = rng.uniform(20, 90)
        svg.circle(x, y, r, fill=svg.rad([(0, cols[k % 4], 0.45), (100, cols[k % 4], 0)]))
    for k in range(16):
        sparkle(svg, rng.uniform(40, w - 40), rng.uniform(40, h - 40), rng.uniform(10, 26), 0.8)
    return svg


def game_background(w=1080, h=1920):
    """Behind the board: soft and dim enough that the pieces stand out."""
    svg = Svg(w, h)
    svg.rect(0, 0, w, h, fill=svg.lin([(0, "#ffc2dc"), (45, "#c89af0"), (100, "#6a4ab0")]))
    import random
    rng = random.Random(8)
    for k in range(40):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        r = rng.uniform(30, 120)
        svg.circle(x, y, r, fill=svg.rad([(0, WHITE, 0.22), (100, WHITE, 0)]))
    for k in range(14):
        x, y = rng.uniform(60, w - 60), rng.uniform(60, h - 60)
        d = star_d(x, y, rng.uniform(30, 60))
        svg.path(d, fill=WHITE, fill_opacity="0.12")
    svg.rect(0, h - 420, w, 420, fill=svg.lin([(0, "#3a1a6a", 0), (100, "#3a1a6a", 0.55)]))
    return svg


def build(reg):
    for color in ("green", "pink", "blue", "orange", "purple", "disabled"):
        reg.add(f"{U}button-{color}", "ui-buttons", f"wide {color} button, room for a label",
                wide_button(color))
    for color in ("green", "pink", "blue", "orange"):
        reg.add(f"{U}button-round-{color}", "ui-buttons", f"round {color} button", blank_round(color))
    icons = [
        ("close", "pink", _close, "close (X)"), ("settings", "blue", _settings, "settings gear"),
        ("play", "green", _play, "play"), ("back", "blue", _back, "back arrow"),
        ("retry", "green", _retry, "try again"), ("home", "blue", _home, "back to the map"),
        ("menu", "purple", _menu, "side panel menu"), ("skip", "orange", _skip, "skip"),
        ("info", "blue", _info, "information"), ("plus", "green", _plus, "add (buy more)"),
        ("video", "orange", _video, "watch a video"), ("exit", "pink", _exit, "leave the level"),
        ("mail", "blue", _mail, "support mail"), ("friends", "blue", _friends, "invite friends"),
        ("account", "purple", _account, "social account"), ("shop", "green", _shop, "coin store"),
        ("rate", "orange", _star, "rate the game"),
    ]
    for name, color, draw, desc in icons:
        reg.add(f"{U}button-{name}", "ui-icons", f"{color} round button: {desc}",
                icon_button(color, draw))
    for name, draw in (("music", _music), ("sound", _sound), ("notification", _bell)):
        reg.add(f"{U}switch-{name}-on", "ui-switches", f"{name} switch on", switch(draw, True))
        reg.add(f"{U}switch-{name}-off", "ui-switches", f"{name} switch off (struck out)",
                switch(draw, False))
    reg.add(f"{U}star-full", "ui-parts", "gold star (earned, rate popup selected)", star_full())
    reg.add(f"{U}star-empty", "ui-parts", "empty star slot", star_empty())
    reg.add(f"{U}star-marker", "ui-parts", "star marker on the score bar", star_marker())
    reg.add(f"{U}tick", "ui-parts", "green tick (goal reached)", tick())
    reg.add(f"{U}cross", "ui-parts", "red cross (goal missed)", cross())
    reg.add(f"{U}lock", "ui-parts", "gold padlock", lock())
    reg.add(f"{U}coin", "ui-parts", "gold coin", coin())
    reg.add(f"{U}coin-stack", "ui-parts", "a heap of coins", coin_stack())
    reg.add(f"{U}panel", "ui-panels", "large panel with a title area (640 x 800)",
            panel(640, 800, header=True))
    reg.add(f"{U}panel-small", "ui-panels", "small panel (640 x 420)", panel(640, 420))
    reg.add(f"{U}panel-medium", "ui-panels", "medium panel (640 x 520)", panel(640, 520))
    reg.add(f"{U}panel-ribbon", "ui-panels", "title ribbon for a panel's top edge", ribbon())
    reg.add(f"{U}message-box", "ui-panels", "tutorial message box", message_box())
    reg.add(f"{U}card", "ui-panels", "level intro card", card())
    reg.add(f"{U}toast", "ui-panels", "short notice strip", toast())
    reg.add(f"{U}intro-card", "ui-panels", "level intro card with room for the goals (800 x 360)",
            card(800, 360))
    reg.add(f"{U}panel-tall", "ui-panels", "tall panel with a title area, for the coin store "
            "(640 x 1040)", panel(640, 1040, header=True))
    reg.add(f"{U}menu-tray", "ui-panels", "in-level settings menu tray for three round buttons",
            menu_tray())
    reg.add(f"{U}store-tile", "ui-panels", "one product tile of the coin store", store_tile())
    reg.add(f"{U}balance-pill", "ui-panels", "coin balance pill (coin on the left, number)",
            balance_pill())
    reg.add(f"{U}store-sheet", "ui-panels", "the desktop store's purchase sheet, from the bottom "
            "edge", store_sheet())
    reg.add(f"{U}social-sheet", "ui-panels", "the desktop account service's login dialog "
            "(900 x 1000)", social_sheet())
    reg.add(f"{U}social-sheet-tall", "ui-panels", "the desktop account service's friend "
            "picker (900 x 1500)", social_sheet(900, 1500))
    reg.add(f"{U}social-row", "ui-panels", "one friend row of the friend picker", social_row())
    reg.add(f"{U}checkbox-off", "ui-parts", "friend picker box, not chosen", checkbox(False))
    reg.add(f"{U}checkbox-on", "ui-parts", "friend picker box, chosen (blue with a tick)",
            checkbox(True))
    reg.add(f"{U}hud-top", "ui-panels", "top bar of the game screen (1080 wide)", hud_top())
    reg.add(f"{U}goal-slot", "ui-panels", "round slot behind a goal icon", goal_slot())
    reg.add(f"{U}moves-badge", "ui-panels", "badge behind the moves counter", moves_badge())
    reg.add(f"{U}score-bar", "ui-panels", "score bar track", score_bar(False))
    reg.add(f"{U}score-bar-fill", "ui-panels", "score bar filling", score_bar(True))
    reg.add(f"{U}input-field", "ui-panels", "text input background", input_field())
    reg.add(f"{U}input-area", "ui-panels", "text input background for several lines (640 x 300)",
            input_area())
    reg.add(f"{U}side-panel", "ui-panels", "the map's side panel, flush with the right edge "
            "(640 x 1920)", side_panel())
    reg.add(f"{U}setting-row", "ui-panels", "one row of the side panel: a switch and its name",
            setting_row())
    reg.add(f"{U}overlay", "ui-panels", "dimming layer, stretch to the screen", overlay())
    reg.add(f"{U}loading-spinner", "ui-panels", "loading swirl", spinner())
    reg.add(f"{U}logo", "ui-panels", "game mark without words (title drawn as text)", logo())
    reg.add(f"{U}app_icon", "ui-panels", "application icon (\"app_icon\", the notifications' "
            "large icon)", app_icon())
    reg.add(f"{U}game-background", "ui-panels", "game screen background behind the board",
            game_background())
    reg.add(f"{U}splash-background", "ui-panels", "splash and loading background (1080 x 1920)",
            splash_background())
