"""Tamboro: a fiesta in hot pink, turquoise and sunflower yellow.

Tamboro the donkey, sombrero, maracas, guitar, trumpet, chili, cactus,
taco, lime; wild golden tambourine, scatter pinata star, bonus sun stone.
"""

import math
from svglib import OUT, light, dark, mix, star_points, ngon, f
from parts import *  # noqa: F401,F403

PAL = dict(bg1="#ff4aa0", bg2="#6a0a4a", bg3="#2ac8c0", bg4="#064a50", glow="#fff6c8",
           wild_bg=("#3ad8ff", "#0a2a7a"), ribbon="#e0106a",
           scatter_bg=("#c8ff5a", "#1a6a0a"), scatter_band="#e0106a",
           bonus_bg=("#ff8a3a", "#6a1a00"), bonus_ribbon="#0a8a8a")
# Low tokens in the theme's own colours (ranks 4, 3, 2, 1) and rim trim.
PAL.update(low=("#1fb8b0", "#e8408c", "#7a3ad0", "#f08a1a"), trim="petals", trim_col="#ffd21a")

PINK = "#ff3a8a"
TURQ = "#1ec8c0"
SUN = "#ffd21a"


def sombrero(s, cx=100, cy=60, k=1.0, col="#f2c860", band=PINK):
    s.group("translate(%s %s) scale(%s)" % (f(cx), f(cy), f(k)))
    s.ellipse(0, 10, 96, 22, fill=s.sh(col, 0.35), stroke=OUT, sw=3.5)
    s.path("M-92 8Q0 40 92 8", fill="none", stroke=band, sw=5)
    s.path("M-36 10C-40 -20 -24 -50 0 -50C24 -50 40 -20 36 10Q0 22 -36 10Z", fill=s.sh(col, 0.35), stroke=OUT,
           sw=3.5)
    s.path("M-36 0Q0 12 36 0L37 10Q0 22 -37 10Z", fill=band, stroke=OUT, sw=2.5)
    for x in (-24, -8, 8, 24):
        s.circle(x, 6, 3, fill=SUN, stroke=None)
    s.path("M-60 16Q-40 24 -20 24M20 24Q40 24 60 16", fill="none", stroke=TURQ, sw=3)
    s.end()


def donkey(s):
    fur = "#9a8a86"
    for sx in (1, -1):
        s.group("translate(200 0) scale(-1 1)" if sx < 0 else None)
        s.path("M70 70C50 56 30 30 26 6C50 14 70 36 84 62Z", fill=s.sh(fur, 0.35), stroke=OUT, sw=3.5)
        s.path("M70 62C54 50 40 32 36 18C52 26 66 42 76 58Z", fill="#e8b0b8", stroke=None)
        s.end()
    s.path("M100 56C136 56 150 80 148 108C146 128 150 150 140 170C130 188 70 188 60 170C50 150 54 128 52 108"
           "C50 80 64 56 100 56Z", fill=s.rad([(0, light(fur, 0.35)), (0.6, fur), (1, dark(fur, 0.35))], 0.5, 0.3, 0.75),
           stroke=OUT, sw=4)
    s.path("M62 140C60 120 80 116 100 116C120 116 140 120 138 140C136 168 124 182 100 182C76 182 64 168 62 140Z",
           fill=s.sh("#f2e4d8", 0.25), stroke=OUT, sw=3)
    s.ellipse(84, 150, 7, 5, fill="#3a2a2a", stroke=None)
    s.ellipse(116, 150, 7, 5, fill="#3a2a2a", stroke=None)
    s.path("M84 166Q100 176 116 166", fill="none", stroke=OUT, sw=3)
    for cx in (74, 126):
        s.circle(cx, 96, 10, fill="#ffffff", stroke=OUT, sw=2.5)
        s.circle(cx + (2 if cx < 100 else -2), 98, 6, fill="#2a1408", stroke=None)
        s.circle(cx, 95, 2, fill="#ffffff", stroke=None)
    sombrero(s, 100, 56, 0.92)


def sombrero_sym(s):
    sombrero(s, 100, 110, 1.0)
    for x, y in ((34, 40), (166, 44)):
        sparkle(s, x, y, 12)


def maraca(s, col, ang, cx, cy):
    s.group("translate(%s %s) rotate(%s)" % (f(cx), f(cy), f(ang)))
    s.rect(-6, 0, 12, 70, 5, fill=s.shh("#c88a4a"), stroke=OUT, sw=3)
    s.ellipse(0, -34, 34, 42, fill=s.ball(col, 0.45), stroke=OUT, sw=3.5)
    s.path("M-32 -40Q0 -28 32 -40", fill="none", stroke=SUN, sw=5)
    s.path("M-28 -20Q0 -8 28 -20", fill="none", stroke=TURQ, sw=5)
    for x in (-16, 0, 16):
        s.circle(x, -56, 4, fill="#ffffff", stroke=None)
    s.end()


def maracas(s):
    maraca(s, "#ff3a3a", -24, 76, 110)
    maraca(s, "#3a8aff", 24, 124, 110)


def guitar(s):
    s.group("translate(100 100) rotate(-28) translate(-100 -100)")
    s.rect(92, 4, 16, 96, 2, fill=s.shh("#6a3a1a"), stroke=OUT, sw=3)
    s.rect(86, -10, 28, 22, 4, fill=s.sh("#4a2a10"), stroke=OUT, sw=3)
    s.path("M100 88C130 88 136 108 126 122C150 130 156 170 130 188C116 196 84 196 70 188C44 170 50 130 74 122"
           "C64 108 70 88 100 88Z", fill=s.rad([(0, "#ffd080"), (0.6, "#e08a2a"), (1, "#8a4a10")], 0.45, 0.4, 0.7),
           stroke=OUT, sw=4)
    s.circle(100, 140, 14, fill="#2a1408", stroke=OUT, sw=2.5)
    s.circle(100, 140, 20, fill="none", stroke=PINK, sw=3)
    s.rect(86, 168, 28, 8, 2, fill="#2a1408", stroke=None)
    for x in (95, 100, 105):
        s.line([(x, 0), (x, 172)], stroke="#f0f0f0", sw=1.2)
    s.end()


def trumpet(s):
    g = s.gold()
    s.path("M20 100L120 92L176 50C186 76 186 124 176 150L120 108L20 108Z", fill=g, stroke=OUT, sw=3.5)
    s.ellipse(176, 100, 12, 50, fill=s.lin([(0, "#a06a10"), (1, "#ffe070")], 0, 0, 1, 0), stroke=OUT, sw=3.5)
    s.path("M50 108C50 140 110 140 110 108", fill="none", stroke=OUT, sw=10)
    s.path("M50 108C50 140 110 140 110 108", fill="none", stroke=g, sw=6)
    for x in (66, 80, 94):
        s.rect(x - 5, 72, 10, 22, 2, fill=g, stroke=OUT, sw=2.5)
        s.circle(x, 70, 6, fill=s.ball("#fff0c0"), stroke=OUT, sw=2)
    s.rect(10, 96, 14, 16, 3, fill=g, stroke=OUT, sw=2.5)
    s.path("M120 120Q130 150 110 170", fill="none", stroke=PINK, sw=5)
    s.path("M110 170L100 186L122 178Z", fill=PINK, stroke=OUT, sw=2)


def chili(s):
    s.path("M120 40C110 20 126 10 140 14", fill="none", stroke=OUT, sw=9)
    s.path("M120 40C110 20 126 10 140 14", fill="none", stroke="#3aa83a", sw=5)
    s.path("M100 40C130 30 150 50 140 70C120 120 80 160 30 180C60 150 90 110 96 70C96 56 92 46 100 40Z",
           fill=s.lin([(0, "#ff8a6a"), (0.5, "#e0101a"), (1, "#8a0008")], 0, 0, 1, 1), stroke=OUT, sw=4)
    s.path("M100 40C110 50 130 46 140 56C134 40 116 32 100 40Z", fill="#3aa83a", stroke=OUT, sw=2.5)
    shine(s, 108, 80, 8, 22, 30, 0.5)


def cactus(s):
    g = "#3ab04a"
    s.path("M80 180V40C80 20 120 20 120 40V180Z", fill=s.shh(g, 0.5), stroke=OUT, sw=4)
    s.path("M80 120H54C40 120 36 110 36 96V66C36 54 54 54 54 66V100H80", fill=s.shh(g, 0.5), stroke=OUT, sw=3.5)
    s.path("M120 100H146V56C146 44 164 44 164 56V96C164 112 156 118 146 118H120", fill=s.shh(g, 0.5), stroke=OUT,
           sw=3.5)
    for x in (92, 108):
        s.line([(x, 36), (x, 176)], stroke=dark(g, 0.3), sw=2)
    s.path("M60 190H140L132 168H68Z", fill=s.sh("#d0602a"), stroke=OUT, sw=3)
    hib = ((100, 24), )
    for x, y in hib:
        for i in range(5):
            a = math.radians(i * 72 - 90)
            s.circle(x + 9 * math.cos(a), y + 9 * math.sin(a), 7, fill=PINK, stroke=OUT, sw=1.5)
        s.circle(x, y, 5, fill=SUN, stroke=None)


def taco(s):
    s.path("M20 150C20 80 180 80 180 150Z", fill=s.sh("#ffd060", 0.35), stroke=OUT, sw=4)
    for x, y, c in ((50, 110, "#3ac83a"), (80, 98, "#ff3a2a"), (110, 96, "#3ac83a"), (140, 104, "#ff3a2a"),
                    (64, 102, "#fff0a0"), (126, 100, "#fff0a0")):
        s.circle(x, y, 14, fill=s.ball(c, 0.4), stroke=OUT, sw=2)
    s.path("M30 150C30 100 170 100 170 150", fill=s.sh("#f2b040", 0.3), stroke=OUT, sw=3.5)
    for x in (60, 100, 140):
        s.circle(x, 134, 4, fill="#c8801a", stroke=None)


def lime(s):
    s.circle(100, 100, 80, fill=s.sh("#6ad03a"), stroke=OUT, sw=4)
    s.circle(100, 100, 68, fill="#f0ffd0", stroke=None)
    for i in range(8):
        a0 = math.radians(i * 45 + 4)
        a1 = math.radians(i * 45 + 41)
        s.path("M100 100L%s %sA60 60 0 0 1 %s %sZ" % (f(100 + 60 * math.cos(a0)), f(100 + 60 * math.sin(a0)),
                                                     f(100 + 60 * math.cos(a1)), f(100 + 60 * math.sin(a1))),
               fill=s.rad([(0, "#e0ff9a"), (1, "#8ad83a")]), stroke=None)
    s.circle(100, 100, 8, fill="#f0ffd0", stroke=None)


def tambourine(s, frame="#f2b929"):
    s.circle(100, 100, 86, fill=s.metal(frame), stroke=OUT, sw=4)
    s.circle(100, 100, 68, fill=s.rad([(0, "#fffaf0"), (1, "#f0d8b0")]), stroke=OUT, sw=3)
    s.poly(star_points(100, 100, 46, 20, 8), fill=PINK, stroke=OUT, sw=2.5)
    s.circle(100, 100, 14, fill=s.ball(TURQ), stroke=OUT, sw=2.5)
    for i in range(6):
        a = math.radians(i * 60 + 30)
        x, y = 100 + 78 * math.cos(a), 100 + 78 * math.sin(a)
        s.rect(x - 12, y - 9, 24, 18, 4, fill="#2a1408", stroke=OUT, sw=2)
        s.circle(x - 4, y, 7, fill=s.silver(), stroke=OUT, sw=1.8)
        s.circle(x + 4, y, 7, fill=s.silver(), stroke=OUT, sw=1.8)


def tambourine_sym(s):
    tambourine(s, "#c0763a")


def pinata(s):
    s.poly(star_points(100, 100, 92, 46, 5), fill=s.sh(PINK, 0.35), stroke=OUT, sw=4)
    for i, c in enumerate((SUN, TURQ, "#ff7a1a", "#7a3aff", "#3ac83a")):
        a = math.radians(-90 + i * 72)
        x, y = 100 + 70 * math.cos(a), 100 + 70 * math.sin(a)
        s.path("M%s %sL%s %s" % (f(x), f(y), f(x + 10 * math.cos(a)), f(y + 10 * math.sin(a) + 20)), fill="none",
               stroke=c, sw=6)
    s.circle(100, 100, 30, fill=s.ball(SUN), stroke=OUT, sw=3)
    for r, c in ((40, TURQ), (56, SUN)):
        s.circle(100, 100, r, fill="none", stroke=c, sw=4, op=0.8)


def sun_stone(s):
    s.poly(star_points(100, 100, 94, 74, 16), fill=s.gold(), stroke=OUT, sw=3.5)
    s.circle(100, 100, 70, fill=s.metal("#c8a048"), stroke=OUT, sw=3)
    s.circle(100, 100, 52, fill="none", stroke=dark("#c8a048", 0.4), sw=3)
    for i in range(20):
        a = math.radians(i * 18)
        s.line([(100 + 54 * math.cos(a), 100 + 54 * math.sin(a)), (100 + 66 * math.cos(a), 100 + 66 * math.sin(a))],
               stroke=dark("#c8a048", 0.45), sw=2.5)
    s.circle(100, 100, 36, fill=s.sh("#f2c860", 0.3), stroke=OUT, sw=3)
    for cx in (88, 112):
        s.circle(cx, 94, 6, fill="#2a1408", stroke=None)
    s.path("M86 112Q100 122 114 112", fill="none", stroke=OUT, sw=3)
    s.path("M100 96V106", fill="none", stroke=OUT, sw=3)


THEME = dict(pal=PAL, art={
    "9": donkey, "8": sombrero_sym, "7": maracas, "6": guitar, "5": tambourine_sym,
    "4": chili, "3": cactus, "2": taco, "1": lime,
    "Wild": tambourine, "Scatter": pinata, "Bonus": sun_stone})
