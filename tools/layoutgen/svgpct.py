"""svglib's writer with box-relative gradients written as percentages.

The rasteriser reads bare numbers in a bounding-box gradient as user units,
so "x2=1" would end the gradient one unit in; percentages are scaled to the
shape's box as intended.
"""

import svglib
from svglib import f


def _pc(v):
    return "%s%%" % f(v * 100.0)


class Svg(svglib.Svg):
    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        if user:
            return svglib.Svg.lin(self, stops, x1, y1, x2, y2, True)
        key = ("lp", tuple(map(tuple, stops)), x1, y1, x2, y2)
        if key in self._cache:
            return self._cache[key]
        gid = self._id()
        self.defs.append('<linearGradient id="%s" gradientUnits="objectBoundingBox" x1="%s" y1="%s" x2="%s" y2="%s">'
                         '%s</linearGradient>' % (gid, _pc(x1), _pc(y1), _pc(x2), _pc(y2), self._stops(stops)))
        url = "url(#%s)" % gid
        self._cache[key] = url
        return url

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, user=False):
        if user:
            return svglib.Svg.rad(self, stops, cx, cy, r, True)
        key = ("rp", tuple(map(tuple, stops)), cx, cy, r)
        if key in self._cache:
            return self._cache[key]
        gid = self._id()
        self.defs.append('<radialGradient id="%s" gradientUnits="objectBoundingBox" cx="%s" cy="%s" r="%s">'
                         '%s</radialGradient>' % (gid, _pc(cx), _pc(cy), _pc(r), self._stops(stops)))
        url = "url(#%s)" % gid
        self._cache[key] = url
        return url
