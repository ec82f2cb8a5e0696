"""Common UI chrome: icons, small buttons, bars and panels.

Every button has an up and a down picture of the same size; the down one is
darker and sits 3 units lower so a press reads even without scaling.
"""

import math
from svglib import Svg, OUT, light, dark, mix, star_points, rrect_path, ngon
import letters as L
import parts as P


# ---------------------------------------------------------------- icons
def coin_icon(size=64):
    s = Svg(size, size, 100, 100)
    s.circle(52, 55, 44, fill="#000000", stroke=None, op=0.3)
    P.coin(s, 50, 50, 44, emblem="dollar", sw=4)
    return s


def diamond_icon(size=64):
    s = Svg(size, size, 100, 100)
    s.group("translate(2 5)")
    s.poly([(10, 38), (30, 14), (70, 14), (90, 38), (50, 92)], fill="#000000", stroke=None, op=0.3)
    s.end()
    s.poly([(10, 38), (30, 14), (70, 14), (90, 38), (50, 92)], fill=s.lin([(0, "#e8fbff"), (0.5, "#5ad0ff"),
                                                                            (1, "#1a5ad0")], 0, 0, 1, 1),
           stroke=OUT, sw=4)
    s.path("M10 38H90M30 14L40 38L50 14L60 38L70 14M40 38L50 92L60 38", fill="none", stroke="#2a8ad8", sw=2.5)
    s.poly([(30, 14), (40, 38), (50, 14)], fill="#ffffff", stroke=None, op=0.6)
    P.sparkle(s, 28, 26, 10)
    return s


def coin_pile(size=120):
    s = Svg(size, size, 200, 200)
    for x, y in ((60, 150), (100, 156), (140, 150), (80, 120), (120, 122), (100, 90)):
        P.coin(s, x, y, 36, emblem="star", sw=3.5)
    P.sparkle(s, 150, 70, 18)
    return s


# ---------------------------------------------------------------- buttons
def round_button(icon, col, down, size=90):
    s = Svg(size, size, 100, 100)
    dy = 3 if down else 0
    if not down:
        s.circle(51, 55, 44, fill="#000000", stroke=None, op=0.35)
    s.group("translate(0 %d)" % dy)
    s.circle(50, 50, 44, fill=s.gold(), stroke=OUT, sw=3.5)
    base = dark(col, 0.25) if down else col
    s.circle(50, 50, 36, fill=s.rad([(0, light(base, 0.45)), (0.6, base), (1, dark(base, 0.5))], 0.5, 0.35, 0.65),
             stroke=dark(base, 0.6), sw=2.5)
    icon(s)
    if not down:
        s.path("M22 44Q50 6 78 44Q50 32 22 44Z", fill="#ffffff", stroke=None, op=0.3)
    s.end()
    return s


def icon_back(s):
    s.path("M30 50L52 30V42H70V58H52V70Z", fill="#ffffff", stroke=OUT, sw=3, join="round")


def icon_gear(s):
    pts_ = []
    for i in range(16):
        a = math.radians(i * 22.5)
        r = 26 if i % 2 == 0 else 20
        pts_.append((50 + r * math.cos(a), 50 + r * math.sin(a)))
    s.poly(pts_, fill="#ffffff", stroke=OUT, sw=3)
    s.circle(50, 50, 8, fill=dark("#3a6ad0", 0.2), stroke=OUT, sw=2.5)


def icon_plus(s):
    s.path("M44 26H56V44H74V56H56V74H44V56H26V44H44Z", fill="#ffffff", stroke=OUT, sw=3)


def icon_close(s):
    s.path("M32 40L40 32L50 42L60 32L68 40L58 50L68 60L60 68L50 58L40 68L32 60L42 50Z", fill="#ffffff",
           stroke=OUT, sw=3)


def icon_turbo(lit):
    # Two chevrons, a lightning streak between them when lit.
    def draw(s):
        face = "#fff4b8" if lit else "#c8ccd8"
        for x in (28, 48):
            s.path("M%d 30L%d 50L%d 70H%dL%d 50L%d 30Z" % (x, x + 18, x, x + 12, x + 30, x + 12), fill=face,
                   stroke=OUT, sw=3, join="round")
        if lit:
            P.sparkle(s, 74, 28, 9)
    return draw


def turbo_button(lit, down):
    s = round_button(icon_turbo(lit), "#ff7a10" if lit else "#5a6478", down)
    return s


def pill_button(label, col, down, w=260, h=90, style=L.WHITE):
    s = Svg(w, h)
    dy = 3 if down else 0
    if not down:
        s.path(rrect_path(4, 8, w - 6, h - 8, (h - 8) / 2), fill="#000000", stroke=None, op=0.35)
    s.group("translate(0 %d)" % dy)
    s.path(rrect_path(2, 2, w - 6, h - 10, (h - 10) / 2), fill=s.gold(), stroke=OUT, sw=3.5)
    base = dark(col, 0.25) if down else col
    s.path(rrect_path(10, 10, w - 22, h - 26, (h - 26) / 2), fill=s.lin([(0, light(base, 0.4)), (0.5, base),
                                                                          (1, dark(base, 0.4))]),
           stroke=dark(base, 0.6), sw=2.5)
    if not down:
        s.path(rrect_path(18, 14, w - 38, (h - 26) * 0.4, (h - 26) * 0.2), fill="#ffffff", stroke=None, op=0.3)
    if label:
        L.word(s, label, w / 2 - 2, h / 2 - 5, (h - 26) * 0.55, style=style, max_width=w - 60, depth=0.04)
    s.end()
    return s


# ---------------------------------------------------------------- bars and panels
def panel(w=900, h=600, col="#3a1a5a"):
    s = Svg(w, h)
    s.path(rrect_path(8, 14, w - 10, h - 14, 40), fill="#000000", stroke=None, op=0.4)
    s.path(rrect_path(4, 4, w - 10, h - 14, 40), fill=s.gold(), stroke=OUT, sw=4)
    s.path(rrect_path(20, 20, w - 42, h - 46, 28), fill=s.rad([(0, light(col, 0.3)), (0.6, col),
                                                                 (1, dark(col, 0.5))], w / 2, h * 0.3, max(w, h) * 0.7,
                                                                user=True),
           stroke=dark(col, 0.6), sw=3)
    s.path(rrect_path(30, 30, w - 62, h - 66, 22), fill="none", stroke="#fff4b8", sw=2, op=0.35)
    for x, y in ((20, 20), (w - 26, 20), (20, h - 30), (w - 26, h - 30)):
        s.circle(x, y, 12, fill=s.ball("#e0203a"), stroke=OUT, sw=2.5)
    return s


def title_ribbon(w=600, h=110, col="#c2102e"):
    s = Svg(w, h)
    top, bot = 14, h - 24
    for sx in (1, -1):
        xa = 0 if sx == 1 else w
        s.poly([(xa, top + 14), (xa + sx * 70, top + 14), (xa + sx * 70, bot + 14), (xa, bot + 14),
                (xa + sx * 24, (top + bot) / 2 + 14)], fill=dark(col, 0.45), stroke=OUT, sw=3)
    s.path("M40 %dQ%d %d %d %dL%d %dQ%d %d 40 %dZ" % (top, w / 2, top - 10, w - 40, top, w - 40, bot, w / 2, bot - 10,
                                                       bot),
           fill=s.lin([(0, light(col, 0.4)), (0.5, col), (1, dark(col, 0.45))]), stroke=OUT, sw=3.5)
    return s


def bar(w, h, col, gloss=True):
    s = Svg(w, h)
    s.rect(0, 0, w, h, 0, fill=s.lin([(0, light(col, 0.3)), (0.5, col), (1, dark(col, 0.5))]), stroke=None)
    s.rect(0, h - 6, w, 6, 0, fill=s.gold(), stroke=None)
    s.rect(0, 0, w, 3, 0, fill="#fff4b8", stroke=None, op=0.5)
    if gloss:
        s.rect(0, 3, w, h * 0.35, 0, fill="#ffffff", stroke=None, op=0.12)
    return s


def top_bar(w=1700, h=96):
    s = bar(w, h, "#3a1a6a")
    s.rect(0, h - 6, w, 6, 0, fill=s.gold(), stroke=OUT, sw=1.5)
    return s


def bottom_bar(w=1700, h=130):
    s = Svg(w, h)
    s.rect(0, 0, w, h, 0, fill=s.lin([(0, "#5a2a8a"), (0.5, "#2a0e4a"), (1, "#12061e")]), stroke=None)
    s.rect(0, 0, w, 8, 0, fill=s.gold(), stroke=None)
    s.rect(0, 8, w, 2, 0, fill=OUT, stroke=None)
    return s


def value_box(w=300, h=64):
    """Dark rounded slot that balance and bet numbers sit in."""
    s = Svg(w, h)
    s.path(rrect_path(2, 2, w - 4, h - 4, (h - 4) / 2), fill=s.gold(), stroke=OUT, sw=3)
    s.path(rrect_path(8, 8, w - 16, h - 16, (h - 16) / 2), fill=s.lin([(0, "#0a0414"), (1, "#2a1440")]),
           stroke=None)
    return s


def progress_track(w=600, h=40):
    s = Svg(w, h)
    s.path(rrect_path(1, 1, w - 2, h - 2, (h - 2) / 2), fill=s.lin([(0, "#1a0a24"), (1, "#3a1a4a")]), stroke=OUT,
           sw=2.5)
    s.path(rrect_path(5, 5, w - 10, h - 10, (h - 10) / 2), fill="none", stroke=s.gold(), sw=2.5)
    return s


def progress_fill(w=588, h=28, col="#3ad04a"):
    s = Svg(w, h)
    s.path(rrect_path(0, 0, w, h, h / 2), fill=s.lin([(0, light(col, 0.5)), (0.45, col), (1, dark(col, 0.4))]),
           stroke=None)
    s.path(rrect_path(6, 3, w - 12, h * 0.32, h * 0.16), fill="#ffffff", stroke=None, op=0.45)
    return s


def lock_icon(size=80):
    s = Svg(size, size, 100, 100)
    s.path("M30 46V32C30 8 70 8 70 32V46", fill="none", stroke=OUT, sw=14)
    s.path("M30 46V32C30 8 70 8 70 32V46", fill="none", stroke=s.silver(), sw=8)
    s.path(rrect_path(18, 44, 64, 48, 8), fill=s.gold(), stroke=OUT, sw=3.5)
    s.circle(50, 64, 7, fill="#3a2206", stroke=None)
    s.rect(47, 66, 6, 14, 2, fill="#3a2206", stroke=None)
    return s


def star_icon(size=64):
    s = Svg(size, size, 100, 100)
    s.poly(star_points(50, 54, 46, 20, 5), fill=s.gold(), stroke=OUT, sw=4)
    P.shine(s, 40, 36, 10, 5, -30, 0.6)
    return s


def build(write, themes, theme_module):
    write("ui/icons/coin_dollar.svg", coin_icon())
    write("ui/icons/top_diamond.svg", diamond_icon())
    write("ui/icons/coin_icon_gold.svg", coin_icon(96))
    write("ui/icons/coin_pile.svg", coin_pile())
    write("ui/icons/lock.svg", lock_icon())
    write("ui/icons/star.svg", star_icon())
    blue, green, red, purple = "#2a6ad8", "#2fb84a", "#d8283a", "#7a2ac8"
    pairs = {
        "back_main_btn_up": (icon_back, purple, False), "back_main_btn_down": (icon_back, purple, True),
        "set_btn": (icon_gear, blue, False), "set_down": (icon_gear, blue, True),
        "map_set_btn": (icon_gear, blue, False), "map_set_down": (icon_gear, blue, True),
        "map_add_btn": (icon_plus, green, False), "map_add_btn_down": (icon_plus, green, True),
        "close_game": (icon_close, red, False), "close_game_down": (icon_close, red, True),
    }
    for name, (icon, col, down) in pairs.items():
        write("ui/buttons/%s.svg" % name, round_button(icon, col, down))
    for lit in (False, True):
        for down in (False, True):
            write("ui/buttons/turbo_btn_%s%s.svg" % ("on" if lit else "off", "_down" if down else ""),
                  turbo_button(lit, down))
    for name, label, col in (("ui_btn_ok", "OK", green), ("ui_btn_collect", "COLLECT", green),
                             ("ui_btn_buy", "BUY", blue), ("ui_btn_play", "PLAY", green),
                             ("ui_btn_cancel", "CANCEL", red), ("ui_btn_blank_green", "", green),
                             ("ui_btn_blank_blue", "", blue), ("ui_btn_blank_red", "", red)):
        write("ui/buttons/%s.svg" % name, pill_button(label, col, False))
        write("ui/buttons/%s_down.svg" % name, pill_button(label, col, True))
    write("ui/chrome/ui_panel.svg", panel())
    write("ui/chrome/ui_panel_small.svg", panel(600, 400))
    write("ui/chrome/ui_title_ribbon.svg", title_ribbon())
    write("ui/chrome/ui_top_bar.svg", top_bar())
    write("ui/chrome/ui_bottom_bar.svg", bottom_bar())
    write("ui/chrome/ui_value_box.svg", value_box())
    write("ui/chrome/ui_progress_track.svg", progress_track())
    write("ui/chrome/ui_progress_fill.svg", progress_fill())
    write("ui/chrome/ui_exp_fill.svg", progress_fill(col="#3aa8ff"))
