#!/usr/bin/env python3
"""Tunes the video machines' files in assets/data with the slot simulator.

    tools/tune/tune.py [--slotsim PATH] [--threads 6] [--spins 3000000]
                       [--rounds 12] [--only Tamboro,Wolf] [--dry-run] [--sizes]

With --rtp-only it only scales the line pays until the total return (the
bonus game's share included where the simulator plays it) is on target.

For each machine it fixes the scheduled triggers (scatter and bonus quota
cycles) for the target rates, then repeats: simulate, move the hit knob
(wild weights, or the big-wild cycle where the base draw has no wild),
move the volatility knob (top pays against low pays), and scale every line
pay so the return from lines and free spins lands on the target. Files are
rewritten in place, keeping their key order; only values change.

With --sizes it rebuilds the pay tables flat instead (three and four of a
kind carry the return, ordinary fives stay below a big win, the top kinds
and the wild five are the jackpots) and lengthens the multi-line feature
cycles until mega wins are rarer than big wins. The machines' current files
came from the files before it with
    tools/tune/tune.py --sizes --threads 8 --spins 2000000 --rounds 16
It starts from the files as they are, so a second run tunes further.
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
# Machines whose bonus game the simulator plays aim at this total return
# (lines, free spins and the bonus game); the others at TARGET_RTP for lines
# and free spins, their bonus games still to come.
TARGET_TOTAL_RTP = 0.955
HIT_BAND = (0.26, 0.40)
# Volatility classes: standard deviation of a paid spin's return, in total bets.
VOL_TARGET = {"low": 3.2, "medium": 6.5, "high": 12.0}
PLAN = {
    "Tamboro": "high", "Wolf": "medium", "Cat": "high", "Jungle": "medium",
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


# Win-size shape: big wins (6 to 12 total bets) more common than mega wins,
# mega wins rarer on calm machines, five of a kind 1 in 60 to 400.
MEGA_BAND = {"low": (380, 1400), "medium": (250, 900), "high": (160, 450)}
FIVE_BAND = (70, 350)
VOL_BAND = {"low": (1.5, 4.0), "medium": (5.0, 7.5), "high": (8.6, 20.0)}
# Jackpot pays (top kind, second kind, wild five) in total bets, by class.
JACKPOT = {"low": (12.0, 8.0, 40.0), "medium": (40.0, 15.0, 300.0), "high": (150.0, 30.0, 1500.0)}
JACKPOT_CAP = {"low": (60.0, 200.0), "medium": (200.0, 500.0), "high": (3000.0, 20000.0)}
FEATURE_KEYS = ("square_symbol_prob", "change_to_wild_prob", "change_to_multi_wild_prob")


def top_kind(mode):
    """The highest kind that lines up five often enough to carry a jackpot:
    kind 0 is only the big symbol in big-symbol and change-to-wild mode (its
    five comes less than once in 200,000 spins, if ever)."""
    return 1 if mode in ("big_symbol", "change_to_wild") else 0


def flat_table(rows, lines, mode, a, jack, cap, q4, step=1.1):
    """Line pays from total-bet targets: three and four of a kind carry the
    return (a, slowly rising with the kind), five of the ordinary kinds is
    capped below a big win, the two top drawn kinds and the wild five are the
    jackpots that set the volatility."""
    v1 = jack[1]
    v0, vw = max(jack[0], v1), jack[2]
    top = top_kind(mode)
    pays = []
    for k in range(9):
        p3 = a * step ** (8 - k)
        if k == top:
            p5 = v0
        elif k == top + 1:
            p5 = v1
        else:
            p5 = min(cap, 8 * p3)
        pays.append(monotone(int(round(p3 * lines)), int(round(q4 * p3 * lines)), int(round(p5 * lines))))
    if mode == "square_symbol":
        # The square's kind pays on every line at once: a big win, not a
        # mega. Measured: it is the second entry of the pay list, and it
        # never lines up five.
        pays[1] = (7, 9, max(10, pays[1][2]))
    # Fives never pay less for a higher kind.
    for k in range(7, -1, -1):
        if pays[k][2] < pays[k + 1][2]:
            pays[k] = (pays[k][0], pays[k][1], pays[k + 1][2])
    set_pays(rows, pays)
    spec = spec_of(rows)
    top3 = a * step ** 9
    spec[2] = monotone(int(round(top3 * lines)), int(round(4 * top3 * lines)), int(round(vw * lines)))
    set_spec(rows, spec)


def stretch_features(rows, mode, factor, hit):
    """Lengthens (factor > 1) the cycles of the multi-line features: squares,
    reels turned wild, multiplier wilds and big symbols (not the big wilds
    of the mode without a drawn wild: they carry its hits)."""
    for key in FEATURE_KEYS:
        v = ints(get(rows, key))
        if v and v[0] > 0:
            v[0] = max(sum(v[1:]) + 1, int(round(v[0] * factor)))
            put(rows, key, join(v))
    if mode == "big_wild" and hit < 0.30:
        return False
    big = [[int(x) for x in item.split("-")] for item in get(rows, "big_symbol_prob").split(";")]
    for b in big:
        if b[0] > 0 and b[2] > 0:
            b[0] = max(b[2] + b[1] + 1, int(round(b[0] * factor)))
    put(rows, "big_symbol_prob", ";".join("%d-%d-%d" % tuple(b) for b in big))
    return True


def tune_sizes(machine, args, workdir):
    path = os.path.join(DATA, "Cvs_Config_%s.csv" % machine)
    rows = read_csv(path)
    mode = get(rows, "slot_mode")
    lines = int(get(rows, "line_num"))
    cls = PLAN[machine]
    vol_lo, vol_hi = VOL_BAND[cls]
    jack = list(JACKPOT[cls])
    knob = {"a": 0.05, "cap": 5.0, "q4": 3.0}
    work = os.path.join(workdir, os.path.basename(path))
    seed = [2000]

    def run(label):
        flat_table(rows, lines, mode, knob["a"], jack, knob["cap"], knob["q4"])
        with open(work, "w") as f:
            f.write("\n".join(rows) + "\n")
        seed[0] += 1
        r = simulate(args.slotsim, workdir, machine, args.spins, args.threads, seed[0])
        inv = lambda x: 1 / x if x > 0 else float("inf")
        print("  %-9s %-7s rtp %.4f hit %.3f vol %5.2f big 1/%.0f mega 1/%.0f five 1/%.0f max %.0f" % (
            machine, label, r["rtp"], r["hit_frequency"], r["volatility"], inv(r["big_win_rate"]),
            inv(r["mega_win_rate"]), inv(r["five_of_kind_rate"]), r["max_win"]), flush=True)
        return r

    ok = False
    for rnd in range(args.rounds):
        r = run("r%d" % rnd)
        for _ in range(3):
            if abs(r["rtp"] - TARGET_RTP) < 0.006:
                break
            knob["a"] *= TARGET_RTP / r["rtp"]
            r = run("rtp")
        mega = 1 / max(r["mega_win_rate"], 1e-9)
        five = 1 / max(r["five_of_kind_rate"], 1e-9)
        hit, vol = r["hit_frequency"], r["volatility"]
        moved = False
        if mega < MEGA_BAND[cls][0] or r["big_win_rate"] < 1.2 * r["mega_win_rate"]:
            stretch_features(rows, mode, 1.4, hit)
            knob["cap"] = max(2.0, knob["cap"] * 0.85)
            knob["q4"] = max(1.8, knob["q4"] * 0.9)
            if hit > 0.30 and mode != "big_wild":
                move_hits(rows, mode, -1)
            moved = True
        elif mega > MEGA_BAND[cls][1]:
            stretch_features(rows, mode, 0.8, 0.0)
            knob["cap"] = min(5.5, knob["cap"] * 1.1)
            moved = True
        if hit < 0.22:
            move_hits(rows, mode, +1)
            moved = True
        if five < FIVE_BAND[0]:
            fk = ints(get(rows, "five_kind_prob"))
            if fk[0] > 0 and fk[1] > 0:
                put(rows, "five_kind_prob", join([int(fk[0] * 2), fk[1]]))
            elif mode != "big_wild":
                move_hits(rows, mode, -1)
            moved = True
        elif five > FIVE_BAND[1]:
            fk = ints(get(rows, "five_kind_prob"))
            put(rows, "five_kind_prob", join([max(60, int(fk[0] * 0.6)) if fk[0] > 0 else 400, max(1, fk[1])]))
            moved = True
        if not vol_lo <= vol <= vol_hi:
            g = min(2.5, max(0.4, (vol_lo + vol_hi) / 2 / vol))
            # Calmer classes keep their largest wins below the wilder ones'.
            top_cap, wild_cap = JACKPOT_CAP[cls]
            jack[0] = min(top_cap, jack[0] * g)
            jack[2] = min(wild_cap, jack[2] * g)
            moved = True
        if not moved and abs(r["rtp"] - TARGET_RTP) < 0.006:
            ok = True
            break
    print("  %-9s %s pays %s wild %s" % (machine, "ok" if ok else "NOT MET", get(rows, "comm_symbol_score"),
                                         get(rows, "spec_symbol_score")), flush=True)
    if not args.dry_run and ok:
        with open(path, "w") as f:
            f.write("\n".join(rows) + "\n")
    return ok


def target_of(r):
    return TARGET_TOTAL_RTP if r.get("bonus_simulated") else TARGET_RTP


def pay_factor(r):
    """The line-pay scale that lands the return on its target: the bonus
    game's share does not move with the line pays."""
    bonus = r.get("rtp_bonus") or 0.0
    return (target_of(r) - bonus) / max(1e-9, r["rtp"] - bonus)


def tune_rtp_only(machine, args, workdir):
    path = os.path.join(DATA, "Cvs_Config_%s.csv" % machine)
    rows = read_csv(path)
    work = os.path.join(workdir, os.path.basename(path))
    seed = [2000]

    def run(label):
        with open(work, "w") as f:
            f.write("\n".join(rows) + "\n")
        seed[0] += 1
        r = simulate(args.slotsim, workdir, machine, args.spins, args.threads, seed[0])
        print("  %-9s %-6s rtp %.4f (bonus %s) hit %.3f vol %5.2f fs 1/%.0f bonus 1/%.0f" % (
            machine, label, r["rtp"], "%.4f" % r["rtp_bonus"] if r.get("bonus_simulated") else "n/s",
            r["hit_frequency"], r["volatility"], 1 / max(r["free_spin_trigger_rate"], 1e-9),
            1 / max(r["bonus_trigger_rate"], 1e-9)), flush=True)
        return r

    r = run("start")
    for _ in range(args.rounds):
        if abs(r["rtp"] - target_of(r)) < 0.003:
            break
        scale_pays(rows, pay_factor(r))
        r = run("rtp")
    if not args.dry_run:
        with open(path, "w") as f:
            f.write("\n".join(rows) + "\n")
    return True


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--slotsim", default=os.path.join(ROOT, "build", "outcome-rel", "bin", "slotsim"))
    ap.add_argument("--threads", type=int, default=6)
    ap.add_argument("--spins", type=int, default=3000000)
    ap.add_argument("--rounds", type=int, default=12)
    ap.add_argument("--only", default="")
    ap.add_argument("--dry-run", action="store_true")
    ap.add_argument("--sizes", action="store_true", help="flat pay tables tuned for the win-size shape")
    ap.add_argument("--rtp-only", action="store_true",
                    help="only scale the line pays until the total return is on target (hits, triggers and "
                         "volatility stay as they are)")
    args = ap.parse_args()
    machines = [m for m in PLAN if not args.only or m in args.only.split(",")]
    workdir = tempfile.mkdtemp(prefix="tamboro-tune-")
    try:
        shutil.copy(os.path.join(DATA, "each_level_experience.csv"), workdir)
        for m in machines:
            (tune_rtp_only if args.rtp_only else tune_sizes if args.sizes else tune)(m, args, workdir)
            os.remove(os.path.join(workdir, "Cvs_Config_%s.csv" % m))
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
