"""Design numbers shared by the layouts and the pictures drawn for them.

The screen is always 768 units high; its width follows the device (1370 is
the reference, 1366 on 16:9, up to ~1700 on tall phones). Everything that
sits at a side is placed from that side, so the layouts hold on any width.
"""

W, H = 1370, 768          # reference design size
FULL_W = 1700             # full-screen pictures cover every width we meet

# ---------------------------------------------------------------- reels
# The reels cut their window into equal rows (window height / rows) and
# centre a symbol in each, so the margin is half the gap between symbols:
# the symbol layouts, big symbols, strips and the cell positions the play
# screen stores all use these centres.
MATRIX = {
    # rows, cell height, margin, gap, reel width, reel pitch
    "3x5": dict(rows=3, cell=170, margin=10, gap=20, reel_w=180, pitch=186),
    "4x5": dict(rows=4, cell=146, margin=1, gap=2, reel_w=156, pitch=162),
}
REEL_CENTRE_Y = 392       # window centre of the reel area, from the bottom
FRAME_RIM = 18            # gold rim around the five reels
SHADE_EDGE = 34           # the drum shading's top and bottom bands over a reel
SHADE_SIDE = 5            # and its side edges


def reel_height(m):
    g = MATRIX[m]
    return g["rows"] * g["cell"] + 2 * g["margin"] + (g["rows"] - 1) * g["gap"]


def reels_width(m):
    g = MATRIX[m]
    return 4 * g["pitch"] + g["reel_w"]


def frame_size(m):
    return reels_width(m) + 2 * FRAME_RIM, reel_height(m) + 2 * FRAME_RIM


def cell_centre_y(m, row):
    """Centre of row `row` (0 = bottom) inside a reel, from its bottom."""
    g = MATRIX[m]
    return g["margin"] + row * (g["cell"] + g["gap"]) + g["cell"] / 2.0


# ---------------------------------------------------------------- play bars
TOP_PLATE = (540, 80)     # game_spr_top_left / _right
TOP_PLATE_X = 282         # centre of the left plate from the left edge
TOP_Y = 722               # centre line of the top plates
TOP_SLOT = (380, 84)      # the theme crest in the middle
BOTTOM_PLATE = (420, 120)  # the three bottom pieces, all the same width
SPIN_LOCAL = (318, 146)   # spin button inside the right bottom piece, clear of its right edge
SPIN_SCALE = 0.9
LEVEL_BADGE = 76
EXP_TRACK = (290, 28)

# ---------------------------------------------------------------- lobby
PAGE_W = 2400             # lobby page width (background and map layer)
LOBBY_BAR_H = 84
