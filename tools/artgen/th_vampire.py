"""Vampire: a gothic castle at midnight.

count, castle, bat, coffin, goblet, garlic, candle, cross, blood drop;
wild fangs, scatter blood moon, bonus ruby heart amulet.
"""

from svglib import OUT, light, dark, mix, star_points, ngon, f
from parts import *  # noqa: F401,F403

PAL = dict(bg1="#d0304a", bg2="#3a0618", bg3="#8a5aa8", bg4="#2a1238", glow="#ffd0d8",
           wild_bg=("#ff3a4a", "#3a0010"), ribbon="#6a0a1a",
           scatter_bg=("#ff8a6a", "#3a0a1a"), scatter_band="#5a0a2a",
           bonus_bg=("#c070ff", "#2a0640"), bonus_ribbon="#8a0a20")
# Low tokens in the theme's own colours (ranks 4, 3, 2, 1) and rim trim.
PAL.update(low=("#7a2aa8", "#2a3a8a", "#4a4a5e", "#b01a2a"), trim="studs", trim_col="#3a3a48")

SKIN = "#e8e4f0"
BLOOD = "#d0102a"


def count(s):
    # cape collar
    s.path("M10 190L28 110L70 150L100 190L130 150L172 110L190 190Z", fill=s.sh("#b0102a", 0.4), stroke=OUT, sw=3.5)
    s.path("M60 150L100 190L140 150L122 188H78Z", fill="#1a1020", stroke=OUT, sw=3)
    # face
    s.path("M100 30C138 30 150 62 150 92C150 130 126 162 100 168C74 162 50 130 50 92C50 62 62 30 100 30Z",
           fill=s.rad([(0, "#ffffff"), (0.6, SKIN), (1, "#a8a0c0")], 0.5, 0.4, 0.7), stroke=OUT, sw=4)
    s.path("M44 90L54 82L54 104Z", fill=SKIN, stroke=OUT, sw=2.5)
    s.path("M156 90L146 82L146 104Z", fill=SKIN, stroke=OUT, sw=2.5)
    # widow's peak hair
    s.path("M46 96C38 40 70 14 100 14C130 14 162 40 154 96C150 70 140 52 126 44L100 70L74 44C60 52 50 70 46 96Z",
           fill=s.sh("#2a2038", 0.45), stroke=OUT, sw=3.5)
    s.path("M80 36Q100 26 120 36", fill="none", stroke="#6a6080", sw=3, op=0.8)
    # brows and eyes
    s.path("M64 86L92 96M136 86L108 96", fill="none", stroke=OUT, sw=5)
    for cx in (80, 120):
        s.ellipse(cx, 104, 11, 6, fill="#ffffff", stroke=OUT, sw=2)
        s.circle(cx, 104, 4.5, fill=BLOOD, stroke=None)
    s.path("M96 112L100 128L104 112", fill="none", stroke="#a098b0", sw=2.5)
    s.path("M80 140Q100 148 120 140Q100 152 80 140Z", fill="#7a1020", stroke=OUT, sw=2.5)
    s.path("M86 142L90 156L94 144ZM106 144L110 156L114 142Z", fill="#ffffff", stroke=OUT, sw=1.8)
    s.path("M110 156Q112 162 110 166Q108 162 110 156Z", fill=BLOOD, stroke=None)


def castle(s):
    s.circle(142, 58, 36, fill=s.ball("#ffe0a0", 0.3), stroke=OUT, sw=3)
    s.path("M6 190L20 150Q60 138 100 142Q150 136 194 150V190Z", fill=s.sh("#2a2030", 0.3), stroke=OUT, sw=3)
    body = "#5a4a6a"
    for x, w, top in ((28, 30, 84), (142, 30, 94), (70, 60, 108)):
        s.rect(x, top, w, 150 - top, 0, fill=s.shh(body, 0.5), stroke=OUT, sw=3)
    for x, w, top, h in ((28, 30, 84, 44), (142, 30, 94, 40), (84, 32, 50, 60)):
        s.poly([(x - 5, top), (x + w / 2, top - h), (x + w + 5, top)], fill=s.sh("#5a1a3a", 0.4), stroke=OUT, sw=3)
    s.rect(84, 50, 32, 100, 0, fill=s.shh(body, 0.5), stroke=OUT, sw=3)
    s.poly([(78, 50), (100, -6), (122, 50)], fill=s.sh("#6a1a40", 0.4), stroke=OUT, sw=3)
    for x, y in ((38, 100), (152, 110), (94, 70), (80, 122), (114, 122)):
        s.path("M%s %sV%sQ%s %s %s %sV%sZ" % (x, y + 16, y + 4, x + 5, y - 4, x + 10, y + 4, y + 16),
               fill="#ffd23a", stroke=OUT, sw=1.8)
    s.path("M90 150V136Q100 124 110 136V150Z", fill="#140a14", stroke=OUT, sw=2.5)


def bat(s, body="#4a3a5e", eyes="#ff3a3a"):
    wing = ("M100 96C84 80 60 66 10 66C24 80 26 94 22 110C34 104 44 106 50 116C58 108 70 110 76 122"
            "C82 112 92 110 100 116Z")
    s.path(wing, fill=s.sh(body, 0.4), stroke=OUT, sw=3.5)
    s.group("translate(200 0) scale(-1 1)")
    s.path(wing, fill=s.sh(body, 0.4), stroke=OUT, sw=3.5)
    s.end()
    for sx in (1, -1):
        s.path("M100 100L%s 70M100 104L%s 110" % (100 - sx * 70, 100 - sx * 40), fill="none",
               stroke=light(body, 0.2), sw=2)
    s.path("M82 70L86 46L96 62H104L114 46L118 70Q124 102 100 130Q76 102 82 70Z", fill=s.sh(body, 0.35),
           stroke=OUT, sw=3.5)
    s.ellipse(92, 78, 5, 4, fill=eyes, stroke=None)
    s.ellipse(108, 78, 5, 4, fill=eyes, stroke=None)
    s.path("M94 92L97 100L100 92L103 100L106 92", fill="#ffffff", stroke=OUT, sw=1.5)


def bat_sym(s):
    s.group("translate(100 104) scale(0.98) translate(-100 -96)")
    bat(s)
    s.end()


def coffin(s):
    d = "M72 12H128L158 58L140 190H60L42 58Z"
    s.path(d, fill=s.lin([(0, "#9a5a3a"), (0.5, "#6a3220"), (1, "#3a180e")], 0, 0, 1, 0), stroke=OUT, sw=4)
    s.path("M76 22H124L148 60L132 180H68L52 60Z", fill="none", stroke="#c08a5a", sw=2.5, op=0.8)
    s.rect(92, 54, 16, 86, 2, fill=s.silver(), stroke=OUT, sw=2.5)
    s.rect(72, 76, 56, 16, 2, fill=s.silver(), stroke=OUT, sw=2.5)
    for x, y in ((60, 40), (140, 40), (52, 120), (148, 120)):
        s.circle(x, y, 4, fill=s.gold(), stroke=OUT, sw=1.5)


def goblet(s):
    s.path("M40 26H160Q162 96 108 114V150Q130 156 140 178H60Q70 156 92 150V114Q38 96 40 26Z",
           fill=s.gold(), stroke=OUT, sw=4)
    s.path("M48 34H152Q150 60 140 72Q100 84 60 72Q50 60 48 34Z", fill=s.sh(BLOOD, 0.35), stroke=OUT, sw=2.5)
    s.ellipse(100, 34, 52, 8, fill=s.lin([(0, "#ff5a6a"), (1, "#8a0010")]), stroke=OUT, sw=2.5)
    gem(s, 100, 92, 10, "#e0203a", "oval", sw=2)
    s.path("M140 40Q146 56 138 66Q134 56 140 40Z", fill=BLOOD, stroke=OUT, sw=2)
    shine(s, 66, 54, 8, 4, -60, 0.5)


def garlic(s):
    body = "#f6f0e4"
    s.path("M100 18Q96 36 100 50", fill="none", stroke=OUT, sw=10)
    s.path("M100 18Q96 36 100 50", fill="none", stroke="#d8d0b8", sw=6)
    s.path("M100 44C150 52 176 100 166 138C158 168 132 180 100 180C68 180 42 168 34 138C24 100 50 52 100 44Z",
           fill=s.rad([(0, "#ffffff"), (0.6, body), (1, "#c8b8a0")], 0.45, 0.35, 0.75), stroke=OUT, sw=4)
    for d in ("M100 50C80 80 78 140 96 178", "M100 50C120 80 122 140 104 178", "M96 52C60 80 52 140 70 174",
              "M104 52C140 80 148 140 130 174"):
        s.path(d, fill="none", stroke="#b8a890", sw=2.5)
    s.path("M100 50C96 40 96 30 100 20", fill="none", stroke="#c0a880", sw=2)
    s.path("M76 178L80 190M90 180L92 192M110 180L108 192M124 178L120 190", fill="none", stroke="#a08a6a", sw=3)


def candle(s):
    flame(s, 100, 52, 46, 26)
    s.line([(100, 52), (100, 60)], stroke=OUT, sw=3)
    s.path("M72 60H128V170H72Z", fill=s.shh("#f6ecd8", 0.4), stroke=OUT, sw=3.5)
    s.path("M72 60H128V70Q120 82 116 72Q110 94 104 74Q96 86 90 72Q82 80 72 70Z", fill="#ffffff", stroke=OUT, sw=2.5)
    s.path("M40 170H160L150 188H50Z", fill=s.gold(), stroke=OUT, sw=3.5)
    s.circle(100, 34, 32, fill=s.rad([(0, "#fff0a0", 0.5), (1, "#fff0a0", 0)]), stroke=None)


def cross(s):
    d = "M86 14H114V64H156V92H114V186H86V92H44V64H86Z"
    s.path(d, fill=s.silver(), stroke=OUT, sw=4)
    s.path("M92 20H108V70H150V86H108V180H92V86H50V70H92Z", fill="none", stroke="#ffffff", sw=2, op=0.6)
    gem(s, 100, 78, 11, "#2a8ae0", "round", sw=2)


def blood_drop(s):
    s.path("M100 14C118 56 164 92 164 130C164 166 136 188 100 188C64 188 36 166 36 130C36 92 82 56 100 14Z",
           fill=s.rad([(0, "#ff6a7a"), (0.55, BLOOD), (1, "#5a0010")], 0.4, 0.45, 0.75), stroke=OUT, sw=4)
    shine(s, 72, 124, 12, 24, 20, 0.5)
    s.circle(78, 160, 5, fill="#ffffff", stroke=None, op=0.4)


def fangs(s):
    s.path("M14 90C50 50 150 50 186 90C160 160 40 160 14 90Z", fill=s.sh("#c8102a", 0.35), stroke=OUT, sw=4)
    s.path("M30 92C70 76 130 76 170 92C140 134 60 134 30 92Z", fill="#2a0610", stroke=OUT, sw=3)
    s.path("M30 92C70 76 130 76 170 92L160 98C120 88 80 88 40 98Z", fill="#ffffff", stroke=OUT, sw=2)
    s.path("M54 92L64 140L74 90ZM126 90L136 140L146 92Z", fill=s.shh("#ffffff", 0.3), stroke=OUT, sw=2.5)
    s.path("M64 140Q68 156 64 168Q58 156 64 140Z", fill=BLOOD, stroke=OUT, sw=2)
    shine(s, 70, 66, 22, 6, -8, 0.45)


def blood_moon(s):
    s.circle(100, 100, 82, fill=s.rad([(0, "#ffe8c0"), (0.6, "#ff6a3a"), (1, "#8a1010")], 0.42, 0.38, 0.65),
             stroke=OUT, sw=3.5)
    for k, x, y in ((0.5, 60, 70), (0.38, 140, 60), (0.3, 120, 130)):
        s.group("translate(%s %s) scale(%s) translate(-100 -96)" % (f(x), f(y), f(k)))
        bat(s, body="#1a1020", eyes="#ffd23a")
        s.end()


def amulet(s):
    s.path("M40 10Q100 110 160 10", fill="none", stroke=OUT, sw=7)
    s.path("M40 10Q100 110 160 10", fill="none", stroke=s.gold(), sw=4, extra='stroke-dasharray="6 3"')
    s.path("M100 66C120 40 168 44 168 90C168 130 120 160 100 186C80 160 32 130 32 90C32 44 80 40 100 66Z",
           fill=s.gold(), stroke=OUT, sw=4)
    s.path("M100 80C116 58 152 62 152 94C152 124 116 148 100 168C84 148 48 124 48 94C48 62 84 58 100 80Z",
           fill=s.rad([(0, "#ff9aa8"), (0.5, "#e0102a"), (1, "#5a0010")], 0.4, 0.35, 0.7), stroke=OUT, sw=3)
    shine(s, 76, 88, 14, 7, -35, 0.6)
    sparkle(s, 130, 80, 12)


THEME = dict(pal=PAL, art={
    "9": count, "8": castle, "7": bat_sym, "6": coffin, "5": goblet,
    "4": garlic, "3": candle, "2": blood_drop, "1": cross,
    "Wild": fangs, "Scatter": blood_moon, "Bonus": amulet})
