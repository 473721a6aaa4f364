"""The Bonbrio sprite set, drawn as code so every picture shares one style."""

from . import blocks, board, character, effects, obstacles, ui
from .registry import Registry

MODULES = [blocks, obstacles, board, effects, ui, character]


def build_all():
    reg = Registry()
    for m in MODULES:
        m.build(reg)
    return reg
