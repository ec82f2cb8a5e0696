"""Wolf: winter night in the northern forest.

wolf head, howl at the moon, paw, pine / peaks, feather, arrowhead, bone,
snowflake; wild wolf, scatter moon, bonus dreamcatcher.
"""

import math
from svglib import OUT, light, dark, mix, star_points, ngon, f
from parts import *  # noqa: F401,F403

PAL = dict(bg1="#3a5f9a", bg2="#0b1430", bg3="#4a6a86", bg4="#101c2c", glow="#d8ecff",
           wild_bg=("#8fb8ff", "#0c1850"), ribbon="#2a3f9a",
           scatter_bg=("#b8d8ff", "#1a2a6a"), scatter_band="#1c2a70",
           bonus_bg=("#ffb060", "#5a1a06"), bonus_ribbon="#7a2a10")
# Low tokens in the theme's own colours (ranks 4, 3, 2, 1) and rim trim.
PAL.update(low=("#3f7ad8", "#1e8aa0", "#3aa870", "#7a4ac0"), trim="stars", trim_col="#e8f4ff")

FUR = "#8d95a6"
FUR_D = "#4a5062"
GREY_FUR = (FUR, FUR_D)
CREAM_FUR = "#e6e2d8"


def wolf_head(s, eye="#ffd21a", fur=None, fur_d=None):
    FUR, FUR_D = fur or GREY_FUR[0], fur_d or GREY_FUR[1]
    head = ("M60 60L44 12L90 46Q100 43 110 46L156 12L140 60Q166 80 174 106L156 112L168 128L142 136"
            "Q126 172 100 182Q74 172 58 136L32 128L44 112L26 106Q34 80 60 60Z")
    s.path(head, fill=s.rad([(0, light(FUR, 0.35)), (0.6, FUR), (1, FUR_D)], 0.5, 0.35, 0.7), stroke=OUT, sw=4)
    # ear insides
    s.path("M58 54L50 26L80 46Z", fill="#d89a9a", stroke=OUT, sw=2.5)
    s.path("M142 54L150 26L120 46Z", fill="#d89a9a", stroke=OUT, sw=2.5)
    # dark brow saddle
    s.path("M70 70Q100 54 130 70Q118 84 100 82Q82 84 70 70Z", fill=dark(FUR, 0.35), stroke=None)
    # cheek ruffs
    s.path("M34 108L58 100L60 124L46 124Z", fill=light(FUR, 0.45), stroke=None, op=0.8)
    s.path("M166 108L142 100L140 124L154 124Z", fill=light(FUR, 0.45), stroke=None, op=0.8)
    # muzzle
    s.path("M100 84Q122 88 126 118Q126 152 100 170Q74 152 74 118Q78 88 100 84Z",
           fill=s.sh(CREAM_FUR, 0.25), stroke=OUT, sw=3)
    # eyes
    for sx in (1, -1):
        s.group("translate(200 0) scale(-1 1)" if sx < 0 else None)
        s.path("M62 90L92 98Q88 110 76 108Q66 104 62 90Z", fill=s.sh(eye, 0.3), stroke=OUT, sw=2.5)
        s.ellipse(80, 101, 3.5, 5.5, fill="#140c08", stroke=None)
        s.circle(78, 99, 1.6, fill="#ffffff", stroke=None)
        s.end()
    # nose and mouth
    s.path("M86 128Q100 120 114 128Q112 142 100 144Q88 142 86 128Z", fill=s.sh("#2a2430", 0.4), stroke=OUT, sw=2.5)
    s.ellipse(95, 129, 5, 2.5, fill="#ffffff", stroke=None, op=0.5)
    s.path("M100 144V154M86 158Q100 150 114 158", fill="none", stroke=OUT, sw=3)


def moon_disc(s, cx, cy, r, base="#fff3c4"):
    s.circle(cx, cy, r, fill=s.rad([(0, "#ffffff"), (0.6, base), (1, dark(base, 0.2))], 0.42, 0.38, 0.65),
             stroke=OUT, sw=3.5)
    for dx, dy, rr in ((-0.3, -0.25, 0.16), (0.25, 0.1, 0.12), (-0.1, 0.35, 0.09), (0.35, -0.35, 0.07)):
        s.circle(cx + dx * r, cy + dy * r, rr * r, fill=dark(base, 0.12), stroke=None, op=0.8)


def howl(s):
    for x, y, r in ((30, 30, 3), (172, 40, 2.5), (160, 20, 2), (40, 70, 2)):
        sparkle(s, x, y, r * 3, "#ffffff")
    moon_disc(s, 104, 84, 66)
    s.path("M14 186Q30 150 70 150Q112 138 150 154Q176 160 188 186Z", fill=s.sh("#3a4058", 0.4), stroke=OUT, sw=3.5)
    wolf = ("M64 50L88 56L94 52L100 34L106 58L116 72L126 100L140 128L146 150L88 150L92 140L90 110"
            "L84 84L76 66Z")
    s.path(wolf, fill="#1a1c2c", stroke=OUT, sw=2.5, join="round")
    s.path("M138 140Q160 146 166 128Q160 152 136 150Z", fill="#1a1c2c", stroke=OUT, sw=2.5)
    pine(s, 170, 186, 60, col="#16402c", snow=True, sw=2.5)
    pine(s, 30, 186, 48, col="#16402c", snow=True, sw=2.5)


def paw_sym(s):
    paw(s, 100, 116, 1.35, col="#6a7088", pad="#4a4e66", sw=3.5)
    shine(s, 88, 110, 12, 6, -20, 0.4)


def pines(s):
    s.path("M10 178Q100 160 190 178V190H10Z", fill="#ffffff", stroke=OUT, sw=3)
    pine(s, 60, 176, 110, col="#1f6a44", snow=True)
    pine(s, 134, 180, 150, col="#237a4c", snow=True)
    for x, y in ((30, 40), (170, 50), (90, 24), (176, 110)):
        s.circle(x, y, 3, fill="#ffffff", stroke=None, op=0.9)


def peaks(s):
    s.circle(150, 56, 22, fill=s.ball("#fff3c4", 0.3), stroke=OUT, sw=3)
    s.path("M6 170L64 64L96 112L128 42L194 170Z", fill=s.lin([(0, "#8aa0c8"), (1, "#2a3656")], 0, 0, 1, 1),
           stroke=OUT, sw=3.5)
    s.path("M64 64L80 92L70 88L60 100L52 86Z", fill="#ffffff", stroke=OUT, sw=2)
    s.path("M128 42L150 86L136 80L126 96L114 78L110 76Z", fill="#ffffff", stroke=OUT, sw=2)
    s.path("M6 170Q100 146 194 170V182Q100 170 6 182Z", fill="#ffffff", stroke=OUT, sw=3)
    pine(s, 40, 176, 44, col="#1a5a3a", snow=False, sw=2.5)
    pine(s, 164, 178, 52, col="#1a5a3a", snow=False, sw=2.5)


def wolf_feather(s):
    feather(s, 96, 186, 172, 20, base="#f2ede0", tip="#2a2a3a", sw=3.5)
    s.path("M84 180Q70 186 62 194", fill="none", stroke="#b0202a", sw=5)
    s.circle(90, 174, 7, fill=s.ball("#2aa0d0"), stroke=OUT, sw=2.5)


def arrowhead(s):
    s.rect(92, 110, 16, 84, 4, fill=s.shh("#9a6a3a"), stroke=OUT, sw=3)
    for y in (120, 132):
        s.rect(88, y, 24, 7, 2, fill="#c8202a", stroke=OUT, sw=2)
    s.path("M100 8L152 100L118 118L100 110L82 118L48 100Z", fill=s.lin([(0, "#b8c0d0"), (0.5, "#6a7488"),
                                                                        (1, "#2a3040")], 0, 0, 1, 1),
           stroke=OUT, sw=4)
    s.path("M100 8L100 110", fill="none", stroke="#e0e6f0", sw=3, op=0.7)
    for x, y in ((76, 60), (120, 56), (86, 88), (116, 90)):
        s.circle(x, y, 3, fill=dark("#6a7488", 0.4), stroke=None)


def bone_sym(s):
    bone(s, 38, 158, 162, 44, r=20, sw=4)


def snowflake(s):
    for i in range(6):
        a = i * 60
        s.group("translate(100 100) rotate(%s)" % a)
        s.line([(0, 0), (0, -84)], stroke=OUT, sw=16)
        s.line([(-22, -62), (0, -44), (22, -62)], stroke=OUT, sw=14)
        s.end()
    for i in range(6):
        a = i * 60
        s.group("translate(100 100) rotate(%s)" % a)
        s.line([(0, 0), (0, -84)], stroke="#d8f0ff", sw=9)
        s.line([(-22, -62), (0, -44), (22, -62)], stroke="#d8f0ff", sw=8)
        s.end()
    s.poly(ngon(100, 100, 26, 6, -90), fill=s.ball("#bfe6ff", 0.5), stroke=OUT, sw=3)


def moon_scatter(s):
    moon_disc(s, 100, 96, 80, "#fff0b0")
    for x, y in ((22, 30), (180, 40), (176, 150)):
        sparkle(s, x, y, 14)


def dreamcatcher(s):
    for x, l in ((52, 44), (100, 52), (148, 44)):
        s.line([(x, 128), (x, 136)], stroke="#6a3a1a", sw=3)
        feather(s, x, 136 + l, l, 180, base="#f4eee0", tip="#6a3a1a", sw=2.5)
        s.circle(x, 138, 6, fill=s.ball("#e0303a"), stroke=OUT, sw=2)
    s.circle(100, 78, 62, fill="none", stroke=OUT, sw=16)
    s.circle(100, 78, 62, fill="none", stroke=s.metal("#c08040"), sw=10)
    pts_ = ngon(100, 78, 58, 8, -90)
    inner = ngon(100, 78, 30, 8, -67.5)
    for i in range(8):
        s.line([pts_[i], inner[i], pts_[(i + 1) % 8]], stroke="#f4eee0", sw=2.2)
    s.poly(inner, fill="none", stroke="#f4eee0", sw=2.2)
    s.circle(100, 78, 10, fill=s.ball("#2ab0e0"), stroke=OUT, sw=2.5)


def wild_wolf(s):
    # the spirit wolf: white and ice blue before the moon, unlike the grey 9
    s.circle(100, 92, 92, fill=s.rad([(0, "#ffffff"), (0.6, "#fff3b0"), (1, "#e0b840")], 0.45, 0.4, 0.6),
             stroke=OUT, sw=4)
    s.group("translate(100 108) scale(0.86) translate(-100 -100)")
    wolf_head(s, eye="#7af0ff", fur="#e8f2ff", fur_d="#6a8ab8")
    s.end()


THEME = dict(pal=PAL, art={
    "9": wolf_head, "8": howl, "7": paw_sym, "6": pines, "5": peaks,
    "4": wolf_feather, "3": arrowhead, "2": bone_sym, "1": snowflake,
    "Wild": wild_wolf, "Scatter": moon_scatter, "Bonus": dreamcatcher})
