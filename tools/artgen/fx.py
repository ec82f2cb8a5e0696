"""Pictures for the symbols' animations, and the tall big symbols.

Effect pictures are white (or nearly) so a layout tints them with the
theme's colours; they are drawn additively over the symbol:

  sym_glow          soft round glow, 200 x 200
  sym_sparkle       four-point twinkle, 64 x 64
  sym_rays          sunburst of 16 rays fading outwards, 256 x 256
  sym_ring          soft ring for a win's shock wave, 200 x 200
  sym_gloss_<face>  the raised face of a symbol frame, lit from the top,
                    200 x 200 (tile, hex, disc, diamond, shield, star,
                    octagon); a moving clip shows a band of it as the
                    gloss sweep

Big symbols are one tall tile, as wide as a symbol and as tall as the
reel's rows (tall_symbol); tall_gloss is its face.
"""

import math

from svglib import Svg, OUT, light, dark, rrect_path, star_points, ngon, poly_path
import frames
import letters as L
import parts as P

SIZE = frames.SIZE


# ---------------------------------------------------------------- effects
def glow():
    s = Svg(SIZE, SIZE)
    s.circle(100, 100, 100, fill=s.rad([(0, "#ffffff", 1), (0.3, "#ffffff", 0.62), (0.62, "#ffffff", 0.2),
                                        (1, "#ffffff", 0)]), stroke=None)
    return s


def sparkle():
    s = Svg(64, 64)
    s.circle(32, 32, 20, fill=s.rad([(0, "#ffffff", 0.9), (0.5, "#fff6d8", 0.35), (1, "#fff6d8", 0)]), stroke=None)
    s.poly(star_points(32, 32, 31, 4.5, 4, -90), fill="#ffffff", stroke=None)
    s.poly(star_points(32, 32, 15, 3, 4, -45), fill="#ffffff", stroke=None, op=0.85)
    s.circle(32, 32, 5, fill="#ffffff", stroke=None)
    return s


def rays(n=16):
    s = Svg(256, 256)
    fill = s.rad([(0, "#ffffff", 0.95), (0.45, "#ffffff", 0.45), (1, "#ffffff", 0)], 128, 128, 128, user=True)
    for i in range(n):
        a0 = math.radians(i * 360.0 / n - 360.0 / n / 4)
        a1 = math.radians(i * 360.0 / n + 360.0 / n / 4)
        s.poly([(128, 128), (128 + 128 * math.cos(a0), 128 + 128 * math.sin(a0)),
                (128 + 128 * math.cos(a1), 128 + 128 * math.sin(a1))], fill=fill, stroke=None)
    return s


def ring():
    s = Svg(SIZE, SIZE)
    s.circle(100, 100, 84, fill="none", stroke="#ffffff", sw=22, op=0.22)
    s.circle(100, 100, 84, fill="none", stroke="#ffffff", sw=11, op=0.45)
    s.circle(100, 100, 84, fill="none", stroke="#ffffff", sw=4, op=0.95)
    return s


# The raised face of each frame (frames.py), as one path.
FACES = {
    "tile": rrect_path(5, 5, 190, 190, 30),
    "hex": frames.token_shape(4),
    "disc": frames.token_shape(3),
    "diamond": frames.token_shape(2),
    "shield": frames.token_shape(1),
    "star": poly_path(star_points(100, 100, 98, 82, 18)),
    "octagon": poly_path(ngon(100, 96, 94, 8, -112.5)),
}


def face_of(kind):
    """Frame face of a symbol kind ('9'..'1', 'Scatter', 'Bonus', 'Wild')."""
    return {"4": "hex", "3": "disc", "2": "diamond", "1": "shield", "Scatter": "star",
            "Bonus": "octagon"}.get(kind, "tile")


def _lit(s):
    return s.lin([(0, "#ffffff", 1), (0.45, "#ffffff", 0.55), (1, "#ffffff", 0.2)])


def gloss(face):
    s = Svg(SIZE, SIZE)
    s.path(FACES[face], fill=_lit(s), stroke=None)
    return s


# ---------------------------------------------------------------- big symbols
def tall_height(cell, span):
    """Picture height in art units for a big symbol `span` units tall on a
    reel whose cells are `cell` units (the art is 200 wide per cell)."""
    return round(SIZE * float(span) / cell, 2)


def tall_gloss(h):
    s = Svg(SIZE, h)
    s.path(rrect_path(5, 5, 190, h - 10, 30), fill=_lit(s), stroke=None)
    return s


def _tall_tile(s, h, bg1, bg2):
    s.path(rrect_path(8, 13, 186, h - 16, 28), fill="#000000", stroke=None, op=0.35)
    s.path(rrect_path(5, 5, 190, h - 10, 30), fill=s.lin([(0, "#fff0b0"), (0.08, "#f2b929"), (0.3, "#a0640e"),
                                                          (0.5, "#f0c040"), (0.7, "#a0640e"), (0.92, "#f2b929"),
                                                          (1, "#6a3a06")]), stroke=OUT, sw=3)
    s.path(rrect_path(12, 12, 176, h - 24, 24), fill="none", stroke="#fff4b8", sw=2, op=0.7)
    s.path(rrect_path(17, 17, 166, h - 34, 20), fill=s.lin([(0, bg2), (0.5, bg1), (1, bg2)]),
           stroke=dark(bg2, 0.5), sw=3)
    # a pillar of light down the middle and a lit disc behind the picture
    s.rect(40, 19, 120, h - 38, 0, fill=s.lin([(0, "#ffffff", 0), (0.5, "#ffffff", 0.16), (1, "#ffffff", 0)],
                                              0, 0, 1, 0), stroke=None)
    s.circle(100, h / 2.0, 82, fill=s.rad([(0, light(bg1, 0.55), 0.9), (0.6, light(bg1, 0.2), 0.45),
                                           (1, bg1, 0)], 100, h / 2.0, 82, user=True), stroke=None)
    for i in range(14):
        a0 = math.radians(i * 360.0 / 14)
        a1 = math.radians(i * 360.0 / 14 + 360.0 / 28)
        s.poly([(100, h / 2.0), (100 + 96 * math.cos(a0), h / 2.0 + 96 * math.sin(a0)),
                (100 + 96 * math.cos(a1), h / 2.0 + 96 * math.sin(a1))], fill="#ffffff", stroke=None, op=0.1)
    s.path("M19 40Q19 19 40 19H160Q181 19 181 40V76Q100 98 19 76Z",
           fill=s.lin([(0, "#ffffff", 0.28), (1, "#ffffff", 0)]), stroke=None)


def _studs(s, h):
    for x, y in ((11, 11), (189, 11), (11, h - 11), (189, h - 11)):
        s.circle(x, y, 10, fill=s.ball("#e0203a"), stroke=OUT, sw=2.5)
        s.circle(x - 3, y - 3, 3, fill="#ffffff", stroke=None, op=0.8)
    n = max(1, int(round((h - 60) / 150.0)))
    for i in range(1, n + 1):
        y = 11 + (h - 22) * i / (n + 1.0)
        for x in (8, 192):
            s.circle(x, y, 5.5, fill=s.ball("#fff0b0"), stroke=OUT, sw=1.8)


def tall_symbol(kind, pal, draw, h):
    """The big symbol: kind '9' (the theme's hero) or 'Wild', 200 x h."""
    s = Svg(SIZE, h)
    mid = h / 2.0
    if kind == "Wild":
        bg1, bg2 = pal.get("wild_bg", ("#ff5a8a", "#4a0a3a"))
        _tall_tile(s, h, bg1, bg2)
        frames.glow(s, 100, mid - 34, 86, "#fff6c0", 0.6)
        s.group("translate(100 %s) scale(0.92) translate(-100 -100)" % (mid - 34))
        draw(s)
        s.end()
        y = mid + 0.26 * h
        frames.ribbon(s, y, 56, pal.get("ribbon", "#c2102e"))
        L.word(s, "WILD", 100, y - 2, 50, style=L.GOLD, max_width=164)
    else:
        _tall_tile(s, h, pal["bg1"], pal["bg2"])
        frames.glow(s, 100, mid, 88, pal.get("glow", "#fff2b0"), 0.5)
        s.group("translate(100 %s) scale(0.98) translate(-100 -100)" % mid)
        draw(s)
        s.end()
    # plaques in the ribbon colour with a ruby, at the top and the bottom of the pillar
    plaque = pal.get("ribbon", "#c2102e")
    for y in (46, h - 46):
        s.path(rrect_path(38, y - 17, 124, 34, 17), fill=s.gold(), stroke=OUT, sw=3)
        s.path(rrect_path(45, y - 11, 110, 22, 11), fill=s.sh(plaque, 0.4), stroke=dark(plaque, 0.5), sw=2)
        for x in (58, 142):
            s.circle(x, y, 4, fill=s.ball("#fff0b0"), stroke=OUT, sw=1.5)
        P.gem(s, 100, y, 15, "#e0203a")
    for x, y, r in ((46, 0.2 * h, 9), (156, 0.28 * h, 7), (150, 0.74 * h, 9), (52, 0.8 * h, 7)):
        P.sparkle(s, x, y, r * 1.6)
    _studs(s, h)
    return s
