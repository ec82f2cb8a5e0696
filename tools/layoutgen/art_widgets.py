"""Pictures of the shared play widgets: the experience bar's track, fill and
invisible thumb, and one payline strip per line colour.

The bar's track is the play screen's experience track (art_chrome.exp_track)
so the bar lies exactly over it; the fill has the track's size because the
bar cuts it from the left edge of the track.

A payline strip is drawn from one round picture: its left half is the cap at
the line's first point, its middle column is stretched along the line, its
right half is the cap at the second point. Segments overlap at the reel
centres, so the picture has no outline (it would draw arcs across the
joints): a bright centre, a solid body in the line colour and a soft glow
that fades to nothing at the rim.
"""

from svglib import Svg, light, rrect_path

import art_chrome as A
import geometry as G

# File name (without extension) and colour, in line colour number order.
LINE_COLOURS = [
    ("line_color_green", "#2fd04a"),
    ("line_color_lightblue", "#4ac8ff"),
    ("line_color_yellow", "#ffd21a"),
    ("line_color_darkred", "#b0101e"),
    ("line_color_lightpurple", "#c98ae8"),
    ("line_color_darkblue", "#1a3ad0"),
    ("line_color_darkpurple", "#6a1aa8"),
    ("line_red", "#f02030"),
]

LINE_PICTURE = 64


def exp_bar_track():
    return A.exp_track()


def exp_bar_fill():
    """The fill inside the track's gold ring, on a transparent canvas of the
    track's size."""
    w, h = G.EXP_TRACK
    s = Svg(w, h)
    x, y, fw, fh = 5, 5, w - 10, h - 10
    s.path(rrect_path(x, y, fw, fh, fh / 2.0),
           fill=s.lin([(0, "#c8f0ff"), (0.45, "#3aa8ff"), (1, "#0f4fb0")]), stroke=None)
    s.path(rrect_path(x + 4, y + 2, fw - 8, fh * 0.34, fh * 0.17), fill="#ffffff", stroke=None, op=0.5)
    s.path(rrect_path(x, y + fh - 3, fw, 3, 1.5), fill="#0a2a6a", stroke=None, op=0.35)
    return s


def exp_bar_thumb():
    """The bar takes no touches, so its thumb shows nothing."""
    s = Svg(4, G.EXP_TRACK[1])
    s.rect(0, 0, 4, G.EXP_TRACK[1], 0, fill="#ffffff", stroke=None, op=0)
    return s


def payline(col):
    n = LINE_PICTURE
    c = n / 2.0
    s = Svg(n, n)
    s.circle(c, c, c, fill=s.rad([(0, light(col, 0.85)), (0.14, light(col, 0.55)), (0.36, col), (0.64, col), (0.74, col, 0.6), (0.87, col, 0.22), (1, col, 0)]),
             stroke=None)
    return s


def build(svg):
    """Writes every picture through `svg(relative path, Svg)`."""
    svg("play/dikuang.svg", exp_bar_track())
    svg("play/jindutiao.svg", exp_bar_fill())
    svg("play/touming.svg", exp_bar_thumb())
    for name, col in LINE_COLOURS:
        svg("play/lines/%s.svg" % name, payline(col))
