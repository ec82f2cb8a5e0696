"""Reusable picture parts (coins, gems, blades, flames, leaves...)."""

import math
from svglib import OUT, light, dark, mix, star_points, ngon, pts, f, circle_path, poly_path

GOLD = "#f2b929"
SILVER = "#c3ccd8"
WOOD = "#9a5a2a"
CREAM = "#f6e7c1"
BONE = "#f1e6cc"


def sparkle(s, cx, cy, r, col="#ffffff", op=0.95):
    s.poly(star_points(cx, cy, r, r * 0.18, 4, -90), fill=col, stroke=None, op=op)


def shine(s, cx, cy, rx, ry, rot=-30, op=0.55):
    s.ellipse(cx, cy, rx, ry, fill="#ffffff", stroke=None, op=op, rot=rot)


def coin(s, cx, cy, r, base=GOLD, emblem=None, sw=3):
    s.circle(cx, cy, r, fill=s.metal(base), stroke=OUT, sw=sw)
    s.circle(cx, cy, r * 0.78, fill=s.lin([(0, light(base, 0.3)), (1, dark(base, 0.3))]), stroke=dark(base, 0.5),
             sw=max(1.2, sw * 0.6))
    if emblem == "star":
        s.poly(star_points(cx, cy, r * 0.5, r * 0.22, 5), fill=light(base, 0.5), stroke=dark(base, 0.55),
               sw=max(1, sw * 0.5))
    elif emblem == "cross":
        w = r * 0.16
        s.path("M%s %sH%sV%sH%sV%sH%sV%sH%sV%sH%sV%sZ" % tuple(map(f, (
            cx - w, cy - r * 0.5, cx + w, cy - w, cx + r * 0.5, cy + w, cx + w, cy + r * 0.5,
            cx - w, cy + w, cx - r * 0.5, cy - w))), fill=light(base, 0.5), stroke=dark(base, 0.55),
            sw=max(1, sw * 0.5))
    elif emblem == "dollar":
        s.path("M%s %sC%s %s %s %s %s %s" % tuple(map(f, (cx + r * .3, cy - r * .3, cx, cy - r * .55,
                                                          cx - r * .55, cy - r * .15, cx, cy))) +
               "C%s %s %s %s %s %s" % tuple(map(f, (cx + r * .55, cy + r * .15, cx, cy + r * .55,
                                                   cx - r * .3, cy + r * .3))),
               fill="none", stroke=dark(base, 0.55), sw=r * 0.16)
        s.line([(cx, cy - r * .6), (cx, cy + r * .6)], stroke=dark(base, 0.55), sw=r * 0.1)
    shine(s, cx - r * 0.35, cy - r * 0.4, r * 0.3, r * 0.14, -35, 0.6)


def gem(s, cx, cy, r, base, cut="round", sw=3):
    """Faceted gem seen from the front."""
    if cut == "round":
        s.circle(cx, cy, r, fill=s.ball(base), stroke=OUT, sw=sw)
        s.poly(ngon(cx, cy, r * 0.55, 8, -90 + 22.5), fill=light(base, 0.25), stroke=dark(base, 0.4), sw=sw * 0.4)
    elif cut == "drop":
        d = "M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % tuple(map(f, (
            cx, cy - r * 1.2, cx + r * 1.2, cy, cx + r, cy + r, cx, cy + r,
            cx - r, cy + r, cx - r * 1.2, cy, cx, cy - r * 1.2)))
        s.path(d, fill=s.ball(base), stroke=OUT, sw=sw)
    elif cut == "diamond":
        top = [(cx - r, cy - r * 0.3), (cx - r * 0.55, cy - r * 0.8), (cx + r * 0.55, cy - r * 0.8),
               (cx + r, cy - r * 0.3), (cx, cy + r)]
        s.poly(top, fill=s.sh(base, 0.5), stroke=OUT, sw=sw)
        s.poly([(cx - r, cy - r * 0.3), (cx + r, cy - r * 0.3), (cx, cy + r)], fill=dark(base, 0.2),
               stroke=dark(base, 0.5), sw=sw * 0.4)
        s.poly([(cx - r * 0.4, cy - r * 0.3), (cx + r * 0.4, cy - r * 0.3), (cx, cy + r)], fill=light(base, 0.2),
               stroke=None, op=0.7)
    elif cut == "oval":
        s.ellipse(cx, cy, r * 0.75, r, fill=s.ball(base), stroke=OUT, sw=sw)
        s.ellipse(cx, cy, r * 0.42, r * 0.6, fill=light(base, 0.22), stroke=dark(base, 0.4), sw=sw * 0.4)
    shine(s, cx - r * 0.3, cy - r * 0.4, r * 0.28, r * 0.13, -35, 0.75)


def flame(s, cx, base_y, h, w=None, core=True):
    w = w or h * 0.55
    d = ("M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % tuple(map(f, (
        cx, base_y,
        cx - w * 0.75, base_y, cx - w * 0.6, base_y - h * 0.55, cx - w * 0.1, base_y - h,
        cx + w * 0.05, base_y - h * 0.6, cx + w * 0.6, base_y - h * 0.55, cx + w * 0.45, base_y - h * 0.75,
        cx + w * 0.85, base_y - h * 0.3, cx + w * 0.6, base_y, cx, base_y))))
    s.path(d, fill=s.lin([(0, "#ffef6a"), (0.5, "#ff9a1a"), (1, "#e0300a")]), stroke=OUT, sw=2.5)
    if core:
        s.ellipse(cx, base_y - h * 0.22, w * 0.24, h * 0.22, fill="#fff7c0", stroke=None, op=0.9)


def leaf(s, cx, cy, length, angle, base="#3fae3a", width=0.36, sw=3):
    w = length * width
    d = "M0 0C%s %s %s %s %s 0C%s %s %s %s 0 0Z" % tuple(map(f, (
        length * 0.3, -w, length * 0.75, -w * 0.8, length, length * 0.75, w * 0.8, length * 0.3, w)))
    s.group("translate(%s %s) rotate(%s)" % (f(cx), f(cy), f(angle)))
    s.path(d, fill=s.lin([(0, light(base, 0.35)), (1, dark(base, 0.35))]), stroke=OUT, sw=sw)
    s.path("M%s 0L%s 0" % (f(length * 0.08), f(length * 0.85)), fill="none", stroke=dark(base, 0.45), sw=sw * 0.6)
    s.end()


def blade(s, length, width, base=SILVER, curve=0.0, sw=3):
    """Blade pointing up from the origin (0,0) to (0,-length); draw inside a transform."""
    c = curve * length
    d = "M%s 0C%s %s %s %s %s %sC%s %s %s %s %s 0Z" % tuple(map(f, (
        -width / 2, -width / 2 + c * 0.3, -length * 0.5, c * 0.6, -length, 0 + c, -length,
        width / 2 + c * 0.6, -length * 0.6, width / 2, -width * 0.2)))
    s.path(d, fill=s.shh(base, 0.5), stroke=OUT, sw=sw)


def straight_blade(s, length, width, base=SILVER, sw=3, tip=0.18):
    d = poly_path([(-width / 2, 0), (-width / 2, -length * (1 - tip)), (0, -length),
                   (width / 2, -length * (1 - tip)), (width / 2, 0)])
    s.path(d, fill=s.shh(base, 0.55), stroke=OUT, sw=sw)
    s.line([(0, -4), (0, -length * (1 - tip * 0.5))], stroke=dark(base, 0.35), sw=1.6)


def bone(s, x1, y1, x2, y2, r=9, col=BONE, sw=3):
    ang = math.degrees(math.atan2(y2 - y1, x2 - x1))
    L = math.hypot(x2 - x1, y2 - y1)
    s.group("translate(%s %s) rotate(%s)" % (f(x1), f(y1), f(ang)))
    s.rect(0, -r * 0.55, L, r * 1.1, r * 0.5, fill=s.sh(col, 0.3), stroke=OUT, sw=sw)
    for x in (0, L):
        s.circle(x - (r * 0.1 if x == 0 else -r * 0.1), -r * 0.55, r * 0.7, fill=s.sh(col, 0.25), stroke=OUT, sw=sw)
        s.circle(x - (r * 0.1 if x == 0 else -r * 0.1), r * 0.55, r * 0.7, fill=s.sh(col, 0.25), stroke=OUT, sw=sw)
    s.rect(r * 0.3, -r * 0.45, L - r * 0.6, r * 0.9, r * 0.4, fill=s.sh(col, 0.3), stroke=None)
    s.end()


def skull(s, cx, cy, k=1.0, col=BONE, eyes="#2a1418"):
    """Skull centred at (cx, cy), about 100*k wide."""
    s.group("translate(%s %s) scale(%s)" % (f(cx), f(cy), f(k)))
    s.path("M-46 -6C-50 -52 -20 -64 0 -64C20 -64 50 -52 46 -6C44 12 34 18 30 24L30 40C30 48 -30 48 -30 40L-30 24"
           "C-34 18 -44 12 -46 -6Z", fill=s.rad([(0, "#ffffff"), (0.5, col), (1, dark(col, 0.35))], 0.4, 0.3, 0.8),
           stroke=OUT, sw=3.5)
    s.ellipse(-19, -6, 14, 16, fill=eyes, stroke=OUT, sw=2)
    s.ellipse(19, -6, 14, 16, fill=eyes, stroke=OUT, sw=2)
    s.circle(-15, -10, 4, fill="#ff4040", stroke=None, op=0.8)
    s.circle(23, -10, 4, fill="#ff4040", stroke=None, op=0.8)
    s.path("M0 10L-7 22L7 22Z", fill=eyes, stroke=OUT, sw=2)
    for x in (-16, -5, 6, 17):
        s.line([(x, 30), (x, 44)], stroke=dark(col, 0.55), sw=2.2)
    s.ellipse(-18, -40, 12, 7, fill="#ffffff", stroke=None, op=0.6, rot=-25)
    s.end()


def bottle(s, cx, base_y, h, body="#2f7a3a", label=CREAM, cork="#c08a4a"):
    w = h * 0.42
    neck_w = w * 0.34
    by = base_y
    d = ("M%s %sL%s %sC%s %s %s %s %s %sL%s %sL%s %sL%s %sC%s %s %s %s %s %sL%s %sZ" % tuple(map(f, (
        cx - w / 2, by, cx - w / 2, by - h * 0.5,
        cx - w / 2, by - h * 0.62, cx - neck_w / 2, by - h * 0.66, cx - neck_w / 2, by - h * 0.74,
        cx - neck_w / 2, by - h * 0.92, cx + neck_w / 2, by - h * 0.92, cx + neck_w / 2, by - h * 0.74,
        cx + neck_w / 2, by - h * 0.66, cx + w / 2, by - h * 0.62, cx + w / 2, by - h * 0.5, cx + w / 2, by))))
    s.path(d, fill=s.shh(body, 0.55), stroke=OUT, sw=3)
    s.rect(cx - neck_w / 2 - 2, by - h * 1.02, neck_w + 4, h * 0.12, 3, fill=s.sh(cork), stroke=OUT, sw=2.5)
    s.rect(cx - w / 2 + 3, by - h * 0.42, w - 6, h * 0.26, 3, fill=s.sh(label, 0.2), stroke=OUT, sw=2.2)
    s.rect(cx - w / 2 + 6, by - h * 0.9 + h * 0.02, 5, h * 0.7, 2.5, fill="#ffffff", stroke=None, op=0.3)


def crescent(s, cx, cy, r, base="#ffe27a", angle=0, sw=3):
    s.group("translate(%s %s) rotate(%s)" % (f(cx), f(cy), f(angle)))
    # outer half circle through the left, inner shallow arc back to the top
    d = "M0 %sA%s %s 0 1 0 0 %sA%s %s 0 0 1 0 %sZ" % tuple(map(f, (-r, r, r, r, r * 1.25, r * 1.25, -r)))
    s.path(d, fill=s.ball(base, 0.4), stroke=OUT, sw=sw)
    s.end()


def feather(s, cx, cy, length, angle, base="#e8e0d0", tip="#3a2a20", sw=3):
    """Feather pointing up from its quill end at (cx, cy), turned by angle."""
    w = length * 0.2
    s.group("translate(%s %s) rotate(%s)" % (f(cx), f(cy), f(angle)))
    d = "M0 0C%s %s %s %s 0 %sC%s %s %s %s 0 0Z" % tuple(map(f, (
        -w * 1.3, -length * 0.3, -w, -length * 0.8, -length, w, -length * 0.8, w * 1.3, -length * 0.3)))
    s.path(d, fill=s.shh(base, 0.3), stroke=OUT, sw=sw)
    if tip:
        # the same outline shrunk towards the tip gives the coloured end
        s.group("translate(0 %s) scale(0.42) translate(0 %s)" % (f(-length), f(length)))
        s.path(d, fill=s.shh(tip, 0.35), stroke=OUT, sw=sw / 0.42 * 0.6)
        s.end()
    s.line([(0, length * 0.05), (0, -length * 0.96)], stroke=dark(base, 0.5), sw=sw * 0.6)
    s.end()


def mirrored(s, fn):
    """Draw fn(s) and its mirror image about x = 100."""
    fn(s)
    s.group("translate(200 0) scale(-1 1)")
    fn(s)
    s.end()


def whiskers(s, cx, cy, side, col="#ffffff", sw=2):
    for dy, ang in ((-6, -8), (2, 0), (10, 8)):
        s.path("M%s %sQ%s %s %s %s" % tuple(map(f, (cx, cy + dy, cx + side * 22, cy + dy + ang * 0.2 - 3,
                                                    cx + side * 42, cy + dy + ang))),
               fill="none", stroke=col, sw=sw)


def pine(s, cx, base_y, h, col="#1f6a3a", snow=True, sw=3):
    w = h * 0.62
    s.rect(cx - h * 0.05, base_y - h * 0.14, h * 0.1, h * 0.16, 1, fill=s.sh("#6a3a1a"), stroke=OUT, sw=sw * 0.8)
    for i, (y0, ww) in enumerate(((0.15, 1.0), (0.42, 0.78), (0.66, 0.55))):
        yb = base_y - h * y0
        yt = yb - h * 0.42
        d = "M%s %sL%s %sL%s %sQ%s %s %s %sZ" % tuple(map(f, (
            cx, yt, cx + w * ww / 2, yb, cx - w * ww / 2, yb, cx, yb + 6, cx + w * ww / 2, yb)))
        s.poly([(cx, yt), (cx + w * ww / 2, yb), (cx - w * ww / 2, yb)], fill=s.sh(col, 0.45), stroke=OUT, sw=sw)
        if snow:
            s.poly([(cx, yt + 2), (cx + w * ww * 0.16, yt + h * 0.13), (cx + 2, yt + h * 0.11),
                    (cx - w * ww * 0.16, yt + h * 0.14)], fill="#ffffff", stroke=None, op=0.9)


def paw(s, cx, cy, k=1.0, col="#3a2a3a", pad=None, sw=3):
    pad = pad or col
    s.group("translate(%s %s) scale(%s)" % (f(cx), f(cy), f(k)))
    s.path("M0 -10C24 -10 40 14 38 32C36 46 22 48 0 44C-22 48 -36 46 -38 32C-40 14 -24 -10 0 -10Z",
           fill=s.sh(col, 0.4), stroke=OUT, sw=sw)
    for x, y, r in ((-42, -28, 13), (-16, -52, 14), (16, -52, 14), (42, -28, 13)):
        s.ellipse(x, y, r * 0.85, r, fill=s.sh(pad, 0.4), stroke=OUT, sw=sw, rot=x * 0.5)
    s.end()
