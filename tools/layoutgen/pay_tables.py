"""Pay tables: "PayTableLayer<Theme>" for every video machine and
"PayTableLayer<Model>" for the classic models.

A video pay table has three pages ("node1" to "node3") and a "menu" whose
buttons share the selector "pressBtn": tag -1 the page before, 1 the next,
0 closes. Its labels carry the tags PayTableLayer fills: 1000 + kind for a
symbol's pays at the bet, 901 the line count, 900 the measured return.

A classic pay table keeps its labels below "node1" (inside "mainNode") with
the tags ClassicalPayTableLayer fills: 1-3 the bars, 4 any bar, 5-7 the
sevens, 8 any seven, 9 one colour, 101 the jackpot, 102 and 104 the wilds'
three-wild pays, 900 the measured return; "closeBtn" in "closeMenu" calls
"closeBtnCall". The values written are placeholders the code replaces.
"""

import csv
import io
import os

from layout import node, sprite, pct

FULL = {"width": 100, "height": 100, "widthUnit": "percent", "heightUnit": "percent"}
GOLD = "gold_font_42pt.fnt"
SILVER = "silver_font_42pt.fnt"
TEXT = "notice_font.fnt"
CAPTION = "screen_caption_font.fnt"

CLASSIC = [("JackPot", "mode101.csv"), ("WildFillReel", "mode102.csv"), ("WildTenPay", "mode103.csv"),
           ("WildTriplePay", "mode104.csv"), ("Bouns", "mode105.csv"), ("WildFiveFree", "mode106.csv"),
           ("WildTwelvePay", "mode107.csv"), ("SpinTilWin", "mode108.csv"), ("WildSevenPay", "mode109.csv"),
           ("JackPotLite", "mode10.csv"), ("Simple", "mode1.csv")]


def label(text, pos, font=TEXT, tag=None, anchor=(0.5, 0.5), scale=None, name=None):
    p = {"fntFile": font, "text": text, "position": pos, "anchor": list(anchor)}
    if tag is not None:
        p["tag"] = tag
    if scale is not None:
        p["scale"] = scale
    return node("LabelBMFont", name=name, props=p)


def shade():
    return node("LayerColor", name="shade", props={"color": [10, 4, 18, 200], "size": FULL})


def item(picture, pos, tag, selector, name, scale=None):
    p = {"normal": picture, "selected": picture, "position": pos, "tag": tag, "selector": selector}
    if scale is not None:
        p["scale"] = scale
    return node("MenuItemImage", name=name, props=p)


# ---------------------------------------------------------------- video
def symbol_picture(theme, kind, art_dir):
    names = {9: "Scatter", 10: "Bonus", 11: "Wild"}
    base = "Socre_%s_%s" % (theme, names.get(kind, str(9 - kind)))
    return base + ".png" if os.path.exists(os.path.join(art_dir, "symbols", theme, base + ".svg")) else None


def video_page(theme, n, title, rows, art_dir, extra=()):
    children = [sprite("ui_panel.png", [0, 0], name="panel"), label(title, [0, 246], font=GOLD, scale=0.8)]
    y = 160
    for kind in rows:
        pic = symbol_picture(theme, kind, art_dir)
        if pic:
            children.append(sprite(pic, [-300, y], name="sym%d" % kind, scale=0.42))
        children.append(label("3: 0   4: 0   5: 0", [-210, y], font=SILVER, tag=1000 + kind, anchor=(0, 0.5),
                              scale=0.62, name="pays%d" % kind))
        y -= 84
    children += list(extra)
    return node("Node", name="node%d" % n, member="node%d" % n, props={"position": pct(50, 50)}, children=children)


def video_layout(theme, art_dir):
    wild = symbol_picture(theme, 11, art_dir)
    scatter = symbol_picture(theme, 9, art_dir)
    third = [label("0 lines", [0, 150], font=SILVER, tag=901, scale=0.8, name="lines"),
             label("Measured return", [0, 60], font=TEXT, tag=900, name="figures"),
             label("Every pay shown is for one line at your bet.", [0, -60], font=CAPTION)]
    if wild:
        third.append(sprite(wild, [-120, -185], name="wild", scale=0.42))
    if scatter:
        third.append(sprite(scatter, [120, -185], name="scatter", scale=0.42))
    menu = node("Menu", name="menu", member="menu", props={"position": pct(50, 50)}, children=[
        item("lobby_arrow_before.png", [-545, 0], -1, "pressBtn", "before", scale=0.7),
        item("lobby_arrow_next.png", [545, 0], 1, "pressBtn", "next", scale=0.7),
        item("close_game.png", [405, 255], 0, "pressBtn", "close"),
    ])
    root = node("PayTableLayer", name="pay_table", base="Layer", props={"size": FULL},
                comment="%s: pays at the current bet, three pages" % theme, children=[
                    shade(),
                    video_page(theme, 1, "PAYS AT YOUR BET", [0, 1, 2, 3, 4], art_dir),
                    video_page(theme, 2, "PAYS AT YOUR BET", [5, 6, 7, 8], art_dir),
                    video_page(theme, 3, "THE MACHINE", [], art_dir, third),
                    menu])
    return {"version": 1, "root": root}


# ---------------------------------------------------------------- classic
def model_rows(path):
    with open(path, encoding="utf-8") as fh:
        return {r[0].strip(): r[1].strip() for r in csv.reader(io.StringIO(fh.read())) if len(r) >= 2}


def classic_layout(name, model):
    wilds = model.get("wild_symbol_score", "")
    n_wilds = len([w for w in wilds.split(";") if w]) if wilds else (1 if model.get("wild_fill_score") or
                                                                   model.get("wild_seven_score") else 0)
    rows = [("3 x RED BAR", 1), ("3 x WHITE BAR", 2), ("3 x BLUE BAR", 3), ("ANY 3 BARS", 4),
            ("3 x RED 7", 5), ("3 x WHITE 7", 6), ("3 x BLUE 7", 7), ("ANY 3 SEVENS", 8), ("3 OF ONE COLOUR", 9)]
    if int(model.get("jack_pot_score", "0") or 0):
        rows.append(("3 x JACKPOT", 101))
    if n_wilds >= 1:
        rows.append(("3 x WILD", 102))
    if n_wilds >= 2:
        rows.append(("3 x WILD (2nd)", 104))
    children = [sprite("ui_panel.png", [0, 0], name="panel", scale=1.05),
                label(name.upper(), [0, 262], font=GOLD, scale=0.8)]
    step = min(40, 440 // max(1, len(rows)))
    y = 200
    for caption, tag in rows:
        children.append(label(caption, [-330, y], font=CAPTION, anchor=(0, 0.5), name="caption%d" % tag))
        children.append(label("0", [330, y], font=SILVER, tag=tag, anchor=(1, 0.5), scale=0.55, name="score%d" % tag))
        y -= step
    children.append(label("Measured return", [0, -262], font=TEXT, tag=900, name="figures"))
    main = node("Node", name="mainNode", member="mainNode", props={"position": pct(50, 50)}, children=[
        node("Node", name="node1", member="node1", children=children),
        node("Menu", name="closeMenu", member="closeMenu", props={"position": [0, 0]}, children=[
            node("MenuItemImage", name="closeBtn", member="closeBtn",
                 props={"normal": "close_game.png", "selected": "close_game.png", "position": [420, 265],
                        "tag": 0, "selector": "closeBtnCall"})]),
    ])
    root = node("PayTableLayer", name="pay_table", base="Layer", props={"size": FULL},
                comment="%s: the model's pays at the current bet" % name, children=[shade(), main])
    return {"version": 1, "root": root}


def layouts(themes, data_dir, art_dir):
    out = {}
    for t in themes:
        out["PayTableLayer" + t] = video_layout(t, art_dir)
    for name, fname in CLASSIC:
        out["PayTableLayer" + name] = classic_layout(name, model_rows(os.path.join(data_dir, fname)))
    return out
