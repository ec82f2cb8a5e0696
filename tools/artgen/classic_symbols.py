"""Classic three-reel symbols and line markers: bars (one, two, three), sevens,
the jackpot, the bonus star and the wilds, in the red, white and blue of the
classic machines; outlined and lit from the top like every raised surface.

Pictures (assets/art/classic/):
  classic_bar_<n>_<colour>.svg    n = 1, 2, 3 stacked bars
  classic_seven_<colour>.svg
  classic_jackpot.svg, classic_bonus.svg
  classic_wild_<label>.svg        the wild with what it does (X2, FREE5, TILWIN, FILL, ...)
  classic_line_<n>.svg, classic_line_<n>_win.svg   line markers 1..5, resting and winning
"""

from svglib import Svg, OUT, light, dark, rrect_path
import letters as L

SIZE = 200
COLOURS = {"red": ("#d8283a", L.RED), "white": ("#eef0f4", L.SILVER), "blue": ("#2a5ad8", L.BLUE),
           "none": ("#8a8a9a", L.SILVER)}


def tile(s, col):
    """The raised tile every symbol sits on."""
    s.path(rrect_path(14, 18, SIZE - 24, SIZE - 26, 26), fill="#000000", stroke=None, op=0.3)
    s.path(rrect_path(8, 10, SIZE - 24, SIZE - 26, 26),
           fill=s.lin([(0, light(col, 0.5)), (0.55, col), (1, dark(col, 0.45))]), stroke=OUT, sw=5)
    s.path(rrect_path(20, 18, SIZE - 48, (SIZE - 26) * 0.38, 16), fill="#ffffff", stroke=None, op=0.22)


def bar(n, colour):
    col, style = COLOURS[colour]
    s = Svg(SIZE, SIZE)
    s.path(rrect_path(14, 18, SIZE - 24, SIZE - 26, 26), fill="#000000", stroke=None, op=0.25)
    s.path(rrect_path(8, 10, SIZE - 24, SIZE - 26, 26), fill="#fbf6ea", stroke=OUT, sw=5)
    h = 44 if n == 1 else (36 if n == 2 else 30)
    gap = 10
    total = n * h + (n - 1) * gap
    y0 = (SIZE - 16 - total) / 2.0 + 6
    for i in range(n):
        y = y0 + i * (h + gap)
        s.path(rrect_path(26, y, SIZE - 60, h, 8),
               fill=s.lin([(0, light(col, 0.35)), (1, dark(col, 0.35))]), stroke=OUT, sw=4)
        L.word(s, "BAR", SIZE / 2.0 - 6, y + h / 2.0, h * 0.62, style=L.SILVER if colour != "white" else L.GOLD,
               max_width=SIZE - 90, depth=0.03)
    return s


def seven(colour):
    col, style = COLOURS[colour]
    s = Svg(SIZE, SIZE)
    s.path(rrect_path(14, 18, SIZE - 24, SIZE - 26, 26), fill="#000000", stroke=None, op=0.25)
    s.path(rrect_path(8, 10, SIZE - 24, SIZE - 26, 26), fill="#fbf6ea", stroke=OUT, sw=5)
    L.word(s, "7", SIZE / 2.0 - 6, SIZE / 2.0 - 2, 120, style=style, depth=0.08)
    return s


def jackpot():
    s = Svg(SIZE, SIZE)
    tile(s, "#e8a81a")
    L.word(s, "JACK", SIZE / 2.0 - 6, 72, 44, style=L.RED, max_width=SIZE - 50, depth=0.05)
    L.word(s, "POT", SIZE / 2.0 - 6, 128, 44, style=L.RED, max_width=SIZE - 50, depth=0.05)
    return s


def bonus():
    from svglib import star_points, pts
    s = Svg(SIZE, SIZE)
    tile(s, "#7a2ac8")
    s.path("M" + pts(star_points(SIZE / 2.0 - 6, 88, 62, 28, 5)) + "Z", fill=s.gold(), stroke=OUT, sw=4)
    L.word(s, "BONUS", SIZE / 2.0 - 6, 156, 30, style=L.GOLD, max_width=SIZE - 60, depth=0.04)
    return s


def wild(label):
    s = Svg(SIZE, SIZE)
    tile(s, "#2fb84a")
    L.word(s, "WILD", SIZE / 2.0 - 6, 80 if label else 92, 46, style=L.GOLD, max_width=SIZE - 50, depth=0.05)
    if label:
        L.word(s, label, SIZE / 2.0 - 6, 138, 34, style=L.SILVER, max_width=SIZE - 56, depth=0.04)
    return s


def line_marker(n, win):
    s = Svg(64, 64)
    col = "#2fb84a" if win else "#1c1026"
    s.circle(34, 35, 27, fill="#000000", stroke=None, op=0.3)
    s.circle(31, 31, 27, fill=s.rad([(0, light(col, 0.45)), (0.8, col), (1, dark(col, 0.5))]), stroke=OUT, sw=3.5)
    L.word(s, str(n), 31, 32, 30, style=L.GOLD if not win else L.SILVER, depth=0.04)
    return s


def wild_label(w):
    """What a wild's picture says: its free spins, fill or multiplier."""
    if w.get("free") == 100:
        return "TILWIN"
    if w.get("free", 0) > 0:
        return "FREE%d" % w["free"]
    if w.get("fill"):
        return "FILL"
    if w.get("mult", 1) > 1:
        return "X%d" % w["mult"]
    return ""


def pictures(wild_labels):
    out = {}
    for colour in ("red", "white", "blue", "none"):
        for n in (1, 2, 3):
            out["classic_bar_%d_%s.svg" % (n, colour)] = bar(n, colour)
        out["classic_seven_%s.svg" % colour] = seven(colour)
    out["classic_jackpot.svg"] = jackpot()
    out["classic_bonus.svg"] = bonus()
    for label in sorted(set(wild_labels)):
        out["classic_wild_%s.svg" % (label or "plain")] = wild(label)
    for n in range(1, 6):
        out["classic_line_%d.svg" % n] = line_marker(n, False)
        out["classic_line_%d_win.svg" % n] = line_marker(n, True)
    return out


# ---------------------------------------------------------------- models
MODEL_FILES = ["mode101.csv", "mode102.csv", "mode103.csv", "mode104.csv", "mode105.csv", "mode106.csv",
               "mode107.csv", "mode108.csv", "mode109.csv", "mode10.csv", "mode1.csv"]
COLOUR_NAMES = {5: "red", 2: "white", 3: "blue"}


def _ints(v, sep):
    out = []
    for x in v.split(sep) if v else []:
        x = x.strip()
        out.append(int(x) if x.lstrip("-").isdigit() else 0)
    return out


def _wild(item, seven=False):
    v = _ints(item, "-") + [0] * 6
    return {"three": v[1], "mult": v[2] or 1, "free": v[3], "fill": v[4] != 0, "seven": seven}


def read_model(path, number):
    rows = {}
    with open(path, encoding="utf-8") as fh:
        for line in fh:
            k, _, v = line.strip().partition(",")
            rows[k] = v
    bar = (_ints(rows.get("symbol_bar_score", ""), ";") + [0] * 6)[:6]
    sev = (_ints(rows.get("symbol_seven_score", ""), ";") + [0] * 6)[:6]
    barc = (_ints(rows.get("symbol_bar_color", ""), ";") + [0] * 3)[:3]
    sevc = (_ints(rows.get("symbol_seven_color", ""), ";") + [0] * 3)[:3]
    wilds = []
    if "wild_symbol_score" in rows:
        wilds = [_wild(i) for i in rows["wild_symbol_score"].split(";") if i]
    if "wild_fill_score" in rows:
        wilds = [{"three": int(rows["wild_fill_score"] or 0), "mult": 1, "free": 0, "fill": True, "seven": False}]
    if "wild_seven_score" in rows:
        wilds = [_wild(rows["wild_seven_score"], True)]
    frees = [_wild(i) for i in rows.get("symbol_free_score", "").split(";") if i]
    return {"number": number, "name": rows.get("model_idx", "Classic%d" % number), "bar": bar, "seven": sev,
            "bar_colour": barc, "seven_colour": sevc, "wilds": wilds, "frees": frees}


def read_models(data_dir):
    import os
    return [read_model(os.path.join(data_dir, f), i) for i, f in enumerate(MODEL_FILES)]


def model_symbols(m):
    """(layout name, picture) of every symbol a model's table has, as the
    game names them."""
    out = []
    name = m["name"]
    for i in range(3):
        if m["bar"][i]:
            out.append(("Score_%s_bar_%d" % (name, i),
                        "classic_bar_%d_%s.png" % (i + 1, COLOUR_NAMES.get(m["bar_colour"][i], "none"))))
    for i in range(3):
        if m["seven"][i]:
            out.append(("Score_%s_seven_%d" % (name, i),
                        "classic_seven_%s.png" % COLOUR_NAMES.get(m["seven_colour"][i], "none")))
    for i, w in enumerate(m["wilds"]):
        out.append(("Score_%s_wild_%d" % (name, i), "classic_wild_%s.png" % (wild_label(w) or "plain")))
    for i, w in enumerate(m["frees"]):
        out.append(("Score_%s_free_%d" % (name, i), "classic_wild_%s.png" % (wild_label(w) or "plain")))
    if m["number"] == 0:
        out.append(("Score_%s_jackpot" % name, "classic_jackpot.png"))
    if m["number"] == 4:
        out.append(("Score_%s_bonus" % name, "classic_bonus.png"))
    return out


def build(write, data_dir):
    models = read_models(data_dir)
    labels = [wild_label(w) for m in models for w in m["wilds"] + m["frees"]]
    for name, svg in pictures(labels).items():
        write("classic/" + name, svg)
    for name, svg in screen_pictures().items():
        write("classic/" + name, svg)


# ---------------------------------------------------------------- screen
def background():
    """The classic screens' backdrop: a deep plum wall with soft light from above."""
    w, h = 1700, 800
    s = Svg(w, h)
    s.rect(0, 0, w, h, 0, fill=s.lin([(0, "#4a1c66"), (0.6, "#2a0e3c"), (1, "#14061e")]), stroke=None)
    for i in range(0, w, 120):
        s.rect(i, 0, 56, h, 0, fill="#ffffff", stroke=None, op=0.03)
    s.ellipse(w / 2.0, 0, w * 0.45, 260, fill="#ffd98a", stroke=None, op=0.10)
    return s


def cabinet(w=700, h=560):
    """The red cabinet with its gold rim the three reels sit in."""
    s = Svg(w, h)
    s.path(rrect_path(12, 16, w - 16, h - 20, 36), fill="#000000", stroke=None, op=0.35)
    s.path(rrect_path(4, 4, w - 16, h - 20, 36), fill=s.gold(), stroke=OUT, sw=5)
    s.path(rrect_path(20, 20, w - 48, h - 52, 26),
           fill=s.lin([(0, "#e0404a"), (0.5, "#9a1424"), (1, "#5a0812")]), stroke=OUT, sw=4)
    return s


def reel_unit(w=190, h=450):
    """One reel's window: a cream strip, darker at its ends."""
    s = Svg(w, h)
    s.rect(0, 0, w, h, 10, fill=s.lin([(0, "#bdb4a0"), (0.18, "#fbf6ea"), (0.82, "#fbf6ea"), (1, "#bdb4a0")]),
           stroke=OUT, sw=4)
    return s


def round_button(word, col, w=150, h=92):
    s = Svg(w, h)
    s.path(rrect_path(8, 10, w - 12, h - 14, 30), fill="#000000", stroke=None, op=0.3)
    s.path(rrect_path(4, 4, w - 12, h - 14, 30),
           fill=s.lin([(0, light(col, 0.45)), (0.6, col), (1, dark(col, 0.45))]), stroke=OUT, sw=4)
    s.path(rrect_path(16, 10, w - 36, (h - 14) * 0.36, 16), fill="#ffffff", stroke=None, op=0.25)
    L.word(s, word, (w - 8) / 2.0, (h - 10) / 2.0, 34, style=L.GOLD, max_width=w - 40, depth=0.04)
    return s


def arrow(w=80, h=100):
    """The way a symbol of random way nudges: a gold arrow pointing up (the
    reel turns it for down)."""
    s = Svg(w, h)
    d = "M%g,%g L%g,%g L%g,%g L%g,%g L%g,%g L%g,%g L%g,%gZ" % (
        w / 2.0, 6, w - 6, h * 0.5, w * 0.66, h * 0.5, w * 0.66, h - 6, w * 0.34, h - 6, w * 0.34, h * 0.5, 6, h * 0.5)
    s.path(d, fill=s.gold(), stroke=OUT, sw=5)
    return s


def screen_pictures():
    return {"classic_arrow.svg": arrow(),
            "classic_bg.svg": background(), "classic_cabinet.svg": cabinet(), "classic_reel_unit.svg": reel_unit(),
            "classic_spin_btn.svg": round_button("SPIN", "#2fb84a", 190, 110),
            "classic_auto_btn.svg": round_button("AUTO", "#2a6ad8"),
            "classic_back_btn.svg": round_button("BACK", "#7a2ac8"),
            "classic_pays_btn.svg": round_button("PAYS", "#7a2ac8"),
            "classic_store_btn.svg": round_button("SHOP", "#d89a20", 130, 76),
            "classic_options_btn.svg": round_button("OPTIONS", "#2a6ad8", 150, 76),
            "classic_bet_minus.svg": round_button("-", "#d8283a", 92, 92),
            "classic_bet_plus.svg": round_button("+", "#2fb84a", 92, 92),
            "classic_plate.svg": plate()}


def plate(w=300, h=64):
    s = Svg(w, h)
    s.path(rrect_path(4, 6, w - 8, h - 10, 26), fill="#12061a", stroke=OUT, sw=3.5, op=0.85)
    return s
