"""Pictures of the reward screens: the daily ladder's panel, marks and the
seven days' prize pictures (each shows its own amount), and
the rotary table's card wheel, pointer, felt, bet buttons and offer.

The wheel has twelve 30-degree sectors, spade, diamond, club, heart three
times round. Sector k covers the angles 30k .. 30k+30 measured
anticlockwise from the top of the picture, so a wheel turned clockwise by
A degrees shows the sector of A under the pointer at the top, and a further
30 degrees brings the next suit in that order.
"""

import math
from svglib import Svg, OUT, light, dark, rrect_path
import letters as L
import parts as P

DIR = "ui/rewards/"
RED = "#d8283a"
BLACK = "#24182c"
SUITS = ["spade", "diamond", "club", "heart"]
WHEEL = 560


# ---------------------------------------------------------------- suits
def heart_path(cx, cy, r):
    return ("M%.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1f C%.1f %.1f %.1f %.1f %.1f %.1fZ"
            % (cx, cy + r * 0.95, cx - r * 1.45, cy - r * 0.05, cx - r * 0.6, cy - r * 1.15, cx, cy - r * 0.45,
               cx + r * 0.6, cy - r * 1.15, cx + r * 1.45, cy - r * 0.05, cx, cy + r * 0.95))


def suit(s, kind, cx, cy, r, col=None, sw=3):
    red = kind in ("heart", "diamond")
    col = col or (RED if red else BLACK)
    fill = s.lin([(0, light(col, 0.45)), (0.55, col), (1, dark(col, 0.45))])
    if kind == "heart":
        s.path(heart_path(cx, cy, r), fill=fill, stroke=OUT, sw=sw)
    elif kind == "diamond":
        s.poly([(cx, cy - r * 1.15), (cx + r * 0.8, cy), (cx, cy + r * 1.15), (cx - r * 0.8, cy)], fill=fill,
               stroke=OUT, sw=sw)
    elif kind == "spade":
        # an upside-down heart on a flared stem
        s.poly([(cx, cy + r * 0.2), (cx + r * 0.42, cy + r * 1.05), (cx - r * 0.42, cy + r * 1.05)], fill=fill,
               stroke=OUT, sw=sw)
        s.group("rotate(180 %.1f %.1f)" % (cx, cy - r * 0.05))
        s.path(heart_path(cx, cy - r * 0.05, r * 0.92), fill=fill, stroke=OUT, sw=sw)
        s.end()
    else:  # club
        s.poly([(cx, cy + r * 0.1), (cx + r * 0.42, cy + r * 1.05), (cx - r * 0.42, cy + r * 1.05)], fill=fill,
               stroke=OUT, sw=sw)
        for dx, dy in ((0, -0.5), (-0.52, 0.15), (0.52, 0.15)):
            s.circle(cx + dx * r, cy + dy * r, r * 0.46, fill=fill, stroke=OUT, sw=sw)
        s.circle(cx, cy, r * 0.3, fill=col, stroke=None)
    # gloss
    s.ellipse(cx - r * 0.3, cy - r * 0.45, r * 0.22, r * 0.12, fill="#ffffff", stroke=None, op=0.5, rot=-35)


# ---------------------------------------------------------------- wheel
def _at(cx, cy, rad, deg):
    """Point at `deg` anticlockwise from the top, `rad` from the centre."""
    a = math.radians(deg)
    return cx - rad * math.sin(a), cy - rad * math.cos(a)


def wheel():
    n = WHEEL
    c = n / 2.0
    s = Svg(n, n)
    s.circle(c + 4, c + 7, c - 6, fill="#000000", stroke=None, op=0.35)
    s.circle(c, c, c - 8, fill=s.gold(), stroke=OUT, sw=4)
    ro = c - 30
    for k in range(12):
        kind = SUITS[k % 4]
        col = RED if kind in ("heart", "diamond") else BLACK
        a0, a1 = 30 * k, 30 * (k + 1)
        x0, y0 = _at(c, c, ro, a0)
        x1, y1 = _at(c, c, ro, a1)
        d = "M%.1f %.1f L%.1f %.1f A%.1f %.1f 0 0 0 %.1f %.1f Z" % (c, c, x0, y0, ro, ro, x1, y1)
        s.path(d, fill=s.rad([(0, dark(col, 0.3)), (0.7, col), (1, light(col, 0.25))], user=True, cx=c, cy=c, r=ro),
               stroke=dark("#c4700f", 0.2), sw=3)
        # the suit, its top outwards
        mid = a0 + 15
        s.group("rotate(%.1f %.1f %.1f)" % (-mid, c, c))
        suit(s, kind, c, c - ro * 0.72, 30, col="#ffffff" if col == BLACK else "#fff2d8", sw=3)
        s.end()
    # studs between the sectors on the rim
    for k in range(12):
        x, y = _at(c, c, c - 19, 30 * k)
        s.circle(x, y, 6, fill="#fff6c2", stroke=OUT, sw=2)
    s.circle(c, c, ro * 0.34, fill=s.gold(), stroke=OUT, sw=4)
    s.circle(c, c, ro * 0.26, fill=s.rad([(0, "#ff6a7a"), (0.7, "#a8101e"), (1, "#5a0610")]), stroke=OUT, sw=3)
    # no light over the face: it would turn with the wheel
    return s


def pointer():
    w, h = 90, 130
    s = Svg(w, h)
    tip = (w / 2.0, h - 6)
    body = [(12, 40), (w - 12, 40), tip]
    s.poly([(x + 3, y + 4) for x, y in body], fill="#000000", stroke=None, op=0.35)
    s.poly(body, fill=s.gold(), stroke=OUT, sw=4)
    s.circle(w / 2.0, 38, 30, fill=s.gold(), stroke=OUT, sw=4)
    s.circle(w / 2.0, 38, 16, fill=s.rad([(0, "#ff8a9a"), (0.7, "#c8101e"), (1, "#5a0610")]), stroke=OUT, sw=2.5)
    P.sparkle(s, w / 2.0 - 6, 32, 6)
    return s


def felt():
    w, h = 1700, 768
    s = Svg(w, h)
    s.rect(0, 0, w, h, 0, fill=s.rad([(0, "#1f8a4a"), (0.6, "#0c5a2e"), (1, "#032012")], cx=0.5, cy=0.45, r=0.75),
           stroke=None)
    # a faint diamond lattice in the cloth
    for i in range(-8, 30):
        x = i * 80
        s.line([(x, 0), (x + h, h)], stroke="#ffffff", sw=1.5, op=0.05)
        s.line([(x + h, 0), (x, h)], stroke="#ffffff", sw=1.5, op=0.05)
    for k in range(0, w, 120):
        suit(s, SUITS[(k // 120) % 4], k + 60, 742, 10, col="#0a4a24", sw=0)
    s.rect(0, 0, w, 18, 0, fill=s.gold(), stroke=OUT, sw=2)
    s.rect(0, h - 18, w, 18, 0, fill=s.gold(), stroke=OUT, sw=2)
    return s


def stake_plate():
    w, h = 420, 96
    s = Svg(w, h)
    s.path(rrect_path(6, 8, w - 8, h - 10, 40), fill="#000000", stroke=None, op=0.35)
    s.path(rrect_path(3, 3, w - 8, h - 10, 40), fill=s.gold(), stroke=OUT, sw=4)
    s.path(rrect_path(13, 12, w - 28, h - 28, 32), fill=s.lin([(0, "#2a1440"), (1, "#0a0414")]), stroke=None)
    s.path(rrect_path(18, 14, w - 38, (h - 28) * 0.4, 20), fill="#ffffff", stroke=None, op=0.08)
    return s


def colour_button(red, down):
    w, h = 260, 96
    col = RED if red else "#3a2a4a"
    s = Svg(w, h)
    dy = 3 if down else 0
    if not down:
        s.path(rrect_path(5, 9, w - 8, h - 10, 42), fill="#000000", stroke=None, op=0.35)
    s.group("translate(0 %d)" % dy)
    s.path(rrect_path(3, 3, w - 8, h - 12, 42), fill=s.gold(), stroke=OUT, sw=4)
    face = dark(col, 0.25) if down else col
    s.path(rrect_path(11, 10, w - 24, h - 26, 34), fill=s.sh(face, 0.4), stroke=dark(col, 0.5), sw=2)
    s.path(rrect_path(18, 12, w - 38, (h - 26) * 0.42, 22), fill="#ffffff", stroke=None, op=0.22)
    suit(s, "heart" if red else "spade", 44, h / 2.0 - 4, 20, col="#ffffff" if not red else "#fff2d8", sw=2.5)
    L.word(s, "RED" if red else "BLACK", 148, h / 2.0 - 5, 34, style=L.WHITE, max_width=150, depth=0.05)
    s.end()
    return s


def suit_button(kind, down):
    n = 124
    c = n / 2.0
    s = Svg(n, n)
    dy = 3 if down else 0
    if not down:
        s.circle(c + 3, c + 5, c - 6, fill="#000000", stroke=None, op=0.35)
    s.group("translate(0 %d)" % dy)
    s.circle(c, c, c - 6, fill=s.gold(), stroke=OUT, sw=4)
    face = "#f4ecdc" if not down else "#c8bca8"
    s.circle(c, c, c - 16, fill=s.rad([(0, "#ffffff"), (0.7, face), (1, dark(face, 0.2))]), stroke=dark(face, 0.4),
             sw=2)
    suit(s, kind, c, c - 2, 30)
    s.end()
    return s


def multiple_badge(text, col):
    w, h = 110, 56
    s = Svg(w, h)
    s.path(rrect_path(3, 5, w - 6, h - 8, 22), fill="#000000", stroke=None, op=0.3)
    s.path(rrect_path(2, 2, w - 6, h - 8, 22), fill=s.sh(col, 0.4), stroke=OUT, sw=3)
    L.word(s, text, w / 2.0 - 1, h / 2.0 - 4, 30, style=L.GOLD, max_width=w - 24, depth=0.05)
    return s


def title(text, w=520, h=96):
    s = Svg(w, h)
    L.word(s, text, w / 2.0, h / 2.0 - 6, 62, style=L.GOLD, max_width=w - 30)
    return s


# ---------------------------------------------------------------- daily
def daily_panel():
    w, h = 1240, 560
    s = Svg(w, h)
    s.path(rrect_path(10, 16, w - 14, h - 18, 40), fill="#000000", stroke=None, op=0.4)
    s.path(rrect_path(4, 4, w - 14, h - 18, 40), fill=s.gold(), stroke=OUT, sw=5)
    s.path(rrect_path(20, 20, w - 46, h - 50, 28),
           fill=s.lin([(0, "#5a1a7a"), (0.5, "#32104a"), (1, "#18062a")]), stroke=dark("#5a1a7a", 0.5), sw=3)
    s.path(rrect_path(30, 26, w - 66, 90, 22), fill="#ffffff", stroke=None, op=0.07)
    for x in (60, w - 74):
        P.sparkle(s, x, 60, 14)
    return s


def check_mark():
    n = 72
    s = Svg(n, n)
    s.circle(n / 2.0 + 2, n / 2.0 + 3, 31, fill="#000000", stroke=None, op=0.35)
    s.circle(n / 2.0, n / 2.0, 31, fill=s.sh("#2fb84a", 0.45), stroke=OUT, sw=3.5)
    s.line([(20, 37), (31, 48), (53, 24)], stroke="#ffffff", sw=8)
    s.line([(20, 37), (31, 48), (53, 24)], stroke=OUT, sw=2, op=0.0)
    return s


def ribbon(text, col, w=150, h=44):
    s = Svg(w, h)
    s.poly([(0, 6), (w, 6), (w - 12, h / 2.0 + 3), (w, h), (0, h), (12, h / 2.0 + 3)], fill=dark(col, 0.5),
           stroke=OUT, sw=2.5)
    s.path(rrect_path(10, 2, w - 20, h - 8, 8), fill=s.sh(col, 0.4), stroke=OUT, sw=3)
    L.word(s, text, w / 2.0, h / 2.0 - 4, 22, style=L.WHITE, max_width=w - 34, depth=0.04)
    return s


def card_band():
    """The light band across the top of a day's card that carries its day."""
    w, h = 128, 34
    s = Svg(w, h)
    s.path(rrect_path(2, 2, w - 4, h - 4, 12), fill=s.lin([(0, "#fffaf0"), (1, "#f0d9a8")]), stroke=OUT, sw=2.5)
    return s


# The ladder's prizes as the pictures print them: coins, then diamonds.
DAILY_PRIZES = ["50K", "100K", "200K", "500K", "1M", "2M", "30"]


def daily_prize(day):
    """Day `day`'s prize: a pile of coins that grows along the ladder (the
    seventh a heap of diamonds) under a plate with the day's own amount."""
    w, h = 150, 130
    s = Svg(w, h)
    s.circle(75, 58, 56, fill=s.rad([(0, "#fff6c8", 0.55), (1, "#fff6c8", 0)]), stroke=None)
    if day == 7:
        for x, y, r in ((46, 66, 22), (104, 66, 22), (75, 50, 28)):
            P.gem(s, x, y, r, "#3ac8ff", cut="diamond", sw=2.5)
    else:
        # one coin for day 1, up to six for day 6, stacked from the back
        spots = [(75, 62), (52, 70), (98, 70), (63, 44), (87, 44), (75, 28)][:day]
        for x, y in sorted(spots, key=lambda p: p[1]):
            P.coin(s, x, y, 24, emblem="dollar", sw=2.5)
    plate_w = 118
    s.path(rrect_path((w - plate_w) / 2.0, 90, plate_w, 34, 17), fill="#000000", stroke=None, op=0.35)
    s.path(rrect_path((w - plate_w) / 2.0, 87, plate_w, 34, 17),
           fill=s.lin([(0, "#4a1a6a"), (1, "#1a0630")]), stroke=OUT, sw=2.5)
    L.word(s, DAILY_PRIZES[day - 1], w / 2.0, 104, 20, style=L.BLUE if day == 7 else L.GOLD,
           max_width=plate_w - 20)
    return s


def shade():
    s = Svg(16, 16)
    s.rect(0, 0, 16, 16, 0, fill="#0e060a", stroke=None)
    return s


def build(write, themes=None, theme_module=None):
    write(DIR + "rotary_wheel.svg", wheel())
    write(DIR + "rotary_pointer.svg", pointer())
    write(DIR + "rotary_felt.svg", felt())
    write(DIR + "rotary_stake_plate.svg", stake_plate())
    for red, name in ((True, "red"), (False, "black")):
        write(DIR + "rotary_btn_%s.svg" % name, colour_button(red, False))
        write(DIR + "rotary_btn_%s_down.svg" % name, colour_button(red, True))
    for kind in SUITS:
        write(DIR + "rotary_btn_%s.svg" % kind, suit_button(kind, False))
        write(DIR + "rotary_btn_%s_down.svg" % kind, suit_button(kind, True))
    write(DIR + "rotary_x2.svg", multiple_badge("X2", "#d0186a"))
    write(DIR + "rotary_x4.svg", multiple_badge("X4", "#2a5ad8"))
    write(DIR + "rotary_title.svg", title("DOUBLE OR NOTHING", 640))
    write(DIR + "rotary_buyback_title.svg", title("BUY BACK", 420, 80))
    write(DIR + "daily_panel.svg", daily_panel())
    write(DIR + "daily_title.svg", title("DAILY BONUS", 480))
    write(DIR + "daily_check.svg", check_mark())
    write(DIR + "daily_today_tag.svg", ribbon("TODAY", "#e0106a"))
    write(DIR + "daily_tomorrow_tag.svg", ribbon("TOMORROW", "#2a6ad8", 170))
    write(DIR + "daily_card_band.svg", card_band())
    for d in range(1, 8):
        write(DIR + "daily_prize%d.svg" % d, daily_prize(d))
    write(DIR + "reward_shade.svg", shade())
