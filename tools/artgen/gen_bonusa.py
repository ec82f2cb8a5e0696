"""Pictures of the hidden-value bonus games of Cat, War, Pirates, Panda,
Arab (the bomb picks) and Wolf, India (the third-of-a-kind collections):
each game's backdrop, its pieces, the empty face a piece shows, the reward
pictures, the coins and the symbols they turn into.

  art/bonus/hidden/     backdrops, pieces, empty faces, coins, slots
  art/bonus/hidden/prizes/  reward pictures and collection symbols
"""

import math
import random
from svglib import Svg, OUT, light, dark, mix, star_points, rrect_path, ngon
import letters as L

W, H = 1700, 768

LOOKS = {
    # sky top, sky bottom, ground, accent
    "cat": ("#ffb8d8", "#7a2a6a", "#c86a9a", "#ffd21a"),
    "war": ("#8ab8d8", "#2a3a4a", "#5a6a3a", "#ff6a2a"),
    "pirates": ("#7ad8ff", "#0a3a6a", "#e8c88a", "#ffd21a"),
    "panda": ("#c8f0a8", "#1a5a3a", "#3a8a3a", "#ff4a4a"),
    "arab": ("#2a1a5a", "#0a0418", "#c8883a", "#ffd21a"),
    "wolf": ("#1a2a5a", "#05081a", "#2a3a5a", "#b0d8ff"),
    "india": ("#ffb060", "#8a1a3a", "#d8a048", "#ffd21a"),
}
SYMBOL_COLOURS = ["#4cb8ff", "#5fe03a", "#d46cff", "#ff4a2e", "#ffc93a"]


def backdrop(look):
    top, bottom, ground, accent = LOOKS[look]
    s = Svg(W, H)
    s.rect(0, 0, W, H, 0, fill=s.lin([(0, top), (1, bottom)]), stroke=None)
    rnd = random.Random(sum(map(ord, look)))
    if look in ("arab", "wolf"):
        for _ in range(90):
            s.circle(rnd.uniform(0, W), rnd.uniform(0, H * 0.6), rnd.uniform(1, 3), fill="#ffffff", stroke=None,
                     op=rnd.uniform(0.3, 0.9))
        s.circle(W - 260, 130, 80, fill=s.rad([(0, "#ffffff"), (1, "#d0e0ff")]), stroke=None, op=0.95)
    if look == "cat":
        for _ in range(40):  # paw prints
            x, y = rnd.uniform(0, W), rnd.uniform(0, H)
            s.ellipse(x, y, 16, 13, fill="#ffffff", stroke=None, op=0.15)
            for dx in (-14, -5, 5, 14):
                s.circle(x + dx, y - 18 - (6 if abs(dx) < 10 else 0), 5, fill="#ffffff", stroke=None, op=0.15)
    elif look == "war":
        for cx, cy in ((200, 120), (520, 80), (1250, 140), (1500, 90)):
            for dx, r in ((0, 40), (40, 52), (85, 38)):
                s.circle(cx + dx, cy, r, fill="#e8eef4", stroke=None, op=0.6)
        s.path("M0 %d L300 %d L520 %d L800 %d L1100 %d L1400 %d L1700 %d L1700 768 L0 768 Z" % (
            H - 110, H - 160, H - 120, H - 170, H - 110, H - 150, H - 120), fill=s.sh(ground), stroke=OUT, sw=4)
    elif look == "pirates":
        s.rect(0, H - 170, W, 170, 0, fill=s.lin([(0, "#1a8ac8"), (1, "#0a2a5a")]), stroke=OUT, sw=4)
        for i in range(30):
            x = i * 60
            s.path("M%d %d q15 -12 30 0 q15 12 30 0" % (x, H - 150 + (i % 3) * 40), fill="none", stroke="#ffffff",
                   sw=3, op=0.4)
        s.path("M60 %d Q160 %d 260 %d L260 768 L60 768 Z" % (H - 170, H - 260, H - 170), fill=s.sh(ground),
               stroke=OUT, sw=4)
    elif look == "panda":
        for x in range(30, W, 110):  # bamboo stalks
            h = rnd.uniform(380, 700)
            s.rect(x, H - h, 26, h, 6, fill=s.lin([(0, "#8ae05a"), (1, "#2a7a2a")], 0, 0, 1, 0), stroke=OUT, sw=3)
            for y in range(int(H - h + 60), H, 90):
                s.rect(x - 3, y, 32, 8, 3, fill="#1a5a1a", stroke=None)
    elif look == "arab":
        for cx, w, h in ((180, 260, 340), (420, 200, 260), (1290, 200, 260), (1530, 260, 340)):
            base = H - 60
            s.rect(cx - w / 2, base - h, w, h, 0, fill=s.sh(ground), stroke=OUT, sw=4)
            s.path("M%d %d Q%d %d %d %d Z" % (cx - w / 2 + 20, base - h, cx, base - h - 160, cx + w / 2 - 20,
                                             base - h), fill=s.sh(accent), stroke=OUT, sw=4)
        s.rect(0, H - 60, W, 60, 0, fill=dark(ground, 0.4), stroke=OUT, sw=4)
    elif look == "wolf":
        for i, (x0, h) in enumerate(((0, 260), (400, 330), (900, 240), (1300, 300))):
            s.poly([(x0 - 100, H), (x0 + 250, H - h), (x0 + 600, H)], fill=s.lin([(0, light(ground, 0.3)),
                                                                                 (1, dark(ground, 0.5))]),
                   stroke=OUT, sw=4)
        for x in range(20, W, 90):  # pines
            s.poly([(x, H - 20), (x + 30, H - 150 - (x % 60)), (x + 60, H - 20)], fill="#0a2a2a", stroke=OUT, sw=3)
    elif look == "india":
        s.circle(W / 2, 180, 130, fill=s.rad([(0, "#fff6c8"), (1, "#ff9a1a")]), stroke=None, op=0.85)
        for cx in (200, 1500):
            base = H - 70
            for k in range(5):
                w = 300 - k * 55
                s.rect(cx - w / 2, base - 70 * (k + 1), w, 70, 8, fill=s.sh(ground), stroke=OUT, sw=3.5)
        s.rect(0, H - 70, W, 70, 0, fill=dark(ground, 0.3), stroke=OUT, sw=4)
    s.path(rrect_path(W / 2 - 600, 150, 1200, 480, 36), fill="#000000", stroke=None, op=0.28)
    return s


def _cat(s, cx, cy, fur, sleepy=True):
    s.poly([(cx - 52, cy - 20), (cx - 40, cy - 78), (cx - 10, cy - 44)], fill=s.sh(fur), stroke=OUT, sw=3.5)
    s.poly([(cx + 52, cy - 20), (cx + 40, cy - 78), (cx + 10, cy - 44)], fill=s.sh(fur), stroke=OUT, sw=3.5)
    s.ellipse(cx, cy, 62, 54, fill=s.sh(fur), stroke=OUT, sw=3.5)
    s.ellipse(cx, cy + 20, 30, 20, fill="#ffffff", stroke=None, op=0.7)
    for dx in (-22, 22):
        if sleepy:
            s.path("M%d %d q10 8 20 0" % (cx + dx - 10, cy - 8), fill="none", stroke=OUT, sw=4)
        else:
            s.ellipse(cx + dx, cy - 6, 9, 12, fill="#2a8a2a", stroke=OUT, sw=3)
    s.poly([(cx - 7, cy + 8), (cx + 7, cy + 8), (cx, cy + 16)], fill="#ff7aa8", stroke=OUT, sw=2)
    for sgn in (-1, 1):
        for dy in (10, 20):
            s.line([(cx + sgn * 20, cy + dy), (cx + sgn * 58, cy + dy - 6 + (dy - 10))], sw=2)


def piece(look):
    s = Svg(180, 180)
    top, bottom, ground, accent = LOOKS[look.split("_")[0]]
    s.ellipse(92, 160, 70, 14, fill="#000000", stroke=None, op=0.3)
    if look.startswith("cat"):
        s.circle(90, 95, 76, fill=s.rad([(0, light(accent, 0.5)), (1, dark(accent, 0.2))]), stroke=OUT, sw=4)
        _cat(s, 90, 104, "#ff9a3a" if look == "cat" else "#9aa0b0")
    elif look == "war":
        s.ellipse(90, 90, 80, 18, fill=s.sh("#6a7a4a"), stroke=OUT, sw=4)  # wings
        s.ellipse(90, 90, 22, 74, fill=s.sh("#8a9a5a"), stroke=OUT, sw=4)  # body
        s.ellipse(90, 150, 40, 10, fill=s.sh("#6a7a4a"), stroke=OUT, sw=3)  # tail
        s.circle(90, 60, 12, fill=s.sh("#7ad8ff"), stroke=OUT, sw=3)
        s.poly(star_points(55, 92, 11, 5, 5), fill="#ffffff", stroke=None)
        s.poly(star_points(125, 92, 11, 5, 5), fill="#ffffff", stroke=None)
    elif look == "pirates":
        s.path("M20 110 L160 110 L140 150 L40 150 Z", fill=s.sh("#8a4a1a"), stroke=OUT, sw=4)
        s.rect(86, 24, 8, 90, 2, fill="#5a2a0a", stroke=OUT, sw=2.5)
        s.path("M94 30 Q150 60 94 100 Z", fill=s.sh("#f4ecd8"), stroke=OUT, sw=3.5)
        s.path("M86 36 Q40 64 86 96 Z", fill=s.sh("#f4ecd8"), stroke=OUT, sw=3.5)
        s.rect(94, 18, 30, 16, 2, fill="#1c0f14", stroke=OUT, sw=2)
        s.circle(62, 128, 7, fill="#1c0f14", stroke=None)
        s.circle(118, 128, 7, fill="#1c0f14", stroke=None)
    elif look == "panda":
        for dx in (-50, 50):
            s.circle(90 + dx, 40, 24, fill=s.sh("#2a2a2a"), stroke=OUT, sw=3.5)
        s.ellipse(90, 95, 72, 64, fill=s.sh("#ffffff", 0.2), stroke=OUT, sw=4)
        for dx in (-28, 28):
            s.ellipse(90 + dx, 88, 18, 24, fill="#2a2a2a", stroke=None, rot=20 if dx < 0 else -20)
            s.circle(90 + dx, 86, 6, fill="#ffffff", stroke=None)
        s.ellipse(90, 118, 12, 8, fill="#2a2a2a", stroke=None)
        s.rect(30, 130, 120, 16, 7, fill="#5fe03a", stroke=OUT, sw=3)  # bamboo in paws
    elif look == "arab":
        s.path("M40 110 Q90 40 140 110 Q90 150 40 110 Z", fill=s.sh("#ffc93a"), stroke=OUT, sw=4)
        s.path("M140 105 Q170 90 172 70", fill="none", stroke=OUT, sw=8)
        s.path("M140 105 Q170 90 172 70", fill="none", stroke="#ffc93a", sw=4)
        s.path("M40 108 L10 92", fill="none", stroke=OUT, sw=9)
        s.rect(70, 120, 40, 24, 6, fill=s.sh("#c8883a"), stroke=OUT, sw=3)
        s.circle(90, 64, 14, fill=s.rad([(0, "#ffffff"), (1, "#ff9a1a")]), stroke=OUT, sw=3)
    return s


def empty(look):
    """The face of an empty piece: a dark puff with a cross."""
    s = Svg(180, 180)
    col = {"cat": "#7a2a6a", "war": "#3a3a3a", "pirates": "#0a3a6a", "panda": "#1a5a3a", "arab": "#2a1a5a"}[
        look.split("_")[0]]
    for dx, dy, r in ((0, 0, 56), (-40, 16, 38), (40, 16, 38), (-22, -30, 34), (24, -30, 34)):
        s.circle(90 + dx, 96 + dy, r, fill=s.sh(col), stroke=OUT, sw=3.5)
    s.line([(60, 66), (120, 126)], stroke="#ff4a2e", sw=14)
    s.line([(120, 66), (60, 126)], stroke="#ff4a2e", sw=14)
    return s


def burst():
    s = Svg(240, 240)
    s.poly(star_points(120, 120, 116, 56, 12), fill=s.rad([(0, "#fff6c2"), (0.5, "#ff9a1a"), (1, "#ff3a1a")]),
           stroke=OUT, sw=4)
    s.circle(120, 120, 40, fill="#1c0f14", stroke=OUT, sw=3)
    s.path("M140 88 q18 -26 30 -20", fill="none", stroke="#c4700f", sw=6)
    return s


def reward(look, value):
    s = Svg(180, 180)
    accent = "#ff7ac8" if look == "cat" else "#5fe03a"
    s.circle(90, 92, 78, fill=s.rad([(0, light(accent, 0.5)), (1, dark(accent, 0.3))]), stroke=OUT, sw=4)
    for i in range(5):
        s.ellipse(56 + i * 17, 142 - (i % 2) * 6, 20, 9, fill=s.gold(), stroke=OUT, sw=2.5)
    L.word(s, str(value), 90, 82, 62, style=L.GOLD, max_width=130)
    return s


def coin_back(look):
    s = Svg(130, 130)
    col = "#5a7ab0" if look == "wolf" else "#d8283a"
    s.circle(65, 65, 58, fill=s.gold(), stroke=OUT, sw=4)
    s.circle(65, 65, 44, fill=s.rad([(0, light(col, 0.4)), (1, dark(col, 0.4))]), stroke=OUT, sw=3)
    if look == "wolf":
        s.circle(65, 65, 24, fill="#f4f8ff", stroke=OUT, sw=2.5)
        s.circle(74, 58, 20, fill=dark(col, 0.3), stroke=None)
    else:
        s.poly(star_points(65, 65, 28, 12, 8), fill=s.gold(), stroke=OUT, sw=2.5)
    s.path("M28 46 Q65 14 102 46", fill="none", stroke="#ffffff", sw=5, op=0.45)
    return s


def symbol(look, n):
    s = Svg(130, 130)
    col = SYMBOL_COLOURS[n - 1]
    s.circle(65, 65, 58, fill=s.gold(), stroke=OUT, sw=4)
    s.circle(65, 65, 46, fill=s.rad([(0, light(col, 0.5)), (1, dark(col, 0.35))]), stroke=OUT, sw=3)
    if look == "wolf":
        # a paw track with as many toes as the symbol's rank shows
        s.ellipse(65, 78, 16, 13, fill="#1c0f14", stroke=None)
        for i in range(n + 1 if n < 4 else 4):
            a = math.radians(-150 + i * (120 / max(1, (n if n < 4 else 3))))
            s.circle(65 + 26 * math.cos(a), 70 + 26 * math.sin(a), 6, fill="#1c0f14", stroke=None)
    else:
        s.poly(ngon(65, 65, 28, n + 2), fill=s.rad([(0, "#ffffff"), (1, light(col, 0.2))]), stroke=OUT, sw=3)
    L.word(s, str(n), 100, 100, 30, style=L.WHITE if hasattr(L, "WHITE") else L.SILVER, max_width=30)
    return s


def slot(look):
    s = Svg(130, 130)
    s.circle(65, 65, 54, fill="#000000", stroke="#ffffff", sw=4, op=0.35)
    return s


def collect_panel(look):
    s = Svg(420, 500)
    col = "#1a2a5a" if look == "wolf" else "#6a0a2a"
    s.path(rrect_path(6, 6, 408, 488, 30), fill=s.gold(), stroke=OUT, sw=4)
    s.path(rrect_path(20, 20, 380, 460, 22), fill=s.lin([(0, light(col, 0.2)), (1, dark(col, 0.4))]), stroke=OUT,
           sw=3)
    return s


def sea_backdrop():
    """Submarine's climb: a deep sea with kelp, bubbles and the board's frame."""
    s = Svg(W, H)
    s.rect(0, 0, W, H, 0, fill=s.lin([(0, "#3ac8e8"), (0.5, "#0a5a9a"), (1, "#04183a")]), stroke=None)
    rnd = random.Random(31)
    for i in range(9):  # light shafts
        x = 120 + i * 190
        s.poly([(x, 0), (x + 70, 0), (x + 160, H), (x + 40, H)], fill="#ffffff", stroke=None, op=0.05)
    for x in range(30, W, 140):  # kelp
        h = rnd.uniform(200, 420)
        s.path("M%d %d Q%d %d %d %d Q%d %d %d %d" % (x, H, x - 40, H - h / 2, x + 10, H - h * 0.7, x + 50,
                                                   H - h * 0.9, x + 15, H - h), fill="none", stroke="#1a8a4a", sw=14)
    for _ in range(50):
        r = rnd.uniform(3, 10)
        s.circle(rnd.uniform(0, W), rnd.uniform(0, H), r, fill="none", stroke="#e0f8ff", sw=2, op=0.5)
    s.path("M0 %d Q%d %d %d %d L%d %d L0 %d Z" % (H - 60, W / 2, H - 110, W, H - 60, W, H, H),
           fill=s.lin([(0, "#e8c88a"), (1, "#8a6a3a")]), stroke=OUT, sw=4)
    s.path(rrect_path(W / 2 - 560, 150, 1120, 520, 36), fill="#000000", stroke=None, op=0.3)
    s.path(rrect_path(W / 2 - 570, 140, 1120, 520, 36), fill=s.gold(), stroke=OUT, sw=5)
    s.path(rrect_path(W / 2 - 552, 158, 1084, 484, 26), fill=s.lin([(0, "#0a4a7a"), (1, "#04203a")]), stroke=OUT,
           sw=3)
    for i in range(4):
        y = 158 + 484 * (i + 0.5) / 4
        s.rect(W / 2 - 540, y - 50, 1060, 100, 18, fill="#ffffff", stroke=None, op=0.05)
    return s


def fish(down=False, col="#ff8a2a"):
    """A covered fish tile: a round cartoon fish facing left."""
    s = Svg(120, 96)
    dy = 4 if down else 0
    body = dark(col, 0.2) if down else col
    s.ellipse(62, 52, 44, 30, fill="#000000", stroke=None, op=0.25)
    s.poly([(92, 48 + dy), (116, 26 + dy), (116, 70 + dy)], fill=s.sh(dark(body, 0.1)), stroke=OUT, sw=3.5)
    s.ellipse(56, 46 + dy, 42, 30, fill=s.sh(body), stroke=OUT, sw=3.5)
    s.path("M50 %d q10 -18 24 -2" % (18 + dy), fill=s.sh(light(body, 0.2)), stroke=OUT, sw=3)
    for x in (60, 72, 84):
        s.path("M%d %d q6 12 0 24" % (x, 34 + dy), fill="none", stroke=dark(body, 0.4), sw=2.5)
    s.circle(34, 40 + dy, 8, fill="#ffffff", stroke=OUT, sw=2.5)
    s.circle(32, 40 + dy, 4, fill="#1c0f14", stroke=None)
    s.path("M18 %d q6 4 10 0" % (54 + dy), fill="none", stroke=OUT, sw=3)
    L.word(s, "!", 66, 48 + dy, 26, style=L.GOLD, max_width=30)
    return s


def periscope():
    s = Svg(80, 80)
    s.rect(30, 20, 16, 54, 4, fill=s.sh("#ffc93a"), stroke=OUT, sw=3)
    s.rect(30, 12, 40, 18, 6, fill=s.sh("#ffc93a"), stroke=OUT, sw=3)
    s.circle(64, 21, 6, fill="#7ad8ff", stroke=OUT, sw=2)
    return s


def fish_bones():
    """An empty catch: a fish skeleton on a dark bubble."""
    s = Svg(150, 130)
    s.circle(75, 65, 56, fill=s.sh("#1a3a5a"), stroke=OUT, sw=3.5)
    s.line([(36, 65), (112, 65)], stroke="#f4f8ff", sw=6)
    for x in (52, 66, 80, 94):
        s.line([(x, 46), (x + 6, 65), (x, 84)], stroke="#f4f8ff", sw=4)
    s.circle(32, 65, 10, fill="#f4f8ff", stroke=OUT, sw=2)
    s.poly([(112, 65), (128, 50), (128, 80)], fill="#f4f8ff", stroke=OUT, sw=2)
    return s


def build(write, themes, theme_module):
    write("bonus/hidden/bonus_bg_submarine.svg", sea_backdrop())
    write("bonus/hidden/bonus_tile_submarine.svg", fish())
    write("bonus/hidden/bonus_tile_submarine_down.svg", fish(True))
    write("bonus/hidden/bonus_row_mark_submarine.svg", periscope())
    write("bonus/hidden/prizes/fish_fail.svg", fish_bones())
    for look in LOOKS:
        write("bonus/hidden/bonus_bg_%s.svg" % look, backdrop(look))
    for look in ("cat", "cat_2", "war", "pirates", "panda", "arab"):
        write("bonus/hidden/bonus_piece_%s.svg" % look, piece(look))
        write("bonus/hidden/bonus_empty_%s.svg" % look, empty(look))
    write("bonus/hidden/bonus_bomb_burst.svg", burst())
    for v in (50, 60, 70, 80, 90):
        write("bonus/hidden/prizes/cat_reward_%d.svg" % v, reward("cat", v))
        write("bonus/hidden/prizes/panda_reward_%d.svg" % v, reward("panda", v))
    for look, pattern in (("wolf", "coin_wolf_%d"), ("india", "level%d_bright")):
        write("bonus/hidden/bonus_coin_%s.svg" % look, coin_back(look))
        write("bonus/hidden/bonus_slot_%s.svg" % look, slot(look))
        write("bonus/hidden/bonus_collect_panel_%s.svg" % look, collect_panel(look))
        for n in range(1, 6):
            write("bonus/hidden/prizes/%s.svg" % (pattern % n), symbol(look, n))
