"""The drop-mode explosion and smoke layouts of Europe: five variants of
each, "symbol_explode_Europe_<n>" and "symbol_smoke_Europe_<n>".

What the drop-mode columns rely on:
  - The root sits at the centre of the exploding cell.
  - One timeline, "play", autoplays once and completes by itself (the
    column removes both layouts when either completes); the burst is over
    before the smoke, which is cut short with it.
"""

import math

import layout as Lo
from layout import node, keys, r

import fx_drop as FD
import geometry as G
import win_layouts as W

ART = "drop/"
VARIANTS = 5
# Burst tint, spark tint and smoke tint of each variant: Europe's fireworks.
TINTS = [("#ffb02a", "#fff0a0", "#b8b0a8"), ("#ff6a2a", "#ffd080", "#a8a0a0"), ("#ffd84a", "#ffffff", "#c0b8b0"),
         ("#ff4a6a", "#ffc0d0", "#b0a8b0"), ("#6ad0ff", "#e0f8ff", "#a8b0b8")]
EXPLODE_TIME = 0.6
SMOKE_TIME = 0.8


def build_art(svg):
    """Writes the pictures through `svg(relative path, Svg)`."""
    svg(ART + "drop_burst.svg", FD.burst())
    svg(ART + "drop_burst_round.svg", FD.burst(points=16, jag=0.75))
    svg(ART + "drop_sparks.svg", FD.sparks())
    svg(ART + "drop_shard.svg", FD.shard())
    svg(ART + "drop_smoke.svg", FD.smoke_cloud())


def explode(v, m):
    burst, sparks, _ = TINTS[v]
    k = G.MATRIX[m]["cell"] / 200.0
    t = EXPLODE_TIME
    picture = "drop_burst_round.png" if v % 2 else "drop_burst.png"
    kids = [
        W.fx(picture, [0, 0], "burst", color=burst, scale=0, anim={"play": {
            "scale": keys((0, r(0.2 * k)), (0.12, r(1.25 * k)), (t, r(1.5 * k)), ease="quadOut"),
            "opacity": keys((0, 255), (0.25, 255), (t, 0)),
            "rotation": keys((0, 0), (t, 25 + 12 * v))}}),
        W.fx("drop_sparks.png", [0, 0], "sparks", color=sparks, scale=0, anim={"play": {
            "scale": keys((0, r(0.3 * k)), (t * 0.7, r(1.7 * k)), ease="quadOut"),
            "opacity": keys((0, 0), (0.05, 255), (t * 0.5, 230), (t * 0.8, 0)),
            "rotation": keys((0, 0), (t, -20 - 9 * v))}}),
    ]
    for i in range(4 + v % 3):
        a = (i * 360.0 / (4 + v % 3) + 30 * v) % 360
        d = 90 * k
        end = [r(d * math.cos(math.radians(a))), r(d * math.sin(math.radians(a)) - 20 * k)]
        kids.append(W.fx("drop_shard.png", [0, 0], "shard%d" % i, color="#f0e8e0", scale=r(0.8 * k),
                         additive=False, anim={"play": {
                             "position": keys((0, [0, 0]), (t, end), ease="quadOut"),
                             "rotation": keys((0, 0), (t, 220 + 40 * i)),
                             "opacity": keys((0, 255), (t * 0.6, 255), (t, 0))}}))
    root = node("Node", name="symbol_explode_Europe_%d" % v, comment="centre of the exploding cell", children=kids)
    return Lo.document(root, [W.tl("play", t, autoplay=True)])


def smoke(v, m):
    _, _, tint = TINTS[v]
    k = G.MATRIX[m]["cell"] / 200.0
    t = SMOKE_TIME
    kids = []
    for i, (dx, dy, s0) in enumerate(((0, 0, 1.0), (-30, 12, 0.7), (28, 16, 0.75))):
        kids.append(W.fx("drop_smoke.png", [r(dx * k), r(dy * k)], "cloud%d" % i, color=tint, scale=0,
                         additive=False, anim={"play": {
                             "scale": keys((0, r(0.3 * s0 * k)), (t, r((1.3 + 0.1 * v) * s0 * k)), ease="quadOut"),
                             "position": keys((0, [r(dx * k), r(dy * k)]), (t, [r(dx * 1.4 * k), r((dy + 40) * k)])),
                             "opacity": keys((0, 0), (0.1, 210), (t * 0.5, 170), (t, 0))}}))
    root = node("Node", name="symbol_smoke_Europe_%d" % v, comment="centre of the exploding cell", children=kids)
    return Lo.document(root, [W.tl("play", t, autoplay=True)])


def build_layouts(put_symbol, ms):
    """`put_symbol(theme, name, doc)` writes one layout of a theme."""
    m = ms["Europe"]["matrix"]
    for v in range(VARIANTS):
        put_symbol("Europe", "symbol_explode_Europe_%d" % v, explode(v, m))
        put_symbol("Europe", "symbol_smoke_Europe_%d" % v, smoke(v, m))
