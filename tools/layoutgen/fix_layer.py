"""The lobby overlay's layout ("MainMenuSceneFixLayer.ccbi", root class
"main_menu_scene_fix_layer"). Pictures: art_fix.py.

What MainMenuSceneFixLayer relies on:
  - Members: the top bar "slot_spr_middle" with "spr_level" and "current"
    (the level's place); the bottom row's "normal_menu" with the treasure
    (tag 8, "spr_baoxiang"), the two social buttons (tags 7 and 11, their
    "spr_fb_connect"/"spr_fb_reward" and "spr_g_connect"/"spr_g_reward"),
    the offer (tag 10, "promotion", with "first_reward" and "tiaofu") and
    the go-to-level button (tag 6); the roll: "table_bg", the digit windows
    "font_table_lable_bg_bai/_shi/_ge" (hundreds, tens, ones; the code puts
    the digits in them), "progress_bg" with "progress" (the bar's origin),
    "table_time_lable", "menu_spin" (tag 4), "time_limit" with
    "menu_speed_up" (tag 5), the prize list button (tag 3), "spr_table_list",
    the skip confirmation's "menu_try_next" (pressTry, pressNext) and the
    first-roll cue's "menu_first_roll" (tag 4).
  - Every button's selector is "button", told apart by tag.
  - Timelines: "rollNum" (the cue, the first time ever) and "normal" (later)
    each chain into a loop that keeps the cue up; "disappear" puts the cue
    away and chains "defaultRun", which shows nothing: everything back at
    rest. "play_table_list" unfolds the list, "speed_up" shows the
    confirmation.
  - The balances, their store buttons and the options button are made by
    the code along the top bar; the layout has no stand-ins for them.
"""

import art_fix as F
import geometry as G
from layout import node, sprite, xpct, pct, rp, r, timeline
import layout as Lo

WIDE = 1.04
FULL_SIZE = {"width": 100, "height": 100, "widthUnit": "percent", "heightUnit": "percent"}
GOLD_FONT = "gold_font_42pt.fnt"
CAPTION_FONT = "screen_caption_font.fnt"
START_LEVEL = 1

# z-orders inside the overlay
Z_BAND, Z_TABLE, Z_BOTTOM_MENU, Z_LIST, Z_DIM, Z_DIALOG = 1, 10, 12, 20, 50, 60
# The roll cabinet is drawn at this scale, low enough to leave the map's
# machines their level plates.
TABLE_SCALE = 0.88


def k(t, v, ease=None):
    key = {"time": t, "value": v}
    if ease:
        key["ease"] = ease
    return key


def item(tag, up, down, pos, name, disabled=None, selector="button", scale=None, member=None, children=None,
         **props):
    p = {"normal": up, "selected": down, "position": pos, "selector": selector}
    if tag is not None:
        p["tag"] = tag
    if disabled:
        p["disabled"] = disabled
    if scale is not None:
        p["scale"] = scale
    p.update(props)
    return node("MenuItemImage", name=name, member=member, props=p, children=children)


def menu(name, items, member=None, **props):
    p = {"position": [0, 0]}
    p.update(props)
    return node("Menu", name=name, member=member, props=p, children=items)


def br(x, y):
    """From the bottom right corner of the parent."""
    return {"x": x, "y": y, "corner": "bottomRight"}


def table_local(x, y):
    """A point of the roll cabinet, measured from the screen's bottom centre."""
    return rp(x - F.TABLE[0] / 2.0, y)


# ---------------------------------------------------------------- top bar
def top_bar():
    bar_y = 728  # centre line of the bar's face
    local_y = bar_y - (G.H - G.LOBBY_BAR_H)  # inside the bar picture
    cx = G.FULL_W / 2
    fill = node("ProgressTimer", name="exp_progress",
                props={"sprite": "game_exp_fill.png", "type": "bar", "midpoint": [0, 0.5], "barChangeRate": [1, 0],
                       "percentage": 0,
                       "position": [G.EXP_TRACK[0] / 2.0, G.EXP_TRACK[1] / 2.0]})
    badge_x = cx - 148
    middle = [
        sprite("game_level_badge.png", [badge_x, local_y], member="spr_level", name="spr_level"),
        node("LabelAtlas", member="current", name="current",
             props={"text": str(START_LEVEL), "charMap": "level_num.png", "itemWidth": 58, "itemHeight": 60,
                    "startChar": "0", "anchor": [0.5, 0.5], "position": [badge_x, local_y], "scale": 0.6}),
        node("Sprite", name="exp_bar", props={"file": "game_exp_track.png", "position": [cx + 36, local_y],
                                              "scaleX": 0.82},
             children=[fill]),
    ]
    return node("Sprite", name="slot_spr_middle", member="slot_spr_middle",
                props={"file": "lobby_top_bar.png", "position": xpct(50, G.H), "anchor": [0.5, 1], "scaleX": WIDE},
                children=middle)


# ---------------------------------------------------------------- bottom row
def bottom_row():
    y = 58
    b = F.OFFER_BTN

    def caption(picture, member):
        return sprite(picture, rp(b / 2.0, 14), name=member, member=member, scale=0.42, z=2)

    def badge(picture, member, visible=True):
        return sprite(picture, rp(b - 16, b - 14), name=member, member=member, visible=visible, scale=0.8, z=3)

    items = [
        item(8, "lobby_treasure_btn.png", "lobby_treasure_btn_down.png", [66, y], "treasure", member="spr_baoxiang"),
        item(7, "lobby_social_btn.png", "lobby_social_btn_down.png", [172, y], "social",
             children=[caption("connect_fix.png", "spr_fb_connect"), badge("lobby_reward_badge.png", "spr_fb_reward")]),
        item(11, "lobby_share_btn.png", "lobby_share_btn_down.png", [278, y], "share",
             children=[caption("connect_fix.png", "spr_g_connect"), badge("lobby_reward_badge.png", "spr_g_reward")]),
        item(6, "ui_btn_play.png", "ui_btn_play_down.png", br(214, y - 6), "current_level", scale=0.66),
        # Above the offer: a rewarded video (its own selector; no tag of the table).
        item(None, "lobby_video_btn.png", "lobby_video_btn_down.png", br(66, y + 124), "video", selector="watch_video",
             children=[sprite("lobby_video_badge.png", rp(b - 16, b - 14), name="video_badge", scale=0.8, z=3)]),
        item(10, "lobby_offer_btn.png", "lobby_offer_btn_down.png", br(66, y), "offer", member="promotion",
             children=[sprite("lobby_offer_ribbon.png", rp(b / 2.0, 14), name="tiaofu", member="tiaofu", scale=0.7,
                              z=2),
                       badge("lobby_offer_badge.png", "first_reward")]),
    ]
    band = sprite("lobby_bottom_bar.png", xpct(50, 0), name="bottom_band", anchor=[0.5, 0], scaleX=WIDE, z=Z_BAND)
    return [band, menu("normal_menu", items, member="normal_menu", z=Z_BOTTOM_MENU)]


# ---------------------------------------------------------------- the roll
def table():
    ww, wh = F.DIGIT_WINDOW
    windows = []
    for i, member in enumerate(("font_table_lable_bg_bai", "font_table_lable_bg_shi", "font_table_lable_bg_ge")):
        windows.append(node("Sprite", name=member, member=member,
                            props={"file": "table_digit_window.png", "position": rp(F.DIGITS_X[i], F.DIGITS_Y)},
                            children=[sprite("table_digit_shade.png", rp(ww / 2.0, wh / 2.0), name="shade",
                                             z=10000)]))
    fw, fh = F.BAR_FILL
    tw, th = F.BAR_TRACK
    bar = node("Sprite", name="progress_bg", member="progress_bg",
               props={"file": "table_progress_track.png", "position": rp(*F.BAR_CENTRE)},
               children=[node("Node", name="progress", member="progress",
                              props={"position": rp((tw - fw) / 2.0, (th - fh) / 2.0), "size": [fw, fh]},
                              comment="the bar's fill goes here, from its bottom left")])
    time_label = node("LabelBMFont", name="table_time_lable", member="table_time_lable",
                      props={"fntFile": GOLD_FONT, "text": "READY", "anchor": [0.5, 0.5],
                             "position": rp(F.BAR_CENTRE[0], F.BAR_CENTRE[1] + 1), "scale": 0.5, "z": 5})
    roll = item(4, "table_roll_btn_up.png", "table_roll_btn_down.png", rp(*F.ROLL_AT), "menu_spin",
                disabled="table_roll_btn_off.png", member="menu_spin")
    prize_list_btn = item(3, "game_pays_btn.png", "game_pays_btn_down.png", rp(*F.LIST_BTN), "prize_list",
                          scale=0.72)
    skip = item(5, "table_skip_btn_up.png", "table_skip_btn_down.png", rp(*F.SKIP_AT), "menu_speed_up",
                disabled="table_skip_btn_off.png", member="menu_speed_up")
    children = windows + [bar, time_label, menu("table_menu", [prize_list_btn, roll], z=6),
                          menu("time_limit", [skip], member="time_limit", z=6)]
    return node("Sprite", name="table_bg", member="table_bg",
                props={"file": "table_bg.png", "position": xpct(50, 0), "anchor": [0.5, 0], "scale": TABLE_SCALE,
                       "z": Z_TABLE},
                children=children)


def prize_list():
    return node("Sprite", name="spr_table_list", member="spr_table_list",
                props={"file": "table_prize_list.png", "position": xpct(50, r(F.TABLE[1] * TABLE_SCALE - 4)),
                       "anchor": [0.5, 0],
                       "scaleY": 0, "z": Z_LIST},
                anim={"play_table_list": {"scale": [k(0, [1, 0], "backOut"), k(0.25, [1, 1])]}})


def dim(name, anims):
    return node("LayerColor", name=name,
                props={"color": [12, 4, 20, 160], "size": FULL_SIZE, "visible": False, "z": Z_DIM},
                anim={a: {"visible": [k(0, True)], "opacity": [k(0, 0), k(0.2, 160)]} for a in anims})


def cue():
    """Over the roll button when a free roll waits: a glow, a bouncing arrow,
    a banner and a copy of the button above the dim."""
    rx, ry = F.ROLL_AT
    at = table_local(rx, ry)
    shown = ("rollNum", "normal", "rollNum_loop", "normal_loop")
    vis = {a: {"visible": [k(0, True)]} for a in shown}

    def with_vis(anim):
        out = {a: dict(vis[a]) for a in shown}
        for a, tracks in anim.items():
            out.setdefault(a, {}).update(tracks)
        return out

    pulse = {"scale": [k(0, 0.9, "sineInOut"), k(0.6, 1.1, "sineInOut"), k(1.2, 0.9)]}
    glow = node("Sprite", name="cue_glow",
                props={"file": "roll_cue_glow.png", "position": at, "visible": False, "additive": True},
                anim=with_vis({"rollNum": {"opacity": [k(0, 0), k(0.3, 255)]},
                               "normal": {"opacity": [k(0, 0), k(0.3, 255)]},
                               "rollNum_loop": pulse, "normal_loop": pulse,
                               "disappear": {"visible": [k(0, True)], "opacity": [k(0, 255), k(0.25, 0)]}}))
    button = menu("menu_first_roll", [item(4, "table_roll_btn_up.png", "table_roll_btn_down.png", at, "cue_roll")],
                  member="menu_first_roll", visible=False)
    button["animations"] = {a: {"visible": [k(0, True)]} for a in shown}
    ay = ry + 78
    bob = {"position": [k(0, rp(at[0], ay), "sineInOut"), k(0.4, rp(at[0], ay + 16), "sineInOut"),
                        k(0.8, rp(at[0], ay))]}
    arrow = node("Sprite", name="cue_arrow",
                 props={"file": "roll_cue_arrow.png", "position": rp(at[0], ay), "visible": False},
                 anim=with_vis({"rollNum": {"position": [k(0, rp(at[0], ay + 60), "bounceOut"), k(0.5, rp(at[0], ay))]},
                                "normal": {"position": [k(0, rp(at[0], ay + 60), "bounceOut"), k(0.5, rp(at[0], ay))]},
                                "rollNum_loop": bob, "normal_loop": bob,
                                "disappear": {"visible": [k(0, True)], "opacity": [k(0, 255), k(0.2, 0)]}}))
    banner_y = F.TABLE[1] + 70

    def banner(name, picture, timelines):
        anim = {a: {"visible": [k(0, True)]} for a in timelines}
        anim[timelines[0]]["scale"] = [k(0, 0.2, "backOut"), k(0.35, 1)]
        anim["disappear"] = {"visible": [k(0, True)], "scale": [k(0, 1), k(0.2, 0.2)]}
        return node("Sprite", name=name,
                    props={"file": picture, "position": rp(0, banner_y), "visible": False}, anim=anim)

    return node("Node", name="roll_cue", props={"position": xpct(50, 0), "scale": TABLE_SCALE, "z": Z_DIALOG},
                children=[glow, arrow, banner("cue_first", "roll_cue_first.png", ("rollNum", "rollNum_loop")),
                          banner("cue_ready", "roll_cue_ready.png", ("normal", "normal_loop")), button])


def confirmation():
    pw, ph = F.SKIP_PANEL
    items = [item(None, "roll_try_btn.png", "roll_try_btn_down.png", [-122, -98], "try", selector="pressTry"),
             item(None, "roll_next_btn.png", "roll_next_btn_down.png", [122, -98], "next", selector="pressNext")]
    panel = node("Node", name="speed_up_panel",
                 props={"position": pct(50, 50), "visible": False, "z": Z_DIALOG},
                 comment="the skip confirmation",
                 anim={"speed_up": {"visible": [k(0, True)], "scale": [k(0, 0.6, "backOut"), k(0.25, 1)]}},
                 children=[sprite("roll_skip_panel.png", [0, 0], name="panel"),
                           menu("menu_try_next", items, member="menu_try_next", enabled=False)])
    return panel


def fix_layer_layout():
    children = [top_bar()] + bottom_row() + [table(), prize_list(), dim("dim", ("speed_up", "rollNum", "normal",
                                                                               "rollNum_loop", "normal_loop")),
                                             cue(), confirmation()]
    root = node("main_menu_scene_fix_layer", base="Layer", name="lobby_overlay", children=children)
    timelines = [
        timeline("rollNum", 0.6, chain="rollNum_loop"),
        timeline("rollNum_loop", 1.2, chain="rollNum_loop"),
        timeline("normal", 0.6, chain="normal_loop"),
        timeline("normal_loop", 1.2, chain="normal_loop"),
        timeline("disappear", 0.25, chain="defaultRun"),
        timeline("defaultRun", 0.01),
        timeline("play_table_list", 0.25),
        timeline("speed_up", 0.25),
    ]
    return Lo.document(root, timelines)


# ---------------------------------------------------------------- placeholder dialog
