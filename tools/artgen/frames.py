"""Symbol frames shared by every theme (200 x 200 art box).

Pay grading is carried by the frame:
  9, 8, 7   gold bevel tile, theme background, picture overflows the tile;
            9 also carries ruby studs on its corners
  6, 5      silver bevel tile, secondary background
  4 .. 1    gem token in a gold rim, one shape per rank (4 hexagon, 3 disc,
            2 diamond, 1 shield); the gem colours and the trim on the rim
            are the theme's own (PAL "low" and "trim"), the picture smaller
  Wild      gold tile with a radiant background, crowned by a gold crest
            above the tile and carrying a wide WILD band
  Scatter   gold starburst medallion with FREE / SPINS
  Bonus     jewelled octagon plaque with a BONUS ribbon
"""

import math
from svglib import (Svg, OUT, light, dark, mix, rrect_path, star_points, ngon, pts, f)
import letters as L

SIZE = 200


def new():
    return Svg(SIZE, SIZE)


# ---------------------------------------------------------------- tiles
def _rays(s, cx, cy, r, n, col, op):
    for i in range(n):
        a0 = math.radians(i * 360.0 / n)
        a1 = math.radians(i * 360.0 / n + 360.0 / n / 2)
        s.poly([(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)),
                (cx + r * math.cos(a1), cy + r * math.sin(a1))], fill=col, stroke=None, op=op)


def tile(s, pal, metal="gold", studs=False, bg=None):
    bg1, bg2 = bg or (pal["bg1"], pal["bg2"])
    m = s.gold() if metal == "gold" else s.silver()
    rim_hi = "#fff4b8" if metal == "gold" else "#ffffff"
    s.path(rrect_path(8, 13, 186, 184, 28), fill="#000000", stroke=None, op=0.35)
    s.path(rrect_path(5, 5, 190, 190, 30), fill=m, stroke=OUT, sw=3)
    s.path(rrect_path(12, 12, 176, 176, 24), fill="none", stroke=rim_hi, sw=2, op=0.7)
    s.path(rrect_path(17, 17, 166, 166, 20),
           fill=s.rad([(0, light(bg1, 0.25)), (0.45, bg1), (1, bg2)], 0.5, 0.42, 0.7),
           stroke=dark(bg2, 0.5), sw=3)
    # faint rays behind the picture
    s.group(opacity=1)
    _rays(s, 100, 96, 80, 14, "#ffffff", 0.05)
    s.end()
    s.path("M19 40Q19 19 40 19H160Q181 19 181 40V76Q100 98 19 76Z",
           fill=s.lin([(0, "#ffffff", 0.28), (1, "#ffffff", 0)]), stroke=None)
    if studs:
        for x, y in ((11, 11), (189, 11), (11, 189), (189, 189)):
            s.circle(x, y, 10, fill=s.ball("#e0203a"), stroke=OUT, sw=2.5)
            s.circle(x - 3, y - 3, 3, fill="#ffffff", stroke=None, op=0.8)


def glow(s, cx=100, cy=100, r=80, col="#fff2b0", op=0.55):
    s.circle(cx, cy, r, fill=s.rad([(0, col, op), (0.6, col, op * 0.4), (1, col, 0)]), stroke=None)


# ---------------------------------------------------------------- low tokens
TOKEN_COL = {4: "#8d3fd8", 3: "#2a7ce0", 2: "#22a64c", 1: "#d9323a"}


def token_shape(rank):
    if rank == 4:
        return "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in ngon(100, 102, 86, 6, -90)) + "Z"
    if rank == 3:
        return "M100 16A86 86 0 1 0 100.1 16Z"
    if rank == 2:
        return "M100 12L188 102L100 192L12 102Z"
    return "M24 26Q100 8 176 26Q182 120 100 190Q18 120 24 26Z"


def low_colour(pal, rank):
    """Gem colour of a low symbol: the theme's own, else the shared default."""
    low = pal.get("low")
    return low[4 - rank] if low else TOKEN_COL[rank]


def _quad(p0, c, p1, n):
    return [((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * c[0] + t * t * p1[0],
             (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * c[1] + t * t * p1[1]) for t in (i / n for i in range(n))]


def _outline(rank):
    """The token's outline as a dense polyline (same shapes as token_shape)."""
    if rank == 4:
        corners = ngon(100, 102, 86, 6, -90)
    elif rank == 3:
        return [(100 + 86 * math.cos(a), 102 + 86 * math.sin(a) - 2)
                for a in (math.radians(-90 + i * 3) for i in range(120))]
    elif rank == 2:
        corners = [(100, 12), (188, 102), (100, 192), (12, 102)]
    else:
        return (_quad((24, 26), (100, 8), (176, 26), 40) + _quad((176, 26), (182, 120), (100, 190), 40) +
                _quad((100, 190), (18, 120), (24, 26), 40))
    out = []
    for i in range(len(corners)):
        a, b = corners[i], corners[(i + 1) % len(corners)]
        out += [(a[0] + (b[0] - a[0]) * t / 20, a[1] + (b[1] - a[1]) * t / 20) for t in range(20)]
    return out


def _along(points, n, shrink):
    """n points spread evenly by arc length round the outline, pulled toward
    the token's centre by `shrink` so they sit on the rim."""
    seg = [math.hypot(points[(i + 1) % len(points)][0] - points[i][0],
                      points[(i + 1) % len(points)][1] - points[i][1]) for i in range(len(points))]
    total = sum(seg)
    res, acc, i = [], 0.0, 0
    for k in range(n):
        want = total * k / n
        while acc + seg[i] < want:
            acc += seg[i]
            i += 1
        t = (want - acc) / seg[i] if seg[i] else 0
        a, b = points[i], points[(i + 1) % len(points)]
        x, y = a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t
        res.append((100 + (x - 100) * shrink, 102 + (y - 102) * shrink, math.atan2(b[1] - a[1], b[0] - a[0])))
    return res


def _trim(s, rank, style, col):
    """A theme's decoration on the gold rim, so a low token reads as its own."""
    counts = {"beads": 14, "studs": 8, "stars": 8, "diamonds": 10, "notches": 16, "petals": 10}
    n = counts.get(style, 0)
    if not n:
        return
    for x, y, a in _along(_outline(rank), n, 0.93):
        if style == "beads":
            s.circle(x, y, 4.6, fill=s.ball(col), stroke=OUT, sw=1.6)
        elif style == "studs":
            s.circle(x, y, 5.6, fill=s.ball(col), stroke=OUT, sw=1.8)
            s.circle(x - 1.6, y - 1.6, 1.6, fill="#ffffff", stroke=None, op=0.8)
        elif style == "stars":
            s.poly(star_points(x, y, 8.5, 3.4, 4, math.degrees(a)), fill=light(col, 0.3), stroke=OUT, sw=1.4)
        elif style == "diamonds":
            dx, dy = math.cos(a), math.sin(a)
            s.poly([(x + dx * 7, y + dy * 7), (x - dy * 4.5, y + dx * 4.5), (x - dx * 7, y - dy * 7),
                    (x + dy * 4.5, y - dx * 4.5)], fill=s.sh(col, 0.4), stroke=OUT, sw=1.4)
        elif style == "notches":
            dx, dy = math.cos(a), math.sin(a)
            s.line([(x - dy * 4.5, y + dx * 4.5), (x + dy * 4.5, y - dx * 4.5)], stroke=dark(col, 0.2), sw=3.6)
        elif style == "petals":
            s.ellipse(x, y, 7.5, 4, fill=s.sh(col, 0.35), stroke=OUT, sw=1.4, rot=math.degrees(a))


def token(s, rank, pal=None):
    pal = pal or {}
    col = low_colour(pal, rank)
    d = token_shape(rank)
    s.group("translate(3 7)")
    s.path(d, fill="#000000", stroke=None, op=0.35)
    s.end()
    s.path(d, fill=s.gold(), stroke=OUT, sw=3)
    _trim(s, rank, pal.get("trim", ""), pal.get("trim_col", pal.get("ribbon", "#c2102e")))
    s.group("translate(100 102) scale(0.86) translate(-100 -102)")
    s.path(d, fill=s.rad([(0, light(col, 0.45)), (0.5, col), (1, dark(col, 0.55))], 0.42, 0.32, 0.75),
           stroke=dark(col, 0.6), sw=3)
    s.end()
    s.group("translate(100 102) scale(0.78) translate(-100 -102)")
    s.path("M20 60Q100 -10 180 60Q100 40 20 60Z" if rank != 2 else "M100 22L150 72Q100 58 50 72Z",
           fill="#ffffff", stroke=None, op=0.22)
    s.end()


# ---------------------------------------------------------------- specials
def ribbon(s, y, h, col, x0=2, x1=198, tail=14):
    top, bot = y - h / 2, y + h / 2
    # folded tails behind
    for sx in (1, -1):
        xa = x0 if sx == 1 else x1
        s.poly([(xa - sx * 0, top + 10), (xa + sx * (tail + 16), top + 10), (xa + sx * (tail + 16), bot + 10),
                (xa - sx * 0, bot + 10), (xa + sx * tail * 0.6, (top + bot) / 2 + 10)],
               fill=dark(col, 0.45), stroke=OUT, sw=3)
    d = "M%s %sQ100 %s %s %sL%s %sQ100 %s %s %sZ" % tuple(map(f, (
        x0 + tail, top, top - 8, x1 - tail, top, x1 - tail, bot, bot - 8, x0 + tail, bot)))
    s.path(d, fill=s.lin([(0, light(col, 0.4)), (0.5, col), (1, dark(col, 0.45))]), stroke=OUT, sw=3)
    s.path("M%s %sQ100 %s %s %s" % tuple(map(f, (x0 + tail + 4, top + 5, top - 3, x1 - tail - 4, top + 5))),
           fill="none", stroke="#ffffff", sw=2, op=0.45)


def crest(s, col):
    """Gold crest rising over the wild's tile: no paying symbol has one, so a
    wild keeps its own outline even when it shares a picture."""
    spikes = [(20, 46), (42, 14), (70, 36), (100, 4), (130, 36), (158, 14), (180, 46)]
    d = "M12 60" + "".join("L%s %s" % (f(x), f(y)) for x, y in spikes) + "L188 60Z"
    s.group("translate(2 5)")
    s.path(d, fill="#000000", stroke=None, op=0.3)
    s.end()
    s.path(d, fill=s.gold(), stroke=OUT, sw=3)
    for x, y in spikes[1::2]:
        s.circle(x, y + 6, 6.5, fill=s.ball(col), stroke=OUT, sw=2)


def wild(s, pal, motif):
    crest(s, pal.get("ribbon", "#c2102e"))
    s.group("translate(100 114) scale(0.92 0.84) translate(-100 -100)")
    tile(s, pal, "gold", studs=True, bg=pal.get("wild_bg", ("#ff5a8a", "#4a0a3a")))
    s.end()
    glow(s, 100, 92, 66, "#fff6c0", 0.6)
    s.group("translate(100 96) scale(0.6) translate(-100 -100)")
    motif(s)
    s.end()
    ribbon(s, 164, 56, pal.get("ribbon", "#c2102e"))
    L.word(s, "WILD", 100, 162, 48, style=L.GOLD, max_width=172)


def scatter(s, pal, motif):
    s.group("translate(3 6)")
    s.poly(star_points(100, 100, 98, 82, 18), fill="#000000", stroke=None, op=0.35)
    s.end()
    s.poly(star_points(100, 100, 98, 82, 18), fill=s.gold(), stroke=OUT, sw=3)
    bg1, bg2 = pal.get("scatter_bg", ("#3fd0ff", "#0a2a7a"))
    s.circle(100, 100, 76, fill=s.rad([(0, light(bg1, 0.3)), (0.5, bg1), (1, bg2)], 0.5, 0.4, 0.65),
             stroke=OUT, sw=3)
    _rays(s, 100, 100, 74, 12, "#ffffff", 0.08)
    s.group("translate(100 70) scale(0.58) translate(-100 -100)")
    motif(s)
    s.end()
    col = pal.get("scatter_band", "#1a46c8")
    s.path("M14 102Q100 92 186 102L182 170Q100 162 18 170Z",
           fill=s.lin([(0, light(col, 0.3)), (0.5, col), (1, dark(col, 0.5))]), stroke=OUT, sw=3)
    L.word(s, "FREE", 100, 118, 28, style=L.GOLD, max_width=150)
    L.word(s, "SPINS", 100, 150, 28, style=L.GOLD, max_width=156)


def bonus(s, pal, motif):
    oct_pts = ngon(100, 96, 94, 8, -112.5)
    s.group("translate(3 7)")
    s.poly(oct_pts, fill="#000000", stroke=None, op=0.35)
    s.end()
    s.poly(oct_pts, fill=s.gold(), stroke=OUT, sw=3)
    bg1, bg2 = pal.get("bonus_bg", ("#7dff6a", "#0a4a18"))
    inner = ngon(100, 96, 80, 8, -112.5)
    s.poly(inner, fill=s.rad([(0, light(bg1, 0.3)), (0.5, bg1), (1, bg2)], 0.5, 0.4, 0.7), stroke=OUT, sw=3)
    _rays(s, 100, 90, 78, 12, "#ffffff", 0.07)
    for x, y in ngon(100, 96, 87, 8, -112.5):
        s.circle(x, y, 5, fill=s.ball("#38d6ff"), stroke=OUT, sw=1.8)
    glow(s, 100, 70, 60, "#fff6c0", 0.4)
    s.group("translate(100 72) scale(0.62) translate(-100 -100)")
    motif(s)
    s.end()
    ribbon(s, 150, 46, pal.get("bonus_ribbon", "#11803a"), x0=0, x1=200)
    L.word(s, "BONUS", 100, 148, 38, style=L.GOLD, max_width=160)


# ---------------------------------------------------------------- assembly
def symbol(kind, pal, draw):
    """kind: '9'..'1', 'Wild', 'Scatter', 'Bonus'.  draw(s) paints the picture."""
    s = new()
    if kind in ("9", "8", "7"):
        tile(s, pal, "gold", studs=(kind == "9"))
        glow(s, 100, 100, 80, pal.get("glow", "#fff2b0"), 0.45)
        s.group("translate(100 100) scale(0.95) translate(-100 -100)")
        draw(s)
        s.end()
    elif kind in ("6", "5"):
        tile(s, pal, "silver", bg=(pal["bg3"], pal["bg4"]))
        glow(s, 100, 100, 76, pal.get("glow", "#fff2b0"), 0.3)
        s.group("translate(100 100) scale(0.88) translate(-100 -100)")
        draw(s)
        s.end()
    elif kind in ("4", "3", "2", "1"):
        r = int(kind)
        token(s, r, pal)
        s.group("translate(100 102) scale(0.66) translate(-100 -100)")
        draw(s)
        s.end()
    elif kind == "Wild":
        wild(s, pal, draw)
    elif kind == "Scatter":
        scatter(s, pal, draw)
    elif kind == "Bonus":
        bonus(s, pal, draw)
    else:
        raise ValueError(kind)
    return s
