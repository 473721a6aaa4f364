#!/usr/bin/env python3
"""Writes every SVG sprite of the game under resources/Sprites/ and its manifest.

    python3 tools/art/gen_sprites.py            # regenerate in place
    python3 tools/art/gen_sprites.py --check    # exit 1 if the files on disk are out of date

Only the Python standard library is used. Pictures are drawn by the modules in bonbrio_art/;
docs/art.md describes the palette, sizes and names they follow.
"""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from bonbrio_art import build_all, palette  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
RESOURCES = os.path.join(ROOT, "resources")
SPRITES = os.path.join(RESOURCES, "Sprites")
MANIFEST = os.path.join(SPRITES, "manifest.json")
ART_DOC = os.path.join(ROOT, "docs", "art.md")


def manifest_text(reg):
    cats = {}
    for path, cat, _, _ in reg.items:
        cats.setdefault(cat, []).append(path)
    doc = {
        "format": "Resource paths relative to resources/, without the .svg extension.",
        "categories": cats,
    }
    return json.dumps(doc, indent=2, ensure_ascii=False) + "\n"


def palette_table():
    rows = ["| Index | Colour | Emblem | Light | Base | Dark | Deep (outline) |",
            "|---|---|---|---|---|---|---|"]
    for i, (tone, emblem) in enumerate(zip(palette.COLORS, palette.EMBLEMS)):
        rows.append(f"| {i} | {tone.name.capitalize()} | {emblem} | `{tone.light}` | `{tone.base}` | "
                    f"`{tone.dark}` | `{tone.deep}` |")
    rows += ["", "| Button | Light | Base | Dark | Deep |", "|---|---|---|---|---|"]
    for name, (a, b, c, d) in palette.BUTTONS.items():
        rows.append(f"| {name} | `{a}` | `{b}` | `{c}` | `{d}` |")
    rows += ["", "| Shared tone | Value | Use |", "|---|---|---|"]
    for name, use in palette.SHARED_USES:
        rows.append(f"| `{name}` | `{getattr(palette, name)}` | {use} |")
    return "\n".join(rows)


def sprite_list(reg):
    out = []
    cats = {}
    for path, cat, desc, text in reg.items:
        cats.setdefault(cat, []).append((path, desc, text))
    for cat, items in cats.items():
        out += [f"**{cat}** ({len(items)})", "", "| Resource path | View box | Shows |", "|---|---|---|"]
        for path, desc, text in items:
            vb = text.split('viewBox="0 0 ', 1)[1].split('"', 1)[0].replace(" ", " x ")
            out.append(f"| `{path}` | {vb} | {desc} |")
        out.append("")
    out.append(f"{len(reg.items)} pictures in all.")
    return "\n".join(out)


def replace_section(text, name, body):
    begin, end = f"<!-- {name}:begin -->", f"<!-- {name}:end -->"
    if begin not in text or end not in text:
        return text
    head, rest = text.split(begin, 1)
    _, tail = rest.split(end, 1)
    return f"{head}{begin}\n{body}\n{end}{tail}"


def planned_files(reg):
    files = {os.path.join(RESOURCES, path + ".svg"): text for path, _, _, text in reg.items}
    files[MANIFEST] = manifest_text(reg)
    try:
        with open(ART_DOC, encoding="utf-8") as f:
            doc = f.read()
        doc = replace_section(doc, "palette", palette_table())
        files[ART_DOC] = replace_section(doc, "sprites", sprite_list(reg))
    except FileNotFoundError:
        pass
    return files


def previously_generated():
    """Files the last run wrote, from its manifest. Other SVGs under Sprites/ are not ours and
    are never touched."""
    try:
        with open(MANIFEST, encoding="utf-8") as f:
            doc = json.load(f)
    except (FileNotFoundError, ValueError):
        return set()
    paths = set()
    for group in doc.get("categories", {}).values():
        for p in group:
            paths.add(os.path.join(RESOURCES, p + ".svg"))
    return paths


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="only compare, write nothing")
    ap.add_argument("--list", action="store_true", help="print path, category, description")
    args = ap.parse_args()

    reg = build_all()
    if args.list:
        for path, cat, desc, _ in reg.items:
            print(f"{cat}\t{path}\t{desc}")
        return 0
    files = planned_files(reg)
    stale = sorted(p for p in previously_generated() - set(files) if os.path.exists(p))
    changed = []
    for path, text in files.items():
        try:
            with open(path, encoding="utf-8") as f:
                if f.read() == text:
                    continue
        except FileNotFoundError:
            pass
        changed.append(path)
    if args.check:
        for p in changed:
            print("out of date:", os.path.relpath(p, ROOT))
        for p in stale:
            print("no longer generated:", os.path.relpath(p, ROOT))
        return 1 if changed or stale else 0
    for path in changed:
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(files[path])
    for path in stale:
        print("removed", os.path.relpath(path, ROOT))
        os.remove(path)
    print(f"{len(reg.items)} sprites, {len(changed)} written, {len(stale)} removed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
