"""India: saffron, magenta and temple gold.

royal elephant, Taj Mahal, tiger, lotus, peacock feather, diya lamp,
marigold, mango, chakra coin; wild cobra, scatter mandala, bonus diamond.
"""

import math
from svglib import OUT, light, dark, mix, star_points, ngon, f
from parts import *  # noqa: F401,F403

PAL = dict(bg1="#ff9a1a", bg2="#7a1a04", bg3="#d0308a", bg4="#3a0628", glow="#fff4c0",
           wild_bg=("#ffd060", "#8a3a00"), ribbon="#c0107a",
           scatter_bg=("#ff6ac8", "#5a0640"), scatter_band="#d04a00",
           bonus_bg=("#8ab8ff", "#1a1a6a"), bonus_ribbon="#c0107a")
# Low tokens in the theme's own colours (ranks 4, 3, 2, 1) and rim trim.
PAL.update(low=("#c0107a", "#1a8a7a", "#3a3ab0", "#e86a1a"), trim="petals", trim_col="#d0308a")

SAFFRON = "#ff8a1a"
MAGENTA = "#d0208a"
EMERALD = "#1aa86a"


def elephant(s):
    grey = "#9aa0b0"
    for sx in (1, -1):
        s.group("translate(200 0) scale(-1 1)" if sx < 0 else None)
        s.path("M64 60C30 30 4 60 10 100C14 130 40 150 66 130Z", fill=s.sh(grey, 0.35), stroke=OUT, sw=3.5)
        s.path("M56 72C36 58 22 76 24 100C26 118 40 128 58 118Z", fill="#e8a0b0", stroke=None, op=0.7)
        s.end()
    s.path("M100 30C140 30 150 62 146 96C144 120 128 130 120 140C116 160 124 172 136 176C130 190 104 190 98 170"
           "C94 156 92 146 82 140C70 130 56 120 54 96C50 62 60 30 100 30Z",
           fill=s.rad([(0, light(grey, 0.4)), (0.6, grey), (1, dark(grey, 0.35))], 0.5, 0.35, 0.7), stroke=OUT, sw=4)
    for y in (150, 160, 170):
        s.path("M%s %sQ%s %s %s %s" % (98 + (y - 150) * 0.2, y, 108, y + 3, 118 + (y - 150) * 0.4, y - 2),
               fill="none", stroke=dark(grey, 0.3), sw=2)
    for sx in (1, -1):
        s.group("translate(200 0) scale(-1 1)" if sx < 0 else None)
        s.path("M74 124Q60 150 76 168Q76 150 86 134Z", fill=s.sh("#fff8e8", 0.2), stroke=OUT, sw=2.5)
        s.ellipse(78, 92, 6, 7, fill="#1a1010", stroke=None)
        s.circle(76, 90, 2, fill="#ffffff", stroke=None)
        s.end()
    # headdress
    s.path("M70 36Q100 26 130 36L120 76Q100 88 80 76Z", fill=s.sh(MAGENTA, 0.35), stroke=OUT, sw=3)
    s.path("M70 36Q100 26 130 36", fill="none", stroke=s.gold(), sw=6)
    for x in (80, 100, 120):
        s.circle(x, 80 if x != 100 else 86, 4, fill=s.gold(), stroke=OUT, sw=1.5)
    gem(s, 100, 56, 11, EMERALD, "drop", sw=2.5)


def taj(s):
    white = "#fbf6ee"
    s.rect(8, 168, 184, 16, 2, fill=s.sh("#e8d8c0", 0.3), stroke=OUT, sw=3)
    for x in (24, 176):
        s.rect(x - 6, 72, 12, 96, 0, fill=s.shh(white, 0.35), stroke=OUT, sw=2.5)
        s.path("M%s 72Q%s 56 %s 72Z" % (x - 9, x, x + 9), fill=s.sh(white, 0.3), stroke=OUT, sw=2.5)
        s.line([(x, 56), (x, 48)], stroke=OUT, sw=2.5)
    s.rect(42, 106, 116, 62, 0, fill=s.shh(white, 0.3), stroke=OUT, sw=3.5)
    for x in (56, 144):
        s.path("M%s 106V92Q%s 78 %s 92V106Z" % (x - 10, x, x + 10), fill=s.sh(white, 0.3), stroke=OUT, sw=2.5)
    s.path("M60 106C56 64 84 56 100 30C116 56 144 64 140 106Z", fill=s.sh(white, 0.3), stroke=OUT, sw=3.5)
    s.line([(100, 30), (100, 12)], stroke=OUT, sw=3)
    s.circle(100, 12, 4, fill=s.gold(), stroke=OUT, sw=1.5)
    s.path("M84 168V132Q100 110 116 132V168Z", fill="#3a2a5a", stroke=OUT, sw=3)
    for x in (58, 142):
        s.path("M%s 160V138Q%s 128 %s 138V160Z" % (x - 8, x, x + 8), fill="#5a4a7a", stroke=OUT, sw=2)


def tiger(s):
    fur = "#ff8a1a"
    for sx in (1, -1):
        s.group("translate(200 0) scale(-1 1)" if sx < 0 else None)
        s.circle(46, 46, 22, fill=s.sh(fur, 0.3), stroke=OUT, sw=3.5)
        s.circle(46, 48, 11, fill="#2a1408", stroke=None)
        s.end()
    s.path("M100 34C150 34 182 70 178 116C176 150 150 180 100 184C50 180 24 150 22 116C18 70 50 34 100 34Z",
           fill=s.rad([(0, "#ffc060"), (0.6, fur), (1, "#b04a08")], 0.5, 0.35, 0.7), stroke=OUT, sw=4)
    for sx in (1, -1):
        s.group("translate(200 0) scale(-1 1)" if sx < 0 else None)
        for d in ("M24 96L58 104L26 112Z", "M26 124L60 124L34 136Z", "M34 150L62 140L46 162Z",
                  "M66 40L80 66L86 40Z", "M46 66L70 80L56 60Z"):
            s.path(d, fill="#1a1008", stroke=None)
        s.path("M100 120C80 118 56 126 50 146C60 172 80 180 100 180Z", fill="#fff8ec", stroke=None)
        s.path("M60 86L92 96Q86 110 74 108Q62 102 60 86Z", fill=s.sh("#ffd21a", 0.3), stroke=OUT, sw=2.5)
        s.ellipse(78, 100, 3, 6, fill="#140c08", stroke=None)
        s.end()
    s.path("M92 44L100 70L108 44ZM82 40L92 62L96 40ZM104 40L108 62L118 40Z", fill="#1a1008", stroke=None)
    s.path("M86 128Q100 120 114 128Q112 142 100 144Q88 142 86 128Z", fill=s.sh("#e0607a"), stroke=OUT, sw=2.5)
    s.path("M100 144V154M84 160Q100 152 116 160", fill="none", stroke=OUT, sw=3)
    whiskers(s, 60, 150, -1, "#ffffff", 2)
    whiskers(s, 140, 150, 1, "#ffffff", 2)


def lotus(s, col="#ff7ab8", k=1.0, cx=100, cy=100):
    s.group("translate(%s %s) scale(%s) translate(-100 -100)" % (f(cx), f(cy), f(k)))
    s.path("M20 150Q100 180 180 150Q170 176 100 182Q30 176 20 150Z", fill=s.sh("#2aa04a"), stroke=OUT, sw=3)
    petal = "M0 0C-22 -30 -20 -70 0 -96C20 -70 22 -30 0 0Z"
    for a, sc, c in ((-70, 0.8, dark(col, 0.1)), (70, 0.8, dark(col, 0.1)), (-42, 0.95, col), (42, 0.95, col),
                     (-16, 1.05, light(col, 0.15)), (16, 1.05, light(col, 0.15)), (0, 1.1, light(col, 0.3))):
        s.group("translate(100 156) rotate(%s) scale(%s)" % (a, sc))
        s.path(petal, fill=c, stroke=OUT, sw=3)
        s.group("translate(0 -8) scale(0.5 0.7)")
        s.path(petal, fill="#ffffff", stroke=None, op=0.45)
        s.end()
        s.path("M0 -8V-80", fill="none", stroke=dark(c, 0.25), sw=1.5)
        s.end()
    s.end()


def peacock_feather(s):
    s.path("M100 190C100 150 96 110 100 30", fill="none", stroke=OUT, sw=6)
    s.path("M100 190C100 150 96 110 100 30", fill="none", stroke="#e0d0a0", sw=3)
    for i in range(14):
        y = 170 - i * 10
        w = 10 + min(i, 7) * 6
        for sx in (1, -1):
            s.path("M100 %sQ%s %s %s %s" % (y, 100 + sx * w * 0.6, y - 4, 100 + sx * w, y - 14), fill="none",
                   stroke="#2aa04a" if i % 2 else "#1a8a8a", sw=3)
    s.ellipse(100, 64, 44, 54, fill=s.rad([(0, "#2ad0a0"), (1, "#0a6a4a")]), stroke=OUT, sw=3)
    s.ellipse(100, 68, 30, 38, fill=s.rad([(0, "#ffd23a"), (1, "#c88a0a")]), stroke=OUT, sw=2)
    s.ellipse(100, 72, 18, 24, fill=s.rad([(0, "#3a7aff"), (1, "#0a1a8a")]), stroke=OUT, sw=2)
    s.ellipse(100, 78, 8, 11, fill="#0a0a3a", stroke=None)


def diya(s):
    s.circle(100, 70, 46, fill=s.rad([(0, "#fff0a0", 0.6), (1, "#ff8a00", 0)]), stroke=None)
    flame(s, 104, 108, 76, 40)
    s.path("M20 106Q100 126 180 106C170 160 140 176 100 176C60 176 30 160 20 106Z",
           fill=s.sh("#d0602a", 0.4), stroke=OUT, sw=4)
    s.path("M26 112Q100 132 174 112", fill="none", stroke=s.gold(), sw=5)
    for x in (56, 100, 144):
        s.circle(x, 146, 7, fill=s.ball(MAGENTA), stroke=OUT, sw=2)
    s.path("M20 106Q100 126 180 106Q176 96 160 100Q100 114 40 100Q24 96 20 106Z", fill="#3a1a0a", stroke=OUT,
           sw=2.5)


def marigold(s):
    for ring, (r, n, col) in enumerate(((76, 16, "#ff8a00"), (56, 12, "#ffa81a"), (34, 10, "#ffc83a"))):
        for i in range(n):
            a = math.radians(i * 360.0 / n + ring * 11)
            s.circle(100 + r * 0.7 * math.cos(a), 100 + r * 0.7 * math.sin(a), r * 0.36, fill=s.ball(col, 0.4),
                     stroke=OUT, sw=2.5)
    s.circle(100, 100, 16, fill=s.ball("#c85a00"), stroke=OUT, sw=2.5)


def mango(s):
    leaf(s, 104, 40, 64, -30, base="#2aa04a")
    s.path("M104 44Q100 30 106 20", fill="none", stroke="#6a4a20", sw=5)
    s.path("M96 46C150 40 180 90 160 140C144 180 80 188 50 160C24 136 36 100 60 80C72 70 76 50 96 46Z",
           fill=s.rad([(0, "#fff06a"), (0.5, "#ffb01a"), (1, "#e0401a")], 0.35, 0.35, 0.8), stroke=OUT, sw=4)
    shine(s, 82, 86, 16, 8, -40, 0.5)


def chakra_coin(s):
    coin(s, 100, 100, 82, sw=4)
    s.circle(100, 100, 46, fill="none", stroke="#1a3ab0", sw=6)
    for i in range(24):
        a = math.radians(i * 15)
        s.line([(100, 100), (100 + 44 * math.cos(a), 100 + 44 * math.sin(a))], stroke="#1a3ab0", sw=2.2)
    s.circle(100, 100, 9, fill="#1a3ab0", stroke=None)


def cobra(s):
    body = "#2aa84a"
    s.path("M40 184C40 150 80 150 100 160C130 176 170 170 166 140C162 120 130 120 112 120",
           fill="none", stroke=OUT, sw=26)
    s.path("M40 184C40 150 80 150 100 160C130 176 170 170 166 140C162 120 130 120 112 120",
           fill="none", stroke=body, sw=18)
    s.path("M100 16C140 16 160 60 154 96C150 120 126 130 116 140H84C74 130 50 120 46 96C40 60 60 16 100 16Z",
           fill=s.rad([(0, light(body, 0.4)), (0.6, body), (1, dark(body, 0.4))], 0.5, 0.35, 0.7), stroke=OUT, sw=4)
    s.path("M100 40C116 40 122 70 118 100C116 116 108 128 100 136C92 128 84 116 82 100C78 70 84 40 100 40Z",
           fill=s.sh("#f0e090", 0.3), stroke=OUT, sw=2.5)
    for y in (64, 84, 104, 122):
        s.path("M86 %sQ100 %s 114 %s" % (y, y + 6, y), fill="none", stroke="#b8a050", sw=2)
    s.ellipse(100, 40, 18, 14, fill=s.sh(body), stroke=OUT, sw=3)
    s.circle(92, 36, 3.5, fill="#ffd21a", stroke=OUT, sw=1)
    s.circle(108, 36, 3.5, fill="#ffd21a", stroke=OUT, sw=1)
    s.path("M100 52V62L94 68M100 62L106 68", fill="none", stroke="#e0203a", sw=2.5)
    gem(s, 100, 24, 7, MAGENTA, "round", sw=2)


def mandala(s):
    s.circle(100, 100, 88, fill=s.rad([(0, "#fff4c0"), (1, "#ffb01a")]), stroke=OUT, sw=3.5)
    for ring, (r, n, col, size) in enumerate(((76, 16, MAGENTA, 14), (54, 12, EMERALD, 16), (32, 8, SAFFRON, 14))):
        for i in range(n):
            a = i * 360.0 / n
            s.group("translate(100 100) rotate(%s) translate(0 %s)" % (f(a), f(-r)))
            s.path("M0 %sC%s %s %s %s 0 %sC%s %s %s %s 0 %sZ" % tuple(map(f, (
                size, -size * 0.7, size * 0.4, -size * 0.5, -size * 0.5, -size, size * 0.5, -size * 0.5, size * 0.7,
                size * 0.4, size))), fill=col, stroke=OUT, sw=1.8)
            s.end()
    s.circle(100, 100, 14, fill=s.ball("#e0203a"), stroke=OUT, sw=2.5)


def kohinoor(s):
    s.path("M20 150Q100 120 180 150L170 178Q100 160 30 178Z", fill=s.sh(MAGENTA, 0.4), stroke=OUT, sw=3.5)
    for x in (20, 180):
        s.circle(x, 164, 9, fill=s.gold(), stroke=OUT, sw=2.5)
    s.path("M40 70L70 30H130L160 70L100 150Z", fill=s.lin([(0, "#ffffff"), (0.5, "#b8e8ff"), (1, "#4aa0e0")],
                                                          0, 0, 1, 1), stroke=OUT, sw=4)
    s.path("M40 70H160M70 30L84 70L100 30L116 70L130 30M84 70L100 150L116 70", fill="none", stroke="#6aa8d8",
           sw=2.5)
    sparkle(s, 64, 44, 18)
    sparkle(s, 140, 92, 12)


THEME = dict(pal=PAL, art={
    "9": elephant, "8": taj, "7": tiger, "6": lotus, "5": peacock_feather,
    "4": diya, "3": marigold, "2": mango, "1": chakra_coin,
    "Wild": cobra, "Scatter": mandala, "Bonus": kohinoor})
