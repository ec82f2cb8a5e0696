"""Pictures of the win presentation: the overlays' titles, plates and
buttons, the counting digits, the free-spin awards, the coin particles,
the win frames and the themes' wild and square effects.

Drawn in the look of the whole game (assets/README.md): bold shapes in the
dark plum outline, top-lit gradients and polished gold. Effect pictures
(rays, flares, beams) are white so the layouts tint them and draw them
additively.
"""

import math

from svglib import Svg, OUT, light, dark, rrect_path, star_points
import letters as L
import parts as P

GOLD = "#f2b929"

# Counting digits of the big, mega and free-spins-over overlays: cells of
# 105 x 135, "0".."9" then ":" (the grouping mark, drawn as a comma).
NUM_CELL = (105, 135)
NUM_GLYPHS = "0123456789,"


# ---------------------------------------------------------------- lettering
def _bevel_digit(s, g, cx, cy, h, cw):
    """A digit in gold with a deep bevel: a dark bronze slab under the face."""
    L.word(s, g, cx + 3, cy + 5, h, style=L.GOLD, max_width=cw, depth=0.12, outline=0.2)


def big_and_mega_num():
    cw, ch = NUM_CELL
    s = Svg(cw * len(NUM_GLYPHS), ch)
    for i, g in enumerate(NUM_GLYPHS):
        cx = cw * i + cw / 2.0
        if g == ",":
            # a low, heavy comma: the grouping of "1:234:567" reads as thousands
            s.group("translate(%s %s)" % (cx - 10, ch * 0.62))
            s.path("M8 0C26 0 30 14 24 28C20 38 12 46 2 50L0 44C8 38 12 32 12 26C2 26 -4 20 -4 12C-4 4 2 0 8 0Z",
                   fill=s.gold(), stroke=OUT, sw=4)
            s.end()
            continue
        _bevel_digit(s, g, cx - 3, ch / 2.0 - 8, ch * 0.68, cw * 0.86)
    return s


def free_award(n):
    """The number of free spins won, on a green and gold starburst."""
    w = h = 300
    s = Svg(w, h)
    c = w / 2.0
    s.poly(star_points(c + 4, c + 8, 146, 112, 16), fill="#000000", stroke=None, op=0.3)
    s.poly(star_points(c, c, 146, 112, 16), fill=s.gold(), stroke=OUT, sw=4)
    s.circle(c, c, 104, fill=s.rad([(0, "#9cff8a"), (0.55, "#22b04a"), (1, "#0a4a20")], 0.5, 0.36, 0.7),
             stroke=dark("#22b04a", 0.6), sw=3)
    s.circle(c, c, 92, fill="none", stroke="#fff4b8", sw=2.5, op=0.45)
    s.path("M70 118Q150 40 230 118Q150 92 70 118Z", fill="#ffffff", stroke=None, op=0.22)
    text = str(n)
    L.word(s, text, c - 2, c - 4, 118 if len(text) == 1 else 104, style=L.GOLD, max_width=170, depth=0.1)
    for x, y, r in ((72, 66, 16), (232, 92, 12), (226, 236, 14)):
        P.sparkle(s, x, y, r)
    return s


# ---------------------------------------------------------------- titles
def _ribbon(s, w, y0, y1, col, tails=True):
    mid = (y0 + y1) / 2.0
    if tails:
        for sx in (1, -1):
            xa = 0 if sx == 1 else w
            s.poly([(xa, y0 + 18), (xa + sx * 90, y0 + 18), (xa + sx * 90, y1 + 18), (xa, y1 + 18),
                    (xa + sx * 30, mid + 18)], fill=dark(col, 0.45), stroke=OUT, sw=3.5)
    s.path("M50 %sQ%s %s %s %sL%s %sQ%s %s 50 %sZ" % (y0, w / 2.0, y0 - 16, w - 50, y0, w - 50, y1, w / 2.0, y1 - 16,
                                                      y1),
           fill=s.lin([(0, light(col, 0.45)), (0.5, col), (1, dark(col, 0.45))]), stroke=OUT, sw=4)
    s.path("M62 %sQ%s %s %s %s" % (y0 + 8, w / 2.0, y0 - 6, w - 62, y0 + 8), fill="none", stroke="#fff4b8", sw=2.5,
           op=0.5)


def title(text, w, h, col, style=L.GOLD, crown=False, stars=0):
    """A word on a ribbon: the overlays' headings."""
    s = Svg(w, h)
    top = h * (0.38 if crown else 0.2)
    bot = h - 18
    _ribbon(s, w, top, bot, col)
    if crown:
        cx = w / 2.0
        base = top + 6
        pts = [(cx - 96, base), (cx - 110, base - 74), (cx - 56, base - 40), (cx, base - 96), (cx + 56, base - 40),
               (cx + 110, base - 74), (cx + 96, base)]
        s.poly([(x + 4, y + 6) for x, y in pts], fill="#000000", stroke=None, op=0.3)
        s.poly(pts, fill=s.gold(), stroke=OUT, sw=4)
        for x, y, c in ((cx - 110, base - 74, "#2a8ad8"), (cx, base - 96, "#e0203a"), (cx + 110, base - 74, "#2fb84a")):
            P.gem(s, x, y, 13, c)
        P.gem(s, cx, base - 26, 15, "#c02ad0")
    L.word(s, text, w / 2.0 - 2, (top + bot) / 2.0 - 6, (bot - top) * 0.58, style=style, max_width=w - 210,
           depth=0.09)
    for i in range(stars):
        x = 60 + (w - 120) * (i + 0.5) / stars
        y = top - 10 if i % 2 else bot + 2
        P.sparkle(s, x, y, 14 + 4 * (i % 3))
    return s


def number_plate(w=640, h=150, col="#3a0a3a"):
    """The dark plate the counted number sits on."""
    s = Svg(w, h)
    r = h / 2.0 - 6
    s.path(rrect_path(8, 14, w - 12, h - 16, r), fill="#000000", stroke=None, op=0.4)
    s.path(rrect_path(4, 4, w - 12, h - 16, r), fill=s.gold(), stroke=OUT, sw=4)
    s.path(rrect_path(18, 16, w - 40, h - 40, r - 12),
           fill=s.lin([(0, dark(col, 0.5)), (0.5, col), (1, dark(col, 0.3))]), stroke=dark(col, 0.6), sw=3)
    s.path(rrect_path(28, 22, w - 60, (h - 40) * 0.32, (h - 40) * 0.16), fill="#ffffff", stroke=None, op=0.12)
    for x in (22, w - 30):
        s.circle(x, h / 2.0 - 4, 10, fill=s.ball("#e0203a"), stroke=OUT, sw=2.5)
    return s


def pill(text, col, down, w=240, h=86):
    s = Svg(w, h)
    dy = 3 if down else 0
    if not down:
        s.path(rrect_path(4, 8, w - 6, h - 8, (h - 8) / 2.0), fill="#000000", stroke=None, op=0.35)
    s.group("translate(0 %d)" % dy)
    s.path(rrect_path(2, 2, w - 6, h - 10, (h - 10) / 2.0), fill=s.gold(), stroke=OUT, sw=3.5)
    base = dark(col, 0.25) if down else col
    s.path(rrect_path(10, 10, w - 22, h - 26, (h - 26) / 2.0),
           fill=s.lin([(0, light(base, 0.4)), (0.5, base), (1, dark(base, 0.4))]), stroke=dark(base, 0.6), sw=2.5)
    if not down:
        s.path(rrect_path(18, 14, w - 38, (h - 26) * 0.4, (h - 26) * 0.2), fill="#ffffff", stroke=None, op=0.3)
    L.word(s, text, w / 2.0 - 2, h / 2.0 - 5, (h - 26) * 0.55, style=L.WHITE, max_width=w - 56, depth=0.04)
    s.end()
    return s


def level_star():
    """The big star the new level's number sits on."""
    w = h = 240
    s = Svg(w, h)
    c = w / 2.0
    s.poly(star_points(c + 5, c + 9, 116, 56, 5), fill="#000000", stroke=None, op=0.3)
    s.poly(star_points(c, c + 4, 116, 56, 5), fill=s.gold(), stroke=OUT, sw=4.5)
    s.poly(star_points(c, c + 4, 90, 44, 5), fill=s.rad([(0, "#8ad0ff"), (0.6, "#2a5ad8"), (1, "#0a1a6a")]),
           stroke=dark("#2a5ad8", 0.6), sw=3)
    s.path("M60 96Q120 40 180 96Q120 80 60 96Z", fill="#ffffff", stroke=None, op=0.25)
    return s


def info_row(w=520, h=84, col="#2a0a3a"):
    """A slim plate for one line of the level-up rewards."""
    s = Svg(w, h)
    r = h / 2.0 - 4
    s.path(rrect_path(4, 8, w - 6, h - 10, r), fill="#000000", stroke=None, op=0.35)
    s.path(rrect_path(2, 2, w - 6, h - 10, r), fill=s.gold(), stroke=OUT, sw=3)
    s.path(rrect_path(10, 9, w - 22, h - 24, r - 8), fill=s.lin([(0, dark(col, 0.4)), (1, col)]),
           stroke=dark(col, 0.6), sw=2)
    return s


def caption(text, col, style):
    w, h = 260, 56
    s = Svg(w, h)
    L.word(s, text, w / 2.0, h / 2.0 - 3, 34, style=style, max_width=w - 16, depth=0.05)
    return s


# ---------------------------------------------------------------- effects (white, tinted by the layouts)
def flare():
    """A long thin lens flare: a bright bar fading to its ends."""
    w, h = 512, 48
    s = Svg(w, h)
    s.ellipse(w / 2.0, h / 2.0, w / 2.0, h / 2.0, fill=s.rad([(0, "#ffffff", 0.9), (0.4, "#ffffff", 0.3),
                                                             (1, "#ffffff", 0)]), stroke=None)
    s.ellipse(w / 2.0, h / 2.0, w / 2.0, 3, fill="#ffffff", stroke=None, op=0.8)
    return s


def beam(h=620):
    """A column of light: bright core, soft sides, fading at the top."""
    w = 200
    s = Svg(w, h)
    s.rect(0, 0, w, h, 0, fill=s.lin([(0, "#ffffff", 0), (0.25, "#ffffff", 0.35), (0.5, "#ffffff", 0.85),
                                      (0.75, "#ffffff", 0.35), (1, "#ffffff", 0)], 0, 0, 1, 0), stroke=None)
    s.rect(w * 0.42, 0, w * 0.16, h, 0, fill=s.lin([(0, "#ffffff", 0), (0.2, "#ffffff", 1), (1, "#ffffff", 1)]),
           stroke=None, op=0.8)
    return s


# ---------------------------------------------------------------- particles
def coin_particle():
    """The coin of every coin rain: a face-on gold coin with a star."""
    s = Svg(64, 64, 100, 100)
    P.coin(s, 50, 50, 46, emblem="star", sw=4)
    P.shine(s, 36, 32, 16, 8)
    return s


def coin_edge_particle():
    """A coin turned nearly edge-on, so a rain shows coins spinning."""
    s = Svg(64, 64, 100, 100)
    s.ellipse(50, 50, 18, 46, fill=s.metal(GOLD), stroke=OUT, sw=4)
    s.rect(44, 8, 12, 84, 6, fill=s.shh(dark(GOLD, 0.1)), stroke=OUT, sw=2.5)
    return s


def gem_particle(col):
    s = Svg(48, 48, 100, 100)
    P.gem(s, 50, 50, 40, col)
    return s


# ---------------------------------------------------------------- reels
def win_frame(pal, size=200):
    """The frame round one winning cell: a gold rim with the theme's ribbon
    colour inside and bright corners. The middle is open."""
    s = Svg(size, size)
    rib = pal.get("ribbon", "#c2102e")
    glow = pal.get("glow", "#fff2b0")
    outer = rrect_path(6, 6, size - 12, size - 12, 22)
    s.path(outer, fill="none", stroke=glow, sw=12, op=0.7)
    s.path(outer, fill="none", stroke=OUT, sw=12)
    s.path(outer, fill="none", stroke=s.gold(), sw=8)
    s.path(rrect_path(11, 11, size - 22, size - 22, 16), fill="none", stroke=light(rib, 0.2), sw=4)
    s.path(rrect_path(15, 15, size - 30, size - 30, 12), fill="none", stroke=OUT, sw=1.5, op=0.6)
    for x, y in ((12, 12), (size - 12, 12), (12, size - 12), (size - 12, size - 12)):
        s.circle(x, y, 9, fill=s.ball(light(rib, 0.15)), stroke=OUT, sw=2.5)
        P.sparkle(s, x, y, 15, op=0.8)
    return s


def multiplier(n):
    """The badge of a multiplier wild: "X2" in gold on a red disc."""
    w = h = 120
    s = Svg(w, h)
    c = w / 2.0
    s.circle(c + 3, c + 5, 52, fill="#000000", stroke=None, op=0.3)
    s.circle(c, c, 52, fill=s.gold(), stroke=OUT, sw=4)
    s.circle(c, c, 42, fill=s.rad([(0, "#ff8a6a"), (0.6, "#d0101e"), (1, "#5a0408")], 0.5, 0.35, 0.7),
             stroke=dark("#d0101e", 0.6), sw=2.5)
    L.word(s, "X%d" % n, c - 1, c - 3, 44, style=L.GOLD, max_width=78, depth=0.08)
    return s


def airplane():
    """The War theme's fighter seen from above, nose up, olive with
    red-star roundels; it flies up a reel and leaves it wild."""
    w, h = 240, 260
    s = Svg(w, h)
    olive, dk = "#6a7a2a", "#3a4412"
    s.group("translate(6 10)")
    s.path("M120 6C132 6 138 30 138 60L228 118L228 142L138 126L136 196L172 222L172 240L120 230L68 240L68 222L104 196"
           "L102 126L12 142L12 118L102 60C102 30 108 6 120 6Z", fill="#000000", stroke=None, op=0.3)
    s.end()
    s.path("M120 6C132 6 138 30 138 60L228 118L228 142L138 126L136 196L172 222L172 240L120 230L68 240L68 222L104 196"
           "L102 126L12 142L12 118L102 60C102 30 108 6 120 6Z", fill=s.shh(olive, 0.4), stroke=OUT, sw=4)
    s.path("M138 72L220 122M102 72L20 122", fill="none", stroke=dk, sw=3)
    s.ellipse(120, 56, 10, 24, fill=s.lin([(0, "#d8f4ff"), (1, "#2a6a9a")]), stroke=OUT, sw=3)
    for x in (60, 180):
        s.circle(x, 118, 14, fill="#ffffff", stroke=OUT, sw=2.5)
        s.poly(star_points(x, 118, 11, 4.5, 5), fill="#d0101e", stroke=None)
    s.rect(112, 0, 16, 8, 3, fill="#c0c8d0", stroke=OUT, sw=2)
    return s


def smoke_puff():
    s = Svg(96, 96)
    for x, y, r, op in ((48, 52, 36, 0.5), (34, 40, 22, 0.45), (62, 38, 20, 0.45)):
        s.circle(x, y, r, fill=s.rad([(0, "#ffffff", 0.9), (0.7, "#ffffff", 0.5), (1, "#ffffff", 0)]), stroke=None,
                 op=op)
    return s


def spartan_shield():
    """The bronze lambda shield the Sparta multiplier wilds are thrown from."""
    w = h = 260
    s = Svg(w, h)
    c = w / 2.0
    s.circle(c + 5, c + 8, 118, fill="#000000", stroke=None, op=0.3)
    s.circle(c, c, 118, fill=s.metal("#d08a3a"), stroke=OUT, sw=5)
    s.circle(c, c, 96, fill=s.rad([(0, "#ff6a4a"), (0.6, "#b0101e"), (1, "#4a0408")], 0.5, 0.35, 0.7),
             stroke=dark("#b0101e", 0.6), sw=3)
    s.path("M130 62L80 196M130 62L180 196", fill="none", stroke=OUT, sw=30)
    s.path("M130 62L80 196M130 62L180 196", fill="none", stroke=s.gold(), sw=20)
    for i in range(12):
        a = math.radians(i * 30)
        s.circle(c + 107 * math.cos(a), c + 107 * math.sin(a), 5, fill=s.ball("#ffe08a"), stroke=OUT, sw=1.5)
    s.path("M52 110Q130 24 208 110Q130 78 52 110Z", fill="#ffffff", stroke=None, op=0.22)
    return s


def pirate_cannon():
    """The Pirates deck cannon the multiplier wilds are fired from, muzzle right."""
    w, h = 300, 220
    s = Svg(w, h)
    s.ellipse(150, 196, 120, 16, fill="#000000", stroke=None, op=0.3)
    # carriage
    s.path("M40 150L200 150L220 188L24 188Z", fill=s.shh("#8a4a22"), stroke=OUT, sw=4)
    for x in (70, 180):
        s.circle(x, 186, 24, fill=s.ball("#6a3a1a"), stroke=OUT, sw=4)
        s.circle(x, 186, 8, fill=s.gold(), stroke=OUT, sw=2.5)
    # barrel, tapering to the muzzle
    s.path("M34 96Q30 150 70 150L250 126Q262 112 250 98L70 72Q30 66 34 96Z", fill=s.metal("#5a6470"), stroke=OUT,
           sw=5)
    for x in (96, 168):
        s.path("M%d %dL%d %d" % (x, 78 + (x - 96) // 9, x, 146 - (x - 96) // 7), fill="none", stroke=s.gold(), sw=8)
    s.ellipse(256, 112, 14, 20, fill="#1a1420", stroke=OUT, sw=4)
    s.circle(30, 108, 14, fill=s.ball("#5a6470"), stroke=OUT, sw=3.5)
    s.path("M60 84Q150 70 240 100", fill="none", stroke="#ffffff", sw=6, op=0.28)
    return s


def cannonball():
    s = Svg(80, 80)
    s.circle(42, 44, 30, fill="#000000", stroke=None, op=0.25)
    s.circle(40, 40, 30, fill=s.ball("#3a3f4a"), stroke=OUT, sw=3.5)
    s.circle(30, 29, 8, fill="#ffffff", stroke=None, op=0.35)
    return s


def spear():
    w, h = 60, 420
    s = Svg(w, h)
    s.rect(26, 60, 8, h - 70, 3, fill=s.shh("#8a5a2a"), stroke=OUT, sw=2.5)
    s.path("M30 4L46 54L30 70L14 54Z", fill=s.metal("#d8dde4"), stroke=OUT, sw=3)
    s.rect(20, 62, 20, 12, 4, fill=s.gold(), stroke=OUT, sw=2.5)
    return s
