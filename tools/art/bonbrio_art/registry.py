"""Collects every generated picture with its category and a one-line description."""


class Registry:
    def __init__(self):
        self.items = []  # (path, category, description, svg text)
        self._paths = set()

    def add(self, path, category, description, svg):
        """path is the resource path without extension, e.g. "Sprites/Blocks/Block#0"."""
        if path in self._paths:
            raise ValueError(f"duplicate sprite {path}")
        self._paths.add(path)
        self.items.append((path, category, description, svg.render()))

    def categories(self):
        order = []
        for _, cat, _, _ in self.items:
            if cat not in order:
                order.append(cat)
        return order
