"""Effect pictures: glows, trails, bursts and particles ("Sprites/Effects/...")."""

import math
import random

from . import symbols
from .palette import COLORS, GOLD, GOLD_DARK, GOLD_LIGHT, WHITE
from .style import emblem, gloss_ellipse, sparkle
from .svg import Path, Svg, blob_path, rounded_poly, star_points

E = "Sprites/Effects/"


def booster_glow():
    """Glow behind a booster that touches another booster (they combine)."""
    svg = Svg(128)
    svg.circle(64, 64, 62, fill=svg.rad([(0, "#ffffff", 0.95), (35, "#fff27a", 0.8),
                                         (70, "#ffc21f", 0.4), (100, "#ffb000", 0)]))
    for k in range(12):
        a = k * 30
        d = rounded_poly([(-0.05, -0.2), (0, -1.0), (0.05, -0.2)], 0.02, 64, 64, 62, a)
        svg.path(d, fill=WHITE, fill_opacity="0.55" if k % 2 == 0 else "0.3")
    return svg


def rocket_trail(big=False):
    """The rocket's sweep along its row (turned 90 degrees for a column)."""
    h = 192 if big else 128
    svg = Svg(512, h)
    c = h / 2
    core = h * (0.22 if big else 0.18)
    svg.rect(0, c - core * 2.2, 512, core * 4.4, core * 2.2,
             fill=svg.lin([(0, "#ff9ad0", 0), (30, "#ffb0dc", 0.45), (70, "#ffb0dc", 0.45),
                           (100, "#ff9ad0", 0)], 0, 0, 100, 0))
    svg.rect(0, c - core, 512, core * 2, core,
             fill=svg.lin([(0, GOLD, 0), (20, GOLD_LIGHT, 0.9), (50, WHITE, 1), (80, GOLD_LIGHT, 0.9),
                           (100, GOLD, 0)], 0, 0, 100, 0))
    svg.rect(40, c - core * 0.35, 432, core * 0.7, core * 0.35, fill=WHITE, fill_opacity="0.9")
    rng = random.Random(11 if big else 7)
    for _ in range(14):
        x = rng.uniform(30, 482)
        y = c + rng.uniform(-core * 2, core * 2)
        sparkle(svg, x, y, rng.uniform(5, 11), 0.9)
    return svg


def explosion():
    """The Cola bomb's burst: a fizzy star of foam with cola drops."""
    svg = Svg(256)
    svg.circle(128, 128, 126, fill=svg.rad([(0, WHITE, 0.9), (40, "#fff0c8", 0.7), (75, "#ff9a4a", 0.35),
                                           (100, "#ff6a2a", 0)]))
    svg.path(rounded_poly(star_points(10, 1.0, 0.55), 0.05, 128, 128, 100),
             fill=svg.rad([(0, WHITE), (50, "#fff3b0"), (100, "#ffb03a")]), fill_opacity="0.95")
    foam = [(128 + math.cos(math.radians(a)) * 46, 128 + math.sin(math.radians(a)) * 46, 26)
            for a in range(0, 360, 45)] + [(128, 128, 44)]
    svg.path(blob_path(foam), fill=svg.rad([(0, WHITE), (80, "#fff8ef"), (100, "#f4dccb")]))
    rng = random.Random(3)
    for k in range(10):
        a = math.radians(k * 36 + rng.uniform(-10, 10))
        r = rng.uniform(92, 112)
        x, y = 128 + math.cos(a) * r, 128 + math.sin(a) * r
        d = (Path(x, y, rng.uniform(14, 20), math.degrees(a) + 90).M(0, -0.6)
             .C(0.3, -0.2, 0.4, 0.1, 0.4, 0.25).C(0.4, 0.5, -0.4, 0.5, -0.4, 0.25)
             .C(-0.4, 0.1, -0.3, -0.2, 0, -0.6).Z().d())
        svg.path(d, fill=svg.lin([(0, "#c4602a"), (100, "#5a1a08")]))
    return svg


def destroy_arrow(i):
    """The colour clearer's arrow flying to a cube; its point is at the bottom."""
    tone = COLORS[i]
    svg = Svg(64, 128)
    svg.path(Path(32, 0, 1).M(-10, 4).Q(0, -2, 10, 4).L(6, 80).L(-6, 80).Z().d(),
             fill=svg.lin([(0, tone.base, 0), (100, tone.light, 0.9)]))
    svg.path(Path(32, 0, 1).M(-4, 10).L(4, 10).L(2, 84).L(-2, 84).Z().d(), fill=WHITE,
             fill_opacity="0.8")
    head = rounded_poly([(0, 1.0), (-0.9, -0.2), (0, 0.05), (0.9, -0.2)], 0.08, 32, 96, 26)
    svg.path(head, fill=svg.lin([(0, tone.light), (100, tone.dark)]), stroke=tone.deep,
             stroke_width="2.5", stroke_linejoin="round")
    svg.circle(32, 98, 9, fill=WHITE, stroke=tone.deep, stroke_width="2")
    emblem(svg, i, 32, 98, 11, shadow=False, fill=tone.base, outline=False)
    return svg


def swirl(i):
    """The colour clearer's start effect: a spinning swirl in its colour."""
    tone = COLORS[i]
    svg = Svg(256)
    svg.circle(128, 128, 124, fill=svg.rad([(0, WHITE, 0.9), (40, tone.light, 0.6), (100, tone.base, 0)]))
    for k in range(3):
        svg.path(symbols.spiral_d(128, 128, 110, turns=1.2, start=k * 2.094, r_inner=10), fill="none",
                 stroke=tone.base if k != 1 else WHITE, stroke_width="16", stroke_linecap="round",
                 stroke_opacity="0.85")
    emblem(svg, i, 128, 128, 56)
    return svg


def pop(i):
    """A cube's burst when it is destroyed: jelly shards in its colour."""
    tone = COLORS[i]
    svg = Svg(128)
    svg.circle(64, 64, 40, fill=svg.rad([(0, WHITE, 0.85), (60, tone.light, 0.4), (100, tone.base, 0)]))
    rng = random.Random(20 + i)
    for k in range(8):
        a = math.radians(k * 45 + rng.uniform(-12, 12))
        r = rng.uniform(34, 48)
        x, y = 64 + math.cos(a) * r, 64 + math.sin(a) * r
        s = rng.uniform(16, 24)
        d = rounded_poly([(-0.5, -0.4), (0.5, -0.5), (0.4, 0.5), (-0.45, 0.35)], 0.15, x, y, s,
                         rng.uniform(0, 90))
        svg.path(d, fill=svg.lin([(0, tone.light), (100, tone.dark)]), stroke=tone.deep,
                 stroke_width="1.5")
        svg.circle(x - s * 0.15, y - s * 0.15, s * 0.12, fill=WHITE, fill_opacity="0.85")
    emblem(svg, i, 64, 64, 26, shadow=False)
    return svg


def sparkle_pic():
    svg = Svg(64)
    svg.circle(32, 32, 30, fill=svg.rad([(0, WHITE, 0.8), (100, WHITE, 0)]))
    sparkle(svg, 32, 32, 28, 1.0)
    return svg


def star_particle():
    svg = Svg(64)
    svg.path(rounded_poly(star_points(5, 0.55, 0.26), 0.06, 32, 34, 56),
             fill=svg.lin([(0, "#fffbd0"), (50, GOLD), (100, GOLD_DARK)]), stroke="#b86a00",
             stroke_width="2.5", stroke_linejoin="round")
    gloss_ellipse(svg, 26, 24, 8, 5, 0.9, rot=-30)
    return svg


def soft_glow():
    """Round white glow: where a collected piece starts and ends its flight to the goals."""
    svg = Svg(128)
    svg.circle(64, 64, 62, fill=svg.rad([(0, WHITE, 1), (30, "#fff6d0", 0.8), (100, GOLD, 0)]))
    for k in range(8):
        d = rounded_poly([(-0.06, -0.25), (0, -1.0), (0.06, -0.25)], 0.02, 64, 64, 60, k * 45 + 22.5)
        svg.path(d, fill=WHITE, fill_opacity="0.6")
    return svg


def shine():
    """A diagonal shine that sweeps over a colour-changing cube."""
    svg = Svg(128)
    svg.path("M40 0H72L24 128H-8Z", fill=svg.lin([(0, WHITE, 0), (50, WHITE, 0.75), (100, WHITE, 0)],
                                                    0, 0, 100, 0))
    svg.path("M82 0H94L46 128H34Z", fill=WHITE, fill_opacity="0.45")
    sparkle(svg, 96, 30, 12)
    return svg


def lightning():
    """The electric short of two combined colour clearers."""
    svg = Svg(128, 256)
    svg.rect(24, 0, 80, 256, 40, fill=svg.lin([(0, "#a8e6ff", 0), (50, "#a8e6ff", 0.4),
                                               (100, "#a8e6ff", 0)], 0, 0, 100, 0))
    bolt = (Path(64, 128, 1).M(12, -124).L(-30, -20).L(-2, -20).L(-26, 124).L(34, 8).L(4, 8)
            .L(30, -124).Z().d())
    svg.path(bolt, fill=svg.lin([(0, WHITE), (50, "#fff8a0"), (100, "#ffd23f")]), stroke="#38b4ff",
             stroke_width="5", stroke_linejoin="round")
    return svg


def rainbow_ball():
    """The super combination: a faceted ball in all six colours."""
    svg = Svg(256)
    svg.circle(128, 128, 126, fill=svg.rad([(0, WHITE, 0.9), (60, "#fff0f8", 0.5), (100, WHITE, 0)]))
    for k in range(6):
        a0 = math.radians(-90 + k * 60)
        a1 = math.radians(-90 + (k + 1) * 60)
        tone = COLORS[k]
        d = (f"M128 128L{128 + math.cos(a0) * 84:.1f} {128 + math.sin(a0) * 84:.1f}"
             f"A84 84 0 0 1 {128 + math.cos(a1) * 84:.1f} {128 + math.sin(a1) * 84:.1f}Z")
        svg.path(d, fill=svg.lin([(0, tone.light), (100, tone.base)]), stroke=WHITE, stroke_width="3")
    svg.circle(128, 128, 84, fill=svg.rad([(0, WHITE, 0), (80, WHITE, 0), (100, "#3a0f33", 0.25)]),
               stroke="#4a1838", stroke_width="4")
    svg.circle(128, 128, 26, fill=WHITE, stroke="#4a1838", stroke_width="3")
    gloss_ellipse(svg, 96, 84, 34, 18, 0.8, rot=-35)
    sparkle(svg, 200, 50, 16)
    sparkle(svg, 52, 200, 10)
    return svg


def cotton_puff():
    svg = Svg(64)
    puffs = [(22, 34, 14), (38, 26, 15), (44, 40, 13), (30, 44, 12)]
    svg.path(blob_path(puffs), fill=svg.rad([(0, "#ffe8f4"), (100, "#ff9ccc")], fx=35, fy=30),
             fill_opacity="0.9")
    return svg


def crumbs():
    """Cracker crumbs flying off a broken cracker."""
    svg = Svg(128)
    rng = random.Random(5)
    for k in range(9):
        a = math.radians(k * 40 + rng.uniform(-10, 10))
        r = rng.uniform(20, 46)
        x, y = 64 + math.cos(a) * r, 64 + math.sin(a) * r
        s = rng.uniform(12, 22)
        d = rounded_poly([(-0.5, -0.3), (0.3, -0.5), (0.5, 0.3), (-0.2, 0.5)], 0.1, x, y, s,
                         rng.uniform(0, 90))
        svg.path(d, fill=svg.lin([(0, "#ffe4a0"), (100, "#c87a28")]), stroke="#8a4a14",
                 stroke_width="1.5")
    return svg


def ring_burst():
    """A ring that bursts outwards (bubble popped, cage broken)."""
    svg = Svg(128)
    svg.circle(64, 64, 52, fill="none", stroke=WHITE, stroke_width="8", stroke_opacity="0.8",
               stroke_dasharray="14 10")
    svg.circle(64, 64, 36, fill=svg.rad([(0, WHITE, 0), (80, "#a8f0ff", 0.2), (100, WHITE, 0.7)]))
    for k in range(8):
        a = math.radians(k * 45)
        svg.circle(64 + math.cos(a) * 58, 64 + math.sin(a) * 58, 4, fill=WHITE, fill_opacity="0.9")
    return svg


def confetti():
    """A spray of confetti for the level-complete celebration."""
    svg = Svg(256)
    rng = random.Random(9)
    cols = [c.base for c in COLORS] + ["#ff6fae", WHITE]
    for k in range(34):
        x, y = rng.uniform(12, 244), rng.uniform(12, 244)
        c = cols[k % len(cols)]
        if k % 3 == 0:
            svg.path(rounded_poly(star_points(5, 0.55, 0.26), 0.06, x, y, rng.uniform(14, 22),
                                  rng.uniform(0, 72)), fill=c)
        elif k % 3 == 1:
            svg.begin(transform=f"rotate({rng.uniform(0, 180):.0f} {x:.0f} {y:.0f})")
            svg.rect(x - 8, y - 3, 16, 6, 2, fill=c)
            svg.end()
        else:
            svg.circle(x, y, rng.uniform(3, 6), fill=c)
    return svg


def build(reg):
    reg.add(f"{E}booster-glow", "effects", "glow of a booster that can combine", booster_glow())
    reg.add(f"{E}rocket-trail", "effects", "rocket sweep along a row (turn for a column)",
            rocket_trail())
    reg.add(f"{E}rocket-trail-big", "effects", "enlarged rocket sweep of combinations",
            rocket_trail(True))
    reg.add(f"{E}explosion", "effects", "the Cola bomb's foam burst", explosion())
    for i in range(6):
        reg.add(f"{E}destroy-arrow#{i}", "effects",
                f"{COLORS[i].name} colour-clearer arrow, point down", destroy_arrow(i))
    for i in range(6):
        reg.add(f"{E}swirl#{i}", "effects", f"{COLORS[i].name} colour-clearer start swirl", swirl(i))
    for i in range(6):
        reg.add(f"{E}pop#{i}", "effects", f"{COLORS[i].name} cube burst (\"DieAnim\")", pop(i))
    reg.add(f"{E}sparkle", "effects", "white twinkle", sparkle_pic())
    reg.add(f"{E}star-particle", "effects", "small gold star", star_particle())
    reg.add(f"{E}soft-glow", "effects", "round glow at the start and end of a goal flight",
            soft_glow())
    reg.add(f"{E}shine", "effects", "diagonal shine over a colour-changing cube", shine())
    reg.add(f"{E}lightning", "effects", "electric short of two colour clearers", lightning())
    reg.add(f"{E}rainbow-ball", "effects", "super combination ball in all six colours",
            rainbow_ball())
    reg.add(f"{E}cotton-puff", "effects", "cotton candy puff", cotton_puff())
    reg.add(f"{E}crumbs", "effects", "cracker crumbs", crumbs())
    reg.add(f"{E}ring-burst", "effects", "bursting ring (bubble popped, cage broken)", ring_burst())
    reg.add(f"{E}confetti", "effects", "confetti for the level-complete celebration", confetti())
