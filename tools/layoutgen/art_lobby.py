"""Pictures of the lobby map and its dialogs: the lock, level and download
badges over a machine, the focus ring, the page arrows, the promotion
billboard and the dialogs' titles, icons and buttons.

Same look as the rest of the art (tools/artgen): dark plum outline, top-lit
gradients, polished gold rims, lettering from letters.py.
"""

import math

from svglib import Svg, OUT, light, dark, star_points, rrect_path, f
import letters as L
import parts as P
from gen_ui import pill_button

PLUM = "#3a1a6a"

# Badges sit on a machine picture of 230 x 270 (art_chrome.machine); the
# layouts place them from the picture's bottom left.
LOCK_BADGE = 118
LEVEL_PLATE = (196, 58)
DOWNLOAD_BADGE = 118
FOCUS_RING = (286, 330)
ARROW = (150, 178)
PROM_FRAME = (330, 230)


def lock_badge():
    """A gold padlock on a dark medallion: the machine is not open yet."""
    size = LOCK_BADGE
    s = Svg(size, size, 100, 100)
    s.circle(51, 54, 46, fill="#000000", stroke=None, op=0.4)
    s.circle(50, 50, 46, fill=s.gold(), stroke=OUT, sw=3.5)
    s.circle(50, 50, 38, fill=s.rad([(0, "#5a3a7a"), (0.7, "#2a1040"), (1, "#12061e")], 0.5, 0.35, 0.7),
             stroke=dark(PLUM, 0.6), sw=2.5)
    # shackle, then the body over its ends
    s.path("M35 50V38C35 18 65 18 65 38V50", fill="none", stroke=OUT, sw=13)
    s.path("M35 50V38C35 18 65 18 65 38V50", fill="none", stroke=s.silver(), sw=7)
    s.path("M38 36C40 26 46 23 50 23", fill="none", stroke="#ffffff", sw=2.5, op=0.6)
    s.path(rrect_path(26, 46, 48, 36, 7), fill=s.gold(), stroke=OUT, sw=3.5)
    s.path(rrect_path(31, 50, 38, 9, 4), fill="#ffffff", stroke=None, op=0.3)
    s.circle(50, 62, 5.5, fill="#3a2206", stroke=None)
    s.path("M47.5 63H52.5L54 74H46Z", fill="#3a2206", stroke=None)
    s.path("M24 34Q50 8 76 34Q50 24 24 34Z", fill="#ffffff", stroke=None, op=0.18)
    return s


def level_plate():
    """The plate under a locked machine: LEVEL and room for the number."""
    w, h = LEVEL_PLATE
    s = Svg(w, h)
    s.path(rrect_path(4, 7, w - 6, h - 8, (h - 8) / 2.0), fill="#000000", stroke=None, op=0.4)
    s.path(rrect_path(2, 2, w - 6, h - 8, (h - 8) / 2.0), fill=s.gold(), stroke=OUT, sw=3.5)
    s.path(rrect_path(9, 8, w - 20, h - 20, (h - 20) / 2.0),
           fill=s.lin([(0, "#4a2a6a"), (0.5, "#24103e"), (1, "#12061e")]), stroke=dark(PLUM, 0.6), sw=2)
    s.path(rrect_path(16, 11, w - 34, (h - 20) * 0.35, (h - 20) * 0.17), fill="#ffffff", stroke=None, op=0.14)
    # the word on the left; the number (a label) goes right of it
    L.word(s, "LEVEL", 62, h / 2.0 - 3, 22, style=L.WHITE, max_width=98, depth=0.04)
    return s


def download_badge():
    """A blue medallion with an arrow into a tray: the machine is coming."""
    size = DOWNLOAD_BADGE
    s = Svg(size, size, 100, 100)
    col = "#2a7ad8"
    s.circle(51, 54, 46, fill="#000000", stroke=None, op=0.4)
    s.circle(50, 50, 46, fill=s.gold(), stroke=OUT, sw=3.5)
    s.circle(50, 50, 38, fill=s.rad([(0, light(col, 0.45)), (0.6, col), (1, dark(col, 0.5))], 0.5, 0.35, 0.7),
             stroke=dark(col, 0.6), sw=2.5)
    s.path("M27 58V70H73V58", fill="none", stroke=OUT, sw=11)
    s.path("M27 58V70H73V58", fill="none", stroke="#ffffff", sw=5)
    s.path("M43 22H57V44H67L50 62L33 44H43Z", fill="#ffffff", stroke=OUT, sw=3.5)
    s.path("M24 34Q50 8 76 34Q50 24 24 34Z", fill="#ffffff", stroke=None, op=0.25)
    return s


def focus_ring():
    """The keyboard focus around a machine: a bright gold frame with a glow;
    its middle stays clear."""
    w, h = FOCUS_RING
    s = Svg(w, h)
    m = 14
    for i, (width, op) in enumerate(((26, 0.1), (18, 0.18), (11, 0.3))):
        s.path(rrect_path(m, m, w - 2 * m, h - 2 * m, 40), fill="none", stroke="#fff2a0", sw=width, op=op)
    s.path(rrect_path(m, m, w - 2 * m, h - 2 * m, 40), fill="none", stroke=OUT, sw=9)
    s.path(rrect_path(m, m, w - 2 * m, h - 2 * m, 40), fill="none", stroke=s.gold(), sw=5.5)
    s.path(rrect_path(m, m, w - 2 * m, h - 2 * m, 40), fill="none", stroke="#ffffff", sw=1.5, op=0.7)
    # sparkles at two corners
    P.sparkle(s, m + 10, m + 8, 13)
    P.sparkle(s, w - m - 10, h - m - 8, 13)
    return s


def arrow_button(forward, down, word=None):
    """Round gold button with an arrow over a ribbon reading NEXT or BACK
    (or `word`)."""
    w, h = ARROW
    s = Svg(w, h)
    col = "#2fb84a" if forward else "#2a6ad8"
    base = dark(col, 0.25) if down else col
    cx, cy, rr = w / 2.0, 66, 58
    dy = 3 if down else 0
    if not down:
        s.circle(cx + 2, cy + 7, rr, fill="#000000", stroke=None, op=0.35)
    s.group("translate(0 %d)" % dy)
    s.circle(cx, cy, rr, fill=s.gold(), stroke=OUT, sw=4)
    s.circle(cx, cy, rr - 10, fill=s.rad([(0, light(base, 0.45)), (0.6, base), (1, dark(base, 0.5))], 0.5, 0.35,
                                         0.65), stroke=dark(base, 0.6), sw=2.5)
    k = 1 if forward else -1
    pts = [(-26, -12), (2, -12), (2, -28), (30, 0), (2, 28), (2, 12), (-26, 12)]
    s.poly([(cx + k * x, cy + y) for x, y in pts], fill="#ffffff", stroke=OUT, sw=4)
    if not down:
        s.path("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % tuple(map(f, (cx - 40, cy - 14, cx, cy - 64, cx + 40, cy - 14,
                                                                  cx, cy - 30, cx - 40, cy - 14))),
               fill="#ffffff", stroke=None, op=0.28)
    # ribbon
    ry = 136
    s.path(rrect_path(8, ry, w - 16, 36, 12), fill=s.gold(), stroke=OUT, sw=3)
    s.path(rrect_path(14, ry + 5, w - 28, 26, 9), fill=s.lin([(0, "#e0203a"), (1, "#7a0614")]), stroke=None)
    L.word(s, word or ("NEXT" if forward else "BACK"), w / 2.0, ry + 17, 19, style=L.GOLD, max_width=w - 46, depth=0.04)
    s.end()
    return s


def prom_frame():
    """Billboard on the first page for a promoted game's picture."""
    w, h = PROM_FRAME
    s = Svg(w, h)
    for x in (70, w - 70):
        s.rect(x - 8, h * 0.6, 16, h * 0.4 - 2, 3, fill=s.sh("#8a5a2a", 0.3), stroke=OUT, sw=3)
    s.path(rrect_path(6, 8, w - 10, h * 0.72, 18), fill="#000000", stroke=None, op=0.3)
    s.path(rrect_path(4, 4, w - 10, h * 0.72, 18), fill=s.gold(), stroke=OUT, sw=3.5)
    s.path(rrect_path(16, 16, w - 34, h * 0.72 - 24, 10), fill="#12061e", stroke=dark(PLUM, 0.6), sw=2)
    for i in range(7):
        s.circle(30 + i * (w - 60) / 6.0, 8, 5, fill=s.ball("#fff6a0"), stroke=OUT, sw=1.2)
    return s


def title(text, w=520, h=84):
    s = Svg(w, h)
    L.word(s, text, w / 2.0, h / 2.0, 48, style=L.GOLD, max_width=w - 30, depth=0.07)
    return s


def unlock_icon():
    """An opening padlock with a diamond: open a machine early."""
    s = Svg(200, 200, 100, 100)
    s.circle(50, 52, 44, fill=s.rad([(0, "#fff2b0", 0.7), (1, "#fff2b0", 0)]), stroke=None)
    s.path("M30 46V30C30 8 64 6 68 26", fill="none", stroke=OUT, sw=13)
    s.path("M30 46V30C30 8 64 6 68 26", fill="none", stroke=s.silver(), sw=7)
    s.path(rrect_path(18, 44, 52, 40, 8), fill=s.gold(), stroke=OUT, sw=3.5)
    s.path(rrect_path(23, 48, 42, 9, 4), fill="#ffffff", stroke=None, op=0.3)
    s.circle(44, 62, 5, fill="#3a2206", stroke=None)
    s.path("M42 63H46L47 73H41Z", fill="#3a2206", stroke=None)
    # diamond in front, lower right
    s.group("translate(70 72)")
    d = [(-18, -8), (-10, -18), (10, -18), (18, -8), (0, 16)]
    s.poly(d, fill=s.lin([(0, "#d8f6ff"), (0.5, "#5ac8ff"), (1, "#1a5ab0")]), stroke=OUT, sw=3)
    s.path("M-18 -8H18M-10 -18L-4 -8L0 16M10 -18L4 -8L0 16", fill="none", stroke="#ffffff", sw=1.5, op=0.7)
    s.end()
    P.sparkle(s, 84, 52, 8)
    P.sparkle(s, 14, 24, 7)
    return s


def rays(size=520, n=16, col="#fff2b0"):
    """Soft light rays behind a dialog's picture (drawn additive)."""
    s = Svg(size, size, 200, 200)
    s.circle(100, 100, 96, fill=s.rad([(0, col, 0.55), (0.5, col, 0.18), (1, col, 0)]), stroke=None)
    for i in range(n):
        a = math.radians(i * 360.0 / n)
        da = math.radians(360.0 / n / 4)
        s.poly([(100, 100), (100 + 98 * math.cos(a - da), 100 + 98 * math.sin(a - da)),
                (100 + 98 * math.cos(a + da), 100 + 98 * math.sin(a + da))], fill=col, stroke=None, op=0.16)
    return s


def soon_icon():
    """A wrapped gift: machines still to come."""
    s = Svg(200, 200, 100, 100)
    col = "#d0186a"
    s.circle(50, 54, 44, fill=s.rad([(0, "#fff2b0", 0.6), (1, "#fff2b0", 0)]), stroke=None)
    s.path(rrect_path(20, 46, 60, 40, 5), fill=s.sh(col, 0.35), stroke=OUT, sw=3.5)
    s.path(rrect_path(16, 34, 68, 16, 4), fill=s.sh(light(col, 0.1), 0.35), stroke=OUT, sw=3.5)
    s.rect(45, 34, 10, 52, 2, fill=s.gold(), stroke=OUT, sw=2.5)
    s.path("M50 34C40 18 26 22 32 30C36 34 44 34 50 34C56 34 64 34 68 30C74 22 60 18 50 34Z", fill=s.gold(),
           stroke=OUT, sw=3)
    s.poly(star_points(50, 66, 11, 5, 5), fill=s.gold(), stroke=OUT, sw=2.5)
    P.sparkle(s, 82, 28, 8)
    P.sparkle(s, 16, 62, 6)
    return s


def buttons():
    """Pill buttons of the dialogs: name -> picture (and _down)."""
    out = {}
    for name, word, col in (("lobby_btn_unlock", "UNLOCK", "#2fb84a"), ("lobby_btn_play_now", "PLAY NOW", "#2fb84a"),
                            ("lobby_btn_later", "LATER", "#2a6ad8"), ("lobby_btn_ok", "OK", "#2fb84a")):
        out[name] = pill_button(word, col, False)
        out[name + "_down"] = pill_button(word, col, True)
    return out
