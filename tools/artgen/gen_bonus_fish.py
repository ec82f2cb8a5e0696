"""Pictures of Submarine's fish climb: the sea with its four fishing lanes
and the yellow submarine, the four fish (one kind a row, the rarest at the
top), the sonar lamp beside each lane, the net that covers a fished row and
the bubbles of a catch.

  art/bonus/fish/     all of them

The sea is 1700 x 768 like the other scenes; the lanes sit in the middle
1280, their centres 582, 461, 340 and 219 from the top (rows 1-4).
"""

import math
import random
from svglib import Svg, OUT, light, dark, rrect_path

W, H = 1700, 768
LANE_Y = [582, 461, 340, 219]
LANE_X0, LANE_X1 = 310, 1390
FW, FH = 140, 104


# ---------------------------------------------------------------- helpers
def _ellipse_band(cx, cy, rx, ry, x0, x1, inset=0.96, steps=8):
    """The part of an ellipse between two verticals, as a polygon."""
    top, bottom = [], []
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        t = max(0.0, 1 - ((x - cx) / rx) ** 2)
        h = ry * math.sqrt(t) * inset
        top.append((x, cy - h))
        bottom.append((x, cy + h))
    return top + bottom[::-1]


def _eye(s, x, y, r=8):
    s.circle(x, y, r, fill="#ffffff", stroke=OUT, sw=2.5)
    s.circle(x - 1.5, y + 0.5, r * 0.55, fill="#1c0f14", stroke=None)
    s.circle(x - 3, y - 2, r * 0.2, fill="#ffffff", stroke=None)


def _gloss(s, cx, cy, rx, ry):
    s.ellipse(cx, cy, rx, ry, fill="#ffffff", stroke=None, op=0.35)


def _mirror(s):
    s.group("translate(%d 0) scale(-1 1)" % FW)


# ---------------------------------------------------------------- the fish
def clownfish():
    """Row 1: an orange clownfish with white bands, facing left."""
    s = Svg(FW, FH)
    cx, cy, rx, ry = 66, 52, 46, 31
    s.ellipse(68, 58, 48, 30, fill="#000000", stroke=None, op=0.22)
    s.path("M104 52 L132 28 Q124 52 132 76 Z", fill=s.sh("#ff7a1a"), stroke=OUT, sw=3.5)
    s.path("M54 24 Q70 6 92 22 Z", fill=s.sh("#ff8a2a"), stroke=OUT, sw=3)
    s.path("M60 80 Q70 96 84 80 Z", fill=s.sh("#ff8a2a"), stroke=OUT, sw=3)
    s.ellipse(cx, cy, rx, ry, fill=s.sh("#ff8a1a"), stroke=OUT, sw=3.5)
    for x0, x1 in ((40, 52), (74, 86)):
        s.poly(_ellipse_band(cx, cy, rx, ry, x0, x1), fill="#ffffff", stroke=OUT, sw=2.5)
    s.poly(_ellipse_band(cx, cy, rx, ry, 106, 111, 0.9, 4), fill="#ffffff", stroke=None)
    _gloss(s, 62, 36, 26, 7)
    s.path("M64 58 q10 10 20 2 q-6 -2 -10 -10 Z", fill=s.sh("#ff9a3a"), stroke=OUT, sw=2.5)
    _eye(s, 32, 46)
    s.path("M20 60 q5 4 9 1", fill="none", stroke=OUT, sw=3)
    return s


def blue_tang():
    """Row 2: a royal blue tang with its dark swirl and yellow tail, facing right."""
    s = Svg(FW, FH)
    _mirror(s)
    cx, cy, rx, ry = 64, 52, 48, 34
    s.ellipse(66, 58, 50, 32, fill="#000000", stroke=None, op=0.22)
    s.path("M104 52 L134 24 L128 52 L134 80 Z", fill=s.sh("#ffd21a"), stroke=OUT, sw=3.5)
    s.path("M30 30 Q60 4 104 36 Z", fill=s.sh("#2a5ad8"), stroke=OUT, sw=3)
    s.path("M36 76 Q66 98 102 68 Z", fill=s.sh("#2a5ad8"), stroke=OUT, sw=3)
    s.ellipse(cx, cy, rx, ry, fill=s.sh("#3a7aff"), stroke=OUT, sw=3.5)
    # The swirl: a dark band from behind the eye curling to the tail.
    s.path("M44 34 Q70 24 96 36 Q108 44 100 54 Q88 44 70 46 Q58 48 50 60 Q40 52 44 34 Z",
           fill="#0a1a5a", stroke=OUT, sw=2.5)
    s.ellipse(78, 44, 8, 5, fill="#3a7aff", stroke=None)
    _gloss(s, 60, 30, 24, 6)
    s.path("M62 62 q16 2 20 14 q-14 0 -20 -14 Z", fill=s.sh("#ffd21a"), stroke=OUT, sw=2.5)
    _eye(s, 30, 46)
    s.path("M18 58 q5 3 9 0", fill="none", stroke=OUT, sw=3)
    s.end()
    return s


def pufferfish():
    """Row 3: a round spotted pufferfish, spines up, facing left."""
    s = Svg(FW, FH)
    cx, cy, r = 62, 52, 38
    s.ellipse(64, 60, 44, 30, fill="#000000", stroke=None, op=0.22)
    for i in range(16):
        a = math.radians(i * 360 / 16 + 8)
        bx, by = cx + r * math.cos(a), cy + r * math.sin(a)
        tx, ty = cx + (r + 12) * math.cos(a), cy + (r + 12) * math.sin(a)
        nx, ny = -math.sin(a) * 5, math.cos(a) * 5
        s.poly([(bx - nx, by - ny), (tx, ty), (bx + nx, by + ny)], fill="#f4e6a0", stroke=OUT, sw=2.2)
    s.path("M96 52 L126 34 Q118 52 126 70 Z", fill=s.sh("#e8c84a"), stroke=OUT, sw=3.5)
    s.circle(cx, cy, r, fill=s.ball("#f2d24a"), stroke=OUT, sw=3.5)
    s.path("M%d %d A%d %d 0 0 0 %d %d Z" % (cx - r + 4, cy + 8, r - 4, r - 10, cx + r - 4, cy + 8),
           fill="#fff4c8", stroke=None, op=0.85)
    rnd = random.Random(7)
    for _ in range(9):
        a = rnd.uniform(math.pi * 1.05, math.pi * 1.95)
        d = rnd.uniform(8, r - 10)
        s.circle(cx + 6 + d * math.cos(a), cy + d * math.sin(a), rnd.uniform(2.5, 4.5), fill="#8a5a1a", stroke=None)
    _gloss(s, 54, 26, 16, 6)
    s.path("M66 60 q14 4 16 16 q-12 -2 -16 -16 Z", fill=s.sh("#e8c84a"), stroke=OUT, sw=2.5)
    _eye(s, 38, 42, 10)
    s.ellipse(26, 60, 6, 5, fill="#ff8a7a", stroke=OUT, sw=2.5)
    return s


def angelfish():
    """Row 4, the rarest: a golden angelfish with long sweeping fins, facing right."""
    s = Svg(FW, FH)
    _mirror(s)
    s.ellipse(68, 60, 44, 30, fill="#000000", stroke=None, op=0.22)
    s.path("M96 52 L128 34 L122 52 L128 70 Z", fill=s.sh("#ffb01a"), stroke=OUT, sw=3.5)
    s.path("M44 26 Q66 -6 118 8 Q98 18 90 32 Z", fill=s.metal("#f2b929"), stroke=OUT, sw=3)
    s.path("M44 78 Q66 110 118 96 Q98 86 90 72 Z", fill=s.metal("#f2b929"), stroke=OUT, sw=3)
    s.path("M14 52 Q30 18 64 18 Q96 20 102 52 Q96 84 64 86 Q30 86 14 52 Z", fill=s.metal("#ffc93a"), stroke=OUT,
           sw=3.5)
    for x0, x1 in ((44, 52), (70, 78)):
        top = 52 - 33 * math.sqrt(max(0.0, 1 - ((x0 + x1) / 2 - 58) ** 2 / 46 ** 2))
        s.path("M%d %d Q%d 52 %d %d L%d %d Q%d 52 %d %d Z" % (x0, top + 3, x0 - 3, x0, 104 - top - 3, x1,
                                                            104 - top - 3, x1 - 3, x1, top + 3),
               fill="#6a3a0a", stroke=None, op=0.75)
    _gloss(s, 56, 28, 22, 5)
    s.path("M60 58 q16 4 18 16 q-14 -2 -18 -16 Z", fill=s.sh("#ffe07a"), stroke=OUT, sw=2.5)
    _eye(s, 30, 46)
    s.path("M16 56 q4 3 8 0", fill="none", stroke=OUT, sw=3)
    s.end()
    # A glint: the prize of the deep.
    s.poly([(20, 12), (23, 20), (31, 23), (23, 26), (20, 34), (17, 26), (9, 23), (17, 20)], fill="#ffffff",
           stroke=None, op=0.9)
    return s


# ---------------------------------------------------------------- lane pieces
def sonar():
    """The lamp beside a lane: a brass sonar screen with its sweep."""
    s = Svg(84, 84)
    s.circle(42, 44, 38, fill="#000000", stroke=None, op=0.25)
    s.circle(42, 42, 38, fill=s.gold(), stroke=OUT, sw=3.5)
    s.circle(42, 42, 29, fill=s.rad([(0, "#5affb0"), (0.7, "#0a8a5a"), (1, "#04402a")]), stroke=OUT, sw=2.5)
    for r in (10, 20):
        s.circle(42, 42, r, fill="none", stroke="#c8ffe0", sw=1.5, op=0.6)
    s.line([(42, 14), (42, 70)], stroke="#c8ffe0", sw=1.2, op=0.5)
    s.line([(14, 42), (70, 42)], stroke="#c8ffe0", sw=1.2, op=0.5)
    s.path("M42 42 L62 20 A29 29 0 0 1 70 40 Z", fill="#ffffff", stroke=None, op=0.35)
    s.circle(58, 30, 4, fill="#ffffff", stroke=None)
    for a in range(0, 360, 45):
        x, y = 42 + 34 * math.cos(math.radians(a)), 42 + 34 * math.sin(math.radians(a))
        s.circle(x, y, 2.2, fill="#7a4a08", stroke=None)
    return s


def _clip(x0, y0, x1, y1, box):
    """Clips a segment to a box (Liang-Barsky); None when outside."""
    bx0, by0, bx1, by1 = box
    dx, dy = x1 - x0, y1 - y0
    t0, t1 = 0.0, 1.0
    for p, q in ((-dx, x0 - bx0), (dx, bx1 - x0), (-dy, y0 - by0), (dy, by1 - y0)):
        if p == 0:
            if q < 0:
                return None
            continue
        t = q / p
        if p < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
    if t0 > t1:
        return None
    return (x0 + t0 * dx, y0 + t0 * dy, x0 + t1 * dx, y0 + t1 * dy)


def net_shade():
    """What covers a fished lane: dark water under a fishing net and its rope."""
    w, h = 1090, 112
    s = Svg(w, h)
    s.path(rrect_path(3, 3, w - 6, h - 6, 24), fill=s.lin([(0, "#04203a"), (1, "#020c1a")]), stroke="#c89a4a",
           sw=5)
    box = (16, 12, w - 16, h - 12)
    for k in range(-6, 60):
        x = k * 24
        for sign in (1, -1):
            seg = _clip(x, 0, x + sign * h, h, box)
            if seg:
                s.line([(seg[0], seg[1]), (seg[2], seg[3])], stroke="#e8d8a8", sw=2, op=0.7)
    for x in range(40, w - 20, 96):
        s.circle(x, 8, 6, fill=s.ball("#ff6a3a"), stroke=OUT, sw=2)
    return s


def bubbles():
    """The ring of bubbles a caught fish vanishes into."""
    s = Svg(170, 170)
    rnd = random.Random(11)
    for i in range(14):
        a = math.radians(i * 360 / 14 + rnd.uniform(-8, 8))
        d = rnd.uniform(52, 70)
        r = rnd.uniform(6, 13)
        x, y = 85 + d * math.cos(a), 85 + d * math.sin(a)
        s.circle(x, y, r, fill="#bff4ff", stroke="#e8fbff", sw=2, op=0.55)
        s.circle(x - r * 0.35, y - r * 0.35, r * 0.28, fill="#ffffff", stroke=None, op=0.9)
    s.circle(85, 85, 40, fill="none", stroke="#e8fbff", sw=3, op=0.5)
    return s


# ---------------------------------------------------------------- the sea
def submarine(s, x, y):
    """The yellow submarine the climb is fished from (top left)."""
    s.ellipse(x + 120, y + 74, 118, 16, fill="#000000", stroke=None, op=0.2)
    s.rect(x + 92, y - 8, 14, 34, 4, fill=s.shh("#ffc93a"), stroke=OUT, sw=3)
    s.rect(x + 92, y - 16, 38, 14, 6, fill=s.sh("#ffc93a"), stroke=OUT, sw=3)
    s.circle(x + 126, y - 9, 5, fill="#7ad8ff", stroke=OUT, sw=2)
    s.path(rrect_path(x + 70, y + 12, 90, 30, 12), fill=s.sh("#ffb01a"), stroke=OUT, sw=3.5)
    s.ellipse(x + 120, y + 56, 112, 34, fill=s.sh("#ffc93a"), stroke=OUT, sw=4)
    _gloss(s, x + 110, y + 36, 70, 8)
    for i in range(4):
        px = x + 56 + i * 40
        s.circle(px, y + 58, 12, fill=s.gold(), stroke=OUT, sw=3)
        s.circle(px, y + 58, 7.5, fill=s.rad([(0, "#c8f4ff"), (1, "#2a8ac8")]), stroke=OUT, sw=2)
    s.poly([(x + 228, y + 56), (x + 252, y + 34), (x + 252, y + 78)], fill=s.sh("#e8a01a"), stroke=OUT, sw=3.5)
    s.ellipse(x + 258, y + 56, 6, 20, fill=s.silver(), stroke=OUT, sw=2.5)
    for k in range(5):
        s.circle(x + 270 + k * 12, y + 50 - k * 14, 3 + k, fill="none", stroke="#e0f8ff", sw=2, op=0.7)


def kelp(s, x, height, rnd, col="#1a8a4a"):
    pts = []
    for i in range(7):
        pts.append((x + math.sin(i * 1.1 + x) * 14, H - height * i / 6))
    d = "M%d %d" % pts[0]
    for (ax, ay), (bx, by) in zip(pts[:-1], pts[1:]):
        d += " Q%d %d %d %d" % (ax + rnd.uniform(-18, 18), (ay + by) / 2, bx, by)
    s.path(d, fill="none", stroke=dark(col, 0.3), sw=16)
    s.path(d, fill="none", stroke=col, sw=10)
    for (ax, ay) in pts[1:-1]:
        s.ellipse(ax + 12, ay, 14, 5, fill=light(col, 0.15), stroke=OUT, sw=2, rot=-25)


def coral(s, x, y, col):
    s.path("M%d %d q-10 -60 -40 -90 M%d %d q0 -70 10 -120 M%d %d q16 -50 46 -80 M%d %d q-4 -40 -30 -52"
           % (x, y, x, y, x, y, x - 18, y - 46), fill="none", stroke=dark(col, 0.35), sw=22)
    s.path("M%d %d q-10 -60 -40 -90 M%d %d q0 -70 10 -120 M%d %d q16 -50 46 -80 M%d %d q-4 -40 -30 -52"
           % (x, y, x, y, x, y, x - 18, y - 46), fill="none", stroke=col, sw=14)
    for dx, dy in ((-40, -90), (10, -120), (46, -80), (-48, -98)):
        s.circle(x + dx, y + dy, 9, fill=s.ball(light(col, 0.2)), stroke=OUT, sw=2.5)


def starfish(s, x, y, r, col):
    pts = []
    for i in range(10):
        a = math.radians(-90 + i * 36)
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    s.poly(pts, fill=s.sh(col), stroke=OUT, sw=2.5)


def sea():
    s = Svg(W, H)
    s.rect(0, 0, W, H, 0, fill=s.lin([(0, "#3ad0f0"), (0.35, "#0a6aaa"), (0.75, "#063a72"), (1, "#03183a")]),
           stroke=None)
    rnd = random.Random(17)
    for i in range(8):  # light from the surface
        x = 160 + i * 200 + rnd.uniform(-30, 30)
        s.poly([(x, 0), (x + 80, 0), (x + 230, H), (x + 60, H)], fill="#ffffff", stroke=None, op=0.05)
    s.path("M0 0 L%d 0 L%d 26 Q%d 44 %d 26 Q%d 8 %d 26 Q%d 44 0 26 Z" % (W, W, W * 0.75, W / 2, W * 0.25, W * 0.1,
                                                                       W * 0.05),
           fill="#ffffff", stroke=None, op=0.12)
    # Far rocks, then the sand.
    s.path("M0 %d Q200 560 420 640 T860 610 T1300 640 T1700 590 L1700 768 L0 768 Z" % 620, fill="#05305a",
           stroke=None, op=0.8)
    s.path("M0 700 Q%d 670 %d 700 T%d 700 L%d 768 L0 768 Z" % (W / 4, W / 2, W, W),
           fill=s.lin([(0, "#e8c88a"), (1, "#9a7a4a")]), stroke=OUT, sw=4)
    for x in range(0, W, 34):
        s.circle(x + rnd.uniform(0, 20), rnd.uniform(712, 760), rnd.uniform(1.5, 3), fill="#7a5a2a", stroke=None,
                 op=0.6)
    for x in (150, 210, 1460, 1520):
        kelp(s, x, rnd.uniform(380, 560), rnd)
    coral(s, 1470, 730, "#ff5a7a")
    coral(s, 240, 736, "#ff8a3a")
    starfish(s, 1380, 735, 18, "#ff6a4a")
    starfish(s, 330, 748, 14, "#ffc93a")
    # The lanes the fish swim in, with a depth scale down the left.
    for r, y in enumerate(LANE_Y):
        s.path(rrect_path(LANE_X0, y - 56, LANE_X1 - LANE_X0, 112, 26), fill="#bff4ff", stroke="#e0f8ff", sw=2,
               op=0.1 + 0.02 * r)
    s.rect(LANE_X0 - 44, LANE_Y[3] - 50, 10, LANE_Y[0] - LANE_Y[3] + 100, 5, fill=s.gold(), stroke=OUT, sw=2.5)
    submarine(s, 190, 40)
    for _ in range(60):
        r = rnd.uniform(2.5, 9)
        s.circle(rnd.uniform(0, W), rnd.uniform(0, 690), r, fill="none", stroke="#e0f8ff", sw=2,
                 op=rnd.uniform(0.25, 0.6))
    return s


def build(write, themes, theme_module):
    write("bonus/fish/fish_climb_bg.svg", sea())
    for name, art in (("fish_one", clownfish), ("fish_two", blue_tang), ("fish_three", pufferfish),
                      ("fish_fou", angelfish)):
        write("bonus/fish/%s.svg" % name, art())
    write("bonus/fish/fish_sonar.svg", sonar())
    write("bonus/fish/fish_shade.svg", net_shade())
    write("bonus/fish/fish_bubbles.svg", bubbles())
