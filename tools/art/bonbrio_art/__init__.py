"""The Bonbrio sprite set, drawn as code so every picture shares one style."""

from . import (ability_screens, blocks, board, character, effects, flow, mapart, obstacles, rewards,
               ui)
from .registry import Registry

MODULES = [blocks, obstacles, board, effects, ui, mapart, rewards, ability_screens, character,
           flow]


def build_all():
    reg = Registry()
    for m in MODULES:
        m.build(reg)
    return reg
