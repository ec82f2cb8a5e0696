"""Character-map glyph sheets: equal cells in one row, left to right.

  spin_free_num     cells 63 x 80, "0".."9"            (free-spin count)
  download_num      cells 27 x 37, "0".."9" then ":"   (":" is drawn as %,
                    the download progress reads "45:" = 45 %)
  level_num         cells 58 x 60, "0".."9"            (player level)
  spin_free_words   the words FREE SPINS shown with the count (200 x 60)
"""

from svglib import Svg
import letters as L

SHEETS = {
    # name: (cell w, cell h, glyphs, style, glyph height share)
    "spin_free_num": (63, 80, "0123456789", L.GOLD, 0.74),
    "download_num": (27, 37, "0123456789%", L.WHITE, 0.7),
    "level_num": (58, 60, "0123456789", L.GOLD, 0.72),
}


def sheet(cw, ch, glyphs, style, share):
    s = Svg(cw * len(glyphs), ch)
    for i, g in enumerate(glyphs):
        cx = cw * i + cw / 2
        # lettering hangs its depth below the centre line: lift it a little
        L.word(s, g, cx, ch / 2 - ch * 0.04, ch * share, style=style, max_width=cw * 0.8)
    return s


def build(write, themes, theme_module):
    for name, (cw, ch, glyphs, style, share) in SHEETS.items():
        write("ui/digits/%s.svg" % name, sheet(cw, ch, glyphs, style, share))
    s = Svg(200, 60)
    L.word(s, "FREE SPINS", 100, 28, 40, style=L.GREEN, max_width=188)
    write("ui/digits/spin_free_words.svg", s)
