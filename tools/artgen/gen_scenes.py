"""Full-screen pictures: the game logo, the loading screen, the transition
picture and one lobby background per map page.

The visible height is always 768 units and the width follows the device
(1366 on 16:9, up to ~1700 on tall phones), so full-screen pictures are
1700 x 768 with everything that matters inside the middle 1280.
Lobby page backgrounds are 2400 x 768: they scroll in parallax behind the
map.
"""

import math
import random
from svglib import Svg, OUT, light, dark, mix, star_points, rrect_path, ngon, f
import letters as L
import parts as P

W, H = 1700, 768


def rays(s, cx, cy, r, n, col, op):
    for i in range(n):
        a0 = math.radians(i * 360.0 / n)
        a1 = math.radians(i * 360.0 / n + 360.0 / n / 2)
        s.poly([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)), (cx + r * math.cos(a1), cy + r * math.sin(a1))],
               fill=col, stroke=None, op=op)


def logo(s, cx, cy, k=1.0):
    """SLOT / TAMBORO lettering on a ribbon with a tambourine medallion."""
    s.group("translate(%s %s) scale(%s)" % (f(cx), f(cy), f(k)))
    # medallion above the ribbon, carrying the word SLOT
    s.circle(0, -110, 190, fill=s.rad([(0, "#fff6c0", 0.7), (1, "#fff6c0", 0)]), stroke=None)
    s.poly(star_points(0, -110, 136, 112, 20), fill=s.gold(), stroke=OUT, sw=5)
    s.circle(0, -110, 104, fill=s.rad([(0, "#ff7ac0"), (0.6, "#e0106a"), (1, "#5a0630")], 0.5, 0.4, 0.6), stroke=OUT,
             sw=4)
    s.poly(star_points(0, -110, 96, 80, 24), fill="#ffd21a", stroke=None, op=0.35)
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        x, y = 120 * math.cos(a), -110 + 120 * math.sin(a)
        s.circle(x, y, 13, fill=s.silver(), stroke=OUT, sw=2.5)
    # ribbon
    col = "#b0106a"
    for sx in (1, -1):
        s.poly([(sx * 330, 10), (sx * 420, 10), (sx * 396, 60), (sx * 420, 110), (sx * 330, 110)],
               fill=dark(col, 0.45), stroke=OUT, sw=4)
    s.path("M-350 0Q0 -30 350 0L350 120Q0 90 -350 120Z", fill=s.lin([(0, light(col, 0.4)), (0.5, col),
                                                                    (1, dark(col, 0.45))]), stroke=OUT, sw=5)
    L.word(s, "SLOT", 0, -118, 64, style=L.WHITE, max_width=180)
    L.word(s, "TAMBORO", 0, 56, 96, style=L.GOLD, max_width=640)
    s.end()


def night_sky(s, top, bottom, w=W, h=H, stars=60, seed=3):
    s.rect(0, 0, w, h, 0, fill=s.lin([(0, top), (1, bottom)]), stroke=None)
    rnd = random.Random(seed)
    for _ in range(stars):
        x, y, r = rnd.uniform(0, w), rnd.uniform(0, h * 0.6), rnd.uniform(1.5, 3.5)
        s.circle(x, y, r, fill="#ffffff", stroke=None, op=rnd.uniform(0.4, 0.9))


def loading_bg():
    s = Svg(W, H)
    night_sky(s, "#2a0a4a", "#8a1a6a", stars=80)
    rays(s, W / 2, 330, 1100, 28, "#ffffff", 0.05)
    s.circle(W / 2, 330, 420, fill=s.rad([(0, "#ffb0e0", 0.5), (1, "#ffb0e0", 0)]), stroke=None)
    # a row of symbol-like coins at the bottom
    for i in range(-7, 8):
        x = W / 2 + i * 120
        P.coin(s, x, 720 + abs(i) * 6, 56, emblem="star", sw=4)
    logo(s, W / 2, 330, 1.0)
    return s


def loading_track():
    s = Svg(640, 44)
    s.path(rrect_path(1, 1, 638, 42, 21), fill=s.lin([(0, "#12041e"), (1, "#3a1a4a")]), stroke=OUT, sw=3)
    s.path(rrect_path(6, 6, 628, 32, 16), fill="none", stroke=s.gold(), sw=3)
    return s


def loading_fill():
    s = Svg(620, 28)
    s.path(rrect_path(0, 0, 620, 28, 14), fill=s.lin([(0, "#fff27a"), (0.45, "#ffb01a"), (1, "#c8600a")]),
           stroke=None)
    s.path(rrect_path(8, 3, 604, 9, 4.5), fill="#ffffff", stroke=None, op=0.5)
    return s


def loading_word():
    s = Svg(360, 60)
    L.word(s, "LOADING", 180, 28, 40, style=L.WHITE, max_width=340)
    return s


def kaichang():
    s = Svg(W, H)
    s.rect(0, 0, W, H, 0, fill=s.rad([(0, "#ffe28a"), (0.35, "#ff7a1a"), (1, "#6a0a2a")], W / 2, 360, 900,
                                      user=True), stroke=None)
    rays(s, W / 2, 360, 1200, 36, "#ffffff", 0.08)
    # stage curtains at both sides
    for sx in (1, -1):
        x0 = 0 if sx == 1 else W
        for i in range(6):
            xa = x0 + sx * i * 44
            s.path("M%s 0H%sQ%s 400 %s 768H%sQ%s 400 %s 0Z" % tuple(map(f, (
                xa, xa + sx * 52, xa + sx * (80 - i * 6), xa + sx * (30 - i * 4), xa - sx * 10, xa + sx * (30 - i * 6),
                xa))), fill=s.lin([(0, "#e0203a"), (0.5, "#a00a1e"), (1, "#5a0410")], 0, 0, 1, 0), stroke=OUT,
                sw=3)
    s.path("M0 0H%sV60Q%s 110 0 60Z" % (W, W / 2), fill=s.lin([(0, "#e0203a"), (1, "#7a0614")]), stroke=OUT, sw=4)
    s.path("M0 56Q%s 104 %s 56" % (W / 2, W), fill="none", stroke=s.gold(), sw=10)
    for i in range(-6, 7):
        x = W / 2 + i * 110
        P.coin(s, x, 690 - (36 - abs(i) * 6) if abs(i) < 6 else 690, 48, emblem="star", sw=4)
    logo(s, W / 2, 380, 1.15)
    return s


# ---------------------------------------------------------------- lobby pages
LW = 2400

PAGES = [
    # (sky top, sky bottom, ground, far hills, accent)
    ("#3ab0ff", "#c8f0ff", "#4ac050", "#2a8a3a", "#ffd21a"),   # 1 green valley
    ("#ff9a4a", "#ffe0a0", "#e0a040", "#b0602a", "#ff5a1a"),   # 2 desert dusk
    ("#2ad0e0", "#e0fff8", "#f2d890", "#1ab0a0", "#ff5a8a"),   # 3 tropical coast
    ("#1a1040", "#6a3aa0", "#2a2050", "#140a30", "#aab8ff"),   # 4 storm night (the page with lightning sounds)
    ("#6a8ad8", "#e8f0ff", "#ffffff", "#9ab0d8", "#3ac8ff"),   # 5 snow peaks
    ("#2a0a3a", "#c0305a", "#3a1020", "#1a0618", "#ffd21a"),   # 6 volcanic sunset
]


def hills(s, base_y, amp, col, seed, w=LW, step=160):
    rnd = random.Random(seed)
    d = "M0 %s" % f(base_y)
    x = 0
    while x < w:
        nx = x + step
        d += "Q%s %s %s %s" % (f(x + step / 2), f(base_y - rnd.uniform(0.4, 1.0) * amp), f(nx), f(base_y))
        x = nx
    d += "V%sH0Z" % H
    s.path(d, fill=s.lin([(0, light(col, 0.15)), (1, dark(col, 0.35))]), stroke=OUT, sw=3)


def cloud(s, cx, cy, k):
    s.group("translate(%s %s) scale(%s)" % (f(cx), f(cy), f(k)))
    s.path("M-70 20C-90 20 -92 -8 -70 -10C-72 -34 -40 -40 -30 -22C-22 -50 22 -52 30 -24C44 -38 72 -28 66 -8"
           "C90 -8 92 20 70 20Z", fill=s.lin([(0, "#ffffff"), (1, "#dce6f4")]), stroke=None, op=0.9)
    s.end()


def lobby_bg(i):
    top, bottom, ground, far, accent = PAGES[i]
    s = Svg(LW, H)
    s.rect(0, 0, LW, H, 0, fill=s.lin([(0, top), (1, bottom)]), stroke=None)
    rnd = random.Random(10 + i)
    if i in (3, 5):
        for _ in range(120):
            s.circle(rnd.uniform(0, LW), rnd.uniform(0, 420), rnd.uniform(1.5, 3.2), fill="#ffffff", stroke=None,
                     op=rnd.uniform(0.3, 0.9))
    else:
        for _ in range(9):
            cloud(s, rnd.uniform(0, LW), rnd.uniform(60, 300), rnd.uniform(0.8, 1.8))
    # sun or moon
    sx = 400 + i * 260
    s.circle(sx, 170, 140, fill=s.rad([(0, accent, 0.6), (1, accent, 0)]), stroke=None)
    s.circle(sx, 170, 70, fill=s.rad([(0, "#ffffff"), (1, accent)]), stroke=None)
    hills(s, 520, 220, far, 20 + i, step=300)
    hills(s, 620, 120, ground, 40 + i, step=200)
    if i == 3:  # the lightning page: bolts in the sky
        for x in (700, 1500, 2100):
            s.path("M%s 40L%s 200H%sL%s 380L%s 180H%sL%s 40Z" % (x, x - 60, x - 10, x - 40, x + 60, x + 10, x + 40),
                   fill="#fff6a0", stroke="#ffffff", sw=3, op=0.85)
    if i == 4:
        for x in range(100, LW, 220):
            P.pine(s, x + rnd.uniform(-40, 40), 700, rnd.uniform(120, 200), col="#1a5a3a")
    if i == 2:
        for x in range(200, LW, 500):
            s.path("M%s 640C%s 520 %s 420 %s 340" % (x, x - 10, x + 20, x + 60), fill="none", stroke=OUT, sw=16)
            s.path("M%s 640C%s 520 %s 420 %s 340" % (x, x - 10, x + 20, x + 60), fill="none", stroke="#9a6a3a", sw=10)
            for a in (-160, -120, -60, -20, 20, 160):
                P.leaf(s, x + 60, 340, 110, a, base="#2aa04a", width=0.28, sw=3)
    s.rect(0, H - 40, LW, 40, 0, fill="#000000", stroke=None, op=0.25)
    return s


def build(write, themes, theme_module):
    write("scenes/loading_bg.svg", loading_bg())
    write("scenes/loading_bar_track.svg", loading_track())
    write("scenes/loading_bar_fill.svg", loading_fill())
    write("scenes/loading_word.svg", loading_word())
    write("scenes/kaichang.svg", kaichang())
    s = Svg(900, 420)
    logo(s, 450, 280, 0.95)
    write("scenes/game_logo.svg", s)
    for i in range(len(PAGES)):
        write("scenes/lobby_bg_%d.svg" % (i + 1), lobby_bg(i))
