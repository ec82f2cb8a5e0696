"""Japan: lacquer red, indigo night and cherry blossom.

kabuto helmet, koi, katanas, lantern, fan, sushi, sakura, torii, mon coin;
wild oni mask, scatter Mount Fuji, bonus lucky cat.
"""

import math
from svglib import OUT, light, dark, mix, star_points, ngon, f
from parts import *  # noqa: F401,F403
import th_cat

PAL = dict(bg1="#3a4ab8", bg2="#0a0e3a", bg3="#e07a9a", bg4="#5a1030", glow="#ffe0ec",
           wild_bg=("#ff4a3a", "#4a0008"), ribbon="#c8101a",
           scatter_bg=("#ffc0d4", "#6a1a5a"), scatter_band="#b0101a",
           bonus_bg=("#ffe08a", "#8a3a08"), bonus_ribbon="#1a2a8a")
# Low tokens in the theme's own colours (ranks 4, 3, 2, 1) and rim trim.
PAL.update(low=("#1a2a7a", "#c8101a", "#eadcb8", "#e07a9a"), trim="petals", trim_col="#ffc8d8")

LACQUER = "#c8141e"
INDIGO = "#232a6a"


def kabuto(s):
    # crescent horns (maedate)
    s.path("M100 70C60 60 30 30 24 6C48 30 76 40 100 42C124 40 152 30 176 6C170 30 140 60 100 70Z",
           fill=s.gold(), stroke=OUT, sw=3.5)
    # neck guard (shikoro), layered plates
    for i, y in enumerate((120, 138, 156)):
        w = 74 + i * 10
        s.path("M%s %sQ100 %s %s %sL%s %sQ100 %s %s %sZ" % tuple(map(f, (
            100 - w, y, y - 18, 100 + w, y, 100 + w - 4, y + 22, y + 4, 100 - w + 4, y + 22))),
            fill=s.sh(LACQUER if i % 2 == 0 else INDIGO, 0.4), stroke=OUT, sw=3)
        s.path("M%s %sQ100 %s %s %s" % tuple(map(f, (100 - w + 6, y + 12, y - 6, 100 + w - 6, y + 12))),
               fill="none", stroke=s.gold(), sw=2)
    # bowl
    s.path("M40 124C36 70 64 50 100 50C136 50 164 70 160 124Q100 108 40 124Z", fill=s.sh("#2a2a3a", 0.45),
           stroke=OUT, sw=4)
    for x in (64, 82, 100, 118, 136):
        s.path("M%s 56Q%s 90 %s 116" % (x, x + (x - 100) * 0.2, x + (x - 100) * 0.35), fill="none",
               stroke="#6a6a80", sw=2)
    s.path("M40 124Q100 108 160 124L156 132Q100 118 44 132Z", fill=s.gold(), stroke=OUT, sw=2.5)
    s.circle(100, 62, 14, fill=s.ball(LACQUER), stroke=OUT, sw=3)
    s.circle(100, 62, 6, fill=s.gold(), stroke=OUT, sw=1.5)
    # face mask glimpse
    s.path("M70 134Q100 124 130 134L124 170Q100 180 76 170Z", fill="#1a0e10", stroke=OUT, sw=3)
    s.path("M78 150Q100 140 122 150", fill="none", stroke="#ffffff", sw=3)


def koi(s):
    body = "#ff6a1a"
    s.path("M40 150Q30 190 60 180Q52 168 62 156Z", fill=s.sh(body), stroke=OUT, sw=3)
    s.path("M150 36C186 60 180 120 140 150C110 172 70 172 48 156C78 150 104 130 110 104C116 78 132 50 150 36Z",
           fill=s.lin([(0, "#ffffff"), (0.4, "#fff4ea"), (1, "#e8d8c8")], 0, 0, 1, 0), stroke=OUT, sw=4)
    for d in ("M150 40C170 60 170 90 150 110C136 90 134 60 150 40Z", "M120 100C130 116 126 136 110 146C98 134 100 112 120 100Z",
              "M86 146C96 152 96 160 84 164C76 158 76 150 86 146Z"):
        s.path(d, fill=s.sh(body, 0.3), stroke=None)
    s.path("M168 96L194 110L170 118Z", fill=s.sh(body), stroke=OUT, sw=2.5)
    s.path("M112 138L100 176L128 150Z", fill=s.sh("#ffffff", 0.2), stroke=OUT, sw=2.5)
    s.circle(160, 66, 6, fill="#1a1010", stroke=OUT, sw=1.5)
    s.path("M176 80Q188 90 192 104", fill="none", stroke=OUT, sw=2)
    for x, y in ((36, 40), (56, 70), (30, 100)):
        s.circle(x, y, 6, fill="none", stroke="#c8e8ff", sw=2.5)


def katana(s, sheath=False):
    s.path("M-6 0C-6 -50 0 -100 12 -150L18 -150C8 -100 6 -50 6 0Z", fill=s.shh("#d8dee8" if not sheath else
                                                                               "#1a1a2a", 0.5),
           stroke=OUT, sw=3)
    s.ellipse(0, 4, 18, 6, fill=s.gold(), stroke=OUT, sw=2.5)
    s.rect(-6, 8, 12, 52, 3, fill=INDIGO, stroke=OUT, sw=2.5)
    for y in (16, 28, 40, 52):
        s.path("M-6 %sL6 %sM6 %sL-6 %s" % (y, y + 8, y, y + 8), fill="none", stroke="#e8e0c8", sw=2)


def katanas(s):
    for ang in (-35, 35):
        s.group("translate(100 100) rotate(%s) scale(0.86) translate(0 44)" % ang)
        katana(s)
        s.end()


def lantern(s):
    s.line([(100, 4), (100, 22)], stroke=OUT, sw=4)
    s.rect(72, 20, 56, 16, 4, fill=s.sh("#2a1a1a"), stroke=OUT, sw=3)
    s.rect(72, 164, 56, 16, 4, fill=s.sh("#2a1a1a"), stroke=OUT, sw=3)
    s.path("M76 36C20 50 20 150 76 164H124C180 150 180 50 124 36Z",
           fill=s.rad([(0, "#ffe090"), (0.4, "#ff6a3a"), (1, "#a00a14")], 0.5, 0.5, 0.6), stroke=OUT, sw=4)
    for d in ("M60 44C40 80 40 120 60 156", "M140 44C160 80 160 120 140 156", "M34 80H166", "M30 120H170"):
        s.path(d, fill="none", stroke=dark(LACQUER, 0.3), sw=2)
    s.rect(86, 72, 28, 56, 4, fill="#fff6e0", stroke=OUT, sw=2)
    s.path("M92 84H108M100 80V122M92 100H108M94 114L106 120", fill="none", stroke="#1a0e0e", sw=3)
    s.path("M100 180V196M92 196H108", fill="none", stroke=LACQUER, sw=4)


def fan(s, col=LACQUER):
    n = 9
    for i in range(n):
        a0 = math.radians(-160 + i * 140 / n)
        a1 = math.radians(-160 + (i + 1) * 140 / n)
        p = [(100 + 20 * math.cos(a0), 150 + 20 * math.sin(a0)), (100 + 96 * math.cos(a0), 150 + 96 * math.sin(a0)),
             (100 + 96 * math.cos(a1), 150 + 96 * math.sin(a1)), (100 + 20 * math.cos(a1), 150 + 20 * math.sin(a1))]
        s.poly(p, fill=s.sh(col if i % 2 == 0 else light(col, 0.2), 0.3), stroke=OUT, sw=2.5)
    s.circle(100, 96, 20, fill="#ffffff", stroke=OUT, sw=2.5)
    for i in range(5):
        a = math.radians(-90 + i * 72)
        s.circle(100 + 9 * math.cos(a), 96 + 9 * math.sin(a), 6, fill="#ff9ab8", stroke=None)
    s.circle(100, 150, 8, fill=s.gold(), stroke=OUT, sw=2.5)
    s.path("M100 158Q96 176 106 192", fill="none", stroke="#e0b030", sw=4)


def sushi(s):
    s.ellipse(100, 150, 70, 28, fill=s.sh("#ffffff", 0.15), stroke=OUT, sw=3.5)
    s.path("M30 146Q30 100 100 100Q170 100 170 146Q100 168 30 146Z", fill=s.sh("#fffaf0", 0.2), stroke=OUT, sw=3.5)
    s.path("M24 124C20 80 70 60 100 62C150 64 186 90 176 126C150 112 60 110 24 124Z",
           fill=s.lin([(0, "#ffb090"), (0.5, "#ff6a4a"), (1, "#e04a2a")]), stroke=OUT, sw=3.5)
    for x in (60, 90, 120, 150):
        s.path("M%s 72Q%s 96 %s 118" % (x, x + 12, x + 4), fill="none", stroke="#ffffff", sw=4, op=0.8)
    s.rect(86, 94, 28, 66, 0, fill="#1a2a1a", stroke=OUT, sw=2.5)


def sakura(s, k=1.0, cx=100, cy=100):
    s.group("translate(%s %s) scale(%s)" % (f(cx), f(cy), f(k)))
    for i in range(5):
        s.group("rotate(%s)" % (i * 72))
        s.path("M0 0C-34 -20 -40 -60 -16 -80L0 -70L16 -80C40 -60 34 -20 0 0Z",
               fill="#ffb4cf", stroke=OUT, sw=3)
        s.end()
    s.circle(0, 0, 36, fill="#ff3a80", stroke=None, op=0.45)
    s.circle(0, 0, 16, fill=s.ball("#ffd23a"), stroke=OUT, sw=2.5)
    for i in range(5):
        a = math.radians(i * 72 + 36 - 90)
        s.circle(26 * math.cos(a), 26 * math.sin(a), 3.5, fill="#c8104a", stroke=None)
    s.end()


def sakura_sym(s):
    sakura(s, 1.05, 100, 104)


def torii(s):
    s.path("M10 30Q100 48 190 30L184 52Q100 62 16 52Z", fill=s.sh(LACQUER, 0.35), stroke=OUT, sw=3.5)
    s.path("M12 24Q100 40 188 24L190 32Q100 50 10 32Z", fill="#1a1010", stroke=OUT, sw=2.5)
    s.rect(28, 72, 144, 14, 2, fill=s.sh(LACQUER, 0.35), stroke=OUT, sw=3)
    for x in (48, 140):
        s.path("M%s 52H%sL%s 186H%sZ" % (x, x + 14, x + 18, x - 4), fill=s.shh(LACQUER, 0.45), stroke=OUT, sw=3)
        s.rect(x - 8, 178, 30, 12, 2, fill="#1a1010", stroke=OUT, sw=2.5)
    s.rect(92, 52, 16, 20, 2, fill=s.sh(LACQUER), stroke=OUT, sw=2.5)


def mon(s):
    coin(s, 100, 100, 82, sw=4)
    s.rect(80, 80, 40, 40, 2, fill="#3a2206", stroke=OUT, sw=3)
    for x, y in ((100, 44), (100, 156), (44, 100), (156, 100)):
        s.circle(x, y, 9, fill=dark("#f2b929", 0.35), stroke=None)


def oni(s):
    red = "#e02a1e"
    for sx in (1, -1):
        s.group("translate(200 0) scale(-1 1)" if sx < 0 else None)
        s.path("M52 60C40 40 38 20 48 4C56 24 66 36 76 46Z", fill=s.sh("#f6ecd0", 0.3), stroke=OUT, sw=3)
        s.end()
    s.path("M100 36C150 36 176 70 172 112C170 152 140 188 100 188C60 188 30 152 28 112C24 70 50 36 100 36Z",
           fill=s.rad([(0, light(red, 0.4)), (0.6, red), (1, dark(red, 0.4))], 0.5, 0.35, 0.7), stroke=OUT, sw=4)
    s.path("M30 60C50 20 150 20 170 60C150 46 120 52 100 40C80 52 50 46 30 60Z", fill="#1a1010", stroke=OUT, sw=3)
    s.path("M46 86L92 100L86 112Q60 112 50 100ZM154 86L108 100L114 112Q140 112 150 100Z",
           fill="#ffd23a", stroke=OUT, sw=3)
    s.circle(76, 104, 5, fill="#1a1010", stroke=None)
    s.circle(124, 104, 5, fill="#1a1010", stroke=None)
    s.path("M40 80L90 90M160 80L110 90", fill="none", stroke="#1a1010", sw=7)
    s.path("M86 120Q100 112 114 120L110 134Q100 138 90 134Z", fill=dark(red, 0.3), stroke=OUT, sw=2.5)
    s.path("M52 148Q100 130 148 148Q140 176 100 178Q60 176 52 148Z", fill="#3a0808", stroke=OUT, sw=3)
    s.path("M56 148L66 126L74 146ZM144 148L134 126L126 146Z", fill="#ffffff", stroke=OUT, sw=2)
    s.path("M70 170H130", fill="none", stroke="#ffffff", sw=5)


def fuji(s):
    s.circle(100, 76, 52, fill=s.ball("#ff3a2a", 0.3), stroke=OUT, sw=3)
    s.path("M4 180L70 80Q100 70 130 80L196 180Z", fill=s.lin([(0, "#6a8ad8"), (1, "#1a2a6a")]), stroke=OUT, sw=3.5)
    s.path("M70 80Q100 70 130 80L150 110L134 104L120 118L104 104L88 120L76 104L52 110Z", fill="#ffffff",
           stroke=OUT, sw=2.5)
    for x, y in ((36, 40), (164, 30)):
        sakura(s, 0.16, x, y)


def lucky_cat(s):
    s.group("translate(100 110) scale(0.9) translate(-100 -100)")
    th_cat.cat_face(s, fur="#fffaf2", stripe=None, eye="#5fb0ff", muzzle="#ffffff")
    s.end()
    s.path("M150 120C150 70 160 40 176 40C192 40 194 70 186 126Z", fill=s.sh("#fffaf2", 0.2), stroke=OUT, sw=3.5)
    s.circle(176, 48, 10, fill="#ffb0c0", stroke=None)
    s.path("M60 176Q100 190 140 176", fill="none", stroke=LACQUER, sw=9)
    coin(s, 100, 184, 12, sw=2)


THEME = dict(pal=PAL, art={
    "9": kabuto, "8": koi, "7": katanas, "6": lantern, "5": fan,
    "4": sushi, "3": sakura_sym, "2": torii, "1": mon,
    "Wild": oni, "Scatter": fuji, "Bonus": lucky_cat})
