"""Bold block lettering as stroked centre lines.

nanosvg cannot draw <text>, so every word on the art is built from this
table.  Each glyph is a centre-line path in a box 100 units tall; it is
stroked with a wide square-capped pen (STROKE) so the visible letter spans
y 0..100 and x -STROKE/2 .. width+STROKE/2.  Layers (shadow, outline,
fill, gloss) are the same centre lines with different pens.
"""

from svglib import f, light, dark, OUT

STROKE = 22
GAP = 7  # space between two letters' visible edges

# glyph: (centre-line width, path data)
GLYPHS = {
    "A": (56, "M0 89L20 11L36 11L56 89M10 63L46 63"),
    "B": (52, "M0 89L0 11L30 11C54 11 54 50 30 50L0 50M30 50C57 50 57 89 30 89L0 89"),
    "C": (52, "M52 22C45 13 37 11 29 11C8 11 0 30 0 50C0 70 8 89 29 89C37 89 45 87 52 78"),
    "D": (54, "M0 11L0 89L22 89C48 89 54 70 54 50C54 30 48 11 22 11Z"),
    "E": (46, "M46 11L0 11L0 89L46 89M0 50L38 50"),
    "F": (46, "M46 11L0 11L0 89M0 50L38 50"),
    "G": (56, "M53 21C46 13 37 11 29 11C8 11 0 30 0 50C0 70 8 89 29 89C47 89 56 80 56 62L56 55L32 55"),
    "H": (52, "M0 11L0 89M52 11L52 89M0 50L52 50"),
    "I": (0, "M0 11L0 89"),
    "J": (42, "M42 11L42 64C42 82 34 89 21 89C8 89 0 82 0 68"),
    "K": (52, "M0 11L0 89M52 11L10 52M22 44L52 89"),
    "L": (44, "M0 11L0 89L44 89"),
    "M": (68, "M0 89L0 11L34 56L68 11L68 89"),
    "N": (52, "M0 89L0 11L52 89L52 11"),
    "O": (58, "M29 11C50 11 58 28 58 50C58 72 50 89 29 89C8 89 0 72 0 50C0 28 8 11 29 11Z"),
    "P": (50, "M0 89L0 11L30 11C54 11 54 56 30 56L0 56"),
    "Q": (58, "M29 11C50 11 58 28 58 50C58 72 50 89 29 89C8 89 0 72 0 50C0 28 8 11 29 11ZM36 68L58 94"),
    "R": (52, "M0 89L0 11L30 11C54 11 54 54 30 54L0 54M24 54L52 89"),
    "S": (50, "M50 20C43 13 35 11 25 11C9 11 1 20 1 31C1 44 13 47 25 50C39 53 50 56 50 70C50 82 40 89 25 89C13 89 5 86 0 80"),
    "T": (56, "M0 11L56 11M28 11L28 89"),
    "U": (52, "M0 11L0 62C0 80 10 89 26 89C42 89 52 80 52 62L52 11"),
    "V": (58, "M0 11L29 89L58 11"),
    "W": (80, "M0 11L17 89L40 34L63 89L80 11"),
    "X": (54, "M0 11L54 89M54 11L0 89"),
    "Y": (56, "M0 11L28 50L56 11M28 50L28 89"),
    "Z": (50, "M0 11L50 11L0 89L50 89"),
    "0": (48, "M24 11C42 11 48 28 48 50C48 72 42 89 24 89C6 89 0 72 0 50C0 28 6 11 24 11Z"),
    "1": (26, "M0 26L24 11L24 89"),
    "2": (48, "M2 25C6 15 15 11 25 11C39 11 48 19 48 33C48 50 30 62 0 89L50 89"),
    "3": (48, "M2 17C8 13 16 11 24 11C39 11 47 20 47 31C47 43 37 50 22 50C39 50 49 58 49 70C49 82 39 89 24 89C14 89 6 86 0 81"),
    "4": (50, "M37 89L37 11L0 65L50 65"),
    "5": (48, "M46 11L6 11L2 46C9 42 17 40 25 40C41 40 48 50 48 64C48 80 39 89 23 89C13 89 6 86 0 81"),
    "6": (48, "M44 15C38 12 33 11 27 11C8 11 0 30 0 54C0 76 8 89 25 89C41 89 48 78 48 66C48 52 39 45 25 45C13 45 4 50 0 58"),
    "7": (48, "M0 11L48 11L16 89"),
    "8": (48, "M24 50C10 50 3 42 3 31C3 19 12 11 24 11C36 11 45 19 45 31C45 42 38 50 24 50C10 50 0 58 0 70C0 82 10 89 24 89C38 89 48 82 48 70C48 58 38 50 24 50Z"),
    "9": (48, "M4 85C10 88 15 89 21 89C40 89 48 70 48 46C48 24 40 11 23 11C7 11 0 22 0 34C0 48 9 55 23 55C35 55 44 50 48 42"),
    "!": (0, "M0 11L0 60M0 87L0 89"),
    "%": (54, "M50 11L4 89M6 18L6 28M48 72L48 82"),
    ",": (8, "M8 80L0 96"),
    "'": (0, "M0 11L0 30"),
    "-": (30, "M0 52L30 52"),
    "+": (44, "M0 50L44 50M22 28L22 72"),
    "X2": (54, "M0 11L54 89M54 11L0 89"),
    " ": (30, ""),
}


def measure(text, spacing=GAP):
    """Visible width of a word in glyph units."""
    w = 0
    for i, ch in enumerate(text):
        gw = GLYPHS[ch][0]
        w += gw + (STROKE if ch != " " else 0)
        if i:
            w += spacing
    return w


def _glyph_runs(text, spacing=GAP):
    """(x offset of centre line origin, path) per glyph, word starting at x=0."""
    x = 0
    out = []
    for i, ch in enumerate(text):
        gw, d = GLYPHS[ch]
        if i:
            x += spacing
        if ch == " ":
            x += gw
            continue
        out.append((x + STROKE / 2, d))
        x += gw + STROKE
    return out


# A few ready palettes for lettering: (top, middle, bottom, outline, depth)
GOLD = ("#fff6c2", "#ffc93a", "#c4700f", "#3a1606", "#7a3a08")
SILVER = ("#ffffff", "#d6e0ea", "#6f8294", "#141c28", "#3a4656")
RED = ("#ffd0c0", "#ff4a2e", "#9a0f0a", "#2a0505", "#5c0c08")
GREEN = ("#eaffc8", "#5fe03a", "#14780f", "#062808", "#0f4a0c")
BLUE = ("#e0f4ff", "#4cb8ff", "#0f4fb0", "#06142e", "#0a2d6a")
PURPLE = ("#fbe2ff", "#d46cff", "#6a1aa8", "#1c0630", "#3c0c60")
PINK = ("#fff0f8", "#ff7ac8", "#b0186e", "#300620", "#6a0c40")
WHITE = ("#ffffff", "#fff4dc", "#d7b98a", "#2a1808", "#6b4a22")


def word(svg, text, cx, cy, height, style=GOLD, spacing=GAP, max_width=None, depth=0.07,
         outline=0.16, gloss=True, skew=0):
    """Draw `text` centred on (cx, cy) with visible cap height `height`.

    If max_width is given the word is scaled down to fit.  Returns the
    scale used (design units per glyph unit).
    """
    top, mid, bot, out_col, depth_col = style
    w = measure(text, spacing)
    k = height / 100.0
    if max_width and w * k > max_width:
        k = max_width / w
    x0 = cx - w * k / 2
    y0 = cy - 50 * k
    runs = _glyph_runs(text, spacing)
    ow = STROKE + 2 * outline * 100 / 2  # outline pen in glyph units
    grad = svg.lin([(0, top), (0.45, mid), (0.55, dark(mid, 0.08)), (1, bot)], 0, 4, 0, 96, user=True)
    sk = " skewX(%s)" % f(skew) if skew else ""
    svg.group("translate(%s %s) scale(%s)%s" % (f(x0), f(y0), f(k), sk))

    def layer(pen, paint, dy=0.0, extra=""):
        for x, d in runs:
            svg.add('<path transform="translate(%s %s)" d="%s" fill="none" stroke="%s" stroke-width="%s" '
                    'stroke-linecap="square" stroke-linejoin="miter" stroke-miterlimit="2"%s/>'
                    % (f(x), f(dy), d, paint, f(pen), extra))

    if depth:
        layer(ow, out_col, dy=depth * 100 + 3)
        layer(ow, out_col, dy=depth * 50 + 2)
    layer(ow, out_col)
    if depth:
        layer(STROKE, depth_col, dy=depth * 60)
    layer(STROKE, grad)
    if gloss:
        layer(STROKE * 0.28, "#ffffff", dy=-STROKE * 0.22, extra=' opacity="0.35"')
    svg.end()
    return k


def flat_word(svg, text, cx, cy, height, color, spacing=GAP, outline_col=None, outline=0.0):
    """Single-colour lettering (used for small labels on buttons)."""
    w = measure(text, spacing)
    k = height / 100.0
    x0 = cx - w * k / 2
    y0 = cy - 50 * k
    runs = _glyph_runs(text, spacing)
    svg.group("translate(%s %s) scale(%s)" % (f(x0), f(y0), f(k)))
    if outline_col:
        for x, d in runs:
            svg.add('<path transform="translate(%s 0)" d="%s" fill="none" stroke="%s" stroke-width="%s" '
                    'stroke-linecap="square" stroke-linejoin="miter" stroke-miterlimit="2"/>'
                    % (f(x), d, outline_col, f(STROKE + outline * 100)))
    for x, d in runs:
        svg.add('<path transform="translate(%s 0)" d="%s" fill="none" stroke="%s" stroke-width="%s" '
                'stroke-linecap="square" stroke-linejoin="miter" stroke-miterlimit="2"/>'
                % (f(x), d, color, f(STROKE)))
    svg.end()
    return k
