"""Pictures of the lobby overlay (fix_layer.py lays them out): the free-coin
roll's cabinet, digit windows, digits, bar and buttons, its prize list, skip
confirmation and first-roll cue, the bottom row's buttons, and the panel of
the placeholder dialogs.

Same look as the rest of the art (tools/artgen): dark plum outline, top-lit
gradients, polished gold rims, lettering from letters.py.
"""

import math

from svglib import Svg, OUT, light, dark, mix, star_points, rrect_path, f
import letters as L
import parts as P
from gen_ui import round_button, pill_button, diamond_icon

import geometry as G

PLUM = "#3a1a6a"
GREEN, RED, BLUE, PURPLE, ORANGE = "#2fb84a", "#d8283a", "#2a6ad8", "#7a2ac8", "#f08a1a"

# Sizes the layout relies on (design units).
TABLE = (620, 190)          # the roll cabinet; its body is the lower 150
TABLE_BODY_H = 150
# Inside the cabinet, from its bottom left:
DIGITS_X = (142, 214, 286)  # the three digit windows (hundreds, tens, ones)
DIGITS_Y = 90
LIST_BTN = (52, 92)         # prize list button
ROLL_AT = (425, 92)
SKIP_AT = (560, 92)
BAR_CENTRE = (310, 22)
DIGIT_WINDOW = (66, 88)     # one digit's window
DIGIT = (80, 104)           # a digit picture, shown at 0.8
ROLL_BTN = (160, 84)
SKIP_BTN = (100, 84)
BAR_TRACK = (420, 30)
BAR_FILL = (412, 22)
PRIZE_LIST = (560, 330)
SKIP_PANEL = (540, 320)
CUE_BANNER = (420, 84)
BOTTOM_BAR_H = 92
OFFER_BTN = 104


# ---------------------------------------------------------------- the roll
def table():
    """The roll cabinet: a plum body in a gold rim with a recessed gold frame
    for the three digits under a FREE COINS plaque, and a bed for the bar."""
    w, h = TABLE
    s = Svg(w, h)
    top = h - TABLE_BODY_H
    s.path(rrect_path(6, top + 6, w - 10, TABLE_BODY_H - 6, 30), fill="#000000", stroke=None, op=0.35)
    s.path(rrect_path(3, top, w - 8, TABLE_BODY_H - 2, 30), fill=s.gold(), stroke=OUT, sw=3.5)
    s.path(rrect_path(13, top + 10, w - 28, TABLE_BODY_H - 20, 22),
           fill=s.lin([(0, "#6a3298"), (0.45, "#3a1466"), (1, "#1a0630")]), stroke=dark(PLUM, 0.5), sw=2.5)
    s.path(rrect_path(22, top + 15, w - 46, 36, 16), fill="#ffffff", stroke=None, op=0.1)
    for x in (36, w - 40):
        for y in (top + 7, h - 8):
            s.circle(x, y, 5.5, fill=s.ball("#e0203a"), stroke=OUT, sw=1.6)
    # the digits' frame (layout y from the bottom)
    fx0, fx1 = DIGITS_X[0] - 44, DIGITS_X[2] + 44
    fy0, fy1 = h - (DIGITS_Y + 50), h - (DIGITS_Y - 50)
    s.path(rrect_path(fx0 + 3, fy0 + 4, fx1 - fx0, fy1 - fy0, 16), fill="#000000", stroke=None, op=0.4)
    s.path(rrect_path(fx0, fy0, fx1 - fx0, fy1 - fy0, 16), fill=s.gold(), stroke=OUT, sw=3)
    s.path(rrect_path(fx0 + 6, fy0 + 6, fx1 - fx0 - 12, fy1 - fy0 - 12, 11), fill="#12061e",
           stroke=dark("#a0640e", 0.3), sw=2)
    # the bar's bed under the digits and the buttons
    bx, by = BAR_CENTRE
    s.path(rrect_path(bx - BAR_TRACK[0] / 2.0 - 8, h - by - 20, BAR_TRACK[0] + 16, 40, 20), fill="#12061e",
           stroke=None, op=0.55)
    # the plaque over the digits
    cx = DIGITS_X[1]
    px0, px1, pb = cx - 104, cx + 104, h - (DIGITS_Y + 48)
    s.path("M%s %sQ%s %s %s %sL%s %sQ%s %s %s %sZ" % tuple(map(f, (
        px0, pb, px0, 2, px0 + 26, 2, px1 - 26, 2, px1, 2, px1, pb))), fill=s.gold(), stroke=OUT, sw=3.5)
    s.path("M%s %sQ%s %s %s %sL%s %sQ%s %s %s %sZ" % tuple(map(f, (
        px0 + 9, pb - 6, px0 + 9, 9, px0 + 30, 9, px1 - 30, 9, px1 - 9, 9, px1 - 9, pb - 6))),
        fill=s.lin([(0, "#ff5a8a"), (0.5, "#d0186a"), (1, "#6a0430")]), stroke=dark("#d0186a", 0.5), sw=2)
    L.word(s, "FREE COINS", cx, (pb + 4) / 2.0, 20, style=L.GOLD, max_width=170, depth=0.05)
    for x in (px0 + 15, px1 - 15):
        P.sparkle(s, x, 12, 7)
    return s


def digit_window():
    """One digit's window: a lit drum behind the digit."""
    w, h = DIGIT_WINDOW
    s = Svg(w, h)
    s.path(rrect_path(1, 1, w - 2, h - 2, 9), fill=s.lin([(0, "#5a4a6a"), (0.18, "#f4eefa"), (0.5, "#ffffff"),
                                                         (0.82, "#e8e0f0"), (1, "#4a3a5a")]),
           stroke=OUT, sw=2.5)
    return s


def digit_shade():
    """Over the digit: the drum curves away at its top and bottom."""
    w, h = DIGIT_WINDOW
    s = Svg(w, h)
    s.path(rrect_path(1, 1, w - 2, h - 2, 9), fill=s.lin([(0, "#1c0f14", 0.75), (0.2, "#1c0f14", 0),
                                                         (0.8, "#1c0f14", 0), (1, "#1c0f14", 0.75)]),
           stroke=None)
    s.rect(4, h * 0.42, w - 8, 2, 0, fill="#ffffff", stroke=None, op=0.25)
    s.path(rrect_path(1, 1, w - 2, h - 2, 9), fill="none", stroke=s.gold(), sw=3)
    return s


def roll_digit(d):
    """A digit of the roll: deep red lettering with a gold edge."""
    w, h = DIGIT
    s = Svg(w, h)
    L.word(s, str(d), w / 2.0, h / 2.0, h * 0.72, style=L.RED, max_width=w - 16, depth=0.06, outline=0.2)
    return s


def bar_track():
    w, h = BAR_TRACK
    s = Svg(w, h)
    s.path(rrect_path(1, 1, w - 2, h - 2, (h - 2) / 2.0), fill=s.lin([(0, "#0a0414"), (1, "#2a1440")]), stroke=OUT,
           sw=2.5)
    s.path(rrect_path(3, 3, w - 6, h - 6, (h - 6) / 2.0), fill="none", stroke=s.gold(), sw=2)
    return s


def bar_fill():
    """Fill of the roll's bar, cut from the left by a progress timer."""
    w, h = BAR_FILL
    s = Svg(w, h)
    s.path(rrect_path(0, 0, w, h, h / 2.0), fill=s.lin([(0, "#fff6a0"), (0.45, "#ffb01a"), (1, "#b0500a")]),
           stroke=None)
    s.path(rrect_path(6, 2, w - 12, h * 0.32, h * 0.16), fill="#ffffff", stroke=None, op=0.5)
    for x in range(24, w, 36):
        s.path("M%s 0L%s 0L%s %sL%s %sZ" % (f(x), f(x + 12), f(x - 2), f(h), f(x - 14), f(h)), fill="#ffffff",
               stroke=None, op=0.14)
    return s


def roll_button(state):
    """ROLL: green when it may roll, pressed darker, grey while waiting."""
    w, h = ROLL_BTN
    col = {"up": GREEN, "down": dark(GREEN, 0.25), "off": "#7a7484"}[state]
    s = Svg(w, h)
    dy = 3 if state == "down" else 0
    if state != "down":
        s.path(rrect_path(4, 8, w - 6, h - 8, (h - 8) / 2.0), fill="#000000", stroke=None, op=0.35)
    s.group("translate(0 %d)" % dy)
    s.path(rrect_path(2, 2, w - 6, h - 10, (h - 10) / 2.0), fill=s.gold() if state != "off" else s.silver(),
           stroke=OUT, sw=3.5)
    s.path(rrect_path(9, 9, w - 20, h - 24, (h - 24) / 2.0), fill=s.lin([(0, light(col, 0.4)), (0.5, col),
                                                                          (1, dark(col, 0.4))]),
           stroke=dark(col, 0.6), sw=2.5)
    if state != "down":
        s.path(rrect_path(16, 12, w - 34, (h - 24) * 0.4, (h - 24) * 0.2), fill="#ffffff", stroke=None, op=0.3)
    L.word(s, "ROLL", w / 2.0 - 2, h / 2.0 - 5, 30, style=L.WHITE if state != "off" else L.SILVER, max_width=w - 50,
           depth=0.05)
    s.end()
    return s


def skip_button(state):
    """The skip: a diamond with its price, blue; grey while it cannot skip."""
    w, h = SKIP_BTN
    col = {"up": BLUE, "down": dark(BLUE, 0.25), "off": "#7a7484"}[state]
    s = Svg(w, h)
    dy = 3 if state == "down" else 0
    if state != "down":
        s.path(rrect_path(4, 8, w - 6, h - 8, 26), fill="#000000", stroke=None, op=0.35)
    s.group("translate(0 %d)" % dy)
    s.path(rrect_path(2, 2, w - 6, h - 10, 26), fill=s.gold() if state != "off" else s.silver(), stroke=OUT, sw=3.5)
    s.path(rrect_path(9, 9, w - 20, h - 24, 20), fill=s.lin([(0, light(col, 0.4)), (0.5, col), (1, dark(col, 0.4))]),
           stroke=dark(col, 0.6), sw=2.5)
    gem_col = "#5ad0ff" if state != "off" else "#c8c4d0"
    cx, cy = 34, h / 2.0 - 4
    s.poly([(cx - 16, cy - 5), (cx - 9, cy - 14), (cx + 9, cy - 14), (cx + 16, cy - 5), (cx, cy + 16)],
           fill=s.lin([(0, "#ffffff"), (0.5, gem_col), (1, dark(gem_col, 0.4))], 0, 0, 1, 1), stroke=OUT, sw=2.5)
    s.path("M%s %sH%s" % (f(cx - 16), f(cy - 5), f(cx + 16)), fill="none", stroke=dark(gem_col, 0.3), sw=1.5)
    L.word(s, "2", 70, h / 2.0 - 5, 30, style=L.WHITE if state != "off" else L.SILVER, depth=0.05)
    s.end()
    return s


def prize_list():
    """The prize list that unfolds over the roll."""
    w, h = PRIZE_LIST
    s = Svg(w, h)
    s.path(rrect_path(6, 12, w - 8, h - 12, 30), fill="#000000", stroke=None, op=0.4)
    s.path(rrect_path(3, 3, w - 8, h - 12, 30), fill=s.gold(), stroke=OUT, sw=4)
    s.path(rrect_path(14, 14, w - 30, h - 34, 22), fill=s.lin([(0, "#5a2a8a"), (0.5, "#2e1250"), (1, "#1a0830")]),
           stroke=dark(PLUM, 0.5), sw=2.5)
    L.word(s, "ROLL PRIZES", w / 2.0, 44, 30, style=L.GOLD, max_width=w - 120)
    rows = [("000", "5,000,000", "20"), ("777", "777,700", "20"), ("111-999", "111,100-999,900", "10"),
            ("OTHERS", "NUMBER X 100", "")]
    y = 98
    for i, (num, coins, gems) in enumerate(rows):
        ry = y + i * 52
        s.path(rrect_path(28, ry - 22, w - 62, 44, 22), fill="#000000", stroke=None, op=0.25)
        L.word(s, num, 100, ry, 22, style=L.RED if i < 3 else L.SILVER, max_width=136, depth=0.04)
        P.coin(s, 200, ry, 14, emblem="dollar", sw=2)
        L.word(s, coins, 318, ry, 18, style=L.GOLD, max_width=210, depth=0.04)
        if gems:
            gx = 450
            s.poly([(gx - 13, ry - 4), (gx - 7, ry - 12), (gx + 7, ry - 12), (gx + 13, ry - 4), (gx, ry + 13)],
                   fill=s.lin([(0, "#e8fbff"), (0.5, "#5ad0ff"), (1, "#1a5ad0")], 0, 0, 1, 1), stroke=OUT, sw=2)
            L.word(s, gems, 490, ry, 20, style=L.BLUE, depth=0.04)
    return s


def skip_panel():
    """The skip confirmation: two diamonds end the wait."""
    w, h = SKIP_PANEL
    s = Svg(w, h)
    s.path(rrect_path(8, 14, w - 10, h - 14, 36), fill="#000000", stroke=None, op=0.4)
    s.path(rrect_path(4, 4, w - 10, h - 14, 36), fill=s.gold(), stroke=OUT, sw=4)
    s.path(rrect_path(18, 18, w - 38, h - 42, 26), fill=s.rad([(0, "#6a3aa8"), (0.6, PLUM), (1, "#12061e")],
                                                               w / 2.0, h * 0.3, w * 0.7, user=True),
           stroke=dark(PLUM, 0.6), sw=3)
    L.word(s, "SKIP THE WAIT", w / 2.0, 56, 34, style=L.GOLD, max_width=w - 90)
    # a diamond with its price
    cx, cy = w / 2.0 - 58, 138
    s.group("translate(%s %s) scale(0.8) translate(-50 -50)" % (f(cx), f(cy)))
    s.poly([(10, 38), (30, 14), (70, 14), (90, 38), (50, 92)], fill=s.lin([(0, "#e8fbff"), (0.5, "#5ad0ff"),
                                                                          (1, "#1a5ad0")], 0, 0, 1, 1),
           stroke=OUT, sw=4)
    s.path("M10 38H90M30 14L40 38L50 14L60 38L70 14M40 38L50 92L60 38", fill="none", stroke="#2a8ad8", sw=2.5)
    P.sparkle(s, 28, 26, 10)
    s.end()
    L.word(s, "X 2", w / 2.0 + 40, cy, 44, style=L.BLUE)
    L.word(s, "ROLL AGAIN RIGHT NOW", w / 2.0, 206, 20, style=L.WHITE, max_width=w - 110, depth=0.04)
    return s


def cue_banner(text, col):
    w, h = CUE_BANNER
    s = Svg(w, h)
    s.path(rrect_path(4, 10, w - 6, h - 12, (h - 12) / 2.0), fill="#000000", stroke=None, op=0.35)
    s.path(rrect_path(2, 4, w - 6, h - 12, (h - 12) / 2.0), fill=s.gold(), stroke=OUT, sw=3.5)
    s.path(rrect_path(10, 12, w - 22, h - 28, (h - 28) / 2.0), fill=s.lin([(0, light(col, 0.4)), (0.5, col),
                                                                           (1, dark(col, 0.45))]),
           stroke=dark(col, 0.6), sw=2)
    L.word(s, text, w / 2.0, h / 2.0 - 2, 30, style=L.GOLD, max_width=w - 60, depth=0.05)
    for x in (26, w - 28):
        P.sparkle(s, x, 14, 9)
    return s


def cue_arrow():
    s = Svg(70, 84, 100, 120)
    d = "M30 4H70V58H92L50 114L8 58H30Z"
    s.path(d, fill="#000000", stroke=None, op=0.35, extra='transform="translate(3 5)"')
    s.path(d, fill=s.lin([(0, "#fff6c2"), (0.5, "#ffc93a"), (1, "#c4700f")]), stroke=OUT, sw=5)
    s.path("M38 12H50V56", fill="none", stroke="#ffffff", sw=5, op=0.5)
    return s


def cue_glow():
    s = Svg(240, 160)
    s.ellipse(120, 80, 118, 78, fill=s.rad([(0, "#fff2b0", 0.9), (0.5, "#ffb01a", 0.45), (1, "#ffb01a", 0)]),
              stroke=None)
    return s


# ---------------------------------------------------------------- bottom row
def bottom_bar():
    w, h = G.FULL_W, BOTTOM_BAR_H
    s = Svg(w, h)
    s.rect(0, 10, w, h - 10, 0, fill=s.lin([(0, "#5a2a8a"), (0.5, "#2e1250"), (1, "#12061e")]), stroke=None)
    s.rect(0, 4, w, 7, 0, fill=s.gold(), stroke=None)
    s.rect(0, 1, w, 3, 0, fill=OUT, stroke=None, op=0.8)
    s.rect(0, 11, w, 3, 0, fill="#fff4b8", stroke=None, op=0.3)
    return s


def icon_chest(s):
    wood = "#b0641e"
    s.path("M24 50H76V74Q76 77 73 77H27Q24 77 24 74Z", fill=s.sh(wood, 0.35), stroke=OUT, sw=3)
    s.path("M24 50Q24 28 50 28Q76 28 76 50Z", fill=s.sh(light(wood, 0.1), 0.35), stroke=OUT, sw=3)
    for x in (35, 65):
        s.rect(x - 3.5, 29, 7, 48, 1.5, fill=s.gold(), stroke=OUT, sw=2)
    s.rect(22, 47, 56, 7, 1.5, fill=s.gold(), stroke=OUT, sw=2)
    s.path(rrect_path(44, 49, 12, 14, 3), fill=s.gold(), stroke=OUT, sw=2)


def icon_friends(s):
    for cx, k in ((38, 0.8), (58, 1.0)):
        s.circle(cx, 40 - 2 * k, 9 * k, fill="#ffffff", stroke=OUT, sw=2.5)
        s.path("M%s 72Q%s %s %s 72Z" % (f(cx - 16 * k), f(cx), f(46 - 2 * k), f(cx + 16 * k)), fill="#ffffff",
               stroke=OUT, sw=2.5)


def icon_share(s):
    pts_ = [(36, 50), (64, 34), (64, 66)]
    s.path("M36 50L64 34M36 50L64 66", fill="none", stroke=OUT, sw=8)
    s.path("M36 50L64 34M36 50L64 66", fill="none", stroke="#ffffff", sw=4)
    for x, y in pts_:
        s.circle(x, y, 9, fill="#ffffff", stroke=OUT, sw=2.5)


def icon_gift(s):
    s.rect(28, 46, 44, 30, 3, fill=s.sh("#e0203a", 0.35), stroke=OUT, sw=3)
    s.rect(24, 38, 52, 12, 3, fill=s.sh("#ff4a5a", 0.35), stroke=OUT, sw=3)
    s.rect(45, 38, 10, 38, 1, fill=s.gold(), stroke=OUT, sw=2)
    s.path("M50 38Q34 20 30 32Q28 40 50 38Q72 40 70 32Q66 20 50 38Z", fill=s.gold(), stroke=OUT, sw=2.5)


def icon_video(s):
    """A film screen with a play mark: watch a video for coins."""
    s.path(rrect_path(22, 30, 56, 40, 6), fill=s.sh("#2a1a3a", 0.3), stroke=OUT, sw=3)
    s.path(rrect_path(27, 35, 46, 30, 3), fill=s.rad([(0, "#8ad8ff"), (1, "#2a6ad8")], 0.4, 0.35, 0.8), stroke=None)
    s.path("M44 40L60 50L44 60Z", fill="#ffffff", stroke=OUT, sw=2.5)
    s.rect(40, 70, 20, 5, 2, fill=s.gold(), stroke=OUT, sw=2)


def video_badge():
    """The coins a watched video pays, on the corner of its button."""
    s = Svg(60, 60, 100, 100)
    s.poly(star_points(51, 53, 46, 36, 14), fill="#000000", stroke=None, op=0.3)
    s.poly(star_points(50, 50, 46, 36, 14), fill=s.lin([(0, "#7aff8a"), (0.5, "#1a9a2a"), (1, "#06400e")]),
           stroke=OUT, sw=3.5)
    L.word(s, "10K", 50, 50, 26, style=L.GOLD, max_width=62, depth=0.05)
    return s


def reward_badge():
    """The coins a first log-in pays, on the corner of its button."""
    s = Svg(60, 60, 100, 100)
    s.poly(star_points(51, 53, 46, 36, 14), fill="#000000", stroke=None, op=0.3)
    s.poly(star_points(50, 50, 46, 36, 14), fill=s.lin([(0, "#ff7a5a"), (0.5, "#e0203a"), (1, "#7a0614")]),
           stroke=OUT, sw=3.5)
    L.word(s, "30K", 50, 50, 26, style=L.GOLD, max_width=62, depth=0.05)
    return s


def offer_badge():
    s = Svg(56, 56, 100, 100)
    s.circle(51, 53, 42, fill="#000000", stroke=None, op=0.3)
    s.circle(50, 50, 42, fill=s.gold(), stroke=OUT, sw=4)
    s.circle(50, 50, 33, fill=s.rad([(0, "#7aff8a"), (0.6, "#1a9a2a"), (1, "#06400e")], 0.5, 0.35, 0.65),
             stroke=OUT, sw=2.5)
    L.word(s, "X2", 50, 50, 30, style=L.GOLD, max_width=50, depth=0.05)
    return s


def offer_ribbon():
    w, h = 140, 40
    s = Svg(w, h)
    col = "#d0186a"
    s.poly([(0, 6), (w, 6), (w - 14, h / 2.0 + 3), (w, h), (0, h), (14, h / 2.0 + 3)], fill=s.sh(col, 0.35),
           stroke=OUT, sw=3)
    L.word(s, "OFFER", w / 2.0, h / 2.0 + 3, 20, style=L.GOLD, max_width=w - 44, depth=0.05)
    return s


# ---------------------------------------------------------------- placeholder
def placeholder_badge():
    """Gear and spanner: the feature is on its way."""
    s = Svg(96, 96, 100, 100)
    s.circle(51, 54, 44, fill="#000000", stroke=None, op=0.3)
    s.circle(50, 50, 44, fill=s.gold(), stroke=OUT, sw=3.5)
    s.circle(50, 50, 36, fill=s.rad([(0, "#7ad0ff"), (0.6, "#1a6ad0"), (1, "#0a2a6a")], 0.5, 0.35, 0.65),
             stroke=OUT, sw=2.5)
    pts_ = []
    for i in range(16):
        a = math.radians(i * 22.5)
        r = 24 if i % 2 == 0 else 18
        pts_.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    s.poly(pts_, fill="#ffffff", stroke=OUT, sw=3)
    s.circle(50, 50, 7, fill="#1a6ad0", stroke=OUT, sw=2.5)
    return s


def build(svg):
    """Writes every picture through svg(relative path, Svg)."""
    svg("lobby/roll/table_bg.svg", table())
    svg("lobby/roll/table_digit_window.svg", digit_window())
    svg("lobby/roll/table_digit_shade.svg", digit_shade())
    for d in range(10):
        svg("lobby/roll/roll_digit_%d.svg" % d, roll_digit(d))
    svg("lobby/roll/table_progress_track.svg", bar_track())
    svg("lobby/roll/table_progress_fill.svg", bar_fill())
    for state in ("up", "down", "off"):
        svg("lobby/roll/table_roll_btn_%s.svg" % state, roll_button(state))
        svg("lobby/roll/table_skip_btn_%s.svg" % state, skip_button(state))
    svg("lobby/roll/table_prize_list.svg", prize_list())
    svg("lobby/roll/roll_skip_panel.svg", skip_panel())
    for name, label in (("roll_try_btn", "SKIP"), ("roll_next_btn", "LATER")):
        col = GREEN if name == "roll_try_btn" else RED
        svg("lobby/roll/%s.svg" % name, pill_button(label, col, False, w=220, h=84))
        svg("lobby/roll/%s_down.svg" % name, pill_button(label, col, True, w=220, h=84))
    svg("lobby/roll/roll_cue_first.svg", cue_banner("YOUR FIRST ROLL!", "#d0186a"))
    svg("lobby/roll/roll_cue_ready.svg", cue_banner("FREE ROLL READY!", "#1a9a2a"))
    svg("lobby/roll/roll_cue_arrow.svg", cue_arrow())
    svg("lobby/roll/roll_cue_glow.svg", cue_glow())
    svg("lobby/lobby_bottom_bar.svg", bottom_bar())
    buttons = {"lobby_treasure_btn": (icon_chest, PURPLE), "lobby_social_btn": (icon_friends, BLUE),
               "lobby_share_btn": (icon_share, ORANGE), "lobby_offer_btn": (icon_gift, GREEN),
               "lobby_video_btn": (icon_video, RED)}
    for name, (icon, col) in buttons.items():
        svg("buttons/%s.svg" % name, round_button(icon, col, False, size=OFFER_BTN))
        svg("buttons/%s_down.svg" % name, round_button(icon, col, True, size=OFFER_BTN))
    svg("lobby/lobby_reward_badge.svg", reward_badge())
    svg("lobby/lobby_video_badge.svg", video_badge())
    svg("lobby/lobby_offer_badge.svg", offer_badge())
    svg("lobby/lobby_offer_ribbon.svg", offer_ribbon())
    svg("lobby/placeholder_badge.svg", placeholder_badge())
