#!/usr/bin/env python3
"""Writes the screen layouts, the sprite sheets, the game fonts and the
pictures drawn for them.

Developer tool only: its output is committed, so a build never needs
python. Run from anywhere:

    python3 tools/layoutgen/layoutgen.py            # everything
    python3 tools/layoutgen/layoutgen.py --only layouts,sheets
    python3 tools/layoutgen/layoutgen.py --check    # exit 1 if a file is stale

WHAT for --only: art, fonts, layouts, sheets, symbols.

Outputs:
  assets/layouts/*.layout.json        "Loading.ccbi", lobby pages and their
                                      dialogs (lobby_map.py), the lobby
                                      overlay (fix_layer.py), the lobby notice,
                                      the placeholder dialog, the desktop
                                      platform's dialogs (platform_dialogs.py),
                                      the coin store and the first-purchase
                                      offer (store_layout.py),
                                      the reward screens (reward_screens.py),
                                      the pay tables (pay_tables.py), the
                                      classic reel symbols (classic_symbol_layouts.py)
                                      and play screens (classic_play_layouts.py),
                                      one play screen per video machine
  assets/layouts/fonts/*.font.json    the styled fonts those layouts use
  assets/sheets/*.sheet.json          the four sheets the loading screen loads
  assets/art/ui/screens/**.svg        chrome, backgrounds and decoration
  assets/layouts/symbols/**           the reel symbols' layouts, big symbols and
                                      the reels' anticipation effect, with the
                                      pictures they animate (symbol_layouts.py)

The play screens follow each machine's file (assets/data/Cvs_Config_*.csv):
its matrix sets the reel window, its line count the LINES box and its
"game_ui_name" the file name. The output is deterministic.

Conventions the screens' code relies on:
  - Members carry the names the screens bind; buttons carry their tags
    and the play screens' buttons the one selector "botton".
  - A node named "preview" holds what a screen's code makes itself once it
    runs (the resting reel symbols, the back and options buttons, the
    machines on the map); that code removes it.
  - Sprites use picture names ("x.png"); the lookup finds our x.svg.
"""

import csv
import io
import math
import os
import random
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ARTGEN = os.path.join(ROOT, "tools", "artgen")
sys.path.insert(0, HERE)
sys.path.insert(0, ARTGEN)

import geometry as G  # noqa: E402
import layout as Lo  # noqa: E402
import lobby_map  # noqa: E402
from layout import node, sprite, pct, xpct, from_top_right, rp, r, timeline, keys  # noqa: E402

ASSETS = os.path.join(ROOT, "assets")
ART_OUT = os.path.join(ASSETS, "art", "ui", "screens")
LAYOUTS = os.path.join(ASSETS, "layouts")
SHEETS = os.path.join(ASSETS, "sheets")

THEMES = ["Tamboro", "Wolf", "Cat", "Jungle", "Vampire", "Australia", "Arab", "Pirates", "War", "Sparta",
          "India", "Europe", "Japan", "Zeus"]

# First-run player (assets/data/gameInfoConfig.xml): what the bars show
# before the screens' own code fills them in.
START_COINS, START_DIAMONDS, START_LEVEL, START_BET = 500000, 10, 1, 100

# Full-width pictures are 1700 wide; a little more covers the widest
# phones (19.5:9 gives 1707).
WIDE = 1.04

# Write the buttons' selector names ("botton" on the play screens, which
# GameMainLayer resolves).
SELECTORS = True

FULL_SIZE = {"width": 100, "height": 100, "widthUnit": "percent", "heightUnit": "percent"}
GOLD_FONT = "gold_font_42pt.fnt"
SILVER_FONT = "silver_font_42pt.fnt"
CAPTION_FONT = "screen_caption_font.fnt"


def grouped(n):
    return "{:,}".format(n)


# ---------------------------------------------------------------- output
class Out:
    def __init__(self, check):
        self.check = check
        self.stale = []
        self.written = 0

    def write(self, path, text):
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as fh:
                old = fh.read()
        if old == text:
            return
        if self.check:
            self.stale.append(os.path.relpath(path, ROOT))
            return
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as fh:
            fh.write(text)
        self.written += 1


def machines():
    """theme -> matrix, line count and layout name from its machine file."""
    out = {}
    for t in THEMES:
        path = os.path.join(ASSETS, "data", "Cvs_Config_%s.csv" % t)
        with open(path, encoding="utf-8") as fh:
            rows = {row[0].strip(): row[1].strip() for row in csv.reader(io.StringIO(fh.read())) if len(row) >= 2}
        ui = rows["game_ui_name"]
        matrix = rows["matarix_mode"]
        if matrix not in G.MATRIX:
            raise SystemExit("layoutgen: %s has matrix %r" % (path, matrix))
        out[t] = dict(matrix=matrix, lines=int(rows["line_num"]), ui=ui, slot_mode=rows["slot_mode"])
    return out


def theme_module(name):
    import importlib
    return importlib.import_module("th_" + name.lower()).THEME


# ---------------------------------------------------------------- art
def build_art(out):
    import art_chrome as A
    import art_backgrounds as B

    def svg(rel, s):
        out.write(os.path.join(ART_OUT, rel), s.render())

    ms = machines()
    for t in THEMES:
        th = theme_module(t)
        m = ms[t]["matrix"]
        svg("play/game_bg_%s.svg" % t, B.background(t, th, m))
        svg("play/reel_frame_%s.svg" % t, A.reel_frame(m, th["pal"]))
        svg("play/reel_strip_%s.svg" % t, A.reel_strip(m, th["pal"]))
        svg("play/game_top_slot_%s.svg" % t, A.top_slot(t, th["pal"]))
    for m in G.MATRIX:
        svg("play/reel_shade_%s.svg" % m, A.reel_shade(m))
    svg("play/game_top_band.svg", A.band(G.FULL_W, 74, top_edge=True))
    svg("play/game_bottom_band.svg", A.band(G.FULL_W, 100, top_edge=False))
    svg("play/game_top_plate.svg", A.plate(*G.TOP_PLATE, round_top=False))
    svg("play/game_bottom_plate.svg", A.plate(*G.BOTTOM_PLATE, round_bottom=False))
    svg("play/game_level_badge.svg", A.level_badge())
    svg("play/game_exp_track.svg", A.exp_track())
    svg("play/game_exp_fill.svg", A.exp_fill())
    svg("play/game_xing_star.svg", A.star_burst())
    import art_widgets
    art_widgets.build(svg)
    buttons = {"game_bet_minus": (A.icon_minus, "#d8283a"), "game_bet_plus": (A.icon_plus, "#2fb84a"),
               "game_pays_btn": (A.icon_info, "#7a2ac8"), "game_shop_btn": (A.icon_gem, "#2a6ad8")}
    for name, (icon, col) in buttons.items():
        svg("buttons/%s.svg" % name, A.round_button(icon, col, False))
        svg("buttons/%s_down.svg" % name, A.round_button(icon, col, True))
    svg("buttons/game_double_btn.svg", A.double_button(False))
    svg("buttons/game_double_btn_down.svg", A.double_button(True))
    svg("play/game_gamble_glow.svg", A.gamble_glow())
    # lobby
    svg("lobby/lobby_top_bar.svg", A.lobby_top_bar())
    svg("lobby/lobby_level_point.svg", A.level_point())
    svg("lobby/lottery_treasure_box_icon.svg", A.treasure_box_icon())
    svg("lobby/lobby_plinth.svg", A.plinth())
    svg("lobby/lobby_notice_banner.svg", A.notice_banner())
    import art_fix
    art_fix.build(svg)
    lobby_map.build_art(svg, lambda rel, text: out.write(os.path.join(ART_OUT, rel), text), theme_module)
    __import__("classic_lobby").build_art(svg)
    # pictures of the reward, treasure and store sheets
    for d in range(1, 8):
        svg("sheets/daily_day%d.svg" % d, A.day_word(d))
    svg("sheets/daily_day_bg1.svg", A.day_card(False))
    svg("sheets/daily_day_bg3.svg", A.day_card(True))
    svg("sheets/daily_coin_bg1.svg", A.prize_plate(False))
    svg("sheets/daily_coin_bg2.svg", A.prize_plate(True))
    svg("sheets/connect_fix.svg", A.social_button("CONNECT", "#2a5ad8"))
    svg("sheets/invite_fix.svg", A.social_button("INVITE", "#2fb84a"))
    svg("sheets/share_fix.svg", A.social_button("SHARE", "#d0186a"))
    svg("sheets/treasure_reach.svg", A.milestone(True))
    svg("sheets/treasure_cannot_reach.svg", A.milestone(False))
    svg("sheets/store_best_badge.svg", A.best_badge())
    import platform_dialogs
    platform_dialogs.build_art(svg)
    import win_layouts
    win_layouts.build_art(svg, THEMES, theme_module)
    svg("wins/Socre_Arab_10.svg", win_layouts.reel_high_picture(theme_module, ms))
    __import__("drop_layouts").build_art(svg)


# ---------------------------------------------------------------- fonts
FONTS = {
    "gold_font_42pt": {"face": "DejaVuSans-Bold.ttf", "size": 42, "gradient": ["#fff6c2", "#ffb01a"],
                       "outline": {"width": 3, "color": "#3a1606"}, "shadow": {"offset": [2, -3],
                                                                              "color": [0, 0, 0, 150]}},
    "silver_font_42pt": {"face": "DejaVuSans-Bold.ttf", "size": 42, "gradient": ["#ffffff", "#a8b8c8"],
                         "outline": {"width": 3, "color": "#141c28"}, "shadow": {"offset": [2, -3],
                                                                                "color": [0, 0, 0, 150]}},
    "screen_caption_font": {"face": "DejaVuSans-Bold.ttf", "size": 18, "fill": "#ffe9a8",
                            "outline": {"width": 2, "color": "#1c0f14"}},
    "notice_font": {"face": "DejaVuSans-Bold.ttf", "size": 26, "gradient": ["#ffffff", "#ffe9a8"],
                    "outline": {"width": 2, "color": "#1c0f14"}, "shadow": {"offset": [1, -2],
                                                                           "color": [0, 0, 0, 140]}},
}


def build_fonts(out):
    import json
    for name, desc in FONTS.items():
        out.write(os.path.join(LAYOUTS, "fonts", name + ".font.json"), json.dumps(desc, indent=1) + "\n")


# ---------------------------------------------------------------- helpers
def label(text, pos, font=GOLD_FONT, name=None, member=None, anchor=(0.5, 0.5), scale=None, **props):
    p = {"fntFile": font, "text": text, "position": pos, "anchor": list(anchor)}
    if scale is not None:
        p["scale"] = scale
    p.update(props)
    return node("LabelBMFont", name=name, member=member, props=p)


def caption(text, pos):
    return label(text, pos, font=CAPTION_FONT)


def button(picture, pressed, pos, tag, scale=None, name=None, comment=None, selector="botton"):
    """A menu item of a play screen: one selector for all, told apart by tag."""
    p = {"normal": picture, "selected": pressed, "position": pos, "tag": tag}
    if SELECTORS:
        p["selector"] = selector
    if scale is not None:
        p["scale"] = scale
    return node("MenuItemImage", name=name, props=p, comment=comment)


# ---------------------------------------------------------------- loading
def loading_layout():
    bar_y = -190
    track = sprite("loading_bar_track.png", [0, bar_y], name="bar_track")
    fill = node("Sprite", name="bar_fill", props={"file": "loading_bar_fill.png", "position": [-620, 0]},
                anim={"loading": {"position": keys((0, [-620, 0]), (1.0, [0, 0]), ease="sineInOut")},
                      "pulse": {"position": keys((0, [0, 0]))}})
    clip = node("ClippingRectangleNode", name="bar_clip",
                props={"position": [0, bar_y], "clippingRegion": [-310, -14, 620, 28]}, children=[fill])
    spark = node("Sprite", name="bar_spark",
                 props={"file": "game_xing_star.png", "position": [-310, bar_y], "scale": 0.7, "additive": True},
                 anim={"loading": {"position": keys((0, [-310, bar_y]), (1.0, [310, bar_y]), ease="sineInOut"),
                                   "rotation": keys((0, 0), (1.0, 270))},
                       "pulse": {"position": keys((0, [310, bar_y])), "rotation": keys((0, 0), (1.2, 180)),
                                 "scale": keys((0, 0.7), (0.6, 0.9), (1.2, 0.7))}})
    word = node("Sprite", name="loading_word", props={"file": "loading_word.png", "position": [0, bar_y + 58]},
                anim={"loading": {"opacity": keys((0, 210), (0.5, 255), (1.0, 200))},
                      "pulse": {"opacity": keys((0, 200), (0.6, 255), (1.2, 200))}})
    root = node("Node", name="loading", props={"position": [0, 0]},
                comment="LoadingLayer puts this root at the window centre; the picture covers 1700 units",
                children=[sprite("loading_bg.png", [0, 0], name="background", scale=WIDE), track, clip, spark, word])
    return Lo.document(root, [timeline("loading", 1.0, autoplay=True, chain="pulse"),
                              timeline("pulse", 1.2, chain="pulse")])


# ---------------------------------------------------------------- lobby pages
# The map pages, their dialogs and pictures: lobby_map.py.


# ---------------------------------------------------------------- lobby bar
def fix_layer_layout():
    import fix_layer
    return fix_layer.fix_layer_layout()


# ---------------------------------------------------------------- lobby notice
def lobby_notice_layout():
    """The lobby's short-message banner. LobbyNotice (the owner) slides the
    banner up from below the screen and sets the text; the text box starts
    right of the medallion and wraps at its width."""
    import art_chrome as A
    w, h = A.NOTICE
    text_x = 140
    text = node("LabelBMFont", name="notice_text", member="notice_text",
                props={"fntFile": "notice_font.fnt", "text": "", "width": w - text_x - 46, "alignment": "left",
                       "anchor": [0, 0.5], "position": [text_x, r(h / 2.0 + 2)]})
    banner = node("Node", name="notice_banner", member="notice_banner",
                  props={"position": xpct(50, 112), "size": [w, h], "anchor": [0.5, 0.5]},
                  comment="where the banner rests while shown",
                  children=[sprite("lobby_notice_banner.png", rp(w / 2.0, h / 2.0), name="banner"), text])
    for n in (text, banner):
        n["memberTarget"] = "owner"
    root = node("Node", name="lobby_notice", props={"size": FULL_SIZE}, children=[banner])
    return Lo.document(root)


# ---------------------------------------------------------------- play screens
def preview_kinds(theme, rows):
    """Resting symbols for the reels before the first spin: varied, with
    one wild and one scatter, and no three alike on a row."""
    rnd = random.Random("preview-" + theme)
    kinds = ["9", "8", "7", "6", "5", "4", "3", "2", "1"]
    grid = [[None] * 5 for _ in range(rows)]
    for reel in range(5):
        col = rnd.sample(kinds, rows)
        for row in range(rows):
            grid[row][reel] = col[row]
    grid[rnd.randrange(rows)][1] = "Wild"
    grid[rnd.randrange(rows)][3] = "Scatter"
    return grid


def framed_pieces(name, picture, size, band, bars, bar_w, props, comment, side=None):
    """A picture seen only along its edges (and at some bars across it):
    sprites of its rectangles in a node of its size. `band` is the top and
    bottom edge, `side` the left and right (default `band`), `bars` the
    x centres of upright bars `bar_w` wide. Rectangles are in the picture's
    units from its top left; the pieces stand in the node from its bottom left."""
    w, h = size
    side = band if side is None else side
    rects = [(0, 0, w, band), (0, h - band, w, band), (0, band, side, h - 2 * band), (w - side, band, side, h - 2 * band)]
    rects += [(x - bar_w / 2.0, band, bar_w, h - 2 * band) for x in bars]
    kids = [node("Sprite", props={"file": picture, "rect": [r(rx), r(ry), r(rw), r(rh)], "anchor": [0, 0],
                                  "position": rp(rx, h - ry - rh)}) for rx, ry, rw, rh in rects]
    p = {"size": [r(w), r(h)]}
    p.update(props)
    return node("Node", name=name, props=p, comment=comment, children=kids)


def play_layout(theme, info):
    m = info["matrix"]
    g = G.MATRIX[m]
    rh = G.reel_height(m)
    cx, cy = G.W / 2.0, G.H / 2.0
    left = cx - G.reels_width(m) / 2.0
    bottom = G.REEL_CENTRE_Y - rh / 2.0
    k = g["cell"] / 200.0
    grid = preview_kinds(theme, g["rows"])

    # reels, relative to the window centre (the screen's reel origins)
    centre = []
    fw, fh = G.frame_size(m)
    centre.append(framed_pieces("reel_frame", "reel_frame_%s.png" % theme, (fw, fh), G.FRAME_RIM,
                                [G.FRAME_RIM + i * g["pitch"] - (g["pitch"] - g["reel_w"]) / 2.0 for i in range(1, 5)],
                                g["pitch"] - g["reel_w"],
                                {"position": rp(0, G.REEL_CENTRE_Y - cy), "anchor": [0.5, 0.5], "z": -1},
                                "the gold frame round the reels as its rim and the bars between the reels: cut "
                                "from one picture, so the software renderer never fills what the reels cover"))
    for i in range(5):
        x = left + i * g["pitch"] - cx
        y = bottom - cy
        syms = [sprite("Socre_%s_%s.png" % (theme, grid[row][i]), rp(g["reel_w"] / 2.0, G.cell_centre_y(m, row)),
                       scale=r(k)) for row in range(g["rows"])]
        centre.append(node("Sprite", member="reel_unit%d" % i, name="reel_unit%d" % i,
                           props={"file": "reel_strip_%s.png" % theme, "anchor": [0, 0], "position": rp(x, y),
                                  "z": 1},
                           children=[node("Node", name="preview", props={"z": 0},
                                          comment="resting symbols until the reels exist; the reel code removes "
                                                  "this node", children=syms)]))
        centre.append(framed_pieces("reel_shade%d" % i, "reel_shade_%s.png" % m, (g["reel_w"], rh), G.SHADE_EDGE,
                                    [], 0, {"position": rp(x, y), "z": 3},
                                    "the drum's shading over the reel: its top and bottom bands and side edges",
                                    side=G.SHADE_SIDE))

    # top bar: left plate from the left edge, right plate mirrored from the
    # right, the crest in the middle. Each side is a group hung on its top
    # corner, so a narrow window can shrink the bar about its corners.
    ty = G.TOP_Y
    badge_from_right = 450
    level_x = G.W - badge_from_right
    badge_y = ty + 4
    # the experience bar starts at the badge's right edge, 8 above its centre
    bar_origin = (level_x + G.LEVEL_BADGE / 2.0, badge_y + 8)

    def tl(x, y):  # in the top-left group: from the window's top-left corner
        return rp(x, y - G.H)

    def tr(x, y):  # in the top-right group: x from the right edge (negative), y from the top
        return rp(-x, y - G.H)

    top_left = node("Node", name="top_left", props={"position": {"x": 0, "y": 0, "corner": "topLeft"}, "z": 30},
                    comment="the left half of the top bar, hung on the top-left corner", children=[
        sprite("game_top_plate.png", tl(G.TOP_PLATE_X, ty), member="game_spr_top_left", name="game_spr_top_left"),
        sprite("coin_dollar.png", tl(140, ty + 6), member="game_spr_coin", name="game_spr_coin", scale=0.8, z=30),
        sprite("ui_value_box.png", tl(292, ty + 4), name="coin_box", scale=[0.74, 0.72], z=25),
        label(grouped(START_COINS), tl(292, ty + 4), member="font_total_coin_value", name="font_total_coin_value",
              scale=0.78, z=30),
        node("Menu", name="coin_store_menu", props={"z": 30}, children=[
            button("map_add_btn.png", "map_add_btn_down.png", tl(434, ty + 4), 6, scale=0.62, name="store_coins",
                   comment="tag 6: coin store")]),
    ])
    top_right = node("Node", name="top_right", props={"position": {"x": 0, "y": 0, "corner": "topRight"}, "z": 30},
                     comment="the right half of the top bar, hung on the top-right corner", children=[
        sprite("game_top_plate.png", tr(G.TOP_PLATE_X, ty), member="game_spr_top_right", name="game_spr_top_right",
               flipX=True),
        sprite("game_exp_track.png", tr(G.W - bar_origin[0], bar_origin[1]), name="exp_track", anchor=[0, 0.5],
               z=25),
        sprite("game_level_badge.png", tr(badge_from_right, badge_y), member="game_spr_level",
               name="game_spr_level", z=30),
        label(str(START_LEVEL), tr(badge_from_right, badge_y), font=SILVER_FONT, member="font_level_value",
              name="font_level_value", scale=0.8, z=31),
        node("Node", name="power_bar", member="power_bar", props={"position": tr(G.W - bar_origin[0], bar_origin[1])},
             comment="left end of the experience bar"),
        node("Sprite", name="xing_star",
             props={"file": "game_xing_star.png", "position": tr(badge_from_right, badge_y), "opacity": 0,
                    "scale": 0.2, "additive": True, "z": 32},
             anim={"xing": {"opacity": keys((0, 0), (0.12, 255), (0.6, 0)),
                            "scale": keys((0, 0.2), (0.3, 1.4), (0.6, 0.6), ease="quadOut"),
                            "rotation": keys((0, 0), (0.6, 120))}}),
    ])
    top_centre = node("Node", name="top_centre", props={"position": xpct(50, G.H), "z": 50},
                      comment="the theme's crest, hung on the middle of the top edge", children=[
        sprite("game_top_slot_%s.png" % theme, [0, r(-G.TOP_SLOT[1] / 2.0 - 1)], member="game_spr_top_slot",
               name="game_spr_top_slot"),
    ])
    top = [
        sprite("game_top_band.png", xpct(50, G.H), name="top_band", anchor=[0.5, 1], scaleX=WIDE, z=20),
        top_left, top_right, top_centre,
        node("Node", name="preview", props={"size": FULL_SIZE, "z": 65},
             comment="back and options where the screen creates its own two buttons; it removes this node",
             children=[sprite("back_main_btn_up.png", [G.TOP_PLATE_X - G.TOP_PLATE[0] / 2.0 + 45 + 8, ty + 6],
                              name="back"),
                       sprite("set_btn.png", from_top_right(G.TOP_PLATE_X - G.TOP_PLATE[0] / 2.0 + 40.5 + 8,
                                                            G.H - ty - 6), name="options", scale=0.9)]),
    ]

    # bottom bar: three equal plates spread over the width as the screen does
    pw, ph = G.BOTTOM_PLATE
    by = 0.3 * ph
    lx = 100.0 * (0.25 - pw / 4.0 / G.W)
    rx = 100.0 * (0.75 + pw / 4.0 / G.W)
    mid = 60           # value boxes and buttons; the visible part of a plate is its top 80 %
    cap = 96           # captions above them
    bet_items = [
        caption("TOTAL BET", [pw / 2.0, cap]),
        sprite("ui_value_box.png", [pw / 2.0, mid], name="bet_box", scale=[0.74, 0.66]),
        label(grouped(START_BET * info["lines"]), [pw / 2.0, mid], member="font_total_bet_value",
              name="font_total_bet_value", font=SILVER_FONT, scale=0.72),
        node("Menu", name="bet_menu", children=[
            button("game_bet_minus.png", "game_bet_minus_down.png", [44, mid], 2, scale=0.66, name="bet_down",
                   comment="tag 2: bet down"),
            button("game_bet_plus.png", "game_bet_plus_down.png", [pw - 44, mid], 1, scale=0.66, name="bet_up",
                   comment="tag 1: bet up")]),
    ]
    win_items = [
        caption("WIN", [pw / 2.0, cap]),
        sprite("ui_value_box.png", [pw / 2.0, mid], name="win_box", scale=[0.74, 0.66]),
        label("0", [pw / 2.0, mid], member="font_last_win_value", name="font_last_win_value", scale=0.76),
        node("Menu", name="info_menu", children=[
            button("game_pays_btn.png", "game_pays_btn_down.png", [44, mid], 3, scale=0.66, name="pay_table",
                   comment="tag 3: pay table"),
            button("game_shop_btn.png", "game_shop_btn_down.png", [pw - 44, mid], 4, scale=0.66, name="store_gems",
                   comment="tag 4: store, diamond page")]),
    ]
    sx, sy = G.SPIN_LOCAL
    spin_items = [
        caption("LINES", [104, cap]),
        sprite("ui_value_box.png", [104, mid], name="lines_box", scale=[0.4, 0.66]),
        label(str(info["lines"]), [104, mid], name="line_num", font=SILVER_FONT, scale=0.72),
        node("Menu", member="menu_spin", name="menu_spin", props={"position": rp(sx, sy), "scale": G.SPIN_SCALE},
             comment="where the spin button goes; the screen hides this and puts its own button here",
             children=[sprite("spin_btn_up_%s.png" % theme, [0, 0], name="spin_picture"),
                       sprite("%s_spin.png" % theme, [0, -2], name="spin_word")]),
    ]
    bottom_bar = [
        sprite("game_bottom_band.png", xpct(50, 0), name="bottom_band", anchor=[0.5, 0], scaleX=WIDE, z=5),
        node("Sprite", member="game_spr_left_bg", name="game_spr_left_bg",
             props={"file": "game_bottom_plate.png", "position": xpct(r(lx), r(by)), "z": 10}, children=bet_items),
        node("Sprite", member="game_spr_middle_bg", name="game_spr_middle_bg",
             props={"file": "game_bottom_plate.png", "position": xpct(50, r(by)), "z": 10}, children=win_items),
        node("Sprite", member="game_spr_right_bg", name="game_spr_right_bg",
             props={"file": "game_bottom_plate.png", "position": xpct(r(rx), r(by)), "z": 100},
             children=spin_items),
    ]

    # the double-or-nothing offer, shown after a winning spin
    gamble_pos = [110, G.REEL_CENTRE_Y]
    gamble = [
        sprite("game_gamble_glow.png", gamble_pos, member="spr_gamble", name="spr_gamble", visible=False,
               additive=True, z=70),
        node("Menu", member="menu_turntable_game", name="menu_turntable_game",
             props={"visible": False, "enabled": False, "z": 71},
             children=[button("game_double_btn.png", "game_double_btn_down.png", gamble_pos, 8,
                              name="turntable", comment="tag 8: double or nothing")]),
    ]

    children = [sprite("game_bg_%s.png" % theme, pct(50, 50), member="background", name="background", scale=WIDE,
                       z=-10),
                node("Node", name="reels", props={"position": pct(50, 50)},
                     comment="window centre: the screen's reel origins are measured from here", children=centre)]
    children += bottom_bar + top + gamble
    root = node("game_screen", base="Layer", name="game_screen",
                comment="%s, %s, %d lines" % (theme, m, info["lines"]), children=children)
    return Lo.document(root, [timeline("xing", 0.6)])


# ---------------------------------------------------------------- sheets
def sheets():
    import json
    daily = {"daily_day%d.png" % d: "daily_day%d.svg" % d for d in range(1, 8)}
    daily.update({"daily_day_bg1.png": "daily_day_bg1.svg", "daily_day_bg3.png": "daily_day_bg3.svg",
                  "daily_coin_bg1.png": "daily_coin_bg1.svg", "daily_coin_bg2.png": "daily_coin_bg2.svg",
                  "daily_coin.png": "coin_icon_gold.svg", "daily_dimond.png": "top_diamond.svg"})
    fix = {"roll_num%d.png" % d: "roll_digit_%d.svg" % d for d in range(10)}
    fix.update({"table_progress.png": "table_progress_fill.svg", "connect_fix.png": "connect_fix.svg",
                "invite_fix.png": "invite_fix.svg", "share_fix.png": "share_fix.svg"})
    treasure = {"treasure_reach.png": "treasure_reach.svg", "treasure_cannot_reach.png": "treasure_cannot_reach.svg",
                "treasure_chest.png": "lottery_treasure_box_icon.svg", "treasure_star.png": "star.svg"}
    store = {"store_bg.png": "ui_panel.svg", "store_title.png": "ui_title_ribbon.svg",
             "store_most.png": "store_best_badge.svg", "store_coin_icon.png": "coin_pile.svg",
             "store_diamond_icon.png": "top_diamond.svg", "store_btn_buy.png": "ui_btn_buy.svg",
             "store_btn_buy_down.png": "ui_btn_buy_down.svg", "store_close.png": "close_game.svg",
             "store_close_down.png": "close_game_down.svg"}
    out = {}
    for name, frames in (("DailyReward", daily), ("FixLayer", fix), ("Treasure", treasure), ("StoreLayer", store)):
        doc = {"frames": dict(sorted(frames.items()))}
        out[name + ".sheet.json"] = json.dumps(doc, indent=1) + "\n"
    return out


# ---------------------------------------------------------------- main
def build_layouts(out):
    def put(name, doc):
        out.write(os.path.join(LAYOUTS, name + ".layout.json"), Lo.dumps(doc))

    put("Loading", loading_layout())
    lobby_map.build_layouts(put)
    __import__("classic_lobby").build_layouts(put)
    put("MainMenuSceneFixLayer", fix_layer_layout())
    import fix_layer
    put("LobbyNotice", lobby_notice_layout())
    import platform_dialogs
    for name, doc in platform_dialogs.layouts().items():
        put(name, doc)
    import store_layout
    for name, doc in store_layout.layouts().items():
        put(name, doc)
    import reward_screens
    for name, doc in reward_screens.layouts().items():
        put(name, doc)
    for name, text in reward_screens.extra_files().items():
        out.write(os.path.join(LAYOUTS, name), text)
    import bonus_layouts
    bonus_layouts.build(put, out.write, LAYOUTS)
    import classic_play_layouts
    for name, doc in classic_play_layouts.layouts().items():
        put(name, doc)
    import classic_symbol_layouts
    for name, doc in classic_symbol_layouts.layouts(os.path.join(ASSETS, "data")).items():
        put(name, doc)
    import pay_tables
    for name, doc in pay_tables.layouts(THEMES, os.path.join(ASSETS, "data"), os.path.join(ASSETS, "art")).items():
        put(name, doc)
    import bonus_flipdeal_layouts
    bonus_flipdeal_layouts.build(put, out.write, LAYOUTS)
    import bonus_hidden_layouts
    bonus_hidden_layouts.build(put)
    __import__("bonus_fish_layouts").build(put)
    import race_escape_layouts
    race_escape_layouts.build(put)
    import treasure_dialogs
    [put(name, doc) for name, doc in treasure_dialogs.layouts().items()]
    for t, info in machines().items():
        base = info["ui"]
        if not base.endswith(".ccbi"):
            raise SystemExit("layoutgen: %s names layout %r" % (t, base))
        put(base[:-len(".ccbi")], play_layout(t, info))
    build_wins(out)


def build_wins(out):
    """The win presentation's overlays, reel effects and particles."""
    import win_layouts as W
    W.build_layouts(lambda name, doc: out.write(os.path.join(LAYOUTS, "wins", name + ".layout.json"), Lo.dumps(doc)),
                    lambda t, name, doc: out.write(os.path.join(LAYOUTS, "wins", t, name + ".layout.json"),
                                                   Lo.dumps(doc)),
                    machines())
    __import__("drop_layouts").build_layouts(lambda t, name, doc: out.write(os.path.join(LAYOUTS, "wins", t, name + ".layout.json"), Lo.dumps(doc)), machines())
    for name, p in W.particles().items():
        out.write(os.path.join(LAYOUTS, "particles", name + ".particle.json"), W.particle_dumps(p))


def build_symbols(out):
    import symbol_layouts as S
    ms = machines()
    S.build_art(out, ms, theme_module, os.path.join(ASSETS, "art"))
    S.build_layouts(out, ms, theme_module, os.path.join(LAYOUTS, "symbols"))


def build_sheets(out):
    for name, text in sheets().items():
        out.write(os.path.join(SHEETS, name), text)


def main(argv):
    what = {"art", "fonts", "layouts", "sheets", "symbols"}
    check = "--check" in argv
    if "--only" in argv:
        i = argv.index("--only")
        what = set(argv[i + 1].split(",")) if i + 1 < len(argv) else set()
    out = Out(check)
    if "art" in what:
        build_art(out)
    if "fonts" in what:
        build_fonts(out)
    if "layouts" in what:
        build_layouts(out)
    if "sheets" in what:
        build_sheets(out)
    if "symbols" in what:
        build_symbols(out)
    if check:
        for p in out.stale:
            print("stale:", p)
        return 1 if out.stale else 0
    print("layoutgen: %d file(s) written" % out.written)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
