"""Classic reel symbols: one layout per symbol of every classic model,
"Score_<Model>_<kind>" as the symbol table names them, with the picture
artgen draws for it (tools/artgen/classic_symbols.py) and the timelines the
classic reels run: idleframe (a slow breath, looping), actionframe (the
win: a pop and a shake) and actionframe1 (a short flash).

The art is 200 units square, centred on the layout's root; the reel scales
the layout to its cell.
"""

import classic_symbols as C
from layout import node, timeline, keys


def symbol_layout(name, picture):
    art = node("Sprite", name="picture", props={"file": picture, "position": [0, 0]}, anim={
        "idleframe": {"scale": keys((0, 1.0), (1.0, 1.03), (2.0, 1.0), ease="sineInOut")},
        "actionframe": {"scale": keys((0, 1.0), (0.15, 1.18), (0.35, 0.96), (0.5, 1.06), (0.8, 1.0), ease="quadOut"),
                        "rotation": keys((0, 0), (0.1, -6), (0.2, 6), (0.3, -4), (0.4, 0))},
        "actionframe1": {"opacity": keys((0, 255), (0.15, 120), (0.3, 255), (0.45, 120), (0.6, 255))},
    })
    root = node("Node", name="symbol", comment="%s: centre of the cell, 200-unit art" % name, children=[art])
    return {"version": 1, "root": root,
            "timelines": [timeline("idleframe", 2.0, chain="idleframe"), timeline("actionframe", 0.8),
                          timeline("actionframe1", 0.6)]}


def layouts(data_dir):
    out = {}
    for m in C.read_models(data_dir):
        for name, picture in C.model_symbols(m):
            out["symbols/Classic/" + name] = symbol_layout(name, picture)
    return out
