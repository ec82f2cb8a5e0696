"""Pirates: deep sea blue, ship timber and doubloon gold.

ship, skull and tricorn, parrot, chest, cutlasses, compass, rum, map,
doubloon; wild jolly roger, scatter ship's wheel, bonus anchor.
"""

from svglib import OUT, light, dark, mix, star_points, ngon, f
from parts import *  # noqa: F401,F403

PAL = dict(bg1="#1f7fb0", bg2="#06223e", bg3="#2b6f8a", bg4="#0a2633",
           wild_bg=("#ff7b3a", "#5a0a10"), ribbon="#b0101e",
           scatter_bg=("#49d1c8", "#083a4e"), scatter_band="#8a1010",
           bonus_bg=("#ffcf5a", "#6a2a06"), bonus_ribbon="#0d5a8a")
# Low tokens in the theme's own colours (ranks 4, 3, 2, 1) and rim trim.
PAL.update(low=("#1f6fa0", "#b0302a", "#2a7a5a", "#6a4028"), trim="notches", trim_col="#6a3a1a")


def waves(s, y, col="#1f8fd0"):
    d = "M10 %s" % f(y)
    for i in range(6):
        x = 10 + i * 30
        d += "Q%s %s %s %s" % (f(x + 15), f(y - 14), f(x + 30), f(y))
    d += "L190 %sQ100 %s 10 %sZ" % (f(y + 22), f(y + 30), f(y + 22))
    s.path(d, fill=s.sh(col, 0.4), stroke=OUT, sw=3)
    for i in range(6):
        x = 10 + i * 30
        s.path("M%s %sQ%s %s %s %s" % tuple(map(f, (x + 5, y - 3, x + 15, y - 11, x + 25, y - 3))),
               fill="none", stroke="#ffffff", sw=2.2, op=0.7)


def ship(s):
    # masts
    for x, top in ((62, 50), (102, 26), (142, 46)):
        s.rect(x - 3.5, top, 7, 122 - top, 2, fill=s.shh("#7a4a22"), stroke=OUT, sw=2.5)
    # sails (billowing)
    def sail(cx, top, w, h):
        d = "M%s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sQ%s %s %s %sZ" % tuple(map(f, (
            cx - w / 2, top, cx, top - 6, cx + w / 2, top,
            cx + w / 2 + 8, top + h / 2, cx + w / 2, top + h,
            cx, top + h - 8, cx - w / 2, top + h,
            cx - w / 2 + 8, top + h / 2, cx - w / 2, top)))
        s.path(d, fill=s.lin([(0, "#fffaf0"), (0.6, "#f0dfb8"), (1, "#c9ad7a")], 0, 0, 1, 0), stroke=OUT, sw=3)
    sail(102, 38, 58, 40)
    sail(102, 84, 66, 32)
    sail(62, 62, 40, 30)
    sail(142, 58, 42, 32)
    s.line([(66, 86), (100, 100)], stroke=dark("#c9ad7a", 0.4), sw=1.5)
    # flag
    s.path("M105 22L140 28L132 34L140 40L105 40Z", fill=s.sh("#222230", 0.3), stroke=OUT, sw=2.5)
    s.circle(116, 31, 4, fill="#ffffff", stroke=None)
    # hull
    hull = "M22 112L62 112L68 122L178 118L160 158Q100 170 44 158Z"
    s.path(hull, fill=s.sh("#a0602c", 0.45), stroke=OUT, sw=3.5)
    s.path("M30 124L170 126", fill="none", stroke=GOLD, sw=4)
    s.path("M36 138L162 140", fill="none", stroke=dark("#a0602c", 0.45), sw=2)
    for x in (78, 100, 122, 144):
        s.circle(x, 132, 3.5, fill="#2a1a10", stroke=GOLD, sw=1.5)
    s.rect(22, 104, 42, 10, 2, fill=s.sh("#8a5020"), stroke=OUT, sw=2.5)
    s.circle(28, 104, 4, fill=s.ball("#ffd860"), stroke=OUT, sw=1.5)
    waves(s, 160)


def skull_hat(s):
    bone(s, 40, 150, 160, 66, r=12)
    bone(s, 40, 66, 160, 150, r=12)
    skull(s, 100, 112, 1.05)
    # tricorn hat
    s.path("M22 68Q60 4 100 10Q140 4 178 68Q150 54 100 56Q50 54 22 68Z",
           fill=s.sh("#2a2436", 0.35), stroke=OUT, sw=3.5)
    s.path("M28 64Q64 50 100 52Q136 50 172 64", fill="none", stroke=GOLD, sw=4)
    skull(s, 100, 34, 0.22)
    feather(s, 150, 50, 44, 40, base="#e8203a", tip="#ff8aa0", sw=2.5)


def parrot(s):
    # branch
    s.path("M20 162Q100 150 182 168L180 178Q100 162 22 174Z", fill=s.sh(WOOD), stroke=OUT, sw=3)
    leaf(s, 170, 168, 26, -30, sw=2.5)
    # tail
    s.path("M92 130L70 190L92 186L104 140Z", fill=s.sh("#2a6fe0"), stroke=OUT, sw=3)
    s.path("M100 132L96 192L114 184L112 136Z", fill=s.sh("#ffd21a"), stroke=OUT, sw=3)
    # body
    s.path("M70 84C60 110 72 140 100 148C126 152 136 128 128 100C122 78 112 64 100 60C84 58 74 70 70 84Z",
           fill=s.sh("#e8261c", 0.4), stroke=OUT, sw=3.5)
    # wing
    s.path("M96 92C120 88 138 104 136 130C132 150 116 158 104 150C108 130 100 110 96 92Z",
           fill=s.lin([(0, "#ffd21a"), (0.35, "#3fc04a"), (0.7, "#1f78e0"), (1, "#1a3a9a")]), stroke=OUT, sw=3)
    for y in (118, 132, 144):
        s.path("M108 %sQ120 %s 132 %s" % (y, y - 4, y - 8), fill="none", stroke=dark("#1f78e0", 0.5), sw=1.6)
    # head
    s.circle(96, 56, 30, fill=s.ball("#ff3a24", 0.45), stroke=OUT, sw=3.5)
    s.path("M80 52C70 50 64 60 68 70C72 66 78 64 84 66Z", fill="#ffffff", stroke=OUT, sw=2)
    # beak
    s.path("M66 52C50 50 40 64 46 82C52 74 58 72 66 72C62 66 62 58 66 52Z", fill=s.sh("#f3e3c0", 0.35),
           stroke=OUT, sw=3)
    s.path("M46 82C52 74 58 72 66 72L62 78C56 78 50 80 46 82Z", fill="#2a2430", stroke=OUT, sw=2)
    # eye
    s.circle(92, 48, 9, fill="#ffffff", stroke=OUT, sw=2.5)
    s.circle(90, 48, 5, fill="#1a1010", stroke=None)
    s.circle(88, 46, 1.8, fill="#ffffff", stroke=None)
    shine(s, 106, 40, 8, 4, -30, 0.6)


def chest(s):
    # lid (open, tilted back)
    s.path("M36 78L52 36Q100 22 148 36L164 78Z", fill=s.sh("#8a4a1e", 0.4), stroke=OUT, sw=3.5)
    s.path("M52 36Q100 22 148 36", fill="none", stroke=GOLD, sw=5)
    for x in (62, 138):
        s.line([(x, 32), (x - 6 if x < 100 else x + 6, 78)], stroke=GOLD, sw=7)
    # treasure heap
    s.path("M36 98Q52 64 80 70Q100 54 122 68Q150 62 164 98Z", fill=s.sh("#ffd23a", 0.5), stroke=OUT, sw=3)
    for (x, y, r) in ((60, 86, 11), (84, 76, 11), (110, 72, 11), (136, 80, 11), (98, 90, 10), (124, 92, 10)):
        coin(s, x, y, r, sw=2)
    gem(s, 72, 94, 10, "#e0203a", "round", sw=2)
    gem(s, 148, 90, 9, "#22b0ff", "diamond", sw=2)
    sparkle(s, 110, 56, 14)
    # body
    s.rect(30, 96, 140, 70, 8, fill=s.sh("#a0582a", 0.45), stroke=OUT, sw=3.5)
    for y in (112, 132, 150):
        s.line([(34, y), (166, y)], stroke=dark("#a0582a", 0.45), sw=2)
    for x in (52, 148):
        s.rect(x - 7, 96, 14, 70, 2, fill=s.metal(GOLD), stroke=OUT, sw=2.5)
    s.rect(30, 96, 140, 10, 3, fill=s.metal(GOLD), stroke=OUT, sw=2.5)
    s.path("M86 108H114V138Q100 148 86 138Z", fill=s.metal(GOLD), stroke=OUT, sw=3)
    s.circle(100, 120, 4.5, fill="#2a1408", stroke=None)
    s.path("M98 122L102 122L103 132L97 132Z", fill="#2a1408", stroke=None)


def cutlass(s):
    d = "M0 0C-2 -40 10 -80 32 -104C26 -74 20 -40 14 0Z"
    hilt = GOLD
    s.path(d, fill=s.shh(SILVER, 0.55), stroke=OUT, sw=3)
    s.path("M4 -6C4 -40 14 -74 28 -96", fill="none", stroke="#ffffff", sw=2, op=0.6)
    s.path("M-18 0Q6 -8 30 2L28 10Q6 2 -16 8Z", fill=s.metal(hilt), stroke=OUT, sw=2.5)
    s.path("M-16 8Q-30 22 -12 40L-4 36Q-18 24 -8 12Z", fill=s.metal(hilt), stroke=OUT, sw=2.5)
    s.rect(0, 8, 12, 30, 4, fill=s.sh("#5a2a12"), stroke=OUT, sw=2.5)
    s.circle(6, 42, 6, fill=s.ball(hilt), stroke=OUT, sw=2.5)


def cutlasses(s):
    for ang, dx in ((-38, 0), (38, 0)):
        s.group("translate(%s 150) rotate(%s) scale(%s 1.35)" % (f(100 + dx), f(ang), "-1.35" if ang > 0 else "1.35"))
        cutlass(s)
        s.end()
    coin(s, 100, 142, 18, emblem="cross", sw=2.5)


def compass(s):
    s.circle(100, 100, 78, fill=s.metal(GOLD), stroke=OUT, sw=3.5)
    s.circle(100, 100, 64, fill=s.rad([(0, "#fff8e4"), (1, "#dcc89a")]), stroke=OUT, sw=3)
    for i in range(16):
        import math
        a = math.radians(i * 22.5)
        r0 = 56 if i % 2 else 50
        s.line([(100 + r0 * math.cos(a), 100 + r0 * math.sin(a)), (100 + 62 * math.cos(a), 100 + 62 * math.sin(a))],
               stroke="#5a4020", sw=2)
    s.poly(star_points(100, 100, 54, 12, 4, -45), fill="#8a7a5a", stroke=OUT, sw=2)
    s.poly([(100, 40), (112, 100), (88, 100)], fill="#e02a2a", stroke=OUT, sw=2.5)
    s.poly([(100, 160), (112, 100), (88, 100)], fill="#2a3a8a", stroke=OUT, sw=2.5)
    s.circle(100, 100, 8, fill=s.ball(GOLD), stroke=OUT, sw=2)
    s.rect(90, 12, 20, 14, 4, fill=s.metal(GOLD), stroke=OUT, sw=3)


def rum(s):
    bottle(s, 100, 186, 176, body="#6a3a14", label="#f3e0b0")
    s.group("translate(100 128)")
    s.path("M-12 -6L12 6M12 -6L-12 6", fill="none", stroke="#8a1010", sw=4)
    s.end()


def treasure_map(s):
    s.path("M28 46Q100 30 172 46L168 160Q100 146 32 160Z", fill=s.lin([(0, "#fbeecb"), (1, "#d9b77a")]),
           stroke=OUT, sw=3.5)
    for x, y in ((28, 46), (32, 160)):
        s.ellipse(x + 2, y - 2 if y > 100 else y, 10, 14, fill=s.sh("#d4ac6a"), stroke=OUT, sw=3)
    for x, y in ((172, 46), (168, 160)):
        s.ellipse(x - 2, y, 10, 14, fill=s.sh("#d4ac6a"), stroke=OUT, sw=3)
    s.path("M52 130Q70 80 100 104Q124 124 140 76", fill="none", stroke="#a0301a", sw=5,
           extra='stroke-dasharray="9 7"')
    s.path("M128 60L152 84M152 60L128 84", fill="none", stroke="#d01a1a", sw=8)
    s.path("M46 70Q60 62 70 74Q62 88 50 84Z", fill="#6aa84a", stroke=OUT, sw=2)


def doubloon(s):
    coin(s, 100, 100, 80, emblem="cross", sw=4)
    for i in range(12):
        import math
        a = math.radians(i * 30 + 15)
        s.circle(100 + 70 * math.cos(a), 100 + 70 * math.sin(a), 3, fill=dark(GOLD, 0.35), stroke=None)


def jolly_roger(s):
    s.rect(28, 16, 8, 176, 3, fill=s.shh("#7a4a22"), stroke=OUT, sw=3)
    s.circle(32, 16, 8, fill=s.ball(GOLD), stroke=OUT, sw=2.5)
    s.path("M36 26Q100 10 176 30Q160 70 178 118Q100 104 36 122Z", fill=s.sh("#262636", 0.3), stroke=OUT, sw=3.5)
    bone(s, 64, 104, 150, 40, r=8)
    bone(s, 64, 40, 150, 104, r=8)
    skull(s, 106, 72, 0.55)


def wheel(s):
    import math
    for i in range(8):
        a = math.radians(i * 45)
        x2, y2 = 100 + 92 * math.cos(a), 100 + 92 * math.sin(a)
        s.line([(100, 100), (x2, y2)], stroke=OUT, sw=13)
        s.line([(100, 100), (x2, y2)], stroke="#9a5a2a", sw=8)
        s.circle(x2, y2, 8, fill=s.ball("#b06a30"), stroke=OUT, sw=2.5)
    s.circle(100, 100, 66, fill="none", stroke=OUT, sw=20)
    s.circle(100, 100, 66, fill="none", stroke=s.metal("#b06a30"), sw=13)
    s.circle(100, 100, 20, fill=s.metal(GOLD), stroke=OUT, sw=3)


def anchor(s):
    g = s.metal(GOLD)
    s.circle(100, 34, 16, fill="none", stroke=OUT, sw=14)
    s.circle(100, 34, 16, fill="none", stroke=g, sw=8)
    s.rect(92, 46, 16, 120, 4, fill=g, stroke=OUT, sw=3)
    s.rect(62, 62, 76, 14, 5, fill=g, stroke=OUT, sw=3)
    s.path("M28 118Q40 172 100 178Q160 172 172 118L186 126L168 92L148 120L160 120Q150 156 100 160"
           "Q50 156 40 120L52 120L32 92L14 126Z", fill=g, stroke=OUT, sw=3.5)


THEME = dict(pal=PAL, art={
    "9": ship, "8": skull_hat, "7": parrot, "6": chest, "5": cutlasses,
    "4": compass, "3": rum, "2": treasure_map, "1": doubloon,
    "Wild": jolly_roger, "Scatter": wheel, "Bonus": anchor})
