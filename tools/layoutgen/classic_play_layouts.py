"""The classic play screens: "GameScreen<Model>" for the nine classic models
that have a screen layout, bound by ClassicalMainLayer (loader "game_screen").

Members: "background", "headNode", "reel_unit0" to "reel_unit2" (the reel
windows: the reels are made in code at their place and size, three rows to a
window), "lineNode" with "line1" to "line5" (each a picture, child 1, and a
text, child 2), the plates the labels sit on ("game_spr_top_coin" coins,
"game_spr_level" level, "game_spr_middle_win_bg" last win,
"game_spr_foot_bet_bg" bet, "game_spr_middle_bet_bg" the free-spin count,
"game_spr_middle_coin_bg" the x9 of a bonus series, "game_spr_top_slot" the
model's name) and the buttons: "spr_menu_bet_add" (tag 1), "spr_menu_bet_sub"
(2), "spr_menu_payTable" (3), "spr_menu_buy" (4, the coin store, beside the
coins), "spr_menu_back" (5), "spr_menu_set" (6, the options) on the selector "botton",
"spr_menu_spin" on "menuSpinCall" and "spr_menu_autoSpin" on
"menuAutoSpinCall". "power_bar" marks where the experience shows.
"""

from layout import node, sprite, pct

FULL = {"width": 100, "height": 100, "widthUnit": "percent", "heightUnit": "percent"}
GOLD = "gold_font_42pt.fnt"
SILVER = "silver_font_42pt.fnt"

MODELS = ["JackPot", "WildFillReel", "WildTenPay", "WildTriplePay", "Bouns", "WildFiveFree", "WildTwelvePay",
          "SpinTilWin", "WildSevenPay"]
ROW = 150      # one row of a reel window
REEL_X = 210   # reel centres apart
# Line markers: (row of the marker, right side) for lines 1 to 5; the
# diagonals are marked where they end.
MARKERS = [(0, False), (-1, False), (1, False), (1, True), (-1, True)]


def button(member, picture, pos, tag, selector, scale=None):
    p = {"normal": picture, "selected": picture, "position": pos, "tag": tag, "selector": selector}
    if scale is not None:
        p["scale"] = scale
    return node("MenuItemImage", name=member, member=member, props=p)


def plate(member, pos, scale=1.0, children=None):
    return node("Sprite", name=member, member=member,
                props={"file": "classic_plate.png", "position": pos, "scale": scale}, children=children)


def play_layout(model):
    reels = [sprite("classic_cabinet.png", [0, 0], name="cabinet")]
    for i in range(3):
        reels.append(sprite("classic_reel_unit.png", [(i - 1) * REEL_X, 0], name="reel_unit%d" % i,
                            member="reel_unit%d" % i))
    lines = []
    for n, (row, right) in enumerate(MARKERS, start=1):
        lines.append(node("Node", name="line%d" % n, member="line%d" % n,
                          props={"position": [400 if right else -400, row * ROW]}, children=[
                              node("Sprite", name="marker", props={"file": "classic_line_%d.png" % n, "position": [0, 0],
                                                                   "tag": 1}),
                              node("LabelBMFont", name="text", props={"fntFile": SILVER, "text": "",
                                                                      "position": [0, -44], "scale": 0.4, "tag": 2})]))
    title = node("LabelBMFont", name="title", props={"fntFile": GOLD, "text": model.upper(), "position": [150, 32],
                                                     "scale": 0.75})
    head = node("Node", name="headNode", member="headNode", props={"position": pct(50, 100)}, children=[
        plate("game_spr_top_slot", [0, -50], 1.2, [title]),
        plate("game_spr_top_coin", [-470, -50], 0.9),
        plate("game_spr_level", [470, -50], 0.7),
        plate("game_spr_middle_bet_bg", [0, -112], 0.9),
        node("Node", name="power_bar", member="power_bar", props={"position": [470, -96]}),
        node("Menu", name="headMenu", props={"position": [0, 0]}, children=[
            button("spr_menu_buy", "classic_store_btn.png", [-262, -50], 4, "botton", scale=0.8),
            button("spr_menu_set", "classic_options_btn.png", [270, -50], 6, "botton", scale=0.8),
        ]),
    ])
    menu = node("Menu", name="menu", props={"position": [0, 0]}, children=[
        button("spr_menu_back", "classic_back_btn.png", pct(8, 7), 5, "botton"),
        button("spr_menu_payTable", "classic_pays_btn.png", pct(20, 7), 3, "botton"),
        button("spr_menu_bet_sub", "classic_bet_minus.png", pct(31, 7), 2, "botton"),
        button("spr_menu_bet_add", "classic_bet_plus.png", pct(53, 7), 1, "botton"),
        button("spr_menu_autoSpin", "classic_auto_btn.png", pct(83, 7), 11, "menuAutoSpinCall"),
        button("spr_menu_spin", "classic_spin_btn.png", pct(94, 7), 10, "menuSpinCall", scale=0.85),
    ])
    root = node("game_screen", name="game_screen", base="Layer", props={"size": FULL},
                comment="%s: the classic play screen" % model, children=[
                    sprite("classic_bg.png", pct(50, 50), name="background", member="background"),
                    node("Node", name="reels", props={"position": pct(50, 50)}, children=reels),
                    node("Node", name="lineNode", member="lineNode", props={"position": pct(50, 50)},
                         children=lines),
                    plate("game_spr_foot_bet_bg", pct(42, 7), 0.6),
                    plate("game_spr_middle_win_bg", pct(68, 7), 0.8),
                    plate("game_spr_middle_coin_bg", pct(86, 50), 0.5),
                    head, menu])
    return {"version": 1, "root": root}


def layouts():
    return {"GameScreen" + m: play_layout(m) for m in MODELS}
