"""Play-screen and lobby chrome drawn for the layouts: reel frames and
strips, the top and bottom plates, small buttons, lobby decoration and the
pictures the reward, treasure and store sheets name.

Same look as the rest of the art (tools/artgen): dark plum outline, top-lit
gradients, polished gold rims, lettering from letters.py.
"""

import math

from svglib import Svg, OUT, light, dark, mix, star_points, rrect_path, ngon, f, poly_path
import letters as L
import parts as P
from gen_ui import round_button  # noqa: F401  (the layouts' buttons share the game's build)

import geometry as G

PLUM = "#3a1a6a"


# ---------------------------------------------------------------- reels
def reel_frame(m, pal):
    """Gold frame around the five reels; the reel strips cover the window."""
    fw, fh = G.frame_size(m)
    g = G.MATRIX[m]
    r = G.FRAME_RIM
    s = Svg(fw, fh)
    s.path(rrect_path(1, 1, fw - 2, fh - 2, 22), fill=s.lin([(0, "#fff0b0"), (0.2, "#f2b929"), (0.5, "#a0640e"),
                                                             (0.75, "#f0c040"), (1, "#6a3a06")]),
           stroke=OUT, sw=3)
    s.path(rrect_path(6, 6, fw - 12, fh - 12, 18), fill="none", stroke="#fff4b8", sw=2, op=0.6)
    lip = pal["ribbon"]
    s.path(rrect_path(r - 6, r - 6, fw - 2 * r + 12, fh - 2 * r + 12, 8), fill=s.sh(lip, 0.35), stroke=OUT, sw=2.5)
    # window backing, seen only between the reels
    s.rect(r, r, fw - 2 * r, fh - 2 * r, 0, fill=dark(pal["bg2"], 0.55), stroke=None)
    for i in range(1, 5):
        x = r + i * g["pitch"] - (g["pitch"] - g["reel_w"]) / 2.0
        s.rect(x - 3, r, 6, fh - 2 * r, 0, fill=s.lin([(0, "#6a3a06"), (0.5, "#f2c040"), (1, "#6a3a06")], 0, 0, 1, 0),
               stroke=None)
    # studs along the rim
    for x in (fw * 0.25, fw * 0.5, fw * 0.75):
        for y in (r / 2.0, fh - r / 2.0):
            s.circle(x, y, 5, fill=s.ball("#fff0b0"), stroke=OUT, sw=1.5)
    for x, y in ((r / 2.0 + 2, r / 2.0 + 2), (fw - r / 2.0 - 2, r / 2.0 + 2), (r / 2.0 + 2, fh - r / 2.0 - 2),
                 (fw - r / 2.0 - 2, fh - r / 2.0 - 2)):
        s.circle(x, y, 10, fill=s.ball("#e0203a"), stroke=OUT, sw=2.5)
        s.circle(x - 3, y - 3, 3, fill="#ffffff", stroke=None, op=0.8)
    return s


def reel_strip(m, pal):
    """One reel's backing: a drum lit from the front."""
    g = G.MATRIX[m]
    w, h = g["reel_w"], G.reel_height(m)
    s = Svg(w, h)
    base = mix(pal["bg2"], pal["bg1"], 0.35)
    s.rect(0, 0, w, h, 0, fill=s.lin([(0, dark(base, 0.55)), (0.5, light(base, 0.12)), (1, dark(base, 0.55))],
                                      0, 0, 1, 0), stroke=None)
    for row in range(g["rows"]):
        cy = h - G.cell_centre_y(m, row)
        s.circle(w / 2.0, cy, g["cell"] * 0.45, fill=s.rad([(0, "#ffffff", 0.14), (1, "#ffffff", 0)],
                                                             w / 2.0, cy, g["cell"] * 0.45, user=True), stroke=None)
    return s


def reel_shade(m):
    """Drawn over the reels: the drum curves away at its top and bottom."""
    g = G.MATRIX[m]
    w, h = g["reel_w"], G.reel_height(m)
    s = Svg(w, h)
    edge = float(G.SHADE_EDGE) / h
    s.rect(0, 0, w, h, 0, fill=s.lin([(0, "#000000", 0.55), (edge, "#000000", 0), (1 - edge, "#000000", 0),
                                      (1, "#000000", 0.55)]), stroke=None)
    e = G.SHADE_SIDE
    s.rect(0, 0, e, h, 0, fill=s.lin([(0, "#000000", 0.4), (1, "#000000", 0)], 0, 0, 1, 0), stroke=None)
    s.rect(w - e, 0, e, h, 0, fill=s.lin([(0, "#000000", 0), (1, "#000000", 0.4)], 0, 0, 1, 0), stroke=None)
    return s


# ---------------------------------------------------------------- play bars
def band(w, h, top_edge):
    """Full-width strip behind the plates of a bar."""
    s = Svg(w, h)
    s.rect(0, 0, w, h, 0, fill=s.lin([(0, "#4a2478"), (0.5, "#24103e"), (1, "#12061e")]), stroke=None)
    y = h - 6 if top_edge else 0
    s.rect(0, y, w, 6, 0, fill=s.gold(), stroke=None)
    s.rect(0, y - 2 if top_edge else 6, w, 2, 0, fill=OUT, stroke=None)
    return s


def plate(w, h, col=PLUM, round_top=True, round_bottom=True):
    """Raised plate with a gold rim that values and buttons sit on."""
    s = Svg(w, h)
    rt = 26 if round_top else 4
    rb = 26 if round_bottom else 4

    def shape(x, y, ww, hh, a, b):
        return ("M%s %sH%sQ%s %s %s %sV%sQ%s %s %s %sH%sQ%s %s %s %sV%sQ%s %s %s %sZ" % tuple(map(f, (
            x + a, y, x + ww - a, x + ww, y, x + ww, y + a, y + hh - b, x + ww, y + hh, x + ww - b, y + hh,
            x + b, x, y + hh, x, y + hh - b, y + a, x, y, x + a, y))))

    s.path(shape(3, 5, w - 4, h - 6, rt, rb), fill="#000000", stroke=None, op=0.35)
    s.path(shape(2, 2, w - 6, h - 6, rt, rb), fill=s.gold(), stroke=OUT, sw=3)
    s.path(shape(9, 9, w - 20, h - 20, max(rt - 7, 3), max(rb - 7, 3)),
           fill=s.lin([(0, light(col, 0.3)), (0.5, col), (1, dark(col, 0.5))]), stroke=dark(col, 0.6), sw=2)
    s.path(shape(16, 13, w - 34, (h - 26) * 0.36, max(rt - 12, 2), 6), fill="#ffffff", stroke=None, op=0.12)
    return s


def top_slot(theme, pal):
    """Crest in the middle of the top bar carrying the machine's name."""
    w, h = G.TOP_SLOT
    s = Svg(w, h)
    col = pal["ribbon"]
    outer = [(4, 2), (w - 4, 2), (w - 34, h - 22), (w / 2.0 + 54, h - 22), (w / 2.0, h - 3),
             (w / 2.0 - 54, h - 22), (34, h - 22)]
    s.group("translate(2 4)")
    s.poly(outer, fill="#000000", stroke=None, op=0.35)
    s.end()
    s.poly(outer, fill=s.gold(), stroke=OUT, sw=3)
    inner = [(18, 7), (w - 18, 7), (w - 42, h - 29), (w / 2.0 + 50, h - 29), (w / 2.0, h - 13),
             (w / 2.0 - 50, h - 29), (42, h - 29)]
    s.poly(inner, fill=s.lin([(0, light(col, 0.35)), (0.5, col), (1, dark(col, 0.5))]), stroke=dark(col, 0.6), sw=2)
    for x in (40, w - 40):
        s.circle(x, 16, 5, fill=s.ball("#e0203a"), stroke=OUT, sw=1.5)
    L.word(s, theme.upper(), w / 2.0, 31, 34, style=L.GOLD, max_width=w - 120, depth=0.05)
    return s


def level_badge():
    n = G.LEVEL_BADGE
    s = Svg(n, n, 100, 100)
    s.poly(star_points(51, 54, 48, 38, 12), fill="#000000", stroke=None, op=0.35)
    s.poly(star_points(50, 50, 48, 38, 12), fill=s.gold(), stroke=OUT, sw=3)
    s.circle(50, 50, 33, fill=s.rad([(0, "#7ad0ff"), (0.6, "#1a6ad0"), (1, "#0a2a6a")], 0.5, 0.35, 0.65),
             stroke=OUT, sw=2.5)
    s.path("M24 42Q50 12 76 42Q50 32 24 42Z", fill="#ffffff", stroke=None, op=0.3)
    return s


def exp_track():
    w, h = G.EXP_TRACK
    s = Svg(w, h)
    s.path(rrect_path(1, 1, w - 2, h - 2, (h - 2) / 2.0), fill=s.lin([(0, "#12061e"), (1, "#3a1a4a")]), stroke=OUT,
           sw=2.5)
    s.path(rrect_path(4, 4, w - 8, h - 8, (h - 8) / 2.0), fill="none", stroke=s.gold(), sw=2)
    return s


def exp_fill():
    """Fill of the experience track, cut by a bar progress timer."""
    w, h = G.EXP_TRACK[0] - 8, G.EXP_TRACK[1] - 8
    s = Svg(w, h)
    s.path(rrect_path(0, 0, w, h, h / 2.0), fill=s.lin([(0, "#b8e8ff"), (0.45, "#3aa8ff"), (1, "#0f4fb0")]),
           stroke=None)
    s.path(rrect_path(5, 2, w - 10, h * 0.32, h * 0.16), fill="#ffffff", stroke=None, op=0.45)
    return s


def icon_minus(s):
    s.path(rrect_path(26, 43, 48, 14, 3), fill="#ffffff", stroke=OUT, sw=3)


def icon_plus(s):
    s.path("M43 26H57V43H74V57H57V74H43V57H26V43H43Z", fill="#ffffff", stroke=OUT, sw=3)


def icon_info(s):
    s.circle(50, 31, 7, fill="#ffffff", stroke=OUT, sw=3)
    s.path("M41 44H56V68H61V75H39V68H44V51H41Z", fill="#ffffff", stroke=OUT, sw=3)


def icon_gem(s):
    pts_ = [(28, 44), (38, 32), (62, 32), (72, 44), (50, 72)]
    s.poly(pts_, fill=s.lin([(0, "#e8fbff"), (0.5, "#5ad0ff"), (1, "#1a5ad0")], 0, 0, 1, 1), stroke=OUT, sw=3)
    s.path("M28 44H72M38 32L44 44L50 32L56 44L62 32M44 44L50 72L56 44", fill="none", stroke="#2a8ad8", sw=1.8)


def double_button(down):
    """The double-or-nothing offer: a small prize wheel marked X2."""
    s = Svg(150, 150, 160, 160)
    dy = 3 if down else 0
    if not down:
        s.circle(82, 86, 72, fill="#000000", stroke=None, op=0.35)
    s.group("translate(0 %d)" % dy)
    s.circle(80, 80, 72, fill=s.gold(), stroke=OUT, sw=4)
    cols = ["#e0203a", "#1a6ad0", "#2fb84a", "#ffb01a"]
    for i in range(12):
        a0 = math.radians(i * 30 - 90)
        a1 = math.radians(i * 30 - 60)
        c = cols[i % 4] if not down else dark(cols[i % 4], 0.25)
        s.path("M80 80L%s %sA60 60 0 0 1 %s %sZ" % (f(80 + 60 * math.cos(a0)), f(80 + 60 * math.sin(a0)),
                                                     f(80 + 60 * math.cos(a1)), f(80 + 60 * math.sin(a1))),
               fill=c, stroke=OUT, sw=1.5)
    s.circle(80, 80, 34, fill=s.rad([(0, "#ff7a9a"), (0.6, "#b0104a"), (1, "#4a0420")], 0.5, 0.35, 0.65),
             stroke=OUT, sw=3)
    L.word(s, "X2", 80, 80, 28, style=L.GOLD, max_width=54, depth=0.04)
    if not down:
        s.path("M30 60Q80 0 130 60Q80 40 30 60Z", fill="#ffffff", stroke=None, op=0.25)
    s.end()
    return s


def gamble_glow():
    s = Svg(220, 220)
    s.circle(110, 110, 108, fill=s.rad([(0, "#fff2b0", 0.85), (0.5, "#ffb01a", 0.4), (1, "#ffb01a", 0)]),
             stroke=None)
    for i in range(16):
        a = math.radians(i * 22.5)
        s.poly([(110, 110), (110 + 106 * math.cos(a - 0.06), 110 + 106 * math.sin(a - 0.06)),
                (110 + 106 * math.cos(a + 0.06), 110 + 106 * math.sin(a + 0.06))], fill="#ffffff", stroke=None,
               op=0.25)
    return s


def star_burst():
    """The little star the level badge flashes when experience comes in."""
    s = Svg(90, 90, 100, 100)
    s.circle(50, 50, 48, fill=s.rad([(0, "#ffffff", 0.9), (0.4, "#fff2b0", 0.5), (1, "#fff2b0", 0)]), stroke=None)
    s.poly(star_points(50, 50, 40, 10, 4), fill="#ffffff", stroke=None, op=0.95)
    s.poly(star_points(50, 50, 26, 8, 4, -45), fill="#fff6c2", stroke=None, op=0.9)
    return s


# ---------------------------------------------------------------- lobby
def lobby_top_bar():
    w, h = G.FULL_W, G.LOBBY_BAR_H
    s = Svg(w, h)
    s.rect(0, 0, w, h - 8, 0, fill=s.lin([(0, "#5a2a8a"), (0.5, "#2e1250"), (1, "#1a0830")]), stroke=None)
    s.rect(0, 0, w, 3, 0, fill="#fff4b8", stroke=None, op=0.35)
    s.rect(0, h - 10, w, 7, 0, fill=s.gold(), stroke=None)
    s.rect(0, h - 3, w, 3, 0, fill=OUT, stroke=None, op=0.8)
    # raised plaque for the level in the middle
    cx = w / 2.0
    # narrow enough that the balances fit beside it on a 4:3 screen
    d = "M%s 0H%sL%s %sQ%s %s %s %sH%sQ%s %s %s %sZ" % tuple(map(f, (
        cx - 215, cx + 215, cx + 191, h - 14, cx + 187, h - 2, cx + 171, h - 2, cx - 171, cx - 187, h - 2, cx - 191,
        h - 14)))
    s.path(d, fill=s.gold(), stroke=OUT, sw=3)
    d2 = "M%s 0H%sL%s %sH%sZ" % tuple(map(f, (cx - 201, cx + 201, cx + 179, h - 14, cx - 179)))
    s.path(d2, fill=s.lin([(0, "#2a0e4a"), (1, "#5a2a8a")]), stroke=dark(PLUM, 0.5), sw=2)
    return s


def level_point():
    s = Svg(34, 34, 100, 100)
    s.ellipse(50, 58, 44, 36, fill="#000000", stroke=None, op=0.3)
    s.circle(50, 50, 40, fill=s.lin([(0, "#ffffff"), (0.5, "#e6dcc8"), (1, "#9a8a70")]), stroke=OUT, sw=6)
    s.circle(50, 50, 24, fill=s.rad([(0, "#fff6c2"), (0.7, "#f2b929"), (1, "#a0640e")], 0.4, 0.35, 0.7),
             stroke=dark("#a0640e", 0.3), sw=4)
    s.ellipse(40, 38, 12, 6, fill="#ffffff", stroke=None, op=0.6, rot=-30)
    return s


def treasure_box_icon(size=44, lit=True):
    """A small treasure chest: the marker of a level point passed."""
    s = Svg(size, size, 100, 100)
    wood = "#b0641e" if lit else "#6a6470"
    band_ = s.gold() if lit else s.silver()
    s.ellipse(50, 88, 40, 8, fill="#000000", stroke=None, op=0.3)
    s.path("M12 44H88V84Q88 88 84 88H16Q12 88 12 84Z", fill=s.sh(wood, 0.35), stroke=OUT, sw=4)
    s.path("M12 44Q12 14 50 14Q88 14 88 44Z", fill=s.sh(light(wood, 0.1), 0.35), stroke=OUT, sw=4)
    for x in (26, 74):
        s.rect(x - 5, 16, 10, 72, 2, fill=band_, stroke=OUT, sw=2.5)
    s.rect(10, 40, 80, 9, 2, fill=band_, stroke=OUT, sw=2.5)
    s.path(rrect_path(42, 44, 16, 20, 4), fill=band_, stroke=OUT, sw=2.5)
    s.circle(50, 53, 3, fill=OUT, stroke=None)
    if lit:
        s.path("M18 44Q50 30 82 44", fill="none", stroke="#fff6a0", sw=4, op=0.8)
        P.sparkle(s, 80, 18, 12)
    return s


def plinth():
    """Round stage where a machine stands on the map."""
    w, h = 300, 130
    s = Svg(w, h)
    s.ellipse(150, 104, 146, 24, fill="#000000", stroke=None, op=0.3)
    s.path("M14 62V88Q150 132 286 88V62Z", fill=s.lin([(0, "#6a3a06"), (0.3, "#f2c040"), (0.6, "#a0640e"),
                                                       (1, "#5a2a04")], 0, 0, 1, 0), stroke=OUT, sw=3.5)
    for i in range(9):
        x = 36 + i * 28.5
        y = 94 + 8 * math.sin(math.pi * (i + 0.5) / 9)
        s.circle(x, y, 4.5, fill=s.ball("#e0203a"), stroke=OUT, sw=1.2)
    s.ellipse(150, 62, 136, 40, fill=s.lin([(0, "#fff0b0"), (0.5, "#f2b929"), (1, "#8a5008")]), stroke=OUT, sw=3.5)
    s.ellipse(150, 60, 112, 30, fill=s.rad([(0, "#8a4ad8"), (0.7, "#4a1a8a"), (1, "#24083e")], 150, 56, 112,
                                            user=True), stroke=dark("#4a1a8a", 0.5), sw=2.5)
    s.ellipse(150, 60, 96, 24, fill="none", stroke="#fff4b8", sw=2, op=0.45)
    s.ellipse(120, 50, 40, 8, fill="#ffffff", stroke=None, op=0.18)
    return s


def sign(text_lines, col="#7a2ac8", w=360, h=220):
    """Wooden signpost with a painted board."""
    s = Svg(w, h)
    s.rect(w / 2.0 - 10, h * 0.45, 20, h * 0.55 - 4, 3, fill=s.sh("#8a5a2a", 0.3), stroke=OUT, sw=3)
    bh = h * 0.62
    s.path(rrect_path(6, 8, w - 12, bh, 18), fill="#000000", stroke=None, op=0.3)
    s.path(rrect_path(4, 4, w - 12, bh, 18), fill=s.gold(), stroke=OUT, sw=3.5)
    s.path(rrect_path(14, 14, w - 32, bh - 20, 12), fill=s.lin([(0, light(col, 0.35)), (0.5, col),
                                                                 (1, dark(col, 0.45))]), stroke=dark(col, 0.6), sw=2)
    n = len(text_lines)
    lh = (bh - 44) / n
    for i, t in enumerate(text_lines):
        L.word(s, t, w / 2.0 - 2, 22 + lh * (i + 0.5), min(lh * 0.7, 46), style=L.GOLD, max_width=w - 70,
               depth=0.05)
    for x in (22, w - 30):
        s.circle(x, 22, 5, fill=s.ball("#fff0b0"), stroke=OUT, sw=1.5)
    return s


# ---------------------------------------------------------------- sheet pictures
def day_word(day):
    s = Svg(200, 64)
    L.word(s, "DAY %d" % day, 100, 30, 40, style=L.GOLD, max_width=184)
    return s


def day_card(today):
    """Background of one day of the daily reward ladder."""
    w, h = 150, 190
    s = Svg(w, h)
    col = "#d0186a" if today else "#3a1a6a"
    s.path(rrect_path(5, 8, w - 8, h - 10, 20), fill="#000000", stroke=None, op=0.35)
    s.path(rrect_path(3, 3, w - 8, h - 10, 20), fill=s.gold() if today else s.silver(), stroke=OUT, sw=3)
    s.path(rrect_path(11, 11, w - 24, h - 26, 14), fill=s.lin([(0, light(col, 0.35)), (0.6, col),
                                                                (1, dark(col, 0.45))]), stroke=dark(col, 0.6), sw=2)
    if today:
        for i in range(12):
            a = math.radians(i * 30)
            s.poly([(w / 2.0, 80), (w / 2.0 + 90 * math.cos(a - 0.1), 80 + 90 * math.sin(a - 0.1)),
                    (w / 2.0 + 90 * math.cos(a + 0.1), 80 + 90 * math.sin(a + 0.1))], fill="#ffffff", stroke=None,
                   op=0.08)
    s.path(rrect_path(18, 16, w - 38, 40, 12), fill="#ffffff", stroke=None, op=0.12)
    return s


def prize_plate(today):
    """Slot under a day's card that shows its prize."""
    w, h = 150, 54
    s = Svg(w, h)
    col = "#ffb01a" if today else "#12061e"
    s.path(rrect_path(2, 2, w - 4, h - 4, (h - 4) / 2.0), fill=s.gold() if today else s.silver(), stroke=OUT, sw=3)
    s.path(rrect_path(8, 8, w - 16, h - 16, (h - 16) / 2.0),
           fill=s.lin([(0, light(col, 0.4)), (1, dark(col, 0.3))]) if today else
           s.lin([(0, "#0a0414"), (1, "#2a1440")]), stroke=None)
    return s


def social_button(text, col):
    w, h = 220, 76
    s = Svg(w, h)
    s.path(rrect_path(4, 8, w - 6, h - 8, (h - 8) / 2.0), fill="#000000", stroke=None, op=0.35)
    s.path(rrect_path(2, 2, w - 6, h - 10, (h - 10) / 2.0), fill=s.gold(), stroke=OUT, sw=3.5)
    s.path(rrect_path(9, 9, w - 20, h - 24, (h - 24) / 2.0), fill=s.lin([(0, light(col, 0.4)), (0.5, col),
                                                                          (1, dark(col, 0.4))]),
           stroke=dark(col, 0.6), sw=2.5)
    s.path(rrect_path(16, 12, w - 34, (h - 24) * 0.4, (h - 24) * 0.2), fill="#ffffff", stroke=None, op=0.3)
    L.word(s, text, w / 2.0 - 2, h / 2.0 - 5, (h - 24) * 0.55, style=L.WHITE, max_width=w - 50, depth=0.04)
    return s


def milestone(reached):
    """Star marker on the treasure screen's progress bar."""
    s = Svg(64, 64, 100, 100)
    if reached:
        s.circle(50, 50, 48, fill=s.rad([(0, "#fff2b0", 0.8), (1, "#fff2b0", 0)]), stroke=None)
    s.circle(50, 52, 36, fill=s.gold() if reached else s.silver(), stroke=OUT, sw=3.5)
    s.circle(50, 52, 28, fill=s.rad([(0, "#ff7ac0"), (0.6, "#b0104a"), (1, "#4a0420")], 0.5, 0.35, 0.65)
           if reached else s.lin([(0, "#5a5468"), (1, "#2a2434")]), stroke=OUT, sw=2)
    s.poly(star_points(50, 52, 20, 9, 5), fill=s.gold() if reached else "#8a8498", stroke=OUT, sw=2)
    if reached:
        P.sparkle(s, 78, 22, 12)
    return s


def best_badge():
    s = Svg(140, 140, 100, 100)
    s.poly(star_points(51, 53, 46, 38, 16), fill="#000000", stroke=None, op=0.3)
    s.poly(star_points(50, 50, 46, 38, 16), fill=s.lin([(0, "#ff7a5a"), (0.5, "#e0203a"), (1, "#7a0614")]),
           stroke=OUT, sw=3)
    s.circle(50, 50, 34, fill="none", stroke="#fff4b8", sw=2, op=0.6)
    L.word(s, "BEST", 50, 42, 17, style=L.GOLD, max_width=58, depth=0.04)
    L.word(s, "VALUE", 50, 62, 12, style=L.WHITE, max_width=54, depth=0.03)
    return s


def machine(theme, th):
    """A little slot cabinet for the lobby map: the theme's name on the
    marquee and its best-paying picture in the window."""
    pal = dict(th["pal"])
    w, h = 230, 270
    s = Svg(w, h)
    col = pal["ribbon"]
    # lever
    s.path("M200 150V96", fill="none", stroke=OUT, sw=9)
    s.path("M200 150V96", fill="none", stroke=s.silver(), sw=5)
    s.circle(200, 92, 11, fill=s.ball("#e0203a"), stroke=OUT, sw=2.5)
    s.rect(188, 146, 22, 30, 5, fill=s.gold(), stroke=OUT, sw=2.5)
    # cabinet
    s.path(rrect_path(24, 70, 170, 186, 18), fill="#000000", stroke=None, op=0.3)
    s.path(rrect_path(18, 64, 172, 188, 18), fill=s.gold(), stroke=OUT, sw=3.5)
    s.path(rrect_path(28, 74, 152, 168, 12), fill=s.lin([(0, light(col, 0.3)), (0.5, col), (1, dark(col, 0.5))]),
           stroke=dark(col, 0.6), sw=2)
    # window with the picture
    s.path(rrect_path(40, 92, 128, 112, 10), fill=s.gold(), stroke=OUT, sw=3)
    s.path(rrect_path(47, 99, 114, 98, 7), fill=s.rad([(0, light(pal["bg1"], 0.25)), (0.6, pal["bg1"]),
                                                       (1, pal["bg2"])], 0.5, 0.45, 0.7), stroke=OUT, sw=2)
    s.group("translate(104 148) scale(0.5) translate(-100 -100)")
    th["art"]["9"](s)
    s.end()
    s.path("M49 101H159V126Q104 140 49 126Z", fill="#ffffff", stroke=None, op=0.14)
    # pay tray
    s.path(rrect_path(46, 212, 116, 24, 8), fill=s.lin([(0, "#12061e"), (1, "#3a1a4a")]), stroke=OUT, sw=2.5)
    s.circle(104, 224, 6, fill=s.gold(), stroke=OUT, sw=1.5)
    # marquee with the name
    s.path("M10 72Q10 14 104 10Q198 14 198 72Z", fill=s.gold(), stroke=OUT, sw=3.5)
    s.path("M22 66Q24 24 104 21Q184 24 186 66Z", fill=s.lin([(0, light(col, 0.4)), (0.6, col), (1, dark(col, 0.4))]),
           stroke=dark(col, 0.6), sw=2)
    for i in range(9):
        a = math.radians(180 + i * 22.5)
        x = 104 + 88 * math.cos(a)
        y = 68 + 52 * math.sin(a)
        s.circle(x, y, 5, fill=s.ball("#fff6a0"), stroke=OUT, sw=1.2)
    L.word(s, theme.upper(), 104, 48, 26, style=L.GOLD, max_width=140, depth=0.05)
    # base
    s.path(rrect_path(12, 248, 184, 18, 6), fill=s.gold(), stroke=OUT, sw=3)
    return s


# ---------------------------------------------------------------- lobby notice
NOTICE = (860, 132)       # banner; the medallion sits in its left end


def notice_banner():
    """The lobby's short-message banner: a plum plaque in a gold rim with a
    gold medallion holding an exclamation mark; the text goes on the right."""
    w, h = NOTICE
    s = Svg(w, h)
    top, bot = 14, h - 10           # the plaque; the medallion overhangs it
    left, right = 54, w - 8
    rad = (bot - top) / 2.0
    s.path(rrect_path(left + 4, top + 8, right - left - 2, bot - top, rad), fill="#000000", stroke=None, op=0.4)
    s.path(rrect_path(left, top, right - left, bot - top, rad), fill=s.gold(), stroke=OUT, sw=4)
    inner = rrect_path(left + 10, top + 10, right - left - 20, bot - top - 20, rad - 10)
    s.path(inner, fill=s.lin([(0, "#6a3298"), (0.5, "#3a1466"), (1, "#1e0838")]), stroke=dark(PLUM, 0.5), sw=2.5)
    s.path(rrect_path(left + 18, top + 15, right - left - 36, bot - top - 30, rad - 15), fill="none",
           stroke="#fff4b8", sw=1.5, op=0.3)
    s.path(rrect_path(left + 30, top + 14, right - left - 70, (bot - top) * 0.3, (bot - top) * 0.15),
           fill="#ffffff", stroke=None, op=0.12)
    for x in (right - 34, left + 148):
        s.circle(x, top + 5, 6, fill=s.ball("#e0203a"), stroke=OUT, sw=2)
        s.circle(x, bot - 5, 6, fill=s.ball("#e0203a"), stroke=OUT, sw=2)
    # medallion
    cx, cy, r0 = 66, h / 2.0 + 2, 60
    s.circle(cx + 3, cy + 6, r0, fill="#000000", stroke=None, op=0.35)
    s.poly(star_points(cx, cy, r0, r0 - 9, 16, rot=-90), fill=s.gold(), stroke=OUT, sw=3.5)
    s.circle(cx, cy, r0 - 15, fill=s.rad([(0, "#ff8a6a"), (0.6, "#d8283a"), (1, "#6a0a16")], 0.45, 0.35, 0.7),
             stroke=OUT, sw=3)
    s.path("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % tuple(map(f, (cx - 34, cy - 6, cx, cy - 58, cx + 34, cy - 6, cx,
                                                              cy - 24, cx - 34, cy - 6))),
           fill="#ffffff", stroke=None, op=0.25)
    # the mark: a tapered bar and a round dot
    face = s.lin([(0, "#ffffff"), (0.6, "#fff4dc"), (1, "#e8cf9a")])
    s.path("M%s %sQ%s %s %s %sQ%s %s %s %sL%s %sQ%s %s %s %sZ" % tuple(map(f, (
        cx - 10, cy - 30, cx, cy - 40, cx + 10, cy - 30, cx + 10, cy - 27, cx + 9, cy - 24, cx + 4, cy + 10, cx,
        cy + 14, cx - 4, cy + 10))), fill=face, stroke=OUT, sw=3.5, join="round")
    s.circle(cx, cy + 25, 8, fill=face, stroke=OUT, sw=3.5)
    return s
