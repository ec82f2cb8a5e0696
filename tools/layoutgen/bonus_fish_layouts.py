"""Layouts of Submarine's fish climb: the sea ("BonusFishGame") and the four
fish, one layout per row ("BonusGameFish1" ... "BonusGameFish4", root
classes "fish_one", "fish_two", "fish_three", "fish_fou").

The sea's "fish_parent_node" holds 28 markers, row by row from the bottom
and column by column from the left; the game puts a fish at each marker's
place and removes the markers. Beside each row a sonar lamp shows the row
in play; the layer's timelines "shadeOne" ... "shadeFou" lower a net over a
row that has been fished and light the next row's lamp (each timeline keeps
the rows below it covered). Under the rows a plate with the line win, the
bet and the total win; "node_over" holds the prize at the end, and the
menu "m_menu" its OK button (hidden until the result shows).

A fish: its picture ("fish_spr") with its amount ("fish_num") on it, in a
body node that the timelines move, a ring of bubbles for the catch, and the timelines "disappear" (swimming on the
spot, looping), "over" (the catch: the fish spins away into the bubbles)
and "showCoin" (what it held pops up).
"""

import layout as Lo
from layout import node, sprite, pct, keys

FULL = {"width": 100, "height": 100, "widthUnit": "percent", "heightUnit": "percent"}
GOLD = "gold_font_42pt.fnt"
SILVER = "silver_font_42pt.fnt"
CAPTION = "screen_caption_font.fnt"

# Row centres from the window centre, bottom row first, and the columns.
ROW_Y = [-198, -77, 44, 165]
COL_X = [-450, -300, -150, 0, 150, 300, 450]
SHADES = ["shadeOne", "shadeTwo", "shadeThr", "shadeFou"]
SHADE_OPACITY = 150
LAMP_DIM = 110
FISH = [("BonusGameFish1", "fish_one"), ("BonusGameFish2", "fish_two"), ("BonusGameFish3", "fish_three"),
        ("BonusGameFish4", "fish_fou")]
# Each kind swims at its own pace (seconds a stroke), so the rows differ.
SWIM = [1.6, 1.9, 2.2, 1.8]


def owned(n):
    n["memberTarget"] = "owner"
    return n


def label(text, pos, font, member=None, scale=None, name=None, owner=True):
    p = {"fntFile": font, "text": text, "position": pos}
    if scale:
        p["scale"] = scale
    n = node("LabelBMFont", name=name or member, member=member, props=p)
    return owned(n) if member and owner else n


def shade_tracks(r):
    """What each shade timeline does to row r's net and lamp."""
    net, lamp = {}, {}
    for k, tl in enumerate(SHADES):
        if r < k:
            net[tl] = {"visible": keys((0, True)), "opacity": keys((0, SHADE_OPACITY))}
            lamp[tl] = {"opacity": keys((0, LAMP_DIM))}
        elif r == k:
            net[tl] = {"visible": keys((0, True)), "opacity": keys((0, 0), (0.6, SHADE_OPACITY)),
                       "scale": keys((0, [1, 0.4]), (0.6, [1, 1]))}
            lamp[tl] = {"opacity": keys((0, 255), (0.6, LAMP_DIM))}
        elif r == k + 1:
            lamp[tl] = {"opacity": keys((0, LAMP_DIM), (0.3, 255)), "scale": keys((0, 1), (0.3, 1.35), (0.6, 1))}
    return net, lamp


def lanes():
    kids = []
    for r in range(4):
        net_anim, lamp_anim = shade_tracks(r)
        net = sprite("fish_shade.png", [0, ROW_Y[r]], name="shade_%d" % (r + 1), visible=False, opacity=0)
        net["animations"] = net_anim
        lamp = sprite("fish_sonar.png", [-570, ROW_Y[r]], name="sonar_%d" % (r + 1),
                      opacity=255 if r == 0 else LAMP_DIM)
        lamp["animations"] = lamp_anim
        kids += [net, lamp]
    return node("Node", name="lanes", props={"position": pct(50, 50)}, children=kids)


def markers():
    kids = []
    for r in range(4):
        for c, x in enumerate(COL_X):
            kids.append(node("Node", name="place_%d_%d" % (r + 1, c + 1), props={"position": [x, ROW_Y[r]]}))
    return owned(node("Node", name="fish_parent_node", member="fish_parent_node", props={"position": pct(50, 50)},
                      children=kids))


def sea_layout():
    plate = node("Node", name="plate", props={"position": {"x": 50, "y": 50, "xUnit": "percent"}}, children=[
        sprite("bonus_info_plate.png", [0, 0], name="plate_bg"),
        label("LINE WIN", [-360, 48], CAPTION, name="caption_line"),
        label("BET", [0, 48], CAPTION, name="caption_bet"),
        label("TOTAL WIN", [360, 48], CAPTION, name="caption_total"),
        label("0", [-360, 0], GOLD, "win_num_1", scale=0.7),
        label("0", [0, 0], SILVER, "bet_num_1", scale=0.7),
        label("0", [360, 0], GOLD, "total_num_1", scale=0.7),
    ])
    ok = node("MenuItemImage", name="ok", props={
        "normal": "ui_btn_ok.png", "selected": "ui_btn_ok_down.png", "position": [0, 0],
        "selector": {"name": "pressOK", "target": "owner"}})
    # Between the result panel and the plate; the game lifts it over the
    # result when that shows.
    menu = owned(node("Menu", name="m_menu", member="m_menu",
                      props={"position": {"x": 50, "y": 124, "xUnit": "percent"}, "visible": False},
                      children=[ok]))
    node_over = owned(node("Node", name="node_over", member="node_over", props={"position": pct(50, 52)},
                           children=[label("", [0, 0], GOLD, "get_coin", scale=1.4)]))
    root = node("Node", name="BonusFishGame", props={"size": FULL}, children=[
        sprite("fish_climb_bg.png", pct(50, 50), name="background"),
        label("DEEP SEA CATCH", {"x": 50, "y": 722, "xUnit": "percent"}, GOLD, name="title"),
        label("CATCH ONE FISH IN EACH ROW, FROM THE BOTTOM UP", {"x": 50, "y": 676, "xUnit": "percent"}, CAPTION,
              name="hint"),
        lanes(),
        markers(),
        plate,
        node_over,
        menu,
    ])
    return Lo.document(root, [Lo.timeline(t, 0.6) for t in SHADES])


def fish_layout(kind, loader):
    swim = SWIM[kind]
    # Rows 1 and 3 face left, 2 and 4 right: they drift the way they face.
    d = -1 if kind % 2 == 0 else 1
    # The timelines move the body; the game sizes the picture inside it.
    fish = node("Sprite", name="fish_spr", member="fish_spr", props={"file": loader + ".png", "position": [0, 0]},
                children=[label("", [66, 50], GOLD, "fish_num", scale=0.7, owner=False)])
    body = node("Node", name="body", children=[fish],
                anim={"disappear": {"position": keys((0, [0, 0]), (swim / 2, [6 * d, 5]), (swim, [0, 0]),
                                                     ease="sineInOut"),
                                    "rotation": keys((0, 0), (swim / 4, -3 * d), (3 * swim / 4, 3 * d), (swim, 0))},
                      "over": {"scale": keys((0, 1), (0.15, 1.15), (0.7, 0)),
                               "rotation": keys((0, 0), (0.7, 200 * d))},
                      "showCoin": {"scale": keys((0, 0), (0.3, 1.15), (0.5, 1))}})
    bubbles = sprite("fish_bubbles.png", [0, 0], name="bubbles", visible=False)
    bubbles["animations"] = {"over": {"visible": keys((0, True)), "scale": keys((0, 0.4), (0.8, 1.35)),
                                      "opacity": keys((0, 255), (0.5, 230), (0.8, 0))}}
    root = node(loader, base="Node", name=loader, children=[bubbles, body])
    tl = [Lo.timeline("disappear", swim, chain="disappear"), Lo.timeline("over", 0.8),
          Lo.timeline("showCoin", 0.5)]
    return Lo.document(root, tl)


def layouts():
    out = {"BonusFishGame": sea_layout()}
    for kind, (name, loader) in enumerate(FISH):
        out[name] = fish_layout(kind, loader)
    return out


def build(put):
    for name, doc in layouts().items():
        put(name, doc)
