#!/usr/bin/env python3
"""Tunes the video machines' files in assets/data with the slot simulator.

    tools/tune/tune.py [--slotsim PATH] [--threads 6] [--spins 3000000]
                       [--rounds 12] [--only Tamboro,Wolf] [--dry-run]

For each machine it fixes the scheduled triggers (scatter and bonus quota
cycles) for the target rates, then repeats: simulate, move the hit knob
(wild weights, or the big-wild cycle where the base draw has no wild),
move the volatility knob (top pays against low pays), and scale every line
pay so the return from lines and free spins lands on the target. Files are
rewritten in place, keeping their key order; only values change.
"""
import argparse
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DATA = os.path.join(ROOT, "assets", "data")

TARGET_RTP = 0.91
HIT_BAND = (0.26, 0.40)
# Volatility classes: standard deviation of a paid spin's return, in total bets.
VOL_TARGET = {"low": 3.2, "medium": 6.5, "high": 12.0}
PLAN = {
    "Tamboro": "high", "Wolf": "medium", "Cat": "medium", "Jungle": "medium",
    "Vampire": "medium", "Australia": "low", "Arab": "medium", "Pirates": "high",
    "War": "high", "Sparta": "low", "India": "low", "Japan": "low", "Zeus": "high",
}
# Scheduled triggers: free spins on 2 of 300 spins (1 in 150), the bonus
# game on 2 of 360 (1 in 180); the one- and two-symbol placements are teases.
SCATTER_CYCLE = [300, 12, 8, 1, 1, 0]
BONUS_CYCLE = [360, 12, 8, 2, 0, 0]


def read_csv(path):
    with open(path) as f:
        rows = [line.rstrip("\r\n") for line in f]
    return rows


def get(rows, key):
    for r in rows:
        k, _, v = r.partition(",")
        if k == key:
            return v
    raise KeyError(key)


def put(rows, key, value):
    for i, r in enumerate(rows):
        k, _, _ = r.partition(",")
        if k == key:
            rows[i] = key + "," + value
            return
    raise KeyError(key)


def ints(s):
    return [int(x) for x in s.split(";") if x != ""]


def join(v):
    return ";".join(str(x) for x in v)


def pays_of(rows):
    return [tuple(int(x) for x in item.split("-")) for item in get(rows, "comm_symbol_score").split(";")]


def set_pays(rows, pays):
    put(rows, "comm_symbol_score", ";".join("%d-%d-%d" % p for p in pays))


def spec_of(rows):
    return [tuple(int(x) for x in item.split("-")) for item in get(rows, "spec_symbol_score").split(";")]


def set_spec(rows, spec):
    put(rows, "spec_symbol_score", ";".join("%d-%d-%d" % p for p in spec))


def monotone(p3, p4, p5):
    p3 = max(1, p3)
    p4 = max(p3 + 1, p4)
    p5 = max(p4 + 1, p5)
    return (p3, p4, p5)


def scale_pays(rows, factor):
    pays = [monotone(*(int(round(x * factor)) for x in p)) for p in pays_of(rows)]
    set_pays(rows, pays)
    spec = spec_of(rows)
    spec[2] = monotone(*(int(round(x * factor)) for x in spec[2]))
    set_spec(rows, spec)


def shape_top(rows, factor):
    """Steepens (factor > 1) or flattens the pay table smoothly: kind 0 gains
    factor^0.5, kind 8 loses as much, and five-in-a-line pays move most."""
    pays = pays_of(rows)
    out = []
    for k, (a, b, c) in enumerate(pays):
        g = factor ** (0.5 - k / 8.0)
        out.append(monotone(int(round(a * g ** 0.4)), int(round(b * g ** 0.7)), int(round(c * g))))
    set_pays(rows, out)
    spec = spec_of(rows)
    g = factor ** 0.5
    spec[2] = monotone(spec[2][0], int(round(spec[2][1] * g ** 0.7)), int(round(spec[2][2] * g)))
    set_spec(rows, spec)


def has_base_wild(mode):
    return mode != "big_wild"


def move_hits(rows, mode, direction):
    """direction > 0: more hits."""
    if has_base_wild(mode):
        w = ints(get(rows, "comm_small_wild_prob"))
        f = 0.75 if direction > 0 else 1.35
        put(rows, "comm_small_wild_prob", join(max(0, int(round(x * f + (0 if direction > 0 else 4)))) for x in w))
    else:
        # Mode 0 draws no wild: the big wilds of the middle reels carry it.
        big = [[int(x) for x in item.split("-")] for item in get(rows, "big_symbol_prob").split(";")]
        for b in big[1:4]:
            if b[0] == 0:
                b[:] = [40, 3, 1]
            b[2] = max(0, min(b[0], b[2] + (2 if direction > 0 else -1)))
        put(rows, "big_symbol_prob", ";".join("%d-%d-%d" % tuple(b) for b in big))


def simulate(slotsim, workdir, machine, spins, threads, seed):
    env = dict(os.environ, TAMBORO_DATA_DIR=workdir)
    out = subprocess.run([slotsim, "--machine", machine, "--spins", str(spins), "--threads", str(threads),
                          "--seed", str(seed), "--json"], env=env, capture_output=True, text=True)
    if out.returncode != 0:
        raise RuntimeError("slotsim failed for %s: %s" % (machine, out.stderr.strip()))
    return json.loads(out.stdout)


def tune(machine, args, workdir):
    path = os.path.join(DATA, "Cvs_Config_%s.csv" % machine)
    rows = read_csv(path)
    mode = get(rows, "slot_mode")
    vol_target = VOL_TARGET[PLAN[machine]]
    put(rows, "scatter_prob", join(SCATTER_CYCLE))
    put(rows, "bonus_prob", join(BONUS_CYCLE))
    work = os.path.join(workdir, os.path.basename(path))
    seed = [1000]

    def run(label):
        with open(work, "w") as f:
            f.write("\n".join(rows) + "\n")
        seed[0] += 1
        r = simulate(args.slotsim, workdir, machine, args.spins, args.threads, seed[0])
        print("  %-9s %-8s rtp %.4f hit %.3f vol %5.2f fs 1/%.0f bonus 1/%.0f" % (
            machine, label, r["rtp"], r["hit_frequency"], r["volatility"],
            1 / max(r["free_spin_trigger_rate"], 1e-9), 1 / max(r["bonus_trigger_rate"], 1e-9)), flush=True)
        return r

    def land_rtp(r, tries):
        # Line pays are linear in the pay table: scale, round, re-measure.
        for _ in range(tries):
            if abs(r["rtp"] - TARGET_RTP) < 0.005:
                break
            scale_pays(rows, TARGET_RTP / r["rtp"])
            r = run("rtp")
        return r

    r = land_rtp(run("start"), 3)
    for rnd in range(args.rounds):
        hit, vol = r["hit_frequency"], r["volatility"]
        ok_hit = HIT_BAND[0] <= hit <= HIT_BAND[1]
        ok_vol = abs(math.log(vol / vol_target)) < 0.2
        if ok_hit and ok_vol and abs(r["rtp"] - TARGET_RTP) < 0.005:
            break
        if not ok_hit:
            move_hits(rows, mode, +1 if hit < HIT_BAND[0] else -1)
        elif not ok_vol:
            # Damped: the volatility estimate is noisy.
            shape_top(rows, min(1.8, max(0.5, (vol_target / vol) ** 0.9)))
        r = land_rtp(run("knob %d" % rnd), 3)
    best = rows
    print("  %-9s pays %s wild %s" % (machine, get(rows, "comm_symbol_score"), get(rows, "spec_symbol_score")))
    if not args.dry_run:
        with open(path, "w") as f:
            f.write("\n".join(best) + "\n")
    return best


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--slotsim", default=os.path.join(ROOT, "build", "outcome-rel", "bin", "slotsim"))
    ap.add_argument("--threads", type=int, default=6)
    ap.add_argument("--spins", type=int, default=3000000)
    ap.add_argument("--rounds", type=int, default=12)
    ap.add_argument("--only", default="")
    ap.add_argument("--dry-run", action="store_true")
    args = ap.parse_args()
    machines = [m for m in PLAN if not args.only or m in args.only.split(",")]
    workdir = tempfile.mkdtemp(prefix="tamboro-tune-")
    try:
        shutil.copy(os.path.join(DATA, "each_level_experience.csv"), workdir)
        for m in machines:
            tune(m, args, workdir)
            os.remove(os.path.join(workdir, "Cvs_Config_%s.csv" % m))
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
