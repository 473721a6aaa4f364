"""The Bonbrio sprite set, drawn as code so every picture shares one style."""

from . import blocks, board, character, effects, mapart, obstacles, rewards, ui
from .registry import Registry

MODULES = [blocks, obstacles, board, effects, ui, mapart, rewards, character]


def build_all():
    reg = Registry()
    for m in MODULES:
        m.build(reg)
    return reg
