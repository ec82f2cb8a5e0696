"""Pictures of the treasure screen and its dialogs (assets/art/ui/treasure/):
the chest, its glow and backdrop, the star bar, the options' switches and
icons and the rating prompt's stars. Same light and outline as the rest:
lit from the top, dark outline, gold rims."""

import math

from svglib import Svg, OUT, light, dark, rrect_path, star_points

DIR = "ui/treasure/"
WOOD = "#8a4a1c"
PLUM = "#3a1a5a"


def chest():
    """A wooden chest with gold bands, a ruby lock and a gleam of coins
    under the lid, big enough to be the screen's one target."""
    w, h = 360, 300
    s = Svg(w, h)
    s.ellipse(w / 2, h - 18, 150, 16, fill="#000000", stroke=None, op=0.35)
    wood = s.lin([(0, light(WOOD, 0.35)), (0.6, WOOD), (1, dark(WOOD, 0.45))])
    # body
    s.path(rrect_path(34, 130, w - 68, 148, 16), fill=wood, stroke=OUT, sw=4)
    # lid: a rounded top
    s.path("M34 140 L34 100 Q34 24 180 24 Q326 24 326 100 L326 140 Z", fill=wood, stroke=OUT, sw=4)
    s.path("M60 98 Q62 46 180 44 Q298 46 300 98", fill="none", stroke="#ffffff", sw=6, op=0.18)
    # coins gleaming from the seam
    for i in range(7):
        x = 70 + i * 37
        s.ellipse(x, 134, 17, 7, fill=s.gold(), stroke=OUT, sw=2)
    # gold bands
    for x in (70, w - 96):
        s.rect(x, 30, 26, 246, 6, fill=s.gold(), stroke=OUT, sw=3)
    s.rect(34, 124, w - 68, 20, 6, fill=s.gold(), stroke=OUT, sw=3)
    # lock
    s.path(rrect_path(w / 2 - 30, 112, 60, 74, 12), fill=s.gold(), stroke=OUT, sw=3.5)
    s.poly([(w / 2, 128), (w / 2 + 16, 146), (w / 2, 164), (w / 2 - 16, 146)],
           fill=s.lin([(0, "#ff8aa0"), (0.5, "#d8283a"), (1, "#7a0614")]), stroke=OUT, sw=2.5)
    s.ellipse(w / 2 - 5, 138, 5, 3, fill="#ffffff", stroke=None, op=0.7)
    return s


def glow():
    s = Svg(520, 520)
    s.circle(260, 260, 258, fill=s.rad([(0, "#fff2a8"), (0.35, "#ffb01a"), (1, "#ffb01a")]), stroke=None, op=0.2)
    for i in range(12):
        a = math.radians(i * 30)
        x1, y1 = 260 + 80 * math.cos(a), 260 + 80 * math.sin(a)
        x2, y2 = 260 + 250 * math.cos(a - 0.09), 260 + 250 * math.sin(a - 0.09)
        x3, y3 = 260 + 250 * math.cos(a + 0.09), 260 + 250 * math.sin(a + 0.09)
        s.poly([(x1, y1), (x2, y2), (x3, y3)], fill="#fff6c2", stroke=None, op=0.22)
    return s


def backdrop():
    """A vault of plum stone behind the chest, darker to the edges."""
    w, h = 1780, 780
    s = Svg(w, h)
    s.rect(0, 0, w, h, 0, fill=s.rad([(0, light(PLUM, 0.25)), (0.6, PLUM), (1, dark(PLUM, 0.7))], user=False),
           stroke=None)
    for row in range(6):
        y = row * 130
        off = 0 if row % 2 else 110
        for col in range(-1, 9):
            s.path(rrect_path(off + col * 220 + 6, y + 6, 208, 118, 14), fill="none", stroke="#000000", sw=3, op=0.18)
    return s


def bar_frame():
    w, h = 76, 470
    s = Svg(w, h)
    s.path(rrect_path(4, 4, w - 8, h - 8, 30), fill=s.gold(), stroke=OUT, sw=4)
    s.path(rrect_path(16, 16, w - 32, h - 32, 20), fill="#1a0a2a", stroke=dark("#ffb01a", 0.5), sw=2)
    return s


def progress():
    """The bar's fill: drawn full, the screen shows it from the bottom up."""
    w, h = 44, 438
    s = Svg(w, h)
    s.path(rrect_path(0, 0, w, h, 18), fill=s.lin([(0, "#fff6c2"), (0.5, "#ffcc2a"), (1, "#e07a10")], 0, 0, 1, 0),
           stroke=None)
    s.rect(8, 6, 8, h - 12, 4, fill="#ffffff", stroke=None, op=0.4)
    return s


def switch(down):
    """The options' switch, lit green: ON. The off cover lies over it."""
    w, h = 150, 70
    s = Svg(w, h)
    col = dark("#2fb84a", 0.2) if down else "#2fb84a"
    s.path(rrect_path(4, 6, w - 8, h - 10, 30), fill=s.lin([(0, light(col, 0.4)), (1, dark(col, 0.4))]),
           stroke=OUT, sw=3.5)
    s.circle(w - 38, h / 2, 24, fill=s.gold(), stroke=OUT, sw=3)
    s.rect(24, h / 2 - 4, 40, 8, 4, fill="#ffffff", stroke=None, op=0.9)
    return s


def switch_off():
    w, h = 150, 70
    s = Svg(w, h)
    col = "#8a2030"
    s.path(rrect_path(4, 6, w - 8, h - 10, 30), fill=s.lin([(0, light(col, 0.3)), (1, dark(col, 0.4))]),
           stroke=OUT, sw=3.5)
    s.circle(38, h / 2, 24, fill=s.lin([(0, "#ffffff"), (1, "#a8b8c8")]), stroke=OUT, sw=3)
    s.circle(w - 44, h / 2, 11, fill="none", stroke="#ffffff", sw=4, op=0.9)
    return s


def note_icon():
    s = Svg(64, 64)
    s.path("M24 12 L52 6 L52 42", fill="none", stroke=OUT, sw=7)
    s.path("M24 12 L52 6 L52 42", fill="none", stroke="#ffcc2a", sw=4)
    s.line([(24, 12), (24, 48)], stroke=OUT, sw=7)
    s.line([(24, 12), (24, 48)], stroke="#ffcc2a", sw=4)
    for cx, cy in ((17, 49), (45, 43)):
        s.ellipse(cx, cy, 9, 7, fill=s.gold(), stroke=OUT, sw=2.5, rot=-20)
    return s


def speaker_icon():
    s = Svg(64, 64)
    s.poly([(8, 24), (20, 24), (34, 10), (34, 54), (20, 40), (8, 40)], fill=s.gold(), stroke=OUT, sw=3)
    for r in (10, 18):
        s.path("M%d %d A%d %d 0 0 1 %d %d" % (40, 32 - r, r, r, 40, 32 + r), fill="none", stroke="#ffcc2a", sw=4)
    return s


def link(down):
    s = Svg(300, 44)
    s.path(rrect_path(2, 2, 296, 40, 18), fill="#ffffff", stroke=None, op=0.16 if down else 0.06)
    return s


def rate_star(full):
    s = Svg(90, 90)
    pts = star_points(45, 47, 40, 17, 5)
    if full:
        s.poly(pts, fill=s.lin([(0, "#fff6c2"), (0.5, "#ffcc2a"), (1, "#e07a10")]), stroke=OUT, sw=3.5)
        s.ellipse(36, 32, 8, 4, fill="#ffffff", stroke=None, op=0.7, rot=-30)
    else:
        s.poly(pts, fill="#3a2a4a", stroke=OUT, sw=3.5)
        s.poly(star_points(45, 47, 30, 12, 5), fill="none", stroke="#ffcc2a", sw=2, op=0.6)
    return s


def build(write, themes, theme_module):
    write(DIR + "treasure_chest.svg", chest())
    write(DIR + "treasure_glow.svg", glow())
    write(DIR + "treasure_backdrop.svg", backdrop())
    write(DIR + "treasure_bar_frame.svg", bar_frame())
    write(DIR + "treasure_progress.svg", progress())
    write(DIR + "option_switch.svg", switch(False))
    write(DIR + "option_switch_down.svg", switch(True))
    write(DIR + "option_off.svg", switch_off())
    write(DIR + "option_music.svg", note_icon())
    write(DIR + "option_sound.svg", speaker_icon())
    write(DIR + "option_link.svg", link(False))
    write(DIR + "option_link_down.svg", link(True))
    write(DIR + "rate_star_empty.svg", rate_star(False))
    write(DIR + "rate_star_empty_down.svg", rate_star(True))
    write(DIR + "rate_star_full.svg", rate_star(True))
