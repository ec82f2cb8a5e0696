"""The desktop platform's dialogs (DesktopDialog in Classes/bridge): a test
purchase, a sign-in to a social service, an interstitial stand-in and a
rewarded video's countdown, with the pictures drawn for them.

Every dialog's members belong to the owner (the dialog), which also gives the
buttons of "dialog_menu" their handler, so the files name no selector and load
on their own. Buttons carry their tags:
1 accepts (Buy, Sign in), 2 cancels. The texts are the code's; what the
files hold is what a reviewer sees in the contact sheet.
"""

import layout as Lo
from layout import node, sprite, pct
from svglib import Svg, OUT, light, dark, rrect_path
import letters as L

ART = "dialogs/"
FULL_SIZE = {"width": 100, "height": 100, "widthUnit": "percent", "heightUnit": "percent"}
GOLD_FONT = "gold_font_42pt.fnt"
SILVER_FONT = "silver_font_42pt.fnt"
TEXT_FONT = "notice_font.fnt"
NOTE_FONT = "screen_caption_font.fnt"


# ---------------------------------------------------------------- art
def test_stamp():
    """A red ribbon stamped TEST ONLY, tilted over the panel's corner."""
    w, h = 240, 96
    s = Svg(w, h)
    s.group("rotate(-8 %d %d)" % (w / 2, h / 2))
    s.path(rrect_path(14, 20, w - 24, h - 36, 10), fill="#000000", stroke=None, op=0.3)
    s.path(rrect_path(10, 14, w - 24, h - 36, 10), fill=s.lin([(0, "#ff7a5a"), (0.5, "#d8283a"), (1, "#7a0614")]),
           stroke=OUT, sw=3.5)
    s.path(rrect_path(18, 21, w - 40, h - 50, 6), fill="none", stroke="#fff4b8", sw=2, op=0.7)
    L.word(s, "TEST ONLY", w / 2.0 - 2, h / 2.0 - 4, 30, style=L.WHITE, max_width=w - 60, depth=0.04)
    s.end()
    return s


def ad_screen():
    """The interstitial's stand-in picture: a little screen on a gold stand
    reading AD, lit from the top like every raised surface."""
    w, h = 420, 260
    col = "#2a5ad8"
    s = Svg(w, h)
    s.path(rrect_path(18, 16, w - 28, h - 48, 26), fill="#000000", stroke=None, op=0.3)
    s.path(rrect_path(10, 8, w - 28, h - 48, 26), fill=s.gold(), stroke=OUT, sw=4)
    s.path(rrect_path(28, 26, w - 64, h - 84, 16),
           fill=s.rad([(0, light(col, 0.45)), (0.7, col), (1, dark(col, 0.55))]), stroke=dark(col, 0.6), sw=2.5)
    s.path(rrect_path(36, 32, w - 80, (h - 84) * 0.42, 12), fill="#ffffff", stroke=None, op=0.18)
    L.word(s, "AD", w / 2.0 - 4, (h - 48) / 2.0 + 6, 92, style=L.GOLD, max_width=w - 140, depth=0.06)
    s.rect(w / 2.0 - 60, h - 40, 120, 26, 8, fill=s.gold(), stroke=OUT, sw=3)
    return s


def video_screen():
    """The rewarded video's stand-in: a wide screen on the gold frame with a
    big play button and a strip of film along its foot."""
    w, h = 460, 270
    col = "#7a1ab8"
    s = Svg(w, h)
    s.path(rrect_path(18, 16, w - 28, h - 28, 26), fill="#000000", stroke=None, op=0.3)
    s.path(rrect_path(10, 8, w - 28, h - 28, 26), fill=s.gold(), stroke=OUT, sw=4)
    s.path(rrect_path(28, 26, w - 64, h - 64, 16),
           fill=s.rad([(0, light(col, 0.4)), (0.7, col), (1, dark(col, 0.6))]), stroke=dark(col, 0.6), sw=2.5)
    s.path(rrect_path(36, 32, w - 80, (h - 64) * 0.4, 12), fill="#ffffff", stroke=None, op=0.15)
    cx, cy = w / 2.0 - 4, (h - 28) / 2.0 - 6
    s.circle(cx + 3, cy + 4, 58, fill="#000000", stroke=None, op=0.3)
    s.circle(cx, cy, 58, fill=s.gold(), stroke=OUT, sw=4)
    s.circle(cx, cy, 46, fill=s.rad([(0, "#ff7a9a"), (1, "#b0104a")]), stroke=dark("#b0104a", 0.5), sw=2.5)
    s.poly([(cx - 16, cy - 26), (cx - 16, cy + 26), (cx + 28, cy)], fill="#fff8e0", stroke=OUT, sw=3)
    # the film strip
    y = h - 66
    s.rect(40, y, w - 88, 22, 4, fill="#12061e", stroke=None, op=0.85)
    for i in range(14):
        s.rect(48 + i * 27, y + 6, 14, 10, 2, fill="#fff4dc", stroke=None, op=0.7)
    return s


def shade_picture():
    """A plain dark square the dialogs stretch over the screen behind them."""
    s = Svg(16, 16)
    s.rect(0, 0, 16, 16, 0, fill="#0e060a", stroke=None)
    return s


def build_art(svg):
    svg(ART + "platform_shade.svg", shade_picture())
    svg(ART + "platform_test_stamp.svg", test_stamp())
    svg(ART + "platform_ad_screen.svg", ad_screen())
    svg(ART + "platform_video_screen.svg", video_screen())


# ---------------------------------------------------------------- layouts
def owned(n):
    n["memberTarget"] = "owner"
    return n


def label(text, pos, font, member, width=None, scale=None, anchor=(0.5, 0.5)):
    p = {"fntFile": font, "text": text, "position": pos, "anchor": list(anchor)}
    # A box wider than the text: a text box cut to its own width can lose its
    # last glyph at some scales.
    if width:
        p["width"] = width
        p["alignment"] = "center"
    if scale:
        p["scale"] = scale
    return owned(node("LabelBMFont", name=member, member=member, props=p))


def button(picture, pos, tag, member, word, name):
    item = node("MenuItemImage", name=name,
                props={"normal": picture + ".png", "selected": picture + "_down.png", "position": pos, "tag": tag},
                children=[label(word, [130, 47], SILVER_FONT, member, scale=0.62)])
    return item


def shade(alpha):
    # A stretched picture: it dims the screen the same on every renderer.
    return sprite("platform_shade.png", pct(50, 50), name="shade", scale=[120, 56], opacity=alpha)


def buttons(accept, cancel, y):
    return owned(node("Menu", name="dialog_menu", member="dialog_menu", props={"position": [0, 0]},
                      comment="tag 1 accepts (Return), tag 2 cancels (Escape)",
                      children=[button("ui_btn_blank_green", [-150, y], 1, "dialog_accept", accept, "accept"),
                                button("ui_btn_blank_red", [150, y], 2, "dialog_cancel", cancel, "cancel")]))


def pop_in():
    keys = [{"time": 0, "value": 0.7, "ease": "backOut"}, {"time": 0.25, "value": 1}]
    return {"open": {"scale": keys}}


def document(root):
    return Lo.document(root, [{"name": "open", "duration": 0.25, "autoplay": True}])


def purchase_layout():
    panel = node("Node", name="dialog_panel", props={"position": pct(50, 50)}, anim=pop_in(), children=[
        sprite("ui_panel_small.png", [0, 0], name="panel"),
        sprite("ui_title_ribbon.png", [0, 196], name="ribbon", scale=0.82),
        label("BUY", [0, 202], GOLD_FONT, "dialog_title", scale=0.9),
        owned(sprite("coin_pile.png", [-190, 62], name="dialog_icon_coins", member="dialog_icon_coins")),
        owned(sprite("top_diamond.png", [-190, 62], name="dialog_icon_diamonds", member="dialog_icon_diamonds",
                     scale=1.6, visible=False)),
        label("1,200,000 coins", [50, 92], TEXT_FONT, "dialog_text", width=380),
        label("$4.99", [50, 26], GOLD_FONT, "dialog_price"),
        label("TEST PURCHASE - NOTHING IS CHARGED", [0, -52], NOTE_FONT, "dialog_note", width=540),
        sprite("platform_test_stamp.png", [215, 150], name="stamp", scale=0.62),
        buttons("BUY", "CANCEL", -128),
    ])
    root = node("Node", name="platform_purchase", props={"size": FULL_SIZE}, children=[shade(170), panel])
    return document(root)


def sign_in_layout():
    panel = node("Node", name="dialog_panel", props={"position": pct(50, 50)}, anim=pop_in(), children=[
        sprite("ui_panel_small.png", [0, 0], name="panel"),
        sprite("ui_title_ribbon.png", [0, 196], name="ribbon", scale=0.82),
        label("SIGN IN", [0, 202], GOLD_FONT, "dialog_title", scale=0.9),
        sprite("star.png", [0, 90], name="star", scale=1.1),
        label("Sign in to Facebook?", [0, 20], TEXT_FONT, "dialog_text", width=500),
        label("TEST SIGN-IN - NO ACCOUNT IS USED", [0, -52], NOTE_FONT, "dialog_note", width=540),
        sprite("platform_test_stamp.png", [215, 150], name="stamp", scale=0.62),
        buttons("SIGN IN", "CANCEL", -128),
    ])
    root = node("Node", name="platform_sign_in", props={"size": FULL_SIZE}, children=[shade(170), panel])
    return document(root)


def interstitial_layout():
    panel = node("Node", name="dialog_panel", props={"position": pct(50, 50)}, anim=pop_in(), children=[
        sprite("ui_panel.png", [0, 0], name="panel"),
        sprite("ui_title_ribbon.png", [0, 296], name="ribbon"),
        label("ADVERTISEMENT", [0, 304], GOLD_FONT, "dialog_title"),
        sprite("platform_ad_screen.png", [0, 90], name="ad_screen"),
        label("An interstitial would show here.", [0, -92], TEXT_FONT, "dialog_text", width=760),
        label("TEST AD - NOTHING IS SHOWN ON THE DESKTOP", [0, -150], NOTE_FONT, "dialog_note", width=760),
        label("3", [0, -222], GOLD_FONT, "dialog_countdown", scale=1.3),
    ])
    root = node("Node", name="platform_interstitial", props={"size": FULL_SIZE}, children=[shade(215), panel])
    return document(root)


def video_layout():
    stop = owned(node("Menu", name="dialog_menu", member="dialog_menu", props={"position": [0, 0]},
                      comment="tag 2 stops the video with no reward (Escape); Return does nothing",
                      children=[button("ui_btn_blank_red", [0, -248], 2, "dialog_cancel", "STOP", "cancel")]))
    panel = node("Node", name="dialog_panel", props={"position": pct(50, 50)}, anim=pop_in(), children=[
        sprite("ui_panel.png", [0, 0], name="panel"),
        sprite("ui_title_ribbon.png", [0, 296], name="ribbon"),
        label("FREE COINS", [0, 304], GOLD_FONT, "dialog_title"),
        sprite("platform_video_screen.png", [0, 100], name="video_screen"),
        label("Watch the video to the end for your free coins.", [0, -62], TEXT_FONT, "dialog_text", width=760),
        label("TEST VIDEO - ESCAPE STOPS IT, WITH NO REWARD", [0, -112], NOTE_FONT, "dialog_note", width=760),
        label("5", [0, -170], GOLD_FONT, "dialog_countdown", scale=1.3),
        sprite("platform_test_stamp.png", [330, 250], name="stamp", scale=0.62),
        stop,
    ])
    root = node("Node", name="platform_video", props={"size": FULL_SIZE}, children=[shade(215), panel])
    return document(root)


def layouts():
    return {"PlatformPurchase": purchase_layout(), "PlatformSignIn": sign_in_layout(),
            "PlatformInterstitial": interstitial_layout(), "PlatformVideo": video_layout()}
