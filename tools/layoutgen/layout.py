"""Building blocks for our JSON layout documents (version 1)."""

import json


def node(cls, name=None, member=None, props=None, children=None, anim=None, comment=None, base=None):
    n = {"class": cls}
    if base:
        n["base"] = base
    if name:
        n["name"] = name
    if member:
        n["member"] = member
    if comment:
        n["comment"] = comment
    if props:
        n["properties"] = props
    if anim:
        n["animations"] = anim
    if children:
        n["children"] = children
    return n


def sprite(picture, pos, name=None, member=None, **props):
    p = {"file": picture, "position": pos}
    p.update(props)
    return node("Sprite", name=name, member=member, props=p)


def pct(x, y):
    """Position in percent of the parent's size."""
    return {"x": x, "y": y, "xUnit": "percent", "yUnit": "percent"}


def xpct(x, y):
    """x in percent of the parent's width, y in points."""
    return {"x": x, "y": y, "xUnit": "percent"}


def from_top_right(x, y):
    return {"x": x, "y": y, "corner": "topRight"}


def from_top_left(x, y):
    return {"x": x, "y": y, "corner": "topLeft"}


def r(v):
    """Round for the file: whole numbers stay whole."""
    v = round(float(v), 2)
    return int(v) if v == int(v) else v


def rp(x, y):
    return [r(x), r(y)]


def timeline(name, duration, autoplay=False, chain=None):
    t = {"name": name, "duration": duration}
    if autoplay:
        t["autoplay"] = True
    if chain:
        t["chain"] = chain
    return t


def keys(*pairs, ease=None):
    out = []
    for t, v in pairs:
        k = {"time": t, "value": v}
        if ease:
            k["ease"] = ease
        out.append(k)
    return out


def document(root, timelines=None):
    d = {"version": 1, "root": root}
    if timelines:
        d["timelines"] = timelines
    return d


def dumps(doc):
    return json.dumps(doc, indent=1, ensure_ascii=False) + "\n"
