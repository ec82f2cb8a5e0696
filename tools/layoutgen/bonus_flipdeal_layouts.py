"""Layouts of the coin flip (China "BonusGameTurnCoin"), the card deals
(Jungle "ManiaGameLayer", Zeus "CardGameLayer") and the pairs board (Europe
"EuropeBonusGame"), and the thrown coin's sparks ("ParticleFlyCoin").

Each game's layer reads its piece places from the children of one marker
node ("coin_parent", "position_layer") and removes them; the pieces are
made in code. Under the board a plate shows the sum, the bet and the total.
Zeus ends on its own "gameover" panel with an OK button.
"""

import json
import os

import layout as Lo
from layout import node, sprite, pct, keys

FULL = {"width": 100, "height": 100, "widthUnit": "percent", "heightUnit": "percent"}
GOLD = "gold_font_42pt.fnt"
SILVER = "silver_font_42pt.fnt"
CAPTION = "screen_caption_font.fnt"


def owned(n):
    n["memberTarget"] = "owner"
    return n


def label(text, pos, font, member=None, scale=None, name=None, visible=True):
    p = {"fntFile": font, "text": text, "position": pos}
    if scale:
        p["scale"] = scale
    if not visible:
        p["visible"] = False
    n = node("LabelBMFont", name=name or member, member=member, props=p)
    return owned(n) if member else n


def markers(parent, pos, places):
    kids = [node("Node", name="place_%d" % (i + 1), props={"position": [x, y]}) for i, (x, y) in enumerate(places)]
    return owned(node("Node", name=parent, member=parent, props={"position": pos}, children=kids))


def plate(captions):
    kids = [sprite("bonus_info_plate.png", [0, 0], name="plate_bg")]
    for i, (caption, member, font) in enumerate(captions):
        x = -360 + 360 * i
        kids.append(label(caption, [x, 48], CAPTION, name="caption_%d" % (i + 1)))
        kids.append(label("0", [x, 0], font, member, scale=0.7))
    return node("Node", name="plate", props={"position": {"x": 50, "y": 50, "xUnit": "percent"}}, children=kids)


def game_layout(name, look, title, hint, pieces, captions, extra=(), own_ending=False):
    prize = label("0", [0, -20], GOLD, "get_coin", scale=1.4, visible=False)
    over = [prize]
    tl = []
    if own_ending:
        panel = node("Node", name="over_panel", props={"position": [0, 0], "visible": False, "scale": 0.2},
                     anim={"gameover": {"visible": keys((0, True)), "scale": keys((0, 0.2), (0.35, 1.05), (0.5, 1)),
                                        "opacity": keys((0, 0), (0.3, 255))}},
                     children=[
                         sprite("bonus_result_panel.png", [0, 0], name="over_bg"),
                         prize,
                         owned(node("Menu", name="over_menu", props={"position": [0, -150]}, children=[
                             node("MenuItemImage", name="ok", props={
                                 "normal": "ui_btn_ok.png", "selected": "ui_btn_ok_down.png", "position": [0, 0],
                                 "selector": {"name": "pressOK", "target": "owner"}})])),
                     ])
        over = [panel]
        tl.append(Lo.timeline("gameover", 0.5))
    root = node("Node", name=name, props={"size": FULL}, children=[
        sprite("bonus_bg_%s.png" % look, pct(50, 50), name="background"),
        label(title, {"x": 50, "y": 722, "xUnit": "percent"}, GOLD, name="title"),
        label(hint, {"x": 50, "y": 676, "xUnit": "percent"}, CAPTION, name="hint"),
    ] + list(extra) + [
        pieces,
        plate(captions),
        owned(node("Node", name="particle", member="particle", props={"position": pct(50, 50)})),
        node("Node", name="node_over", props={"position": pct(50, 50)}, children=over),
    ])
    return Lo.document(root, tl)


def coin_flip():
    places = [(-375 + 150 * c, y) for y in (100, -80) for c in range(6)]
    return game_layout("BonusGameTurnCoin", "china", "LUCKY COIN TOSS",
                       "TURN THE COINS: GOLD PAYS 50, STONE 25. TWO STONES IN A ROW END IT",
                       markers("coin_parent", pct(50, 52), places),
                       [("SUM", "win_num", GOLD), ("BET", "bet_num", SILVER), ("TOTAL WIN", "total_num", GOLD)])


def card_deal(name, look, title):
    places = [(-500 + 200 * i, 10) for i in range(6)]
    running = node("Node", name="running", props={"position": pct(50, 50)}, children=[
        sprite("bonus_sum_badge_%s.png" % look, [0, 190], name="sum_badge"),
        label("0", [0, 186], GOLD, "number", scale=0.8),
    ])
    return game_layout(name, look, title, "TURN A CARD: A STAR DEALS AGAIN, A BOMB ENDS THE GAME",
                       markers("coin_parent", pct(50, 50), places),
                       [("SUM", "win_num", GOLD), ("BET", "bet_num", SILVER), ("TOTAL WIN", "total_num", GOLD)],
                       extra=[running], own_ending=(look == "zeus"))


def pairs_board():
    places = [(-270 + 180 * j, 170) for j in range(4)]
    return game_layout("EuropeBonusGame", "europe", "BEER HALL PAIRS",
                       "OPEN TWO BARRELS ALIKE: EMPTY PAIRS BRING A NEW BOARD",
                       markers("position_layer", {"x": 50, "y": 0, "xUnit": "percent"}, places),
                       [("PAIR", "win_num", GOLD), ("LINES X BET", "bet_num", SILVER),
                        ("TOTAL WIN", "total_num", GOLD)])


def fly_coin_layout():
    return Lo.document(node("ParticleSystemQuad", name="fly_coin", props={"file": "bonus_fly_coin.plist",
                                                                          "autoRemoveOnFinish": True}))


def fly_particle():
    return {"texture": "bonus_spark.png", "maxParticles": 30, "duration": 0.5, "emissionRate": 60, "life": 0.7,
            "lifeVar": 0.2, "angle": 90, "angleVar": 40, "speed": 220, "speedVar": 60, "gravity": [0, -300],
            "startSize": 22, "startSizeVar": 6, "endSize": 6, "startSpin": 0, "startSpinVar": 180, "endSpin": 360,
            "startColor": [1, 0.8, 0.3, 1], "startColorVar": [0, 0.1, 0.1, 0], "endColor": [1, 0.3, 0.1, 0],
            "positionVar": [30, 10], "blend": "additive", "autoRemoveOnFinish": True}


def layouts():
    return {
        "BonusGameTurnCoin": coin_flip(),
        "ManiaGameLayer": card_deal("ManiaGameLayer", "jungle", "JUNGLE CARD HUNT"),
        "CardGameLayer": card_deal("CardGameLayer", "zeus", "CARDS OF OLYMPUS"),
        "EuropeBonusGame": pairs_board(),
        "ParticleFlyCoin": fly_coin_layout(),
    }


def build(put, write_text, layouts_dir):
    for name, doc in layouts().items():
        put(name, doc)
    write_text(os.path.join(layouts_dir, "particles", "bonus_fly_coin.particle.json"),
               json.dumps(fly_particle(), indent=1) + "\n")
