"""Jungle: rainforest greens with hot tropical colour.

toucan, monkey, tree frog, butterfly, bananas, pineapple, hibiscus,
coconut, palm leaf; wild tiki mask, scatter volcano, bonus tribal drum.
"""

import math
from svglib import OUT, light, dark, mix, star_points, ngon, f
from parts import *  # noqa: F401,F403

PAL = dict(bg1="#3ad05a", bg2="#063a1a", bg3="#2ab0a0", bg4="#06302a", glow="#f6ffc0",
           wild_bg=("#ffc03a", "#6a2a00"), ribbon="#1a7a2a",
           scatter_bg=("#8ad8ff", "#0a3a7a"), scatter_band="#1a6a1a",
           bonus_bg=("#ffe05a", "#6a4a00"), bonus_ribbon="#c0400a")
# Low tokens in the theme's own colours (ranks 4, 3, 2, 1) and rim trim.
PAL.update(low=("#1a9a5a", "#f2b01a", "#2ab0c0", "#e0542a"), trim="diamonds", trim_col="#ff7a1a")

WOOD = "#a0602a"


def toucan(s):
    s.path("M20 160Q100 146 180 164L178 176Q100 158 22 174Z", fill=s.sh("#7a4a22"), stroke=OUT, sw=3)
    leaf(s, 160, 166, 30, -20, sw=2.5)
    s.path("M70 90C52 120 56 160 84 170C110 176 124 150 120 110C118 90 100 70 70 90Z", fill=s.sh("#1a1a26", 0.35),
           stroke=OUT, sw=3.5)
    s.path("M80 176L70 196L94 190Z", fill="#1a1a26", stroke=OUT, sw=2.5)
    s.path("M76 96C60 110 62 130 76 138C86 130 92 112 90 96Z", fill="#ffffff", stroke=None)
    s.circle(84, 70, 30, fill=s.ball("#2a2a36", 0.35), stroke=OUT, sw=3.5)
    s.path("M68 64C62 82 72 96 90 98C86 86 80 74 68 64Z", fill="#fff6d0", stroke=None)
    beak = "M104 52C140 40 186 50 192 76C180 96 140 98 104 90C98 78 98 62 104 52Z"
    s.path(beak, fill=s.lin([(0, "#ffe03a"), (0.5, "#ff8a1a"), (1, "#e02a1a")], 0, 0, 1, 0), stroke=OUT, sw=3.5)
    s.path("M104 72C140 76 170 74 192 76", fill="none", stroke=OUT, sw=2.5)
    s.path("M180 56Q192 66 192 76L178 78Z", fill="#c81a1a", stroke=None)
    s.circle(86, 60, 11, fill="#3ac8ff", stroke=OUT, sw=2.5)
    s.circle(86, 60, 5, fill="#101010", stroke=None)
    s.circle(84, 58, 2, fill="#ffffff", stroke=None)


def monkey(s):
    fur = "#8a5a2a"
    face = "#f2c89a"
    for x in (30, 170):
        s.circle(x, 96, 22, fill=s.sh(fur), stroke=OUT, sw=3.5)
        s.circle(x, 96, 12, fill=face, stroke=None)
    s.circle(100, 100, 74, fill=s.rad([(0, light(fur, 0.3)), (0.6, fur), (1, dark(fur, 0.4))], 0.45, 0.3, 0.7),
             stroke=OUT, sw=4)
    s.path("M100 62C114 48 150 56 148 90C146 110 138 118 150 140C140 172 120 178 100 178C80 178 60 172 50 140"
           "C62 118 54 110 52 90C50 56 86 48 100 62Z", fill=s.sh(face, 0.25), stroke=OUT, sw=3)
    for cx in (80, 120):
        s.circle(cx, 96, 11, fill="#ffffff", stroke=OUT, sw=2)
        s.circle(cx + 2, 98, 6, fill="#2a1408", stroke=None)
        s.circle(cx + 0, 95, 2, fill="#ffffff", stroke=None)
    s.ellipse(100, 128, 30, 20, fill=s.sh(light(face, 0.2), 0.2), stroke=OUT, sw=2.5)
    s.circle(92, 122, 3, fill="#3a2010", stroke=None)
    s.circle(108, 122, 3, fill="#3a2010", stroke=None)
    s.path("M84 136Q100 150 116 136", fill="none", stroke=OUT, sw=3)
    s.path("M90 40Q96 20 110 28Q100 30 100 44", fill=s.sh(fur), stroke=OUT, sw=2.5)


def frog(s):
    g = "#4ad03a"
    for sx in (1, -1):
        s.group("translate(200 0) scale(-1 1)" if sx < 0 else None)
        s.path("M40 150C20 150 14 176 30 184L70 180Z", fill=s.sh(g), stroke=OUT, sw=3)
        for x in (22, 34, 48):
            s.circle(x, 184, 6, fill="#ff8a1a", stroke=OUT, sw=2)
        s.end()
    s.path("M100 60C150 60 176 100 170 140C164 172 130 180 100 180C70 180 36 172 30 140C24 100 50 60 100 60Z",
           fill=s.rad([(0, light(g, 0.4)), (0.6, g), (1, dark(g, 0.4))], 0.5, 0.35, 0.7), stroke=OUT, sw=4)
    s.path("M60 140Q100 170 140 140Q134 174 100 176Q66 174 60 140Z", fill="#fff6c0", stroke=None)
    for cx in (58, 142):
        s.circle(cx, 66, 30, fill=s.sh(g, 0.3), stroke=OUT, sw=3.5)
        s.circle(cx, 66, 20, fill=s.ball("#ff2a1a", 0.4), stroke=OUT, sw=2.5)
        s.ellipse(cx, 66, 4, 12, fill="#101010", stroke=None)
        s.circle(cx - 7, 58, 4, fill="#ffffff", stroke=None)
    s.path("M60 118Q100 140 140 118", fill="none", stroke=OUT, sw=3.5)
    s.path("M40 110L52 130M160 110L148 130", fill="none", stroke="#1a6aff", sw=5)


def butterfly(s, col="#1a8aff"):
    s.path("M96 92C70 30 20 20 16 56C12 92 50 104 92 100Z", fill=s.lin([(0, light(col, 0.4)), (1, dark(col, 0.4))],
                                                                       0, 0, 1, 1), stroke=OUT, sw=3.5)
    s.path("M104 92C130 30 180 20 184 56C188 92 150 104 108 100Z",
           fill=s.lin([(0, light(col, 0.4)), (1, dark(col, 0.4))], 1, 0, 0, 1), stroke=OUT, sw=3.5)
    s.path("M92 106C50 110 34 140 52 164C70 180 94 150 96 112Z", fill=s.sh(dark(col, 0.15), 0.4), stroke=OUT, sw=3.5)
    s.path("M108 106C150 110 166 140 148 164C130 180 106 150 104 112Z", fill=s.sh(dark(col, 0.15), 0.4),
           stroke=OUT, sw=3.5)
    for x, y, r in ((44, 54, 10), (156, 54, 10), (64, 146, 8), (136, 146, 8), (30, 76, 5), (170, 76, 5)):
        s.circle(x, y, r, fill="#ffffff", stroke=OUT, sw=1.5)
    s.ellipse(100, 106, 8, 44, fill=s.sh("#2a1a1a"), stroke=OUT, sw=3)
    s.path("M96 66Q84 40 72 34M104 66Q116 40 128 34", fill="none", stroke=OUT, sw=3)


def bananas(s):
    y = "#ffd83a"
    s.rect(92, 14, 16, 28, 3, fill=s.sh("#6a8a2a"), stroke=OUT, sw=3)
    for ang in (-38, -14, 10, 34):
        s.group("translate(100 40) rotate(%s)" % ang)
        s.path("M-10 0C-30 40 -20 110 20 140C30 146 36 140 30 132C4 100 6 44 12 2Z",
               fill=s.lin([(0, light(y, 0.3)), (0.6, y), (1, dark(y, 0.3))], 0, 0, 1, 0), stroke=OUT, sw=3.5)
        s.path("M24 134L30 140", fill="none", stroke="#3a2a10", sw=5)
        s.end()


def pineapple(s):
    for a in (-40, -20, 0, 20, 40):
        leaf(s, 100, 70, 64 - abs(a) * 0.4, -90 + a, base="#2aa84a", width=0.28, sw=2.5)
    s.ellipse(100, 128, 52, 62, fill=s.rad([(0, "#ffe070"), (0.6, "#f0a020"), (1, "#a05a0a")], 0.45, 0.35, 0.7),
              stroke=OUT, sw=4)
    for row in range(7):
        for col in range(-3, 4):
            x = 100 + col * 18 + (9 if row % 2 else 0)
            y = 84 + row * 14
            if ((x - 100) / 44.0) ** 2 + ((y - 128) / 54.0) ** 2 < 1:
                s.path("M%s %sL%s %sL%s %s" % (x - 7, y - 4, x, y + 3, x + 7, y - 4), fill="none",
                       stroke="#8a4a08", sw=2.5)
    shine(s, 80, 100, 12, 20, 10, 0.35)


def hibiscus(s, col="#ff2a5a"):
    for i in range(5):
        s.group("translate(100 100) rotate(%s)" % (i * 72))
        s.path("M0 0C-50 -20 -50 -86 0 -84C50 -86 50 -20 0 0Z", fill=col, stroke=OUT, sw=3)
        s.path("M0 -6C-18 -20 -18 -50 0 -52C18 -50 18 -20 0 -6Z", fill=dark(col, 0.3), stroke=None, op=0.6)
        s.end()
    s.path("M100 100L146 56", fill="none", stroke=OUT, sw=7)
    s.path("M100 100L146 56", fill="none", stroke="#ffe03a", sw=4)
    for x, y in ((146, 56), (152, 64), (140, 50)):
        s.circle(x, y, 5, fill="#ffd21a", stroke=OUT, sw=1.5)
    s.circle(100, 100, 12, fill="#c80a3a", stroke=OUT, sw=2)


def coconut(s):
    s.circle(80, 96, 64, fill=s.ball("#7a4a22", 0.35), stroke=OUT, sw=4)
    for d in ("M40 60Q60 70 70 50", "M30 100Q50 96 56 80", "M90 40Q100 56 120 50"):
        s.path(d, fill="none", stroke="#4a2a10", sw=3)
    s.path("M90 130C90 100 190 100 190 130C190 176 90 176 90 130Z", fill=s.sh("#7a4a22"), stroke=OUT, sw=4)
    s.ellipse(140, 130, 46, 16, fill="#fffaf0", stroke=OUT, sw=3)
    s.ellipse(140, 130, 34, 10, fill="#f2f8ff", stroke=None)


def palm_leaf(s):
    s.path("M30 180Q80 120 170 30", fill="none", stroke=OUT, sw=9)
    s.path("M30 180Q80 120 170 30", fill="none", stroke="#8a6a2a", sw=5)
    for i in range(8):
        t = 0.15 + i * 0.1
        x = 30 + (170 - 30) * t
        y = 180 - 150 * t + math.sin(t * 3) * 10
        leaf(s, x, y, 58 - i * 4, -100 - i * 2, base="#2ab84a", width=0.26, sw=2.5)
        leaf(s, x, y, 58 - i * 4, 20 - i * 6, base="#1a9a3a", width=0.26, sw=2.5)


def tiki(s):
    wood = "#b8742a"
    s.path("M44 26Q100 4 156 26L164 170Q100 196 36 170Z", fill=s.shh(wood, 0.5), stroke=OUT, sw=4)
    for x in (36, 164):
        s.path("M%s 40L%s 30L%s 80Z" % (x, x + (14 if x < 100 else -14) * -1.6, x), fill="#2ab84a", stroke=OUT,
               sw=2.5)
    s.path("M48 58H152", fill="none", stroke=dark(wood, 0.45), sw=5)
    for cx in (72, 128):
        s.circle(cx, 86, 22, fill="#fff6d0", stroke=OUT, sw=3.5)
        s.circle(cx, 86, 10, fill="#1a1010", stroke=None)
    s.path("M100 92L88 132H112Z", fill=s.sh(dark(wood, 0.2)), stroke=OUT, sw=3)
    s.path("M56 142Q100 128 144 142Q140 172 100 174Q60 172 56 142Z", fill="#3a1408", stroke=OUT, sw=3.5)
    for x in (70, 86, 102, 118, 134):
        s.rect(x - 6, 140, 12, 12, 2, fill="#ffffff", stroke=OUT, sw=1.5)
    s.path("M44 26Q100 4 156 26", fill="none", stroke="#e03a1a", sw=7)


def volcano(s):
    s.group("translate(0 -22)")
    s.path("M80 40C60 20 70 0 96 6C104 -4 130 0 126 20C146 22 150 46 126 50Z", fill="#8a8a96", stroke=OUT, sw=3,
           op=0.9)
    s.path("M4 180L70 70H130L196 180Z", fill=s.lin([(0, "#8a5a3a"), (1, "#3a2010")]), stroke=OUT, sw=3.5)
    s.path("M70 70H130L120 90L110 80L104 110L96 84L86 100L80 84Z", fill=s.lin([(0, "#ffe03a"), (1, "#ff3a0a")]),
           stroke=OUT, sw=2.5)
    for x, y, r in ((60, 40, 8), (140, 30, 7), (100, 24, 9)):
        s.circle(x, y, r, fill=s.ball("#ff6a1a"), stroke=OUT, sw=2)
    leaf(s, 24, 178, 40, -70, sw=2.5)
    leaf(s, 176, 178, 40, -110, sw=2.5)
    s.end()


def drum(s):
    s.ellipse(100, 48, 66, 22, fill=s.sh("#f4e4c0", 0.2), stroke=OUT, sw=3.5)
    s.path("M34 48Q40 150 70 186H130Q160 150 166 48Q100 80 34 48Z", fill=s.shh("#b05a1a", 0.45), stroke=OUT, sw=4)
    for i in range(7):
        x0 = 40 + i * 20
        s.line([(x0, 62 + abs(i - 3) * -2), (x0 + 10, 120), (x0, 178 - abs(i - 3) * 2)], stroke="#f4e4c0", sw=2.5)
    s.path("M42 120Q100 140 158 120", fill="none", stroke="#2ab84a", sw=6)
    s.ellipse(100, 48, 66, 22, fill="none", stroke=OUT, sw=3.5)
    for x in (62, 138):
        s.circle(x, 156, 6, fill="#ffd21a", stroke=OUT, sw=2)


THEME = dict(pal=PAL, art={
    "9": toucan, "8": monkey, "7": frog, "6": butterfly, "5": bananas,
    "4": pineapple, "3": hibiscus, "2": coconut, "1": palm_leaf,
    "Wild": tiki, "Scatter": volcano, "Bonus": drum})
