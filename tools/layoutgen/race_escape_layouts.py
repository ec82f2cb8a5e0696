"""The race and escape bonus games' layouts: the penguin race ("IceBonusGame"),
the kangaroo race ("KangarooGameLayer"), Sparta's gates ("SpartaBonusGame")
and the Vampire's escape ("VampireBonusGame").

Each holds the theme's background, the title, the hint and the counters the
game binds by name; the runners, chests and routes are placed by the game
itself over it (their places follow the model's courses and deals).
"""

from layout import node, sprite, pct, xpct, keys, timeline, document

FULL = {"width": 100, "height": 100, "widthUnit": "percent", "heightUnit": "percent"}
GOLD = "gold_font_42pt.fnt"
SILVER = "silver_font_42pt.fnt"
CAPTION = "screen_caption_font.fnt"


def label(text, pos, font, member=None, scale=None, name=None):
    p = {"fntFile": font, "text": text, "position": pos}
    if scale:
        p["scale"] = scale
    n = node("LabelBMFont", name=name or member, member=member, props=p)
    if member:
        n["memberTarget"] = "owner"
    return n


def race_layout(name, background, title, hint):
    return {"version": 1, "root": node("Node", name=name, props={"size": FULL}, children=[
        sprite(background, pct(50, 50), name="background"),
        label(title, xpct(50, 730), GOLD, scale=0.9, name="title"),
        label(hint, xpct(50, 690), CAPTION, "guide"),
        label("TOTAL", [130, 90], CAPTION, name="caption_total"),
        label("0", [130, 50], GOLD, "total_win", scale=0.8),
        label("BET", xpct(90.5, 90), CAPTION, name="caption_bet"),
        label("0", xpct(90.5, 50), SILVER, "bet_num", scale=0.8),
        label("", pct(50, 50), GOLD, "words4game", scale=1.2),
    ])}


def escape_layout(name, background, title):
    return {"version": 1, "root": node("Node", name=name, props={"size": FULL}, children=[
        sprite(background, pct(50, 50), name="background"),
        label(title, xpct(50, 730), GOLD, scale=0.9, name="title"),
        label("TAP START", xpct(50, 690), CAPTION, "game_words"),
        node("Node", name="plate", props={"position": xpct(50, 80), "scale": 0.8}, children=[
            sprite("bonus_info_plate.png", [0, 0], name="plate_bg")]),
        node("Node", name="counters", props={"position": xpct(50, 0)}, children=[
            label("TREASURE", [-288, 110], CAPTION, name="caption_treasure"),
            label("0", [-288, 70], GOLD, "treasure_num", scale=0.8),
            label("STAGE", [0, 110], CAPTION, name="caption_stage"),
            label("0 / 3", [0, 70], SILVER, "stage_num", scale=0.8),
            label("BET", [288, 110], CAPTION, name="caption_bet"),
            label("0", [288, 70], SILVER, "bet_num", scale=0.8),
        ]),
    ])}


def penguin_win_layout():
    """The flash on a finish pad whose penguin goes on to the next race."""
    burst = sprite("race_win_burst.png", [0, 0], name="burst")
    burst["animations"] = {"burst": {"scale": keys((0, 0.3), (0.35, 1.1), (1.4, 1.3)),
                                     "opacity": keys((0, 255), (0.8, 255), (1.4, 0))}}
    return document(node("Node", name="penguin_win", children=[burst]), [timeline("burst", 1.4, autoplay=True)])


def vampire_drop_stone_layout():
    """Masonry shaken loose as a way is taken: stones fall from the top edge
    (the node stands there) to below the floor, each a moment after the last."""
    stones = []
    for i, (x, delay, spin) in enumerate(((-520, 0.0, 200), (-300, 0.18, -160), (-90, 0.06, 240), (130, 0.26, -220),
                                          (350, 0.12, 180), (560, 0.3, -200), (-420, 0.4, 150))):
        st = sprite("vampire_stone%d.png" % (i % 3 + 1), [x, 60], name="stone%d" % (i + 1))
        st["animations"] = {"fall": {"position": keys((0, [x, 60]), (delay, [x, 60]), (delay + 0.9, [x + 20, -860]),
                                                      ease="quadIn"),
                                     "rotation": keys((0, 0), (delay + 0.9, spin))}}
        stones.append(st)
    return document(node("Node", name="vampire_drop_stone", children=stones), [timeline("fall", 1.4, autoplay=True)])


def layouts():
    return {
        "PenguinWin": penguin_win_layout(),
        "VampireDropStone": vampire_drop_stone_layout(),
        "IceBonusGame": race_layout("ice_bonus_game", "bonus_bg_eskimo.png", "PENGUIN RACE",
                                    "PICK A PENGUIN FOR THIS RACE"),
        "KangarooGameLayer": race_layout("kangaroo_game", "bonus_bg_australia.png", "KANGAROO RACE",
                                         "PICK THE KANGAROO THAT RUNS FOR YOU"),
        "SpartaBonusGame": escape_layout("sparta_bonus_game", "bonus_bg_sparta.png", "THE GATES OF SPARTA"),
        "VampireBonusGame": escape_layout("vampire_bonus_game", "bonus_bg_vampire.png", "ESCAPE FROM THE CASTLE"),
    }


def build(put):
    for name, doc in layouts().items():
        put(name, doc)
