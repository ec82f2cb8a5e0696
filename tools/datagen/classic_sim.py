#!/usr/bin/env python3
"""Rough return estimate of the classic models, read from the files.

    tools/datagen/classic_sim.py [--spins N] [files...]

Follows the classic generator and line scoring closely enough to size the
pays: jackpot / bonus stage, wild stage, ordinary stage, then every active
line scored (three wilds, diamonds, same symbol, family, colour) with the
wild multipliers, at the first bet of the ladder. Free spins won by wilds or
bonus symbols are valued at the base return per spin. Returns are per unit
of the spin's cost (10 x bet).
"""
import argparse
import glob
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "data"))
LINES = [(1, 1, 1), (0, 0, 0), (2, 2, 2), (0, 1, 2), (2, 1, 0)]
BLANK, UNSET = 10, 11
MODE_OF = {"mode101.csv": 0, "mode102.csv": 1, "mode103.csv": 2, "mode104.csv": 3, "mode105.csv": 4,
           "mode106.csv": 5, "mode107.csv": 6, "mode108.csv": 7, "mode109.csv": 8, "mode10.csv": 9,
           "mode1.csv": 10}


def ints(v, sep):
    return [int(x) if x.strip().lstrip("-").isdigit() else 0 for x in v.split(sep)] if v else []


def wild(item, seven=False):
    v = ints(item, "-") + [0] * 6
    return {"wild": v[0] != 0, "three": v[1], "mult": v[2] or 1, "free": v[3], "fill": v[4] != 0,
            "seven": seven}


def load(path):
    m = {"lines": 1, "bar": [0] * 6, "seven": [0] * 6, "barc": [0] * 3, "sevc": [0] * 3, "wilds": [],
         "frees": [], "jackpot": 0, "jp": [], "wall": [], "weach": [], "wfree": [], "normal": [],
         "middle": [3, 3, 3]}
    for line in open(path):
        k, _, v = line.strip().partition(",")
        if k == "line_num":
            m["lines"] = int(v)
        elif k in ("symbol_bar_score", "symbol_seven_score", "symbol_bar_color", "symbol_seven_color"):
            key = {"symbol_bar_score": "bar", "symbol_seven_score": "seven", "symbol_bar_color": "barc",
                   "symbol_seven_color": "sevc"}[k]
            for i, x in enumerate(ints(v, ";")[:len(m[key])]):
                m[key][i] = x
        elif k == "symbol_normal_prob":
            m["normal"] = ints(v, ";")
        elif k == "wild_symbol_score":
            m["wilds"] = [wild(i) for i in v.split(";")]
        elif k == "symbol_free_score":
            m["frees"] = [wild(i) for i in v.split(";")]
        elif k == "wild_fill_score":
            m["wilds"] = [{"wild": True, "three": int(v), "mult": 1, "free": 0, "fill": True, "seven": False}]
        elif k == "wild_seven_score":
            m["wilds"] = [wild(v, True)]
        elif k == "jack_pot_score":
            m["jackpot"] = int(v)
        elif k == "jackpot_prob":
            m["jp"] = ints(v, "-")
        elif k == "wild_symbol_all_prob":
            m["wall"] = ints(v, "-")
        elif k == "wild_each_prob":
            m["weach"] = ints(v, ";")
        elif k == "wild_each_free_prob":
            m["wfree"] = ints(v, ";")
        elif k == "normal_line_middle_prob":
            for i, x in enumerate(ints(v, "-")[:3]):
                m["middle"][i] = x
    return m


class Classic:
    def __init__(self, m, mode, rng):
        self.m, self.mode, self.rng = m, mode, rng
        self.ordinary = []  # (kind, family, colour, same, base, colourScore)
        for i in range(3):
            if m["bar"][i]:
                self.ordinary.append(dict(kind=i, fam="bar", col=m["barc"][i], same=m["bar"][i],
                                          base=m["bar"][3], colour=m["bar"][4]))
        for i in range(3):
            if m["seven"][i]:
                self.ordinary.append(dict(kind=3 + i, fam="seven", col=m["sevc"][i], same=m["seven"][i],
                                          base=m["seven"][3], colour=m["seven"][4]))
        self.lines = LINES[:m["lines"]]

    def pick(self, weights, items):
        total = weights[0] if weights else 0
        if total <= 0 or not items:
            return None
        r, acc = self.rng.randrange(total), 0
        for i, w in enumerate(weights[1:]):
            acc += w
            if r < acc:
                return items[i] if i < len(items) else None
        return None

    def normal(self):
        s = self.pick(self.m["normal"], self.ordinary)
        return dict(s) if s else dict(self.ordinary[-1])

    def outcome(self, spec):
        if len(spec) < 5 or spec[0] <= 0:
            return 0
        r, acc = self.rng.randrange(spec[0]), 0
        for k in range(1, 5):
            acc += spec[k]
            if r < acc:
                return k
        return 0

    def place(self, g, reel, row, sym):
        g[reel][row] = sym
        if row == 1:
            g[reel][0] = g[reel][2] = {"kind": BLANK}
        else:
            g[reel][1] = {"kind": BLANK}

    def free_cells(self, g, reels=(0, 1, 2)):
        return [(r, w) for r in reels for w in range(3) if g[r][w]["kind"] == UNSET]

    def spin(self):
        m, rng = self.m, self.rng
        g = [[{"kind": UNSET} for _ in range(3)] for _ in range(3)]
        if self.mode in (0, 4):
            k = self.outcome(m["jp"])
            kind = 7 if self.mode == 4 else 6
            if k == 4:
                for reel in range(3):
                    row = 1 if self.mode == 4 or rng.random() < 0.5 else 2
                    self.place(g, reel, row, {"kind": kind})
            else:
                for _ in range(k):
                    cells = self.free_cells(g)
                    if cells:
                        r, w = rng.choice(cells)
                        self.place(g, r, w, {"kind": kind})
        b = self.outcome(m["wall"])
        freeWild = False
        if len(m["wall"]) >= 6 and m["wall"][5] > 0 and m["frees"]:
            freeWild = b > 0 and rng.random() < m["wall"][5] / max(1, sum(m["wall"][1:5]))
        if freeWild:
            fw = self.pick(m["wfree"], m["frees"])
            if fw:
                self.place(g, 1, 1, dict(fw, kind=9))
            b -= 1
            for _ in range(b):
                cells = self.free_cells(g, (0, 2))
                if cells:
                    r, w = rng.choice(cells)
                    wx = self.pick(m["weach"], m["wilds"])
                    if wx:
                        self.place(g, r, w, dict(wx, kind=9))
        elif b == 4:
            if rng.random() < 0.5:
                row = rng.randrange(3)
                rows = [row] * 3
            else:
                r0 = rng.choice((0, 2))
                rows = [r0, 1, 2 - r0]
            for reel in range(3):
                if g[reel][rows[reel]]["kind"] == UNSET:
                    wx = self.pick(m["weach"], m["wilds"])
                    if wx:
                        self.place(g, reel, rows[reel], dict(wx, kind=9))
        else:
            for _ in range(b):
                cells = self.free_cells(g)
                if cells:
                    r, w = rng.choice(cells)
                    wx = self.pick(m["weach"], m["wilds"])
                    if wx:
                        self.place(g, r, w, dict(wx, kind=9))
        for reel in range(3):
            col = g[reel]
            if col[1]["kind"] == UNSET:
                c = max(1, m["middle"][reel])
                r = rng.randrange(c)
                a = (r > 0) if len(self.lines) == 1 else (r == 0)
                if a:
                    col[0], col[1], col[2] = {"kind": BLANK}, self.normal(), {"kind": BLANK}
                else:
                    col[0], col[1], col[2] = self.normal(), {"kind": BLANK}, self.normal()
            elif col[1]["kind"] == BLANK:
                for w in range(3):
                    if col[w]["kind"] == UNSET:
                        col[w] = self.normal()
            else:
                col[0] = col[2] = {"kind": BLANK}
        # wild-fill wilds fill their reel on the stop
        for reel in range(3):
            for w in range(3):
                s = g[reel][w]
                if s["kind"] == 9 and s.get("fill"):
                    g[reel] = [s, s, s]
                    break
        return g

    def score_line(self, cells):
        m = self.m
        wilds = [c for c in cells if c["kind"] == 9]
        kinds = [c["kind"] for c in cells]
        if len(wilds) == 3:
            nz = [w["three"] for w in wilds if w["three"] > 0]
            return (min(nz) if nz else 1000), 0
        mult = 1
        free = 0
        for w in wilds:
            mult *= w["mult"]
            free += w["free"]
        diamond = sum(1 for w in wilds if w["three"] > 0 and not w.get("fill")) * 100
        if BLANK in kinds:
            return diamond * mult, free
        others = [c for c in cells if c["kind"] != 9]
        k = others[0]["kind"]
        if all(c["kind"] == k for c in others):
            if k in (6, 7):
                if len(wilds) == 0:
                    if k == 6:
                        return m["jackpot"] * mult, free
                    return 0, free + 5
            else:
                return others[0]["same"] * mult, free
        if all(c.get("fam") == others[0].get("fam") for c in others) and others[0].get("fam"):
            return others[0]["base"] * mult, free
        cols = [1 if c["kind"] == 9 and c.get("seven") else c.get("col", 0) for c in cells]
        if all(cols) and all(a == b or a == 1 or b == 1 for a in cols for b in cols):
            return others[0]["colour"] * mult, free
        return diamond * mult, free

    def run(self, spins):
        pay, free = 0, 0
        for _ in range(spins):
            g = self.spin()
            for line in self.lines:
                cells = [g[reel][line[reel]] for reel in range(3)]
                p, f = self.score_line(cells)
                pay += p * 10
                free += min(f, 10)
        base = pay / (spins * 1000)
        return base, base * (1 + free / spins)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--spins", type=int, default=100000)
    ap.add_argument("files", nargs="*")
    a = ap.parse_args()
    files = a.files or sorted(glob.glob(os.path.join(DATA, "mode*.csv")))
    rng = random.Random(5)
    for f in files:
        name = os.path.basename(f)
        base, total = Classic(load(f), MODE_OF.get(name, 10), rng).run(a.spins)
        print("%-12s base %.3f  with free spins ~%.3f" % (name, base, total))


if __name__ == "__main__":
    main()
