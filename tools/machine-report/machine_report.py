#!/usr/bin/env python3
"""Writes docs/machines.md: every video machine's and classic model's
figures from the slot simulator, checked against the tuning ranges, and the
speed figures of the outcome benchmarks (fast and system generator) and of
slotsim's workers; and assets/data/machine_figures.csv, the return and
volatility class each pay table shows on its last page.

    tools/machine-report/machine_report.py [--build build/outcome-rel]
        [--spins 10000000] [--seed 1] [--threads 6] [--out docs/machines.md]
        [--no-bench] [--classic-only]

--classic-only simulates the classic models alone and rewrites only their
section (the video figures of the figures file then come from the video
table already in docs/machines.md).

The simulator and benchmark binaries come from a Release build
(cmake --build <build> --target slotsim outcome_bench).
"""
import argparse
import datetime
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

RANGES = {
    # Lines and free spins of a machine whose bonus game is still to come.
    "rtp": (0.88, 0.94),
    # Lines, free spins and the bonus game, where the simulator plays it.
    "rtp_total": (0.94, 0.97),
    "hit_frequency": (0.20, 0.45),
    "free_spins": (80, 250),  # 1 in N paid spins
    "bonus": (100, 300),
    # Win-size shape: mega wins rarer than big wins, about one in a few
    # hundred paid spins; fives neither daily nor routine.
    "mega": (150, 1500),  # 1 in N paid spins
    "five": (60, 400),
}
# The classic models' returns, free spins and multipliers included.
CLASSIC_RTP = (0.94, 0.97)
CLASSIC_MODELS = 11
FIGURES = os.path.join(ROOT, "assets", "data", "machine_figures.csv")
# Standard deviation of a paid spin's return, in total bets.
VOL_CLASSES = [(4.5, "low"), (8.0, "medium"), (float("inf"), "high")]


def vol_class(v):
    for limit, name in VOL_CLASSES:
        if v < limit:
            return name
    return "high"


def one_in(rate):
    return 1.0 / rate if rate > 0 else float("inf")


def run(cmd):
    out = subprocess.run(cmd, capture_output=True, text=True)
    return out.returncode, out.stdout, out.stderr


def machine_rows(slotsim, args):
    code, out, err = run([slotsim, "--all", "--spins", str(args.spins), "--seed", str(args.seed),
                          "--threads", str(args.threads), "--json"])
    if code != 0:
        sys.exit("slotsim failed: " + err)
    results = [r for r in json.loads(out) if "classic_model" not in r]
    skipped = [line.split(":")[1].strip() for line in err.splitlines() if "not simulated" in line]
    return results, skipped


def classic_rows(slotsim, args):
    rows = []
    for model in range(CLASSIC_MODELS):
        code, out, err = run([slotsim, "--classic", str(model), "--spins", str(args.spins), "--seed",
                              str(args.seed), "--threads", str(args.threads), "--json"])
        if code != 0:
            sys.exit("slotsim failed on classic model %d: %s" % (model, err))
        rows.append(json.loads(out))
    return rows


def classic_section(rows, args):
    """The classic models' table; returns (lines, failures)."""
    lines, failures = [], []
    w = lines.append
    w("# Classic machines")
    w("")
    w("Figures from `slotsim --classic MODEL`, which plays each three-reel model with the game's own "
      "result builder, line scoring and classic round driver (free spins, the x9 bonus series and the "
      "red-white-blue multiplier included). Written by `tools/machine-report/machine_report.py` on %s: "
      "%s paid spins per model, seed %d, %d worker processes; a spin costs 10 x bet." % (
          datetime.date.today().isoformat(), "{:,}".format(args.spins), args.seed, args.threads))
    w("")
    w("- **Free spins**: paid spins that start a series (free-spin wilds, three bonus symbols); "
      "**red-white-blue**: spins that open the multiplier reel; both per paid spin.")
    w("- Other columns as for the video machines.")
    w("")
    w("| Model | Name | Lines | RTP (95% CI) | Base | Free | Hits | Free spins | Red-white-blue | Big | Mega "
      "| Max win | Volatility |")
    w("|---:|---|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---|")
    for r in rows:
        ok = CLASSIC_RTP[0] <= r["rtp"] <= CLASSIC_RTP[1]
        if not ok:
            failures.append("%s RTP" % r["machine"])
        w("| %d | %s | %s | %.2f%% (%.2f..%.2f) | %.2f%% | %.2f%% | %.1f%% | %s | %s | %s | %s | %.0fx "
          "| %.2f %s |" % (
              r["classic_model"], r["machine"], r.get("lines", "?"), 100 * r["rtp"], 100 * r["rtp_ci95"][0],
              100 * r["rtp_ci95"][1], 100 * r["rtp_base"], 100 * r["rtp_free"], 100 * r["hit_frequency"],
              one_in_text(r["free_spin_trigger_rate"]), one_in_text(r["bonus_trigger_rate"]),
              one_in_text(r["big_win_rate"]), one_in_text(r["mega_win_rate"]), r["max_win"], r["volatility"],
              vol_class(r["volatility"])))
    w("")
    w("Tuning range: RTP %d%% to %d%% for every model. " % (100 * CLASSIC_RTP[0], 100 * CLASSIC_RTP[1])
      + ("Every model is inside it." if not failures else "Outside: " + ", ".join(failures) + "."))
    w("")
    w("The models' pays are tuned with `tools/datagen/gen_data.py --only models --slotsim "
      "build/release/bin/slotsim`, which scales each model's pays until this measurement is on target.")
    w("")
    return lines, failures


def one_in_text(rate):
    return "never" if rate <= 0 else "1 in %.0f" % (1.0 / rate)


def video_figures_from_doc(path):
    """(machine, rtp, volatility) of the video table already written."""
    rows = []
    if not os.path.exists(path):
        return rows
    with open(path) as f:
        for line in f:
            cells = [c.strip() for c in line.strip().strip("|").split("|")]
            if len(cells) == 15 and cells[4][:1].isdigit() and "%" in cells[4]:
                rtp = float(cells[4].split("%")[0]) / 100
                vol = float(cells[14].split()[0])
                rows.append((cells[0], rtp, vol))
    return rows


def write_figures(video, classic):
    """machine,rtp,volatility,class: a video machine by its theme name, a
    classic model as classic:N."""
    with open(FIGURES, "w", newline="\n") as f:
        f.write("machine,rtp,volatility,class\n")
        for name, rtp, vol in video:
            f.write("%s,%.4f,%.2f,%s\n" % (name, rtp, vol, vol_class(vol)))
        for r in classic:
            f.write("classic:%d,%.4f,%.2f,%s\n" % (r["classic_model"], r["rtp"], r["volatility"],
                                                    vol_class(r["volatility"])))
    print("wrote %s" % FIGURES)


def replace_classic_section(path, section):
    text = open(path).read() if os.path.exists(path) else ""
    start = text.find("# Classic machines")
    if start >= 0:
        end = text.find("\n# ", start + 1)
        text = text[:start] + text[end + 1:] if end >= 0 else text[:start]
    text = text.rstrip("\n") + "\n\n" + "\n".join(section)
    with open(path, "w") as f:
        f.write(text)


def modes(names):
    info = {}
    for n in names:
        path = os.path.join(ROOT, "assets", "data", "Cvs_Config_%s.csv" % n)
        vals = {}
        with open(path) as f:
            for line in f:
                k, _, v = line.strip().partition(",")
                vals[k] = v
        info[n] = (vals.get("slot_mode", "?"), vals.get("matarix_mode", "?"), vals.get("line_num", "?"))
    return info


def bench_rows(bench):
    # The best of five repetitions: other work on the machine only slows a run down.
    code, out, err = run([bench, "--benchmark_format=json", "--benchmark_repetitions=5"])
    if code != 0:
        sys.exit("outcome_bench failed: " + err)
    best = {}
    order = []
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") != "iteration":
            continue
        name = b["run_name"]
        if name not in best:
            order.append(name)
        if name not in best or b["real_time"] < best[name][0]:
            best[name] = (b["real_time"], b.get("items_per_second", 0))
    return [(n, best[n][0], best[n][1]) for n in order]


def scaling(slotsim, machine, per_worker):
    rows = []
    for t in (1, 2, 4):
        best = 0
        for _ in range(3):
            code, out, err = run([slotsim, "--machine", machine, "--spins", str(per_worker * t), "--threads", str(t),
                                  "--seed", "1", "--json"])
            if code != 0:
                sys.exit("slotsim failed: " + err)
            best = max(best, json.loads(out)["spins_per_second"])
        rows.append((t, best))
    return rows


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(ROOT, "build", "outcome-rel"))
    ap.add_argument("--spins", type=int, default=10000000)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--threads", type=int, default=6)
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "machines.md"))
    ap.add_argument("--no-bench", action="store_true")
    ap.add_argument("--classic-only", action="store_true")
    args = ap.parse_args()
    slotsim = os.path.join(args.build, "bin", "slotsim")
    bench = os.path.join(args.build, "bin", "outcome_bench")

    if args.classic_only:
        classic = classic_rows(slotsim, args)
        section, failures = classic_section(classic, args)
        replace_classic_section(args.out, section)
        print("wrote the classic section of %s" % args.out)
        write_figures(video_figures_from_doc(args.out), classic)
        if failures:
            print("outside the ranges: " + ", ".join(failures))
            return 1
        return 0

    results, skipped = machine_rows(slotsim, args)
    info = modes([r["machine"] for r in results] + skipped)

    lines = []
    w = lines.append
    w("# Video machines")
    w("")
    w("Figures from the slot simulator (`slotsim`), which plays each machine with the game's own outcome "
      "generator, line evaluation and settlement. Written by `tools/machine-report/machine_report.py` "
      "on %s: %s paid spins per machine, seed %d, %d worker processes." % (
          datetime.date.today().isoformat(), "{:,}".format(args.spins), args.seed, args.threads))
    w("")
    w("- **RTP**: coins won per coin bet: lines (**Base**), free spins (**Free**) and, where its game is "
      "built, the bonus game (**Bonus**: its share of the return, then the mean and the largest prize of "
      "one game in total bets). The simulator plays each bonus game that a spin opens with the game's own "
      "rules and a player who picks at random from the run's stream, and credits its prize as the play "
      "screen does; \"not simulated\" marks a machine whose bonus game is still to come, whose RTP is "
      "then lines and free spins only.")
    w("- **95% CI**: batch means: the paid spins of each worker in batches (32 over the run, at least "
      "1,000 spins each), the interval from the spread of the batches' returns with Student's t, and "
      "never narrower than the normal approximation over single spins. The return of a batch already "
      "holds the rare large wins, the bonus prizes and the quota cycles' runs, which the spread of "
      "single spins understates on the high-volatility machines.")
    w("- **Hits**: paid spins whose round (the spin and any free spins it starts) returns coins.")
    w("- **Free spins**, **bonus**: paid spins that start a free-spin series; bonus games opened on any "
      "spin; both per paid spin, shown as 1 in N.")
    w("- **Big**, **mega**: spins (free spins included) that win at least 6 or 12 total bets; **five**: "
      "spins with a paying line of five; per paid spin.")
    w("- **Max win**: the largest round win, in total bets. **Volatility**: standard deviation of a paid "
      "spin's return (round win / total bet); low below 4.5, medium below 8, high from 8.")
    w("")
    w("| Machine | Mode | Grid | Lines | RTP (95% CI) | Base | Free | Bonus | Hits | Free spins | Bonus games "
      "| Big | Mega | Five | Max win | Volatility |")
    w("|---|---|---|---:|---|---:|---:|---|---:|---:|---:|---:|---:|---:|---:|---|")
    failures = []
    for r in results:
        m = r["machine"]
        mode, grid, nlines = info[m]
        fs, bonus = one_in(r["free_spin_trigger_rate"]), one_in(r["bonus_trigger_rate"])
        rtp_range = RANGES["rtp_total"] if r.get("bonus_simulated") else RANGES["rtp"]
        if r.get("bonus_simulated"):
            bonus_cell = "%.2f%% (mean %.1fx, max %.0fx)" % (100 * r["rtp_bonus"], r["bonus_mean_prize"],
                                                           r["bonus_max_prize"])
        else:
            bonus_cell = "not simulated"
        checks = [
            ("RTP", rtp_range[0] <= r["rtp"] <= rtp_range[1]),
            ("hits", RANGES["hit_frequency"][0] <= r["hit_frequency"] <= RANGES["hit_frequency"][1]),
            ("free spins", RANGES["free_spins"][0] <= fs <= RANGES["free_spins"][1]),
            ("bonus", RANGES["bonus"][0] <= bonus <= RANGES["bonus"][1]),
            ("big wins no more frequent than mega wins", r["big_win_rate"] > r["mega_win_rate"]),
            ("mega", RANGES["mega"][0] <= one_in(r["mega_win_rate"]) <= RANGES["mega"][1]),
            ("five", RANGES["five"][0] <= one_in(r["five_of_kind_rate"]) <= RANGES["five"][1]),
        ]
        failures += ["%s %s" % (m, what) for what, ok in checks if not ok]
        w("| %s | %s | %s | %s | %.2f%% (%.2f..%.2f) | %.2f%% | %.2f%% | %s | %.1f%% | 1 in %.0f | 1 in %.0f "
          "| 1 in %.0f | 1 in %.0f | 1 in %.0f | %.0fx | %.2f %s |" % (
              m, mode, grid, nlines, 100 * r["rtp"], 100 * r["rtp_ci95"][0], 100 * r["rtp_ci95"][1],
              100 * r["rtp_base"], 100 * r["rtp_free"], bonus_cell, 100 * r["hit_frequency"], fs, bonus,
              one_in(r["big_win_rate"]), one_in(r["mega_win_rate"]), one_in(r["five_of_kind_rate"]),
              r["max_win"], r["volatility"], vol_class(r["volatility"])))
    for m in skipped:
        mode, grid, nlines = info.get(m, ("?", "?", "?"))
        w("| %s | %s | %s | %s | not simulated: drop mode (cascades) is not simulated yet ||||||||||||" % (
            m, mode, grid, nlines))
    w("")
    classes = {}
    for r in results:
        classes.setdefault(vol_class(r["volatility"]), []).append(r["machine"])
    w("Tuning ranges: RTP %d%% to %d%% with the bonus game played, %d%% to %d%% for lines and free spins "
      "where it is not, hits %d%% to %d%%, free spins 1 in %d to %d, bonus 1 in %d to %d; "
      "big wins more frequent than mega wins, mega wins 1 in %d to %d (rarer on the calmer machines), "
      "five of a kind 1 in %d to %d. " % (
        100 * RANGES["rtp_total"][0], 100 * RANGES["rtp_total"][1], 100 * RANGES["rtp"][0], 100 * RANGES["rtp"][1],
        100 * RANGES["hit_frequency"][0],
        100 * RANGES["hit_frequency"][1], RANGES["free_spins"][0], RANGES["free_spins"][1], RANGES["bonus"][0],
        RANGES["bonus"][1], RANGES["mega"][0], RANGES["mega"][1], RANGES["five"][0], RANGES["five"][1]) + ("Every simulated machine is inside them." if not failures else
                               "Outside: " + ", ".join(failures) + "."))
    w("")
    w("Volatility: " + "; ".join("%s: %s" % (c, ", ".join(classes.get(c, []))) for c in ("low", "medium", "high"))
      + ".")
    w("")

    if not args.no_bench:
        w("## Speed")
        w("")
        w("Google Benchmark (`outcome_bench`, Release build, best of 5 repetitions): one paid spin prepared "
          "(`SlotProbabilityCtrl`, the mode's wild transformation) and evaluated (`lineLogicCalculate`, "
          "line pay) on a 30-line 3x5 machine (Japan) and a 50-line 4x5 machine (Sparta); and a whole "
          "round through the round driver (paid spin, settlement, any free-spin series). \"fast\" is the "
          "seedable xoshiro256** generator, \"system\" is arc4random().")
        w("")
        w("| Benchmark | Time per item | Items per second |")
        w("|---|---:|---:|")
        for name, ns, ips in bench_rows(bench):
            w("| %s | %.0f ns | %s |" % (name, ns, "{:,.0f}".format(ips)))
        w("")
        w("slotsim throughput by worker processes (Japan, 4,000,000 paid spins per worker, best of three):")
        w("")
        w("| Workers | Paid spins per second | Per added worker |")
        w("|---:|---:|---:|")
        prev = None
        for t, sps in scaling(slotsim, "Japan", 4000000):
            gain = "" if prev is None else "%.2fx" % ((sps - prev[1]) / (t - prev[0]) / (prev[1] / prev[0]))
            w("| %d | %s | %s |" % (t, "{:,.0f}".format(sps), gain))
            prev = (t, sps)
        w("")
        w("Measured on a shared machine (%d cores) while other work ran; figures vary by 10 to 30%% "
          "between runs." % os.cpu_count())
        w("")

    classic = classic_rows(slotsim, args)
    section, classic_failures = classic_section(classic, args)
    lines += section
    failures += classic_failures
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    with open(args.out, "w") as f:
        f.write("\n".join(lines))
    print("wrote %s" % args.out)
    write_figures([(r["machine"], r["rtp"], r["volatility"]) for r in results], classic)
    if failures:
        print("outside the ranges: " + ", ".join(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
