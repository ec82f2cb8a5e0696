"""The classic lobby and the download dialog: the hall behind the classic
machines, the page with the four cabinets on their stage, and the dialog
that offers a machine's download, with the pictures drawn for them.

Conventions the lobby's code relies on (Classes/lobby):
  - "game_node_levels" holds one node per machine, tagged tag - 1 (tags
    1-4), placed so its origin is the bottom of the cabinet's window; each
    holds its cabinet sprite "spr_level<tag>", tagged tag - 1. The code
    adds the lock and download overlays to the machine's node.
  - "menu" holds the way to the video lobby (selector "transfer_next_btn");
    "Prom_Node" holds the promotion picture.
  - The download dialog binds "machine_name" and the buttons' selectors
    "pressOk" (tag 1) and "pressCancel" (tag 2).
"""

import geometry as G
import layout as Lo
from layout import node, sprite, pct, rp, timeline, keys
from svglib import Svg, OUT, light, dark, rrect_path
import letters as L
import parts as P

PAGE_W = 2400
MACHINE = (300, 400)        # cabinet picture
WINDOW_Y = 40               # the window's middle above the cabinet's middle
WINDOW_H = 124
# The machine's node stands at the window's bottom edge: the overlays the
# code adds there rise over the reels and hang their text below them,
# leaving the marquee's name in view.
ORIGIN_DROP = WINDOW_H / 2.0 - WINDOW_Y
MACHINE_Y = 352             # cabinet middle on the page
MACHINE_X = [420, 940, 1460, 1980]
LOCK = 240                  # drawn at 0.5
DOWNLOAD = 132

# Tag -> the marquee's words, the cabinet's colour, what its reels show.
MACHINES = {
    1: (["JACKPOT"], "#d8283a", [("7", L.RED), ("JACK", L.GOLD), ("7", L.RED)]),
    2: (["BONUS"], "#7a2ac8", [("BAR", L.SILVER), ("BONUS", L.GOLD), ("BAR", L.SILVER)]),
    3: (["FIVE", "FREE"], "#1f9a4a", [("WILD", L.GOLD), ("5", L.GREEN), ("WILD", L.GOLD)]),
    4: (["SEVEN", "PAY"], "#2a5ad8", [("7", L.BLUE), ("7", L.BLUE), ("7", L.BLUE)]),
}


# ---------------------------------------------------------------- art
def hall():
    """The hall behind the classic cabinets: a deep red wall with gold
    pilasters, a string of bulbs under the ceiling and warm light from above."""
    w, h = G.FULL_W, G.H
    s = Svg(w, h)
    s.rect(0, 0, w, h, 0, fill=s.lin([(0, "#3a0814"), (0.45, "#6a1024"), (0.8, "#2a0610"), (1, "#12030a")]),
           stroke=None)
    # quilted wall
    for y in range(120, 560, 80):
        for x in range((y // 80 % 2) * 60, w, 120):
            s.poly([(x, y - 40), (x + 60, y), (x, y + 40), (x - 60, y)], fill="#ffffff", stroke=None, op=0.035)
    for x in range(90, w, 260):
        s.rect(x - 14, 96, 28, 500, 4, fill=s.lin([(0, "#fff2a0"), (0.5, "#c48a1a"), (1, "#6a3a06")],
                                                   0, 0, 1, 0), stroke=OUT, sw=2.5, op=0.85)
        s.rect(x - 24, 86, 48, 18, 4, fill=s.gold(), stroke=OUT, sw=2.5)
        s.rect(x - 24, 588, 48, 18, 4, fill=s.gold(), stroke=OUT, sw=2.5)
    s.ellipse(w / 2.0, 60, w * 0.5, 300, fill=s.rad([(0, "#ffd98a", 0.35), (1, "#ffd98a", 0)]), stroke=None)
    # ceiling bulbs, hung in shallow swags
    for i in range(0, w + 1, 40):
        y = 74 + 14 * abs(((i // 40) % 6) - 3) / 3.0
        s.circle(i, y, 7, fill=s.ball("#fff6a0" if (i // 40) % 2 else "#ffb04a"), stroke=OUT, sw=1.5)
    s.rect(0, 0, w, 60, 0, fill=s.lin([(0, "#12030a"), (1, "#3a0814")]), stroke=None)
    s.rect(0, 56, w, 8, 0, fill=s.gold(), stroke=OUT, sw=2)
    # floor
    s.rect(0, 600, w, h - 600, 0, fill=s.lin([(0, "#2a0a30"), (1, "#0a0210")]), stroke=None)
    for x in range(-200, w + 200, 90):
        s.path("M%d 600L%d %d" % (x + 45, x - 160, h), fill="none", stroke="#ffd98a", sw=2, op=0.08)
    s.rect(0, 596, w, 8, 0, fill=s.gold(), stroke=OUT, sw=2)
    return s


def stage():
    """The long stage the cabinets stand on, across the whole page."""
    w, h = PAGE_W, 170
    s = Svg(w, h)
    s.path(rrect_path(0, 24, w, h - 24, 10), fill="#000000", stroke=None, op=0.35)
    s.path(rrect_path(0, 10, w, 46, 8), fill=s.gold(), stroke=OUT, sw=3.5)
    s.rect(0, 52, w, h - 52, 0, fill=s.lin([(0, "#a0142a"), (0.5, "#6a0a1a"), (1, "#2a0410")]), stroke=OUT, sw=3)
    for x in range(30, w, 60):
        s.circle(x, 33, 8, fill=s.ball("#fff6a0" if (x // 60) % 2 else "#ffffff"), stroke=OUT, sw=1.5)
    for x in range(0, w, 120):
        s.rect(x + 10, 70, 100, h - 90, 8, fill="#ffffff", stroke=None, op=0.05)
    return s


def cabinet(tag):
    """A retro three-reel cabinet: marquee with its name, chrome rim, a
    window with three reels, the lever on its right."""
    words, col, reels = MACHINES[tag]
    w, h = MACHINE
    s = Svg(w, h)
    cx = 140
    # lever
    s.path("M268 250V150", fill="none", stroke=OUT, sw=10)
    s.path("M268 250V150", fill="none", stroke=s.silver(), sw=6)
    s.circle(268, 144, 14, fill=s.ball("#e0203a"), stroke=OUT, sw=3)
    s.rect(252, 236, 30, 44, 6, fill=s.silver(), stroke=OUT, sw=3)
    # body
    s.path(rrect_path(20, 104, 250, 288, 26), fill="#000000", stroke=None, op=0.35)
    s.path(rrect_path(12, 96, 256, 290, 26), fill=s.silver(), stroke=OUT, sw=4)
    s.path(rrect_path(24, 108, 232, 266, 18), fill=s.lin([(0, light(col, 0.35)), (0.5, col), (1, dark(col, 0.55))]),
           stroke=dark(col, 0.6), sw=2.5)
    # window with three reels; its middle is WINDOW_Y above the picture's middle
    wy = h / 2.0 - WINDOW_Y
    s.path(rrect_path(34, wy - WINDOW_H / 2.0, 212, WINDOW_H, 12), fill=s.gold(), stroke=OUT, sw=3.5)
    for i, (word, style) in enumerate(reels):
        x = 44 + i * 66
        s.rect(x, wy - 52, 60, 104, 6, fill=s.lin([(0, "#bdb4a0"), (0.2, "#fbf6ea"), (0.8, "#fbf6ea"),
                                                      (1, "#bdb4a0")]), stroke=OUT, sw=2.5)
        L.word(s, word, x + 30, wy, 40 if len(word) == 1 else 22, style=style, max_width=52, depth=0.05)
    s.rect(40, wy - 2, 200, 4, 2, fill="#e0203a", stroke=None, op=0.7)
    s.path("M40 %sH240V%sQ140 %s 40 %sZ" % (wy - 56, wy - 26, wy - 14, wy - 26), fill="#ffffff", stroke=None,
           op=0.16)
    # buttons and the coin tray
    for i, bc in enumerate(("#2fb84a", "#f2c41a", "#e0203a")):
        s.circle(96 + i * 44, 300, 12, fill=s.ball(bc), stroke=OUT, sw=2.5)
    s.path(rrect_path(64, 330, 152, 32, 10), fill=s.lin([(0, "#12061e"), (1, "#3a1a4a")]), stroke=OUT, sw=3)
    P.coin(s, 140, 346, 10)
    # marquee
    s.path("M6 104Q6 8 %d 6Q274 8 274 104Z" % cx, fill=s.gold(), stroke=OUT, sw=4)
    s.path("M20 98Q22 22 %d 19Q258 22 260 98Z" % cx,
           fill=s.lin([(0, "#fff6e0"), (0.5, light(col, 0.6)), (1, light(col, 0.2))]), stroke=dark(col, 0.5), sw=2.5)
    import math
    for i in range(11):
        a = math.radians(180 + i * 18)
        s.circle(cx + 122 * math.cos(a), 100 + 84 * math.sin(a), 5.5, fill=s.ball("#fff6a0"), stroke=OUT, sw=1.2)
    if len(words) == 1:
        L.word(s, words[0], cx, 66, 36, style=L.RED if tag != 4 else L.BLUE, max_width=200, depth=0.06)
    else:
        L.word(s, words[0], cx, 50, 28, style=L.GOLD, max_width=180, depth=0.05)
        L.word(s, words[1], cx, 82, 26, style=L.RED, max_width=160, depth=0.05)
    # base
    s.path(rrect_path(8, 378, 264, 18, 6), fill=s.gold(), stroke=OUT, sw=3)
    return s


def lock():
    """A big padlock on a dark medallion over a locked cabinet."""
    n = LOCK
    s = Svg(n, n, 100, 100)
    s.circle(51, 53, 44, fill="#000000", stroke=None, op=0.45)
    s.circle(50, 50, 44, fill=s.gold(), stroke=OUT, sw=3)
    s.circle(50, 50, 37, fill=s.rad([(0, "#5a2a3a"), (0.7, "#2a0a18"), (1, "#12040a")], 0.5, 0.35, 0.7),
             stroke="#3a0a1a", sw=2)
    s.path("M36 50V38C36 20 64 20 64 38V50", fill="none", stroke=OUT, sw=12)
    s.path("M36 50V38C36 20 64 20 64 38V50", fill="none", stroke=s.silver(), sw=6.5)
    s.path(rrect_path(27, 46, 46, 34, 7), fill=s.gold(), stroke=OUT, sw=3)
    s.path(rrect_path(32, 50, 36, 8, 4), fill="#ffffff", stroke=None, op=0.3)
    s.circle(50, 61, 5, fill="#3a2206", stroke=None)
    s.path("M47.7 62H52.3L53.6 72H46.4Z", fill="#3a2206", stroke=None)
    s.path("M25 34Q50 10 75 34Q50 25 25 34Z", fill="#ffffff", stroke=None, op=0.18)
    return s


def download_mark():
    """A blue medallion with an arrow into a tray: the machine downloads."""
    n = DOWNLOAD
    s = Svg(n, n, 100, 100)
    c = "#2a7ad8"
    s.circle(51, 53, 45, fill="#000000", stroke=None, op=0.4)
    s.circle(50, 50, 45, fill=s.gold(), stroke=OUT, sw=3)
    s.circle(50, 50, 37, fill=s.rad([(0, light(c, 0.45)), (0.6, c), (1, dark(c, 0.5))], 0.5, 0.35, 0.7),
             stroke=dark(c, 0.6), sw=2)
    s.path("M28 58V70H72V58", fill="none", stroke=OUT, sw=10)
    s.path("M28 58V70H72V58", fill="none", stroke="#ffffff", sw=4.5)
    s.path("M43 22H57V44H67L50 62L33 44H43Z", fill="#ffffff", stroke=OUT, sw=3)
    s.path("M25 34Q50 10 75 34Q50 25 25 34Z", fill="#ffffff", stroke=None, op=0.25)
    return s


def title():
    """CLASSIC SLOTS on a bulb-lit marquee."""
    w, h = 620, 120
    s = Svg(w, h)
    s.path(rrect_path(8, 14, w - 12, h - 18, 50), fill="#000000", stroke=None, op=0.4)
    s.path(rrect_path(4, 6, w - 12, h - 18, 50), fill=s.gold(), stroke=OUT, sw=4)
    s.path(rrect_path(18, 18, w - 40, h - 42, 38), fill=s.lin([(0, "#5a0a1a"), (1, "#1a0208")]), stroke=OUT, sw=2)
    for i in range(16):
        s.circle(40 + i * (w - 92) / 15.0, 12, 5, fill=s.ball("#fff6a0"), stroke=OUT, sw=1.2)
        s.circle(40 + i * (w - 92) / 15.0, h - 18, 5, fill=s.ball("#fff6a0"), stroke=OUT, sw=1.2)
    L.word(s, "CLASSIC SLOTS", w / 2.0 - 4, h / 2.0 - 4, 46, style=L.GOLD, max_width=w - 90, depth=0.07)
    return s


def download_icon():
    """The download dialog's picture: a cloud with an arrow coming down."""
    s = Svg(220, 200, 110, 100)
    s.circle(55, 52, 46, fill=s.rad([(0, "#fff2b0", 0.6), (1, "#fff2b0", 0)]), stroke=None)
    cloud = ("M26 62C14 62 10 50 18 43C16 32 28 26 36 31C40 20 56 18 62 28C70 22 84 28 82 40C92 42 94 60 82 62Z")
    s.path(cloud, fill="#000000", stroke=None, op=0.3, extra='transform="translate(1.5 3)"')
    s.path(cloud, fill=s.lin([(0, "#ffffff"), (1, "#b8d8f4")]), stroke=OUT, sw=3)
    s.path("M49 38H61V62H70L55 80L40 62H49Z", fill=s.lin([(0, "#7ad0ff"), (1, "#1a5ab0")]), stroke=OUT, sw=3)
    s.path("M30 86H80", fill="none", stroke=OUT, sw=7)
    s.path("M30 86H80", fill="none", stroke=s.gold(), sw=3.5)
    P.sparkle(s, 90, 24, 7)
    P.sparkle(s, 14, 30, 6)
    return s


def build_art(svg):
    import art_lobby as B
    from gen_ui import pill_button
    svg("classic_lobby/classic_lobby_hall.svg", hall())
    svg("classic_lobby/classic_lobby_stage.svg", stage())
    svg("classic_lobby/classic_lobby_title.svg", title())
    svg("classic_lobby/classic_lobby_lock.svg", lock())
    svg("classic_lobby/classic_lobby_download.svg", download_mark())
    for tag in MACHINES:
        svg("classic_lobby/classic_lobby_machine_%d.svg" % tag, cabinet(tag))
    for name, forward, word in (("classic", False, "CLASSIC"), ("video", False, "VIDEO")):
        svg("classic_lobby/lobby_arrow_%s.svg" % name, B.arrow_button(forward, False, word))
        svg("classic_lobby/lobby_arrow_%s_down.svg" % name, B.arrow_button(forward, True, word))
    svg("classic_lobby/lobby_title_download.svg", B.title("DOWNLOAD"))
    svg("classic_lobby/lobby_download_icon.svg", download_icon())
    svg("classic_lobby/lobby_btn_download.svg", pill_button("DOWNLOAD", "#2fb84a", False))
    svg("classic_lobby/lobby_btn_download_down.svg", pill_button("DOWNLOAD", "#2fb84a", True))


# ---------------------------------------------------------------- layouts
FULL = {"width": 100, "height": 100, "widthUnit": "percent", "heightUnit": "percent"}


def background_layout():
    root = node("game_screen_common", base="Layer", name="classic_hall", props={"size": FULL},
                comment="behind the classic page; it does not scroll",
                children=[sprite("classic_lobby_hall.png", pct(50, 50), name="hall", scale=1.04)])
    return Lo.document(root)


def page_layout():
    import lobby_map as M
    machines = []
    for i, tag in enumerate(sorted(MACHINES)):
        cab = node("Sprite", name="spr_level%d" % tag, member="spr_level%d" % tag,
                   props={"file": "classic_lobby_machine_%d.png" % tag, "position": [0, ORIGIN_DROP], "tag": tag - 1})
        machines.append(node("Node", name="machine%d" % tag,
                             props={"position": rp(MACHINE_X[i], MACHINE_Y - ORIGIN_DROP), "tag": tag - 1},
                             comment="classic tag %d; its origin is the bottom of the cabinet's window" % tag,
                             children=[cab]))
    levels = node("Node", name="game_node_levels", member="game_node_levels", props={"position": [0, 0], "z": 10},
                  children=machines)
    video = M.item("lobby_arrow_video.png", [104, 560], 0, "transfer_next_btn", "transfer_next", member="transfer_next",
                   pressed="lobby_arrow_video_down.png", comment="to the video lobby (Escape too)",
                   anim={"cue": {"position": keys((0, [104, 560]), (0.6, [94, 560]), (1.2, [104, 560]),
                                                  ease="sineInOut")}})
    prom = node("Node", name="Prom_Node", member="Prom_Node", props={"position": [PAGE_W - 300, 560],
                                                                      "visible": False},
                comment="the promoted game's picture goes here")
    kids = [
        sprite("classic_lobby_stage.png", [PAGE_W / 2.0, 85], name="stage"),
        node("Sprite", name="title", props={"file": "classic_lobby_title.png", "position": [685, 628]},
             anim={"cue": {"scale": keys((0, 1.0), (0.6, 1.03), (1.2, 1.0), ease="sineInOut")}}),
        levels,
        node("Menu", name="menu", member="menu", props={"position": [0, 0], "z": 20}, children=[video]),
        prom,
    ]
    root = node("game_screen_common", base="Layer", name="classic_page",
                props={"size": [PAGE_W, G.H], "anchor": [0, 0]}, children=kids)
    return Lo.document(root, [timeline("cue", 1.2, autoplay=True, chain="cue")])


def download_layout():
    import lobby_map as M
    body = [
        sprite("lobby_download_icon.png", [-196, 24], name="icon", scale=0.9),
        M.text("", [96, 96], name="machine_name", member="machine_name", font=M.GOLD_FONT, scale=0.8),
        M.text("is not on your device yet.", [96, 40], name="line1"),
        M.text("Download it now?", [96, -4], name="line2"),
    ]
    buttons = [
        M.item("lobby_btn_download.png", [-140, -150], 1, "pressOk", "ok", pressed="lobby_btn_download_down.png",
               comment="tag 1, Return: downloads, or queues it behind the one under way"),
        M.item("lobby_btn_later.png", [140, -150], 2, "pressCancel", "later", pressed="lobby_btn_later_down.png",
               comment="tag 2, Escape: closes"),
    ]
    return M.dialog("DownloadLayer", "download", body, buttons, "a machine that is not on the device yet")


def build_layouts(put):
    put("GameScreenCommonScroll1", background_layout())
    put("GameScreenClassicalScroll1", page_layout())
    put("DownloadLayer", download_layout())
