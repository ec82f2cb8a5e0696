"""Pictures of the drop-mode explosions: a jagged fire burst, a ring of
sparks, a tumbling shard and a thick smoke cloud.

White and light greys, so the layouts tint them per variant; the burst and
the sparks are drawn additively, the smoke over the reels.
"""

import math

from svglib import Svg, star_points


def burst(points=11, jag=0.55):
    """A star of fire with a hot core: white to transparent."""
    s = Svg(200, 200)
    c = 100
    s.poly(star_points(c, c, 96, 96 * jag, points, rot=-90 + 180.0 / points),
           fill=s.rad([(0, "#ffffff", 1), (0.45, "#ffffff", 0.85), (1, "#ffffff", 0)]), stroke=None)
    s.poly(star_points(c, c, 70, 70 * jag, points, rot=-90),
           fill=s.rad([(0, "#ffffff", 1), (0.6, "#ffffff", 0.7), (1, "#ffffff", 0)]), stroke=None)
    s.circle(c, c, 34, fill=s.rad([(0, "#ffffff", 1), (1, "#ffffff", 0)]), stroke=None)
    return s


def sparks(n=14):
    """Short streaks flying out of the centre."""
    s = Svg(200, 200)
    c = 100
    for i in range(n):
        a = math.radians(i * 360.0 / n + (i % 3) * 7)
        r0, r1 = 38 + (i % 4) * 6, 78 + (i % 3) * 8
        s.line([(c + r0 * math.cos(a), c + r0 * math.sin(a)), (c + r1 * math.cos(a), c + r1 * math.sin(a))],
               stroke="#ffffff", sw=5 - (i % 3), op=0.9)
        s.circle(c + r1 * math.cos(a), c + r1 * math.sin(a), 3.5, fill="#ffffff", stroke=None)
    return s


def shard():
    """One splinter of the exploded symbol."""
    s = Svg(48, 48)
    s.poly([(6, 30), (22, 4), (44, 18), (30, 44)], fill=s.lin([(0, "#ffffff"), (1, "#b8b8c0")]),
           stroke="#3a2a30", sw=2.5)
    s.path("M14 28L24 10L38 19", fill="none", stroke="#ffffff", sw=2, op=0.7)
    return s


def smoke_cloud():
    """A heavy round cloud: puffs of grey with soft edges."""
    s = Svg(160, 160)
    for x, y, r, op in ((80, 88, 52, 0.55), (52, 70, 34, 0.5), (108, 66, 32, 0.5), (78, 50, 30, 0.45),
                        (50, 104, 26, 0.45), (112, 106, 28, 0.45)):
        s.circle(x, y, r, fill=s.rad([(0, "#ffffff", 0.95), (0.65, "#e8e8ec", 0.55), (1, "#d0d0d8", 0)]),
                 stroke=None, op=op)
    return s
