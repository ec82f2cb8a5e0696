"""Reel symbol layouts: one per symbol of every video machine, the tall big
symbols, and the reels' anticipation effect.

Every symbol layout holds the symbol's picture and the timelines the reels
run (idleframe, actionframe; the specials also actionframe1). The motion
comes from one recipe per grade (GRADES), coloured from the theme's
palette, so the 168 files are written, never edited.

Conventions the reel code relies on:
  - A symbol layout's root is the centre of its cell. The art is drawn at
    200 units and scaled inside the layout to the machine's cell (170 on
    3x5 machines, 146 on 4x5), so the reels add it as it is.
  - A big symbol "<symbol>_big" covers a whole reel: its root is the
    bottom centre of the reel window, the picture spans the rows from the
    bottom margin to the top margin.
  - ReelEffect has no size of its own: load it with the reel window as
    the container, readNodeGraphFromFile("ReelEffect.ccbi", owner,
    Size(reel width, reel height)); its root is the window's bottom left.
    It plays by itself (autoplay) and loops.
  - idleframe loops (chained to itself); actionframe and actionframe1 end
    on the resting look and do not chain: the screen restarts them.

Outputs:
  assets/layouts/symbols/<Theme>/Socre_<Theme>_<id>.layout.json
  assets/layouts/symbols/<Theme>/Socre_<Theme>_<id>_big.layout.json
  assets/layouts/symbols/ReelEffect.layout.json
  assets/art/fx/*.svg                         glow, sparkle, rays, ring, gloss
  assets/art/symbols/<Theme>/Socre_<Theme>_<id>_big.svg
"""

import math
import os
import random

import geometry as G
import layout as Lo
from layout import node, r

from svglib import light, mix
import frames as F
import fx

KINDS = ["9", "8", "7", "6", "5", "4", "3", "2", "1", "Scatter", "Bonus", "Wild"]
SPECIALS = ("Scatter", "Bonus", "Wild")

# Slot modes whose reels show big symbols, and the big symbol's kind there
# (the wild in big_wild, the highest symbol otherwise).
BIG_SYMBOL = {"big_wild": "Wild", "big_symbol": "9", "square_symbol": "9", "change_to_wild": "9"}

ART = 200.0          # art box of a symbol picture
SWEEP = 150          # gloss band travel, either side of the centre (art units)
# The gloss band: a bright core inside a wider soft band (width, strength
# as the opacity of the lit face).
BANDS = (("sweep", 24, 100), ("sweep_soft", 64, 42))
WARM = "#fff4d0"     # sparkles


# One recipe per grade. Idle: breathing scale, when the gloss crosses, how
# many sparkles twinkle. Win: length, pop, shake, flashes, rings, rays and
# sparkles bursting out; bigger from low to special.
GRADES = {
    "low": dict(idle=2.4, breathe=1.025, sweep=(1.1, 1.8), twinkles=0,
                win=1.0, pop=1.16, shake=0, flashes=1, rings=1, rays=False, burst=0, glow_peak=190),
    "middle": dict(idle=2.4, breathe=1.03, sweep=(0.9, 1.6), twinkles=0,
                   win=1.2, pop=1.2, shake=0, flashes=1, rings=1, rays=False, burst=3, glow_peak=210),
    "high": dict(idle=2.4, breathe=1.03, sweep=(0.6, 1.3), twinkles=2,
                 win=1.4, pop=1.26, shake=5, flashes=2, rings=1, rays=True, burst=5, glow_peak=230),
    "special": dict(idle=1.6, breathe=1.05, sweep=(0.25, 0.85), twinkles=3,
                    win=1.5, pop=1.3, shake=7, flashes=2, rings=2, rays=True, burst=7, glow_peak=255),
}


def grade_of(kind):
    if kind in SPECIALS:
        return "special"
    return {"9": "high", "8": "high", "7": "high", "6": "middle", "5": "middle"}.get(kind, "low")


def tints(kind, pal):
    """(glow, rays) colours of a symbol from its theme's palette."""
    if kind == "Wild":
        c = mix(pal.get("wild_bg", ("#ffd24a",))[0], "#ffe08a", 0.5)
    elif kind == "Scatter":
        c = light(pal.get("scatter_bg", ("#3fd0ff",))[0], 0.3)
    elif kind == "Bonus":
        c = light(pal.get("bonus_bg", ("#7dff6a",))[0], 0.3)
    elif kind in ("4", "3", "2", "1"):
        c = light(F.low_colour(pal, int(kind)), 0.35)
    else:
        c = pal.get("glow", "#fff2b0")
    return c, mix(c, "#ffe9a0", 0.5)


# ---------------------------------------------------------------- helpers
def k(t, v, ease=None):
    key = {"time": r(t), "value": v}
    if ease:
        key["ease"] = ease
    return key


def scalar(v):
    return r(v) if isinstance(v, (int, float)) and not isinstance(v, bool) else v


def track(*points, ease=None):
    """Keys from (time, value[, ease]) tuples; `ease` applies where none is given."""
    out = []
    for i, p in enumerate(points):
        t, v = p[0], p[1]
        e = p[2] if len(p) > 2 else (ease if i + 1 < len(points) else None)
        if isinstance(v, (list, tuple)):
            v = [scalar(x) for x in v]
        out.append(k(t, scalar(v), e))
    return out


def timeline(name, duration, chain=None):
    t = {"name": name, "duration": r(duration)}
    if chain:
        t["chain"] = chain
    return t


def fx_sprite(picture, name, props=None, anim=None):
    p = {"file": picture, "additive": True}
    p.update(props or {})
    return node("Sprite", name=name, props=p, anim=anim)


def pop_track(dur, peak):
    """Scale of a win: a quick pop, a dip, a smaller rebound, rest."""
    return track((0, 1), (0.12 * dur, peak, "quadOut"), (0.3 * dur, 1.25 - peak * 0.25),
                 (0.48 * dur, 1 + (peak - 1) * 0.4), (0.68 * dur, 0.99), (dur, 1), ease="sineInOut")


def shake_track(dur, deg):
    return track((0, 0), (0.1 * dur, -deg), (0.22 * dur, deg), (0.34 * dur, -deg * 0.6), (0.46 * dur, deg * 0.35),
                 (0.6 * dur, 0), (dur, 0), ease="sineInOut")


def flash_tracks(dur, count):
    opacity = [(0, 0)]
    t = 0
    for i in range(count):
        t0 = i * 0.4 * dur
        opacity += [(t0, 0), (t0 + 0.06, 130 - 30 * i), (t0 + 0.3, 0)]
        t = t0 + 0.3
    return {"visible": track((0, True, "instant"), (t + 0.02, False)),
            "opacity": track(*sorted(set(opacity)))}


def ring_tracks(dur, count, at=0.0, grow=1.3):
    """count shock waves from `at`; sprites are made per ring. Each ring,
    faded out, goes back to its resting size at the end."""
    out = []
    for i in range(count):
        t0 = at + i * 0.32 * dur
        t1 = min(dur - 0.02, t0 + 0.5)
        wait = [(t0, 0)] if t0 > 0 else []
        out.append({"opacity": track(*([(0, 0)] + wait + [(t0 + 0.04, 210 - 50 * i), (t1, 0)])),
                    "scale": track(*([(0, 0.5, "quadOut")] + [(t0, 0.5, "quadOut")] * bool(wait) +
                                     [(t1, grow + 0.15 * i, "instant"), (dur, 0.5)]))})
    return out


def twinkle(t0, peak=0.6, length=0.5):
    return {"scale": track((0, 0), (t0, 0), (t0 + length / 2, peak, "sineOut"), (t0 + length, 0)),
            "rotation": track((0, 0), (t0, 0), (t0 + length, 90))}


def burst(i, n, dur, reach, start=0.04, spread=0.05, rnd=None):
    a = math.radians(90 + i * 360.0 / n + (rnd.uniform(-12, 12) if rnd else 0))
    r0, r1 = 0.3 * reach, reach
    t0 = start + i * spread
    t1 = min(dur - 0.05, t0 + 0.55)
    p0 = [r0 * math.cos(a), r0 * math.sin(a)]
    p1 = [r1 * math.cos(a), r1 * math.sin(a)]
    return {"position": track((0, p0), (t0, p0), (t1, p1, None), ease="quadOut"),
            "scale": track((0, 0), (t0, 0), (t0 + 0.12, 0.85, "quadOut"), (t1, 0)),
            "rotation": track((0, 0), (t0, 0), (t1, 180))}


def big_burst(i, n, face_h, rnd):
    """Sparkles of a big symbol fly out sideways, spread over its height."""
    y = face_h * (0.45 - 0.9 * i / max(1, n - 1))
    side = -1 if i % 2 else 1
    p0, p1 = [0, r(y)], [r(side * 92), r(y + rnd.uniform(-20, 20))]
    t0 = 0.05 + 0.06 * i
    return {"position": track((0, p0), (t0, p0), (t0 + 0.6, p1), ease="quadOut"),
            "scale": track((0, 0), (t0, 0), (t0 + 0.12, 0.9, "quadOut"), (t0 + 0.6, 0)),
            "rotation": track((0, 0), (t0, 0), (t0 + 0.6, 180))}


def settle(tracks, dur, rest):
    """Puts a burst sparkle (scaled to nothing by then) back where it rests."""
    for prop, value in (("position", rest), ("rotation", 0)):
        keys = tracks[prop]
        keys[-1]["ease"] = "instant"
        keys.append(k(dur, value))
    return tracks


# ---------------------------------------------------------------- symbols
def cell_scale(m):
    return G.MATRIX[m]["cell"] / ART


def twinkle_spots(rnd, n, w=ART, h=ART):
    """Where the idle sparkles sit: near the upper corners and edges."""
    spots = [(-0.32, 0.34), (0.34, 0.3), (0.1, 0.42), (-0.38, -0.05), (0.4, -0.02)]
    rnd.shuffle(spots)
    return [[r(x * w + rnd.uniform(-6, 6)), r(y * h + rnd.uniform(-6, 6))] for x, y in spots[:n]]


def symbol_nodes(picture, gloss, face_h, g, kind, glow_tint, ray_tint, rnd, big=False):
    """The art node's children and their tracks for one symbol.

    Returns (children, idle anims, win anims, land anims); anims map node
    names to tracks.
    """
    special = kind in SPECIALS
    idle, win, land = {}, {}, {}
    dur, wdur = g["idle"], g["win"]

    def add(where, name, tracks):
        where.setdefault(name, {}).update(tracks)

    # breathing, and the specials' own idle motion
    half = dur / 2.0
    add(idle, "body", {"scale": track((0, 1), (half, g["breathe"]), (dur, 1), ease="sineInOut")})
    if kind == "Scatter" and not big:
        add(idle, "body", {"rotation": track((0, 0), (dur / 4, 4), (dur * 3 / 4, -4), (dur, 0), ease="sineInOut")})
    if kind == "Bonus" and not big:
        add(idle, "body", {"position": track((0, [0, 0]), (dur / 4, [0, 7], "quadOut"), (dur / 2, [0, 0], "quadIn"),
                                             (dur * 3 / 4, [0, 3], "quadOut"), (dur, [0, 0], "quadIn"))})
    if kind == "Wild":
        # a heartbeat, then the slow breath
        b = g["breathe"]
        add(idle, "body", {"scale": track((0, 1), (0.12, b + 0.01, "quadOut"), (0.26, 1), (0.38, b - 0.01, "quadOut"),
                                          (0.55, 1), (0.55 + (dur - 0.55) / 2, 1 + (b - 1) / 2), (dur, 1),
                                          ease="sineInOut")})
    # Nothing glows at rest: a soft glow is a large translucent quad, which
    # the software renderer pays for on every symbol of every frame.
    glow_scale = [1.1, r(1.1 * face_h / ART)] if big else 1.1
    # gloss: the clip strip crosses the face while the lit face stays put
    s0, s1 = g["sweep"]
    for band, _, _ in BANDS:
        add(idle, band, {"visible": track((0, False, "instant"), (s0, True, "instant"), (s1, False)),
                         "position": track((0, [-SWEEP, 0]), (s0, [-SWEEP, 0], "sineInOut"), (s1, [SWEEP, 0]))})
        add(idle, band + "_face", {"position": track((0, [SWEEP, 0]), (s0, [SWEEP, 0], "sineInOut"),
                                                     (s1, [-SWEEP, 0]))})

    # the win
    pop = g["pop"] if not big else 1 + (g["pop"] - 1) * 0.4
    add(win, "body", {"scale": pop_track(wdur, pop)})
    if g["shake"]:
        add(win, "body", {"rotation": shake_track(wdur, g["shake"] * (0.5 if big else 1))})
    add(win, "glow", {"opacity": track((0, 0), (0.1 * wdur, g["glow_peak"]), (0.45 * wdur, 120), (0.8 * wdur, 0),
                                       ease="sineOut"),
                      "scale": track((0, [x * 0.7 for x in glow_scale] if big else 0.8),
                                     (0.25 * wdur, [x * 1.15 for x in glow_scale] if big else 1.25, "quadOut"),
                                     (0.8 * wdur, glow_scale))})
    add(win, "flash", flash_tracks(wdur, g["flashes"]))

    children = [fx_sprite("sym_glow.png", "glow", {"color": glow_tint, "opacity": 0, "scale": glow_scale, "z": -3})]
    if g["rays"] and not big:
        children.append(fx_sprite("sym_rays.png", "rays", {"color": ray_tint, "opacity": 0, "z": -2}))
        end = 0.85 * wdur
        add(win, "rays", {"opacity": track((0, 0), (0.15 * wdur, 220), (0.55 * wdur, 150), (end, 0)),
                          "scale": track((0, 0.7), (0.3 * wdur, 1.1, "quadOut"), (end, 0.95, "instant"), (wdur, 1)),
                          "rotation": track((0, 0), (end, 40, "instant"), (wdur, 0))})

    body = node("Node", name="body", children=[
        node("Sprite", name="picture", props={"file": picture}),
        node("Sprite", name="flash", props={"file": picture, "additive": True, "visible": False, "opacity": 0}),
    ] + [node("ClippingRectangleNode", name=band,
              props={"position": [-SWEEP, 0], "visible": False,
                     "clippingRegion": [r(-width / 2.0), r(-face_h / 2.0), width, r(face_h)]},
              children=[fx_sprite(gloss, band + "_face", {"position": [SWEEP, 0], "opacity": strength})])
         for band, width, strength in BANDS])
    children.append(body)

    if not big:
        for i, tracks in enumerate(ring_tracks(wdur, g["rings"])):
            name = "ring%d" % (i + 1)
            children.append(fx_sprite("sym_ring.png", name, {"color": glow_tint, "opacity": 0, "scale": 0.5,
                                                             "z": 2}))
            add(win, name, tracks)

    # sparkles: a few twinkle at rest, more burst out on a win
    n_idle, n_win = g["twinkles"] + (1 if kind == "9" else 0), g["burst"]
    if big:
        n_idle, n_win = 4, 8
    spots = twinkle_spots(rnd, n_idle, ART, face_h) if not big else [
        [r(rnd.uniform(-60, 60)), r(face_h * (0.42 - 0.28 * i))] for i in range(n_idle)]
    for i in range(max(n_idle, n_win)):
        name = "sparkle%d" % (i + 1)
        rest = spots[i] if i < n_idle else [0, 0]
        children.append(fx_sprite("sym_sparkle.png", name, {"color": WARM, "position": rest, "scale": 0, "z": 3}))
        if i < n_idle:
            t0 = dur * (0.45 + 0.5 * i / max(1, n_idle)) - 0.25
            add(idle, name, twinkle(t0 % (dur - 0.5), 0.7 if special else 0.55))
        if i < n_win:
            if big:
                add(win, name, settle(big_burst(i, n_win, face_h, rnd), wdur, rest))
            else:
                add(win, name, settle(burst(i, n_win, wdur, 112 if special else 104, rnd=rnd), wdur, rest))

    # a short landing pulse for the specials
    if kind in SPECIALS:
        add(land, "body", {"scale": track((0, 1), (0.1, 1.14, "quadOut"), (0.3, 0.96), (0.6, 1), ease="sineInOut")})
        add(land, "glow", {"opacity": track((0, 0), (0.08, 230), (0.5, 0), ease="sineOut"),
                           "scale": track((0, 0.9), (0.2, 1.25, "quadOut"), (0.5, glow_scale))})
        if not big:
            add(land, "ring1", ring_tracks(0.6, 1)[0])
    return children, idle, win, land


def attach(nodes, anims):
    """Puts the timelines' tracks on the nodes they name."""
    by_name = {}

    def walk(n):
        if n.get("name"):
            by_name[n["name"]] = n
        for c in n.get("children", []):
            walk(c)

    for n in nodes:
        walk(n)
    for timeline_name, per_node in anims.items():
        for name, tracks in per_node.items():
            if not tracks:
                continue
            by_name[name].setdefault("animations", {})[timeline_name] = tracks


def symbol_layout(theme, kind, pal, m, big=False):
    """Socre_<theme>_<kind>, or its big version spanning the reel."""
    g = GRADES[grade_of(kind)]
    sc = cell_scale(m)
    name = "Socre_%s_%s" % (theme, kind) + ("_big" if big else "")
    glow_tint, ray_tint = tints(kind, pal)
    rnd = random.Random(name)
    if big:
        face_h = tall_height(m)
        gloss = "sym_gloss_tall_%s.png" % m
    else:
        face_h = ART
        gloss = "sym_gloss_%s.png" % fx.face_of(kind)
    children, idle, win, land = symbol_nodes(name + ".png", gloss, face_h, g, kind, glow_tint, ray_tint, rnd, big)
    props = {"scale": r(sc)}
    if big:
        props["position"] = [0, r(G.reel_height(m) / 2.0)]
    art = node("Node", name="art", props=props, children=children)
    anims = {"idleframe": idle, "actionframe": win}
    timelines = [timeline("idleframe", g["idle"], chain="idleframe"), timeline("actionframe", g["win"])]
    if land:
        anims["actionframe1"] = land
        timelines.append(timeline("actionframe1", 0.6))
    attach([art], anims)
    if big:
        where = ("bottom centre of the reel window; the picture covers the %d rows of a %s reel (%s units)"
                 % (G.MATRIX[m]["rows"], m, r(span(m))))
    else:
        where = "centre of the cell; art scaled to the %d-unit cell of a %s machine" % (G.MATRIX[m]["cell"], m)
    root = node("Node", name="symbol", comment="%s: %s" % (name, where), children=[art])
    return Lo.document(root, timelines)


def span(m):
    """Height a big symbol covers: from the bottom row's foot to the top row's head."""
    g = G.MATRIX[m]
    return G.reel_height(m) - 2 * g["margin"]


def tall_height(m):
    return fx.tall_height(G.MATRIX[m]["cell"], span(m))


# ---------------------------------------------------------------- reel effect
GOLD = "#ffc83a"
HOT = "#ff8a1a"
PCT = "percent"


def bar(name, pos, size, color, alpha, z=0):
    return node("LayerColor", name=name,
                props={"position": pos, "size": size, "color": color, "opacity": alpha, "additive": True, "z": z})


def edge_glow(side, color, steps, alpha, z=0):
    """An inner glow along one side of the window: nested bars that add up
    towards the edge. Flat bars, not gradients: the software renderer fills
    them as rectangles, several times faster."""
    out = []
    for i, width in enumerate(steps):
        name = "glow_%s_%d" % (side, i + 1)
        if side in ("left", "right"):
            size = {"width": width, "height": 100, "heightUnit": PCT}
            pos = [0, 0] if side == "left" else {"x": width, "y": 0, "corner": "bottomRight"}
        else:
            size = {"width": 100, "height": width, "widthUnit": PCT}
            pos = [0, 0] if side == "bottom" else {"x": 0, "y": width, "corner": "topLeft"}
        out.append(bar(name, pos, size, color, alpha, z))
    return out


def reel_effect_layout():
    loop = 1.2
    rim = 5
    pulse = track((0, 200), (loop / 2, 255), (loop, 200), ease="sineInOut")
    sides, ends = (4, 8, 12, 17, 23, 30), (4, 9, 15, 22)
    glows = (edge_glow("left", GOLD, sides, 50) + edge_glow("right", GOLD, sides, 50) +
             edge_glow("bottom", HOT, ends, 60) + edge_glow("top", HOT, ends, 60))
    for gnode in glows:
        gnode["animations"] = {"loop": {"opacity": track(*[(key["time"], r(key["value"] * gnode["properties"][
            "opacity"] / 255.0), key.get("ease")) for key in pulse])}}
    rims = []
    for name, pos, size in (
            ("rim_left", [0, 0], {"width": rim, "height": 100, "heightUnit": PCT}),
            ("rim_right", {"x": rim, "y": 0, "corner": "bottomRight"}, {"width": rim, "height": 100,
                                                                          "heightUnit": PCT}),
            ("rim_bottom", [0, 0], {"width": 100, "height": rim, "widthUnit": PCT}),
            ("rim_top", {"x": 0, "y": rim, "corner": "topLeft"}, {"width": 100, "height": rim, "widthUnit": PCT})):
        rims.append(node("LayerColor", name=name, props={"position": pos, "size": size, "color": "#fff2b0",
                                                         "opacity": 230, "additive": True, "z": 2},
                         anim={"loop": {"color": track((0, "#fff2b0"), (loop / 2, "#ff9a2a"), (loop, "#fff2b0"),
                                                       ease="sineInOut")}}))
    # a band of light rising through the window, brightest in its middle
    band_h = 72
    band = node("Node", name="band", props={"position": [0, 0],
                                            "size": {"width": 100, "height": band_h, "widthUnit": PCT}, "z": 1},
                children=[bar("band_%d" % (i + 1), {"x": 0, "y": r(50 - h / 2.0), "yUnit": PCT},
                              {"width": 100, "height": h, "widthUnit": PCT, "heightUnit": PCT}, GOLD, 34)
                          for i, h in enumerate((100, 80, 60, 42, 26, 12))],
                anim={"loop": {"position": track((0, [0, 0]), (loop, {"x": 0, "y": band_h, "corner": "topLeft"})),
                               "opacity": track((0, 0), (0.2 * loop, 255), (0.8 * loop, 255), (loop, 0))}})
    # sparkles running up both sides, a third of a loop apart
    sparks = []
    for side, x in (("l", 0), ("r", 100)):
        for i in range(3):
            phase = (i / 3.0 + (0.5 if side == "r" else 0)) % 1.0
            tw = (1 - phase) * loop

            def at(p):
                return {"x": x, "y": r(p * 100), "xUnit": PCT, "yUnit": PCT}
            pos = [(0, at(phase))]
            if tw < loop - 1e-6:
                pos += [(tw, at(1.0), "instant"), (tw + 0.01, at(0.0))]
            pos.append((loop, at(phase)))
            sc = [(0, 0.55 * math.sin(math.pi * phase))]
            for q in (0.25, 0.5, 0.75):
                t = ((q - phase) % 1.0) * loop
                sc.append((t, 0.55 * math.sin(math.pi * q)))
            if tw < loop - 1e-6:
                sc += [(tw, 0, "instant"), (tw + 0.01, 0)]
            sc.append((loop, 0.55 * math.sin(math.pi * phase)))
            sc.sort(key=lambda p: p[0])
            sparks.append(fx_sprite("sym_sparkle.png", "spark_%s%d" % (side, i + 1),
                                    {"position": at(phase), "scale": r(0.55 * math.sin(math.pi * phase)),
                                     "color": "#fff6c8", "z": 3},
                                    anim={"loop": {"position": track(*pos), "scale": track(*sc),
                                                   "rotation": track((0, 0), (loop, 180))}}))
    corners = []
    for name, pos in (("corner_bl", [0, 0]), ("corner_br", {"x": 0, "y": 0, "corner": "bottomRight"}),
                      ("corner_tl", {"x": 0, "y": 0, "corner": "topLeft"}),
                      ("corner_tr", {"x": 0, "y": 0, "corner": "topRight"})):
        corners.append(fx_sprite("sym_sparkle.png", name, {"position": pos, "scale": 0.9, "color": "#ffffff",
                                                           "z": 4},
                                 anim={"loop": {"rotation": track((0, 0), (loop, 90)),
                                                "scale": track((0, 0.9), (loop / 2, 1.2), (loop, 0.9),
                                                               ease="sineInOut")}}))
    children = glows + [band] + rims + sparks + corners
    fade_in = {}
    for c in children:
        # up to where the loop takes over
        first = c.get("animations", {}).get("loop", {}).get("opacity")
        target = first[0]["value"] if first else c.get("properties", {}).get("opacity", 255)
        fade_in[c["name"]] = {"opacity": track((0, 0), (0.25, target))}
    attach(children, {"intro": fade_in})
    root = node("Node", name="reel_effect",
                props={"size": {"width": 100, "height": 100, "widthUnit": PCT, "heightUnit": PCT}},
                comment="over one reel window: load with the window as the container; origin at its bottom left",
                children=children)
    doc = Lo.document(root, [timeline("intro", 0.25, chain="loop"), timeline("loop", loop, chain="loop")])
    doc["autoplay"] = "intro"
    return doc


# ---------------------------------------------------------------- output
def dumps(doc):
    """Like layout.dumps, with each track and each short list on one line:
    the files stay readable in a diff at a third of the size."""
    import json

    def inline(v):
        return json.dumps(v, ensure_ascii=False, separators=(", ", ": "))

    def short(v):
        return (isinstance(v, dict) and "time" in v) or (
            isinstance(v, list) and v and all(isinstance(x, dict) and "time" in x for x in v)) or (
            isinstance(v, list) and all(not isinstance(x, (dict, list)) for x in v)) or (
            isinstance(v, dict) and all(not isinstance(x, dict) and not (
                isinstance(x, list) and any(isinstance(y, (dict, list)) for y in x)) for x in v.values()))

    def fmt(v, ind):
        pad = " " * (ind + 1)
        if short(v) or not isinstance(v, (dict, list)) or not v:
            return inline(v)
        if isinstance(v, list):
            return "[\n" + ",\n".join(pad + fmt(x, ind + 1) for x in v) + "\n" + " " * ind + "]"
        return "{\n" + ",\n".join(pad + inline(key) + ": " + fmt(x, ind + 1) for key, x in v.items()) + \
            "\n" + " " * ind + "}"

    return fmt(doc, 0) + "\n"


def big_themes(ms):
    """theme -> big symbol kind, for the machines whose reels show big symbols."""
    return {t: BIG_SYMBOL[info["slot_mode"]] for t, info in ms.items() if info["slot_mode"] in BIG_SYMBOL}


def build_art(out, ms, theme_module, art_root):
    def svg(rel, s):
        out.write(os.path.join(art_root, rel), s.render())

    svg("fx/sym_glow.svg", fx.glow())
    svg("fx/sym_sparkle.svg", fx.sparkle())
    svg("fx/sym_rays.svg", fx.rays())
    svg("fx/sym_ring.svg", fx.ring())
    for face in sorted(fx.FACES):
        svg("fx/sym_gloss_%s.svg" % face, fx.gloss(face))
    for m in sorted(G.MATRIX):
        svg("fx/sym_gloss_tall_%s.svg" % m, fx.tall_gloss(tall_height(m)))
    for t, kind in big_themes(ms).items():
        th = theme_module(t)
        svg("symbols/%s/Socre_%s_%s_big.svg" % (t, t, kind),
            fx.tall_symbol(kind, th["pal"], th["art"][kind], tall_height(ms[t]["matrix"])))


def build_layouts(out, ms, theme_module, layout_root):
    def put(rel, doc):
        out.write(os.path.join(layout_root, rel + ".layout.json"), dumps(doc))

    bigs = big_themes(ms)
    for t, info in ms.items():
        pal = theme_module(t)["pal"]
        for kind in KINDS:
            put("%s/Socre_%s_%s" % (t, t, kind), symbol_layout(t, kind, pal, info["matrix"]))
        if t in bigs:
            put("%s/Socre_%s_%s_big" % (t, t, bigs[t]), symbol_layout(t, bigs[t], pal, info["matrix"], big=True))
    put("ReelEffect", reel_effect_layout())
