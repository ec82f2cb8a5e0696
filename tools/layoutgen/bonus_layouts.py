"""The bonus games' layouts: the announcement ("BonusGame"), the shared
result layer ("BonusGameOver"), the pick-a-prize climbs of Tamboro
("TamboroBonusGame"), Egpyt ("smallGameOne") and Japan ("japanBonusGame"),
their prize cells and the coin burst ("AddCoinParticle"), with the particle
files and the x N reel's font they use.

Every member and selector belongs to the owner (the game's layer), which
loads the file itself. The climbs share one board: four rows of seven covered
tiles, bottom row first, each tile tagged row x 10 + column (11..47), over
the theme's background; under the board a plate with the line win, the bet
and the total win.
"""

import json

import layout as Lo
from layout import node, sprite, pct, keys

FULL = {"width": 100, "height": 100, "widthUnit": "percent", "heightUnit": "percent"}
GOLD = "gold_font_42pt.fnt"
SILVER = "silver_font_42pt.fnt"
CAPTION = "screen_caption_font.fnt"

# Row centres from the window centre (the board of the backgrounds).
ROW_Y = [-198, -77, 44, 165]
COL_X = [-450, -300, -150, 0, 150, 300, 450]

CLIMBS = {
    # layout: (theme key of the pictures, title, own ending)
    "TamboroBonusGame": ("tamboro", "FIESTA CLIMB", False),
    "smallGameOne": ("egpyt", "PYRAMID CLIMB", False),
    "japanBonusGame": ("japan", "TEMPLE CLIMB", True),
}


def owned(n):
    n["memberTarget"] = "owner"
    return n


def label(text, pos, font, member=None, scale=None, name=None):
    p = {"fntFile": font, "text": text, "position": pos}
    if scale:
        p["scale"] = scale
    n = node("LabelBMFont", name=name or member, member=member, props=p)
    return owned(n) if member else n


def pulse(t=0.6, to=1.35):
    return keys((0, 1), (t / 2, to), (t, 1), ease=None)


def row_menu(look, r):
    items = []
    for c, x in enumerate(COL_X):
        tag = (r + 1) * 10 + c + 1
        items.append(node("MenuItemImage", name="tile_%d" % tag, props={
            "normal": "bonus_tile_%s.png" % look, "selected": "bonus_tile_%s_down.png" % look,
            "disabled": "bonus_tile_%s.png" % look, "position": [x, ROW_Y[r]], "tag": tag,
            "selector": {"name": "button", "target": "owner"}}))
    return owned(node("Menu", name="ccmenu_%d" % (r + 1), member="ccmenu_%d" % (r + 1),
                      props={"position": pct(50, 50)}, children=items))


def climb_layout(name, look, title, own_ending):
    timelines = ["spriteOne", "spriteTwo", "spriteThr", "spriteFou"]
    marks = []
    for r in range(4):
        props = {"file": "bonus_row_mark_%s.png" % look, "position": [-560, ROW_Y[r]]}
        if r == 0:
            props["visible"] = False  # shown by the first pick
        else:
            props["opacity"] = 150
        marks.append(owned(node("Sprite", name="cover_spr_%d" % (r + 1), member="cover_spr_%d" % (r + 1),
                                props=props, anim={timelines[r]: {"scale": pulse()}})))
    board = node("Node", name="board", props={"position": pct(50, 50)}, children=marks)
    plate = node("Node", name="plate", props={"position": {"x": 50, "y": 50, "xUnit": "percent"}}, children=[
        sprite("bonus_info_plate.png", [0, 0], name="plate_bg"),
        label("LINE WIN", [-360, 48], CAPTION, name="caption_line"),
        label("BET", [0, 48], CAPTION, name="caption_bet"),
        label("TOTAL WIN", [360, 48], CAPTION, name="caption_total"),
        label("0", [-360, 0], GOLD, "win_num_1", scale=0.7),
        label("0", [0, 0], SILVER, "bet_num_1", scale=0.7),
        label("0", [360, 0], GOLD, "total_num_1", scale=0.7),
    ])
    over_children = [label("", [0, 0], GOLD, "get_coin", scale=1.4)]
    tl = [Lo.timeline(t, 0.6) for t in timelines]
    if own_ending:
        # Japan ends on its own panel, which the "gameOver" timeline brings in.
        panel = node("Node", name="over_panel", props={"position": [0, 0], "visible": False, "scale": 0.2},
                     anim={"gameOver": {"visible": keys((0, True)), "scale": keys((0, 0.2), (0.35, 1.05), (0.5, 1)),
                                        "opacity": keys((0, 0), (0.3, 255))}},
                     children=[
                         sprite("bonus_result_panel.png", [0, 0], name="over_bg"),
                         owned(node("Menu", name="over_menu", props={"position": [0, -150]}, children=[
                             node("MenuItemImage", name="ok", props={
                                 "normal": "ui_btn_ok.png", "selected": "ui_btn_ok_down.png", "position": [0, 0],
                                 "selector": {"name": "pressOK", "target": "owner"}})])),
                     ])
        over_children = [panel] + over_children
        tl.append(Lo.timeline("gameOver", 0.5))
    node_over = owned(node("Node", name="node_over", member="node_over", props={"position": pct(50, 52)},
                           children=over_children))
    root = node("Node", name=name, props={"size": FULL}, children=[
        sprite("bonus_bg_%s.png" % look, pct(50, 50), name="background"),
        label(title, {"x": 50, "y": 722, "xUnit": "percent"}, GOLD, name="title"),
        label("PICK ONE TILE IN EACH ROW, FROM THE BOTTOM UP", {"x": 50, "y": 676, "xUnit": "percent"}, CAPTION,
              name="hint"),
        board,
    ] + [row_menu(look, r) for r in range(4)] + [
        plate,
        owned(node("Node", name="particle", member="particle", props={"position": pct(50, 50)})),
        node_over,
    ])
    return Lo.document(root, tl)


def cell_layout(name, picture):
    """A prize cell: the picture, hidden at scale 0 until the game reveals it,
    with the amount on it (a child, so it grows with the picture)."""
    coin = owned(node("Sprite", name="spr_coin_type", member="spr_coin_type",
                      props={"file": picture, "position": [0, 0], "scale": 0}, children=[
                          label("0", [55, 14], GOLD, "label_coin_score", scale=0.55)]))
    return Lo.document(node("Node", name=name, children=[coin]))


def announce_layout():
    banner = node("Sprite", name="banner", props={"file": "bonus_announce.png", "position": pct(50, 55)},
                  anim={"show": {"scale": keys((0, 0.1), (0.35, 1.12), (0.5, 1), (1.7, 1), (2.0, 1.3)),
                                 "opacity": keys((0, 0), (0.25, 255), (1.7, 255), (2.0, 0))}})
    root = node("Node", name="bonus_game", props={"size": FULL}, children=[
        node("LayerColor", name="shade", props={"color": [12, 4, 20, 140], "size": FULL},
             anim={"show": {"opacity": keys((0, 0), (0.3, 140), (1.7, 140), (2.0, 0))}}),
        banner,
    ])
    return Lo.document(root, [{"name": "show", "duration": 2.0, "autoplay": True}])


def result_layout():
    panel = node("Node", name="result", props={"position": pct(50, 50)},
                 anim={"show": {"scale": keys((0, 0.3), (0.3, 1.06), (0.45, 1))}}, children=[
                     sprite("bonus_result_panel.png", [0, 0], name="panel"),
                     owned(label("0", [0, -40], GOLD, "win_num")),
                     owned(node("Node", name="lab_node", member="lab_node", props={"position": [0, -40]})),
                     owned(node("Node", name="coin_particle", member="coin_particle", props={"position": [0, 60]})),
                 ])
    root = node("Node", name="bonus_game_over", props={"size": FULL}, children=[
        node("LayerColor", name="shade", props={"color": [12, 4, 20, 170], "size": FULL}),
        panel,
    ])
    # The count starts at 0.5 s and takes a second; the prize stays up until 4 s.
    tl = [{"name": "show", "duration": 4.0, "autoplay": True,
           "callbacks": [{"time": 0.5, "name": "Grow_Num", "target": "owner"}]}]
    return Lo.document(root, tl)


def coin_burst_layout():
    root = node("ParticleSystemQuad", name="add_coin", props={"file": "bonus_coin_burst.plist",
                                                              "autoRemoveOnFinish": True})
    return Lo.document(root)


def particle(colour, speed, angle_var, gravity, count, size):
    return {"texture": "bonus_spark.png", "maxParticles": count, "duration": 0.35, "emissionRate": count / 0.35,
            "life": 1.1, "lifeVar": 0.3, "angle": 90, "angleVar": angle_var, "speed": speed, "speedVar": speed / 4,
            "gravity": [0, gravity], "startSize": size, "startSizeVar": size / 4, "endSize": size / 3,
            "startSpin": 0, "startSpinVar": 180, "endSpin": 360, "startColor": colour,
            "startColorVar": [0, 0.1, 0.1, 0], "endColor": [1, 1, 1, 0], "positionVar": [60, 10],
            "blend": "additive", "autoRemoveOnFinish": True}


def particles():
    return {
        "bonus_coin_burst": particle([1, 0.85, 0.25, 1], 260, 30, -520, 40, 26),
    }


def fonts():
    return {"x_font": {"face": "DejaVuSans-Bold.ttf", "size": 54, "gradient": ["#fff6c2", "#ffb01a"],
                       "outline": {"width": 3, "color": "#3a1606"},
                       "shadow": {"offset": [2, -3], "color": [0, 0, 0, 150]}}}


def layouts():
    out = {"BonusGame": announce_layout(), "BonusGameOver": result_layout(), "AddCoinParticle": coin_burst_layout(),
           "BounsGameCoinScoreTamboro": cell_layout("bonus_coin_score", "cion_tamboro.png"),
           "BounsGameCoinScore": cell_layout("bonus_coin_score", "coinss.png")}
    for name, (look, title, own) in CLIMBS.items():
        out[name] = climb_layout(name, look, title, own)
    return out


def build(put, write_text, layouts_dir):
    for name, doc in layouts().items():
        put(name, doc)
    import os
    for name, desc in particles().items():
        write_text(os.path.join(layouts_dir, "particles", name + ".particle.json"), json.dumps(desc, indent=1) + "\n")
    for name, desc in fonts().items():
        write_text(os.path.join(layouts_dir, "fonts", name + ".font.json"), json.dumps(desc, indent=1) + "\n")
