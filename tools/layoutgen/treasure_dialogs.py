"""The treasure screen and the small dialogs around it: the treasure offer,
the first-log-in and video rewards, the rating prompt, the options and the
quit dialog.

Members belong to the owner (the screen or dialog); buttons carry their tags
and the owner's selector. Texts the code sets are placeholders here.
"""

import layout as Lo
from layout import node, sprite, pct

GOLD_FONT = "gold_font_42pt.fnt"
SILVER_FONT = "silver_font_42pt.fnt"
TEXT_FONT = "notice_font.fnt"
CAPTION_FONT = "screen_caption_font.fnt"
FULL_SIZE = {"width": 100, "height": 100, "widthUnit": "percent", "heightUnit": "percent"}


def k(t, v, ease=None):
    key = {"time": t, "value": v}
    if ease:
        key["ease"] = ease
    return key


def owned(n):
    n["memberTarget"] = "owner"
    return n


def label(text, pos, font=TEXT_FONT, member=None, scale=None, width=None, anchor=(0.5, 0.5)):
    p = {"fntFile": font, "text": text, "position": pos, "anchor": list(anchor)}
    if width:
        p["width"] = width
        p["alignment"] = "center"
    if scale:
        p["scale"] = scale
    n = node("LabelBMFont", name=member or None, member=member, props=p)
    return owned(n) if member else n


def item(tag, picture, pos, name, selector="button", scale=None, word=None, word_scale=0.6):
    p = {"normal": picture + ".png", "selected": picture + "_down.png", "position": pos,
         "selector": {"name": selector, "target": "owner"}, "tag": tag}
    if scale is not None:
        p["scale"] = scale
    kids = [label(word, [130, 47], SILVER_FONT, scale=word_scale)] if word else None
    return node("MenuItemImage", name=name, props=p, children=kids)


def back_item():
    n = item(0, "back_main_btn", [-560, -50], "back_btn", selector="onPressBack")
    n["properties"]["normal"] = "back_main_btn_up.png"
    return n


def menu(name, items, pos=(0, 0)):
    return owned(node("Menu", name=name, member=name, props={"position": list(pos)}, children=items))


def pop_in():
    return {"open": {"scale": [k(0, 0.7, "backOut"), k(0.22, 1)]}}


def dialog(name, title, children, shade=170, big=False):
    panel_pic, ribbon_y = ("ui_panel.png", 296) if big else ("ui_panel_small.png", 196)
    panel = node("Node", name="dialog_panel", props={"position": pct(50, 50)}, anim=pop_in(),
                 children=[sprite(panel_pic, [0, 0], name="panel"),
                           sprite("ui_title_ribbon.png", [0, ribbon_y], name="ribbon", scale=0.82),
                           label(title, [0, ribbon_y + 6], GOLD_FONT, scale=0.86)] + children)
    backdrop = node("LayerColor", name="backdrop", props={"color": [12, 4, 20, shade], "size": FULL_SIZE})
    root = node("Node", name=name, props={"size": FULL_SIZE}, children=[backdrop, panel])
    doc = Lo.document(root, [{"name": "open", "duration": 0.22}])
    doc["autoplay"] = "open"
    return doc


def options_layout():
    row = lambda y, icon, text, tag, off: [  # noqa: E731
        sprite(icon, [-180, y], name=off + "_icon"),
        label(text, [-110, y], TEXT_FONT, anchor=(0, 0.5)),
    ]
    buttons = [
        item(2, "option_switch", [170, 92], "music"),
        item(3, "option_switch", [170, 12], "sound"),
        item(4, "ui_btn_blank_green", [-150, -84], "rate", word="RATE US", word_scale=0.5),
        item(5, "ui_btn_blank_blue", [150, -84], "mail", word="MAIL US", word_scale=0.5),
        item(6, "option_link", [0, -152], "privacy"),
        item(0, "close_game", [262, 160], "close", scale=0.8),
    ]
    return dialog("options", "OPTIONS", row(92, "option_music.png", "Music", 2, "music")
                  + row(12, "option_sound.png", "Sounds", 3, "sound")
                  + [menu("menu_sound_music", buttons),
                     owned(sprite("option_off.png", [170, 92], name="spr_music_off", member="spr_music_off",
                                  visible=False)),
                     owned(sprite("option_off.png", [170, 12], name="spr_sound_off", member="spr_sound_off",
                                  visible=False)),
                     label("Privacy policy", [0, -152], CAPTION_FONT, scale=1.2)])


def quit_layout():
    return dialog("quit_game", "LEAVE?", [
        sprite("coin_pile.png", [0, 80], name="coins"),
        label("Leave Slot Tamboro? Your coins are saved.", [0, -10], TEXT_FONT, width=480),
        menu("menu_btn", [item(1, "ui_btn_blank_green", [-150, -128], "leave", word="LEAVE"),
                          item(2, "ui_btn_blank_red", [150, -128], "stay", word="STAY")]),
    ], shade=190)


def go_treasure_layout():
    return dialog("go_treasure", "OUT OF COINS", [
        sprite("treasure_chest.png", [0, 78], name="chest", scale=0.62),
        label("Open treasure chests for coins: 2 diamonds each.", [0, -22], TEXT_FONT, width=500),
        menu("menu", [item(1, "ui_btn_blank_green", [0, -128], "go", word="TREASURE", word_scale=0.5),
                      item(2, "close_game", [262, 160], "close", scale=0.8)]),
    ])


def reward_layout(name, title, text):
    return dialog(name, title, [
        sprite("coin_pile.png", [0, 86], name="coins"),
        label("30,000", [0, 10], GOLD_FONT, member="amount"),
        label(text, [0, -50], CAPTION_FONT, width=480, scale=1.2),
        menu("menu", [item(1, "ui_btn_collect", [0, -132], "collect")]),
    ])


def rater_layout():
    stars = []
    pics = []
    names = ["btn_Star_one", "btn_Star_two", "btn_Star_thr", "btn_Star_four", "btn_Star_five"]
    for i, n in enumerate(names):
        x = -200 + 100 * i
        stars.append(item(i, "rate_star_empty", [x, 40], "star%d" % (i + 1), selector="start"))
        pics.append(owned(sprite("rate_star_full.png", [x, 40], name=n, member=n, visible=False)))
    view1 = node("Node", name="view1", anim={"rate_view2": {"visible": [k(0, False)]},
                                             "rate_view3": {"visible": [k(0, False)]}},
                 children=[label("Enjoying Slot Tamboro? Rate us!", [0, 124], TEXT_FONT, width=520),
                           menu("menu_star", stars), ] + pics + [
                     menu("menu1", [item(0, "close_game", [262, 160], "close1", selector="view1_rate_close",
                                         scale=0.8)])])
    view2 = node("Node", name="view2", props={"visible": False},
                 anim={"rate_view2": {"visible": [k(0, True)]}},
                 children=[label("Thank you! Tell the store too?", [0, 20], TEXT_FONT, width=520),
                           menu("menu2", [item(1, "ui_btn_blank_green", [-150, -128], "rate",
                                               selector="view2_rate_btn", word="RATE", word_scale=0.55),
                                          item(2, "ui_btn_blank_red", [150, -128], "later",
                                               selector="view2_rate_close", word="LATER", word_scale=0.55)])])
    view3 = node("Node", name="view3", props={"visible": False},
                 anim={"rate_view3": {"visible": [k(0, True)]}},
                 children=[label("How can we do better? Write to us.", [0, 20], TEXT_FONT, width=520),
                           menu("menu3", [item(1, "ui_btn_blank_blue", [-150, -128], "contact",
                                               selector="view3_contact_btn", word="MAIL", word_scale=0.55),
                                          item(2, "ui_btn_blank_red", [150, -128], "later",
                                               selector="view3_rate_close", word="LATER", word_scale=0.55)])])
    doc = dialog("app_rater", "RATE US", [view1, view2, view3])
    doc["timelines"] += [{"name": "rate_view2", "duration": 0.1}, {"name": "rate_view3", "duration": 0.1}]
    return doc


def treasure_layout():
    """The treasure screen: the chest in the middle, the star bar at the
    right with its four milestone marks, the balances and back/buy at the
    top, the prize shown over the chest while it is open."""
    bar_x, bar_y, bar_h = 560, 0, 440
    marks = [owned(sprite("treasure_cannot_reach.png", [bar_x - 64, bar_y - bar_h / 2 + bar_h * m / 5.0],
                          name="line%d" % m, member="line%d" % m)) for m in range(1, 5)]
    chest = owned(sprite("treasure_chest.png", [0, -40], name="treasure", member="treasure"))
    chest["animations"] = {"open": {"scale": [k(0, 1), k(0.2, 1.25, "backOut"), k(0.55, 0.01)],
                                        "opacity": [k(0, 255), k(0.5, 255), k(0.55, 0)]},
                               "appear": {"scale": [k(0, 0.5), k(0.3, 1, "backOut")],
                                          "opacity": [k(0, 0), k(0.1, 255)]}}
    prize = owned(node("Node", name="coin_gems", member="coin_gems", props={"position": [0, -20], "visible": False},
                       anim={"open": {"scale": [k(0, 0.01), k(0.45, 0.01), k(0.75, 1, "backOut")]}},
                       children=[owned(sprite("coin_pile.png", [0, 60], name="coin_or_gems", member="coin_or_gems",
                                              scale=1.3)),
                                 label("0", [0, -70], GOLD_FONT, member="numbers")]))
    star = owned(node("Node", name="star", member="star", props={"position": [0, -20], "visible": False},
                      anim={"open": {"scale": [k(0, 0.01), k(0.45, 0.01), k(0.75, 1, "backOut")]}},
                      children=[owned(sprite("star.png", [0, 40], name="big_star", member="big_star", scale=2.4))]))
    starwin = owned(node("Node", name="starwin_panel", member="starwin_panel",
                         props={"position": [0, 170], "visible": False},
                         anim={"starwin": {"visible": [k(0, True), k(2.1, False)],
                                           "scale": [k(0, 0.4), k(0.3, 1, "backOut")]}},
                         children=[sprite("ui_title_ribbon.png", [0, 0], name="ribbon", scale=0.9),
                                   label("250,000", [0, 6], GOLD_FONT, member="starwin", scale=0.9)]))
    bar = node("Node", name="bar", children=[
        sprite("treasure_bar_frame.png", [bar_x, bar_y], name="bar_frame"),
        owned(sprite("treasure_progress.png", [bar_x, bar_y], name="progress", member="progress")),
        owned(sprite("star.png", [bar_x, bar_y + bar_h / 2 + 40], name="small_star", member="small_star", scale=0.9)),
        label("0/20", [bar_x, bar_y - bar_h / 2 - 34], GOLD_FONT, member="starnum", scale=0.7),
        owned(node("Node", name="control_ponit", member="control_ponit", props={"position": [300, 320]})),
    ] + marks)
    top = node("Node", name="top", props={"position": {"x": 50, "y": 100, "xUnit": "percent", "yUnit": "percent"}},
               children=[
                   sprite("coin_pile.png", [-300, -50], name="coin_icon", scale=0.6),
                   label("0", [-250, -50], GOLD_FONT, member="coin", anchor=(0, 0.5), scale=0.8),
                   sprite("top_diamond.png", [140, -50], name="diamond_icon", scale=1.2),
                   label("0", [180, -50], GOLD_FONT, member="diamond", anchor=(0, 0.5), scale=0.8),
                   menu("back", [back_item()]),
                   menu("buy", [item(0, "ui_btn_buy", [520, -50], "buy_btn", selector="onPressBuy", scale=0.8)]),
               ])
    middle = node("Node", name="middle", props={"position": pct(50, 46)},
                  children=[sprite("treasure_glow.png", [0, -30], name="glow"), chest, prize, star, starwin, bar,
                            label("Tap the chest: 2 diamonds an opening", [0, -300], CAPTION_FONT, scale=1.3)])
    bg = node("LayerColor", name="bg", props={"color": [46, 16, 40, 255], "size": FULL_SIZE})
    root = node("Node", name="treasure_screen", props={"size": FULL_SIZE},
                children=[bg, sprite("treasure_backdrop.png", pct(50, 50), name="backdrop"), middle, top])
    return Lo.document(root, [{"name": "open", "duration": 0.8}, {"name": "appear", "duration": 0.3},
                              {"name": "starwin", "duration": 2.2}])


def layouts():
    return {"TreasureLayer": treasure_layout(), "GoTreasureLayer": go_treasure_layout(),
            "RewardFacebook": reward_layout("reward_facebook", "WELCOME!", "Thanks for connecting: a gift for you."),
            "RewardVidio": reward_layout("reward_video", "VIDEO BONUS", "Thanks for watching!"),
            "AppRaterNew": rater_layout(), "OptionsLayer": options_layout(), "QuitGameLayer": quit_layout()}
