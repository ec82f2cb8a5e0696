"""The lobby map: page backgrounds, the pages with their road, level points,
machines and arrows, and the map's dialogs (unlock early, new machine,
coming soon), with the pictures drawn for them.

Conventions the lobby's code relies on (Classes/lobby):
  - Big level i of a page (1-based, map order) stands in "big_level<i>"
    and has three buttons, exactly one shown by the code: "levelplay<i>",
    "levellock<i>", "download<i>", each tagged with the machine's level
    tag and bound to "level_btn". A lock button holds a node "level_at"
    where the code puts the start level; a download button "progress_at"
    for the percentage. Both carry the scale the digits are drawn at.
  - "level_point" holds the page's level points in road order.
  - "transfer_next" / "transfer_before" (the page arrows), "coming_soon"
    (the sign at the end of the map) and "Prom" with "Prom_Node" (the
    promotion billboard, first page only) are bound by these names.
  - The dialogs' roots carry the loader names the code registers.
"""

import math
import random

import geometry as G
import layout as Lo
from layout import node, sprite, pct, rp, r, timeline, keys

# Player levels each big level spans, per page: the map the lobby derives
# its levels from (Classes/data/DataCenterMap.cpp).
MAP_PAGES = [[10, 10, 15, 15], [15, 15, 15, 15], [15, 15], [15, 15, 15, 15], [], []]
# Level tag of each big level in map order, and the theme of each tag.
MAP_TAGS = [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 15, 16]
TAG_THEME = {1: "Tamboro", 2: "Wolf", 3: "Cat", 4: "Jungle", 5: "Vampire", 6: "Australia", 7: "Arab",
             8: "Pirates", 9: "War", 10: "Sparta", 12: "India", 13: "Europe", 15: "Japan", 16: "Zeus"}
PAGES_IN_USE = sum(1 for p in MAP_PAGES if p)

# Road colours per page picture (tools/artgen/gen_scenes.py draws the
# backgrounds in the same order).
PATH_LOOK = [
    # road, edge, centre dashes
    ("#f0d9a0", "#8a5a2a", "#ffffff"),   # green valley
    ("#fbe7bc", "#a0602a", "#ffffff"),   # desert dusk
    ("#fff0c8", "#b08a4a", "#ffffff"),   # tropical coast
    ("#9a8ac8", "#2a1a4a", "#fff6a0"),   # storm night (the lightning page)
    ("#e4eefc", "#5a6a9a", "#7ab8ff"),   # snow peaks
    ("#7a4a3a", "#2a0a0a", "#ffb01a"),   # volcanic sunset
]

MACHINE = (230, 270)      # art_chrome.machine
MACHINE_Y = 150           # machine centre above its stand
ARROW_Y = 520             # page arrows, in the sky over the road's ends
ARROW_X = 104             # from the page's edge
ARROW_CLASSIC_Y = 585


def page_tags(page):
    before = sum(len(p) for p in MAP_PAGES[:page])
    return MAP_TAGS[before:before + len(MAP_PAGES[page])]


def has_next(page):
    return page + 1 < PAGES_IN_USE


def has_before(page):
    # Page 0's way back leads to the classic lobby.
    return True


# ---------------------------------------------------------------- geometry
def page_path(page):
    """Control points of a page's road (y up) and its stretches.

    Big levels sit low on the road, where a machine has room above them;
    the road rises gently between them and leaves at the page's right edge.
    A page with a way back starts its first machine clear of the arrow.
    """
    entries = MAP_PAGES[page]
    rnd = random.Random(100 + page)
    counts = list(entries) if entries else [12, 12]
    total = sum(counts)
    x0, x1 = (330 if page > 0 and entries else 180), G.PAGE_W - 50
    xs = [x0]
    for c in counts:
        xs.append(xs[-1] + (x1 - x0) * c / float(total))
    lows = [rnd.uniform(130, 165) for _ in xs]
    ctrl = [(-80, lows[0] + 40)]
    for i in range(len(counts)):
        ctrl.append((xs[i], lows[i]))
        ctrl.append((xs[i] + (xs[i + 1] - xs[i]) * rnd.uniform(0.45, 0.55), rnd.uniform(310, 350)))
    ctrl.append((xs[-1], lows[-1]))
    # and leaves it on the right
    ctrl.append((G.PAGE_W + 100, lows[-1] + 60))
    return ctrl, counts


def catmull(ctrl, steps=24):
    pts = []
    p = [ctrl[0]] + ctrl + [ctrl[-1]]
    for i in range(1, len(p) - 2):
        p0, p1, p2, p3 = p[i - 1], p[i], p[i + 1], p[i + 2]
        for k in range(steps):
            t = k / float(steps)
            t2, t3 = t * t, t * t * t
            x = 0.5 * ((2 * p1[0]) + (-p0[0] + p2[0]) * t + (2 * p0[0] - 5 * p1[0] + 4 * p2[0] - p3[0]) * t2 +
                       (-p0[0] + 3 * p1[0] - 3 * p2[0] + p3[0]) * t3)
            y = 0.5 * ((2 * p1[1]) + (-p0[1] + p2[1]) * t + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1]) * t2 +
                       (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * t3)
            pts.append((x, y))
    pts.append(ctrl[-1])
    return pts


def resample(poly, n, start, end):
    """n points evenly spaced along poly between arc lengths start and end."""
    acc = [0.0]
    for a, b in zip(poly, poly[1:]):
        acc.append(acc[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    out = []
    j = 0
    for k in range(n):
        s = start + (end - start) * k / float(n)
        while j < len(acc) - 2 and acc[j + 1] < s:
            j += 1
        seg = acc[j + 1] - acc[j] or 1.0
        t = (s - acc[j]) / seg
        a, b = poly[j], poly[j + 1]
        out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return out


def page_geometry(page):
    ctrl, counts = page_path(page)
    poly = catmull(ctrl)
    acc = [0.0]
    for a, b in zip(poly, poly[1:]):
        acc.append(acc[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))

    def arc_at_x(x):
        for i, p in enumerate(poly):
            if p[0] >= x:
                return acc[i]
        return acc[-1]

    # the big levels are the control points low on the road
    big_x = [ctrl[1 + 2 * i][0] for i in range(len(counts) + 1)]
    points, bigs = [], []
    for k, c in enumerate(counts):
        a0, a1 = arc_at_x(big_x[k]), arc_at_x(big_x[k + 1])
        seg = resample(poly, c, a0, a1)
        if MAP_PAGES[page]:
            bigs.append(seg[0])
        points.extend(seg)
    return poly, points, bigs


def road_y(poly, x):
    return min(poly, key=lambda p: abs(p[0] - x))[1]


# ---------------------------------------------------------------- art
def build_art(svg, write, theme_module):
    """svg(rel, picture) writes a picture; write(rel, text) an SVG text."""
    import art_chrome as A
    import art_lobby as B
    for tag in MAP_TAGS:
        t = TAG_THEME[tag]
        svg("lobby/lobby_machine_%s.svg" % t, A.machine(t, theme_module(t)))
    svg("lobby/lobby_sign_coming_soon.svg", A.sign(["COMING", "SOON"]))
    for i in range(len(MAP_PAGES)):
        write("lobby/lobby_path_%d.svg" % (i + 1), lobby_path_svg(i))
    svg("lobby/lobby_lock_badge.svg", B.lock_badge())
    svg("lobby/lobby_level_plate.svg", B.level_plate())
    svg("lobby/lobby_download_badge.svg", B.download_badge())
    svg("lobby/lobby_focus_ring.svg", B.focus_ring())
    for forward, name in ((True, "next"), (False, "before")):
        svg("lobby/lobby_arrow_%s.svg" % name, B.arrow_button(forward, False))
        svg("lobby/lobby_arrow_%s_down.svg" % name, B.arrow_button(forward, True))
    svg("lobby/lobby_prom_frame.svg", B.prom_frame())
    for name, text in (("unlock", "UNLOCK NOW"), ("new_world", "NEW MACHINE"), ("coming_soon", "COMING SOON")):
        svg("lobby/lobby_title_%s.svg" % name, B.title(text))
    svg("lobby/lobby_unlock_icon.svg", B.unlock_icon())
    svg("lobby/lobby_soon_icon.svg", B.soon_icon())
    svg("lobby/lobby_dialog_rays.svg", B.rays())
    for name, pic in B.buttons().items():
        svg("lobby/%s.svg" % name, pic)


def lobby_path_svg(page):
    from svglib import Svg, OUT
    road, edge, dash = PATH_LOOK[page]
    poly, points, bigs = page_geometry(page)
    s = Svg(G.PAGE_W, G.H)
    d = "M" + " L".join("%s %s" % (r(x), r(G.H - y)) for x, y in poly)
    s.path(d, fill="none", stroke="#000000", sw=64, op=0.25, extra='transform="translate(0 10)"')
    s.path(d, fill="none", stroke=OUT, sw=58)
    s.path(d, fill="none", stroke=edge, sw=52)
    s.path(d, fill="none", stroke=road, sw=40)
    s.path(d, fill="none", stroke="#ffffff", sw=10, op=0.25, extra='transform="translate(0 -7)"')
    s.path(d, fill="none", stroke=dash, sw=4, op=0.6, extra='stroke-dasharray="14 22"')
    return s.render()


# ---------------------------------------------------------------- pages
def item(picture, pos, tag, selector, name, member=None, visible=True, children=None, comment=None,
         pressed=None, scale=None, anim=None):
    p = {"normal": picture, "selected": pressed or picture, "position": pos, "tag": tag, "selector": selector}
    if not visible:
        p["visible"] = False
    if scale is not None:
        p["scale"] = scale
    return node("MenuItemImage", name=name, member=member, props=p, children=children, comment=comment, anim=anim)


def lobby_bg_layout(page):
    root = node("main_menu_scene_bg", base="Layer", name="page_background",
                props={"size": [G.PAGE_W, G.H], "anchor": [0, 0]},
                children=[sprite("lobby_bg_%d.png" % (page + 1), [G.PAGE_W / 2, G.H / 2], name="background")])
    return Lo.document(root)


def big_level(i, tag, x, y):
    theme = TAG_THEME[tag]
    picture = "lobby_machine_%s.png" % theme
    mw, mh = MACHINE
    window = (104, 128)  # the machine's picture window, from its bottom left
    lock = item(picture, [0, MACHINE_Y], tag, "level_btn", "levellock%d" % i, member="levellock%d" % i,
                comment="locked: dimmed by the code, with the lock and the level it opens at",
                children=[sprite("lobby_lock_badge.png", list(window), name="lock", z=1),
                          sprite("lobby_level_plate.png", [mw / 2.0, 12], name="level_plate", z=1),
                          node("Node", name="level_at",
                               props={"position": [mw / 2.0 + 50, 14], "scale": 0.72, "z": 2})])
    download = item(picture, [0, MACHINE_Y], tag, "level_btn", "download%d" % i, member="download%d" % i,
                    visible=False, comment="queued or loading: the badge and the percentage",
                    children=[sprite("lobby_download_badge.png", list(window), name="badge", z=1),
                              node("Node", name="progress_at", props={"position": [mw / 2.0, 40], "scale": 0.8,
                                                                      "z": 2})])
    play = item(picture, [0, MACHINE_Y], tag, "level_btn", "levelplay%d" % i, member="levelplay%d" % i,
                visible=False)
    # above the marks of passed points (z 100, made by the code)
    return node("Node", name="big_level%d" % i, props={"position": rp(x, y + 34), "z": 110},
                comment="big level %d: tag %d, %s" % (i, tag, theme),
                children=[sprite("lobby_plinth.png", [0, 0], name="plinth"),
                          node("Menu", name="level_menu%d" % i, props={"position": [0, 0]},
                               children=[play, lock, download])])


def arrow(forward, classic=False):
    name = "next" if forward else "before"
    x = G.PAGE_W - ARROW_X if forward else ARROW_X
    # The first page's machine stands near its left edge: the way to the
    # classic lobby hangs above it.
    y = ARROW_CLASSIC_Y if classic else ARROW_Y
    picture = "classic" if classic else name
    bob = {"cue": {"position": keys((0, [x, y]), (0.6, [x + (10 if forward else -10), y]),
                                    (1.2, [x, y]), ease="sineInOut")}}
    return item("lobby_arrow_%s.png" % picture, [x, y], 0, "transfer_%s_btn" % name, "transfer_" + name,
                member="transfer_" + name, pressed="lobby_arrow_%s_down.png" % picture, anim=bob,
                comment="to the classic lobby" if classic else
                "to the %s page" % ("next" if forward else "previous"))


def lobby_scroll_layout(page):
    poly, points, bigs = page_geometry(page)
    kids = [sprite("lobby_path_%d.png" % (page + 1), [G.PAGE_W / 2, G.H / 2], name="road")]
    pts = [node("Sprite", props={"file": "lobby_level_point.png", "position": rp(x, y)}) for x, y in points]
    kids.append(node("Node", name="level_point", member="level_point", props={"position": [0, 0], "z": 1},
                     comment="level points in road order; passed ones get a marker at their position",
                     children=pts))
    for i, (tag, (x, y)) in enumerate(zip(page_tags(page), bigs)):
        kids.append(big_level(i + 1, tag, x, y))
    page_items = []
    if has_before(page):
        page_items.append(arrow(False, classic=page == 0))
    if has_next(page):
        page_items.append(arrow(True))
    elif MAP_PAGES[page]:
        # the end of the map: the sign stands where the next arrow would
        sx = G.PAGE_W - 190
        page_items.append(item("lobby_sign_coming_soon.png", rp(sx, road_y(poly, sx) + 190), 0, "coming_soon_btn",
                               "coming_soon", member="coming_soon", scale=0.72,
                               comment="more machines later: opens the coming-soon dialog"))
    else:
        sx = 700
        kids.append(node("Sprite", name="coming_soon_board",
                         props={"file": "lobby_sign_coming_soon.png", "position": rp(sx, road_y(poly, sx) + 120),
                                "z": -1}))
    if page == 0:
        fw, fh = 330, 230
        frame = node("Node", name="Prom_Node", member="Prom_Node", props={"position": [fw / 2.0, fh * 0.64]},
                     comment="the promoted game's picture goes here")
        page_items.append(item("lobby_prom_frame.png", [1290, 600], 99, "level_btn", "Prom", member="Prom",
                               visible=False, children=[frame], comment="promotion, shown when switched on"))
    if page_items:
        kids.append(node("Menu", name="page_menu", props={"position": [0, 0], "z": 120}, children=page_items))
    root = node("main_menu_scene_scroll_layer", base="Layer", name="page_map",
                props={"size": [G.PAGE_W, G.H], "anchor": [0, 0]}, children=kids)
    tl = [timeline("cue", 1.2, autoplay=True, chain="cue")] if (has_next(page) or has_before(page)) else None
    return Lo.document(root, tl)


# ---------------------------------------------------------------- dialogs
FULL = {"width": 100, "height": 100, "widthUnit": "percent", "heightUnit": "percent"}
PANEL_SCALE = 1.12        # ui_panel_small is 600 x 400
GOLD_FONT = "gold_font_42pt.fnt"
TEXT_FONT = "notice_font.fnt"


def text(s, pos, name=None, member=None, font=TEXT_FONT, scale=None, anchor=(0.5, 0.5)):
    p = {"fntFile": font, "text": s, "position": pos, "anchor": list(anchor)}
    if scale is not None:
        p["scale"] = scale
    return node("LabelBMFont", name=name, member=member, props=p)


def dialog(loader, title, body, buttons, comment):
    """A shaded screen with a panel in the middle: title ribbon on top, the
    body, and a menu "menu_btn" with the buttons. It pops up on load."""
    shade = node("LayerColor", name="shade", props={"color": [12, 4, 20, 170], "size": FULL},
                 anim={"appear": {"opacity": keys((0, 0), (0.2, 170))}})
    menu = node("Menu", name="menu_btn", member="menu_btn", props={"position": [0, 0], "touchPriority": -141},
                children=buttons)
    panel = node("Node", name="panel", props={"position": pct(50, 50)},
                 anim={"appear": {"scale": keys((0, 0.6), (0.18, 1.06), (0.28, 1.0), ease="quadOut")}},
                 children=[sprite("ui_panel_small.png", [0, 0], name="panel_face", scale=PANEL_SCALE),
                           sprite("ui_title_ribbon.png", [0, 214], name="ribbon"),
                           sprite("lobby_title_%s.png" % title, [0, 224], name="title")] + body + [menu])
    root = node(loader, base="Layer", name=loader, props={"size": FULL}, comment=comment, children=[shade, panel])
    return Lo.document(root, [timeline("appear", 0.28, autoplay=True)])


def unlock_layout():
    cx = 112  # the column right of the icon
    body = [
        sprite("lobby_unlock_icon.png", [-214, 30], name="icon", scale=0.78),
        text("Open this machine now", [cx, 122], name="line1"),
        sprite("lobby_level_plate.png", [cx, 66], name="level_plate", scale=1.1),
        text("1", [cx + 54, 66], name="unlock_level1", member="unlock_level1", font=GOLD_FONT, scale=0.72),
        text("Your level becomes", [cx + 62, 12], name="line2", anchor=(1, 0.5)),
        text("1", [cx + 72, 13], name="unlock_level2", member="unlock_level2", font=GOLD_FONT, scale=0.7,
             anchor=(0, 0.5)),
        sprite("ui_value_box.png", [cx, -50], name="price_box", scale=[0.78, 0.9]),
        sprite("top_diamond.png", [cx - 96, -50], name="price_icon", scale=0.8),
        text("0", [cx + 24, -48], name="unlock_gems", member="unlock_gems", font=GOLD_FONT, scale=0.8),
    ]
    buttons = [
        item("lobby_btn_unlock.png", [0, -146], 1, "button_ok", "ok", pressed="lobby_btn_unlock_down.png",
             comment="Return: pays and opens"),
        item("close_game.png", [292, 186], 2, "button_close", "close", pressed="close_game_down.png",
             scale=0.8, comment="Escape: closes"),
    ]
    return dialog("unlock_layer", "unlock", body, buttons, "open a machine early for diamonds")


def new_world_layout():
    body = [
        node("Sprite", name="rays", props={"file": "lobby_dialog_rays.png", "position": [0, 34], "scale": 0.62,
                                           "additive": True},
             anim={"idle": {"rotation": keys((0, 0), (12, 360))}}),
        sprite("lobby_machine_Tamboro.png", [0, 34], name="machine", member="machine", scale=0.78),
        text("is open on the map!", [0, -90], name="line1"),
    ]
    buttons = [
        item("lobby_btn_play_now.png", [-140, -150], 1, "button", "go", pressed="lobby_btn_play_now_down.png",
             comment="tag 1, Return: to the map page of the new machine"),
        item("lobby_btn_later.png", [140, -150], 2, "button", "later", pressed="lobby_btn_later_down.png",
             comment="tag 2, Escape: closes"),
    ]
    doc = dialog("new_world_unlocked_layer", "new_world", body, buttons, "a new machine was reached")
    doc["timelines"] = [timeline("appear", 0.28, autoplay=True, chain="idle"), timeline("idle", 12, chain="idle")]
    return doc


def coming_soon_layout():
    body = [
        sprite("lobby_soon_icon.png", [0, 50], name="icon", scale=0.95),
        text("New machines are on their way.", [0, -66], name="line1"),
        text("Keep spinning!", [0, -100], name="line2"),
    ]
    buttons = [item("lobby_btn_ok.png", [0, -158], 1, "button", "ok", pressed="lobby_btn_ok_down.png",
                    comment="Return or Escape: closes")]
    return dialog("coming_soon_layer", "coming_soon", body, buttons, "the end of the map")


def build_layouts(put):
    for p in range(len(MAP_PAGES)):
        put("MainMenuSceneBg%d" % (p + 1), lobby_bg_layout(p))
        put("MainMenuSceneScrollLayer%d" % (p + 1), lobby_scroll_layout(p))
    put("UnlockCharacterLayer", unlock_layout())
    put("NewWorldUnlock", new_world_layout())
    put("ComingSoonLayer", coming_soon_layout())
