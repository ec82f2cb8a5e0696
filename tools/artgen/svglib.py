"""Small SVG writer for the game art.

Only emits the subset nanosvg rasterises well: paths and basic shapes,
linear/radial gradients, fill/stroke/opacity and transforms.  No text,
filters, masks, clip paths or patterns.
"""

import math

OUT = "#1c0f14"  # outline colour shared by every picture


# ---------------------------------------------------------------- colours
def _rgb(c):
    c = c.lstrip("#")
    if len(c) == 3:
        c = "".join(ch * 2 for ch in c)
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex([ra[i] + (rb[i] - ra[i]) * t for i in range(3)])


def light(c, t=0.4):
    return mix(c, "#ffffff", t)


def dark(c, t=0.4):
    return mix(c, "#000000", t)


def f(v):
    """Compact number formatting."""
    if isinstance(v, str):
        return v
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def _pc(v):
    """Box-relative gradient coordinates as percentages: the rasteriser
    reads bare numbers there as user units."""
    return "%s%%" % f(v * 100.0)


def pts(points):
    return " ".join("%s,%s" % (f(x), f(y)) for x, y in points)


# ---------------------------------------------------------------- document
class Svg:
    def __init__(self, w, h, vw=None, vh=None):
        self.w, self.h = w, h
        self.vw, self.vh = (vw or w), (vh or h)
        self.defs = []
        self.body = []
        self._cache = {}
        self._n = 0

    # gradients ------------------------------------------------------------
    def _id(self):
        self._n += 1
        return "g%d" % self._n

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else 1
            o = ' stop-opacity="%s"' % f(op) if op != 1 else ""
            out.append('<stop offset="%s" stop-color="%s"%s/>' % (f(off), col, o))
        return "".join(out)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        key = ("l", tuple(map(tuple, stops)), x1, y1, x2, y2, user)
        if key in self._cache:
            return self._cache[key]
        gid = self._id()
        units = "userSpaceOnUse" if user else "objectBoundingBox"
        c = f if user else _pc
        self.defs.append(
            '<linearGradient id="%s" gradientUnits="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
            % (gid, units, c(x1), c(y1), c(x2), c(y2), self._stops(stops)))
        url = "url(#%s)" % gid
        self._cache[key] = url
        return url

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, user=False):
        key = ("r", tuple(map(tuple, stops)), cx, cy, r, user)
        if key in self._cache:
            return self._cache[key]
        gid = self._id()
        units = "userSpaceOnUse" if user else "objectBoundingBox"
        c = f if user else _pc
        self.defs.append(
            '<radialGradient id="%s" gradientUnits="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>'
            % (gid, units, c(cx), c(cy), c(r), self._stops(stops)))
        url = "url(#%s)" % gid
        self._cache[key] = url
        return url

    # shading presets ------------------------------------------------------
    def sh(self, base, amt=0.42):
        """Vertical shading: lit from above."""
        return self.lin([(0, light(base, amt)), (0.5, base), (1, dark(base, amt))])

    def shh(self, base, amt=0.42):
        """Horizontal shading: lit from the left (cylinders, blades)."""
        return self.lin([(0, dark(base, amt * 0.6)), (0.3, light(base, amt)), (0.6, base),
                         (1, dark(base, amt))], 0, 0, 1, 0)

    def ball(self, base, amt=0.55):
        """Sphere-like radial shading with the light at the upper left."""
        return self.rad([(0, light(base, amt)), (0.55, base), (1, dark(base, 0.45))], 0.38, 0.32, 0.72)

    def metal(self, base="#f3c447"):
        """Polished metal: banded highlights."""
        return self.lin([(0, light(base, 0.7)), (0.22, light(base, 0.25)), (0.45, dark(base, 0.3)),
                         (0.62, base), (0.8, light(base, 0.45)), (1, dark(base, 0.35))], 0, 0, 0.35, 1)

    def gold(self):
        return self.metal("#f2b929")

    def silver(self):
        return self.metal("#b9c3cf")

    # elements -------------------------------------------------------------
    def add(self, s):
        self.body.append(s)

    def group(self, transform=None, opacity=None):
        attrs = []
        if transform:
            attrs.append(' transform="%s"' % transform)
        if opacity is not None:
            attrs.append(' opacity="%s"' % f(opacity))
        self.body.append("<g%s>" % "".join(attrs))

    def end(self):
        self.body.append("</g>")

    @staticmethod
    def _paint(fill, stroke, sw, op, extra, join="round"):
        a = ' fill="%s"' % (fill or "none")
        if stroke:
            a += ' stroke="%s" stroke-width="%s" stroke-linejoin="%s" stroke-linecap="round"' % (
                stroke, f(sw), join)
        if op is not None and op != 1:
            a += ' opacity="%s"' % f(op)
        if extra:
            a += " " + extra
        return a

    def path(self, d, fill=None, stroke=OUT, sw=3.5, op=None, extra="", join="round"):
        self.add('<path d="%s"%s/>' % (d, self._paint(fill, stroke, sw, op, extra, join)))

    def poly(self, points, fill=None, stroke=OUT, sw=3.5, op=None, extra=""):
        self.add('<polygon points="%s"%s/>' % (pts(points), self._paint(fill, stroke, sw, op, extra)))

    def line(self, points, stroke=OUT, sw=3.5, op=None, extra=""):
        self.add('<polyline points="%s"%s/>' % (pts(points), self._paint(None, stroke, sw, op, extra)))

    def circle(self, cx, cy, r, fill=None, stroke=OUT, sw=3.5, op=None, extra=""):
        self.add('<circle cx="%s" cy="%s" r="%s"%s/>' % (f(cx), f(cy), f(r), self._paint(fill, stroke, sw, op, extra)))

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=OUT, sw=3.5, op=None, extra="", rot=None):
        t = ' transform="rotate(%s %s %s)"' % (f(rot), f(cx), f(cy)) if rot else ""
        self.add('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s%s/>' % (
            f(cx), f(cy), f(rx), f(ry), t, self._paint(fill, stroke, sw, op, extra)))

    def rect(self, x, y, w, h, rx=0, fill=None, stroke=OUT, sw=3.5, op=None, extra=""):
        r = ' rx="%s" ry="%s"' % (f(rx), f(rx)) if rx else ""
        self.add('<rect x="%s" y="%s" width="%s" height="%s"%s%s/>' % (
            f(x), f(y), f(w), f(h), r, self._paint(fill, stroke, sw, op, extra)))

    def text(self, *a, **k):  # lettering lives in letters.py
        raise NotImplementedError

    def render(self):
        head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">'
                % (f(self.w), f(self.h), f(self.vw), f(self.vh)))
        defs = "<defs>\n" + "\n".join(self.defs) + "\n</defs>\n" if self.defs else ""
        return head + "\n" + defs + "\n".join(self.body) + "\n</svg>\n"


# ---------------------------------------------------------------- geometry
def star_points(cx, cy, r1, r2, n, rot=-90):
    out = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = r1 if i % 2 == 0 else r2
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def ngon(cx, cy, r, n, rot=-90):
    return [(cx + r * math.cos(math.radians(rot + i * 360.0 / n)),
             cy + r * math.sin(math.radians(rot + i * 360.0 / n))) for i in range(n)]


def rrect_path(x, y, w, h, r):
    return ("M%s %sH%sQ%s %s %s %sV%sQ%s %s %s %sH%sQ%s %s %s %sV%sQ%s %s %s %sZ" % tuple(map(f, (
        x + r, y, x + w - r, x + w, y, x + w, y + r, y + h - r, x + w, y + h, x + w - r, y + h,
        x + r, x, y + h, x, y + h - r, y + r, x, y, x + r, y))))


def circle_path(cx, cy, r):
    return "M%s %sA%s %s 0 1 0 %s %sA%s %s 0 1 0 %s %sZ" % tuple(map(f, (
        cx - r, cy, r, r, cx + r, cy, r, r, cx - r, cy)))


def poly_path(points, close=True):
    s = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points)
    return s + ("Z" if close else "")
