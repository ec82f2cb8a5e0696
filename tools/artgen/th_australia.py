"""Australia: red outback earth under a turquoise sky.

kangaroo, koala, Uluru, boomerang, didgeridoo, gum leaves, opal,
surfboard, gold nugget; wild dot-art sun, scatter opera house, bonus gold
pan.
"""

import math
from svglib import OUT, light, dark, mix, star_points, ngon, f
from parts import *  # noqa: F401,F403

PAL = dict(bg1="#2ac8e0", bg2="#0a3a6a", bg3="#f2c46a", bg4="#a0501a", glow="#fff6d0",
           wild_bg=("#ff7a2a", "#5a1000"), ribbon="#b0400a",
           scatter_bg=("#6ad8ff", "#0a3a8a"), scatter_band="#c0400a",
           bonus_bg=("#ffd060", "#7a3a00"), bonus_ribbon="#0a6a8a")
# Low tokens in the theme's own colours (ranks 4, 3, 2, 1) and rim trim.
PAL.update(low=("#c8501a", "#1a7ab8", "#f2a02a", "#2aa89a"), trim="beads", trim_col="#fff6e0")

OCHRE = "#c8642a"


def kangaroo(s):
    fur = "#c8783a"
    s.ellipse(110, 184, 70, 8, fill="#000000", stroke=None, op=0.25)
    s.path("M72 132C50 150 30 166 10 184C30 186 50 176 88 152Z", fill=s.sh(fur, 0.35), stroke=OUT, sw=3.5)
    body = ("M60 122C56 92 80 72 104 64C114 52 118 42 122 34L120 8L132 28L138 8L142 32C158 36 170 46 168 54"
            "C160 60 146 60 138 58C132 72 128 82 126 94C124 112 132 130 128 148L124 162L170 178L168 186H98"
            "L92 176C74 170 62 150 60 122Z")
    s.path(body, fill=s.rad([(0, light(fur, 0.35)), (0.6, fur), (1, dark(fur, 0.35))], 0.55, 0.4, 0.7),
           stroke=OUT, sw=4)
    s.path("M126 96C134 104 142 110 150 114L146 120C136 116 128 110 122 104Z", fill=s.sh(fur), stroke=OUT, sw=2.5)
    s.path("M104 70C116 90 118 130 110 160", fill="none", stroke=light(fur, 0.4), sw=8, op=0.6)
    s.circle(146, 40, 4, fill="#1a1010", stroke=None)
    s.circle(145, 39, 1.5, fill="#ffffff", stroke=None)
    s.ellipse(166, 52, 4, 3, fill="#1a1010", stroke=None)
    s.path("M126 14L130 28", fill="none", stroke="#e8a0a0", sw=3)


def koala(s):
    grey = "#9aa0aa"
    for x in (38, 162):
        s.circle(x, 64, 36, fill=s.ball(grey, 0.3), stroke=OUT, sw=3.5)
        s.circle(x, 66, 22, fill="#f4eef0", stroke=None)
    s.path("M100 40C150 40 172 80 168 120C164 160 134 182 100 182C66 182 36 160 32 120C28 80 50 40 100 40Z",
           fill=s.rad([(0, light(grey, 0.35)), (0.6, grey), (1, dark(grey, 0.35))], 0.5, 0.35, 0.7), stroke=OUT, sw=4)
    s.ellipse(100, 160, 40, 18, fill="#e8e4e8", stroke=None)
    for cx in (72, 128):
        s.circle(cx, 100, 8, fill="#1a1010", stroke=None)
        s.circle(cx - 2, 97, 2.5, fill="#ffffff", stroke=None)
    s.path("M100 100C118 100 122 124 118 140C114 152 86 152 82 140C78 124 82 100 100 100Z",
           fill=s.sh("#2a2a34", 0.4), stroke=OUT, sw=3)
    shine(s, 94, 112, 5, 8, 10, 0.5)
    s.path("M88 162Q100 170 112 162", fill="none", stroke=OUT, sw=3)
    leaf(s, 150, 160, 40, -30, base="#5aa870", sw=2.5)


def uluru(s):
    s.circle(100, 84, 62, fill=s.rad([(0, "#fff0a0", 0.9), (0.6, "#ffb03a", 0.5), (1, "#ff6a2a", 0)]), stroke=None)
    s.circle(100, 84, 34, fill=s.rad([(0, "#fffbe0"), (1, "#ffc83a")]), stroke=OUT, sw=3)
    s.path("M4 180V160Q100 150 196 160V180Z", fill=s.sh("#d8743a"), stroke=OUT, sw=3)
    s.path("M14 162C20 120 40 100 70 98C110 94 160 96 176 110C188 120 190 140 188 162Z",
           fill=s.lin([(0, "#ff8a3a"), (0.6, "#c8401a"), (1, "#7a1a08")]), stroke=OUT, sw=4)
    for x in (50, 80, 110, 140, 166):
        s.path("M%s 104Q%s 130 %s 160" % (x, x - 6, x + 2), fill="none", stroke="#8a2a0a", sw=2.5)
    for x in (30, 170):
        s.path("M%s 180L%s 166L%s 170L%s 160L%s 172L%s 166L%s 180Z" % (x - 14, x - 12, x - 6, x, x + 6, x + 12, x + 14),
               fill="#4a8a3a", stroke=OUT, sw=2)


def _boomerang_centre(t):
    # a wide bent arm: tip, elbow at the lower left, tip
    p0, c, p2 = (26, 34), (50, 214), (186, 112)
    x = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * c[0] + t * t * p2[0]
    y = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * c[1] + t * t * p2[1]
    dx = 2 * (1 - t) * (c[0] - p0[0]) + 2 * t * (p2[0] - c[0])
    dy = 2 * (1 - t) * (c[1] - p0[1]) + 2 * t * (p2[1] - c[1])
    n = math.hypot(dx, dy) or 1
    return x, y, -dy / n, dx / n


def boomerang(s, k=1.0):
    s.group("translate(100 100) scale(%s) translate(-100 -100)" % f(k))
    n = 40
    left, right = [], []
    for i in range(n + 1):
        t = i / n
        x, y, nx, ny = _boomerang_centre(t)
        w = 4 + 19 * math.sin(math.pi * t) ** 0.35
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    outline = left + right[::-1]
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in outline) + "Z"
    s.path(d, fill=s.lin([(0, "#f0b070"), (0.5, "#b0602a"), (1, "#6a3010")], 0, 0, 1, 1), stroke=OUT, sw=4)
    # dot-art bands along the arm
    for i in range(1, 12):
        x, y, nx, ny = _boomerang_centre(i / 12.0)
        s.circle(x, y, 4.5, fill="#fff6e0", stroke=None)
        if i % 2:
            s.circle(x + nx * 10, y + ny * 10, 3, fill="#ffd23a", stroke=None)
            s.circle(x - nx * 10, y - ny * 10, 3, fill="#ffd23a", stroke=None)
    s.end()


def didgeridoo(s):
    s.group("translate(100 100) rotate(-38) translate(-100 -100)")
    s.path("M86 0H114L126 200H74Z", fill=s.shh("#a0582a", 0.5), stroke=OUT, sw=4)
    for y, c in ((30, "#fff6e0"), (60, "#ffd23a"), (110, "#fff6e0"), (150, "#e03a1a")):
        s.path("M%s %sH%s" % (86 - y * 0.06, y, 114 + y * 0.06), fill="none", stroke=c, sw=6)
    for y in range(40, 190, 14):
        s.circle(100, y, 3, fill="#fff6e0", stroke=None)
    s.ellipse(100, 200, 26, 7, fill="#3a1a0a", stroke=OUT, sw=3)
    s.end()


def gum_leaves(s):
    s.path("M100 190Q104 130 96 20", fill="none", stroke=OUT, sw=7)
    s.path("M100 190Q104 130 96 20", fill="none", stroke="#8a5a3a", sw=3.5)
    for y, a in ((40, -60), (70, -130), (100, -50), (130, -140), (160, -40)):
        leaf(s, 98, y, 70, a, base="#6ab888", width=0.3, sw=2.5)
    for x, y in ((70, 20), (120, 30)):
        s.circle(x, y, 10, fill=s.ball("#ffd23a"), stroke=OUT, sw=2)


def opal(s):
    s.ellipse(100, 100, 70, 84, fill=s.gold(), stroke=OUT, sw=4)
    s.ellipse(100, 100, 56, 70, fill=s.rad([(0, "#ffffff"), (0.3, "#8af0ff"), (0.6, "#9a8aff"), (0.8, "#ff7ac0"),
                                            (1, "#5a3ab0")], 0.4, 0.35, 0.7), stroke=OUT, sw=3)
    for x, y, c in ((80, 80, "#6aff9a"), (116, 110, "#ffe03a"), (96, 132, "#ff6ab0"), (120, 70, "#6ad8ff")):
        s.ellipse(x, y, 10, 6, fill=c, stroke=None, op=0.6, rot=30)
    shine(s, 78, 66, 14, 7, -40, 0.7)


def surfboard(s):
    s.group("translate(100 100) rotate(30) translate(-100 -100)")
    s.path("M100 4C140 40 144 150 118 196H82C56 150 60 40 100 4Z", fill=s.shh("#ffffff", 0.3), stroke=OUT, sw=4)
    s.path("M100 8C124 40 130 140 110 194H90C70 140 76 40 100 8Z", fill="none", stroke=None)
    s.path("M72 80H128M68 110H132", fill="none", stroke="#e03a1a", sw=10)
    s.path("M72 80H128M68 110H132", fill="none", stroke="#ffd23a", sw=4)
    s.path("M100 10V192", fill="none", stroke="#a0a0a0", sw=2)
    s.end()


def nugget(s):
    d = "M40 110L52 70L86 50L126 56L158 80L166 118L148 150L108 166L66 158L42 136Z"
    s.path(d, fill=s.lin([(0, "#fff6a0"), (0.4, "#ffc83a"), (1, "#a0600a")], 0, 0, 1, 1), stroke=OUT, sw=4)
    for p in ("M52 70L86 90L86 50", "M86 90L126 56", "M86 90L108 126L158 80", "M108 126L108 166", "M108 126L42 136"):
        s.path(p, fill="none", stroke="#c08a1a", sw=2.5)
    sparkle(s, 72, 72, 14)
    sparkle(s, 140, 110, 10)


def dot_sun(s):
    s.circle(100, 100, 88, fill=s.rad([(0, "#ffe03a"), (0.5, "#ff8a1a"), (1, "#c83a0a")]), stroke=OUT, sw=4)
    for ring, (r, n, c) in enumerate(((76, 30, "#fff6e0"), (62, 24, "#ffd23a"), (48, 18, "#fff6e0"),
                                      (34, 12, "#7a1a08"))):
        for i in range(n):
            a = math.radians(i * 360.0 / n + ring * 5)
            s.circle(100 + r * math.cos(a), 100 + r * math.sin(a), 4.2, fill=c, stroke=None)
    s.circle(100, 100, 22, fill=s.ball("#ffffff", 0.2), stroke=OUT, sw=3)
    s.circle(100, 100, 10, fill="#c83a0a", stroke=None)


def opera(s):
    s.group("translate(0 -34)")
    s.rect(10, 150, 180, 30, 2, fill=s.sh("#e8d8c0", 0.3), stroke=OUT, sw=3)
    shells = ((40, 150, 30, 50), (84, 150, 40, 80), (130, 150, 34, 64), (168, 150, 22, 40))
    for x, y, w, h in shells:
        s.path("M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % tuple(map(f, (
            x - w, y, x - w, y - h * 0.6, x - w * 0.1, y - h, x + w * 0.6, y - h,
            x + w * 0.2, y - h * 0.6, x + w * 0.1, y - h * 0.3, x + w * 0.2, y))),
            fill=s.lin([(0, "#ffffff"), (1, "#c8d0dc")], 0, 0, 1, 1), stroke=OUT, sw=3.5)
        s.path("M%s %sC%s %s %s %s %s %s" % tuple(map(f, (
            x - w * 0.4, y, x - w * 0.4, y - h * 0.5, x, y - h * 0.8, x + w * 0.4, y - h * 0.9))),
            fill="none", stroke="#a8b0c0", sw=2)
    s.path("M4 180Q50 168 100 180Q150 192 196 180V196H4Z", fill=s.sh("#2a8ae0"), stroke=OUT, sw=3)
    s.end()


def gold_pan(s):
    s.path("M150 120L196 150", fill="none", stroke=OUT, sw=14)
    s.path("M150 120L196 150", fill="none", stroke="#8a5a2a", sw=9)
    s.ellipse(96, 110, 86, 44, fill=s.silver(), stroke=OUT, sw=4)
    s.ellipse(96, 108, 66, 30, fill=s.sh("#6a7480", 0.3), stroke=OUT, sw=2.5)
    for x, y, r in ((76, 104, 10), (104, 98, 12), (120, 112, 8), (90, 116, 7), (60, 96, 6)):
        s.circle(x, y, r, fill=s.ball("#ffc83a", 0.5), stroke=OUT, sw=2)
    sparkle(s, 110, 80, 16)
    sparkle(s, 70, 90, 10)


THEME = dict(pal=PAL, art={
    "9": kangaroo, "8": koala, "7": uluru, "6": boomerang, "5": didgeridoo,
    "4": gum_leaves, "3": opal, "2": surfboard, "1": nugget,
    "Wild": dot_sun, "Scatter": opera, "Bonus": gold_pan})
