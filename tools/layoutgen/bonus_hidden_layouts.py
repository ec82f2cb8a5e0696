"""Layouts of the hidden-value bonus games: the bomb picks of Cat
("CatGameLayer"), War ("AirPlaneGameLayer"), Pirates ("ShipGameLayer"),
Panda ("PandaGameLayer") and Arab ("ArabGameLayer") with their pieces, and
the third-of-a-kind collections of Wolf ("WolfBonusGame") and India
("IndiaBonusGame") with their coins.

A bomb pick's "piece_parent" holds one marker per piece; the game puts its
pieces at the markers' places, in child order. A piece layout has the
picture the player taps ("piece_spr"), its value ("value_num") and the
timelines "win", "fail" / "fadeout" (an empty piece), "bomb" (the two empty
pieces at the end) and the idle "wait1" / "wait2".

A collection has its coins' markers in "ccb_layer" and fifteen collection
slots in "level_layer" (three per symbol, symbol 1 first), with the
multiplier of each symbol beside its slots.
"""

import layout as Lo
from layout import node, sprite, pct, keys

FULL = {"width": 100, "height": 100, "widthUnit": "percent", "heightUnit": "percent"}
GOLD = "gold_font_42pt.fnt"
SILVER = "silver_font_42pt.fnt"
CAPTION = "screen_caption_font.fnt"

# layout: (look, title, hint, piece layouts, piece count)
BOMB_PICKS = {
    "CatGameLayer": ("cat", "LUCKY CATS", "WAKE THE CATS - TWO EMPTY PAWS END THE GAME", ["Cat", "Cat_2"], 10),
    "AirPlaneGameLayer": ("war", "AIR RAID", "PICK THE PLANES - THE SECOND DECOY ENDS THE RAID", ["AirPlane"], 10),
    "ShipGameLayer": ("pirates", "TREASURE FLEET", "BOARD THE SHIPS - THE SECOND EMPTY HOLD SINKS YOU", ["Ship"], 9),
    "PandaGameLayer": ("panda", "BAMBOO PANDAS", "PICK THE PANDAS - TWO EMPTY PAWS END THE GAME", ["Panda"], 8),
    "ArabGameLayer": ("arab", "BAZAAR LAMPS", "LIGHT THE LAMPS - THE SECOND DARK LAMP ENDS THE NIGHT", ["Arab"], 8),
}
COLLECTIONS = {
    "WolfBonusGame": ("wolf", "MOON TRACKS", "TURN THE COINS - THREE OF A KIND WIN", "WolfCoin", "coin_wolf_%d.png"),
    "IndiaBonusGame": ("india", "TEMPLE JEWELS", "TURN THE COINS - THREE OF A KIND WIN", "IndiaCoin",
                       "level%d_bright.png"),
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


def places(count):
    """Two rows, the upper one taking the odd piece; centred on (0, 0)."""
    top = (count + 1) // 2
    rows = [(top, 100), (count - top, -110)]
    out = []
    for n, y in rows:
        step = 230 if n <= 4 else 205
        for i in range(n):
            out.append([round((i - (n - 1) / 2) * step), y])
    return out


# The pandas stand in a bamboo grove seen in depth: pandas 1-3 far off at
# the back (the game draws them at half size), 4-5 halfway (0.6), 6-8 in
# front at full size.
PANDA_PLACES = [[-170, 190], [0, 190], [170, 190], [-115, 60], [115, 60], [-270, -130], [0, -130], [270, -130]]


def plate(captions, members):
    xs = [-380, 0, 380] if len(members) == 3 else [-420, -140, 140, 420]
    children = [sprite("bonus_info_plate.png", [0, 0], name="plate_bg")]
    for x, cap, (member, font) in zip(xs, captions, members):
        children.append(label(cap, [x, 48], CAPTION, name="caption_" + member))
        children.append(label("0", [x, 0], font, member, scale=0.7))
    return node("Node", name="plate", props={"position": {"x": 50, "y": 56, "xUnit": "percent"}}, children=children)


def bomb_pick_layout(name, look, title, hint, count):
    at = PANDA_PLACES if look == "panda" else places(count)
    markers = [node("Node", name="place_%d" % (i + 1), props={"position": p}) for i, p in enumerate(at)]
    root = node("Node", name=name, props={"size": FULL}, children=[
        sprite("bonus_bg_%s.png" % look, pct(50, 50), name="background"),
        label(title, {"x": 50, "y": 722, "xUnit": "percent"}, GOLD, name="title"),
        label(hint, {"x": 50, "y": 676, "xUnit": "percent"}, CAPTION, name="hint"),
        owned(node("Node", name="piece_parent", member="piece_parent", props={"position": pct(50, 53)},
                   children=markers)),
        plate(["SUM", "BET", "WIN"], [("sum_num", GOLD), ("bet_num", SILVER), ("total_num", GOLD)]),
        owned(node("Node", name="node_over", props={"position": pct(50, 52)}, children=[
            label("", [0, 0], GOLD, "get_coin", scale=1.4)])),
    ])
    root["children"][4]["children"].append(label("", [0, -1000], GOLD, "win_num"))
    return Lo.document(root)


def piece_layout(name, look):
    """A piece: its picture, the empty face, the burst of an empty piece at
    the end and the value it holds."""
    pic = owned(node("Sprite", name="piece_spr", member="piece_spr",
                     props={"file": "bonus_piece_%s.png" % look, "position": [0, 0]},
                     anim={"win": {"scale": keys((0, 1), (0.2, 1.2), (0.45, 1.05))},
                           "fail": {"opacity": keys((0, 255), (0.5, 90))},
                           "fadeout": {"opacity": keys((0, 255), (0.6, 70))},
                           "wait1": {"position": keys((0, [0, 0]), (1.0, [0, 8]), (2.0, [0, 0]))},
                           "wait2": {"position": keys((0, [0, 0]), (1.2, [0, -8]), (2.4, [0, 0]))}}))
    empty = sprite("bonus_empty_%s.png" % look, [0, 0], name="empty")
    empty["properties"]["visible"] = False
    empty["animations"] = {"fail": {"visible": keys((0.2, True)), "scale": keys((0.2, 0.3), (0.5, 1))},
                           "fadeout": {"visible": keys((0.3, True)), "scale": keys((0.3, 0.3), (0.6, 1))},
                           "bomb": {"visible": keys((0, True))}}
    burst = sprite("bonus_bomb_burst.png", [0, 0], name="burst")
    burst["properties"]["visible"] = False
    burst["animations"] = {"bomb": {"visible": keys((0, True)), "scale": keys((0, 0.2), (0.3, 1.3), (0.6, 1.1)),
                                    "opacity": keys((0, 255), (0.9, 255), (1.4, 120))}}
    value = label("0", [0, -6], GOLD, "value_num", scale=0.9)
    value["animations"] = {"win": {"scale": keys((0, 0.2), (0.3, 1.1), (0.45, 0.9))}}
    tl = [Lo.timeline("win", 0.45), Lo.timeline("fail", 0.5), Lo.timeline("fadeout", 0.6),
          Lo.timeline("bomb", 1.4), Lo.timeline("wait1", 2.0, chain="wait1"),
          Lo.timeline("wait2", 2.4, chain="wait2")]
    return Lo.document(node("Node", name=name, children=[pic, empty, burst, value]), tl)


def coin_layout(name, look):
    pic = owned(node("Sprite", name="piece_spr", member="piece_spr",
                     props={"file": "bonus_coin_%s.png" % look, "position": [0, 0]}))
    node_ = node("Node", name=name, children=[pic], anim={
        "disappear": {"scale": keys((0, 1), (0.25, 1.25), (0.5, 1))},
        "over": {"scale": keys((0, 1), (0.3, 1.3), (0.6, 1.1), (0.9, 1.3), (1.2, 1.15))}})
    return Lo.document(node_, [Lo.timeline("disappear", 0.5), Lo.timeline("over", 1.2)])


def collection_layout(name, look, title, hint, picture):
    coins = []
    for i in range(15):
        col, row = i % 5, i // 5
        coins.append(node("Node", name="coin_%d" % (i + 1), props={"position": [(col - 2) * 150, (1 - row) * 150]}))
    slots, side = [], []
    for s in range(5):
        y = 180 - s * 90
        for j in range(3):
            slots.append(sprite("bonus_slot_%s.png" % look, [-80 + j * 62, y], name="slot_%d_%d" % (s + 1, j + 1),
                                scale=0.5))
        side.append(sprite(picture % (s + 1), [-150, y], name="key_%d" % (s + 1), scale=0.42, opacity=170))
        side.append(label("0", [110, y - 4], GOLD, "lable_leve%d" % (s + 1), scale=0.5))
    panel = node("Node", name="collection", props={"position": {"x": 50, "y": 418, "xUnit": "percent"}},
                 children=[node("Node", name="panel_offset", props={"position": [420, 0]}, children=[
                     sprite("bonus_collect_panel_%s.png" % look, [-40, 0], name="panel_bg")] + side + [
                     owned(node("Node", name="level_layer", member="level_layer", props={"position": [0, 0]},
                                children=slots))])])
    root = node("Node", name=name, props={"size": FULL}, children=[
        sprite("bonus_bg_%s.png" % look, pct(50, 50), name="background"),
        label(title, {"x": 50, "y": 722, "xUnit": "percent"}, GOLD, name="title"),
        label(hint, {"x": 50, "y": 676, "xUnit": "percent"}, CAPTION, name="hint"),
        owned(node("Node", name="ccb_layer", member="ccb_layer",
                   props={"position": {"x": 50, "y": 418, "xUnit": "percent"}},
                   children=[node("Node", name="coins_offset", props={"position": [0, 0]})])),
        panel,
        plate(["WIN", "BET", "TOTAL"], [("win_num", GOLD), ("bet_num", SILVER), ("total_num", GOLD)]),
        owned(node("Node", name="node_over", props={"position": pct(50, 52)}, children=[
            label("", [0, 0], GOLD, "get_coin", scale=1.4),
            owned(node("Sprite", name="level", member="level",
                       props={"file": picture % 1, "position": [0, 2000]}))])),
    ])
    # The coins' places are the markers themselves, left of the collection.
    root["children"][3]["children"] = [dict(c, properties={"position": [c["properties"]["position"][0] - 200,
                                                                         c["properties"]["position"][1]]})
                                       for c in coins]
    return Lo.document(root)


def layouts():
    out = {}
    for name, (look, title, hint, pieces, count) in BOMB_PICKS.items():
        out[name] = bomb_pick_layout(name, look, title, hint, count)
        for p in pieces:
            out[p] = piece_layout(p, look + ("_2" if p.endswith("_2") else ""))
    for name, (look, title, hint, coin, picture) in COLLECTIONS.items():
        out[name] = collection_layout(name, look, title, hint, picture)
        out[coin] = coin_layout(coin, look)
    return out


def build(put):
    for name, doc in layouts().items():
        put(name, doc)
