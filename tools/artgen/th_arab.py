"""Arab: desert palaces, turquoise tiles and gold.

magic lamp, camel, scimitars, palace, carpet, crescent, coffee pot,
hookah, dinar; wild jewelled turban, scatter oasis, bonus treasure jar.
"""

import math
from svglib import OUT, light, dark, mix, star_points, ngon, f
from parts import *  # noqa: F401,F403

PAL = dict(bg1="#18b0b0", bg2="#062a3a", bg3="#8a5ac8", bg4="#1e0e3a", glow="#fff6c8",
           wild_bg=("#ff5ac0", "#3a0640"), ribbon="#7a10a0",
           scatter_bg=("#8ab8ff", "#1a1a6a"), scatter_band="#0a6a7a",
           bonus_bg=("#40e0d0", "#063a4a"), bonus_ribbon="#a01050")
# Low tokens in the theme's own colours (ranks 4, 3, 2, 1) and rim trim.
PAL.update(low=("#1a9aa0", "#7a2aa8", "#c8302a", "#1a4aa8"), trim="diamonds", trim_col="#2ad0c8")

TURQ = "#1ec8c0"
PURPLE = "#7a2ac8"


def lamp(s):
    # smoke
    s.path("M150 60C140 40 160 28 150 10C170 24 168 44 156 56Z", fill="#c8a8ff", stroke=OUT, sw=2.5, op=0.9)
    s.path("M150 66C130 50 136 34 124 22C146 28 156 50 158 62Z", fill="#e0d0ff", stroke=OUT, sw=2, op=0.8)
    body = ("M24 118C40 118 52 108 62 100C80 90 120 88 140 100C150 88 162 72 178 68C172 80 166 96 150 116"
            "C140 136 118 146 100 146C70 146 50 136 24 118Z")
    s.path("M40 110C10 100 14 140 44 134", fill="none", stroke=OUT, sw=12)
    s.path("M40 110C10 100 14 140 44 134", fill="none", stroke=s.gold(), sw=7)
    s.path(body, fill=s.gold(), stroke=OUT, sw=4)
    s.path("M70 96Q100 78 130 96Q100 104 70 96Z", fill=s.gold(), stroke=OUT, sw=3)
    s.path("M96 82Q100 66 104 82Z", fill=s.gold(), stroke=OUT, sw=2.5)
    s.circle(100, 66, 6, fill=s.ball("#f2b929"), stroke=OUT, sw=2)
    s.path("M80 146L72 168H128L120 146Z", fill=s.gold(), stroke=OUT, sw=3.5)
    gem(s, 100, 120, 10, "#e0203a", "round", sw=2)
    gem(s, 70, 118, 6, TURQ, "round", sw=1.5)
    gem(s, 130, 118, 6, TURQ, "round", sw=1.5)
    sparkle(s, 60, 60, 14)


def camel(s):
    col = "#d8a058"
    for x, k in ((56, 6), (74, -4), (124, 6), (140, -4)):
        s.path("M%s 124L%s 158L%s 184H%sL%s 158L%s 124Z" % (x - 6, x - 6 + k, x - 8 + k, x + 6 + k, x + 6 + k, x + 6),
               fill=s.shh(dark(col, 0.1), 0.4), stroke=OUT, sw=3)
    s.path("M36 108Q28 130 32 146", fill="none", stroke=OUT, sw=4)
    body = ("M36 116C34 92 50 84 62 82C68 50 100 44 110 80C122 86 130 92 136 100L146 64C148 48 158 34 170 34"
            "C184 34 192 44 192 52L180 58L168 60L160 104C154 124 142 132 130 132H44Q36 130 36 116Z")
    s.path(body, fill=s.rad([(0, light(col, 0.35)), (0.6, col), (1, dark(col, 0.35))], 0.45, 0.35, 0.7),
           stroke=OUT, sw=4)
    s.path("M58 86Q84 74 112 86L118 110Q86 120 54 110Z", fill=s.sh("#c8142a", 0.35), stroke=OUT, sw=3)
    s.path("M56 108Q86 116 118 108", fill="none", stroke=s.gold(), sw=4)
    for x in (64, 80, 96, 112):
        s.path("M%s 112V124" % x, fill="none", stroke="#f2b929", sw=3)
    s.circle(174, 46, 3.5, fill="#1a1010", stroke=None)
    s.path("M164 34L166 24L172 32", fill=col, stroke=OUT, sw=2)
    s.path("M150 70L180 58", fill="none", stroke="#1ec8c0", sw=3)


def scimitar(s):
    d = "M-6 0C-10 -50 0 -100 30 -136C22 -96 30 -70 40 -56C24 -40 14 -20 8 0Z"
    s.path(d, fill=s.shh("#dfe6ee", 0.5), stroke=OUT, sw=3)
    s.path("M0 -8C-2 -50 8 -96 26 -126", fill="none", stroke="#ffffff", sw=2, op=0.6)
    s.rect(-20, -2, 40, 10, 4, fill=s.gold(), stroke=OUT, sw=2.5)
    s.rect(-5, 8, 10, 36, 3, fill=s.sh("#3a1a50"), stroke=OUT, sw=2.5)
    s.circle(0, 48, 7, fill=s.ball("#e0203a"), stroke=OUT, sw=2.5)


def scimitars(s):
    for sx in (1, -1):
        s.group("translate(%s 150) scale(%s 1) rotate(-30)" % (f(100 - sx * 16), sx))
        scimitar(s)
        s.end()
    s.circle(100, 150, 12, fill=s.ball("#f2b929"), stroke=OUT, sw=3)


def onion(s, cx, base_y, w, h, col):
    d = "M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % tuple(map(f, (
        cx - w / 2, base_y, cx - w * 0.8, base_y - h * 0.5, cx - w * 0.1, base_y - h * 0.7, cx, base_y - h,
        cx + w * 0.1, base_y - h * 0.7, cx + w * 0.8, base_y - h * 0.5, cx + w / 2, base_y)))
    s.path(d, fill=s.ball(col, 0.45), stroke=OUT, sw=3)
    s.line([(cx, base_y - h), (cx, base_y - h - 12)], stroke=OUT, sw=3)
    crescent(s, cx, base_y - h - 16, 5, sw=1.5)


def palace(s):
    wall = "#f4e4c8"
    for x in (26, 174):
        s.rect(x - 8, 70, 16, 110, 0, fill=s.shh(wall, 0.4), stroke=OUT, sw=3)
        onion(s, x, 72, 24, 30, TURQ)
    s.rect(40, 110, 120, 70, 0, fill=s.shh(wall, 0.35), stroke=OUT, sw=3.5)
    s.rect(70, 86, 60, 26, 0, fill=s.shh(wall, 0.35), stroke=OUT, sw=3)
    onion(s, 100, 90, 80, 66, TURQ)
    s.path("M86 180V146Q100 126 114 146V180Z", fill="#2a1a40", stroke=OUT, sw=3)
    for x in (56, 136):
        s.path("M%s 152V134Q%s 124 %s 134V152Z" % (x - 8, x, x + 8), fill="#ffd23a", stroke=OUT, sw=2)
    s.rect(40, 110, 120, 8, 0, fill=s.gold(), stroke=OUT, sw=2)


def carpet(s):
    s.path("M10 100Q50 70 100 90Q150 110 190 80L180 150Q140 180 100 160Q50 140 20 170Z",
           fill=s.sh("#c8142a", 0.35), stroke=OUT, sw=4)
    s.path("M30 108Q62 88 100 104Q140 120 174 98L166 140Q136 162 100 146Q60 130 34 152Z",
           fill="none", stroke=s.gold(), sw=5)
    s.path("M70 116Q100 106 130 126Q100 146 70 116Z", fill=s.sh(TURQ), stroke=OUT, sw=2.5)
    for x, y in ((14, 170), (22, 178), (180, 150), (188, 142)):
        s.line([(x, y), (x - 8, y + 12)], stroke="#f2b929", sw=3)
    for x, y in ((40, 40), (150, 40), (100, 24)):
        sparkle(s, x, y, 12)


def crescent_star(s):
    crescent(s, 92, 104, 78, base="#fff0a0", angle=-20, sw=4)
    s.poly(star_points(138, 84, 28, 12, 5), fill=s.ball("#fff0a0", 0.3), stroke=OUT, sw=3)


def dallah(s):
    g = s.gold()
    s.path("M120 120C150 100 160 70 186 60L180 74C166 84 160 110 136 136Z", fill=g, stroke=OUT, sw=3)
    s.path("M64 90C40 80 30 120 56 140", fill="none", stroke=OUT, sw=11)
    s.path("M64 90C40 80 30 120 56 140", fill="none", stroke=g, sw=6)
    s.path("M74 50H126L120 92C150 110 150 160 140 184H60C50 160 50 110 80 92Z", fill=g, stroke=OUT, sw=4)
    s.path("M80 30Q100 8 120 30L126 50H74Z", fill=g, stroke=OUT, sw=3.5)
    s.circle(100, 16, 7, fill=s.ball("#f2b929"), stroke=OUT, sw=2)
    s.path("M64 140H136", fill="none", stroke=TURQ, sw=6)
    gem(s, 100, 118, 9, TURQ, "round", sw=2)


def hookah(s):
    s.path("M66 116C60 150 70 184 100 186C130 184 140 150 134 116Z",
           fill=s.lin([(0, "#6ae0ff"), (1, "#1a6aa0")]), stroke=OUT, sw=4)
    s.path("M70 140Q100 150 130 140", fill="none", stroke="#ffffff", sw=2, op=0.6)
    s.rect(92, 54, 16, 64, 3, fill=s.shh("#f2b929"), stroke=OUT, sw=3)
    for y in (70, 90):
        s.ellipse(100, y, 18, 5, fill=s.gold(), stroke=OUT, sw=2.5)
    s.path("M76 38H124L114 56H86Z", fill=s.sh("#c87a3a"), stroke=OUT, sw=3)
    for x in (88, 100, 112):
        s.circle(x, 34, 5, fill="#ff7a1a", stroke=OUT, sw=1.5)
    s.path("M130 130C170 130 176 90 170 60", fill="none", stroke=OUT, sw=9)
    s.path("M130 130C170 130 176 90 170 60", fill="none", stroke="#c8142a", sw=5)
    s.path("M50 20C40 40 60 50 46 70", fill="none", stroke="#e0e0f0", sw=5, op=0.7)


def dinar(s):
    # an eight-pointed star in a ring of dots: the crescent is the 4's
    coin(s, 100, 100, 82, sw=4)
    s.poly(star_points(100, 100, 46, 30, 8, -90 + 22.5), fill=s.sh("#f8d060", 0.4), stroke=OUT, sw=3)
    s.circle(100, 100, 16, fill=s.ball("#18b0b0"), stroke=OUT, sw=2.5)
    for i in range(12):
        a = math.radians(i * 30)
        s.circle(100 + 62 * math.cos(a), 100 + 62 * math.sin(a), 3.5, fill="#7a5010", stroke=None)


def turban(s):
    s.path("M26 120C16 60 60 24 100 24C140 24 184 60 174 120Q100 138 26 120Z",
           fill=s.rad([(0, "#ffffff"), (0.6, "#f0e8ff"), (1, "#a898c8")], 0.5, 0.35, 0.7), stroke=OUT, sw=4)
    for d in ("M30 100Q80 60 168 84", "M34 80Q90 40 160 60", "M40 116Q100 90 170 108"):
        s.path(d, fill="none", stroke="#b0a0d0", sw=3)
    s.path("M26 120Q100 138 174 120L170 146Q100 164 30 146Z", fill=s.sh(PURPLE, 0.35), stroke=OUT, sw=3.5)
    s.path("M30 132Q100 150 170 132", fill="none", stroke=s.gold(), sw=3)
    feather(s, 100, 66, 56, 12, base="#ffffff", tip="#3ac8ff", sw=2.5)
    s.path("M100 44L122 74L100 108L78 74Z", fill=s.gold(), stroke=OUT, sw=3.5)
    gem(s, 100, 78, 16, "#e0203a", "drop", sw=2.5)
    for x in (60, 140):
        gem(s, x, 138, 7, "#22d0a0", "round", sw=1.8)


def oasis(s):
    s.group("translate(0 -30)")
    s.path("M4 150Q60 120 110 140Q160 120 196 140V196H4Z", fill=s.sh("#f2c060", 0.35), stroke=OUT, sw=3)
    s.ellipse(100, 158, 50, 10, fill=s.sh("#2ab0e0"), stroke=OUT, sw=2.5)
    s.path("M96 150C92 110 100 80 112 56", fill="none", stroke=OUT, sw=12)
    s.path("M96 150C92 110 100 80 112 56", fill="none", stroke="#9a6a3a", sw=7)
    for a in (-160, -120, -60, -20, 20, 160):
        leaf(s, 112, 56, 56, a, base="#2aa04a", width=0.3, sw=2.5)
    crescent(s, 40, 40, 22, angle=-30, sw=2.5)
    s.end()


def jar(s):
    d = "M72 40H128V54Q168 78 164 130Q160 176 100 184Q40 176 36 130Q32 78 72 54Z"
    s.path(d, fill=s.shh("#c87a3a", 0.45), stroke=OUT, sw=4)
    s.path("M40 112H160", fill="none", stroke=s.gold(), sw=8)
    s.path("M46 140H154", fill="none", stroke=TURQ, sw=5)
    s.ellipse(100, 40, 34, 9, fill="#3a1a0a", stroke=OUT, sw=3)
    for x, y, r in ((84, 30, 12), (112, 26, 12), (98, 18, 11)):
        coin(s, x, y, r, sw=2)
    gem(s, 128, 30, 9, "#e0203a", "round", sw=2)
    gem(s, 68, 34, 8, "#22d0a0", "diamond", sw=2)
    s.path("M60 40L48 60Q60 70 70 62", fill="none", stroke="#ffd23a", sw=4)


THEME = dict(pal=PAL, art={
    "9": lamp, "8": camel, "7": scimitars, "6": palace, "5": carpet,
    "4": crescent_star, "3": dallah, "2": hookah, "1": dinar,
    "Wild": turban, "Scatter": oasis, "Bonus": jar})
