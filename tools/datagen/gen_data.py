#!/usr/bin/env python3
"""Writes the game's data files into assets/data.

    tools/datagen/gen_data.py [--out DIR] [--sim SPINS] [--only levels,models,exp,xml]

Machines: one "Cvs_Config_<theme>.csv" per theme. The ordinary pays start
from one shape per machine and are scaled so that a quick Monte Carlo of the
base game (uniform draw, weight filter, scheduled big symbols / squares /
wild changes, line evaluation) lands near the machine's base return; free
spins and bonus games add the rest. This is a first design: the outcome
simulator owns the fine tuning of the committed files.

Run with --sim 0 to skip the estimate and keep the shape unscaled.

Classic models ("mode*.csv"): with --slotsim BIN (a Release slotsim) each
model's pays are scaled until slotsim's measured return, free spins and
multipliers included, is on target:

    tools/datagen/gen_data.py --only models --slotsim build/release/bin/slotsim
"""
import argparse
import json
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# ---------------------------------------------------------------------------
# Paylines (rows count from the bottom; one row per reel).
LINES_3X5 = [
    (1, 1, 1, 1, 1), (2, 2, 2, 2, 2), (0, 0, 0, 0, 0), (2, 1, 0, 1, 2), (0, 1, 2, 1, 0),
    (1, 2, 2, 2, 1), (1, 0, 0, 0, 1), (2, 2, 1, 0, 0), (0, 0, 1, 2, 2), (1, 0, 1, 2, 1),
    (1, 2, 1, 0, 1), (2, 1, 1, 1, 2), (0, 1, 1, 1, 0), (2, 1, 2, 1, 2), (0, 1, 0, 1, 0),
    (1, 1, 2, 1, 1), (1, 1, 0, 1, 1), (2, 2, 0, 2, 2), (0, 0, 2, 0, 0), (2, 0, 0, 0, 2),
    (0, 2, 2, 2, 0), (1, 0, 2, 0, 1), (1, 2, 0, 2, 1), (2, 0, 2, 0, 2), (0, 2, 0, 2, 0),
    (0, 2, 1, 2, 0), (2, 0, 1, 0, 2), (1, 2, 1, 2, 1), (1, 0, 1, 0, 1), (0, 0, 0, 1, 2),
]
LINES_4X5 = [
    (3, 3, 3, 3, 3), (0, 0, 0, 0, 0), (2, 2, 2, 2, 2), (1, 1, 1, 1, 1), (3, 2, 1, 2, 3),
    (0, 1, 2, 1, 0), (2, 1, 0, 1, 2), (1, 2, 3, 2, 1), (3, 2, 3, 2, 3), (0, 1, 0, 1, 0),
    (2, 3, 2, 3, 2), (1, 0, 1, 0, 1), (2, 1, 2, 1, 2), (1, 2, 1, 2, 1), (3, 2, 2, 2, 3),
    (0, 1, 1, 1, 0), (2, 3, 3, 3, 2), (1, 0, 0, 0, 1), (2, 1, 1, 1, 2), (1, 2, 2, 2, 1),
    (3, 3, 2, 3, 3), (0, 0, 1, 0, 0), (2, 2, 3, 2, 2), (1, 1, 0, 1, 1), (2, 2, 1, 2, 2),
    (1, 1, 2, 1, 1), (3, 3, 1, 3, 3), (0, 0, 2, 0, 0), (2, 2, 0, 2, 2), (1, 1, 3, 1, 1),
    (3, 1, 1, 1, 3), (0, 2, 2, 2, 0), (2, 0, 0, 0, 2), (1, 3, 3, 3, 1), (2, 3, 1, 3, 2),
    (1, 0, 2, 0, 1), (2, 1, 3, 1, 2), (1, 2, 0, 2, 1), (3, 1, 3, 1, 3), (0, 2, 0, 2, 0),
    (2, 0, 2, 0, 2), (1, 3, 1, 3, 1), (3, 1, 2, 1, 3), (0, 2, 1, 2, 0), (2, 0, 1, 0, 2),
    (1, 3, 2, 3, 1), (3, 3, 2, 1, 0), (0, 0, 1, 2, 3), (3, 2, 1, 0, 0), (0, 1, 2, 3, 3),
]

MODES = ["big_wild", "small_wild", "big_symbol", "down_mode", "square_symbol",
         "change_to_wild", "change_to_big_wild", "change_to_small_wild"]
SCATTER, BONUS, WILD = 9, 10, 11

# Pay shapes for kinds 0 (highest) .. 8 (lowest): (three, four, five).
SHAPE_CLASSIC = [(25, 100, 500), (20, 75, 300), (15, 50, 200), (12, 40, 150), (10, 30, 100),
                 (8, 20, 75), (5, 15, 60), (5, 12, 50), (4, 10, 40)]
SHAPE_STEEP = [(40, 200, 1000), (25, 100, 400), (15, 60, 250), (10, 40, 150), (8, 25, 100),
               (6, 20, 80), (5, 15, 50), (4, 10, 40), (3, 8, 30)]
SHAPE_FLAT = [(20, 60, 250), (15, 50, 200), (12, 40, 150), (10, 30, 120), (8, 25, 100),
              (6, 20, 80), (5, 15, 60), (4, 12, 50), (3, 10, 40)]

# Ordinary symbol weights, kind 0 .. 8 (a larger weight makes a kind rarer).
WEIGHTS_DEFAULT = [36, 28, 22, 16, 12, 8, 4, 2, 0]
WEIGHTS_SOFT = [24, 20, 16, 12, 8, 6, 4, 2, 0]

# theme: matrix, mode, lines, pay shape, ordinary weights, base return target
MACHINES = [
    # The first machine: three-reel squares, moderate line count.
    ("Tamboro", "3x5", "square_symbol", 15, SHAPE_CLASSIC, WEIGHTS_DEFAULT, 0.72),
    ("Wolf", "3x5", "change_to_wild", 25, SHAPE_CLASSIC, WEIGHTS_DEFAULT, 0.72),
    ("Cat", "3x5", "big_wild", 9, SHAPE_FLAT, WEIGHTS_SOFT, 0.72),
    ("Jungle", "4x5", "change_to_big_wild", 40, SHAPE_CLASSIC, WEIGHTS_DEFAULT, 0.72),
    ("Vampire", "3x5", "small_wild", 25, SHAPE_STEEP, WEIGHTS_DEFAULT, 0.72),
    ("Australia", "4x5", "big_symbol", 30, SHAPE_FLAT, WEIGHTS_SOFT, 0.72),
    ("Arab", "3x5", "change_to_wild", 15, SHAPE_FLAT, WEIGHTS_DEFAULT, 0.72),
    ("Pirates", "3x5", "change_to_small_wild", 30, SHAPE_STEEP, WEIGHTS_DEFAULT, 0.72),
    ("War", "4x5", "square_symbol", 50, SHAPE_CLASSIC, WEIGHTS_DEFAULT, 0.72),
    ("Sparta", "4x5", "big_wild", 50, SHAPE_STEEP, WEIGHTS_DEFAULT, 0.72),
    ("India", "4x5", "small_wild", 40, SHAPE_CLASSIC, WEIGHTS_SOFT, 0.72),
    # Cascades pay again after each explosion: a lower base return.
    ("Europe", "3x5", "down_mode", 20, SHAPE_CLASSIC, WEIGHTS_DEFAULT, 0.58),
    ("Japan", "3x5", "big_symbol", 30, SHAPE_CLASSIC, WEIGHTS_SOFT, 0.72),
    ("Zeus", "3x5", "small_wild", 20, SHAPE_STEEP, WEIGHTS_DEFAULT, 0.72),
]


def machine_controls(matrix, mode, lines):
    """Everything but pays and ordinary weights, by reel mode."""
    m = MODES.index(mode)
    c = {}
    rows = 3 if matrix == "3x5" else 4
    # Per-reel weights of the specials in the result; wild only where the base
    # draw can produce one (modes 1..7; mode 0 gets wilds as big wilds).
    c["comm_scatter_prob"] = [360, 320, 300, 320, 360]
    c["comm_bonus_prob"] = [380, 340, 320, 340, 380]
    if m == 0:
        c["comm_small_wild_prob"] = [0, 0, 0, 0, 0]
    elif m in (2, 4, 5):
        c["comm_small_wild_prob"] = [120, 90, 80, 90, 120]
    else:
        c["comm_small_wild_prob"] = [100, 70, 60, 70, 100]
    # Filler while spinning: specials show more often than they land.
    c["invalid_scatter_prob"] = [60, 48, 40, 48, 60]
    c["invalid_bonus_prob"] = [64, 52, 44, 52, 64]
    # Quota cycles: bonus and scatter (cycle, one .. five symbols). Outcome 2
    # is the near miss; 3 and more trigger.
    c["bonus_prob"] = [150, 10, 6, 2, 0, 0]
    c["scatter_prob"] = [120, 8, 5, 1, 1, 0]
    # Big symbols per reel: cycle-tease-big. Only modes 0, 2, 4, 5 use them.
    if m == 0:
        c["big_symbol_prob"] = [(0, 0, 0), (40, 4, 2), (40, 4, 2), (40, 4, 2), (0, 0, 0)]
    elif m in (2, 4, 5):
        c["big_symbol_prob"] = [(40, 3, 1), (40, 3, 2), (40, 3, 2), (40, 3, 1), (40, 3, 1)]
    else:
        c["big_symbol_prob"] = [(0, 0, 0)] * 5
    c["five_kind_prob"] = [200, 1] if rows == 3 else [250, 1]
    c["square_symbol_prob"] = [80, 3, 2, 1] if m == 4 else [0, 0, 0, 0]
    c["change_to_wild_prob"] = [50, 2, 1, 1] if m in (5, 6) else [0, 0, 0, 0]
    c["free_wild_prob"] = [10, 3, 2, 1]
    c["change_to_multi_wild_prob"] = [20, 3, 1, 1] if m == 7 else [0, 0, 0, 0]
    c["rand_wild_multi_prob"] = [100, 55, 25, 12, 6, 2]
    return c


# ---------------------------------------------------------------------------
# Quick base-game estimate.
class Sim:
    def __init__(self, matrix, mode, lines, pays, wild_pay, weights, ctl, rng):
        self.rows = 3 if matrix == "3x5" else 4
        self.mode = MODES.index(mode)
        self.lines = (LINES_3X5 if self.rows == 3 else LINES_4X5)[:lines]
        self.pays = pays
        self.wild_pay = wild_pay
        self.weights = weights
        self.ctl = ctl
        self.rng = rng
        self.kinds = 11 if self.mode in (0, 2, 4, 5) else 12
        self.big_kind = {0: 11, 2: 0, 4: 0, 5: 0}.get(self.mode, 12)

    def ordinary(self):
        if self.mode in (2, 4, 5):
            return self.rng.randrange(8) + 1
        return self.rng.randrange(9)

    def weight(self, kind, reel):
        if kind <= 8:
            return self.weights[kind]
        key = {SCATTER: "comm_scatter_prob", BONUS: "comm_bonus_prob",
               WILD: "comm_small_wild_prob"}[kind]
        return self.ctl[key][reel]

    def filtered(self, kind, reel):
        w = self.weight(kind, reel)
        if w == 0:
            return kind
        if w < 0:
            return self.ordinary()
        if self.rng.randrange(w + 12) < 12:
            return kind
        while True:
            k = self.ordinary()
            if k != kind:
                return k

    def draw(self):
        g = [[0] * 5 for _ in range(self.rows)]
        off = 1 if self.mode in (2, 4, 5) else 0
        for reel in range(5):
            for row in range(self.rows):
                g[row][reel] = self.filtered(self.rng.randrange(self.kinds) + off, reel)
        return g

    def features(self, g):
        R = self.rows
        mult = {}
        if self.mode in (0, 2, 4, 5):
            for reel, (cyc, _tease, big) in enumerate(self.ctl["big_symbol_prob"]):
                if cyc and self.rng.random() < big / cyc:
                    o = self.rng.randrange(2 * (R - 1)) + 1 - R
                    rows = range(o, R) if o > 0 else range(0, R + o)
                    for r in rows:
                        g[r][reel] = self.big_kind
        if self.mode == 4:
            cyc, one, two, sq = self.ctl["square_symbol_prob"]
            x = self.rng.randrange(cyc)
            n = 1 if x < one else 2 if x < one + two else 3 if x < one + two + sq else 0
            for reel in range(n):
                for r in range(R):
                    g[r][reel] = 0
        if self.mode in (5, 6):
            cyc, a, b, c3 = self.ctl["change_to_wild_prob"]
            x = self.rng.randrange(cyc)
            n = 1 if x < a else 2 if x < a + b else 3 if x < a + b + c3 else 0
            ok = [reel for reel in range(5) if all(g[r][reel] != 0 for r in range(R))]
            if n and len(ok) >= n:
                for reel in self.rng.sample(ok, n):
                    for r in range(R):
                        g[r][reel] = WILD
        if self.mode == 7:
            base, *counts = self.ctl["change_to_multi_wild_prob"]
            x = self.rng.randrange(base)
            n, acc = 0, 0
            for i, cnt in enumerate(counts):
                acc += cnt
                if x < acc:
                    n = i + 1
                    break
            cells = [(r, c) for r in range(R) for c in range(5) if g[r][c] not in (9, 10, 11)]
            total, *w = self.ctl["rand_wild_multi_prob"]
            for (r, c) in self.rng.sample(cells, min(n, len(cells))):
                y, acc, m = self.rng.randrange(total), 0, 0
                for i, wi in enumerate(w):
                    acc += wi
                    if y < acc:
                        m = i + 1
                        break
                g[r][c] = WILD
                mult[(r, c)] = max(m, 1)
        return mult

    def line_win(self, cells, m):
        kinds = [c[0] for c in cells]
        # wild line before a scatter or bonus
        win = 0
        lead = 0
        while lead < 5 and kinds[lead] == WILD:
            lead += 1
        if 3 <= lead < 5 and kinds[lead] in (SCATTER, BONUS):
            win += self.wild_pay[lead - 3] * m
        k = next((x for x in kinds if x != WILD), kinds[4])
        if k in (SCATTER, BONUS):
            return win
        sub = [k if x == WILD else x for x in kinds]
        run = 1
        while run < 5 and sub[run] == sub[run - 1]:
            run += 1
        if run >= 3:
            pay = self.wild_pay if k == WILD else self.pays[k] if k <= 8 else (0, 0, 0)
            win += pay[run - 3] * m
        return win

    def spin(self):
        g = self.draw()
        mult = self.features(g)
        total = 0
        for line in self.lines:
            cells = [(g[line[reel]][reel], reel) for reel in range(5)]
            m = 1
            for reel in range(5):
                m *= mult.get((line[reel], reel), 1)
            total += self.line_win(cells, m)
        return total

    def rtp(self, spins):
        s = 0
        for _ in range(spins):
            s += self.spin()
        return s / (spins * len(self.lines))


def nice(v):
    """Pays that read well on a pay table."""
    if v < 20:
        return max(1, int(round(v)))
    if v < 200:
        return int(5 * round(v / 5))
    return int(10 * round(v / 10))


def scaled(shape, f):
    return [tuple(nice(v * f) for v in t) for t in shape]


def feature_return(ctl, base):
    """Rough return of free spins and bonus games per spin, in total bets."""
    cyc, _o1, _o2, s3, s4, s5 = ctl["scatter_prob"]
    fs = (s3 * 5 + s4 * 8 + s5 * 10) / cyc * base
    bcyc, _b1, _b2, b3, b4, b5 = ctl["bonus_prob"]
    bonus = (b3 + b4 + b5) / bcyc * 10.0  # a bonus game pays about ten total bets
    return fs + bonus


def design_machine(spec, spins, rng):
    theme, matrix, mode, lines, shape, weights, target = spec
    ctl = machine_controls(matrix, mode, lines)
    wild = (20, 100, 1000)
    pays = shape
    est = None
    if spins > 0:
        for _ in range(4):
            sim = Sim(matrix, mode, lines, pays, wild, weights, ctl, rng)
            est = sim.rtp(spins)
            if est <= 0:
                break
            f = target / est
            if abs(f - 1) < 0.03:
                break
            pays = scaled(pays, f)
        sim = Sim(matrix, mode, lines, pays, wild, weights, ctl, rng)
        est = sim.rtp(spins)
    return theme, matrix, mode, lines, pays, wild, weights, ctl, est


def write_level(out, d):
    theme, matrix, mode, lines, pays, wild, weights, ctl, _est = d
    triple = lambda t: "-".join(str(v) for v in t)
    ints = lambda v: ";".join(str(x) for x in v)
    rows = [
        ("level_idx", theme),
        ("matarix_mode", matrix),
        ("slot_mode", mode),
        ("comm_symbol_score", ";".join(triple(p) for p in pays)),
        ("spec_symbol_score", ";".join(triple(p) for p in [(2, 5, 20), (2, 5, 20), wild])),
        ("line_num", str(lines)),
        ("game_ui_name", "GameScreen%s.ccbi" % theme),
        ("comm_small_wild_prob", ints(ctl["comm_small_wild_prob"])),
        ("comm_bonus_prob", ints(ctl["comm_bonus_prob"])),
        ("comm_scatter_prob", ints(ctl["comm_scatter_prob"])),
    ]
    for i in range(9):
        rows.append(("comm_symbol_prob_%d" % (9 - i), str(weights[i])))
    rows += [
        ("bonus_prob", ints(ctl["bonus_prob"])),
        ("scatter_prob", ints(ctl["scatter_prob"])),
        ("big_symbol_prob", ";".join(triple(t) for t in ctl["big_symbol_prob"])),
        ("five_kind_prob", ints(ctl["five_kind_prob"])),
        ("invalid_bonus_prob", ints(ctl["invalid_bonus_prob"])),
        ("invalid_scatter_prob", ints(ctl["invalid_scatter_prob"])),
        ("square_symbol_prob", ints(ctl["square_symbol_prob"])),
        ("change_to_wild_prob", ints(ctl["change_to_wild_prob"])),
        ("free_wild_prob", ints(ctl["free_wild_prob"])),
        ("change_to_multi_wild_prob", ints(ctl["change_to_multi_wild_prob"])),
        ("rand_wild_multi_prob", ints(ctl["rand_wild_multi_prob"])),
    ]
    path = os.path.join(out, "Cvs_Config_%s.csv" % theme)
    with open(path, "w", newline="\n") as f:
        for k, v in rows:
            f.write("%s,%s\n" % (k, v))


# ---------------------------------------------------------------------------
# Classic models. Wild items: flag-threeScore-multiplier-freeSpins-fill-move.
RWB = (5, 2, 3)  # red, white, blue


def model(name, lines, bar, seven, normal, wild=None, free=None, wild_fill=None,
          wild_seven=None, jackpot=0, jackpot_prob=(0, 0, 0, 0, 0),
          wild_all=(100, 5, 1, 0, 1, 0), wild_each=None, wild_each_free=None,
          middle=(3, 3, 3), bar_color=RWB, seven_color=RWB):
    rows = [("model_idx", name), ("line_num", str(lines)), ("matarix_mode", "3x3"),
            ("symbol_bar_score", ";".join(map(str, bar))),
            ("symbol_bar_color", ";".join(map(str, bar_color))),
            ("symbol_seven_score", ";".join(map(str, seven))),
            ("symbol_seven_color", ";".join(map(str, seven_color))),
            ("symbol_normal_prob", ";".join(map(str, normal)))]
    if wild:
        rows.append(("wild_symbol_score", ";".join("-".join(map(str, w)) for w in wild)))
    if wild_fill is not None:
        rows.append(("wild_fill_score", str(wild_fill)))
    if wild_seven:
        rows.append(("wild_seven_score", "-".join(map(str, wild_seven))))
    if free:
        rows.append(("symbol_free_score", ";".join("-".join(map(str, w)) for w in free)))
    rows.append(("jack_pot_score", str(jackpot)))
    rows.append(("jackpot_prob", "-".join(map(str, jackpot_prob))))
    rows.append(("wild_symbol_all_prob", "-".join(map(str, wild_all))))
    nwild = len(wild) if wild else 1
    if wild_each is None:
        wild_each = [100] + [100 // nwild + (100 % nwild if i == 0 else 0) for i in range(nwild)]
    rows.append(("wild_each_prob", ";".join(map(str, wild_each))))
    if free:
        if wild_each_free is None:
            wild_each_free = [100] + [100 // len(free) + (100 % len(free) if i == 0 else 0)
                                      for i in range(len(free))]
        rows.append(("wild_each_free_prob", ";".join(map(str, wild_each_free))))
    rows.append(("normal_line_middle_prob", "-".join(map(str, middle))))
    return rows


def classic_models():
    # bar / seven: three same-symbol pays, same-base pay, same-colour pay, move.
    # Scores are coins per line at the first bet of the ladder (100): a score
    # of 100 returns the spin's cost.
    bar = (200, 300, 400, 50, 100, 0)
    seven = (800, 1200, 2000, 150, 300, 0)
    normal = (100, 26, 22, 20, 12, 11, 9)
    return {
        "mode101.csv": model("JackPot", 5, bar, seven, normal,
                             wild=[(1, 1000, 2, 0, 0, 0)], jackpot=10000,
                             jackpot_prob=(400, 8, 4, 2, 1)),
        "mode102.csv": model("WildFillReel", 3, bar, seven, normal, wild_fill=600,
                             wild_all=(100, 4, 1, 0, 1, 0)),
        "mode103.csv": model("WildTenPay", 5, bar, seven, normal,
                             wild=[(1, 1500, 2, 0, 0, 0), (1, 2500, 5, 0, 0, 0)],
                             wild_each=[100, 75, 25], wild_all=(100, 3, 1, 0, 1, 0)),
        "mode104.csv": model("WildTriplePay", 3, bar, seven, normal,
                             wild=[(1, 1200, 3, 0, 0, 0)], wild_all=(100, 4, 1, 0, 1, 0)),
        "mode105.csv": model("Bouns", 5, bar, seven, normal,
                             wild=[(1, 1000, 2, 0, 0, 4)], jackpot_prob=(150, 10, 5, 2, 1),
                             wild_all=(100, 4, 1, 0, 1, 0)),
        "mode106.csv": model("WildFiveFree", 5, bar, seven, normal,
                             wild=[(1, 1000, 2, 0, 0, 0)],
                             free=[(1, 500, 1, 5, 0, 0)], wild_each_free=[100, 100],
                             wild_all=(100, 4, 1, 0, 1, 2)),
        "mode107.csv": model("WildTwelvePay", 5, bar, seven, normal,
                             wild=[(1, 1500, 3, 0, 0, 0), (1, 2000, 4, 0, 0, 0)],
                             wild_each=[100, 60, 40], wild_all=(100, 2, 1, 0, 1, 0)),
        "mode108.csv": model("SpinTilWin", 3, bar, seven, normal,
                             wild=[(1, 1000, 2, 0, 0, 0)],
                             free=[(1, 500, 1, 100, 0, 0)], wild_each_free=[100, 100],
                             wild_all=(100, 4, 1, 0, 1, 2)),
        "mode109.csv": model("WildSevenPay", 5, bar, seven, normal,
                             wild_seven=(1, 1500, 7, 0, 0, 0), wild_each=[100, 100],
                             wild_all=(100, 2, 0, 0, 1, 0)),
        "mode10.csv": model("JackPotLite", 3, bar, seven, normal,
                            wild=[(1, 800, 2, 0, 0, 0)], wild_all=(100, 5, 1, 0, 1, 0)),
        "mode1.csv": model("Simple", 1, (300, 450, 600, 80, 150, 0),
                           (1200, 1800, 3000, 250, 450, 0), normal,
                           wild=[(1, 1500, 2, 0, 0, 0)], wild_all=(100, 6, 2, 0, 1, 0),
                           middle=(3, 3, 3)),
    }


SCALED_MODEL_KEYS = ("symbol_bar_score", "symbol_seven_score")


def nice_pay(v):
    """Classic pays: whole coins below 100, then fives and tens, fine enough
    for the scale search to land near its target."""
    if v < 100:
        return max(1, int(round(v)))
    if v < 1000:
        return int(5 * round(v / 5))
    return int(10 * round(v / 10))


def scale_model(rows, f):
    """Pays of the ordinary symbols and the jackpot times f (move directions stay)."""
    out = []
    for k, v in rows:
        if k in SCALED_MODEL_KEYS:
            vals = [int(x) for x in v.split(";")]
            vals = [nice_pay(x * f) if i < 5 and x else x for i, x in enumerate(vals)]
            v = ";".join(map(str, vals))
        elif k == "jack_pot_score" and int(v):
            v = str(nice_pay(int(v) * f))
        out.append((k, v))
    return out


def write_model(path, rows):
    with open(path, "w", newline="\n") as f:
        for k, v in rows:
            f.write("%s,%s\n" % (k, v))


MODEL_NUMBER = {"mode101.csv": 0, "mode102.csv": 1, "mode103.csv": 2, "mode104.csv": 3, "mode105.csv": 4,
                "mode106.csv": 5, "mode107.csv": 6, "mode108.csv": 7, "mode109.csv": 8, "mode10.csv": 9,
                "mode1.csv": 10}


def measure_model(slotsim, out, model, spins, seed, threads):
    """The model's return as the game plays it: slotsim over the files in out."""
    env = dict(os.environ, TAMBORO_DATA_DIR=out)
    cmd = [slotsim, "--classic", str(model), "--spins", str(spins), "--seed", str(seed), "--json"]
    if threads:
        cmd += ["--threads", str(threads)]
    res = subprocess.run(cmd, capture_output=True, text=True, env=env)
    if res.returncode != 0:
        sys.exit("slotsim failed on classic model %d: %s" % (model, res.stderr))
    return json.loads(res.stdout)["rtp"]


def write_models(out, spins, slotsim=None, threads=0, only=None):
    """Writes the classic models; with a slotsim binary, scales each one's
    ordinary and jackpot pays until its measured return (free spins and the
    multipliers included) is CLASSIC_TARGET. The draws do not depend on the
    pays, so with one seed the return rises with the scale: a bracketed
    secant search finds it in a few runs."""
    for fname, base in classic_models().items():
        if only and fname not in only:
            continue
        path = os.path.join(out, fname)
        write_model(path, base)
        if not slotsim or spins <= 0:
            continue
        model = MODEL_NUMBER[fname]

        def at(f):
            write_model(path, scale_model(base, f))
            return measure_model(slotsim, out, model, spins, 1, threads)

        lo, hi = (1.0, at(1.0)), None
        if lo[1] > CLASSIC_TARGET:
            lo, hi = None, lo
        best = lo or hi
        f = CLASSIC_TARGET / best[1] if best[1] > 0 else 1.0
        for _ in range(12):
            r = at(f)
            if abs(r - CLASSIC_TARGET) < abs(best[1] - CLASSIC_TARGET):
                best = (f, r)
            if abs(r - CLASSIC_TARGET) < CLASSIC_TOLERANCE:
                break
            if r < CLASSIC_TARGET:
                lo = (f, r)
            else:
                hi = (f, r)
            if lo and hi:
                g = lo[0] + (CLASSIC_TARGET - lo[1]) * (hi[0] - lo[0]) / (hi[1] - lo[1]) if hi[1] != lo[1] else lo[0]
                # Stay inside the bracket, away from its ends.
                g = min(max(g, lo[0] + 0.1 * (hi[0] - lo[0])), hi[0] - 0.1 * (hi[0] - lo[0]))
            else:
                g = f * CLASSIC_TARGET / r if r > 0 else f * 2
            if abs(g - f) < 1e-4:
                break
            f = g
        write_model(path, scale_model(base, best[0]))
        print("%-12s scale %.3f  return %.4f" % (fname, best[0], best[1]))
        sys.stdout.flush()


# ---------------------------------------------------------------------------
# Measured return the classic models are tuned to, and how close is enough.
CLASSIC_TARGET = 0.955
CLASSIC_TOLERANCE = 0.004

# ---------------------------------------------------------------------------
# Experience, rewards and bet ladders, one row per map level.
MAP_LEVELS = 199
BET_STEPS = [100, 200, 300, 500, 1000, 2000, 3000, 5000, 10000, 20000, 30000, 50000, 100000]


def round_to(v, step):
    return int(step * max(1, round(v / step)))


def experience_rows():
    rows = []
    for level in range(1, MAP_LEVELS + 1):
        need = round_to(60 * level ** 1.55 + 40, 10)
        reward = round_to(2000 * level ** 1.25, 100)
        # Five steps at level 1, one more every eleven levels.
        steps = min(len(BET_STEPS), 5 + (level - 1) // 11)
        rows.append((level, need, reward, BET_STEPS[:steps]))
    # Thresholds must grow strictly; rounding can make neighbours equal.
    for i in range(1, len(rows)):
        if rows[i][1] <= rows[i - 1][1]:
            rows[i] = (rows[i][0], rows[i - 1][1] + 10, rows[i][2], rows[i][3])
    return rows


def write_experience(out):
    with open(os.path.join(out, "each_level_experience.csv"), "w", newline="\n") as f:
        for level, need, reward, ladder in experience_rows():
            f.write("%d,%d,%d,%s\n" % (level, need, reward, ";".join(map(str, ladder))))


NEW_PLAYER = {
    "coinNum": "500000",
    "diamondNum": "10",
    "tableTime": "0",
    "currLevelNum": "1",
    "betNum": "100",
    "experValue": "0",
    "starNum": "0",
    "totalSpinNum": "0",
}


def write_settings(out):
    with open(os.path.join(out, "gameInfoConfig.xml"), "w", newline="\n") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<gameInfo>\n  <player>\n')
        for k, v in NEW_PLAYER.items():
            f.write("    <%s>%s</%s>\n" % (k, v, k))
        f.write("  </player>\n</gameInfo>\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.join(ROOT, "assets", "data"))
    ap.add_argument("--sim", type=int, default=20000)
    ap.add_argument("--only", default="levels,models,exp,xml")
    ap.add_argument("--seed", type=int, default=20240601)
    ap.add_argument("--slotsim", help="slotsim binary (Release build) that measures the classic models")
    ap.add_argument("--model-spins", type=int, default=2000000, help="paid spins per classic measurement")
    ap.add_argument("--threads", type=int, default=3)
    ap.add_argument("--models", help="only these model files (mode105.csv,...)")
    a = ap.parse_args()
    os.makedirs(a.out, exist_ok=True)
    parts = set(a.only.split(","))
    rng = random.Random(a.seed)
    if "levels" in parts:
        for spec in MACHINES:
            d = design_machine(spec, a.sim, rng)
            write_level(a.out, d)
            est = d[-1]
            if est is not None:
                total = est + feature_return(d[7], est)
                print("%-10s %s %-21s %2d lines  base %.3f  with features ~%.3f"
                      % (d[0], d[1], d[2], d[3], est, total))
    if "models" in parts:
        write_models(a.out, a.model_spins, a.slotsim, a.threads, a.models.split(",") if a.models else None)
    if "exp" in parts:
        write_experience(a.out)
    if "xml" in parts:
        write_settings(a.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
