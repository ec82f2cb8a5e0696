"""The win presentation's layouts and particles: the big, mega, five-of-a-kind,
free-spins, free-spins-over and level-up overlays, the coin rains, the win
frames round winning cells and the themes' wild and square effects.

What the screens' code relies on:
  - Each overlay's root class is the loader name its class registers
    (BigAndMegaLayer, FiveOfKind, FreeSpins, FreespinOver, level_up), with
    an engine base so the file also loads on its own. The root fills the
    window; the picture is centred on it.
  - Members: "win_num" (game-font label, hidden by the code, which puts its
    own counter into "lab_node"), "lab_node", "coin_particle" (at the
    window centre: the coin layers place their emitters from there),
    "menu_share" (hidden until the code shows it) with the items whose
    selectors are "buttonshare" and "buttonclose"; "freenum" (sprite);
    the level-up labels "reward_gradits", "higher_max_bet",
    "lab_level_num" and the sprite "spr_level_num".
  - Timelines: the counting overlays' "intro" fires "Grow_Num" when the
    plate has landed and then chains to a "loop"; FreespinOver also has
    "disappear". FiveOfKind's "play" and FreeSpinNum's "play" run once and
    complete.
  - WinFrame<Theme>: the frame of one cell, root at the cell's centre,
    scaled to the machine's cell; no timeline is asked for, so it pulses
    by itself.
  - Socre_<T>_11/_12/_13 (square effects over three, two and one reels),
    <T>_ToWild (a reel turning wild), Sparta_MultiWild ("actionframe",
    "idleframe2"), <T>_wild (a multiplier wild; child tag 135 holds the
    badge sprite tag 999), Socre_Arab_10 (the reel-high wild): see
    assets/README.md for where each one's root sits.
"""

import math
import random

import geometry as G
import layout as Lo
from layout import node, sprite, pct, r, rp, keys
from svglib import mix

import fx_wins as FW

FULL_SIZE = {"width": 100, "height": 100, "widthUnit": "percent", "heightUnit": "percent"}
GOLD_FONT = "gold_font_42pt.fnt"
SILVER_FONT = "silver_font_42pt.fnt"
ART = "wins/"

# The overlays' colours: ribbon of the title, rays and glow tint.
BIG = dict(ribbon="#d0182a", rays="#ffc83a", glow="#ffb01a", plate="#3a0a1e")
MEGA = dict(ribbon="#7a10c0", rays="#ffd84a", glow="#ff6ad8", plate="#24083a")
FIVE = dict(ribbon="#0a6a8a", rays="#ffe07a", glow="#ffb84a")
FREE = dict(ribbon="#1a8a3a", rays="#aaff8a", glow="#5aff7a")
OVER = dict(ribbon="#1a8a3a", rays="#ffd84a", glow="#7aff8a", plate="#0a2a1a")
LEVEL = dict(ribbon="#1a4ad0", rays="#8ad0ff", glow="#5aa8ff")

FREE_AWARDS = (5, 8, 10)     # 3, 4 and 5 scatters
MULTIPLIERS = range(1, 6)    # the multiplier wilds' table has five entries
MULTI_WILD_THEMES = ("Pirates", "Sparta")
SQUARE_FILES = {3: "11", 2: "12", 1: "13"}   # reels covered -> file suffix
# Seconds the game waits on a theme's square or to-wild effect (its square
# table in Classes/data/DataCenter.cpp): the effects last as long.
EFFECT_DELAY = {"Pirates": 6, "Jungle": 4, "Wolf": 4, "Tamboro": 4, "War": 3, "Arab": 3}


# ---------------------------------------------------------------- pictures
def build_art(svg, themes, theme_module):
    """Writes every picture through `svg(relative path, Svg)`."""
    svg(ART + "big_and_mega_num.svg", FW.big_and_mega_num())
    for n in FREE_AWARDS:
        svg(ART + "free_%d.svg" % n, FW.free_award(n))
    svg(ART + "win_title_big.svg", FW.title("BIG WIN", 720, 210, BIG["ribbon"], stars=4))
    svg(ART + "win_title_mega.svg", FW.title("MEGA WIN", 860, 300, MEGA["ribbon"], crown=True, stars=6))
    svg(ART + "win_title_five.svg", FW.title("5 OF A KIND", 760, 200, FIVE["ribbon"], stars=5))
    svg(ART + "win_title_free.svg", FW.title("FREE SPINS", 700, 190, FREE["ribbon"], stars=4))
    svg(ART + "win_title_total.svg", FW.title("TOTAL WIN", 680, 190, OVER["ribbon"], stars=4))
    svg(ART + "win_title_level.svg", FW.title("LEVEL UP!", 680, 190, LEVEL["ribbon"], stars=4))
    svg(ART + "win_num_plate_big.svg", FW.number_plate(col=BIG["plate"]))
    svg(ART + "win_num_plate_mega.svg", FW.number_plate(700, 160, col=MEGA["plate"]))
    svg(ART + "win_num_plate_total.svg", FW.number_plate(col=OVER["plate"]))
    svg(ART + "win_btn_share.svg", FW.pill("SHARE", "#2a5ad8", False))
    svg(ART + "win_btn_share_down.svg", FW.pill("SHARE", "#2a5ad8", True))
    svg(ART + "win_btn_collect.svg", FW.pill("COLLECT", "#2fb84a", False))
    svg(ART + "win_btn_collect_down.svg", FW.pill("COLLECT", "#2fb84a", True))
    svg(ART + "win_level_star.svg", FW.level_star())
    svg(ART + "win_info_row.svg", FW.info_row())
    svg(ART + "win_cap_reward.svg", FW.caption("REWARD", "#ffd84a", FW.L.GOLD))
    svg(ART + "win_cap_max_bet.svg", FW.caption("MAX BET", "#ffffff", FW.L.SILVER))
    svg(ART + "win_flare.svg", FW.flare())
    svg(ART + "win_beam.svg", FW.beam())
    svg(ART + "particles/fx_coin.svg", FW.coin_particle())
    svg(ART + "particles/fx_coin_edge.svg", FW.coin_edge_particle())
    svg(ART + "particles/fx_gem_red.svg", FW.gem_particle("#e0203a"))
    svg(ART + "particles/fx_gem_blue.svg", FW.gem_particle("#2a8ad8"))
    for t in themes:
        svg(ART + "frames/win_frame_%s.svg" % t, FW.win_frame(theme_module(t)["pal"]))
    for t in MULTI_WILD_THEMES:
        for n in MULTIPLIERS:
            svg(ART + "multi/%s_x%d.svg" % (t, n), FW.multiplier(n))
    svg(ART + "war_airplane.svg", FW.airplane())
    svg(ART + "win_smoke_puff.svg", FW.smoke_puff())
    svg(ART + "sparta_shield.svg", FW.spartan_shield())
    svg(ART + "sparta_spear.svg", FW.spear())
    svg(ART + "pirates_cannon.svg", FW.pirate_cannon())
    svg(ART + "pirates_cannonball.svg", FW.cannonball())


# ---------------------------------------------------------------- helpers
# Nodes keep their resting look as layout values: a chained timeline puts
# back whatever it does not animate itself.
# Pictures are rasterised at the size they are drawn, and the software
# renderer pays for every pixel a picture covers: the large additive ones
# (rays, glow) stay within about 560 units and never change scale while an
# overlay loops.
def tl(name, duration, autoplay=False, chain=None, callbacks=None):
    t = Lo.timeline(name, duration, autoplay=autoplay, chain=chain)
    if callbacks:
        t["callbacks"] = [{"time": at, "name": n, "target": "root"} for at, n in callbacks]
    return t


def fx(picture, pos, name, color=None, scale=1, opacity=255, anim=None, z=None, additive=True):
    p = {"file": picture, "position": pos, "scale": scale, "opacity": opacity}
    if additive:
        p["additive"] = True
    if color:
        p["color"] = color
    if z is not None:
        p["z"] = z
    return node("Sprite", name=name, props=p, anim=anim)


def backdrop(alpha, intro, out=None, color=(14, 6, 18), fades=None):
    """The dimming behind an overlay, faded in by `intro` (and out by `out`),
    or by the keys of `fades` ({timeline: keys}). A plain colour layer: the
    software renderer fills it far faster than a stretched picture."""
    anim = {intro: {"opacity": keys((0, 0), (0.3, alpha), ease="quadOut")}}
    if out:
        anim[out] = {"opacity": keys((0, alpha), (0.5, 0), ease="quadIn")}
    if fades:
        anim = {name: {"opacity": k} for name, k in fades.items()}
    return node("LayerColor", name="backdrop",
                props={"color": list(color) + [alpha], "size": FULL_SIZE, "z": -10}, anim=anim)


def pop(t0, t1, peak=1.15, rest=1.0, start=0.0):
    return keys((0, start), (t0, start), (t0 + (t1 - t0) * 0.7, peak), (t1, rest), ease="quadOut")


def fade_in(t0, t1, to=255):
    return keys((0, 0), (t0, 0), (t1, to))


def sparkles(rnd, n, w, h, timeline_name, period, tint="#fff4d0", size=(0.5, 1.0)):
    out = []
    for i in range(n):
        x, y = rnd.uniform(-w / 2.0, w / 2.0), rnd.uniform(-h / 2.0, h / 2.0)
        t0 = r(rnd.uniform(0, period - 0.5))
        s = r(rnd.uniform(*size))
        out.append(fx("sym_sparkle.png", rp(x, y), "sparkle%d" % i, color=tint, scale=0, anim={
            timeline_name: {"scale": keys((0, 0), (t0, 0), (r(t0 + 0.25), s), (r(t0 + 0.5), 0)),
                            "rotation": keys((0, 0), (t0, 0), (r(t0 + 0.5), 90))}}))
    return out


def menu(y, close_picture="win_btn_collect"):
    items = [
        node("MenuItemImage", name="buttonshare", props={
            "normal": "win_btn_share.png", "selected": "win_btn_share_down.png", "position": [-150, y],
            "selector": "buttonshare", "tag": 1}),
        node("MenuItemImage", name="buttonclose", props={
            "normal": close_picture + ".png", "selected": close_picture + "_down.png", "position": [150, y],
            "selector": "buttonclose", "tag": 2}),
    ]
    return node("Menu", name="menu_share", member="menu_share", props={"visible": False, "position": [0, 0]},
                comment="hidden until the count ends (or, on a level-up, for five seconds)", children=items)


def counter(plate_picture, y, intro, t0, scale=1.0):
    """The number plate with "lab_node" (where the code hangs its counter)
    and "win_num" (hidden by the code)."""
    anim = {intro: {"scale": pop(t0, t0 + 0.3, 1.1 * scale, scale)}}
    return node("Node", name="number", props={"position": [0, y], "scale": scale}, anim=anim, children=[
        sprite(plate_picture, [0, 0], name="plate"),
        node("Node", name="lab_node", member="lab_node", props={"position": [0, -4], "z": 2}),
        node("LabelBMFont", name="win_num", member="win_num",
             props={"fntFile": GOLD_FONT, "text": "0", "position": [0, -4], "anchor": [0.5, 0.5], "scale": 1.4,
                    "z": 3}),
    ])


def root_doc(cls, base, centre_children, timelines, extra=None):
    centre = node("Node", name="centre", props={"position": pct(50, 50)}, children=centre_children)
    kids = (extra or []) + [centre]
    kids.append(node("Node", name="coin_particle", member="coin_particle", props={"position": pct(50, 50), "z": 5},
                     comment="the window centre; the coin layers place their emitters from here"))
    root = node(cls, base=base, name=cls, props={"size": FULL_SIZE}, children=kids)
    return Lo.document(root, timelines)


def dim(color, share):
    """An additive tint `share` as bright: drawn at full opacity it adds what
    the colour at that opacity would, and the software renderer draws a
    fully opaque picture much faster than a faded one."""
    return mix("#000000", color, share)


def pulse(color, low, high, length):
    return {"color": keys((0, dim(color, low)), (length / 2.0, dim(color, high)), (length, dim(color, low)),
                          ease="sineInOut")}


def rays(name, color, scale, intro, loop, loop_len, turn, share=1.0, reverse=False, pos=(0, 0)):
    sign = -1 if reverse else 1
    anim = {intro: {"scale": keys((0, 0), (0.2, 0), (0.7, scale), ease="quadOut"),
                    "rotation": keys((0, 0), (0.7, sign * turn * 0.3))},
            loop: {"rotation": keys((0, sign * turn * 0.3), (loop_len, sign * turn * 1.3))}}
    anim[loop].update(pulse(color, share * 0.7, share, loop_len))
    return fx("sym_rays.png", list(pos), name, color=dim(color, share), scale=scale, z=-5, anim=anim)


def glow_pulse(pos, color, scale, intro, loop, loop_len, low=0.6, high=0.9):
    return fx("sym_glow.png", pos, "glow", color=dim(color, low), scale=scale, z=-6, anim={
        intro: {"opacity": fade_in(0.1, 0.5, 255)}, loop: pulse(color, low, high, loop_len)})


# ---------------------------------------------------------------- big and mega
def big_and_mega(mega):
    c = MEGA if mega else BIG
    rnd = random.Random("mega" if mega else "big")
    grow = 1.1 if mega else 0.8
    intro_len = 1.3 if mega else 1.0
    loop_len = 2.4
    kids = [
        # behind the title, so the rays fan out above the ribbon
        glow_pulse([0, 140], c["glow"], 1.2, "intro", "loop", loop_len),
        rays("rays", c["rays"], 2.1 if mega else 1.9, "intro", "loop", loop_len, 40, pos=(0, 150)),
    ]
    if mega:
        # a wheel of jewels turning round the whole overlay: small pictures,
        # so it costs little however far it reaches
        gems = []
        for i in range(12):
            a = math.radians(i * 30)
            pic = ("fx_gem_red.png", "fx_gem_blue.png", "sym_sparkle.png")[i % 3]
            gems.append(node("Sprite", name="jewel%d" % i, props={
                "file": pic, "position": rp(360 * math.cos(a), 250 * math.sin(a) + 30),
                "scale": 0.9 if i % 3 < 2 else 0.7, "additive": i % 3 == 2, "color": "#fff4d0"}))
        kids.append(node("Node", name="jewels", props={"scale": 1, "z": -4}, children=gems, anim={
            "intro": {"scale": keys((0, 0), (0.6, 0), (1.0, 1.1), (1.2, 1), ease="quadOut")},
            "loop": {"rotation": keys((0, 0), (loop_len, -30))}}))
        for i, (y, rot) in enumerate(((150, -8), (20, 6))):
            kids.append(fx("win_flare.png", [0, y], "flare%d" % i, color="#fff0c0", scale=[0, 1], opacity=0,
                           anim={"intro": {"scale": keys((0, [0, 1]), (0.9, [0, 1]), (1.1, [2.4, 1.6]),
                                                         (1.3, [1.6, 0.6])),
                                           "opacity": keys((0, 0), (0.9, 0), (1.0, 255), (1.3, 0)),
                                           "rotation": keys((0, rot))}}))
    title_pic = "win_title_mega.png" if mega else "win_title_big.png"
    ty = 150 if mega else 140
    kids.append(node("Sprite", name="title", props={"file": title_pic, "position": [0, ty], "scale": 1}, anim={
        "intro": {"scale": pop(0.15, 0.75 if mega else 0.6, 1.25 if mega else 1.15),
                  "rotation": keys((0, -12 if mega else 0), (0.15, -12 if mega else 0), (0.75, 0), ease="backOut")},
        "loop": {"scale": keys((0, 1), (loop_len / 2.0, 1.05), (loop_len, 1), ease="sineInOut")}}))
    plate = "win_num_plate_mega.png" if mega else "win_num_plate_big.png"
    kids.append(counter(plate, -80 if mega else -70, "intro", grow - 0.35))
    kids += sparkles(rnd, 14 if mega else 8, 760 if mega else 640, 420, "loop", loop_len)
    if mega:
        kids.append(node("LayerColor", name="flash", props={
            "color": [255, 246, 220, 0], "size": {"width": 1800, "height": 900}, "position": [-900, -450],
            "additive": True, "visible": False, "z": 10},
            comment="shown only while it flashes: a clear layer still costs a fill of the window",
            anim={"intro": {"opacity": keys((0, 0), (0.72, 0), (0.8, 200), (1.2, 0)),
                            "visible": keys((0, False), (0.72, True), (1.2, False))}}))
    kids.append(menu(-250 if mega else -240))
    timelines = [tl("intro", intro_len, autoplay=True, chain="loop", callbacks=[(grow, "Grow_Num")]),
                 tl("loop", loop_len, chain="loop")]
    return root_doc("BigAndMegaLayer", "Layer", kids, timelines, extra=[backdrop(190 if mega else 160, "intro")])


# ---------------------------------------------------------------- five of a kind
def five_of_kind():
    c = FIVE
    rnd = random.Random("five")
    dur = 2.2
    kids = [
        fx("sym_glow.png", [0, 0], "glow", color=c["glow"], scale=2.0, opacity=0, z=-6, anim={
            "play": {"opacity": keys((0, 0), (0.3, 170), (1.8, 170), (dur, 0))}}),
        fx("sym_rays.png", [0, 0], "rays", color=c["rays"], scale=0, opacity=190, z=-5, anim={
            "play": {"scale": keys((0, 0), (0.4, 2.6), (1.8, 2.6), (dur, 0), ease="quadOut"),
                     "rotation": keys((0, 0), (dur, 70))}}),
        node("Sprite", name="title", props={"file": "win_title_five.png", "position": [0, 10], "scale": 3,
                                            "opacity": 0}, anim={
            "play": {"scale": keys((0, 3), (0.35, 0.92), (0.5, 1.05), (0.6, 1), (1.75, 1.04), (dur, 0.4),
                                   ease="quadOut"),
                     "opacity": keys((0, 0), (0.25, 255), (1.8, 255), (dur, 0))}}),
    ]
    kids += sparkles(rnd, 10, 700, 260, "play", dur)
    root = node("FiveOfKind", base="Layer", name="FiveOfKind", props={"size": FULL_SIZE}, children=[
        backdrop(110, "play", fades={"play": keys((0, 0), (0.25, 110), (1.8, 110), (dur, 0))}),
        node("Node", name="centre", props={"position": pct(50, 50)}, children=kids)])
    return Lo.document(root, [tl("play", dur, autoplay=True)])


# ---------------------------------------------------------------- free spins
def free_spins():
    c = FREE
    rnd = random.Random("free")
    dur = 2.6
    kids = [
        fx("sym_glow.png", [0, -40], "glow", color=c["glow"], scale=2.0, opacity=0, z=-6, anim={
            "play": {"opacity": keys((0, 0), (0.4, 160), (2.2, 160), (dur, 0))}}),
        fx("sym_rays.png", [0, -40], "rays", color=c["rays"], scale=0, opacity=180, z=-5, anim={
            "play": {"scale": keys((0, 0), (0.5, 2.6), (2.2, 2.6), (dur, 0), ease="quadOut"),
                     "rotation": keys((0, 0), (dur, -80))}}),
        node("Sprite", name="title", props={"file": "win_title_free.png", "position": [0, 170], "scale": 1}, anim={
            "play": {"scale": keys((0, 0), (0.1, 0), (0.45, 1.12), (0.6, 1), (2.2, 1), (dur, 0.6), ease="quadOut"),
                     "opacity": keys((0, 255), (2.2, 255), (dur, 0))}}),
        node("Sprite", name="freenum", member="freenum", props={"file": "free_5.png", "position": [0, -50],
                                                                "scale": 1}, anim={
            "play": {"scale": keys((0, 0), (0.35, 0), (0.75, 1.25), (0.95, 1), (2.2, 1.04), (dur, 0.5),
                                   ease="quadOut"),
                     "rotation": keys((0, -30), (0.35, -30), (0.95, 0), ease="backOut"),
                     "opacity": keys((0, 255), (2.2, 255), (dur, 0))}},
             comment="the code sets the picture of the count won: free_<n>.png"),
    ]
    kids += sparkles(rnd, 10, 520, 420, "play", dur, tint="#eaffd0")
    root = node("FreeSpins", base="Layer", name="FreeSpins", props={"size": FULL_SIZE}, children=[
        backdrop(140, "play", color=(6, 16, 10), fades={"play": keys((0, 0), (0.3, 140), (2.2, 140), (dur, 0))}),
        node("Node", name="centre", props={"position": pct(50, 50)}, children=kids)])
    return Lo.document(root, [tl("play", dur, autoplay=True)])


# ---------------------------------------------------------------- free spins over
def freespin_over():
    c = OVER
    rnd = random.Random("over")
    loop_len = 2.4
    shrink = {"scale": keys((0, 1), (0.15, 1.06), (0.5, 0), ease="quadIn")}
    kids = [
        glow_pulse([0, 140], c["glow"], 1.4, "intro", "loop", loop_len),
        rays("rays", c["rays"], 1.9, "intro", "loop", loop_len, 40, pos=(0, 140)),
        node("Sprite", name="title", props={"file": "win_title_total.png", "position": [0, 140], "scale": 1},
             anim={"intro": {"scale": pop(0.15, 0.6)},
                   "loop": {"scale": keys((0, 1), (loop_len / 2.0, 1.04), (loop_len, 1), ease="sineInOut")},
                   "disappear": shrink}),
    ]
    num = counter("win_num_plate_total.png", -70, "intro", 0.45)
    num["animations"]["disappear"] = shrink
    kids.append(num)
    kids += sparkles(rnd, 8, 620, 400, "loop", loop_len)
    kids[0]["animations"]["disappear"] = {"opacity": keys((0, 255), (0.4, 0))}
    kids[1]["animations"]["disappear"] = {"scale": keys((0, 1.9), (0.5, 0))}
    timelines = [tl("intro", 1.0, autoplay=True, chain="loop", callbacks=[(0.8, "Grow_Num")]),
                 tl("loop", loop_len, chain="loop"), tl("disappear", 0.5)]
    return root_doc("FreespinOver", "Layer", kids, timelines, extra=[backdrop(150, "intro", "disappear")])


# ---------------------------------------------------------------- level up
def level_up():
    c = LEVEL
    rnd = random.Random("level")
    loop_len = 2.4

    def row(y, cap, member, icon, t0):
        return node("Node", name="row_" + member, props={"position": [0, y], "scale": 1},
                    anim={"intro": {"scale": pop(t0, t0 + 0.3, 1.08)}}, children=[
            sprite("win_info_row.png", [0, 0], name="plate"),
            sprite(cap, [-150, -3], name="caption", scale=0.8),
            sprite(icon, [-22, -3], name="icon", scale=0.62),
            node("LabelBMFont", name=member, member=member, props={
                "fntFile": GOLD_FONT, "text": "0", "position": [20, -3], "anchor": [0, 0.5], "scale": 0.9}),
        ])

    kids = [
        glow_pulse([0, 62], c["glow"], 1.4, "intro", "loop", loop_len),
        rays("rays", c["rays"], 1.9, "intro", "loop", loop_len, 40, share=0.7, pos=(0, 62)),
        node("Sprite", name="title", props={"file": "win_title_level.png", "position": [0, 236], "scale": 1},
             anim={"intro": {"scale": pop(0.1, 0.5)},
                   "loop": {"scale": keys((0, 1), (loop_len / 2.0, 1.04), (loop_len, 1), ease="sineInOut")}}),
        node("Sprite", name="spr_level_num", member="spr_level_num",
             props={"file": "win_level_star.png", "position": [0, 62], "scale": 0.8}, anim={
                 "intro": {"scale": pop(0.3, 0.7, 1.0, 0.8), "rotation": keys((0, -90), (0.3, -90), (0.7, 0))},
                 "loop": {"rotation": keys((0, 0), (loop_len / 4.0, -4), (loop_len * 3 / 4.0, 4), (loop_len, 0),
                                           ease="sineInOut")}},
             children=[node("LabelBMFont", name="lab_level_num", member="lab_level_num", props={
                 "fntFile": SILVER_FONT, "text": "1", "position": [120, 118], "anchor": [0.5, 0.5], "scale": 1.5})]),
        row(-82, "win_cap_reward.png", "reward_gradits", "coin_dollar.png", 0.55),
        row(-168, "win_cap_max_bet.png", "higher_max_bet", "coin_pile.png", 0.7),
    ]
    kids += sparkles(rnd, 8, 600, 460, "loop", loop_len, tint="#e0f0ff")
    kids.append(menu(-270))
    timelines = [tl("intro", 1.0, autoplay=True, chain="loop"), tl("loop", loop_len, chain="loop")]
    return root_doc("level_up", "Node", kids, timelines, extra=[backdrop(170, "intro")])


# ---------------------------------------------------------------- reels: frames and theme effects
def cell_scale(m):
    return G.MATRIX[m]["cell"] / 200.0


def win_frame(theme, m):
    # a little larger than the cell, so it rings the symbol's own frame
    k = r(cell_scale(m) * 1.06)
    f = node("Sprite", name="frame", props={"file": "win_frame_%s.png" % theme, "position": [0, 0], "scale": k},
             anim={"pulse": {"scale": keys((0, k), (0.5, r(k * 1.04)), (1.0, k), ease="sineInOut"),
                             "opacity": keys((0, 255), (0.5, 200), (1.0, 255))}})
    root = node("Node", name="WinFrame" + theme, comment="centre of one cell", children=[f])
    return Lo.document(root, [tl("pulse", 1.0, autoplay=True, chain="pulse")])


def square_effect(theme, m, reels, delay):
    """A gold frame round the first `reels` reels full of the square's
    symbols, with the theme's hero bursting in its middle. Root: reel 0's
    bottom-left corner."""
    g = G.MATRIX[m]
    w = reels * g["pitch"] - (g["pitch"] - g["reel_w"])
    h = G.reel_height(m)
    cx, cy = w / 2.0, h / 2.0
    pad = 6
    pts = [[-pad, -pad], [w + pad, -pad], [w + pad, h + pad], [-pad, h + pad]]
    dur = float(delay)
    loop = {"opacity": keys((0, 0), (0.2, 255), (dur - 0.3, 255), (dur, 0))}
    edge = node("DrawNode", name="edge", props={"polylines": [
        {"points": pts, "closed": True, "radius": 7, "color": "#1c0f14ff"},
        {"points": pts, "closed": True, "radius": 4.5, "color": "#ffc83aff"}], "opacity": 0}, anim={"play": loop})
    hero = "Socre_%s_9.png" % theme
    big = min(w, h) / 200.0 * 0.8
    kids = [
        node("LayerColor", name="wash", props={"color": [255, 220, 120, 0], "size": [r(w), r(h)],
                                               "additive": True}, anim={
            "play": {"opacity": keys((0, 0), (0.15, 120), (0.6, 40), (dur - 0.4, 40), (dur, 0))}}),
        fx("sym_rays.png", rp(cx, cy), "rays", color="#ffd84a", scale=0, opacity=180, anim={
            "play": {"scale": keys((0, 0), (0.4, r(big * 2.4)), (dur - 0.3, r(big * 2.6)), (dur, 0)),
                     "rotation": keys((0, 0), (dur, 90))}}),
        fx("sym_glow.png", rp(cx, cy), "glow", color="#fff0a0", scale=r(big * 2), opacity=0, anim={
            "play": {"opacity": keys((0, 0), (0.3, 200), (dur - 0.3, 160), (dur, 0))}}),
        edge,
        node("Sprite", name="hero", props={"file": hero, "position": rp(cx, cy), "scale": 0}, anim={
            "play": {"scale": keys((0, 0), (0.25, r(big * 1.15)), (0.45, r(big)), (dur / 2.0, r(big * 1.05)),
                                   (dur - 0.3, r(big)), (dur, 0), ease="quadOut"),
                     "opacity": keys((0, 255), (dur - 0.3, 255), (dur, 0))}}),
    ]
    for i, (x, y) in enumerate(((0, 0), (w, 0), (w, h), (0, h))):
        kids.append(fx("sym_sparkle.png", rp(x, y), "corner%d" % i, color="#fff4d0", scale=0, anim={
            "play": {"scale": keys((0, 0), (0.2 + 0.1 * i, 1.4), (0.5 + 0.1 * i, 0.6), (dur - 0.3, 0.8), (dur, 0)),
                     "rotation": keys((0, 0), (dur, 180))}}))
    root = node("Node", name="square%d" % reels, comment="%s: reels 1-%d, from reel 0's bottom-left corner"
                % (theme, reels), children=kids)
    return Lo.document(root, [tl("play", dur, autoplay=True)])


def to_wild_war(m, delay):
    """The War theme's fighter flies up one reel: root at the reel's
    bottom-left corner; smoke puffs trail behind it."""
    g = G.MATRIX[m]
    w, h = g["reel_w"], G.reel_height(m)
    dur = float(delay)
    fly = dur * 0.7
    kids = []
    for i in range(6):
        t0 = r(0.1 + fly * i / 6.0)
        y = -60 + (h + 160) * (t0 / fly)
        kids.append(fx("win_smoke_puff.png", rp(w / 2.0 + (i % 2) * 16 - 8, y), "smoke%d" % i, color="#d8d8d0",
                       scale=0, opacity=0, additive=False, anim={"actionframe": {
                           "scale": keys((0, 0), (t0, 0.6), (r(t0 + 1.0), 1.6)),
                           "opacity": keys((0, 0), (t0, 200), (r(t0 + 1.0), 0))}}))
    kids.append(fx("sym_glow.png", rp(w / 2.0, h / 2.0), "flash", color="#ffd84a", scale=2.2, opacity=0, anim={
        "actionframe": {"opacity": keys((0, 0), (fly * 0.6, 0), (fly, 230), (dur, 0))}}))
    kids.append(node("Sprite", name="plane", props={"file": "war_airplane.png", "position": rp(w / 2.0, -140),
                                                    "scale": 0.7}, anim={"actionframe": {
        "position": keys((0, rp(w / 2.0, -140)), (fly, rp(w / 2.0, h + 140)), ease="sineIn"),
        "scale": keys((0, 0.7), (fly / 2.0, 0.82), (fly, 0.7))}}))
    root = node("Node", name="War_ToWild", comment="one reel, from its bottom-left corner", children=kids)
    return Lo.document(root, [tl("actionframe", dur, autoplay=True)])


def to_wild_arab(m, delay):
    """The Arab theme's light: a beam pours down one reel and sparkles rise
    in it. Root at the reel's bottom-left corner."""
    g = G.MATRIX[m]
    w, h = g["reel_w"], G.reel_height(m)
    dur = float(delay)
    rnd = random.Random("arab-light")
    kids = [
        fx("win_beam.png", rp(w / 2.0, h / 2.0), "beam", color="#ffe8a0", scale=[0, r(h / 620.0)], opacity=0, anim={
            "actionframe": {"scale": keys((0, [0, r(h / 620.0)]), (0.5, [r(w / 200.0 * 1.1), r(h / 620.0)]),
                                          (dur - 0.4, [r(w / 200.0 * 1.1), r(h / 620.0)]),
                                          (dur, [0, r(h / 620.0)])),
                            "opacity": keys((0, 0), (0.3, 230), (dur - 0.3, 230), (dur, 0))}}),
        fx("sym_glow.png", rp(w / 2.0, h), "top_glow", color="#fff0b0", scale=1.6, opacity=0, anim={
            "actionframe": {"opacity": keys((0, 0), (0.3, 255), (dur, 0))}}),
    ]
    for i in range(10):
        t0 = r(rnd.uniform(0.2, dur - 0.8))
        x = rnd.uniform(20, w - 20)
        y0 = rnd.uniform(0, h * 0.5)
        kids.append(fx("sym_sparkle.png", rp(x, y0), "rise%d" % i, color="#fff4d0", scale=0, anim={"actionframe": {
            "scale": keys((0, 0), (t0, 0), (r(t0 + 0.3), 0.8), (r(t0 + 0.8), 0)),
            "position": keys((0, rp(x, y0)), (t0, rp(x, y0)), (r(t0 + 0.8), rp(x, y0 + h * 0.4)))}}))
    root = node("Node", name="Arab_ToWild", comment="one reel, from its bottom-left corner", children=kids)
    return Lo.document(root, [tl("actionframe", dur, autoplay=True)])


def reel_high_wild(theme, m):
    """A wild as tall as the reel, its root at the bottom cell's centre
    (the reel puts it where its bottom sprite rests)."""
    g = G.MATRIX[m]
    span = G.reel_height(m) - 2 * g["margin"]
    k = g["cell"] / 200.0
    pic_h = span / k
    up = (span - g["cell"]) / 2.0
    pic = node("Sprite", name="wild", props={"file": "Socre_%s_10.png" % theme, "position": rp(0, up), "scale": r(k)},
               anim={"idleframe": {"scale": keys((0, r(k)), (0.8, r(k * 1.02)), (1.6, r(k)), ease="sineInOut")},
                     "actionframe": {"scale": keys((0, r(k)), (0.2, r(k * 1.08)), (0.5, r(k)), (1.2, r(k)),
                                                   ease="quadOut")}})
    glow = fx("sym_glow.png", rp(0, up), "glow", color="#ffe08a", scale=[1.2, r(pic_h * k / 200.0 * 1.1)],
              opacity=0, anim={"actionframe": {"opacity": keys((0, 0), (0.15, 220), (1.2, 0))}}, z=-1)
    root = node("Node", name="Socre_%s_10" % theme, comment="centre of the bottom cell; the wild covers the reel",
                children=[glow, pic])
    return Lo.document(root, [tl("idleframe", 1.6, chain="idleframe"), tl("actionframe", 1.2)]), pic_h


def multi_wild(theme, m):
    """A wild with its multiplier badge: child tag 135 holds the badge
    sprite tag 999, whose picture the reel sets to <T>_x<n>.png."""
    k = r(cell_scale(m))
    c = G.MATRIX[m]["cell"]
    badge = node("Sprite", name="badge", props={"file": "%s_x2.png" % theme, "tag": 999, "position": [0, 0]})
    bk = r(c / 200.0 * 0.8)
    holder = node("Node", name="badge_holder", props={"tag": 135, "position": rp(c * 0.3, c * 0.3),
                                                      "scale": bk, "z": 2},
                  comment="on the top-right corner, clear of the WILD ribbon",
                  anim={"actionframe": {"scale": keys((0, bk), (0.2, r(bk * 1.4)), (0.5, bk), ease="quadOut"),
                                        "rotation": keys((0, 0), (0.2, -12), (0.4, 8), (0.6, 0))}},
                  children=[badge])
    pic = node("Sprite", name="wild", props={"file": "Socre_%s_Wild.png" % theme, "position": [0, 0], "scale": k},
               anim={"idleframe": {"scale": keys((0, k), (0.8, r(k * 1.03)), (1.6, k), ease="sineInOut")},
                     "actionframe": {"scale": keys((0, k), (0.2, r(k * 1.12)), (0.5, k), ease="quadOut")}})
    glow = fx("sym_glow.png", [0, 0], "glow", color="#ffd84a", scale=r(k * 1.2), opacity=0, z=-1,
              anim={"actionframe": {"opacity": keys((0, 0), (0.12, 230), (1.0, 0))}})
    root = node("Node", name="%s_wild" % theme, comment="centre of the cell", children=[glow, pic, holder])
    return Lo.document(root, [tl("idleframe", 1.6, autoplay=True, chain="idleframe"), tl("actionframe", 1.0)])


def sparta_multi_wild(m):
    """The Sparta warrior's shield on the left of the reels: "actionframe"
    raises it and throws a spear of light (a wild lands), "idleframe2"
    lowers it. Root at (0, reel 0's bottom)."""
    h = G.reel_height(m)
    x0 = 110
    y = h / 2.0
    shield = node("Sprite", name="shield", props={"file": "sparta_shield.png", "position": rp(x0, y), "scale": 0.6,
                                                  "opacity": 0}, anim={
        "actionframe": {"scale": keys((0, 0.6), (0.25, 0.8), (0.5, 0.7), ease="backOut"),
                        "opacity": keys((0, 0), (0.15, 255)),
                        "rotation": keys((0, -20), (0.3, 6), (0.6, 0))},
        "idleframe2": {"scale": keys((0, 0.7), (0.6, 0.3)), "opacity": keys((0, 255), (0.6, 0)),
                       "rotation": keys((0, 0), (0.6, 30))}})
    spear = node("Sprite", name="spear", props={"file": "sparta_spear.png", "position": rp(x0, y), "rotation": 90,
                                                "scale": 0.8, "opacity": 0}, anim={
        "actionframe": {"position": keys((0, rp(x0, y)), (0.45, rp(x0, y)), (0.9, rp(G.W - 200, y)), ease="quadIn"),
                        "opacity": keys((0, 0), (0.4, 0), (0.45, 255), (0.85, 255), (0.9, 0))}})
    streak = fx("win_flare.png", rp(x0 + 300, y), "streak", color="#ffd08a", scale=[0, 0.8], opacity=0, anim={
        "actionframe": {"scale": keys((0, [0, 0.8]), (0.5, [0, 0.8]), (0.85, [2.2, 0.8]), (1.0, [2.6, 0.2])),
                        "opacity": keys((0, 0), (0.5, 0), (0.6, 220), (1.0, 0))}})
    glow = fx("sym_glow.png", rp(x0, y), "glow", color="#ff8a3a", scale=2.2, opacity=0, anim={
        "actionframe": {"opacity": keys((0, 0), (0.3, 200), (1.0, 120))},
        "idleframe2": {"opacity": keys((0, 120), (0.6, 0))}})
    root = node("Node", name="Sparta_MultiWild", comment="at (0, reel 0's bottom): the warrior's shield left of "
                "the reels", children=[glow, shield, streak, spear])
    return Lo.document(root, [tl("actionframe", 1.0), tl("idleframe2", 0.6)])


def pirates_multi_wild(m):
    """The Pirates deck cannon on the left of the reels: "actionframe" rolls
    it in and fires a ball across the reels (a wild lands), "idleframe2"
    rolls it away. Root at (0, reel 0's bottom)."""
    h = G.reel_height(m)
    x0 = 120
    y = h / 2.0
    cannon = node("Sprite", name="cannon", props={"file": "pirates_cannon.png", "position": rp(x0 - 60, y),
                                                  "scale": 0.55, "opacity": 0}, anim={
        "actionframe": {"position": keys((0, rp(x0 - 60, y)), (0.3, rp(x0, y)), (0.45, rp(x0 - 14, y)),
                                         (0.7, rp(x0, y)), ease="quadOut"),
                        "opacity": keys((0, 0), (0.15, 255)),
                        "rotation": keys((0, 0), (0.4, 0), (0.46, -8), (0.7, 0))},
        "idleframe2": {"position": keys((0, rp(x0, y)), (0.6, rp(x0 - 80, y))), "opacity": keys((0, 255), (0.6, 0))}})
    ball = node("Sprite", name="ball", props={"file": "pirates_cannonball.png", "position": rp(x0 + 70, y),
                                              "scale": 0.7, "opacity": 0}, anim={
        "actionframe": {"position": keys((0, rp(x0 + 70, y)), (0.4, rp(x0 + 70, y)), (0.9, rp(G.W - 200, y - 30)),
                                         ease="quadIn"),
                        "opacity": keys((0, 0), (0.38, 0), (0.42, 255), (0.85, 255), (0.9, 0))}})
    flash = fx("win_flare.png", rp(x0 + 80, y), "flash", color="#ffb050", scale=0.3, opacity=0, anim={
        "actionframe": {"scale": keys((0, 0.3), (0.4, 0.3), (0.5, 1.4), (0.7, 0.6)),
                        "opacity": keys((0, 0), (0.4, 0), (0.45, 255), (0.75, 0))}})
    smoke = fx("win_smoke_puff.png", rp(x0 + 60, y + 10), "smoke", color="#d8d0c8", scale=0.6, opacity=0,
               additive=False, anim={
        "actionframe": {"scale": keys((0, 0.6), (0.42, 0.6), (1.0, 1.8)),
                        "opacity": keys((0, 0), (0.42, 0), (0.5, 200), (1.0, 0))}})
    root = node("Node", name="Pirates_MultiWild", comment="at (0, reel 0's bottom): the deck cannon left of the reels",
                children=[smoke, cannon, flash, ball])
    return Lo.document(root, [tl("actionframe", 1.0), tl("idleframe2", 0.6)])


# ---------------------------------------------------------------- particles
def coins(**over):
    p = {"texture": "fx_coin.png", "positionType": "free", "blend": "alpha", "autoRemoveOnFinish": True,
         "startColor": [1, 1, 1, 1], "startColorVar": [0, 0, 0, 0], "endColor": [1, 1, 1, 0.9],
         "endColorVar": [0, 0, 0, 0], "startSpin": 0, "startSpinVar": 180, "endSpin": 360, "endSpinVar": 180}
    p.update(over)
    return p


def sparks(**over):
    p = {"texture": "sym_sparkle.png", "positionType": "free", "blend": "additive", "autoRemoveOnFinish": True,
         "startColor": [1, 0.92, 0.6, 1], "startColorVar": [0, 0.08, 0.2, 0], "endColor": [1, 0.8, 0.3, 0],
         "endColorVar": [0, 0, 0, 0], "startSpinVar": 90, "endSpin": 180}
    p.update(over)
    return p


def fall(n, dur, spread, size, speed=160, tex="fx_coin.png"):
    """Coins dropping from the top edge over `spread` units either side."""
    return coins(texture=tex, maxParticles=n, duration=dur, emissionRate=r(n / dur), life=2.2, lifeVar=0.3,
                 angle=270, angleVar=10, speed=speed, speedVar=70, gravity=[0, -520], startSize=size,
                 startSizeVar=r(size * 0.25), endSize=r(size * 0.9), positionVar=[spread, 0])


def jump(n, dur, lean, size, speed=720, spread=120, tex="fx_coin.png"):
    """Coins thrown up from the bottom edge, leaning `lean` degrees."""
    return coins(texture=tex, maxParticles=n, duration=dur, emissionRate=r(n / dur), life=1.6, lifeVar=0.25,
                 angle=90 + lean, angleVar=22, speed=speed, speedVar=140, gravity=[0, -1150], startSize=size,
                 startSizeVar=r(size * 0.25), endSize=r(size * 0.85), positionVar=[spread, 0])


def twinkles(n, dur, spread, y=0, up=True):
    return sparks(maxParticles=n, duration=dur, emissionRate=r(n / dur), life=1.0, lifeVar=0.3,
                  angle=90 if up else 270, angleVar=40, speed=180, speedVar=80, gravity=[0, 0 if up else -200],
                  startSize=34, startSizeVar=12, endSize=8, sourcePosition=[0, y], positionVar=[spread, 40])


def particles():
    h = G.H
    out = {
        # normal wins, tiers 0-1: a light sprinkle down, a few coins up
        "smallwinfall11": fall(14, 0.5, 420, 40),
        "smallwinfall12": twinkles(8, 0.5, 420, up=False),
        "smallwinjump11": jump(10, 0.3, 0, 40),
        "smallwinjump12": twinkles(6, 0.3, 160),
        # tiers 2-4: a shower, spinning coins, a fountain
        "smallwinfall21": fall(24, 0.7, 560, 44),
        "smallwinfall22": fall(10, 0.7, 560, 40, speed=220, tex="fx_coin_edge.png"),
        "smallwinfall23": twinkles(12, 0.7, 560, up=False),
        "smallwinjump21": jump(16, 0.4, -8, 44),
        "smallwinjump22": jump(10, 0.4, 8, 40, tex="fx_coin_edge.png"),
        "smallwinjump23": twinkles(10, 0.4, 220),
        # tiers 5-6: a downpour over the whole width and a tall fountain
        "smallwinfall31": fall(36, 1.0, 680, 48),
        "smallwinfall32": fall(16, 1.0, 680, 44, speed=260, tex="fx_coin_edge.png"),
        "smallwinfall33": twinkles(16, 1.0, 680, up=False),
        "smallwinjump31": jump(22, 0.6, -10, 48, speed=820),
        "smallwinjump32": jump(14, 0.6, 10, 44, speed=820, tex="fx_coin_edge.png"),
        "smallwinjump33": twinkles(14, 0.6, 260),
        # the lobby's prize: five fountains fanned out from the bottom middle
        "tableleft1": jump(14, 0.6, 34, 44, speed=900, spread=40),
        "tableleft2": jump(14, 0.6, 16, 44, speed=960, spread=40, tex="fx_coin_edge.png"),
        "tablemiddle": jump(18, 0.6, 0, 48, speed=1000, spread=60),
        "tableright2": jump(14, 0.6, -16, 44, speed=960, spread=40, tex="fx_coin_edge.png"),
        "tableright1": jump(14, 0.6, -34, 44, speed=900, spread=40),
        # big and mega wins: emitted from the bottom middle for a while
        "win1": jump(26, 2.5, 0, 46, speed=1180, spread=300),
        "win2": jump(12, 2.5, 0, 40, speed=1080, spread=500, tex="fx_coin_edge.png"),
        "win3": twinkles(16, 2.5, 600, y=r(h * 0.5)),
        # level-up and free-spins-over: from the window centre
        "levelup1": coins(maxParticles=30, duration=0.4, emissionRate=75, life=1.8, lifeVar=0.3, angle=90,
                          angleVar=180, speed=520, speedVar=160, gravity=[0, -700], startSize=46, startSizeVar=10,
                          endSize=40),
        "levelup2": fall(30, 2.0, 660, 44, speed=200),
        "levelup3": sparks(maxParticles=24, duration=1.5, emissionRate=16, life=1.2, lifeVar=0.3, angle=90,
                           angleVar=180, speed=200, speedVar=80, startSize=40, startSizeVar=14, endSize=6,
                           positionVar=[260, 160]),
    }
    out["levelup2"]["sourcePosition"] = [0, r(h / 2.0 + 40)]
    return out


def particle_dumps(p):
    import json
    return json.dumps(p, indent=1, sort_keys=True) + "\n"


# ---------------------------------------------------------------- output
def build_layouts(put, put_symbol, ms):
    """`put(name, doc)` writes an overlay, `put_symbol(theme, name, doc)` a
    theme's reel layout."""
    def square_info(t):
        return EFFECT_DELAY.get(t, 3)

    put("BigWin", big_and_mega(False))
    put("MegaWin", big_and_mega(True))
    put("FiveOfKind", five_of_kind())
    put("FreeSpinNum", free_spins())
    put("FreespinOver", freespin_over())
    put("LevelUp", level_up())
    for t, info in ms.items():
        put_symbol(t, "WinFrame" + t, win_frame(t, info["matrix"]))
        if info["slot_mode"] == "square_symbol":
            for reels, suffix in SQUARE_FILES.items():
                put_symbol(t, "Socre_%s_%s" % (t, suffix), square_effect(t, info["matrix"], reels, square_info(t)))
    put_symbol("War", "War_ToWild", to_wild_war(ms["War"]["matrix"], square_info("War")))
    put_symbol("Arab", "Arab_ToWild", to_wild_arab(ms["Arab"]["matrix"], square_info("Arab")))
    doc, _ = reel_high_wild("Arab", ms["Arab"]["matrix"])
    put_symbol("Arab", "Socre_Arab_10", doc)
    for t in MULTI_WILD_THEMES:
        put_symbol(t, "%s_wild" % t, multi_wild(t, ms[t]["matrix"]))
    put_symbol("Sparta", "Sparta_MultiWild", sparta_multi_wild(ms["Sparta"]["matrix"]))
    put_symbol("Pirates", "Pirates_MultiWild", pirates_multi_wild(ms["Pirates"]["matrix"]))


def reel_high_picture(theme_module, ms):
    """The Arab reel-high wild's picture: a tall wild tile."""
    import fx as FX
    m = ms["Arab"]["matrix"]
    _, pic_h = reel_high_wild("Arab", m)
    th = theme_module("Arab")
    return FX.tall_symbol("Wild", th["pal"], th["art"]["Wild"], r(pic_h))
