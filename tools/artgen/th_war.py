"""War: olive drab, steel and muzzle fire.

tank, fighter plane, helmet, medal, grenade, dog tags, cartridges,
binoculars, rank chevrons; wild general's star, scatter crosshair, bonus
supply drop.
"""

import math
from svglib import OUT, light, dark, mix, star_points, ngon, f, rrect_path
from parts import *  # noqa: F401,F403

PAL = dict(bg1="#f0a048", bg2="#7a300c", bg3="#7a9ab8", bg4="#24384c", glow="#fff4c0",
           wild_bg=("#8ac8ff", "#0a2a6a"), ribbon="#3a5a1a",
           scatter_bg=("#ff7a3a", "#5a1000"), scatter_band="#2a3a14",
           bonus_bg=("#a8e070", "#1a4a10"), bonus_ribbon="#7a1a10")
# Low tokens in the theme's own colours (ranks 4, 3, 2, 1) and rim trim.
PAL.update(low=("#5a7a2a", "#4a6a8a", "#c8762a", "#8a2a2a"), trim="studs", trim_col="#a8b4c0")

OLIVE = "#6a7a34"
STEEL = "#8a94a0"


def tank(s):
    s.rect(118, 62, 78, 12, 4, fill=s.sh(OLIVE, 0.4), stroke=OUT, sw=3)
    s.rect(188, 58, 10, 20, 2, fill=s.sh(dark(OLIVE, 0.2)), stroke=OUT, sw=2.5)
    s.path("M56 92Q60 50 100 48Q136 50 142 92Z", fill=s.sh(OLIVE, 0.4), stroke=OUT, sw=3.5)
    s.rect(86, 40, 22, 10, 3, fill=s.sh(dark(OLIVE, 0.1)), stroke=OUT, sw=2.5)
    s.poly(star_points(92, 72, 12, 5, 5), fill="#ffffff", stroke=None)
    s.path("M14 100H184L172 128H26Z", fill=s.sh(OLIVE, 0.45), stroke=OUT, sw=3.5)
    s.rect(12, 124, 176, 44, 22, fill=s.sh("#3a3a30", 0.4), stroke=OUT, sw=3.5)
    for x in (36, 66, 100, 134, 164):
        s.circle(x, 146, 14 if x not in (36, 164) else 12, fill=s.ball(STEEL, 0.4), stroke=OUT, sw=2.5)
        s.circle(x, 146, 4, fill="#2a2a2a", stroke=None)
    for x in range(20, 184, 12):
        s.line([(x, 126), (x, 130)], stroke="#9a9a8a", sw=2)
        s.line([(x, 162), (x, 166)], stroke="#9a9a8a", sw=2)
    s.line([(30, 108), (170, 108)], stroke=dark(OLIVE, 0.4), sw=2)


def plane(s):
    body = "#8a9aa8"
    s.path("M20 100L60 92L160 86C176 86 190 94 190 100C190 106 176 114 160 114L60 108Z",
           fill=s.sh(body, 0.4), stroke=OUT, sw=3.5)
    s.path("M110 88L80 20L98 18L140 88Z", fill=s.sh(light(body, 0.1), 0.4), stroke=OUT, sw=3)
    s.path("M110 112L80 180L98 182L140 112Z", fill=s.sh(dark(body, 0.1), 0.4), stroke=OUT, sw=3)
    s.path("M36 98L18 66L30 64L52 96Z", fill=s.sh(body), stroke=OUT, sw=2.5)
    s.path("M36 102L18 134L30 136L52 104Z", fill=s.sh(body), stroke=OUT, sw=2.5)
    s.path("M140 90Q150 80 166 88L164 96H142Z", fill=s.lin([(0, "#c8f0ff"), (1, "#3a8ac8")]), stroke=OUT, sw=2.5)
    s.circle(112, 50, 10, fill="#ffffff", stroke=OUT, sw=2)
    s.circle(112, 50, 5, fill="#c81a1a", stroke=None)
    s.circle(112, 150, 10, fill="#ffffff", stroke=OUT, sw=2)
    s.circle(112, 150, 5, fill="#c81a1a", stroke=None)
    s.path("M190 88V112", fill="none", stroke=OUT, sw=4)
    s.path("M70 100H150", fill="none", stroke="#ffd23a", sw=3)
    for y in (96, 104):
        s.line([(8, y), (18, y)], stroke="#ffffff", sw=2, op=0.7)


def helmet(s, col=OLIVE):
    s.path("M24 130C20 70 60 40 100 40C140 40 180 70 176 130Z", fill=s.rad([(0, light(col, 0.35)), (0.6, col),
                                                                           (1, dark(col, 0.4))], 0.45, 0.3, 0.75),
           stroke=OUT, sw=4)
    for d in ("M40 90L60 70L80 92L100 66L124 90L146 70L162 92", "M36 112L56 98L80 116L104 96L128 116L150 98L166 112"):
        s.path(d, fill="none", stroke=dark(col, 0.3), sw=3)
    s.path("M10 130Q100 112 190 130L184 146Q100 130 16 146Z", fill=s.sh(dark(col, 0.1), 0.4), stroke=OUT, sw=3.5)
    s.path("M40 146Q36 176 60 182M160 146Q164 176 140 182", fill="none", stroke="#5a3a1a", sw=6)
    s.path("M60 182Q100 192 140 182", fill="none", stroke="#5a3a1a", sw=6)
    s.path("M40 84Q70 50 110 52", fill="none", stroke="#ffffff", sw=4, op=0.35)


def medal(s):
    s.path("M60 10H140L122 96H78Z", fill=s.lin([(0, "#c81a1a"), (0.33, "#c81a1a"), (0.34, "#ffffff"),
                                                (0.66, "#ffffff"), (0.67, "#1a3ac8"), (1, "#1a3ac8")], 0, 0, 1, 0),
           stroke=OUT, sw=3.5)
    s.rect(72, 88, 56, 14, 3, fill=s.gold(), stroke=OUT, sw=3)
    s.circle(100, 140, 50, fill=s.gold(), stroke=OUT, sw=4)
    s.poly(star_points(100, 142, 38, 16, 5), fill=s.sh("#fff0a0", 0.35), stroke=OUT, sw=3)
    s.circle(100, 142, 10, fill=s.ball("#c81a1a"), stroke=OUT, sw=2)


def grenade(s):
    s.path("M100 52C140 52 160 84 156 120C152 160 128 182 100 182C72 182 48 160 44 120C40 84 60 52 100 52Z",
           fill=s.rad([(0, "#aabb70"), (0.6, OLIVE), (1, "#2a3414")], 0.4, 0.35, 0.7), stroke=OUT, sw=4)
    for y in (86, 116, 146):
        s.path("M48 %sQ100 %s 152 %s" % (y, y + 10, y), fill="none", stroke="#2a3414", sw=3)
    for x in (76, 100, 124):
        s.path("M%s 56Q%s 120 %s 180" % (x, x + (x - 100) * 0.5, x), fill="none", stroke="#2a3414", sw=3)
    s.rect(80, 30, 40, 26, 4, fill=s.shh(STEEL, 0.5), stroke=OUT, sw=3)
    s.path("M120 36L160 56L156 70L120 52Z", fill=s.shh(STEEL, 0.4), stroke=OUT, sw=3)
    s.circle(76, 28, 14, fill="none", stroke=OUT, sw=7)
    s.circle(76, 28, 14, fill="none", stroke="#e0e0e0", sw=3.5)


def dog_tags(s):
    s.path("M40 12Q100 100 160 12", fill="none", stroke=OUT, sw=6)
    s.path("M40 12Q100 100 160 12", fill="none", stroke="#c8ccd4", sw=3, extra='stroke-dasharray="4 3"')
    for x, y, a in ((80, 110, -14), (118, 118, 12)):
        s.group("translate(%s %s) rotate(%s)" % (x, y, a))
        s.path(rrect_path(-32, -44, 64, 92, 22), fill=s.silver(), stroke=OUT, sw=3.5)
        s.circle(0, -32, 5, fill="#2a2a2a", stroke=None)
        for yy in (-12, 4, 20):
            s.line([(-18, yy), (18, yy)], stroke="#5a6472", sw=4)
        s.end()


def cartridges(s):
    for x, h in ((60, 150), (100, 166), (140, 150)):
        top = 186 - h
        s.rect(x - 16, top + 54, 32, h - 60, 3, fill=s.shh("#e8b040", 0.5), stroke=OUT, sw=3)
        s.path("M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % tuple(map(f, (
            x - 14, top + 56, x - 14, top + 20, x - 4, top, x, top, x + 4, top, x + 14, top + 20, x + 14, top + 56))),
            fill=s.shh("#c87a3a", 0.5), stroke=OUT, sw=3)
        s.rect(x - 18, 176, 36, 10, 2, fill=s.shh("#c8902a", 0.5), stroke=OUT, sw=2.5)


def binoculars(s):
    for x in (58, 142):
        s.rect(x - 30, 60, 60, 110, 14, fill=s.shh("#3a4030", 0.5), stroke=OUT, sw=3.5)
        s.circle(x, 166, 32, fill=s.ball("#4a5238"), stroke=OUT, sw=3.5)
        s.circle(x, 166, 22, fill=s.rad([(0, "#c8f0ff"), (0.6, "#3a8ac8"), (1, "#0a2a4a")]), stroke=OUT, sw=3)
        shine(s, x - 8, 158, 8, 4, -30, 0.8)
        s.rect(x - 22, 40, 44, 26, 6, fill=s.shh("#2a3020", 0.5), stroke=OUT, sw=3)
    s.rect(84, 80, 32, 40, 6, fill=s.sh("#2a3020"), stroke=OUT, sw=3)
    s.circle(100, 80, 10, fill=s.ball(STEEL), stroke=OUT, sw=2.5)


def chevrons(s):
    for i in range(3):
        y = 40 + i * 40
        s.path("M20 %sL100 %sL180 %sL180 %sL100 %sL20 %sZ" % (y + 40, y, y + 40, y + 70, y + 30, y + 70),
               fill=s.sh("#ffd23a", 0.45), stroke=OUT, sw=4)


def general_star(s):
    s.group("translate(100 100) scale(0.95) translate(-100 -100)")
    s.poly(star_points(100, 104, 92, 38, 5), fill=s.gold(), stroke=OUT, sw=4.5)
    s.poly(star_points(100, 104, 60, 24, 5), fill=s.sh("#fff0a0", 0.3), stroke=dark("#f2b929", 0.4), sw=2.5)
    s.circle(100, 106, 16, fill=s.ball("#c81a1a"), stroke=OUT, sw=3)
    s.end()


def crosshair(s):
    s.circle(100, 100, 78, fill=s.rad([(0, "#ffffff", 0.2), (1, "#ffffff", 0)]), stroke=OUT, sw=12)
    s.circle(100, 100, 78, fill="none", stroke="#e02a1a", sw=6)
    s.circle(100, 100, 46, fill="none", stroke=OUT, sw=9)
    s.circle(100, 100, 46, fill="none", stroke="#ffffff", sw=4)
    for a, b in (((100, 6), (100, 70)), ((100, 130), (100, 194)), ((6, 100), (70, 100)), ((130, 100), (194, 100))):
        s.line([a, b], stroke=OUT, sw=10)
        s.line([a, b], stroke="#ffffff", sw=5)
    s.circle(100, 100, 8, fill="#e02a1a", stroke=OUT, sw=2.5)


def supply_drop(s):
    s.path("M30 70C30 10 170 10 170 70Q150 58 135 70Q118 58 100 70Q82 58 65 70Q50 58 30 70Z",
           fill=s.sh("#f4f0e4", 0.3), stroke=OUT, sw=3.5)
    for x in (65, 100, 135):
        s.path("M%s 70Q%s 40 %s 22" % (x, x, 100 + (x - 100) * 0.5), fill="none", stroke="#b0a890", sw=2)
    for x0, x1 in ((32, 64), (168, 136), (80, 84), (120, 116)):
        s.line([(x0, 70), (x1, 112)], stroke=OUT, sw=2.5)
    s.rect(52, 110, 96, 74, 4, fill=s.sh("#a0783a", 0.4), stroke=OUT, sw=4)
    s.path("M52 110L148 184M148 110L52 184", fill="none", stroke=dark("#a0783a", 0.4), sw=6)
    s.rect(52, 110, 96, 74, 4, fill="none", stroke=OUT, sw=4)
    s.poly(star_points(100, 147, 20, 8, 5), fill="#ffffff", stroke=OUT, sw=2)


THEME = dict(pal=PAL, art={
    "9": tank, "8": plane, "7": helmet, "6": medal, "5": grenade,
    "4": dog_tags, "3": cartridges, "2": binoculars, "1": chevrons,
    "Wild": general_star, "Scatter": crosshair, "Bonus": supply_drop})
