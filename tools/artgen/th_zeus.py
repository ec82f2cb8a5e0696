"""Zeus: marble and gold on Mount Olympus.

Zeus, eagle, storm cloud, lyre, temple, amphora, laurel, grapes, drachma;
wild lightning bolt, scatter Olympus, bonus golden urn.
"""

import math
from svglib import OUT, light, dark, mix, star_points, ngon, f
from parts import *  # noqa: F401,F403

PAL = dict(bg1="#49a8ff", bg2="#0a2a80", bg3="#7a90c8", bg4="#1a2458", glow="#fffbd0",
           wild_bg=("#ffe860", "#8a3a00"), ribbon="#1a3ab0",
           scatter_bg=("#a8e0ff", "#1a4aa0"), scatter_band="#1a2a8a",
           bonus_bg=("#b07aff", "#2a0a6a"), bonus_ribbon="#1a3ab0")
# Low tokens in the theme's own colours (ranks 4, 3, 2, 1) and rim trim.
PAL.update(low=("#2a5ad8", "#f0ece0", "#e0a020", "#6a3aa8"), trim="beads", trim_col="#ffffff")

MARBLE = "#f4f2ee"
BEARD = "#eeeeF4"


def bolt_path():
    return "M118 6L52 108H94L70 194L150 80H106L136 6Z"


def bolt(s, k=1.0, cx=100, cy=100):
    s.group("translate(%s %s) scale(%s) translate(-100 -100)" % (f(cx), f(cy), f(k)))
    s.path(bolt_path(), fill=s.lin([(0, "#ffffff"), (0.3, "#fff27a"), (0.7, "#ffc21a"), (1, "#e07a00")],
                                   0, 0, 1, 1), stroke=OUT, sw=4)
    s.path("M114 18L70 100H104L88 160", fill="none", stroke="#ffffff", sw=3, op=0.7)
    s.end()


def zeus(s):
    # hair and beard mass
    s.path("M100 20C150 20 170 56 168 92C176 120 160 150 150 160C140 178 120 192 100 192C80 192 60 178 50 160"
           "C40 150 24 120 32 92C30 56 50 20 100 20Z", fill=s.rad([(0, "#ffffff"), (0.7, "#dcdce8"),
                                                             (1, "#9a9ab0")], 0.5, 0.4, 0.7), stroke=OUT, sw=4)
    # face
    s.path("M100 46C130 46 140 70 138 96C136 120 122 132 100 132C78 132 64 120 62 96C60 70 70 46 100 46Z",
           fill=s.rad([(0, "#ffe0c0"), (0.7, "#f0b890"), (1, "#c88860")], 0.5, 0.4, 0.7), stroke=OUT, sw=3)
    # laurel crown
    for i in range(7):
        a = -160 + i * 23.3
        x = 100 + 50 * math.cos(math.radians(a))
        y = 70 + 36 * math.sin(math.radians(a))
        leaf(s, x, y, 22, a + 90 if i < 3 else a - 90 + 180, base="#3fb04a", sw=2)
    s.path("M50 62Q100 20 150 62", fill="none", stroke=s.gold(), sw=6)
    # brows, eyes
    s.path("M70 82Q82 74 94 82M106 82Q118 74 130 82", fill="none", stroke="#8a8aa0", sw=6)
    s.ellipse(82, 92, 7, 5, fill="#ffffff", stroke=OUT, sw=2)
    s.ellipse(118, 92, 7, 5, fill="#ffffff", stroke=OUT, sw=2)
    s.circle(82, 92, 3.5, fill="#1a5ac8", stroke=None)
    s.circle(118, 92, 3.5, fill="#1a5ac8", stroke=None)
    s.path("M100 92L94 112H106Z", fill="#e0a080", stroke=OUT, sw=2)
    # moustache and beard
    s.path("M100 116C86 110 70 116 62 130C76 126 88 128 100 124C112 128 124 126 138 130C130 116 114 110 100 116Z",
           fill=s.sh(BEARD, 0.25), stroke=OUT, sw=2.5)
    s.path("M64 128C60 164 80 186 100 190C120 186 140 164 136 128C124 140 112 134 100 134C88 134 76 140 64 128Z",
           fill=s.sh(BEARD, 0.3), stroke=OUT, sw=3)
    for d in ("M82 144Q86 164 94 178", "M118 144Q114 164 106 178", "M100 140V182"):
        s.path(d, fill="none", stroke="#a8a8c0", sw=2.5)
    bolt(s, 0.28, 162, 40)


def eagle(s):
    wing = ("M96 90C70 60 40 54 8 60C20 70 22 76 14 86C30 86 34 94 24 104C40 102 46 110 38 120C56 116 64 124 62 132"
            "C78 124 92 120 100 110Z")
    s.path(wing, fill=s.sh("#8a5a2a", 0.45), stroke=OUT, sw=3.5)
    s.group("translate(200 0) scale(-1 1)")
    s.path(wing, fill=s.sh("#8a5a2a", 0.45), stroke=OUT, sw=3.5)
    s.end()
    for sx in (1, -1):
        s.path("M100 96Q%s 74 %s 66" % (100 - sx * 40, 100 - sx * 80), fill="none", stroke="#c8904a", sw=2.5)
    # tail and body
    s.path("M82 150L74 188L100 178L126 188L118 150Z", fill=s.sh("#f4f0e6", 0.2), stroke=OUT, sw=3)
    s.path("M100 70C126 76 132 112 122 150Q100 164 78 150C68 112 74 76 100 70Z", fill=s.sh("#6a4220", 0.35),
           stroke=OUT, sw=3.5)
    for y in (100, 116, 132):
        s.path("M84 %sQ100 %s 116 %s" % (y, y + 8, y), fill="none", stroke="#3a2210", sw=2)
    # head
    s.path("M100 24C120 24 128 40 126 56C124 72 112 80 100 80C88 80 76 72 74 56C72 40 80 24 100 24Z",
           fill=s.sh("#ffffff", 0.2), stroke=OUT, sw=3.5)
    s.path("M92 52H108L104 72Q100 78 96 72Z", fill=s.sh("#ffc21a", 0.3), stroke=OUT, sw=2.5)
    s.path("M82 42L94 46M118 42L106 46", fill="none", stroke=OUT, sw=3)
    s.circle(88, 46, 3, fill="#1a1010", stroke=None)
    s.circle(112, 46, 3, fill="#1a1010", stroke=None)
    # talons
    for x in (86, 114):
        s.path("M%s 150L%s 166M%s 150L%s 166M%s 150L%s 166" % (x, x - 8, x, x, x, x + 8), fill="none",
               stroke="#ffc21a", sw=4)


def cloud(s, cx, cy, k=1.0, col="#eef2fa"):
    s.group("translate(%s %s) scale(%s)" % (f(cx), f(cy), f(k)))
    d = ("M-70 20C-90 20 -92 -8 -70 -10C-72 -34 -40 -40 -30 -22C-22 -50 22 -52 30 -24C44 -38 72 -28 66 -8"
         "C90 -8 92 20 70 20Z")
    s.path(d, fill=s.lin([(0, "#ffffff"), (0.6, col), (1, dark(col, 0.25))]), stroke=OUT, sw=3.5)
    s.end()


def storm(s):
    bolt(s, 0.6, 96, 130)
    bolt(s, 0.38, 150, 128)
    cloud(s, 100, 70, 1.15, "#b8c0d8")


def lyre(s):
    g = s.gold()
    s.path("M56 160C30 120 20 70 48 36C56 28 68 32 64 44C48 74 56 120 78 150Z", fill=g, stroke=OUT, sw=3.5)
    s.path("M144 160C170 120 180 70 152 36C144 28 132 32 136 44C152 74 144 120 122 150Z", fill=g, stroke=OUT,
           sw=3.5)
    s.rect(46, 54, 108, 12, 5, fill=g, stroke=OUT, sw=3)
    for x in (72, 86, 100, 114, 128):
        s.line([(x, 66), (x, 154)], stroke="#fff8e0", sw=2.2)
    s.path("M52 150H148L138 176H62Z", fill=g, stroke=OUT, sw=3.5)
    gem(s, 100, 163, 7, "#2a7ae0", "round", sw=2)
    for x in (48, 152):
        s.circle(x, 36, 8, fill=s.ball("#f2b929"), stroke=OUT, sw=2.5)


def temple(s, col=MARBLE):
    s.poly([(18, 62), (100, 18), (182, 62)], fill=s.sh(col, 0.25), stroke=OUT, sw=3.5)
    s.poly([(40, 56), (100, 28), (160, 56)], fill=s.sh("#e0b030", 0.3), stroke=OUT, sw=2)
    s.rect(16, 62, 168, 14, 2, fill=s.sh(col, 0.3), stroke=OUT, sw=3)
    for x in (30, 62, 94, 126, 158):
        s.rect(x, 78, 14, 86, 0, fill=s.shh(col, 0.4), stroke=OUT, sw=2.5)
        s.line([(x + 5, 82), (x + 5, 160)], stroke="#c0bcb0", sw=1.4)
        s.line([(x + 9, 82), (x + 9, 160)], stroke="#c0bcb0", sw=1.4)
    s.rect(14, 164, 172, 12, 2, fill=s.sh(col, 0.3), stroke=OUT, sw=3)
    s.rect(6, 176, 188, 12, 2, fill=s.sh(col, 0.3), stroke=OUT, sw=3)


def amphora(s, body="#d8743a", band="#1a1010"):
    d = ("M82 20H118V34Q116 44 124 52C160 70 166 120 140 152C130 164 120 170 116 176H84C80 170 70 164 60 152"
         "C34 120 40 70 76 52C84 44 82 34 82 20Z")
    for sx in (1, -1):
        s.group("translate(200 0) scale(-1 1)" if sx < 0 else None)
        s.path("M80 48C50 40 44 70 62 82", fill="none", stroke=OUT, sw=10)
        s.path("M80 48C50 40 44 70 62 82", fill="none", stroke=body, sw=5)
        s.end()
    s.path(d, fill=s.shh(body, 0.5), stroke=OUT, sw=4)
    s.path("M56 96H144V124H56Z", fill=band, stroke=None)
    for x in range(64, 140, 16):
        s.path("M%s 120L%s 104L%s 120Z" % (x, x + 8, x + 16), fill=body, stroke=None)
    s.rect(78, 14, 44, 10, 3, fill=s.sh(body), stroke=OUT, sw=3)
    s.path("M84 176H116L122 188H78Z", fill=s.sh(dark(body, 0.2)), stroke=OUT, sw=3)


def laurel(s, col="#3fb04a", k=1.0):
    s.group("translate(100 100) scale(%s) translate(-100 -100)" % f(k))
    for sx in (1, -1):
        s.group("translate(200 0) scale(-1 1)" if sx < 0 else None)
        s.path("M96 178C40 170 20 110 44 50", fill="none", stroke=OUT, sw=9)
        s.path("M96 178C40 170 20 110 44 50", fill="none", stroke="#8a6a2a", sw=3.5)
        for i in range(7):
            t = i / 6.0
            a = math.radians(100 + t * 150)
            x = 100 + 64 * math.cos(a) - 4
            y = 110 + 70 * math.sin(a) * 0.95
            leaf(s, x, y, 40, math.degrees(a) - 150, base=col, width=0.42, sw=2.6)
        s.end()
    s.path("M82 176Q100 166 118 176L112 192L100 184L88 192Z", fill="#e0203a", stroke=OUT, sw=2.5)
    s.end()


def laurel_sym(s):
    # the victor's wreath round an olive: no bolt, which belongs to the wild
    laurel(s)
    s.circle(100, 104, 26, fill=s.ball("#7a9a2a"), stroke=OUT, sw=3.5)
    leaf(s, 112, 80, 26, -40, base="#3fb04a", sw=2.4)


def grapes(s):
    leaf(s, 100, 34, 52, -20, base="#3fae3a")
    s.path("M100 20Q96 36 100 46", fill="none", stroke="#6a4a20", sw=5)
    for r, row in enumerate(((70, 96, 122, 148), (82, 108, 134), (70, 96, 122), (84, 110), (97,))):
        for x in row:
            y = 60 + r * 26
            s.circle(x - 8, y, 16, fill=s.ball("#8a3ac8", 0.5), stroke=OUT, sw=2.5)
            s.circle(x - 13, y - 5, 4, fill="#ffffff", stroke=None, op=0.55)


def drachma(s):
    coin(s, 100, 100, 82, base="#c3ccd8", sw=4)
    # Poseidon's trident on the coin: the bolt stays the wild's sign
    s.path("M100 52V156", fill="none", stroke=OUT, sw=12)
    s.path("M100 52V156", fill="none", stroke="#eef2f8", sw=6)
    s.path("M70 58V84Q70 100 100 100Q130 100 130 84V58", fill="none", stroke=OUT, sw=12)
    s.path("M70 58V84Q70 100 100 100Q130 100 130 84V58", fill="none", stroke="#eef2f8", sw=6)
    for x in (70, 100, 130):
        s.poly([(x - 9, 62), (x, 40), (x + 9, 62)], fill="#eef2f8", stroke=OUT, sw=3)
    for i in range(16):
        a = math.radians(i * 22.5)
        s.circle(100 + 72 * math.cos(a), 100 + 72 * math.sin(a), 3, fill="#6a7488", stroke=None)


def big_bolt(s):
    bolt(s, 1.0)
    for x, y in ((40, 40), (160, 150), (150, 30)):
        sparkle(s, x, y, 16, "#fff6c0")


def olympus(s):
    s.poly([(100, 16), (104, 52), (140, 40), (112, 64), (150, 100), (100, 76), (50, 100), (88, 64), (60, 40),
            (96, 52)], fill="#fff3a0", stroke=None, op=0.8)
    s.path("M6 170L60 80L84 110L110 54L194 170Z", fill=s.lin([(0, "#c8d4f0"), (1, "#4a5a90")], 0, 0, 1, 1),
           stroke=OUT, sw=3.5)
    s.path("M110 54L130 84L118 80L108 94L98 80Z", fill="#ffffff", stroke=OUT, sw=2)
    cloud(s, 60, 150, 0.7)
    cloud(s, 146, 158, 0.6)
    s.group("translate(100 44) scale(0.28) translate(-100 -100)")
    temple(s)
    s.end()


def urn(s):
    amphora(s, body="#f2b929", band="#1a3ab0")
    for x, y in ((70, 30), (100, 10), (130, 30), (86, 16), (114, 16)):
        coin(s, x, y, 12, sw=2)


THEME = dict(pal=PAL, art={
    "9": zeus, "8": eagle, "7": storm, "6": lyre, "5": temple,
    "4": amphora, "3": laurel_sym, "2": grapes, "1": drachma,
    "Wild": big_bolt, "Scatter": olympus, "Bonus": urn})
