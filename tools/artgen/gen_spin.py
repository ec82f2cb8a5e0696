"""Spin button pictures per theme.

  spin_btn_up_<T>    round button, theme colour dome in a gold rim (220 x 220)
  spin_btn_down_<T>  the same, pressed: darker dome, no gloss
  spin_btn_free_<T>  the same during free spins: green-gold lit dome
  <T>_spin           the word SPIN, laid over the button (180 x 70)
  <T>_auto           the word AUTO, laid over the button while auto-spinning
The count of free spins is drawn over the button with spin_free_num and the
word spin_free_words (see gen_digits).
"""

from svglib import Svg, OUT, light, dark, mix
import letters as L

SIZE = 220
WORD_W, WORD_H = 180, 70

# Theme dome colours: the theme's ribbon colour unless it asks otherwise.
def dome_colour(pal):
    return pal.get("spin", pal.get("ribbon", "#c2102e"))


def button(col, state):
    s = Svg(SIZE, SIZE)
    c = SIZE / 2
    s.circle(c + 3, c + 7, 104, fill="#000000", stroke=None, op=0.4)
    s.circle(c, c, 104, fill=s.gold(), stroke=OUT, sw=4)
    s.circle(c, c, 94, fill="none", stroke="#fff4b8", sw=2, op=0.7)
    if state == "free":
        col = "#2fb84a"
    base = dark(col, 0.25) if state == "down" else col
    s.circle(c, c, 86, fill=s.rad([(0, light(base, 0.45)), (0.55, base), (1, dark(base, 0.55))], 0.5, 0.38, 0.62),
             stroke=dark(base, 0.6), sw=3)
    # studs around the rim
    import math
    for i in range(16):
        a = math.radians(i * 22.5)
        s.circle(c + 99 * math.cos(a), c + 99 * math.sin(a), 3, fill="#fff6d0", stroke=None, op=0.9)
    if state == "free":
        s.circle(c, c, 80, fill="none", stroke="#fff27a", sw=5, op=0.8)
    if state != "down":
        s.path("M48 92Q110 20 172 92Q110 70 48 92Z", fill="#ffffff", stroke=None, op=0.35)
    else:
        s.circle(c, c, 86, fill="#000000", stroke=None, op=0.12)
    return s


def word(text, style):
    s = Svg(WORD_W, WORD_H)
    L.word(s, text, WORD_W / 2, WORD_H / 2 - 2, 52, style=style, max_width=WORD_W - 12)
    return s


def build(write, themes, theme_module):
    for t in themes:
        th = theme_module(t)
        if th is None:
            continue
        col = dome_colour(th["pal"])
        write("ui/spin/spin_btn_up_%s.svg" % t, button(col, "up"))
        write("ui/spin/spin_btn_down_%s.svg" % t, button(col, "down"))
        write("ui/spin/spin_btn_free_%s.svg" % t, button(col, "free"))
        write("ui/spin/%s_spin.svg" % t, word("SPIN", L.GOLD))
        write("ui/spin/%s_auto.svg" % t, word("AUTO", L.WHITE))
