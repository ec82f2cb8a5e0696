"""One full-screen background per video theme, behind its reels.

1700 x 768 like every full-screen picture. The reels cover the middle, the
bars the top and bottom, so each theme shows itself at the sides: its
scenery, and its two best-paying pictures standing left and right of the
reels, lit from behind.
"""

import math
import random

from svglib import Svg, OUT, light, dark, mix, star_points, ngon, f, poly_path
import parts as P

W, H = 1700, 768
LEFT, RIGHT = 0, 1   # sides


def _sides(x):
    """x measured from the left edge; yields it for both sides."""
    return (x, W - x)


# ---------------------------------------------------------------- scenery parts
def stars(s, n, seed, y_max=420, col="#ffffff"):
    rnd = random.Random(seed)
    for _ in range(n):
        x = rnd.uniform(0, W)
        y = rnd.uniform(60, y_max)
        r = rnd.uniform(1.5, 3.5)
        if rnd.random() < 0.15:
            P.sparkle(s, x, y, r * 3.2, col, op=rnd.uniform(0.5, 0.9))
        else:
            s.circle(x, y, r, fill=col, stroke=None, op=rnd.uniform(0.35, 0.85))


def moon(s, cx, cy, r, col):
    s.circle(cx, cy, r * 2.2, fill=s.rad([(0, col, 0.45), (1, col, 0)], cx, cy, r * 2.2, user=True), stroke=None)
    s.circle(cx, cy, r, fill=s.rad([(0, "#ffffff"), (0.7, col), (1, dark(col, 0.2))], cx - r * 0.3, cy - r * 0.3,
                                   r * 1.3, user=True), stroke=None)


def column(s, cx, top, bottom, w, col):
    s.rect(cx - w / 2.0, top + 34, w, bottom - top - 62, 0, fill=s.lin([(0, dark(col, 0.35)), (0.35, light(col, 0.35)),
                                                                        (0.7, col), (1, dark(col, 0.45))], 0, 0, 1, 0),
           stroke=OUT, sw=3)
    for i in range(1, 5):
        x = cx - w / 2.0 + i * w / 5.0
        s.line([(x, top + 40), (x, bottom - 34)], stroke=dark(col, 0.3), sw=2.5, op=0.6)
    for y0, h, k in ((top, 34, 1.45), (bottom - 28, 28, 1.5)):
        s.rect(cx - w * k / 2.0, y0, w * k, h, 4, fill=s.sh(col, 0.35), stroke=OUT, sw=3)
    s.path("M%s %sQ%s %s %s %s" % (f(cx - w * 0.72), f(top + 34), f(cx - w * 0.92), f(top + 14), f(cx - w * 0.6),
                                   f(top + 8)), fill="none", stroke=dark(col, 0.4), sw=4)
    s.path("M%s %sQ%s %s %s %s" % (f(cx + w * 0.72), f(top + 34), f(cx + w * 0.92), f(top + 14), f(cx + w * 0.6),
                                   f(top + 8)), fill="none", stroke=dark(col, 0.4), sw=4)


def drape(s, x0, side, col, top=0, length=H):
    sx = 1 if side == LEFT else -1
    for i in range(5):
        xa = x0 + sx * i * 40
        d = "M%s %sH%sQ%s %s %s %sH%sQ%s %s %s %sZ" % tuple(map(f, (
            xa, top, xa + sx * 48, xa + sx * (70 - i * 6), top + length * 0.5, xa + sx * (36 - i * 5), top + length,
            xa - sx * 8, xa + sx * (26 - i * 6), top + length * 0.5, xa, top)))
        s.path(d, fill=s.lin([(0, light(col, 0.2)), (0.5, col), (1, dark(col, 0.5))], 0, 0, 1, 0), stroke=OUT, sw=3)
    s.path("M%s %sH%s" % (f(x0 - sx * 10), f(top + length * 0.46), f(x0 + sx * 200)), fill="none", stroke=s.gold(),
           sw=9)


def dome_building(s, cx, base, w, col, minaret=True, onion=True):
    h = w * 0.55
    s.rect(cx - w / 2.0, base - h, w, h, 0, fill=s.sh(col, 0.3), stroke=OUT, sw=3)
    r = w * 0.32
    top = base - h - r * (1.5 if onion else 1.0)
    if onion:
        d = "M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % tuple(map(f, (
            cx - r, base - h, cx - r * 1.3, base - h - r, cx - r * 0.2, base - h - r * 1.2, cx, top,
            cx + r * 0.2, base - h - r * 1.2, cx + r * 1.3, base - h - r, cx + r, base - h)))
        s.path(d, fill=s.sh(light(col, 0.15), 0.4), stroke=OUT, sw=3)
    else:
        s.path("M%s %sA%s %s 0 0 1 %s %sZ" % (f(cx - r), f(base - h), f(r), f(r), f(cx + r), f(base - h)),
               fill=s.sh(light(col, 0.15), 0.4), stroke=OUT, sw=3)
    s.line([(cx, top), (cx, top - 22)], stroke=s.gold(), sw=4)
    for i in range(3):
        x = cx - w * 0.3 + i * w * 0.3
        s.path("M%s %sV%sA%s %s 0 0 1 %s %sV%sZ" % tuple(map(f, (x - 9, base - 8, base - h * 0.55, 9, 9, x + 9,
                                                                   base - h * 0.55, base - 8))),
               fill=dark(col, 0.55), stroke=None)
    if minaret:
        for mx in (cx - w * 0.62, cx + w * 0.62):
            s.rect(mx - 9, base - h * 1.9, 18, h * 1.9, 0, fill=s.sh(col, 0.3), stroke=OUT, sw=2.5)
            s.path("M%s %sL%s %sL%s %sZ" % (f(mx - 13), f(base - h * 1.9), f(mx), f(base - h * 2.25), f(mx + 13),
                                            f(base - h * 1.9)), fill=s.sh(light(col, 0.15), 0.4), stroke=OUT, sw=2.5)
            s.rect(mx - 14, base - h * 1.35, 28, 8, 2, fill=s.gold(), stroke=OUT, sw=1.5)


def tower(s, cx, base, w, h, col, roof):
    s.rect(cx - w / 2.0, base - h, w, h, 0, fill=s.sh(col, 0.25), stroke=OUT, sw=3)
    for i in range(int(w // 16)):
        x = cx - w / 2.0 + 4 + i * 16
        s.rect(x, base - h - 12, 10, 12, 0, fill=s.sh(col, 0.25), stroke=OUT, sw=2) if roof is None else None
    if roof is not None:
        s.poly([(cx - w / 2.0 - 8, base - h), (cx, base - h - w * 1.1), (cx + w / 2.0 + 8, base - h)],
               fill=s.sh(roof, 0.35), stroke=OUT, sw=3)
    for j in range(3):
        y = base - h + 30 + j * h / 3.2
        if y < base - 20:
            s.path("M%s %sV%sA6 6 0 0 1 %s %sV%sZ" % tuple(map(f, (cx - 6, y + 20, y, cx + 6, y, y + 20))),
                   fill="#ffd25a", stroke=None, op=0.85)


def bunting(s, y0, sag, cols):
    """Strings of cut-paper flags across the top."""
    for k, (xa, xb) in enumerate(((-40, 620), (1080, 1740))):
        pts_ = []
        n = 9
        for i in range(n + 1):
            t = i / float(n)
            x = xa + (xb - xa) * t
            y = y0 + sag * 4 * t * (1 - t)
            pts_.append((x, y))
        s.line(pts_, stroke="#2a1808", sw=3)
        for i in range(n):
            (x1, y1), (x2, y2) = pts_[i], pts_[i + 1]
            c = cols[(i + k) % len(cols)]
            s.poly([(x1 + 4, y1), (x2 - 4, y2), ((x1 + x2) / 2.0, (y1 + y2) / 2.0 + 58)], fill=s.sh(c, 0.3),
                   stroke=OUT, sw=2)
            s.circle((x1 + x2) / 2.0, (y1 + y2) / 2.0 + 24, 6, fill=dark(c, 0.4), stroke=None)


def cactus(s, cx, base, h, col="#2a8a3a"):
    w = h * 0.2
    s.path("M%s %sV%sA%s %s 0 0 1 %s %sV%sZ" % tuple(map(f, (cx - w / 2, base, base - h + w / 2, w / 2, w / 2,
                                                               cx + w / 2, base - h + w / 2, base))),
           fill=s.shh(col, 0.35), stroke=OUT, sw=3)
    for side, yy, hh in ((-1, 0.55, 0.3), (1, 0.4, 0.28)):
        xa = cx + side * w / 2
        xb = cx + side * w * 1.5
        y = base - h * yy
        s.path("M%s %sH%sV%s" % (f(xa), f(y), f(xb), f(y - h * hh)), fill="none", stroke=OUT, sw=w * 0.62 + 6)
        s.path("M%s %sH%sV%s" % (f(xa), f(y), f(xb), f(y - h * hh)), fill="none", stroke=col, sw=w * 0.62)


def waves(s, y, col, amp=16, step=120, rows=3):
    for r in range(rows):
        yy = y + r * 34
        crest = "M0 %s" % f(yy)
        x = 0
        while x < W:
            crest += "Q%s %s %s %s" % (f(x + step / 4.0), f(yy - amp), f(x + step / 2.0), f(yy))
            crest += "Q%s %s %s %s" % (f(x + 3 * step / 4.0), f(yy + amp), f(x + step), f(yy))
            x += step
        c = mix(col, "#000000", 0.18 * r)
        s.path(crest + "V%sH0Z" % H, fill=s.lin([(0, light(c, 0.2)), (1, dark(c, 0.5))]), stroke=OUT, sw=2.5)
        s.path(crest, fill="none", stroke="#ffffff", sw=3, op=0.35)


def mast(s, cx, col="#6a3a1a"):
    s.rect(cx - 9, 60, 18, 640, 2, fill=s.shh(col, 0.3), stroke=OUT, sw=3)
    for y, w in ((150, 190), (330, 240)):
        s.rect(cx - w / 2.0, y - 7, w, 14, 3, fill=s.sh(col, 0.3), stroke=OUT, sw=2.5)
        s.path("M%s %sQ%s %s %s %sH%sQ%s %s %s %sZ" % tuple(map(f, (
            cx - w / 2.0 + 8, y + 7, cx - w / 2.0 - 14, y + 90, cx - w / 2.0 + 12, y + 150, cx + w / 2.0 - 12,
            cx + w / 2.0 + 14, y + 90, cx + w / 2.0 - 8, y + 7))),
            fill=s.lin([(0, "#fff6e0"), (1, "#c8b48a")]), stroke=OUT, sw=2.5, op=0.92)
    for dx in (-1, 1):
        s.line([(cx, 70), (cx + dx * 220, 700)], stroke="#2a1808", sw=2.5, op=0.7)


def leaf_cluster(s, cx, cy, angle0, n, length, col):
    for i in range(n):
        P.leaf(s, cx, cy, length * (0.8 + 0.3 * ((i * 7) % 3) / 2.0), angle0 + i * (100.0 / max(1, n - 1)) - 50,
               base=col, width=0.34, sw=3)


def mountain(s, cx, base, w, h, col, snow=True):
    s.poly([(cx - w / 2.0, base), (cx - w * 0.08, base - h), (cx + w * 0.08, base - h), (cx + w / 2.0, base)],
           fill=s.lin([(0, light(col, 0.2)), (1, dark(col, 0.4))]), stroke=OUT, sw=3)
    if snow:
        s.path("M%s %sL%s %sL%s %sL%s %sL%s %sL%s %sL%s %sZ" % tuple(map(f, (
            cx - w * 0.08, base - h, cx - w * 0.2, base - h * 0.62, cx - w * 0.1, base - h * 0.7, cx, base - h * 0.6,
            cx + w * 0.1, base - h * 0.7, cx + w * 0.2, base - h * 0.62, cx + w * 0.08, base - h))),
               fill="#ffffff", stroke=None, op=0.95)


def blossom_branch(s, x, y, side, k=1.0):
    sx = 1 if side == LEFT else -1
    d = "M%s %sQ%s %s %s %sQ%s %s %s %s" % tuple(map(f, (
        x, y, x + sx * 120 * k, y + 40 * k, x + sx * 200 * k, y + 130 * k, x + sx * 250 * k, y + 190 * k,
        x + sx * 310 * k, y + 210 * k)))
    s.path(d, fill="none", stroke=OUT, sw=18 * k)
    s.path(d, fill="none", stroke="#5a2a1a", sw=12 * k)
    rnd = random.Random(int(x + y))
    for i in range(14):
        t = i / 13.0
        bx = x + sx * (40 + 270 * t) * k + rnd.uniform(-20, 20)
        by = y + (20 + 190 * t * t) * k + rnd.uniform(-26, 26)
        r = rnd.uniform(10, 16) * k
        for j in range(5):
            a = math.radians(j * 72 + i * 13)
            s.circle(bx + r * 0.6 * math.cos(a), by + r * 0.6 * math.sin(a), r * 0.55, fill="#ffc0d8",
                     stroke=dark("#e07a9a", 0.2), sw=1.2)
        s.circle(bx, by, r * 0.28, fill="#e0406a", stroke=None)


def pagoda(s, cx, base, w, col):
    y = base
    for i in range(4):
        tw = w * (1 - i * 0.18)
        th = 44
        s.rect(cx - tw * 0.35, y - th, tw * 0.7, th, 0, fill=s.sh(col, 0.3), stroke=OUT, sw=2.5)
        y -= th
        s.path("M%s %sQ%s %s %s %sH%sQ%s %s %s %sZ" % tuple(map(f, (
            cx - tw / 2.0 - 14, y + 4, cx - tw * 0.3, y - 6, cx - tw * 0.25, y - 20, cx + tw * 0.25,
            cx + tw * 0.3, y - 6, cx + tw / 2.0 + 14, y + 4))), fill=s.sh("#2a1a2a", 0.3), stroke=OUT, sw=2.5)
        y -= 20
    s.line([(cx, y), (cx, y - 40)], stroke=s.gold(), sw=5)


def eiffel(s, cx, base, h, col):
    w = h * 0.42
    s.path("M%s %sQ%s %s %s %sL%s %sL%s %sQ%s %s %s %sZ" % tuple(map(f, (
        cx - w / 2, base, cx - w * 0.1, base - h * 0.45, cx - 6, base - h, cx + 6, base - h, cx + w / 2, base,
        cx + w * 0.1, base - h * 0.45, cx - w / 2, base))), fill=s.sh(col, 0.3), stroke=OUT, sw=3)
    s.path("M%s %sQ%s %s %s %sZ" % tuple(map(f, (cx - w * 0.28, base, cx, base - h * 0.22, cx + w * 0.28, base))),
           fill=dark(col, 0.6), stroke=OUT, sw=2)
    for t in (0.3, 0.58):
        ww = w * (0.5 - t * 0.42)
        s.rect(cx - ww - 8, base - h * t - 6, (ww + 8) * 2, 12, 2, fill=s.sh(col, 0.3), stroke=OUT, sw=2)


def clock_tower(s, cx, base, h, col):
    w = h * 0.16
    s.rect(cx - w / 2, base - h * 0.8, w, h * 0.8, 0, fill=s.sh(col, 0.3), stroke=OUT, sw=3)
    s.poly([(cx - w / 2 - 6, base - h * 0.8), (cx, base - h), (cx + w / 2 + 6, base - h * 0.8)],
           fill=s.sh(dark(col, 0.2), 0.3), stroke=OUT, sw=3)
    s.circle(cx, base - h * 0.68, w * 0.36, fill="#fff6d0", stroke=OUT, sw=3)
    s.line([(cx, base - h * 0.68), (cx, base - h * 0.68 - w * 0.26)], stroke=OUT, sw=3)
    s.line([(cx, base - h * 0.68), (cx + w * 0.18, base - h * 0.68)], stroke=OUT, sw=3)


def windmill(s, cx, base, h, col):
    s.poly([(cx - h * 0.18, base), (cx - h * 0.1, base - h * 0.7), (cx + h * 0.1, base - h * 0.7),
            (cx + h * 0.18, base)], fill=s.sh(col, 0.3), stroke=OUT, sw=3)
    hx, hy = cx, base - h * 0.72
    for i in range(4):
        a = math.radians(i * 90 + 20)
        x2, y2 = hx + h * 0.5 * math.cos(a), hy + h * 0.5 * math.sin(a)
        s.line([(hx, hy), (x2, y2)], stroke=OUT, sw=12)
        s.line([(hx, hy), (x2, y2)], stroke="#f6e7c1", sw=7)
    s.circle(hx, hy, 10, fill=s.gold(), stroke=OUT, sw=2.5)


def tank_silhouette(s, cx, base, k, col, flip=False):
    s.group("translate(%s %s) scale(%s %s)" % (f(cx), f(base), f(-k if flip else k), f(k)))
    s.path("M-110 0Q-120 -30 -90 -34H90Q120 -30 110 0Z", fill=s.sh(col, 0.3), stroke=OUT, sw=3)
    s.path("M-70 -34L-50 -70H40L60 -34Z", fill=s.sh(col, 0.3), stroke=OUT, sw=3)
    s.rect(40, -62, 120, 12, 3, fill=s.sh(col, 0.3), stroke=OUT, sw=3)
    for i in range(6):
        s.circle(-80 + i * 32, -14, 11, fill=dark(col, 0.5), stroke=OUT, sw=2)
    s.end()


def barbed_wire(s, y):
    d = "M0 %s" % f(y)
    x = 0
    while x < W:
        d += "Q%s %s %s %s" % (f(x + 40), f(y - 30), f(x + 80), f(y))
        x += 80
    s.path(d, fill="none", stroke="#1a1a1a", sw=4)
    for x in range(20, W, 80):
        s.path("M%s %sL%s %sM%s %sL%s %s" % (x - 8, y - 24, x + 8, y - 8, x + 8, y - 24, x - 8, y - 8),
               fill="none", stroke="#1a1a1a", sw=3)


def searchlight(s, x, y, angle, col):
    a1 = math.radians(angle - 7)
    a2 = math.radians(angle + 7)
    L_ = 900
    s.poly([(x, y), (x + L_ * math.cos(a1), y + L_ * math.sin(a1)), (x + L_ * math.cos(a2), y + L_ * math.sin(a2))],
           fill=s.lin([(0, col, 0.45), (1, col, 0)], x, y, x + L_ * math.cos(math.radians(angle)),
                      y + L_ * math.sin(math.radians(angle)), user=True), stroke=None)


def bat(s, cx, cy, k):
    s.group("translate(%s %s) scale(%s)" % (f(cx), f(cy), f(k)))
    s.path("M0 -6C8 -14 18 -12 24 -20C30 -8 44 -10 56 -16C50 -4 46 10 40 14C32 6 22 8 12 14C8 8 4 6 0 10"
           "C-4 6 -8 8 -12 14C-22 8 -32 6 -40 14C-46 10 -50 -4 -56 -16C-44 -10 -30 -8 -24 -20C-18 -12 -8 -14 0 -6Z",
           fill="#14060e", stroke=None)
    s.end()


def paw_trail(s, x0, y0, dx, dy, n, col):
    for i in range(n):
        x = x0 + dx * i + (14 if i % 2 else -14)
        y = y0 + dy * i
        P.paw(s, x, y, 0.35, col=col, sw=2)


def mandala(s, cx, cy, r, col):
    for k, rr in enumerate((r, r * 0.72, r * 0.45)):
        n = 16 - k * 4
        s.poly(star_points(cx, cy, rr, rr * 0.82, n), fill="none", stroke=col, sw=3, op=0.5)
        s.circle(cx, cy, rr * 0.8, fill="none", stroke=col, sw=2, op=0.4)


def lamp(s, cx, top, length, col):
    s.line([(cx, top), (cx, top + length)], stroke="#2a1808", sw=3)
    y = top + length
    s.path("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % tuple(map(f, (cx - 22, y, cx - 26, y + 40, cx, y + 56, cx + 26,
                                                               y + 40, cx + 22, y))), fill=s.sh(col, 0.35), stroke=OUT,
           sw=2.5)
    s.rect(cx - 24, y - 6, 48, 8, 2, fill=s.gold(), stroke=OUT, sw=2)
    s.circle(cx, y + 28, 40, fill=s.rad([(0, "#fff2b0", 0.5), (1, "#fff2b0", 0)], cx, y + 28, 40, user=True),
             stroke=None)


def clouds_band(s, y, col, seed):
    rnd = random.Random(seed)
    for i in range(16):
        x = i * 115 + rnd.uniform(-20, 20)
        r = rnd.uniform(50, 90)
        s.circle(x, y + rnd.uniform(-10, 24), r, fill=s.rad([(0, "#ffffff"), (0.7, col), (1, dark(col, 0.15))],
                                                             x - r * 0.3, y - r * 0.4, r * 1.4, user=True),
                 stroke=None)


def bolt(s, x, y, k, col="#fff6a0"):
    s.group("translate(%s %s) scale(%s)" % (f(x), f(y), f(k)))
    s.path("M18 0L-22 70H4L-14 140L34 50H8L26 0Z", fill=col, stroke="#ffffff", sw=3, op=0.9)
    s.end()


def ground(s, y, col):
    s.path("M0 %sQ%s %s %s %sV%sH0Z" % (f(y), f(W / 2.0), f(y - 30), f(W), f(y), f(H)),
           fill=s.lin([(0, light(col, 0.1)), (1, dark(col, 0.5))]), stroke=OUT, sw=3)


# ---------------------------------------------------------------- per theme
def sc_tamboro(s, pal):
    ground(s, 650, "#c8782a")
    for x in _sides(210):
        cactus(s, x - 60, 680, 210, "#2a9a4a")
        cactus(s, x + 70, 690, 150, "#1a7a3a")
    bunting(s, 100, 70, ["#ff3a8a", "#2ac8c0", "#ffd21a", "#ff7a1a", "#8a4ad8"])


def sc_wolf(s, pal):
    stars(s, 90, 2)
    moon(s, 250, 190, 64, "#e8f0ff")
    for x in _sides(180):
        for dx, h in ((-150, 300), (-70, 380), (20, 330), (110, 270), (190, 220)):
            P.pine(s, x + dx * (1 if x < W / 2 else -1), 700, h, col="#123a2a", snow=True)
    ground(s, 668, "#e6eef8")


def sc_cat(s, pal):
    rnd = random.Random(4)
    for _ in range(60):
        s.circle(rnd.uniform(0, W), rnd.uniform(60, 700), rnd.uniform(8, 18), fill="#ffffff", stroke=None,
                 op=0.06)
    drape(s, 0, LEFT, "#c8186a")
    drape(s, W, RIGHT, "#c8186a")
    paw_trail(s, 300, 640, 30, -70, 7, "#ffd0e0")
    paw_trail(s, 1400, 640, -30, -70, 7, "#ffd0e0")
    s.rect(0, 690, W, 78, 0, fill=s.lin([(0, "#a05a3a"), (1, "#5a2a1a")]), stroke=OUT, sw=3)


def sc_jungle(s, pal):
    for x in _sides(120):
        sx = 1 if x < W / 2 else -1
        s.path("M%s 0Q%s 300 %s 700" % (f(x + sx * 60), f(x + sx * 140), f(x + sx * 40)), fill="none", stroke=OUT,
               sw=14)
        s.path("M%s 0Q%s 300 %s 700" % (f(x + sx * 60), f(x + sx * 140), f(x + sx * 40)), fill="none",
               stroke="#3a7a2a", sw=9)
        leaf_cluster(s, x - sx * 60, 40, 90 - sx * 40, 5, 230, "#1a8a3a")
        leaf_cluster(s, x + sx * 60, 720, -90 + sx * 40, 5, 240, "#2aa04a")
        leaf_cluster(s, x + sx * 160, 380, 0 if sx < 0 else 180, 3, 170, "#0f6a2a")


def sc_vampire(s, pal):
    stars(s, 70, 5)
    moon(s, 1440, 180, 70, "#ff6a6a")
    for x in _sides(200):
        sx = 1 if x < W / 2 else -1
        tower(s, x - sx * 80, 700, 80, 340, "#2a1830", "#4a0a1a")
        tower(s, x + sx * 40, 700, 110, 250, "#2a1830", None)
        tower(s, x + sx * 150, 700, 70, 420, "#2a1830", "#4a0a1a")
    rnd = random.Random(6)
    for _ in range(9):
        bat(s, rnd.choice((rnd.uniform(180, 420), rnd.uniform(1280, 1520))), rnd.uniform(110, 330),
            rnd.uniform(0.6, 1.2))
    s.rect(0, 690, W, 78, 0, fill="#14060e", stroke=None)


def sc_australia(s, pal):
    s.circle(250, 200, 180, fill=s.rad([(0, "#ffe08a", 0.8), (1, "#ff8a1a", 0)], 250, 200, 180, user=True),
             stroke=None)
    s.circle(250, 200, 70, fill=s.rad([(0, "#fff6c2"), (1, "#ffb01a")], 230, 180, 90, user=True), stroke=None)
    ground(s, 640, "#c0501a")
    for x in _sides(230):
        s.path("M%s 650Q%s 520 %s 500H%sQ%s 520 %s 650Z" % (f(x - 190), f(x - 170), f(x - 100), f(x + 110),
                                                           f(x + 180), f(x + 200)),
               fill=s.lin([(0, "#e0602a"), (1, "#7a2a0a")]), stroke=OUT, sw=3)
        s.path("M%s 680Q%s 460 %s 300" % (f(x + 150), f(x + 130), f(x + 170)), fill="none", stroke=OUT, sw=16)
        s.path("M%s 680Q%s 460 %s 300" % (f(x + 150), f(x + 130), f(x + 170)), fill="none", stroke="#e8e0d0", sw=10)
        for a in (200, 240, 290, 330, 20):
            P.leaf(s, x + 170, 300, 120, a, base="#5a9a4a", width=0.25, sw=2.5)


def sc_arab(s, pal):
    stars(s, 80, 7)
    P.crescent(s, 1450, 170, 44, angle=-20)
    for x in _sides(230):
        dome_building(s, x, 700, 230, "#d8b080")
    s.path("M0 700Q%s 660 %s 700V768H0Z" % (f(W / 2), f(W)), fill=s.lin([(0, "#f2c46a"), (1, "#a0501a")]),
           stroke=OUT, sw=3)


def sc_pirates(s, pal):
    for x in _sides(200):
        mast(s, x)
    waves(s, 610, "#1f7fb0")


def sc_war(s, pal):
    for x, a in ((250, -70), (400, -110), (1300, -70), (1450, -110)):
        searchlight(s, x, 700, a, "#fff6c2")
    for x in _sides(250):
        sx = 1 if x < W / 2 else -1
        tank_silhouette(s, x, 690, 1.0, "#3a4a2a", flip=sx < 0)
    s.rect(0, 690, W, 78, 0, fill=s.lin([(0, "#5a4a2a"), (1, "#2a2010")]), stroke=OUT, sw=3)
    barbed_wire(s, 676)


def sc_sparta(s, pal):
    for x in _sides(130):
        column(s, x, 90, 700, 74, "#d8b890")
    for x in _sides(320):
        for a in (-18, 18):
            s.group("translate(%s 700) rotate(%s)" % (f(x), f(a)))
            s.rect(-4, -520, 8, 520, 2, fill=s.sh("#8a5a2a", 0.3), stroke=OUT, sw=2.5)
            s.poly([(0, -580), (12, -520), (-12, -520)], fill=s.silver(), stroke=OUT, sw=2.5)
            s.end()
    s.rect(0, 690, W, 78, 0, fill=s.lin([(0, "#c8a070"), (1, "#6a4a2a")]), stroke=OUT, sw=3)


def sc_india(s, pal):
    mandala(s, 260, 300, 200, "#ffd27a")
    mandala(s, 1440, 300, 200, "#ffd27a")
    for x in _sides(240):
        dome_building(s, x, 700, 200, "#f4ece0", minaret=True)
    for x in (180, 330, 1370, 1520):
        lamp(s, x, 60, 90 + (x % 3) * 30, "#e0106a")
    s.rect(0, 690, W, 78, 0, fill=s.lin([(0, "#d0308a"), (1, "#4a0628")]), stroke=OUT, sw=3)


def sc_europe(s, pal):
    stars(s, 60, 9)
    eiffel(s, 220, 700, 430, "#4a3a6a")
    clock_tower(s, 360, 700, 360, "#4a3a6a")
    windmill(s, 1330, 700, 300, "#4a3a6a")
    tower(s, 1470, 700, 90, 300, "#4a3a6a", "#2a2a8a")
    s.rect(0, 690, W, 78, 0, fill="#1a1436", stroke=None)


def sc_japan(s, pal):
    s.circle(W / 2.0, 300, 420, fill=s.rad([(0, "#ff5a4a", 0.55), (1, "#ff5a4a", 0)], W / 2.0, 300, 420, user=True),
             stroke=None)
    mountain(s, 240, 700, 560, 300, "#4a4a8a")
    mountain(s, 1460, 700, 560, 300, "#4a4a8a")
    pagoda(s, 380, 700, 150, "#c8101a")
    pagoda(s, 1320, 700, 150, "#c8101a")
    blossom_branch(s, -20, 40, LEFT)
    blossom_branch(s, W + 20, 40, RIGHT)
    s.rect(0, 690, W, 78, 0, fill="#1a1436", stroke=None)


def sc_zeus(s, pal):
    clouds_band(s, 60, "#c8d8f0", 11)
    for x in _sides(130):
        column(s, x, 90, 700, 74, "#f4f2ee")
    bolt(s, 330, 180, 1.1)
    bolt(s, 1380, 200, 1.1)
    clouds_band(s, 712, "#e8f0ff", 12)


SCENERY = {
    "Tamboro": sc_tamboro, "Wolf": sc_wolf, "Cat": sc_cat, "Jungle": sc_jungle, "Vampire": sc_vampire,
    "Australia": sc_australia, "Arab": sc_arab, "Pirates": sc_pirates, "War": sc_war, "Sparta": sc_sparta,
    "India": sc_india, "Europe": sc_europe, "Japan": sc_japan, "Zeus": sc_zeus,
}

# The pictures standing left and right of the reels.
HEROES = {"Wolf": ("9", "Wild"), "Pirates": ("9", "6"), "Australia": ("9", "8"), "Europe": ("5", "9"),
          "Sparta": ("9", "8"), "Zeus": ("9", "8"), "Japan": ("9", "8"), "Cat": ("9", "Wild")}


def background(theme, th, matrix):
    pal = dict(th["pal"])
    pal.setdefault("glow", "#fff2b0")
    s = Svg(W, H)
    top, bottom = dark(pal["bg2"], 0.3), dark(pal["bg2"], 0.55)
    s.rect(0, 0, W, H, 0, fill=s.lin([(0, top), (0.55, mix(pal["bg1"], pal["bg2"], 0.55)), (1, bottom)]),
           stroke=None)
    for i in range(32):
        a0 = math.radians(i * 360 / 32.0)
        a1 = math.radians(i * 360 / 32.0 + 5)
        s.poly([(W / 2.0, 400), (W / 2.0 + 1200 * math.cos(a0), 400 + 1200 * math.sin(a0)),
                (W / 2.0 + 1200 * math.cos(a1), 400 + 1200 * math.sin(a1))], fill="#ffffff", stroke=None, op=0.035)
    s.circle(W / 2.0, 400, 760, fill=s.rad([(0, pal["glow"], 0.32), (0.6, pal["glow"], 0.08), (1, pal["glow"], 0)],
                                           W / 2.0, 400, 760, user=True), stroke=None)
    SCENERY[theme](s, pal)
    # the two pictures at the sides, on a lit disc
    left, right = HEROES.get(theme, ("9", "8"))
    k = 1.15 if matrix == "3x5" else 1.25
    for (cx, kind) in ((268 if matrix == "3x5" else 300, left), (W - (268 if matrix == "3x5" else 300), right)):
        cy = 410
        s.circle(cx, cy, 150 * k, fill=s.rad([(0, pal["glow"], 0.55), (0.5, pal["glow"], 0.18), (1, pal["glow"], 0)],
                                             cx, cy, 150 * k, user=True), stroke=None)
        s.group("translate(%s %s) scale(%s) translate(-100 -100)" % (f(cx), f(cy), f(k)))
        th["art"][kind](s)
        s.end()
    # vignette
    s.rect(0, 0, W, H, 0, fill=s.lin([(0, "#000000", 0.45), (0.1, "#000000", 0), (0.9, "#000000", 0),
                                      (1, "#000000", 0.45)], 0, 0, 1, 0), stroke=None)
    return s
