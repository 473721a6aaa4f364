"""The Bonbrio sprite set, drawn as code so every picture shares one style."""

from . import blocks, board, obstacles
from .registry import Registry

MODULES = [blocks, obstacles, board]


def build_all():
    reg = Registry()
    for m in MODULES:
        m.build(reg)
    return reg
