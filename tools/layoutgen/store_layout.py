"""The coin store ("ZQCoinStoreLayer.ccbi", root class
"coin_diamond_store_layer") and the lobby's first-purchase offer
("FirstPurchaseOffer.ccbi"). Pictures: tools/artgen/gen_store.py.

What CoinStoreLayer relies on:
  - "store_bg" holds both pages, "coin_spr" and "diamond_spr" (the code
    swaps them), the badge "most" over the best-value row and
    "button_menu" with the coin tab (tag 1), the diamond tab (tag 2) and
    the close button (tag 3), selector "button"; "tab_coins_on" and
    "tab_diamonds_on" mark the page that shows.
  - Each page has six row menus, "coin99" ... "coin1" (row 1, the biggest,
    to row 6), inside "menu_buycoin_layer" (diamonds alike), each with one
    buy button whose tag names the package, selector "button_buy_coin" or
    "button_buy_diamond"; the labels "coin_num<row>" (the regular amount,
    struck through), "coin_favorable<row>" (what is given),
    "coin_bonus<row>" (the extra) are written by the code; "coin_price<row>"
    is the price as the platform's store lists it, and the code leaves it.
  - "store_focus" is the ring the arrow keys move; "store_coin_balance" and
    "store_diamond_balance" show what the player has.

The offer: members "offer_panel" and "offer_menu" for the owner (the lobby
overlay), whose handlers "promotion_buy" (tag 1, Return) and
"promotion_close" (tag 2, Escape) its buttons name.
"""

import layout as Lo
from layout import node, sprite, pct

FULL = {"width": 100, "height": 100, "widthUnit": "percent", "heightUnit": "percent"}
GOLD_FONT = "gold_font_42pt.fnt"
SILVER_FONT = "silver_font_42pt.fnt"
TEXT_FONT = "notice_font.fnt"
CAPTION_FONT = "screen_caption_font.fnt"

PANEL = (1120, 720)
WELL = (1040, 520)
WELL_AT = (560, 330)
# The panel's scale: its ribbon stays inside the 768-unit height.
S = 0.93
ROW_SUFFIX = ["99", "49", "19", "9", "4", "1"]
# Row 1 .. 6: the buy button's tag on the coin and the diamond page.
COIN_TAGS = [199, 149, 119, 109, 104, 101]
DIAMOND_TAGS = [299, 249, 219, 209, 204, 201]
PRICES = ["$99.99", "$49.99", "$19.99", "$9.99", "$4.99", "$0.99"]
# What the rows show until the code writes them (the first-run figures).
COIN_ROWS = [("50,000,000", "200,000,000", "+300%"), ("20,000,000", "64,000,000", "+220%"),
             ("5,000,000", "12,500,000", "+150%"), ("2,000,000", "4,000,000", "+100%"),
             ("800,000", "1,200,000", "+50%"), ("200,000", "220,000", "+10%")]
DIAMOND_ROWS = [("500", "750", "+50%"), ("250", "350", "+40%"), ("100", "130", "+30%"), ("50", "60", "+20%"),
                ("25", "27", "+8%"), ("10", "10", "")]


def row_y(i):
    return WELL[1] - 48 - i * 84


def label(text, pos, font, name=None, member=None, scale=None, anchor=(0.5, 0.5), **props):
    p = {"fntFile": font, "text": text, "position": pos, "anchor": list(anchor)}
    if scale is not None:
        p["scale"] = scale
    p.update(props)
    return node("LabelBMFont", name=name, member=member, props=p)


def page(kind, rows, tags, visible):
    """One page: its well, six plates with picture, amounts and bonus, and
    the six row menus with their price buttons."""
    kids = []
    menus = []
    for i in range(6):
        y = row_y(i)
        n = i + 1
        regular, given, bonus = rows[i]
        kids += [
            sprite("store_row_best.png" if i == 0 else "store_row.png", [WELL[0] / 2, y], name="%s_row%d" % (kind, n)),
            sprite("store_%ss_%d.png" % (kind, 6 - i), [84, y], name="%s_icon%d" % (kind, n), scale=0.8),
            node("LabelBMFont", name="%s_num%d" % (kind, n), member="%s_num%d" % (kind, n),
                 props={"fntFile": SILVER_FONT, "text": regular, "position": [300, y + 19], "anchor": [0.5, 0.5],
                        "scale": 0.44, "opacity": 210},
                 children=[sprite("store_strike.png", [0, 0], name="strike", anchor=[0, 0.5], z=2)]),
            label(given, [300, y - 9], GOLD_FONT, name="%s_favorable%d" % (kind, n),
                  member="%s_favorable%d" % (kind, n), scale=0.74),
            node("Sprite", name="bonus_tag", props={"file": "store_bonus_tag.png", "position": [560, y],
                                                    "visible": bool(bonus)},
                 children=[label(bonus, [78, 29], TEXT_FONT, name="%s_bonus%d" % (kind, n),
                                 member="%s_bonus%d" % (kind, n), scale=0.95)]),
        ]
        button = node("MenuItemImage", name="%s_buy%d" % (kind, n),
                      props={"normal": "store_price_btn.png", "selected": "store_price_btn_down.png",
                             "position": [858, y], "tag": tags[i], "selector": "button_buy_%s" % kind,
                             "scale": 0.92},
                      children=[label(PRICES[i], [114, 40], TEXT_FONT, name="%s_price%d" % (kind, n),
                                      member="%s_price%d" % (kind, n), scale=1.15)])
        menus.append(node("Menu", name="%s%s" % (kind, ROW_SUFFIX[i]), member="%s%s" % (kind, ROW_SUFFIX[i]),
                          props={"position": [0, 0], "touchPriority": -197},
                          comment="row %d: tag %d" % (n, tags[i]), children=[button]))
    holder = node("Node", name="menu_buy%s_layer" % kind, member="menu_buy%s_layer" % kind, props={"z": 3},
                  children=menus)
    if kind == "coin":
        kids.append(sprite("store_focus.png", [WELL[0] / 2, row_y(0)], name="store_focus", member="store_focus",
                           z=5))
    return node("Sprite", name="%s_spr" % kind, member="%s_spr" % kind,
                props={"file": "store_page_well.png", "position": list(WELL_AT), "visible": visible},
                children=kids + [holder])


def tab(picture, pos, tag, mark):
    return node("MenuItemImage", name=picture,
                props={"normal": picture + ".png", "selected": picture + "_on.png", "position": pos, "tag": tag,
                       "selector": "button"},
                children=[sprite(picture + "_on.png", [150, 35], name=mark, member=mark)])


def store_layout():
    w, h = PANEL
    buttons = node("Menu", name="button_menu", member="button_menu", props={"position": [0, 0], "z": 40,
                                                                             "touchPriority": -197},
                   comment="tag 1 coins, tag 2 diamonds, tag 3 closes (Escape)",
                   children=[tab("store_tab_coins", [w / 2 - 170, 628], 1, "tab_coins_on"),
                             tab("store_tab_diamonds", [w / 2 + 170, 628], 2, "tab_diamonds_on"),
                             node("MenuItemImage", name="close",
                                  props={"normal": "close_game.png", "selected": "close_game_down.png",
                                         "position": [w - 38, h - 40], "tag": 3, "selector": "button",
                                         "scale": 0.8})])
    balance_y = 38
    balance = [
        label("YOU HAVE", [360, balance_y], CAPTION_FONT, name="balance_caption", scale=1.2, anchor=(1, 0.5)),
        sprite("coin_dollar.png", [392, balance_y], name="balance_coin_icon", scale=0.55),
        label("500,000", [420, balance_y + 2], GOLD_FONT, name="store_coin_balance", member="store_coin_balance",
              scale=0.6, anchor=(0, 0.5)),
        sprite("top_diamond.png", [720, balance_y], name="balance_diamond_icon", scale=0.55),
        label("10", [748, balance_y + 2], GOLD_FONT, name="store_diamond_balance", member="store_diamond_balance",
              scale=0.6, anchor=(0, 0.5)),
    ]
    best_x = WELL_AT[0] - WELL[0] / 2 + 980
    best_y = WELL_AT[1] - WELL[1] / 2 + row_y(0) + 26
    bg = node("Sprite", name="store_bg", member="store_bg", props={"file": "store_panel.png", "position": pct(50, 48.5), "scale": S},
              anim={"open": {"scale": Lo.keys((0, 0.7 * S), (0.22, 1.03 * S), (0.3, S), ease="quadOut")}},
              children=[sprite("ui_title_ribbon.png", [w / 2, h - 14], name="ribbon", scale=0.86, z=30),
                        sprite("store_word.png", [w / 2, h - 8], name="title", scale=0.8, z=31),
                        page("coin", COIN_ROWS, COIN_TAGS, True),
                        page("diamond", DIAMOND_ROWS, DIAMOND_TAGS, False),
                        sprite("store_best_badge.png", [best_x, best_y], name="most", member="most", scale=0.62,
                               rotation=12, z=30),
                        buttons] + balance)
    shade = node("LayerColor", name="shade", props={"color": [12, 4, 20, 190], "size": FULL},
                 anim={"open": {"opacity": Lo.keys((0, 0), (0.2, 190))}})
    root = node("coin_diamond_store_layer", base="Layer", name="coin_store", props={"size": FULL},
                comment="the coin store: two pages of six packages", children=[shade, bg])
    return Lo.document(root, [Lo.timeline("open", 0.3, autoplay=True)])


def offer_layout():
    """The first-purchase offer: 220,000 coins and 10 diamonds for the price
    of the smallest package, once."""
    def owned(n):
        n["memberTarget"] = "owner"
        return n

    def button(picture, pos, tag, selector, name, scale=None):
        p = {"normal": picture + ".png", "selected": picture + "_down.png", "position": pos, "tag": tag,
             "selector": {"name": selector, "target": "owner"}}
        if scale:
            p["scale"] = scale
        return node("MenuItemImage", name=name, props=p)

    w, h = 720, 460
    menu = owned(node("Menu", name="offer_menu", member="offer_menu", props={"position": [0, 0], "z": 10},
                      comment="tag 1 buys (Return), tag 2 closes (Escape)",
                      children=[button("store_price_btn", [w / 2, 62], 1, "promotion_buy", "buy"),
                                button("close_game", [w - 40, h - 46], 2, "promotion_close", "close", 0.8)]))
    body = [
        sprite("ui_title_ribbon.png", [w / 2, h - 14], name="ribbon", scale=0.86),
        label("WELCOME OFFER", [w / 2, h - 8], GOLD_FONT, name="title", scale=0.72),
        sprite("store_coins_5.png", [w / 2 - 150, 262], name="coins", scale=1.3),
        sprite("store_diamonds_3.png", [w / 2 + 150, 262], name="diamonds", scale=1.3),
        label("+", [w / 2, 262], GOLD_FONT, name="plus", scale=1.1),
        label("220,000", [w / 2 - 150, 176], GOLD_FONT, name="offer_coins", scale=0.8),
        label("COINS", [w / 2 - 150, 140], CAPTION_FONT, name="offer_coins_word", scale=1.2),
        label("10", [w / 2 + 150, 176], GOLD_FONT, name="offer_diamonds", scale=0.8),
        label("DIAMONDS", [w / 2 + 150, 140], CAPTION_FONT, name="offer_diamonds_word", scale=1.2),
        label("ONLY ONCE", [w / 2, 338], TEXT_FONT, name="once"),
        label("$0.99", [w / 2, 64], TEXT_FONT, name="offer_price", scale=1.2, z=11),
        menu,
    ]
    panel = owned(node("Sprite", name="offer_panel", member="offer_panel",
                       props={"file": "store_offer_panel.png", "position": pct(50, 50)},
                       anim={"open": {"scale": Lo.keys((0, 0.6), (0.2, 1.05), (0.28, 1.0), ease="quadOut")}},
                       children=body))
    shade = node("LayerColor", name="shade", props={"color": [12, 4, 20, 170], "size": FULL})
    root = node("Node", name="first_purchase_offer", props={"size": FULL}, children=[shade, panel])
    doc = Lo.document(root, [Lo.timeline("open", 0.28)])
    doc["autoplay"] = "open"
    return doc


def layouts():
    return {"ZQCoinStoreLayer": store_layout(), "FirstPurchaseOffer": offer_layout()}
