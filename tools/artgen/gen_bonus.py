"""Pictures of the bonus games: the pick-a-prize climbs of Tamboro, Egpyt
and Japan (backgrounds, covered tiles, the prize pictures), the announcement
and result panels shared by every bonus game, the result counter's digits
and the classic machines' x N reel.

  art/bonus/            backgrounds, tiles, panels (one look per theme)
  art/bonus/prizes/     what a revealed cell shows: empty, coin, top prize

Full-screen backgrounds are 1700 x 768 like the other scenes; what matters
sits in the middle 1280.
"""

import math
import random
from svglib import Svg, OUT, light, dark, mix, star_points, rrect_path, ngon, f
import letters as L

W, H = 1700, 768

LOOKS = {
    # theme: sky top, sky bottom, tile colour, accent, ground
    "tamboro": dict(top="#ff6ab0", bottom="#6a0a4a", tile="#1ec8c0", accent="#ffd21a", ground="#c8641a"),
    "egpyt": dict(top="#ffc46a", bottom="#7a2a0a", tile="#2a6ad8", accent="#ffd21a", ground="#d8a048"),
    "japan": dict(top="#ffb0c8", bottom="#3a0a3a", tile="#d8283a", accent="#fff0f4", ground="#5a2a4a"),
}


# ---------------------------------------------------------------- backgrounds
def _sun_rays(s, cx, cy, r, n, col, op):
    for i in range(n):
        a0 = math.radians(i * 360.0 / n)
        a1 = math.radians(i * 360.0 / n + 360.0 / n / 2)
        s.poly([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                (cx + r * math.cos(a1), cy + r * math.sin(a1))], fill=col, stroke=None, op=op)


def background(theme):
    lk = LOOKS[theme]
    s = Svg(W, H)
    s.rect(0, 0, W, H, 0, fill=s.lin([(0, lk["top"]), (1, lk["bottom"])]), stroke=None)
    _sun_rays(s, W / 2, 120, 1100, 28, "#ffffff", 0.07)
    rnd = random.Random({"tamboro": 5, "egpyt": 7, "japan": 9}[theme])
    if theme == "tamboro":
        # papel picado bunting across the top and cacti on the ground
        for row, y in ((0, 40), (1, 92)):
            for i in range(26):
                x = i * 68 + row * 34
                col = ["#ff3a8a", "#1ec8c0", "#ffd21a", "#7a2ac8"][(i + row) % 4]
                s.poly([(x, y - 24), (x + 56, y - 24), (x + 56, y + 20), (x + 28, y + 34), (x, y + 20)],
                       fill=col, stroke=OUT, sw=2, op=0.9)
        s.path("M0 %d Q%d %d %d %d L%d %d L0 %d Z" % (H - 90, W / 2, H - 150, W, H - 90, W, H, H),
               fill=s.lin([(0, light(lk["ground"], 0.2)), (1, dark(lk["ground"], 0.4))]), stroke=OUT, sw=4)
        for cx in (90, 220, 1480, 1610):
            s.path("M%d %d v-170 a22 22 0 0 1 44 0 v170 Z" % (cx, H - 70), fill=s.sh("#3aa83a"), stroke=OUT, sw=3.5)
            s.path("M%d %d h-30 v-50 a12 12 0 0 1 24 0 v28 h6" % (cx, H - 150), fill=s.sh("#3aa83a"), stroke=OUT,
                   sw=3)
    elif theme == "egpyt":
        s.circle(W / 2, 150, 90, fill=s.rad([(0, "#fff6c8"), (1, "#ffb01a")]), stroke=None, op=0.9)
        for cx, w, h in ((180, 420, 300), (430, 300, 210), (1290, 300, 210), (1530, 420, 300)):
            base = H - 80
            s.poly([(cx - w / 2, base), (cx, base - h), (cx + w / 2, base)], fill=s.lin(
                [(0, light(lk["ground"], 0.3)), (1, dark(lk["ground"], 0.35))], 0, 0, 1, 0), stroke=OUT, sw=4)
            s.poly([(cx, base - h), (cx + w / 2, base), (cx + w / 8, base)], fill="#000000", stroke=None, op=0.18)
        s.rect(0, H - 90, W, 90, 0, fill=s.lin([(0, lk["ground"]), (1, dark(lk["ground"], 0.4))]), stroke=OUT, sw=4)
    else:
        s.circle(W / 2, 170, 120, fill=s.rad([(0, "#ffffff"), (0.6, "#ffd0dc"), (1, "#ff8aa8")]), stroke=None)
        # torii gate on each side, cherry petals
        for cx in (230, 1470):
            s.rect(cx - 130, 250, 260, 34, 10, fill=s.sh("#d8283a"), stroke=OUT, sw=4)
            s.rect(cx - 110, 310, 220, 22, 6, fill=s.sh("#d8283a"), stroke=OUT, sw=3.5)
            for x in (cx - 84, cx + 60):
                s.rect(x, 280, 24, H - 360, 4, fill=s.sh("#c01a2a"), stroke=OUT, sw=3.5)
        for _ in range(60):
            x, y = rnd.uniform(0, W), rnd.uniform(0, H)
            s.ellipse(x, y, 7, 4, fill="#ffd0dc", stroke=None, op=0.8, rot=rnd.uniform(0, 180))
        s.rect(0, H - 80, W, 80, 0, fill=s.lin([(0, lk["ground"]), (1, dark(lk["ground"], 0.5))]), stroke=OUT, sw=4)
    # the grid's backing board in the middle
    s.path(rrect_path(W / 2 - 560, 150, 1120, 520, 36), fill="#000000", stroke=None, op=0.3)
    s.path(rrect_path(W / 2 - 570, 140, 1120, 520, 36), fill=s.gold(), stroke=OUT, sw=5)
    s.path(rrect_path(W / 2 - 552, 158, 1084, 484, 26), fill=s.lin([(0, dark(lk["bottom"], 0.2)),
                                                                    (1, dark(lk["bottom"], 0.6))]), stroke=OUT, sw=3)
    for i in range(4):
        y = 158 + 484 * (i + 0.5) / 4
        s.rect(W / 2 - 540, y - 50, 1060, 100, 18, fill="#ffffff", stroke=None, op=0.05)
    return s


def tile(theme, down=False):
    """A covered cell: a raised tile with a question mark; pressed, it sinks."""
    lk = LOOKS[theme]
    col = dark(lk["tile"], 0.2) if down else lk["tile"]
    s = Svg(120, 96)
    dy = 4 if down else 0
    s.path(rrect_path(8, 10, 108, 82, 18), fill="#000000", stroke=None, op=0.3)
    s.path(rrect_path(4, 4 + dy, 108, 82 - dy, 18), fill=s.gold(), stroke=OUT, sw=3.5)
    s.path(rrect_path(12, 11 + dy, 92, 68 - dy, 12), fill=s.lin([(0, light(col, 0.35)), (1, dark(col, 0.35))]),
           stroke=OUT, sw=2.5)
    s.path(rrect_path(16, 14 + dy, 84, 24, 10), fill="#ffffff", stroke=None, op=0.25)
    L.word(s, "!", 58, 46 + dy / 2, 42, style=L.GOLD if theme != "japan" else L.WHITE, max_width=60)
    return s


def cover(theme):
    """The row marker beside the open row: an arrow in the theme's accent."""
    lk = LOOKS[theme]
    s = Svg(80, 80)
    s.poly([(10, 14), (70, 40), (10, 66), (24, 40)], fill=s.lin([(0, light(lk["accent"], 0.3)),
                                                                 (1, dark(lk["accent"], 0.3))]), stroke=OUT, sw=3.5)
    return s


# ---------------------------------------------------------------- prizes
def coin(col="#ffc93a"):
    s = Svg(110, 110)
    s.circle(58, 60, 46, fill="#000000", stroke=None, op=0.3)
    s.circle(55, 55, 46, fill=s.gold(), stroke=OUT, sw=3.5)
    s.circle(55, 55, 34, fill=s.rad([(0, light(col, 0.5)), (1, dark(col, 0.3))]), stroke=OUT, sw=2.5)
    s.poly(star_points(55, 55, 22, 9, 5), fill=s.lin([(0, "#fff6c2"), (1, "#c4700f")]), stroke=OUT, sw=2.5)
    s.path("M22 40 Q55 10 88 40", fill="none", stroke="#ffffff", sw=5, op=0.5)
    return s


def coin_heap(gem):
    """The row's top prize: a heap of coins under a big gem, taller than a cell."""
    # drawn on 150 x 160, shown a little smaller so it stays near its row
    s = Svg(112, 120, 150, 160)
    s.circle(75, 70, 70, fill=s.rad([(0, "#fff6c8", 0.9), (1, "#fff6c8", 0)]), stroke=None)
    for i, (x, y) in enumerate(((40, 128), (75, 134), (110, 128), (56, 108), (94, 108), (75, 88))):
        s.ellipse(x, y, 28, 12, fill=s.gold(), stroke=OUT, sw=3)
        s.ellipse(x, y - 3, 20, 7, fill="#fff0a0", stroke=None, op=0.6)
    s.poly(ngon(75, 50, 36, 6), fill=s.rad([(0, light(gem, 0.6)), (0.6, gem), (1, dark(gem, 0.5))], 0.4, 0.35),
           stroke=OUT, sw=3.5)
    s.poly([(75, 20), (95, 44), (75, 52), (55, 44)], fill="#ffffff", stroke=None, op=0.4)
    for x, y in ((30, 30), (122, 44), (118, 12)):
        s.poly(star_points(x, y, 10, 3, 4), fill="#ffffff", stroke=None, op=0.9)
    return s


def empty_pot(col, lid):
    """An empty cell: an empty pot (taller than a cell) with a sad dust puff."""
    s = Svg(100, 115, 130, 150)
    s.ellipse(65, 140, 50, 8, fill="#000000", stroke=None, op=0.3)
    s.path("M25 60 Q10 135 65 138 Q120 135 105 60 Z", fill=s.sh(col, 0.4), stroke=OUT, sw=3.5)
    s.ellipse(65, 60, 42, 12, fill=dark(col, 0.6), stroke=OUT, sw=3.5)
    s.path("M40 90 Q65 80 90 90", fill="none", stroke=light(col, 0.4), sw=4, op=0.7)
    s.ellipse(40, 28, 22, 12, fill=s.sh(lid, 0.3), stroke=OUT, sw=3, rot=-25)
    for x, y, r in ((80, 30, 10), (96, 22, 7), (104, 40, 6)):
        s.circle(x, y, r, fill="#d8d0c8", stroke=OUT, sw=2, op=0.8)
    L.word(s, "X", 65, 104, 30, style=L.RED, max_width=30)
    return s


def japan_empty():
    """Japan's empty cell: a paper fan marked with a red stamp."""
    s = Svg(100, 115, 130, 150)
    s.ellipse(65, 142, 46, 7, fill="#000000", stroke=None, op=0.3)
    for i in range(7):
        a = -60 + i * 20
        s.group("rotate(%s 65 130)" % f(a))
        s.path(rrect_path(58, 24, 14, 108, 6), fill=s.sh("#fff0e0", 0.3), stroke=OUT, sw=2.5)
        s.end()
    s.circle(65, 130, 9, fill=s.gold(), stroke=OUT, sw=2.5)
    s.circle(65, 70, 22, fill="#d8283a", stroke=OUT, sw=3)
    L.word(s, "X", 65, 70, 24, style=L.WHITE, max_width=24)
    return s


# ---------------------------------------------------------------- shared panels
def announce():
    """BONUS GAME banner that flies in before a bonus game opens."""
    s = Svg(760, 300)
    _sun_rays(s, 380, 150, 420, 24, "#fff6c8", 0.25)
    col = "#e0106a"
    for sx in (1, -1):
        cx = 380 + sx * 300
        s.poly([(cx, 120), (cx + sx * 80, 120), (cx + sx * 60, 170), (cx + sx * 80, 220), (cx, 220)],
               fill=dark(col, 0.45), stroke=OUT, sw=4)
    s.path("M60 100 Q380 70 700 100 L700 240 Q380 210 60 240 Z",
           fill=s.lin([(0, light(col, 0.4)), (0.5, col), (1, dark(col, 0.45))]), stroke=OUT, sw=5)
    L.word(s, "BONUS GAME", 380, 164, 84, style=L.GOLD, max_width=580)
    for x, y in ((110, 60), (660, 50), (380, 30), (700, 260), (60, 270)):
        s.poly(star_points(x, y, 18, 6, 4), fill="#ffffff", stroke=None, op=0.9)
    return s


def result_panel():
    """The result layer's panel: a gold frame reading YOU WIN over the count."""
    s = Svg(820, 460)
    s.path(rrect_path(28, 38, 780, 400, 40), fill="#000000", stroke=None, op=0.35)
    s.path(rrect_path(16, 24, 780, 400, 40), fill=s.gold(), stroke=OUT, sw=5)
    s.path(rrect_path(38, 46, 736, 356, 28), fill=s.lin([(0, "#5a1a6a"), (1, "#1c0f2a")]), stroke=OUT, sw=3)
    s.path(rrect_path(44, 52, 724, 110, 24), fill="#ffffff", stroke=None, op=0.1)
    s.rect(150, 4, 520, 96, 26, fill=s.lin([(0, "#ff7ac0"), (1, "#a0085a")]), stroke=OUT, sw=4)
    L.word(s, "YOU WIN", 410, 50, 58, style=L.GOLD, max_width=460)
    s.path(rrect_path(100, 190, 620, 170, 30), fill="#000000", stroke=None, op=0.35)
    return s


def info_plate():
    """The plate under the grid that shows the line prize, the bet and the total."""
    s = Svg(1100, 86)
    s.path(rrect_path(6, 10, 1090, 72, 30), fill="#000000", stroke=None, op=0.3)
    s.path(rrect_path(2, 4, 1090, 72, 30), fill=s.gold(), stroke=OUT, sw=4)
    for i in range(3):
        x = 18 + i * 360
        s.path(rrect_path(x, 14, 340, 52, 20), fill=s.lin([(0, "#3a1a4a"), (1, "#140a1c")]), stroke=OUT, sw=2.5)
    return s


def x_mark():
    """The x of the classic machines' multiplier reel."""
    s = Svg(70, 70)
    L.word(s, "X", 35, 34, 54, style=L.RED, max_width=56)
    return s


def spark():
    s = Svg(32, 32)
    s.circle(16, 16, 15, fill=s.rad([(0, "#ffffff", 1), (0.4, "#ffe27a", 0.9), (1, "#ffb01a", 0)]), stroke=None)
    s.poly(star_points(16, 16, 15, 3, 4), fill="#ffffff", stroke=None, op=0.9)
    return s


def build(write, themes, theme_module):
    for t in LOOKS:
        write("bonus/bonus_bg_%s.svg" % t, background(t))
        write("bonus/bonus_tile_%s.svg" % t, tile(t))
        write("bonus/bonus_tile_%s_down.svg" % t, tile(t, True))
        write("bonus/bonus_row_mark_%s.svg" % t, cover(t))
    write("bonus/prizes/cion_tamboro.svg", coin("#ff3a8a"))
    write("bonus/prizes/tamboro_coin_all.svg", coin_heap("#1ec8c0"))
    write("bonus/prizes/tamboro_no_coin.svg", empty_pot("#c8641a", "#ff3a8a"))
    write("bonus/prizes/coinss.svg", coin("#ffc93a"))
    write("bonus/prizes/coinAll.svg", coin_heap("#2a6ad8"))
    write("bonus/prizes/japan_bonus_game.svg", japan_empty())
    write("bonus/bonus_announce.svg", announce())
    write("bonus/bonus_result_panel.svg", result_panel())
    write("bonus/bonus_info_plate.svg", info_plate())
    write("bonus/X.svg", x_mark())
    write("bonus/bonus_spark.svg", spark())
