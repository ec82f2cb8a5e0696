"""Sparta: bronze, crimson cloaks and dust.

helmet, lambda shield, crossed spears, breastplate, sword, quiver, torch,
scroll, bronze coin; wild golden helmet, scatter trophy, bonus war banner.
"""

import math
from svglib import OUT, light, dark, mix, star_points, ngon, f
from parts import *  # noqa: F401,F403

PAL = dict(bg1="#e0482a", bg2="#4a0a06", bg3="#b08a5a", bg4="#3a2410", glow="#ffe8b0",
           wild_bg=("#ffb040", "#6a1a00"), ribbon="#a00e12",
           scatter_bg=("#ffd890", "#7a3a10"), scatter_band="#8a0c10",
           bonus_bg=("#ff7a5a", "#5a0a0a"), bonus_ribbon="#5a3a1a")
# Low tokens in the theme's own colours (ranks 4, 3, 2, 1) and rim trim.
PAL.update(low=("#a01a1a", "#1a5a8a", "#8a5a2a", "#3a6a3a"), trim="notches", trim_col="#7a3a0a")

BRONZE = "#d08a3a"
CRIMSON = "#c0141e"


def helmet(s, metal=BRONZE, crest=CRIMSON):
    s.path("M36 70C24 14 176 14 164 70Q100 40 36 70Z", fill=s.sh(crest, 0.4), stroke=OUT, sw=3.5)
    for x in range(50, 160, 12):
        s.path("M%s 60Q%s 30 %s 22" % (x, (x + 100) / 2, 100 + (x - 100) * 0.6), fill="none",
               stroke=dark(crest, 0.35), sw=2)
    s.path("M100 44C146 44 166 80 164 120L162 178Q140 186 118 176L112 136H88L82 176Q60 186 38 178L36 120"
           "C34 80 54 44 100 44Z", fill=s.metal(metal), stroke=OUT, sw=4)
    s.path("M52 104Q100 92 148 104L146 124Q124 118 110 124L108 136H92L90 124Q76 118 54 124Z",
           fill="#1a0e0a", stroke=OUT, sw=3)
    s.path("M88 136H112L118 176Q100 182 82 176Z", fill="#1a0e0a", stroke=OUT, sw=3)
    s.rect(94, 96, 12, 44, 3, fill=s.shh(metal, 0.4), stroke=OUT, sw=2.5)
    s.path("M50 86Q100 70 150 86", fill="none", stroke=dark(metal, 0.4), sw=3)
    shine(s, 66, 66, 16, 6, -30, 0.6)


def helmet_sym(s):
    s.group("translate(100 108) scale(0.92) translate(-100 -100)")
    helmet(s)
    s.end()


def lambda_shield(s, face=CRIMSON):
    s.circle(100, 100, 86, fill=s.metal(BRONZE), stroke=OUT, sw=4)
    s.circle(100, 100, 70, fill=s.ball(face, 0.35), stroke=OUT, sw=3)
    s.path("M100 42L58 156M100 42L142 156", fill="none", stroke=OUT, sw=24)
    s.path("M100 42L58 156M100 42L142 156", fill="none", stroke=s.metal("#f2c050"), sw=16)
    for i in range(12):
        a = math.radians(i * 30)
        s.circle(100 + 78 * math.cos(a), 100 + 78 * math.sin(a), 3.5, fill=s.ball("#fff0c0"), stroke=OUT, sw=1.2)


def spear(s, length=180, shaft="#8a5a2a"):
    s.rect(-4, -length * 0.78, 8, length * 0.98, 3, fill=s.shh(shaft), stroke=OUT, sw=2.5)
    s.path("M0 %sL12 %sL0 %sL-12 %sZ" % (f(-length), f(-length * 0.84), f(-length * 0.72), f(-length * 0.84)),
           fill=s.shh("#c8ccd4", 0.5), stroke=OUT, sw=3)
    s.rect(-6, -length * 0.74, 12, 8, 2, fill=s.metal(BRONZE), stroke=OUT, sw=2)


def spears(s):
    for ang in (-32, 32):
        s.group("translate(100 104) rotate(%s) translate(0 76)" % ang)
        spear(s, 158)
        s.end()
    # a round bronze boss where they cross; the lambda is the 8's
    s.circle(100, 118, 22, fill=s.metal(BRONZE), stroke=OUT, sw=3.5)
    s.circle(100, 118, 9, fill=s.ball(CRIMSON, 0.4), stroke=OUT, sw=2)


def breastplate(s):
    s.path("M44 30Q70 44 100 44Q130 44 156 30L176 60Q162 84 166 120Q160 166 100 184Q40 166 34 120Q38 84 24 60Z",
           fill=s.metal(BRONZE), stroke=OUT, sw=4)
    s.path("M100 52V176", fill="none", stroke=dark(BRONZE, 0.4), sw=3)
    s.path("M58 76Q80 96 100 86Q120 96 142 76", fill="none", stroke=dark(BRONZE, 0.45), sw=3.5)
    s.path("M64 118Q82 126 100 120Q118 126 136 118M68 144Q84 150 100 146Q116 150 132 144", fill="none",
           stroke=dark(BRONZE, 0.35), sw=3)
    s.path("M44 30L24 60L40 56Z", fill=CRIMSON, stroke=OUT, sw=2.5)
    s.path("M156 30L176 60L160 56Z", fill=CRIMSON, stroke=OUT, sw=2.5)
    shine(s, 70, 60, 16, 6, -30, 0.6)


def xiphos(s):
    s.group("translate(100 140)")
    straight_blade(s, 128, 30, sw=3.5, tip=0.22)
    s.end()
    s.path("M56 138H144L138 152H62Z", fill=s.metal(BRONZE), stroke=OUT, sw=3)
    s.rect(92, 152, 16, 26, 4, fill=s.sh("#5a2a12"), stroke=OUT, sw=2.5)
    s.circle(100, 184, 9, fill=s.ball("#f2c050"), stroke=OUT, sw=2.5)


def quiver(s):
    for x, ang in ((78, -14), (100, 0), (122, 14)):
        s.group("translate(%s 110) rotate(%s)" % (x, ang))
        s.rect(-2.5, -96, 5, 90, 2, fill="#a87a4a", stroke=OUT, sw=1.8)
        s.path("M0 -104L-10 -84L0 -90L10 -84Z", fill="#ffffff", stroke=OUT, sw=2)
        s.end()
    s.path("M62 70H138L128 186H72Z", fill=s.shh("#8a4a1e", 0.45), stroke=OUT, sw=4)
    s.rect(58, 64, 84, 16, 4, fill=s.metal(BRONZE), stroke=OUT, sw=3)
    s.path("M66 118H134", fill="none", stroke=s.gold(), sw=6)
    s.circle(100, 146, 12, fill=s.ball(CRIMSON), stroke=OUT, sw=2.5)


def torch(s):
    s.circle(100, 62, 48, fill=s.rad([(0, "#fff0a0", 0.6), (1, "#ff8a00", 0)]), stroke=None)
    flame(s, 100, 86, 80, 58)
    s.path("M66 84H134L120 108H80Z", fill=s.metal(BRONZE), stroke=OUT, sw=3.5)
    s.path("M86 108H114L106 190H94Z", fill=s.shh("#7a4a22", 0.45), stroke=OUT, sw=3)
    s.rect(84, 130, 32, 10, 3, fill=s.metal(BRONZE), stroke=OUT, sw=2.5)


def scroll(s):
    s.rect(44, 40, 112, 120, 0, fill=s.lin([(0, "#fbefd0"), (1, "#d8b880")]), stroke=OUT, sw=3.5)
    for y in (66, 84, 102, 120, 138):
        s.line([(60, y), (140 - (y % 3) * 8, y)], stroke="#8a6a3a", sw=3)
    for y in (40, 160):
        s.rect(30, y - 12, 140, 24, 12, fill=s.sh("#e0c890", 0.35), stroke=OUT, sw=3.5)
        s.circle(30, y, 12, fill=s.ball("#8a4a1e"), stroke=OUT, sw=3)
        s.circle(170, y, 12, fill=s.ball("#8a4a1e"), stroke=OUT, sw=3)
    s.circle(120, 124, 14, fill=s.ball(CRIMSON), stroke=OUT, sw=2.5)


def bronze_coin(s):
    # an owl, as on old Greek silver: the lambda belongs to the shield
    coin(s, 100, 100, 82, base=BRONZE, sw=4)
    lit = light(BRONZE, 0.45)
    s.path("M100 48C136 48 146 84 140 118C134 146 118 158 100 158C82 158 66 146 60 118C54 84 64 48 100 48Z",
           fill=lit, stroke=OUT, sw=3.5)
    s.path("M64 60L74 40L88 54M136 60L126 40L112 54", fill=lit, stroke=OUT, sw=3)
    for x in (82, 118):
        s.circle(x, 86, 16, fill="#fff4d8", stroke=OUT, sw=3)
        s.circle(x, 86, 7, fill="#2a1408", stroke=None)
    s.path("M100 96L92 110L100 120L108 110Z", fill=dark(BRONZE, 0.35), stroke=OUT, sw=2)
    for y in (130, 142):
        s.path("M80 %sQ100 %s 120 %s" % (y, y + 8, y), fill="none", stroke=dark(BRONZE, 0.4), sw=3)


def gold_helmet(s):
    s.group("translate(100 108) scale(0.92) translate(-100 -100)")
    helmet(s, metal="#f2b929", crest="#e0202a")
    s.end()


def trophy(s):
    s.path("M50 40C10 40 16 96 60 96", fill="none", stroke=OUT, sw=12)
    s.path("M50 40C10 40 16 96 60 96", fill="none", stroke=s.gold(), sw=7)
    s.path("M150 40C190 40 184 96 140 96", fill="none", stroke=OUT, sw=12)
    s.path("M150 40C190 40 184 96 140 96", fill="none", stroke=s.gold(), sw=7)
    s.path("M44 24H156Q156 110 108 122V146H92V122Q44 110 44 24Z", fill=s.gold(), stroke=OUT, sw=4)
    s.path("M66 146H134L142 176H58Z", fill=s.gold(), stroke=OUT, sw=3.5)
    s.group("translate(100 66) scale(0.32) translate(-100 -100)")
    lambda_shield(s)
    s.end()


def banner(s):
    s.rect(96, 10, 10, 186, 3, fill=s.shh("#8a5a2a"), stroke=OUT, sw=3)
    s.path("M101 4L110 18H92Z", fill=s.gold(), stroke=OUT, sw=2.5)
    s.rect(50, 24, 102, 10, 4, fill=s.gold(), stroke=OUT, sw=2.5)
    s.path("M56 34H146V150L101 128L56 150Z", fill=s.sh(CRIMSON, 0.4), stroke=OUT, sw=3.5)
    s.path("M101 56L78 118M101 56L124 118", fill="none", stroke=OUT, sw=16)
    s.path("M101 56L78 118M101 56L124 118", fill="none", stroke=s.gold(), sw=10)


THEME = dict(pal=PAL, art={
    "9": helmet_sym, "8": lambda_shield, "7": spears, "6": breastplate, "5": xiphos,
    "4": quiver, "3": torch, "2": scroll, "1": bronze_coin,
    "Wild": gold_helmet, "Scatter": trophy, "Bonus": banner})
