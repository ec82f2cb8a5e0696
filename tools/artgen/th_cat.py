"""Cat: a cosy house of pampered cats.

ginger cat, goldfish bowl, fish, yarn ball, milk bowl, mouse, paw, bell,
fish bone; wild crowned black cat, scatter food tin, bonus gift box.
"""

from svglib import OUT, light, dark, mix, star_points, ngon, f
from parts import *  # noqa: F401,F403

PAL = dict(bg1="#ff8fc0", bg2="#6a1040", bg3="#c98ad8", bg4="#3a1450", glow="#fff0f8",
           wild_bg=("#ffd24a", "#7a2a00"), ribbon="#d0186a",
           scatter_bg=("#9ae8ff", "#16507a"), scatter_band="#b0186e",
           bonus_bg=("#ff9ad0", "#6a0a3a"), bonus_ribbon="#6a1aa8")
# Low tokens in the theme's own colours (ranks 4, 3, 2, 1) and rim trim.
PAL.update(low=("#e0508a", "#4aa0d8", "#9a5ad0", "#f08a3a"), trim="beads", trim_col="#f8f0fa")


def cat_face(s, fur="#f39a3a", stripe="#b8561a", eye="#5fe05a", muzzle="#fff4e6", crown=False):
    s.path("M36 66L40 14L84 48Z", fill=s.sh(fur, 0.35), stroke=OUT, sw=3.5)
    s.path("M164 66L160 14L116 48Z", fill=s.sh(fur, 0.35), stroke=OUT, sw=3.5)
    s.path("M44 56L46 28L72 48Z", fill="#ffb0c8", stroke=OUT, sw=2)
    s.path("M156 56L154 28L128 48Z", fill="#ffb0c8", stroke=OUT, sw=2)
    s.path("M100 40C150 40 180 74 178 114C176 156 140 180 100 180C60 180 24 156 22 114C20 74 50 40 100 40Z",
           fill=s.rad([(0, light(fur, 0.35)), (0.6, fur), (1, dark(fur, 0.3))], 0.5, 0.35, 0.7), stroke=OUT, sw=4)
    if stripe:
        for d in ("M100 44L94 66L100 72L106 66Z", "M78 48L80 70L88 64Z", "M122 48L120 70L112 64Z",
                  "M24 104L48 108L26 116Z", "M176 104L152 108L174 116Z", "M28 128L50 124L34 136Z",
                  "M172 128L150 124L166 136Z"):
            s.path(d, fill=stripe, stroke=None)
    s.path("M100 110C126 110 142 124 142 142C142 162 122 172 100 172C78 172 58 162 58 142C58 124 74 110 100 110Z",
           fill=muzzle, stroke=None)
    for cx in (70, 130):
        s.ellipse(cx, 100, 17, 19, fill=s.rad([(0, light(eye, 0.4)), (1, dark(eye, 0.3))]), stroke=OUT, sw=3)
        s.ellipse(cx, 101, 5, 14, fill="#140c08", stroke=None)
        s.circle(cx - 6, 93, 4, fill="#ffffff", stroke=None)
    s.path("M90 126L110 126L100 138Z", fill="#ff7aa0", stroke=OUT, sw=2.5)
    s.path("M100 138V146M86 150Q94 156 100 146Q106 156 114 150", fill="none", stroke=OUT, sw=3)
    whiskers(s, 64, 146, -1, "#ffffff" if fur != "#ffffff" else "#555555", 2.5)
    whiskers(s, 136, 146, 1, "#ffffff" if fur != "#ffffff" else "#555555", 2.5)
    if crown:
        s.path("M58 56L54 14L78 34L100 6L122 34L146 14L142 56Q100 46 58 56Z", fill=s.gold(), stroke=OUT, sw=3.5)
        for x, y, c in ((100, 36, "#e0203a"), (74, 46, "#22b0ff"), (126, 46, "#22b0ff")):
            gem(s, x, y, 7, c, "round", sw=2)


def ginger(s):
    cat_face(s)


def fishbowl(s):
    s.ellipse(100, 176, 52, 10, fill="#000000", stroke=None, op=0.3)
    s.path("M64 40H136V50Q180 74 178 118Q174 172 100 176Q26 172 22 118Q20 74 64 50Z",
           fill=s.lin([(0, "#e8f8ff", 0.5), (1, "#9ad8ff", 0.8)]), stroke=OUT, sw=3.5)
    s.path("M28 104Q100 92 172 104Q176 162 100 170Q24 162 28 104Z", fill=s.sh("#38a8e8", 0.35), stroke=None,
           op=0.85)
    s.ellipse(100, 42, 38, 8, fill=s.sh("#d0f0ff", 0.2), stroke=OUT, sw=3)
    # goldfish
    s.path("M130 124L152 106L150 146Z", fill=s.sh("#ff8a1a", 0.35), stroke=OUT, sw=2.5)
    s.ellipse(104, 126, 30, 20, fill=s.sh("#ff9a2a", 0.4), stroke=OUT, sw=3)
    s.path("M100 108Q110 96 120 110Z", fill="#ff7a0a", stroke=OUT, sw=2)
    s.circle(88, 122, 5, fill="#ffffff", stroke=OUT, sw=1.5)
    s.circle(87, 122, 2.5, fill="#140c08", stroke=None)
    for x, y, r in ((70, 90, 5), (62, 72, 3.5), (74, 60, 2.5)):
        s.circle(x, y, r, fill="#ffffff", stroke="#5a9ac8", sw=1.5, op=0.9)
    leaf(s, 56, 160, 30, -70, base="#3fae3a", sw=2)
    s.ellipse(60, 70, 10, 22, fill="#ffffff", stroke=None, op=0.5, rot=30)


def fish(s, body="#4aa8e8", belly="#d8f0ff", k=1.0):
    s.group("translate(100 100) scale(%s) translate(-100 -100)" % f(k))
    s.path("M148 100L186 64L180 100L186 136Z", fill=s.sh(dark(body, 0.1), 0.4), stroke=OUT, sw=3.5)
    s.path("M14 100C34 56 110 48 152 100C110 152 34 144 14 100Z",
           fill=s.lin([(0, light(body, 0.3)), (0.55, body), (0.56, belly), (1, dark(belly, 0.2))]),
           stroke=OUT, sw=4)
    s.path("M70 64Q96 40 120 70Z", fill=s.sh(dark(body, 0.15)), stroke=OUT, sw=3)
    s.path("M56 72Q66 100 56 128", fill="none", stroke=dark(body, 0.4), sw=3)
    for x in (80, 100, 120):
        s.path("M%s 82Q%s 90 %s 98" % (x, x + 8, x), fill="none", stroke=dark(body, 0.3), sw=2)
    s.circle(38, 92, 9, fill="#ffffff", stroke=OUT, sw=2.5)
    s.circle(36, 92, 5, fill="#140c08", stroke=None)
    shine(s, 60, 76, 14, 5, -15, 0.5)
    s.end()


def fish_sym(s):
    fish(s)


def yarn(s, base="#38c8f0"):
    s.path("M150 150Q184 168 170 190", fill="none", stroke=OUT, sw=7)
    s.path("M150 150Q184 168 170 190", fill="none", stroke=base, sw=4)
    s.circle(100, 100, 72, fill=s.ball(base, 0.45), stroke=OUT, sw=4)
    for d in ("M40 70Q100 40 160 80", "M32 100Q100 70 168 110", "M40 134Q100 104 160 140",
              "M70 36Q50 100 80 168", "M110 30Q88 100 122 170", "M146 50Q124 110 150 150"):
        s.path(d, fill="none", stroke=dark(base, 0.35), sw=3)
    s.rect(88, 138, 10, 60, 3, fill=s.shh("#d0a060"), stroke=OUT, sw=2.5, extra='transform="rotate(-35 93 168)"')
    shine(s, 70, 62, 20, 9, -30, 0.45)


def milk_bowl(s):
    s.path("M100 22C108 40 118 50 118 62C118 74 110 80 100 80C90 80 82 74 82 62C82 50 92 40 100 22Z",
           fill=s.ball("#ffffff", 0.2), stroke=OUT, sw=3)
    s.ellipse(100, 112, 76, 20, fill="#fffaf0", stroke=OUT, sw=3.5)
    s.path("M24 112Q30 178 100 178Q170 178 176 112Q170 134 100 134Q30 134 24 112Z",
           fill=s.sh("#e0304a", 0.4), stroke=OUT, sw=3.5)
    s.path("M60 150Q100 160 140 150", fill="none", stroke="#ffffff", sw=4, op=0.8)
    s.ellipse(100, 112, 62, 12, fill=s.lin([(0, "#ffffff"), (1, "#e8e0d0")]), stroke=None)
    s.path("M84 146L88 158M112 146L108 158M96 144V162", fill="none", stroke="#ffffff", sw=3, op=0.7)


def mouse(s):
    s.path("M150 150Q188 150 180 110Q176 92 190 84", fill="none", stroke=OUT, sw=7)
    s.path("M150 150Q188 150 180 110Q176 92 190 84", fill="none", stroke="#ffa0b0", sw=4)
    for cx in (52, 148):
        s.circle(cx, 62, 36, fill=s.ball("#9aa0aa", 0.35), stroke=OUT, sw=3.5)
        s.circle(cx, 64, 22, fill="#ffb0c0", stroke=None)
    s.path("M100 56C140 56 156 96 150 126C144 160 120 176 100 176C80 176 56 160 50 126C44 96 60 56 100 56Z",
           fill=s.rad([(0, "#d8dce2"), (0.6, "#a0a6b0"), (1, "#6a707a")], 0.5, 0.35, 0.7), stroke=OUT, sw=4)
    for cx in (80, 120):
        s.circle(cx, 112, 10, fill="#140c08", stroke=None)
        s.circle(cx - 3, 108, 3.5, fill="#ffffff", stroke=None)
    s.circle(100, 148, 10, fill=s.ball("#ff6a90"), stroke=OUT, sw=2.5)
    whiskers(s, 84, 150, -1, OUT, 2)
    whiskers(s, 116, 150, 1, OUT, 2)


def paw_pink(s):
    paw(s, 100, 116, 1.35, col="#ff8ab8", pad="#ff8ab8", sw=3.5)
    shine(s, 88, 112, 12, 6, -20, 0.45)


def bell(s):
    s.path("M14 58Q100 88 186 58L186 78Q100 110 14 78Z", fill=s.sh("#e0203a", 0.4), stroke=OUT, sw=3.5)
    s.path("M18 64Q100 94 182 64", fill="none", stroke="#ffffff", sw=2, op=0.5)
    s.circle(100, 94, 10, fill="none", stroke=OUT, sw=7)
    s.circle(100, 94, 10, fill="none", stroke=s.gold(), sw=4)
    s.circle(100, 140, 52, fill=s.ball("#ffc83a", 0.5), stroke=OUT, sw=4)
    s.path("M50 130Q100 146 150 130", fill="none", stroke=dark("#ffc83a", 0.5), sw=4)
    s.circle(100, 158, 10, fill="#3a1a08", stroke=OUT, sw=2)
    s.rect(97, 160, 6, 22, 3, fill="#3a1a08", stroke=None)
    shine(s, 78, 118, 14, 7, -30, 0.6)


def fish_bone(s):
    s.line([(30, 100), (160, 100)], stroke=OUT, sw=14)
    s.line([(30, 100), (160, 100)], stroke="#f4efe4", sw=8)
    for x in (56, 80, 104, 128):
        for sy in (1, -1):
            s.path("M%s 100Q%s %s %s %s" % (x, x + 8, 100 - sy * 22, x - 4, 100 - sy * 40), fill="none",
                   stroke=OUT, sw=11)
            s.path("M%s 100Q%s %s %s %s" % (x, x + 8, 100 - sy * 22, x - 4, 100 - sy * 40), fill="none",
                   stroke="#f4efe4", sw=5.5)
    s.path("M156 100L188 74L184 100L188 126Z", fill="#f4efe4", stroke=OUT, sw=3.5)
    s.path("M12 100C16 76 50 70 62 100C50 130 16 124 12 100Z", fill=s.sh("#f4efe4", 0.2), stroke=OUT, sw=3.5)
    s.circle(30, 96, 6, fill="#3a2a2a", stroke=None)


def black_cat(s):
    cat_face(s, fur="#3a3448", stripe=None, eye="#ffd21a", muzzle="#5a5268", crown=True)


def food_tin(s):
    s.ellipse(100, 164, 70, 18, fill=s.sh("#8a96a8"), stroke=OUT, sw=3.5)
    s.rect(30, 66, 140, 98, 0, fill=s.shh("#c3ccd8", 0.5), stroke=None)
    s.path("M30 66V164M170 66V164", fill="none", stroke=OUT, sw=3.5)
    s.rect(30, 84, 140, 62, 0, fill=s.sh("#1a8ae0", 0.35), stroke=OUT, sw=2.5)
    fish(s, body="#ff9a2a", belly="#fff0c0", k=0.42)
    s.ellipse(100, 66, 70, 18, fill=s.lin([(0, "#eef2f8"), (1, "#8a96a8")]), stroke=OUT, sw=3.5)
    s.ellipse(100, 66, 56, 12, fill="none", stroke="#6a7488", sw=2)
    s.circle(136, 62, 7, fill="none", stroke=OUT, sw=3)


def gift(s):
    s.rect(26, 86, 148, 94, 6, fill=s.sh("#e0306a", 0.4), stroke=OUT, sw=4)
    s.rect(16, 64, 168, 32, 6, fill=s.sh("#ff4a8a", 0.4), stroke=OUT, sw=4)
    s.rect(88, 64, 24, 116, 0, fill=s.sh("#ffd23a", 0.4), stroke=OUT, sw=3)
    s.path("M100 64C70 20 30 40 56 62ZM100 64C130 20 170 40 144 62Z", fill=s.sh("#ffd23a", 0.4), stroke=OUT, sw=3.5)
    s.circle(100, 62, 12, fill=s.ball("#ffd23a"), stroke=OUT, sw=3)
    paw(s, 58, 144, 0.42, col="#ffffff", sw=2)
    paw(s, 142, 144, 0.42, col="#ffffff", sw=2)


THEME = dict(pal=PAL, art={
    "9": ginger, "8": fishbowl, "7": fish_sym, "6": yarn, "5": milk_bowl,
    "4": mouse, "3": paw_pink, "2": bell, "1": fish_bone,
    "Wild": black_cat, "Scatter": food_tin, "Bonus": gift})
