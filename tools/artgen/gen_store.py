"""The coin store's pictures (assets/art/ui/store/): the panel and its page
well, the row plates, the page tabs, the focus ring, the bonus tag, the
price button and the package pictures, which grow from a few coins (or
gems) on the smallest row to a heap on the biggest, so the rows read by
size before their figures are read."""

import math

from svglib import Svg, OUT, light, dark, rrect_path, star_points
import letters as L
import parts as P

DIR = "ui/store/"
PLUM = "#3a1a5a"
GEM = "#3ab8ff"


def store_panel(w=1120, h=720, col=PLUM):
    """The store's frame: a gold-rimmed plum panel, a shade deeper than the
    dialogs so the bright rows stand out."""
    s = Svg(w, h)
    s.path(rrect_path(10, 16, w - 12, h - 16, 44), fill="#000000", stroke=None, op=0.4)
    s.path(rrect_path(4, 4, w - 12, h - 16, 44), fill=s.gold(), stroke=OUT, sw=4)
    s.path(rrect_path(22, 22, w - 46, h - 50, 30),
           fill=s.rad([(0, light(col, 0.25)), (0.65, col), (1, dark(col, 0.55))], w / 2, h * 0.25, max(w, h) * 0.75,
                      user=True), stroke=dark(col, 0.6), sw=3)
    s.path(rrect_path(32, 32, w - 66, h - 70, 24), fill="none", stroke="#fff4b8", sw=2, op=0.3)
    for x, y in ((22, 22), (w - 30, 22), (22, h - 34), (w - 30, h - 34)):
        s.circle(x, y, 13, fill=s.ball("#e0203a"), stroke=OUT, sw=2.5)
    return s


def page_well(w=1040, h=520):
    """The sunken well that holds one page of rows."""
    s = Svg(w, h)
    s.path(rrect_path(2, 2, w - 4, h - 4, 22), fill=s.lin([(0, "#1a0a2a"), (1, "#2a1240")]), stroke=OUT, sw=3)
    s.path(rrect_path(8, 8, w - 16, 16, 8), fill="#000000", stroke=None, op=0.25)
    return s


def row_plate(best, w=1000, h=78):
    """One package's plate; the best-value row is warm gold, the rest violet."""
    s = Svg(w, h)
    col = "#c8861a" if best else "#5a2a8a"
    s.path(rrect_path(3, 6, w - 4, h - 6, 18), fill="#000000", stroke=None, op=0.35)
    s.path(rrect_path(2, 2, w - 6, h - 8, 18),
           fill=s.lin([(0, light(col, 0.35)), (0.5, col), (1, dark(col, 0.4))]), stroke=OUT, sw=3)
    s.path(rrect_path(12, 6, w - 26, (h - 8) * 0.36, 12), fill="#ffffff", stroke=None, op=0.16)
    return s


def focus_ring(w=1016, h=92):
    """A bright gold ring around the focused row, drawn with a dark edge so
    it shows on the gold best-value plate too."""
    s = Svg(w, h)
    s.path(rrect_path(5, 5, w - 10, h - 10, 24), fill="none", stroke=OUT, sw=9)
    s.path(rrect_path(5, 5, w - 10, h - 10, 24), fill="none", stroke="#ffe066", sw=5)
    for x in (30, w - 30):
        P.sparkle(s, x, 10, 12)
    return s


def tab(word, on, w=300, h=70):
    col = "#d8283a" if on else "#4a2270"
    s = Svg(w, h)
    s.path(rrect_path(4, 8, w - 6, h - 8, 22), fill="#000000", stroke=None, op=0.35)
    s.path(rrect_path(2, 2, w - 6, h - 10, 22), fill=s.gold() if on else s.silver(), stroke=OUT, sw=3)
    s.path(rrect_path(10, 9, w - 22, h - 25, 16), fill=s.lin([(0, light(col, 0.4)), (0.5, col), (1, dark(col, 0.4))]),
           stroke=dark(col, 0.6), sw=2)
    L.word(s, word, w / 2.0 - 2, h / 2.0 - 5, 26, style=L.GOLD if on else L.SILVER, max_width=w - 50, depth=0.04)
    return s


def bonus_tag(w=150, h=54):
    """A red flag for the extra the package gives ("+300%", live text)."""
    s = Svg(w, h)
    pts = [(14, 4), (w - 4, 4), (w - 18, h / 2.0), (w - 4, h - 6), (14, h - 6), (4, h / 2.0)]
    s.poly([(x + 2, y + 3) for x, y in pts], fill="#000000", stroke=None, op=0.3)
    s.poly(pts, fill=s.lin([(0, "#ff7a5a"), (0.5, "#e0203a"), (1, "#8a0a1a")]), stroke=OUT, sw=3)
    s.path("M18 10H%d" % (w - 26), fill="none", stroke="#ffffff", sw=3, op=0.3)
    return s


def price_button(down, w=230, h=80):
    """The green pill the price is written on."""
    col = "#2fb84a"
    s = Svg(w, h)
    dy = 3 if down else 0
    if not down:
        s.path(rrect_path(4, 8, w - 6, h - 8, (h - 8) / 2.0), fill="#000000", stroke=None, op=0.35)
    s.group("translate(0 %d)" % dy)
    s.path(rrect_path(2, 2, w - 6, h - 10, (h - 10) / 2.0), fill=s.gold(), stroke=OUT, sw=3.5)
    base = dark(col, 0.25) if down else col
    s.path(rrect_path(10, 9, w - 22, h - 25, (h - 25) / 2.0),
           fill=s.lin([(0, light(base, 0.4)), (0.5, base), (1, dark(base, 0.4))]), stroke=dark(base, 0.6), sw=2.5)
    if not down:
        s.path(rrect_path(18, 13, w - 38, (h - 25) * 0.38, (h - 25) * 0.19), fill="#ffffff", stroke=None, op=0.3)
    s.end()
    return s


def strike(w=160, h=12):
    """The line through a regular amount."""
    s = Svg(w, h)
    s.path("M4 %dL%d %d" % (h - 3, w - 4, 3), fill="none", stroke=OUT, sw=6)
    s.path("M4 %dL%d %d" % (h - 3, w - 4, 3), fill="none", stroke="#ff4a4a", sw=3)
    return s


def _heap(n, r):
    """Positions of n pieces piled in a pyramid inside a 200 x 160 box."""
    rows, left = [], n
    width = 1
    while sum(rows) + width <= n:
        rows.append(width)
        width += 1
    if sum(rows) < n:
        rows.append(n - sum(rows))
    rows = list(reversed(sorted(rows)))
    out = []
    for i, count in enumerate(rows):
        y = 140 - i * r * 1.05
        x0 = 100 - (count - 1) * r * 0.95
        for k in range(count):
            out.append((x0 + k * r * 1.9, y))
    return out


def coin_tier(level):
    """Coins for row `level` (1 smallest .. 6 biggest)."""
    n = [1, 3, 4, 6, 10, 15][level - 1]
    r = [36, 32, 30, 28, 24, 21][level - 1]
    s = Svg(120, 96, 200, 160)
    for x, y in _heap(n, r):
        P.coin(s, x, y - r * 0.4, r, emblem="star", sw=3)
    if level >= 4:
        P.sparkle(s, 168, 36, 16)
    if level >= 6:
        P.sparkle(s, 34, 52, 12)
    return s


def _diamond(s, cx, cy, r):
    pts = [(cx - r, cy - r * 0.25), (cx - r * 0.55, cy - r * 0.75), (cx + r * 0.55, cy - r * 0.75),
           (cx + r, cy - r * 0.25), (cx, cy + r * 0.95)]
    s.poly(pts, fill=s.lin([(0, "#e8fbff"), (0.5, GEM), (1, "#1a5ad0")], 0, 0, 1, 1), stroke=OUT, sw=3)
    s.path("M%.1f %.1fH%.1fM%.1f %.1fL%.1f %.1fL%.1f %.1f" % (cx - r, cy - r * 0.25, cx + r, cx - r * 0.35,
                                                          cy - r * 0.25, cx, cy + r * 0.95, cx + r * 0.35,
                                                          cy - r * 0.25),
           fill="none", stroke="#2a8ad8", sw=1.8)
    s.poly([(cx - r * 0.55, cy - r * 0.75), (cx - r * 0.35, cy - r * 0.25), (cx, cy - r * 0.75)], fill="#ffffff",
           stroke=None, op=0.55)


def diamond_tier(level):
    n = [1, 2, 3, 5, 7, 10][level - 1]
    r = [38, 34, 32, 28, 25, 22][level - 1]
    s = Svg(120, 96, 200, 160)
    for x, y in _heap(n, r):
        _diamond(s, x, y - r * 0.5, r)
    for i in range(min(level, 3)):
        P.sparkle(s, 40 + i * 62, 26 + (i % 2) * 14, 12 - i * 2)
    return s


def store_word(w=420, h=80):
    """STORE in gold for the title ribbon."""
    s = Svg(w, h)
    L.word(s, "STORE", w / 2.0, h / 2.0 - 4, 50, style=L.GOLD, max_width=w - 20, depth=0.06)
    return s


def offer_panel(w=720, h=460, col="#7a1a4a"):
    """The first-purchase offer's panel: a warm rose frame with rays behind
    the heap, so it reads as a one-time gift rather than a store page."""
    s = Svg(w, h)
    s.path(rrect_path(10, 16, w - 12, h - 16, 40), fill="#000000", stroke=None, op=0.4)
    s.path(rrect_path(4, 4, w - 12, h - 16, 40), fill=s.gold(), stroke=OUT, sw=4)
    s.path(rrect_path(20, 20, w - 42, h - 46, 28),
           fill=s.rad([(0, light(col, 0.35)), (0.6, col), (1, dark(col, 0.55))], w / 2, h * 0.35, max(w, h) * 0.7,
                      user=True), stroke=dark(col, 0.6), sw=3)
    cx, cy = w / 2.0, h * 0.42
    for i in range(16):
        a = math.radians(i * 22.5)
        b = math.radians(i * 22.5 + 9)
        s.poly([(cx, cy), (cx + math.cos(a) * 260, cy + math.sin(a) * 170), (cx + math.cos(b) * 260,
                                                                              cy + math.sin(b) * 170)],
               fill="#ffe9a8", stroke=None, op=0.12)
    s.poly(star_points(w - 70, 64, 26, 10, 5), fill="#ffe066", stroke=OUT, sw=2.5)
    return s


def build(write, themes, theme_module):
    write(DIR + "store_panel.svg", store_panel())
    write(DIR + "store_page_well.svg", page_well())
    write(DIR + "store_row.svg", row_plate(False))
    write(DIR + "store_row_best.svg", row_plate(True))
    write(DIR + "store_focus.svg", focus_ring())
    write(DIR + "store_tab_coins.svg", tab("COINS", False))
    write(DIR + "store_tab_coins_on.svg", tab("COINS", True))
    write(DIR + "store_tab_diamonds.svg", tab("DIAMONDS", False))
    write(DIR + "store_tab_diamonds_on.svg", tab("DIAMONDS", True))
    write(DIR + "store_bonus_tag.svg", bonus_tag())
    write(DIR + "store_price_btn.svg", price_button(False))
    write(DIR + "store_price_btn_down.svg", price_button(True))
    write(DIR + "store_strike.svg", strike())
    write(DIR + "store_word.svg", store_word())
    write(DIR + "store_offer_panel.svg", offer_panel())
    for level in range(1, 7):
        write(DIR + "store_coins_%d.svg" % level, coin_tier(level))
        write(DIR + "store_diamonds_%d.svg" % level, diamond_tier(level))
