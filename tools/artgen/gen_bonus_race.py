"""Pictures of the race and escape bonus games: the penguin race on the ice
(Eskimo), the kangaroo race in the outback (Australia), the treasury and
gates of Sparta and the coffins and ways out of the Vampire's castle.

  art/bonus/race/     backgrounds, runners, finish pads, race markers
  art/bonus/escape/   backgrounds, chests, gates, the start plate

Full-screen backgrounds are 1700 x 768 like the other scenes; what matters
sits in the middle 1280.
"""

import math
import random
from svglib import Svg, OUT, light, dark, rrect_path, star_points, poly_path
import letters as L

W, H = 1700, 768


def _sky(s, top, bottom):
    s.rect(0, 0, W, H, 0, fill=s.lin([(0, top), (1, bottom)]), stroke=None)


def bg_eskimo():
    s = Svg(W, H)
    _sky(s, "#0a1a4a", "#5ab0e8")
    rnd = random.Random(3)
    # aurora ribbons and stars
    for i, col in enumerate(("#3affb0", "#7a6aff", "#3ad0ff")):
        y = 70 + 40 * i
        s.path("M0 %d C400 %d 800 %d 1200 %d S1600 %d 1700 %d L1700 %d C1300 %d 900 %d 0 %d Z"
               % (y, y - 60, y + 70, y, y - 40, y + 10, y + 60, y + 90, y - 10, y + 70),
               fill=col, stroke=None, op=0.22)
    for _ in range(60):
        s.circle(rnd.uniform(0, W), rnd.uniform(0, 260), rnd.uniform(1.2, 3), fill="#ffffff", stroke=None, op=0.8)
    # igloo and ice floes
    s.path("M1420 330 a150 120 0 0 1 260 0 Z", fill=s.lin([(0, "#ffffff"), (1, "#a8d8f0")]), stroke=OUT, sw=4)
    s.path("M1520 330 v-50 a30 30 0 0 1 60 0 v50 Z", fill="#1a3a6a", stroke=OUT, sw=3)
    s.path("M0 300 L1700 300 L1700 768 L0 768 Z", fill=s.lin([(0, "#e8f8ff"), (1, "#8ac8e8")]), stroke=OUT, sw=4)
    # the race lanes on the ice
    for i in range(7):
        x = W / 2 + (i - 3) * 150
        s.line([(x, 120 + 300), (x, 768)], stroke="#6aa8d0", sw=3, op=0.5)
    for r in range(5):
        y = H - (140 + r * 92 + 15)
        s.line([(W / 2 - 450, y), (W / 2 + 450, y)], stroke="#ffffff", sw=4, op=0.6)
    return s


def bg_australia():
    s = Svg(W, H)
    _sky(s, "#2ac8e0", "#f2c46a")
    s.circle(1450, 110, 70, fill=s.rad([(0, "#fff6c8"), (1, "#ffb01a")]), stroke=None)
    s.path("M900 250 Q1000 150 1150 160 Q1300 170 1350 250 Z", fill=s.lin([(0, "#e0602a"), (1, "#8a2a0a")]),
           stroke=OUT, sw=4)
    s.path("M0 250 L1700 250 L1700 768 L0 768 Z", fill=s.lin([(0, "#d8743a"), (1, "#8a300c")]), stroke=OUT, sw=4)
    rnd = random.Random(8)
    for _ in range(140):  # dot-art speckles on the red earth
        s.circle(rnd.uniform(0, W), rnd.uniform(270, H), rnd.uniform(2, 5), fill="#ffd8a0", stroke=None, op=0.35)
    for i in range(5):  # the five running tracks
        y = H - (505 - 95 * i) + 40
        s.path(rrect_path(100, y - 12, 1500, 24, 12), fill="#b0501a", stroke=None, op=0.45)
    return s


def bg_sparta():
    s = Svg(W, H)
    _sky(s, "#f0a050", "#5a1a0a")
    for x in range(150, 1700, 260):  # a colonnade
        s.rect(x, 150, 70, 470, 4, fill=s.lin([(0, "#e8d0a8"), (1, "#a8845a")], 0, 0, 1, 0), stroke=OUT, sw=3)
        s.rect(x - 14, 130, 98, 26, 4, fill="#d8b888", stroke=OUT, sw=3)
    s.poly([(60, 130), (850, 30), (1640, 130)], fill=s.lin([(0, "#e0c898"), (1, "#a07a4a")]), stroke=OUT, sw=4)
    s.path("M0 600 L1700 600 L1700 768 L0 768 Z", fill=s.lin([(0, "#8a3a1a"), (1, "#3a0a06")]), stroke=OUT, sw=4)
    for x in (250, 1450):  # crimson banners
        s.poly([(x, 170), (x + 90, 170), (x + 90, 420), (x + 45, 380), (x, 420)], fill=s.sh("#a00e12"), stroke=OUT,
               sw=3)
        s.path("M%d 230 l30 60 h-60 Z" % (x + 45), fill="#ffd21a", stroke=OUT, sw=2)
    return s


def bg_vampire():
    s = Svg(W, H)
    _sky(s, "#1a0618", "#6a0a1a")
    s.circle(1400, 140, 90, fill=s.rad([(0, "#ffd0d0"), (1, "#d0304a")]), stroke=None, op=0.9)
    for x, w, h in ((80, 160, 420), (300, 120, 520), (1180, 140, 480), (1450, 180, 400)):  # castle towers
        s.rect(x, H - h, w, h, 0, fill=s.lin([(0, "#3a1238"), (1, "#12040e")]), stroke=OUT, sw=4)
        s.poly([(x - 10, H - h), (x + w / 2, H - h - 110), (x + w + 10, H - h)], fill="#2a0a2a", stroke=OUT, sw=4)
        for k in range(3):
            s.rect(x + w / 2 - 12, H - h + 60 + 100 * k, 24, 40, 10, fill="#ffb030", stroke=OUT, sw=2, op=0.8)
    rnd = random.Random(12)
    for _ in range(9):  # bats
        x, y = rnd.uniform(500, 1100), rnd.uniform(60, 260)
        s.path("M%d %d q-20 -16 -40 -4 q14 2 16 12 q8 -8 24 -8 q16 0 24 8 q2 -10 16 -12 q-20 -12 -40 4 Z"
               % (x, y), fill="#12040e", stroke=None)
    s.path("M0 640 L1700 640 L1700 768 L0 768 Z", fill="#1a0612", stroke=OUT, sw=4)
    return s


def penguin():
    s = Svg(90, 110)
    s.ellipse(45, 102, 30, 7, fill="#000000", stroke=None, op=0.25)
    s.ellipse(45, 62, 32, 40, fill=s.lin([(0, "#2a3a5a"), (1, "#0a1020")]), stroke=OUT, sw=3.5)
    s.ellipse(45, 68, 21, 30, fill="#ffffff", stroke=OUT, sw=2)
    s.circle(45, 28, 22, fill=s.lin([(0, "#2a3a5a"), (1, "#0a1020")]), stroke=OUT, sw=3.5)
    s.circle(37, 25, 5, fill="#ffffff", stroke=None)
    s.circle(53, 25, 5, fill="#ffffff", stroke=None)
    s.circle(38, 26, 2.5, fill="#000000", stroke=None)
    s.circle(52, 26, 2.5, fill="#000000", stroke=None)
    s.poly([(39, 34), (51, 34), (45, 43)], fill="#ffa01a", stroke=OUT, sw=2)
    s.path("M24 14 Q45 -2 66 14 L62 20 Q45 10 28 20 Z", fill="#e0203a", stroke=OUT, sw=2.5)  # knitted cap
    s.ellipse(30, 101, 10, 5, fill="#ffa01a", stroke=OUT, sw=2)
    s.ellipse(60, 101, 10, 5, fill="#ffa01a", stroke=OUT, sw=2)
    return s


def race_win_burst():
    """The flash on the finish pad of a penguin that placed well enough."""
    s = Svg(220, 220)
    s.path(poly_path(star_points(110, 110, 104, 52, 12)), fill=s.rad([(0, "#ffffff"), (0.45, "#bfeaff"),
                                                                        (1, "#3aa0e8")]), stroke=None, op=0.9)
    s.path(poly_path(star_points(110, 110, 70, 34, 12, rot=-75)), fill=s.rad([(0, "#fffbe0"), (1, "#ffc93a")]),
           stroke=None, op=0.9)
    s.circle(110, 110, 26, fill="#ffffff", stroke=None, op=0.9)
    return s


def kangaroo():
    s = Svg(170, 170)
    s.ellipse(85, 162, 60, 8, fill="#000000", stroke=None, op=0.25)
    fur = s.lin([(0, "#e8904a"), (1, "#a04a1a")])
    s.path("M30 150 Q10 120 40 100 L20 140 Z", fill=fur, stroke=OUT, sw=3)  # tail
    s.ellipse(80, 105, 38, 45, fill=fur, stroke=OUT, sw=3.5)
    s.ellipse(90, 112, 18, 26, fill="#f8d0a0", stroke=None)
    s.path("M70 145 L120 158 L120 150 L85 135 Z", fill=fur, stroke=OUT, sw=3)  # foot
    s.ellipse(112, 52, 24, 20, fill=fur, stroke=OUT, sw=3.5)
    s.ellipse(134, 58, 12, 9, fill=fur, stroke=OUT, sw=3)
    s.ellipse(100, 24, 7, 16, fill=fur, stroke=OUT, sw=3)
    s.ellipse(114, 22, 7, 16, fill=fur, stroke=OUT, sw=3)
    s.circle(118, 48, 4, fill="#1c0f14", stroke=None)
    s.circle(143, 56, 3, fill="#1c0f14", stroke=None)
    s.path("M100 80 q14 8 22 0", fill="none", stroke=OUT, sw=3)  # arm
    return s


def backed_mark():
    s = Svg(60, 60)
    s.poly([(10, 10), (50, 10), (30, 50)], fill=s.lin([(0, "#fff6c2"), (1, "#ffb01a")]), stroke=OUT, sw=3.5)
    return s


def finish_pad():
    s = Svg(130, 50)
    s.ellipse(65, 25, 60, 20, fill=s.lin([(0, "#fff6c2"), (1, "#d89a1a")]), stroke=OUT, sw=3)
    s.ellipse(65, 21, 44, 11, fill="#ffffff", stroke=None, op=0.35)
    return s


def race_marker():
    s = Svg(56, 56)
    s.poly(star_points(28, 29, 25, 11, 5), fill=s.lin([(0, "#fff6c2"), (1, "#e08a10")]), stroke=OUT, sw=3)
    return s


def finish_line():
    s = Svg(40, 500)
    for i in range(20):
        for j in range(2):
            col = "#ffffff" if (i + j) % 2 == 0 else "#1c0f14"
            s.rect(j * 20, i * 25, 20, 25, 0, fill=col, stroke=None)
    s.rect(1, 1, 38, 498, 0, fill="none", stroke=OUT, sw=3)
    return s


def sparta_chest():
    s = Svg(170, 150)
    s.ellipse(85, 142, 70, 8, fill="#000000", stroke=None, op=0.3)
    s.path(rrect_path(12, 60, 146, 78, 10), fill=s.lin([(0, "#b06a2a"), (1, "#5a2a0a")]), stroke=OUT, sw=3.5)
    s.path("M12 62 Q85 0 158 62 Z", fill=s.lin([(0, "#d08a3a"), (1, "#7a3a10")]), stroke=OUT, sw=3.5)
    for x in (30, 140):
        s.rect(x - 6, 30, 12, 108, 3, fill=s.gold(), stroke=OUT, sw=2.5)
    s.path(rrect_path(70, 70, 30, 34, 6), fill=s.gold(), stroke=OUT, sw=2.5)
    s.path("M85 20 l6 14 h-12 Z", fill="#a00e12", stroke=OUT, sw=2)  # lambda crest
    return s


def sparta_door():
    s = Svg(150, 230)
    s.path("M10 225 V70 A65 65 0 0 1 140 70 V225 Z", fill=s.lin([(0, "#e8d0a8"), (1, "#8a6a40")]), stroke=OUT, sw=4)
    s.path("M25 225 V75 A50 50 0 0 1 125 75 V225 Z", fill=s.lin([(0, "#8a2a12"), (1, "#3a0a06")]), stroke=OUT, sw=3)
    s.line([(75, 30), (75, 225)], stroke=OUT, sw=3)
    for y in (100, 160):
        s.circle(60, y, 5, fill=s.gold(), stroke=OUT, sw=1.5)
        s.circle(90, y, 5, fill=s.gold(), stroke=OUT, sw=1.5)
    s.path("M50 20 h50 l-8 -14 h-34 Z", fill=s.gold(), stroke=OUT, sw=2.5)
    return s


def vampire_coffin():
    s = Svg(130, 190)
    s.poly([(40, 6), (90, 6), (124, 50), (100, 184), (30, 184), (6, 50)], fill=s.lin([(0, "#5a1a3a"), (1, "#1a0612")]),
           stroke=OUT, sw=4)
    s.poly([(48, 18), (82, 18), (110, 54), (90, 170), (40, 170), (20, 54)], fill="none", stroke="#d0304a", sw=3)
    s.rect(60, 50, 10, 70, 2, fill=s.gold(), stroke=OUT, sw=2)
    s.rect(45, 70, 40, 10, 2, fill=s.gold(), stroke=OUT, sw=2)
    return s


def sparta_crown():
    """What a gate hides when it raises the value: a laurelled gold crown."""
    s = Svg(150, 130)
    s.ellipse(75, 122, 56, 7, fill="#000000", stroke=None, op=0.3)
    for side in (-1, 1):  # laurel sprays under the crown
        for k in range(5):
            x, y = 75 + side * (28 + 9 * k), 100 - 11 * k
            s.ellipse(x, y, 11, 5, fill=s.sh("#4a9a2a"), stroke=OUT, sw=2, rot=side * (35 + 8 * k))
    s.poly([(30, 100), (22, 40), (50, 66), (75, 22), (100, 66), (128, 40), (120, 100)], fill=s.gold(), stroke=OUT,
           sw=3.5)
    s.rect(28, 90, 94, 18, 4, fill=s.gold(), stroke=OUT, sw=3)
    for x, col in ((48, "#2a7ad0"), (75, "#d0202a"), (102, "#2a7ad0")):
        s.circle(x, 99, 6, fill=s.ball(col), stroke=OUT, sw=2)
    for x, y in ((22, 40), (75, 22), (128, 40)):
        s.circle(x, y, 7, fill=s.ball("#ffffff"), stroke=OUT, sw=2)
    return s


def sparta_lion():
    """What a gate hides when it lowers the value: a roaring lion."""
    s = Svg(150, 140)
    s.ellipse(75, 132, 56, 7, fill="#000000", stroke=None, op=0.3)
    s.path(poly_path(star_points(75, 68, 62, 46, 14)), fill=s.sh("#a8420e"), stroke=OUT, sw=3.5)  # mane
    s.circle(75, 70, 40, fill=s.sh("#e8a040"), stroke=OUT, sw=3.5)
    for x in (58, 92):  # angry brows and eyes
        s.path("M%d 56 l%d 8" % (x - 10, 20 if x < 75 else -20), stroke=OUT, sw=4)
        s.circle(x, 66, 4, fill="#1c0f14", stroke=None)
    s.path("M66 76 h18 l-9 9 Z", fill="#3a1606", stroke=OUT, sw=2)  # nose
    s.path("M56 90 Q75 116 94 90 Z", fill="#6a0a12", stroke=OUT, sw=3)  # roaring mouth
    for x in (62, 88):
        s.poly([(x - 4, 91), (x + 4, 91), (x, 100)], fill="#ffffff", stroke=OUT, sw=1.5)
    return s


# The three stages' ways out of the castle: its gate, the crypt, the
# graveyard wall; each has an opened picture (the way taken, light beyond).
VAMPIRE_WAYS = {
    1: ("#4a4a5a", "#1a1a24", "#6a6a7a"),  # grey stone gate
    2: ("#5a3a2a", "#24140e", "#8a6a4a"),  # crypt of old brick
    3: ("#3a4a3a", "#121a12", "#5a7a5a"),  # mossy graveyard wall
}


def vampire_stage_way(stage, opened):
    stone, dark_stone, trim = VAMPIRE_WAYS[stage]
    s = Svg(180, 220)
    s.path("M10 215 V90 A80 80 0 0 1 170 90 V215 Z", fill=s.lin([(0, stone), (1, dark_stone)]), stroke=OUT, sw=4)
    inner = [(0, "#fff0b0"), (0.35, "#ffb040"), (1, "#6a1a0a")] if opened else \
        [(0, "#ff6a3a"), (0.5, "#6a0a1a"), (1, "#12040e")]
    s.path("M35 215 V95 A55 55 0 0 1 145 95 V215 Z", fill=s.rad(inner, 0.5, 0.8, 0.7), stroke=OUT, sw=3)
    if stage == 1:  # the gate's iron bars, raised when opened
        top = 60 if opened else 100
        for x in range(50, 140, 18):
            s.line([(x, top), (x, top + (40 if opened else 115))], stroke="#2a2a34", sw=5)
    elif stage == 2:  # skulls over the crypt door
        for x in (55, 90, 125):
            s.circle(x, 58, 9, fill="#f4ecdc", stroke=OUT, sw=2)
            s.circle(x - 3, 57, 2, fill="#1c0f14", stroke=None)
            s.circle(x + 3, 57, 2, fill="#1c0f14", stroke=None)
    else:  # tombstones by the gap in the wall
        for x, h in ((22, 40), (158, 34)):
            s.path("M%d 215 v-%d a12 12 0 0 1 24 0 v%d Z" % (x - 12, h, h), fill="#8a8a9a", stroke=OUT, sw=2.5)
    for i in range(4):
        s.line([(20, 120 + 25 * i), (45, 120 + 25 * i)], stroke=trim, sw=3)
        s.line([(135, 120 + 25 * i), (160, 120 + 25 * i)], stroke=trim, sw=3)
    return s


def vampire_coin(value):
    """What a coffin holds: a blood-red medallion of gold with its value."""
    s = Svg(150, 150)
    s.ellipse(75, 140, 52, 7, fill="#000000", stroke=None, op=0.3)
    s.circle(75, 72, 62, fill=s.gold(), stroke=OUT, sw=4)
    s.circle(75, 72, 50, fill=s.rad([(0, "#e0304a"), (1, "#5a0614")]), stroke=OUT, sw=3)
    s.path("M45 40 q30 -18 60 0", fill="none", stroke="#ffffff", sw=5, op=0.45)
    L.word(s, str(value), 75, 74, 38, style=L.GOLD, max_width=84)
    return s


VAMPIRE_PERCENTS = (40, 30, 20, 10, 5, 0, -20, -40, -45, -50, -60, -70, -80)


def vampire_percentage_name(p):
    """The picture of a way's percentage, named as the Vampire game asks for it."""
    if p >= 0:
        return "vampire_Percentage%d" % p
    if p in (-20, -40):
        return "vampire_Percentage_%d" % -p
    return "vampire_Percentage%d" % -p


def vampire_percentage(p):
    """A percentage on a bone-white plaque: gold for a gain, blood red for a loss."""
    s = Svg(170, 96)
    good = p >= 0
    s.path(rrect_path(8, 12, 156, 78, 30), fill="#000000", stroke=None, op=0.35)
    s.path(rrect_path(4, 6, 156, 78, 30), fill=s.lin([(0, "#f4ecdc"), (1, "#9a8a7a")]), stroke=OUT, sw=3.5)
    s.path(rrect_path(14, 14, 136, 62, 24), fill=s.lin([(0, "#3a1238"), (1, "#12040e")]) if good else
           s.lin([(0, "#8a0a1a"), (1, "#2a0408")]), stroke=OUT, sw=2.5)
    text = ("+%d%%" % p) if good else ("%d%%" % p)
    L.word(s, text, 82, 46, 40, style=L.GOLD if good else L.RED, max_width=120)
    return s


# The caption over each stage's ways, named by the stages already behind
# the player: out of the gate first, then the crypt, then the graveyard wall.
VAMPIRE_CAPTIONS = {0: "ESCAPE THE GATE", 1: "THROUGH THE CRYPT", 2: "OVER THE WALL"}


def vampire_caption(stages_done):
    """A stage's caption on a torn banner of blood-red cloth with bone trim."""
    stone, _, trim = VAMPIRE_WAYS[stages_done + 1]
    s = Svg(620, 96)
    s.path("M20 18 H600 L584 48 L600 78 H20 L36 48 Z", fill="#000000", stroke=None, op=0.35)
    s.path("M14 10 H594 L578 42 L594 74 H14 L30 42 Z", fill=s.lin([(0, "#8a0a1a"), (1, "#2a0408")]), stroke=OUT, sw=4)
    s.path("M40 20 H568", fill="none", stroke="#f4ecdc", sw=3, op=0.7)
    s.path("M40 64 H568", fill="none", stroke="#f4ecdc", sw=3, op=0.7)
    for x in (52, 556):  # a stone stud of the stage's own colour at each end
        s.circle(x, 42, 11, fill=s.lin([(0, trim), (1, stone)]), stroke=OUT, sw=2.5)
    L.word(s, VAMPIRE_CAPTIONS[stages_done], 304, 42, 38, style=L.WHITE, max_width=460)
    return s


def vampire_stone(shade):
    """A lump of the castle's masonry that falls as the way is taken."""
    s = Svg(80, 70)
    rnd = random.Random(40 + shade)
    pts = []
    for k in range(9):
        a = 2 * math.pi * k / 9
        r = rnd.uniform(26, 34)
        pts.append((40 + r * math.cos(a), 36 + r * 0.85 * math.sin(a)))
    s.poly(pts, fill=s.lin([(0, ("#8a8a9a", "#7a6a5a", "#6a7a6a")[shade]), (1, "#24202a")]), stroke=OUT, sw=3)
    s.path("M22 30 l12 6 l-4 12", fill="none", stroke="#1c0f14", sw=2, op=0.7)  # a crack
    s.ellipse(32, 22, 12, 5, fill="#ffffff", stroke=None, op=0.3)
    return s


def penguin_failed():
    """A race marker once its race is run: a frosted star stamped with a
    penguin's foot, so the races left stand out gold beside it."""
    s = Svg(56, 56)
    s.poly(star_points(28, 29, 25, 11, 5), fill=s.lin([(0, "#eaf6ff"), (1, "#7aa0c0")]), stroke=OUT, sw=3)
    for dx in (-6, 0, 6):  # three toes and the sole
        s.ellipse(28 + dx, 22 - abs(dx) / 3, 3, 4.5, fill="#2a3a5a", stroke=None)
    s.ellipse(28, 33, 6.5, 7.5, fill="#2a3a5a", stroke=None)
    return s


def escape_start():
    s = Svg(320, 120)
    s.path(rrect_path(10, 14, 300, 96, 40), fill="#000000", stroke=None, op=0.3)
    s.path(rrect_path(6, 6, 300, 96, 40), fill=s.gold(), stroke=OUT, sw=4)
    s.path(rrect_path(18, 16, 276, 76, 32), fill=s.lin([(0, "#e0482a"), (1, "#6a0a06")]), stroke=OUT, sw=3)
    L.word(s, "START", 156, 55, 46, style=L.GOLD, max_width=240)
    return s


def build(write, themes, theme_module):
    write("bonus/race/bonus_bg_eskimo.svg", bg_eskimo())
    write("bonus/race/bonus_bg_australia.svg", bg_australia())
    write("bonus/race/race_penguin.svg", penguin())
    write("bonus/race/race_kangaroo.svg", kangaroo())
    write("bonus/race/race_backed_mark.svg", backed_mark())
    write("bonus/race/race_finish_pad.svg", finish_pad())
    write("bonus/race/race_marker.svg", race_marker())
    write("bonus/race/race_finish_line.svg", finish_line())
    write("bonus/race/race_win_burst.svg", race_win_burst())
    write("bonus/race/penguin_failed.svg", penguin_failed())
    write("bonus/escape/bonus_bg_sparta.svg", bg_sparta())
    write("bonus/escape/bonus_bg_vampire.svg", bg_vampire())
    write("bonus/escape/sparta_chest.svg", sparta_chest())
    write("bonus/escape/sparta_door.svg", sparta_door())
    write("bonus/escape/vampire_coffin.svg", vampire_coffin())
    write("bonus/escape/escape_start.svg", escape_start())
    write("bonus/escape/sparta_crown.svg", sparta_crown())
    write("bonus/escape/sparta_lion.svg", sparta_lion())
    for stage in VAMPIRE_WAYS:
        write("bonus/escape/vampire_game_way%d.svg" % stage, vampire_stage_way(stage, False))
        write("bonus/escape/vampire_game_way%d_2.svg" % stage, vampire_stage_way(stage, True))
    for done in VAMPIRE_CAPTIONS:
        write("bonus/escape/vampire_escape_way%d.svg" % done, vampire_caption(done))
    for shade in range(3):
        write("bonus/escape/vampire_stone%d.svg" % (shade + 1), vampire_stone(shade))
    for value in (200, 400, 600):
        write("bonus/escape/vampire_coin%d.svg" % value, vampire_coin(value))
    for p in VAMPIRE_PERCENTS:
        write("bonus/escape/%s.svg" % vampire_percentage_name(p), vampire_percentage(p))
