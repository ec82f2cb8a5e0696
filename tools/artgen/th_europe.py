"""Europe: a grand tour in royal blue and gold.

Eiffel tower, Big Ben, windmill, leaning tower, fairy-tale castle, beer
stein, croissant, cheese, pretzel; wild royal crown, scatter globe, bonus
travel suitcase.
"""

import math
from svglib import OUT, light, dark, mix, star_points, ngon, f
from parts import *  # noqa: F401,F403

PAL = dict(bg1="#5a8aff", bg2="#0a1a6a", bg3="#6ac0a0", bg4="#0a3a3a", glow="#fff6d0",
           wild_bg=("#ff5a6a", "#4a0010"), ribbon="#1a2aa0",
           scatter_bg=("#ffd870", "#8a4a00"), scatter_band="#1a2aa0",
           bonus_bg=("#ff9a5a", "#6a1a00"), bonus_ribbon="#0a5a3a")
# Low tokens in the theme's own colours (ranks 4, 3, 2, 1) and rim trim.
PAL.update(low=("#1a2aa0", "#2a8a6a", "#a02a4a", "#6a3aa0"), trim="stars", trim_col="#ffffff")

IRON = "#8a6a4a"
STONE = "#e8dcc8"


def eiffel(s):
    c = "#b08050"
    s.path("M100 6L106 40L112 76L122 112L140 150L160 188H134Q124 160 100 154Q76 160 66 188H40L60 150L78 112"
           "L88 76L94 40Z", fill=s.shh(c, 0.45), stroke=OUT, sw=3.5)
    s.path("M100 164Q120 168 128 188H72Q80 168 100 164Z", fill="#1a1a3a", stroke=None, op=0.0)
    for y, w in ((40, 10), (76, 18), (112, 34)):
        s.rect(100 - w, y - 4, 2 * w, 8, 1, fill=s.sh(dark(c, 0.1)), stroke=OUT, sw=2.5)
    for y0, y1, w0, w1 in ((44, 72, 6, 12), (80, 108, 12, 22), (118, 148, 22, 38)):
        s.path("M%s %sL%s %sM%s %sL%s %s" % (100 - w0, y0, 100 + w1, y1, 100 + w0, y0, 100 - w1, y1), fill="none",
               stroke=dark(c, 0.45), sw=2)
    s.path("M66 188Q76 150 100 148Q124 150 134 188", fill="none", stroke=OUT, sw=3)
    s.line([(100, 6), (100, -4)], stroke=OUT, sw=3)
    for x, y in ((30, 40), (170, 60), (160, 24)):
        sparkle(s, x, y, 10, "#fff6c0")


def big_ben(s):
    st = "#d8b880"
    s.path("M100 0L118 38H82Z", fill=s.sh("#3a5a7a"), stroke=OUT, sw=3)
    s.rect(76, 36, 48, 12, 1, fill=s.sh(st), stroke=OUT, sw=2.5)
    s.rect(72, 48, 56, 56, 1, fill=s.shh(st, 0.4), stroke=OUT, sw=3)
    s.circle(100, 76, 22, fill=s.rad([(0, "#ffffff"), (1, "#f0e0b0")]), stroke=OUT, sw=3)
    for i in range(12):
        a = math.radians(i * 30)
        s.line([(100 + 17 * math.cos(a), 76 + 17 * math.sin(a)), (100 + 20 * math.cos(a), 76 + 20 * math.sin(a))],
               stroke=OUT, sw=2)
    s.path("M100 76V62M100 76L110 80", fill="none", stroke=OUT, sw=3)
    s.rect(76, 104, 48, 92, 0, fill=s.shh(st, 0.45), stroke=OUT, sw=3)
    for y in (116, 140, 164):
        for x in (84, 104):
            s.rect(x, y, 12, 16, 2, fill="#3a3040", stroke=OUT, sw=1.8)
    s.rect(70, 102, 60, 6, 1, fill=s.gold(), stroke=OUT, sw=2)


def windmill(s):
    s.path("M70 190L80 80H120L130 190Z", fill=s.shh("#c84a2a", 0.45), stroke=OUT, sw=3.5)
    s.path("M74 86Q100 56 126 86Z", fill=s.sh("#4a3a3a"), stroke=OUT, sw=3)
    s.path("M90 190V160Q100 150 110 160V190Z", fill="#3a2a1a", stroke=OUT, sw=2.5)
    s.rect(92, 108, 16, 18, 2, fill="#fff0b0", stroke=OUT, sw=2)
    for i in range(4):
        s.group("translate(100 76) rotate(%s)" % (i * 90 + 20))
        s.rect(-4, -82, 8, 80, 2, fill="#6a4a2a", stroke=OUT, sw=2)
        s.rect(4, -80, 22, 64, 2, fill=s.sh("#fff6e8", 0.2), stroke=OUT, sw=2.5)
        for y in (-64, -48, -32):
            s.line([(4, y), (26, y)], stroke="#a08a6a", sw=1.5)
        s.end()
    s.circle(100, 76, 8, fill=s.ball("#6a4a2a"), stroke=OUT, sw=2.5)
    for x in (30, 50, 150, 170):
        s.path("M%s 190L%s 172L%s 190Z" % (x - 8, x, x + 8), fill=["#ff3a5a", "#ffd23a"][x % 20 // 10], stroke=OUT,
               sw=2)


def pisa(s):
    s.group("translate(100 190) rotate(8) translate(-100 -190)")
    for i in range(7):
        y = 176 - i * 22
        s.rect(66, y - 22, 68, 22, 1, fill=s.shh(STONE, 0.35), stroke=OUT, sw=2.5)
        for x in (72, 86, 100, 114, 128):
            s.path("M%s %sV%sQ%s %s %s %sV%sZ" % (x - 3, y - 2, y - 14, x, y - 19, x + 3, y - 14, y - 2),
                   fill="#8a7a6a", stroke=None)
    s.rect(74, 10, 52, 20, 2, fill=s.shh(STONE, 0.35), stroke=OUT, sw=2.5)
    s.path("M80 10Q100 -6 120 10Z", fill=s.sh(STONE), stroke=OUT, sw=2.5)
    s.rect(58, 176, 84, 12, 1, fill=s.sh(STONE), stroke=OUT, sw=3)
    s.end()
    s.path("M10 192H190", fill="none", stroke="#3a8a3a", sw=8)


def castle(s):
    white = "#f4f0f8"
    roof = "#2a5ad0"
    for x, w, top in ((36, 28, 90), (136, 28, 80), (82, 36, 50)):
        s.rect(x, top, w, 186 - top, 0, fill=s.shh(white, 0.35), stroke=OUT, sw=3)
        s.poly([(x - 5, top), (x + w / 2, top - 40), (x + w + 5, top)], fill=s.sh(roof, 0.4), stroke=OUT, sw=3)
        s.line([(x + w / 2, top - 40), (x + w / 2, top - 52)], stroke=OUT, sw=2.5)
        s.path("M%s %sL%s %sL%s %sZ" % (x + w / 2, top - 52, x + w / 2 + 12, top - 48, x + w / 2, top - 44),
               fill="#ff3a3a", stroke=OUT, sw=1.5)
    s.rect(56, 120, 88, 66, 0, fill=s.shh(white, 0.3), stroke=OUT, sw=3.5)
    for x in range(56, 144, 16):
        s.rect(x, 112, 10, 10, 0, fill=s.sh(white), stroke=OUT, sw=2)
    s.path("M88 186V156Q100 140 112 156V186Z", fill="#3a2a3a", stroke=OUT, sw=3)
    for x, y in ((46, 110), (146, 100), (96, 70), (72, 140), (124, 140)):
        s.rect(x, y, 8, 12, 3, fill="#ffd23a", stroke=OUT, sw=1.5)


def stein(s):
    s.path("M140 70C180 70 184 140 140 146", fill="none", stroke=OUT, sw=16)
    s.path("M140 70C180 70 184 140 140 146", fill="none", stroke=s.silver(), sw=10)
    s.path("M40 60H148L142 180H46Z", fill=s.lin([(0, "#ffe070"), (0.5, "#ffb01a"), (1, "#c8700a")], 0, 0, 1, 0),
           stroke=OUT, sw=4)
    for x in (64, 94, 124):
        s.path("M%s 70V172" % x, fill="none", stroke="#ffffff", sw=4, op=0.4)
    for cx, cy, r in ((50, 52, 18), (80, 40, 24), (112, 42, 22), (140, 54, 16)):
        s.circle(cx, cy, r, fill=s.ball("#ffffff", 0.1), stroke=OUT, sw=3)
    s.path("M36 60H152V72H36Z", fill="#ffffff", stroke=None)
    s.rect(40, 172, 108, 12, 3, fill=s.silver(), stroke=OUT, sw=3)


def croissant(s):
    # a thick crescent with its horns down, ridged across: pastry, not a shell
    c = "#e8a040"
    p0, p2 = (8, 162), (192, 162)
    top, bot = (100, -40), (100, 118)

    def q(ctrl, t):
        return ((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * ctrl[0] + t * t * p2[0],
                (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * ctrl[1] + t * t * p2[1])

    s.path("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % tuple(map(f, (p0[0], p0[1], top[0], top[1], p2[0], p2[1],
                                                             bot[0], bot[1], p0[0], p0[1]))),
           fill=s.rad([(0, "#ffe6b0"), (0.5, c), (1, "#9a5014")], 0.45, 0.3, 0.8), stroke=OUT, sw=4)
    for t in (0.2, 0.34, 0.5, 0.66, 0.8):
        (x0, y0), (x1, y1) = q(top, t), q(bot, t)
        s.path("M%s %sQ%s %s %s %s" % tuple(map(f, (x0, y0, (x0 + x1) / 2 + (t - 0.5) * 30, (y0 + y1) / 2,
                                                       x1, y1))), fill="none", stroke="#8a4410", sw=4)
    shine(s, 84, 66, 18, 7, -12, 0.55)


def cheese(s):
    s.path("M14 130L150 40L186 100V160L14 170Z", fill=s.sh("#ffd23a", 0.3), stroke=OUT, sw=4)
    s.path("M14 130L150 40L186 100L14 130Z", fill="#ffe66a", stroke=OUT, sw=3.5)
    for x, y, r in ((60, 150, 10), (110, 140, 14), (160, 130, 9), (150, 156, 6), (90, 112, 8), (140, 84, 7)):
        s.ellipse(x, y, r, r * 0.8, fill="#e0a010", stroke=dark("#ffd23a", 0.4), sw=2)


def pretzel(s):
    d = "M56 150C20 120 30 40 90 44C140 48 150 110 100 130C50 110 60 48 110 44C170 40 180 120 144 150"
    s.path(d, fill="none", stroke=OUT, sw=28)
    s.path(d, fill="none", stroke="#b0602a", sw=20)
    s.path(d, fill="none", stroke="#e09050", sw=6, op=0.7)
    for x, y in ((60, 70), (100, 100), (140, 70), (80, 130), (120, 130), (46, 110), (154, 110)):
        s.rect(x - 3, y - 2, 6, 4, 1, fill="#ffffff", stroke=None)


def crown(s):
    s.path("M20 70L56 104L100 40L144 104L180 70L164 160H36Z", fill=s.gold(), stroke=OUT, sw=4.5)
    s.rect(30, 150, 140, 28, 6, fill=s.gold(), stroke=OUT, sw=4)
    for x, y in ((20, 70), (100, 40), (180, 70)):
        s.circle(x, y, 10, fill=s.ball("#fff0c0"), stroke=OUT, sw=2.5)
    gem(s, 100, 118, 16, "#e0203a", "oval", sw=2.5)
    gem(s, 58, 128, 10, "#2a7ae0", "round", sw=2)
    gem(s, 142, 128, 10, "#2a7ae0", "round", sw=2)
    for x in (50, 80, 120, 150):
        s.circle(x, 164, 5, fill=s.ball("#22c060"), stroke=OUT, sw=1.5)


def globe(s):
    s.circle(100, 100, 86, fill=s.rad([(0, "#8ad8ff"), (0.6, "#2a7ae0"), (1, "#0a2a7a")], 0.4, 0.35, 0.7),
             stroke=OUT, sw=4)
    s.path("M60 40C80 30 110 40 120 60C110 70 100 64 90 76C80 90 90 110 70 112C50 100 40 80 60 40Z",
           fill=s.sh("#4ac050"), stroke=OUT, sw=2.5)
    s.path("M120 90C140 80 160 100 150 130C140 150 120 150 116 130C114 114 110 100 120 90Z", fill=s.sh("#4ac050"),
           stroke=OUT, sw=2.5)
    for d in ("M14 100H186", "M100 14V186", "M100 14C60 40 60 160 100 186", "M100 14C140 40 140 160 100 186",
              "M26 60Q100 80 174 60", "M26 140Q100 120 174 140"):
        s.path(d, fill="none", stroke="#ffffff", sw=1.8, op=0.5)
    shine(s, 64, 56, 22, 10, -35, 0.5)


def suitcase(s):
    s.path("M72 50V30Q72 20 82 20H118Q128 20 128 30V50", fill="none", stroke=OUT, sw=12)
    s.path("M72 50V30Q72 20 82 20H118Q128 20 128 30V50", fill="none", stroke="#6a3a1a", sw=6)
    s.rect(20, 48, 160, 132, 14, fill=s.sh("#a0502a", 0.4), stroke=OUT, sw=4)
    for x in (54, 146):
        s.rect(x - 6, 48, 12, 132, 0, fill=s.sh("#e0c080"), stroke=OUT, sw=2.5)
    s.circle(78, 96, 22, fill="#ffd23a", stroke=OUT, sw=2.5)
    s.rect(104, 120, 52, 32, 4, fill="#3a8ae0", stroke=OUT, sw=2.5, extra='transform="rotate(-12 130 136)"')
    s.poly(star_points(130, 136, 10, 4, 5), fill="#ffd23a", stroke=None)
    s.rect(30, 130, 44, 30, 4, fill="#e03a4a", stroke=OUT, sw=2.5, extra='transform="rotate(10 52 145)"')


THEME = dict(pal=PAL, art={
    "9": eiffel, "8": big_ben, "7": windmill, "6": pisa, "5": castle,
    "4": stein, "3": croissant, "2": pretzel, "1": cheese,
    "Wild": crown, "Scatter": globe, "Bonus": suitcase})
