"""The reward screens: the daily bonus ladder (DailyRewardLayer), its
particle burst, and the rotary table (RotaryTableLayer), with the particle
file of the burst. Their pictures come from tools/artgen/gen_rewards.py.

Members belong to the owner (the screen's layer), which also resolves the
selectors: "collect" on the ladder; "two_btn" (tag 1 black, 2 red),
"four_btn" (tag 1 spade, 2 heart, 3 diamond, 4 club) and "button" (tag 1
collect, 2 decline the buy-back, 3 buy back) on the table.
"""

import json

import layout as Lo
from layout import node, sprite, pct, xpct, keys, timeline

FULL_SIZE = {"width": 100, "height": 100, "widthUnit": "percent", "heightUnit": "percent"}
GOLD_FONT = "gold_font_42pt.fnt"
CAPTION_FONT = "screen_caption_font.fnt"
TEXT_FONT = "notice_font.fnt"
FACE = "DejaVuSans-Bold.ttf"
DAY_TEXT = "#3a1a4a"
PRIZE_TEXT = "#fff4dc"
LADDER = ["50,000", "100,000", "200,000", "500,000", "1,000,000", "2,000,000", "30"]
CARD_DX = 170
CARD_Y = 10


def owned(n):
    n["memberTarget"] = "owner"
    return n


def owner_selector(name):
    return {"name": name, "target": "owner"}


def ttf(text, pos, size, color, member=None, name=None, width=None):
    p = {"text": text, "font": FACE, "fontSize": size, "color": color, "position": pos, "hAlign": "center"}
    if width:
        p["dimensions"] = [width, 0]
    n = node("LabelTTF", name=name or member, member=member, props=p)
    return owned(n) if member else n


def bmf(text, pos, font, member=None, scale=None, name=None, width=None):
    p = {"fntFile": font, "text": text, "position": pos, "anchor": [0.5, 0.5]}
    # A box wider than the text: one cut to its own width can lose its last
    # glyph at some scales.
    if width:
        p["width"] = width
        p["alignment"] = "center"
    if scale:
        p["scale"] = scale
    n = node("LabelBMFont", name=name or member, member=member, props=p)
    return owned(n) if member else n


def shade(alpha, anims):
    return node("Sprite", name="shade", props={"file": "reward_shade.png", "position": pct(50, 50),
                                               "scale": [120, 56], "opacity": alpha}, anim=anims)


# ---------------------------------------------------------------- daily
def day_card(i):
    x = (i - 3) * CARD_DX
    d = i + 1
    return node("Node", name="card%d" % d, props={"position": [x, CARD_Y]}, children=[
        owned(sprite("daily_day_bg1.png", [0, 0], name="day_bg%d" % d, member="day_bg%d" % d)),
        sprite("daily_card_band.png", [0, 70], name="band%d" % d),
        ttf("DAY %d" % d, [0, 70], 22, DAY_TEXT, member="day%d" % d),
        sprite("daily_prize%d.png" % d, [0, -14], name="icon%d" % d),
        owned(sprite("daily_coin_bg1.png", [0, -128], name="reward_bg%d" % d, member="reward_bg%d" % d)),
        ttf(LADDER[i], [0, -128], 22, PRIZE_TEXT, member="reward%d" % d),
        owned(sprite("daily_check.png", [48, -50], name="check%d" % d, member="check%d" % d, visible=False)),
    ])


def pop(open_, close):
    return {"appear": {"scale": keys((0, open_[0]), (0.3, open_[1]), ease="backOut")},
            "disappear": {"scale": keys((0, close[0]), (0.25, close[1]), ease="backIn")}}


def daily_layout():
    cards = [day_card(i) for i in range(7)]
    menu = owned(node("Menu", name="menu", member="menu", props={"position": [0, 0]},
                      comment="the collect button (Return)",
                      children=[node("MenuItemImage", name="collect",
                                     props={"normal": "ui_btn_collect.png", "selected": "ui_btn_collect_down.png",
                                            "position": [0, -222], "tag": 1,
                                            "selector": owner_selector("collect")})]))
    panel = node("Node", name="daily_panel", props={"position": pct(50, 50)}, anim=pop((0.6, 1.0), (1.0, 0.2)),
                 children=[
                     sprite("daily_panel.png", [0, 0], name="panel"),
                     sprite("ui_title_ribbon.png", [0, 262], name="ribbon", scale=0.95),
                     sprite("daily_title.png", [0, 270], name="title", scale=0.8),
                     owned(sprite("daily_day1.png", [0, 188], name="total_days", member="total_days")),
                     owned(sprite("daily_today_tag.png", [0, 128], name="today_tag", member="today_tag")),
                     owned(sprite("daily_tomorrow_tag.png", [CARD_DX, 128], name="tomorrow_tag",
                                  member="tomorrow_tag")),
                 ] + cards + [menu])
    root = node("Node", name="daily_reward", props={"size": FULL_SIZE}, children=[
        shade(170, {"appear": {"opacity": keys((0, 0), (0.3, 170))},
                    "disappear": {"opacity": keys((0, 170), (0.25, 0))}}),
        panel])
    return Lo.document(root, [timeline("appear", 0.3, autoplay=True), timeline("disappear", 0.25)])


def daily_particle_layout():
    root = node("ParticleSystem", name="daily_reward_particle",
                props={"file": "daily_reward_burst.plist", "autoRemoveOnFinish": True},
                comment="added where today's prize is; removes itself when its sparks are gone")
    return Lo.document(root)


def daily_particle():
    return {
        "texture": "game_xing_star.png",
        "maxParticles": 90,
        "duration": 0.35,
        "emissionRate": 260,
        "life": 0.9, "lifeVar": 0.3,
        "angle": 90, "angleVar": 80,
        "speed": 360, "speedVar": 120,
        "gravity": [0, -700],
        "startSize": 34, "startSizeVar": 10,
        "endSize": 8, "endSizeVar": 0,
        "startSpin": 0, "startSpinVar": 180, "endSpin": 360, "endSpinVar": 90,
        "startColor": [1, 0.9, 0.35, 1], "startColorVar": [0, 0.1, 0.2, 0],
        "endColor": [1, 0.55, 0.1, 0], "endColorVar": [0, 0, 0, 0],
        "positionVar": [60, 14],
        "positionType": "free",
        "blend": "additive",
        "autoRemoveOnFinish": True,
    }


# ---------------------------------------------------------------- rotary table
def item(picture, pos, tag, selector, name):
    return node("MenuItemImage", name=name,
                props={"normal": picture + ".png", "selected": picture + "_down.png", "position": pos, "tag": tag,
                       "selector": owner_selector(selector)})


def rotary_layout():
    col = 71  # the bets' column, percent of the width
    wheel = owned(node("Sprite", name="rotary_table", member="rotary_table",
                       props={"file": "rotary_wheel.png", "position": xpct(31, 352)}))
    pointer = owned(node("Sprite", name="pointer", member="pointer",
                         props={"file": "rotary_pointer.png", "position": xpct(31, 634), "anchor": [0.5, 0.7]}))
    stake = node("Node", name="stake", props={"position": xpct(col, 566)}, children=[
        owned(sprite("rotary_stake_plate.png", [0, 0], name="win_coin_bg", member="win_coin_bg")),
        bmf("YOUR WIN", [0, 66], CAPTION_FONT, name="stake_caption", scale=1.3, width=300),
        sprite("coin_dollar.png", [-165, 2], name="stake_coin", scale=0.75),
        bmf("0", [14, 2], GOLD_FONT, member="you_win_label", scale=0.95),
    ])
    colour_row = node("Node", name="colour_bet", props={"position": xpct(col, 430)}, children=[
        bmf("PICK A COLOUR", [0, 70], CAPTION_FONT, name="colour_caption", scale=1.2, width=300),
        owned(node("Menu", name="menu_1", member="menu_1", props={"position": [0, 0]},
                   comment="tag 1 black, tag 2 red",
                   children=[item("rotary_btn_red", [-150, 0], 2, "two_btn", "red"),
                             item("rotary_btn_black", [130, 0], 1, "two_btn", "black")])),
        sprite("rotary_x2.png", [-95, -64], name="x2", scale=0.8),
        bmf("0", [45, -64], GOLD_FONT, member="two_win_label", scale=0.6),
    ])
    suit_row = node("Node", name="suit_bet", props={"position": xpct(col, 240)}, children=[
        bmf("PICK A SUIT", [0, 84], CAPTION_FONT, name="suit_caption", scale=1.2, width=300),
        owned(node("Menu", name="menu_2", member="menu_2", props={"position": [0, 0]},
                   comment="tag 1 spade, 2 heart, 3 diamond, 4 club",
                   children=[item("rotary_btn_spade", [-210, 0], 1, "four_btn", "spade"),
                             item("rotary_btn_heart", [-70, 0], 2, "four_btn", "heart"),
                             item("rotary_btn_diamond", [70, 0], 3, "four_btn", "diamond"),
                             item("rotary_btn_club", [210, 0], 4, "four_btn", "club")])),
        sprite("rotary_x4.png", [-95, -92], name="x4", scale=0.8),
        bmf("0", [45, -92], GOLD_FONT, member="four_win_label", scale=0.6),
    ])
    take = owned(node("Menu", name="menu_3", member="menu_3", props={"position": xpct(col, 80)},
                      comment="tag 1 collects (Return)",
                      children=[node("MenuItemImage", name="take",
                                     props={"normal": "ui_btn_collect.png", "selected": "ui_btn_collect_down.png",
                                            "position": [0, 0], "tag": 1, "selector": owner_selector("button")})]))
    offer_panel = node("Node", name="offer_panel", props={"position": pct(50, 50)},
                       anim={"appear": {"scale": keys((0, 0.6), (0.3, 1.0), ease="backOut")},
                             "disappear": {"scale": keys((0, 1.0), (0.25, 0.3), ease="backIn")}},
                       children=[
                           sprite("ui_panel_small.png", [0, 0], name="offer_bg"),
                           sprite("ui_title_ribbon.png", [0, 196], name="offer_ribbon", scale=0.82),
                           sprite("rotary_buyback_title.png", [0, 202], name="offer_title", scale=0.8),
                           ttf("Lost it? Win your coins back for", [0, 96], 26, PRIZE_TEXT, name="offer_text",
                               width=520),
                           sprite("top_diamond.png", [-60, 22], name="offer_diamond", scale=1.2),
                           ttf("1", [40, 22], 48, "#bdf0ff", member="label_use_diamond"),
                           owned(node("Menu", name="menu_offer", member="menu_offer", props={"position": [0, 0]},
                                      comment="tag 3 buys back (Return), tag 2 declines (Escape)",
                                      children=[item("ui_btn_buy", [-140, -120], 3, "button", "buy_back"),
                                                item("ui_btn_cancel", [140, -120], 2, "button", "decline")])),
                       ])
    offer = owned(node("Node", name="offer", member="offer", props={"size": FULL_SIZE, "visible": False},
                       anim={"appear": {"visible": keys((0, True))}, "disappear": {"visible": keys((0, True),
                                                                                               (0.25, False))}},
                       children=[shade(160, {}), offer_panel]))
    root = node("Node", name="double_game", props={"size": FULL_SIZE}, children=[
        sprite("rotary_felt.png", pct(50, 50), name="felt", scale=1.04),
        sprite("rotary_title.png", xpct(50, 722), name="title", scale=0.75),
        wheel, pointer, stake, colour_row, suit_row, take, offer])
    return Lo.document(root, [timeline("appear", 0.3), timeline("disappear", 0.25)])


def layouts():
    return {"DailyBonusReward": daily_layout(), "DailyRewardParticle": daily_particle_layout(),
            "DoubleGameScreen": rotary_layout()}


def extra_files():
    """Files beside the layouts: the burst's particle parameters."""
    return {"daily_reward_burst.particle.json": json.dumps(daily_particle(), indent=1) + "\n"}
