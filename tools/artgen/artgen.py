#!/usr/bin/env python3
"""Writes every SVG picture of the game below assets/art/.

Developer tool only: its output is committed, so a build never needs
python.  Run from anywhere:  python3 tools/artgen/artgen.py [--only WHAT]
WHAT is a comma list of: symbols, spin, digits, ui, scenes, store, rewards, bonus, classic, bonus_flipdeal, treasure (default all),
or a theme name to rebuild just that theme's symbols.
"""

import os
import sys
import importlib

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ART = os.path.join(ROOT, "assets", "art")

import frames  # noqa: E402

THEMES = ["Tamboro", "Wolf", "Cat", "Jungle", "Vampire", "Australia", "Arab", "Pirates", "War", "Sparta",
          "India", "Europe", "Japan", "Zeus"]
# Any other th_<name>.py next to this file is picked up after these, named
# by its THEME["name"] or its capitalised file name.
for _fn in sorted(os.listdir(HERE)):
    if _fn.startswith("th_") and _fn.endswith(".py"):
        _n = _fn[3:-3]
        if _n not in [t.lower() for t in THEMES]:
            _mod = importlib.import_module("th_" + _n)
            THEMES.append(_mod.THEME.get("name", _n.capitalize()))
KINDS = ["9", "8", "7", "6", "5", "4", "3", "2", "1", "Scatter", "Bonus", "Wild"]


def write(rel, svg):
    path = os.path.join(ART, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = svg.render() if hasattr(svg, "render") else svg
    with open(path, "w", encoding="utf-8") as fh:
        fh.write(data)


def theme_module(name):
    try:
        return importlib.import_module("th_" + name.lower()).THEME
    except ModuleNotFoundError:
        return None


def build_symbols(only=None):
    for t in THEMES:
        if only and t not in only:
            continue
        th = theme_module(t)
        if th is None:
            print("artgen: no art module for", t)
            continue
        for k in KINDS:
            svg = frames.symbol(k, th["pal"], th["art"][k])
            write("symbols/%s/Socre_%s_%s.svg" % (t, t, k), svg)


def main(argv):
    what = set(["symbols", "spin", "digits", "ui", "scenes", "store", "rewards", "bonus", "classic", "bonus_flipdeal", "bonusa", "bonus_race", "treasure"])
    only_themes = None
    if len(argv) > 2 and argv[1] == "--only":
        req = set(argv[2].split(","))
        only_themes = [t for t in THEMES if t in req]
        what = req - set(THEMES)
        if only_themes:
            what.add("symbols")
    if "symbols" in what:
        build_symbols(only_themes)
    if "classic" in what:
        import classic_symbols
        classic_symbols.build(write, os.path.join(ROOT, "assets", "data"))
    for mod in ("spin", "digits", "ui", "scenes", "store", "rewards", "bonus", "bonus_flipdeal", "bonusa", "bonus_race", "treasure"):
        if mod in what and os.path.exists(os.path.join(HERE, "gen_%s.py" % mod)):
            importlib.import_module("gen_" + mod).build(write, THEMES, theme_module)
    if "bonus_fish" in what or len(argv) <= 2: importlib.import_module("gen_bonus_fish").build(write, THEMES, theme_module)


if __name__ == "__main__":
    main(sys.argv)
