"""Pictures of the China coin flip, the Jungle and Zeus card deals and the
Europe pairs board: their backgrounds, the coins (face down, gold, stone),
both card decks (back and the six faces) and the barrels.

  art/bonus/             backgrounds and the running-sum badges
  art/bonus/flipdeal/    coins, cards, barrels

Backgrounds are 1700 x 768 like the other bonus screens.
"""

import math
import random
from svglib import Svg, OUT, light, dark, star_points, rrect_path, ngon
import letters as L

W, H = 1700, 768

LOOKS = {
    "china": dict(top="#d8202a", bottom="#4a0608", accent="#ffd21a", ground="#7a1a0a"),
    "jungle": dict(top="#5ad85a", bottom="#0a3a14", accent="#ffb01a", ground="#4a2a0a"),
    "zeus": dict(top="#7ab8ff", bottom="#1a1a5a", accent="#ffe27a", ground="#d8d0c0"),
    "europe": dict(top="#ffcf6a", bottom="#5a2a0a", accent="#2a6ad8", ground="#8a4a1a"),
}


def _rays(s, cx, cy, r, n, col, op):
    for i in range(n):
        a0 = math.radians(i * 360.0 / n)
        a1 = math.radians(i * 360.0 / n + 360.0 / n / 2)
        s.poly([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                (cx + r * math.cos(a1), cy + r * math.sin(a1))], fill=col, stroke=None, op=op)


def _lantern(s, x, y, r):
    s.line([(x, y - r - 40), (x, y - r)], sw=3)
    s.ellipse(x, y, r * 0.8, r, fill=s.rad([(0, "#ffd070"), (0.6, "#e8281a"), (1, "#8a0a0a")]), sw=3.5)
    for dx in (-r * 0.4, 0, r * 0.4):
        s.path("M%d %d Q%d %d %d %d" % (x + dx, y - r + 4, x + dx * 1.6, y, x + dx, y + r - 4), fill="none",
               stroke=OUT, sw=1.8, op=0.5)
    s.rect(x - r * 0.4, y - r - 6, r * 0.8, 10, 3, fill=s.gold(), sw=2.5)
    s.rect(x - r * 0.4, y + r - 4, r * 0.8, 10, 3, fill=s.gold(), sw=2.5)
    s.line([(x, y + r + 6), (x, y + r + 34)], stroke="#ffd21a", sw=4)


def _palm(s, x, base, h):
    s.path("M%d %d Q%d %d %d %d L%d %d Q%d %d %d %d Z" % (x - 12, base, x - 30, base - h / 2, x - 4, base - h,
                                                        x + 10, base - h, x - 12, base - h / 2, x + 14, base),
           fill=s.sh("#8a5a2a"), sw=3.5)
    for a in range(0, 360, 60):
        ra = math.radians(a)
        tx, ty = x + 140 * math.cos(ra), base - h + 70 * math.sin(ra) + 20
        s.path("M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (x, base - h, (x + tx) / 2, base - h - 50, tx, ty,
                                                       (x + tx) / 2, base - h - 10, x, base - h),
               fill=s.sh("#2aa83a"), sw=3)


def _column(s, x, base, h):
    s.rect(x - 40, base - h, 80, h, 0, fill=s.lin([(0, "#ffffff"), (1, "#b8b0a0")], 0, 0, 1, 0), sw=3.5)
    for dx in (-20, 0, 20):
        s.line([(x + dx, base - h + 20), (x + dx, base - 10)], stroke="#9a9080", sw=2.5)
    s.rect(x - 56, base - h - 24, 112, 26, 4, fill=s.sh("#f0e8d8"), sw=3.5)
    s.rect(x - 56, base - 12, 112, 14, 3, fill=s.sh("#f0e8d8"), sw=3)


def background(theme):
    lk = LOOKS[theme]
    s = Svg(W, H)
    s.rect(0, 0, W, H, 0, fill=s.lin([(0, lk["top"]), (1, lk["bottom"])]), stroke=None)
    _rays(s, W / 2, 110, 1100, 28, "#ffffff", 0.07)
    rnd = random.Random({"china": 3, "jungle": 4, "zeus": 6, "europe": 8}[theme])
    if theme == "china":
        # pagoda eaves at the sides, lanterns across the top
        for cx in (160, 1540):
            for i, w in enumerate((300, 250, 200)):
                y = 330 + i * -90
                s.path("M%d %d Q%d %d %d %d L%d %d Q%d %d %d %d Z" % (
                    cx - w / 2 - 30, y, cx, y - 40, cx + w / 2 + 30, y, cx + w / 2, y + 24, cx, y + 6,
                    cx - w / 2, y + 24), fill=s.sh("#2a7a4a"), sw=4)
                s.rect(cx - w / 2 + 20, y + 24, w - 40, 66, 0, fill=s.sh("#b81a1a"), sw=3.5)
        for x in (330, 520, 1180, 1370):
            _lantern(s, x, 70, 30)
    elif theme == "jungle":
        for x in (110, 270, 1430, 1590):
            _palm(s, x, H - 70, 380 + rnd.uniform(-40, 40))
        for _ in range(40):
            x, y = rnd.uniform(0, W), rnd.uniform(H - 200, H - 60)
            s.ellipse(x, y, 40, 16, fill="#1a7a2a", stroke=None, op=0.7, rot=rnd.uniform(-30, 30))
    elif theme == "zeus":
        for _ in range(9):
            x, y = rnd.uniform(0, W), rnd.uniform(20, 260)
            for k in range(4):
                s.circle(x + k * 44 - 60, y + (k % 2) * 14, 40, fill="#ffffff", stroke=None, op=0.5)
        for x in (120, 290, 1410, 1580):
            _column(s, x, H - 70, 430)
        s.poly([(1500, 40), (1470, 140), (1500, 140), (1460, 250), (1540, 120), (1505, 120), (1540, 40)],
               fill=s.lin([(0, "#fff6c2"), (1, "#ffb01a")]), sw=3)
    else:
        # timbered hall: beams and a row of steins
        for x in range(0, W + 1, 170):
            s.rect(x - 14, 0, 28, H, 0, fill=dark(lk["ground"], 0.3), stroke=None, op=0.6)
        s.rect(0, 60, W, 30, 0, fill=dark(lk["ground"], 0.2), stroke=OUT, sw=3)
        for i in range(16):
            x = 40 + i * 108
            col = "#2a6ad8" if i % 2 else "#ffffff"
            s.poly([(x, 20), (x + 50, 20), (x + 50, 60), (x, 60)], fill=col, stroke=OUT, sw=2, op=0.9)
        for x in (120, 1580):
            s.rect(x - 40, 240, 80, 110, 12, fill=s.lin([(0, "#fff0a0"), (1, "#ffb01a")]), sw=3.5)
            s.ellipse(x, 240, 46, 20, fill="#ffffff", sw=3)
            s.path("M%d 260 h30 a20 20 0 0 1 0 60 h-30" % (x + 40), fill="none", stroke=OUT, sw=6)
    s.rect(0, H - 80, W, 80, 0, fill=s.lin([(0, lk["ground"]), (1, dark(lk["ground"], 0.5))]), stroke=OUT, sw=4)
    # the board behind the pieces
    s.path(rrect_path(W / 2 - 600, 140, 1200, 520, 36), fill="#000000", stroke=None, op=0.28)
    s.path(rrect_path(W / 2 - 610, 130, 1200, 520, 36), fill=s.gold(), stroke=OUT, sw=5)
    s.path(rrect_path(W / 2 - 592, 148, 1164, 484, 26),
           fill=s.lin([(0, dark(lk["bottom"], 0.1)), (1, dark(lk["bottom"], 0.55))]), stroke=OUT, sw=3)
    return s


# ---------------------------------------------------------------- coins
def coin_back():
    """A face-down coin: red lacquer with a gold square hole, the old cash."""
    s = Svg(120, 120)
    s.circle(63, 64, 52, fill="#000000", stroke=None, op=0.3)
    s.circle(60, 60, 52, fill=s.gold(), sw=3.5)
    s.circle(60, 60, 42, fill=s.rad([(0, "#ff6a4a"), (1, "#8a0a0a")]), sw=2.5)
    s.rect(46, 46, 28, 28, 2, fill=s.gold(), sw=3)
    s.rect(53, 53, 14, 14, 1, fill="#3a0606", stroke=None)
    L.word(s, "!", 60, 92, 22, style=L.GOLD, max_width=20)
    s.path("M24 44 Q60 10 96 44", fill="none", stroke="#ffffff", sw=5, op=0.4)
    return s


def coin_gold():
    s = Svg(120, 120)
    s.circle(60, 60, 58, fill=s.rad([(0, "#fff6c8", 0.8), (1, "#fff6c8", 0)]), stroke=None)
    s.circle(60, 60, 50, fill=s.gold(), sw=3.5)
    s.circle(60, 60, 38, fill=s.rad([(0, "#fff6c2"), (1, "#e8a018")]), sw=2.5)
    s.rect(47, 47, 26, 26, 2, fill="#7a3a08", sw=2.5)
    L.word(s, "50", 60, 98, 20, style=L.RED, max_width=30)
    for x, y in ((20, 18), (104, 24), (100, 100)):
        s.poly(star_points(x, y, 10, 3, 4), fill="#ffffff", stroke=None, op=0.9)
    return s


def coin_stone():
    s = Svg(120, 120)
    s.circle(63, 64, 50, fill="#000000", stroke=None, op=0.3)
    s.poly(ngon(60, 60, 50, 9, -80), fill=s.lin([(0, "#b8b8b0"), (1, "#5a5a58")]), sw=3.5)
    s.path("M40 30 L56 58 L44 76 L62 96", fill="none", stroke=OUT, sw=3)
    s.path("M72 28 L66 52 L84 66", fill="none", stroke=OUT, sw=2.5)
    L.word(s, "25", 60, 62, 28, style=L.SILVER, max_width=44)
    return s


# ---------------------------------------------------------------- cards
CARD_W, CARD_H = 150, 210
FACES = {
    # type: (colour, word) - 0 bomb, 1 deal again, 2-5 coins
    "jungle": ["#3a3a3a", "#2aa8d8", "#5fb83a", "#d8a02a", "#d8602a", "#a02ad8"],
    "zeus": ["#3a3a3a", "#2a6ad8", "#8ab8d8", "#d8c05a", "#e8802a", "#d8283a"],
}


def _card_frame(s, col, edge):
    s.path(rrect_path(8, 10, CARD_W - 10, CARD_H - 10, 16), fill="#000000", stroke=None, op=0.3)
    s.path(rrect_path(4, 4, CARD_W - 10, CARD_H - 10, 16), fill=edge, sw=3.5)
    s.path(rrect_path(12, 12, CARD_W - 26, CARD_H - 26, 10),
           fill=s.lin([(0, light(col, 0.35)), (1, dark(col, 0.35))]), sw=2.5)


def card_back(deck):
    s = Svg(CARD_W, CARD_H)
    if deck == "jungle":
        _card_frame(s, "#1a7a2a", s.gold())
        for i in range(5):
            s.ellipse(CARD_W / 2 - 5, 50 + i * 28, 40 - abs(2 - i) * 8, 12, fill="#5fe03a", sw=2, op=0.8,
                      rot=(-25 if i % 2 else 25))
        s.circle(CARD_W / 2 - 5, CARD_H / 2, 26, fill=s.rad([(0, "#ffe27a"), (1, "#c4700f")]), sw=3)
        L.word(s, "!", CARD_W / 2 - 5, CARD_H / 2 + 2, 30, style=L.GREEN, max_width=26)
    else:
        _card_frame(s, "#2a3a9a", s.silver())
        s.path("M26 30 h88 M26 170 h88", fill="none", stroke="#ffe27a", sw=4)
        for i in range(6):
            x = 30 + i * 16
            s.path("M%d 40 v10 h10 v-6 h-5" % x, fill="none", stroke="#ffe27a", sw=2.5)
        s.poly([(82, 70), (60, 108), (76, 108), (58, 146), (92, 100), (76, 100), (92, 70)],
               fill=s.lin([(0, "#fff6c2"), (1, "#ffb01a")]), sw=3)
    return s


def card_face(deck, t, value):
    s = Svg(CARD_W, CARD_H)
    col = FACES[deck][t]
    _card_frame(s, "#fff6e0" if t >= 2 else col, s.gold() if deck == "jungle" else s.silver())
    cx, cy = CARD_W / 2 - 5, 88
    if t == 0:
        s.circle(cx, cy + 6, 40, fill=s.rad([(0, "#8a8a8a"), (1, "#101010")], 0.35, 0.35), sw=3.5)
        s.rect(cx - 12, cy - 44, 24, 16, 3, fill="#5a5a5a", sw=3)
        s.path("M%d %d Q%d %d %d %d" % (cx, cy - 44, cx + 20, cy - 70, cx + 34, cy - 56), fill="none",
               stroke="#8a5a2a", sw=4)
        s.poly(star_points(cx + 36, cy - 58, 12, 5, 6), fill="#ffd21a", sw=2)
        L.word(s, "BOMB", cx, 168, 26, style=L.RED, max_width=100)
    elif t == 1:
        s.poly(star_points(cx, cy, 48, 20, 5), fill=s.lin([(0, light(col, 0.5)), (1, dark(col, 0.3))]), sw=3.5)
        L.word(s, "DEAL", cx, 166, 24, style=L.BLUE, max_width=100)
    else:
        emblem = {"jungle": ["", "", "banana", "parrot", "tiger", "idol"],
                  "zeus": ["", "", "owl", "helm", "harp", "bolt"]}[deck][t]
        _emblem(s, emblem, cx, cy, col)
    return s


def _emblem(s, what, cx, cy, col):
    fill = s.lin([(0, light(col, 0.5)), (1, dark(col, 0.3))])
    if what == "banana":
        s.path("M%d %d Q%d %d %d %d Q%d %d %d %d Z" % (cx - 40, cy - 30, cx - 30, cy + 40, cx + 40, cy + 30,
                                                       cx - 10, cy + 20, cx - 40, cy - 30), fill=fill, sw=3.5)
    elif what == "parrot":
        s.ellipse(cx, cy + 6, 28, 40, fill=fill, sw=3.5)
        s.circle(cx, cy - 30, 20, fill=s.sh("#d8282a"), sw=3)
        s.poly([(cx + 16, cy - 34), (cx + 34, cy - 24), (cx + 14, cy - 20)], fill="#ffd21a", sw=2.5)
        s.circle(cx + 4, cy - 34, 4, fill="#101010", stroke=None)
    elif what == "tiger":
        s.circle(cx, cy, 38, fill=fill, sw=3.5)
        for dx in (-22, 22):
            s.circle(cx + dx, cy - 34, 11, fill=fill, sw=3)
            s.circle(cx + dx / 2, cy - 6, 5, fill="#101010", stroke=None)
        for dy in (-24, 14):
            s.path("M%d %d l14 6 M%d %d l-14 6" % (cx - 36, cy + dy, cx + 36, cy + dy), fill="none", sw=3)
        s.poly([(cx - 7, cy + 8), (cx + 7, cy + 8), (cx, cy + 16)], fill="#3a1606", stroke=None)
    elif what == "idol":
        s.rect(cx - 30, cy - 42, 60, 84, 10, fill=fill, sw=3.5)
        s.rect(cx - 18, cy - 22, 12, 10, 2, fill="#ffd21a", sw=2)
        s.rect(cx + 6, cy - 22, 12, 10, 2, fill="#ffd21a", sw=2)
        s.rect(cx - 16, cy + 10, 32, 12, 3, fill="#3a1606", stroke=None)
        s.poly(ngon(cx, cy - 52, 12, 4), fill="#2ad8c0", sw=2.5)
    elif what == "owl":
        s.ellipse(cx, cy + 4, 32, 42, fill=fill, sw=3.5)
        for dx in (-13, 13):
            s.circle(cx + dx, cy - 12, 11, fill="#ffffff", sw=2.5)
            s.circle(cx + dx, cy - 12, 5, fill="#101010", stroke=None)
        s.poly([(cx - 5, cy), (cx + 5, cy), (cx, cy + 10)], fill="#ffb01a", sw=2)
    elif what == "helm":
        s.path("M%d %d Q%d %d %d %d L%d %d L%d %d L%d %d Z" % (cx - 36, cy + 30, cx, cy - 70, cx + 36, cy + 30,
                                                             cx + 12, cy + 30, cx + 12, cy, cx - 12, cy),
               fill=fill, sw=3.5)
        s.path("M%d %d Q%d %d %d %d" % (cx - 6, cy - 46, cx + 40, cy - 76, cx + 44, cy - 20), fill="none",
               stroke="#d8283a", sw=8)
    elif what == "harp":
        s.path("M%d %d Q%d %d %d %d L%d %d Z" % (cx - 30, cy + 40, cx - 40, cy - 40, cx + 20, cy - 44,
                                                 cx + 30, cy + 40), fill="none", stroke=OUT, sw=9)
        s.path("M%d %d Q%d %d %d %d L%d %d Z" % (cx - 30, cy + 40, cx - 40, cy - 40, cx + 20, cy - 44,
                                                 cx + 30, cy + 40), fill="none", stroke=col, sw=5)
        for i in range(4):
            x = cx - 18 + i * 12
            s.line([(x, cy - 34 + i * 2), (x, cy + 38)], stroke="#fff6c2", sw=2)
    else:
        s.poly([(cx + 10, cy - 50), (cx - 24, cy + 4), (cx - 2, cy + 4), (cx - 16, cy + 50), (cx + 26, cy - 10),
                (cx + 4, cy - 10), (cx + 22, cy - 50)], fill=s.lin([(0, "#fff6c2"), (1, col)]), sw=3.5)


def sum_badge(theme):
    lk = LOOKS[theme]
    s = Svg(300, 80)
    s.path(rrect_path(6, 10, 290, 66, 30), fill="#000000", stroke=None, op=0.3)
    s.path(rrect_path(2, 4, 290, 66, 30), fill=s.gold(), sw=4)
    s.path(rrect_path(14, 14, 266, 46, 22), fill=s.lin([(0, dark(lk["bottom"], 0.1)), (1, dark(lk["bottom"], 0.6))]),
           sw=2.5)
    return s


# ---------------------------------------------------------------- barrels
def barrel(face):
    """A beer barrel on its end; opened it shows its value plate or an empty hole."""
    s = Svg(110, 120)
    s.ellipse(58, 114, 44, 6, fill="#000000", stroke=None, op=0.3)
    s.path("M14 20 Q4 60 14 100 Q55 116 96 100 Q106 60 96 20 Q55 4 14 20 Z",
           fill=s.lin([(0, "#c8823a"), (0.5, "#e8a85a"), (1, "#8a4a1a")], 0, 0, 1, 0), sw=3.5)
    for y in (30, 90):
        s.path("M10 %d Q55 %d 100 %d" % (y, y + 12, y), fill="none", stroke="#5a5a68", sw=7)
        s.path("M10 %d Q55 %d 100 %d" % (y, y + 12, y), fill="none", stroke="#a8a8b8", sw=3)
    for x in (34, 55, 76):
        s.path("M%d 18 Q%d 60 %d 104" % (x, x + (x - 55) * 0.3, x), fill="none", stroke="#7a3a0a", sw=2, op=0.7)
    if face == "closed":
        s.circle(55, 60, 18, fill=s.rad([(0, "#ffffff"), (1, "#2a6ad8")]), sw=3)
        L.word(s, "!", 55, 61, 22, style=L.WHITE, max_width=20)
    elif face == "value":
        s.circle(55, 60, 30, fill=s.rad([(0, "#fff6c2"), (1, "#ffb01a")]), sw=3)
    else:
        s.circle(55, 60, 24, fill="#1c0a04", sw=3)
        s.path("M44 50 L66 70 M66 50 L44 70", fill="none", stroke="#ff4a2e", sw=5)
    return s


def build(write, themes, theme_module):
    for t in LOOKS:
        write("bonus/bonus_bg_%s.svg" % t, background(t))
    for t in ("jungle", "zeus"):
        write("bonus/bonus_sum_badge_%s.svg" % t, sum_badge(t))
    write("bonus/flipdeal/turn_coin_back.svg", coin_back())
    write("bonus/flipdeal/coin_gold.svg", coin_gold())
    write("bonus/flipdeal/coin_stone.svg", coin_stone())
    write("bonus/flipdeal/card_13_back.svg", card_back("jungle"))
    write("bonus/flipdeal/card_back.svg", card_back("zeus"))
    for t in range(6):
        write("bonus/flipdeal/card_13_%d.svg" % t, card_face("jungle", t, 0))
        write("bonus/flipdeal/card%d.svg" % t, card_face("zeus", t, 0))
    write("bonus/flipdeal/europe_barrel.svg", barrel("closed"))
    write("bonus/flipdeal/europe_barrel_value.svg", barrel("value"))
    write("bonus/flipdeal/europe_barrel_empty.svg", barrel("empty"))
