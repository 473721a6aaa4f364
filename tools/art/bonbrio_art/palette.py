"""The game's colours. docs/art.md lists the same values; change both together."""


def _rgb(hexstr):
    h = hexstr.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#" + "".join(f"{max(0, min(255, round(c))):02x}" for c in rgb)


def mix(a, b, t):
    """Blend colour a towards b by t (0 = a, 1 = b)."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


class Tone:
    """Five shades of one candy colour, from the highlight to the outline."""

    def __init__(self, name, light, base, dark, deep, glow=None):
        self.name = name
        self.light = light
        self.base = base
        self.dark = dark
        self.deep = deep
        self.glow = glow or lighten(light, 0.5)


# Colour index order: 0 Yellow, 1 Blue, 2 Red, 3 Green, 4 Purple, 5 Orange.
COLORS = [
    Tone("yellow", "#fff27a", "#ffcc1f", "#f29a00", "#a85a00"),
    Tone("blue", "#8fe0ff", "#2fa6ff", "#1a62e0", "#123a8f"),
    Tone("red", "#ff9aa6", "#ff3f5e", "#d01540", "#7e0a2a"),
    Tone("green", "#c4f77f", "#52cf3f", "#1e9638", "#0f5c27"),
    Tone("purple", "#e2b8ff", "#a85cf5", "#6a2bcf", "#3f1686"),
    Tone("orange", "#ffce85", "#ff8c26", "#e3540e", "#8f3006"),
]

COLOR_NAMES = [c.name for c in COLORS]

# Emblem drawn inside every coloured piece, so colours never depend on hue alone.
EMBLEMS = ["star", "drop", "heart", "triangle", "diamond", "circle"]

# Shared non-colour tones.
INK = "#4a1838"          # warm dark used for outlines of neutral pieces and for soft shadows
SHADOW = "#3a0f33"       # drop shadows (always drawn semi-transparent)
WHITE = "#ffffff"
CREAM = "#fff6e8"        # panel fill
CREAM_DARK = "#f3dcc0"
PINK = "#ff6fae"         # primary UI accent (frames, headers)
PINK_LIGHT = "#ffc2dc"
PINK_DARK = "#d83a82"
PINK_DEEP = "#8c1f55"
MINT = "#5fe0b5"
GOLD = "#ffd23f"
GOLD_LIGHT = "#fff3a8"
GOLD_DARK = "#e09a0c"
GOLD_DEEP = "#9a5a00"
CHOCOLATE = "#7a3f22"
CHOCOLATE_LIGHT = "#b86a3c"
CHOCOLATE_DARK = "#4a2210"
STEEL_LIGHT = "#f4f1fa"
STEEL = "#b9b3cc"
STEEL_DARK = "#6f6888"
STEEL_DEEP = "#443d5c"
BOARD = "#3b2466"        # board background tile
BOARD_LIGHT = "#5a3a8c"
FRAME_LIGHT = "#fff4fa"
FRAME = "#ffb3d6"
FRAME_DARK = "#f0609e"

# Buttons: (light, base, dark, deep).
BUTTONS = {
    "green": ("#b8f57a", "#5acb2e", "#2f9a1c", "#1d6414"),
    "pink": ("#ffc0dd", "#ff5fa5", "#d8327c", "#8c1f55"),
    "blue": ("#a8e6ff", "#35a9ff", "#1d66d8", "#123f8c"),
    "orange": ("#ffd390", "#ff9a2e", "#e05a10", "#8f3306"),
    "purple": ("#e0c0ff", "#a965f2", "#6b33c9", "#421b85"),
    "disabled": ("#eeeaf2", "#c3bccd", "#958ca3", "#5f5870"),
}

# Shared tones listed in docs/art.md with what they are for.
SHARED_USES = [
    ("INK", "outlines of neutral pieces"),
    ("SHADOW", "every drop shadow, drawn at 20-40 % opacity"),
    ("CREAM", "panel insides"),
    ("PINK", "interface accent: panel frames, ribbons, map pins"),
    ("PINK_DARK", "accent shade"),
    ("PINK_DEEP", "accent outlines"),
    ("GOLD", "stars, coins, locks, glows"),
    ("GOLD_DARK", "gold shade"),
    ("GOLD_DEEP", "gold outlines"),
    ("STEEL", "cage bars, metal parts"),
    ("BOARD", "board background tile (86 % opacity)"),
    ("FRAME", "board frame band"),
    ("FRAME_DARK", "board frame band shade"),
]
