"""Writes scene documents in the UI layout editor's JSON export from a compact
description: a tree of widgets (kind, name, position, size, picture, children,
options) and timeline animations (key frames with tween types). The game's
scene loader reads exactly this shape: a root "widgetTree", "textures" and
"texturesPng", and "animation" with its "actionlist".

    root = panel("root", size=(768, 1363), anchor=(0, 0), children=[
        image("bg", (384, 681), "game/homepage/bg.png"),
        button("start", (384, 300), "game/homepage/start.png", pressed="...")])
    doc = document(root, animations=[timeline("bob", [("start", [key(0), key(10, y=320)])], loop=True)])

Positions are design points relative to the parent's anchor point, y up.
Depends on: the standard library only.
Never: writes a document the loader would silently cut short (an unknown
widget kind, a button without its picture, a skeleton without its files, a
timeline aimed at a name that is not in the tree or with frames out of order
all raise ValueError here, at generation time).
"""
import json

KINDS = ("Panel", "ImageView", "Button", "Label", "QmSpineView", "LabelBMFont",
         "ScrollView", "ListView", "PageView")
SCROLL_KINDS = ("ScrollView", "ListView", "PageView")
# easing rows the loader knows; -1 is a cubic Bezier with 8 parameters
TWEENS = set(range(0, 28)) | {-1}


def widget(kind, name, pos=(0, 0), size=None, anchor=(0.5, 0.5), z=0, children=(), **opts):
    """The compact description of one widget. size=None keeps the picture's own
    size (the editor's "ignoreSize"); opts are kind options such as picture=,
    pressed=, text=, color=, opacity=, scale=, rotation=, visible=, tag=."""
    if kind not in KINDS:
        raise ValueError("unknown widget kind %r for %r" % (kind, name))
    return {"kind": kind, "name": name, "pos": tuple(pos), "size": size, "anchor": tuple(anchor),
            "z": z, "children": list(children), "opts": opts}


def panel(name, pos=(0, 0), size=(0, 0), **kw):
    return widget("Panel", name, pos, size, **kw)


def image(name, pos, picture, **kw):
    return widget("ImageView", name, pos, picture=picture, **kw)


def button(name, pos, picture, **kw):
    return widget("Button", name, pos, picture=picture, **kw)


def label(name, pos, text, **kw):
    return widget("Label", name, pos, text=text, **kw)


def skeleton(name, pos, json_file, atlas_file, animation=None, loop=True, **kw):
    return widget("QmSpineView", name, pos, json_file=json_file, atlas_file=atlas_file,
                  animation=animation, loop=loop, **kw)


def _path(p):
    return {"path": p, "plistFile": "", "resourceType": 0}


def _color(opts, prefix="color"):
    r, g, b = opts.get("color", (255, 255, 255))
    return {prefix + "R": int(r), prefix + "G": int(g), prefix + "B": int(b)}


def _kind_options(w):
    kind, o = w["kind"], w["opts"]
    name = w["name"]
    out = {}
    if kind == "ImageView":
        if not o.get("picture"):
            raise ValueError("image %r names no picture" % name)
        out["fileNameData"] = _path(o["picture"])
        out.update(_color(o), opacity=int(o.get("opacity", 255)))
    elif kind == "Button":
        if not o.get("picture"):
            raise ValueError("button %r names no normal picture" % name)
        out["normalData"] = _path(o["picture"])
        out["pressedData"] = _path(o.get("pressed", ""))
        out["disabledData"] = _path(o.get("disabled", ""))
        out.update(_color(o), opacity=int(o.get("opacity", 255)))
        if "text" in o:   # a title label on top of the picture
            out.update(text=o["text"], fontSize=float(o.get("font_size", 20)),
                       fontName=o.get("font", "Arial"), **_color({"color": o.get("text_color", (255,) * 3)}, "textColor"))
    elif kind == "Label":
        area = o.get("area", (0, 0))
        out.update(text=o.get("text", ""), fontSize=float(o.get("font_size", 20)),
                   fontName=o.get("font", "Arial"), areaWidth=float(area[0]), areaHeight=float(area[1]),
                   hAlignment=int(o.get("halign", 1)), vAlignment=int(o.get("valign", 1)),
                   opacity=int(o.get("opacity", 255)), **_color(o))
    elif kind == "QmSpineView":
        if not o.get("json_file") or not o.get("atlas_file"):
            raise ValueError("skeleton %r needs both a JSON and an atlas file" % name)
        custom = {"JsonFile": o["json_file"], "AtlasFile": o["atlas_file"], "AniLoop": bool(o.get("loop", True))}
        if o.get("animation"):
            custom["Animation"] = o["animation"]
        if o.get("skin"):
            custom["Skin"] = o["skin"]
        out["customProperty"] = json.dumps(custom, sort_keys=True)
    elif kind == "LabelBMFont":
        if not o.get("font_file"):
            raise ValueError("bitmap label %r names no font file" % name)
        out.update(fileNameData=_path(o["font_file"]), text=o.get("text", ""),
                   opacity=int(o.get("opacity", 255)), **_color(o))
    elif kind == "Panel":
        out["clipAble"] = bool(o.get("clip", False))
    elif kind in SCROLL_KINDS:
        out.update(direction=int(o.get("direction", 2)), editorClipAble=bool(o.get("clip", True)))
    return out


def _options(w):
    kind, o = w["kind"], w["opts"]
    if kind in ("Panel",) + SCROLL_KINDS and not w["size"]:
        raise ValueError("%s %r needs a size" % (kind, w["name"]))
    size = w["size"] or (0, 0)
    scale = o.get("scale", 1.0)
    sx, sy = scale if isinstance(scale, (tuple, list)) else (scale, scale)
    out = {"classname": kind, "name": w["name"]}
    out.update(_kind_options(w))
    out.update({
        "ZOrder": int(w["z"]), "x": float(w["pos"][0]), "y": float(w["pos"][1]),
        "scaleX": float(sx), "scaleY": float(sy),
        "anchorPointX": float(w["anchor"][0]), "anchorPointY": float(w["anchor"][1]),
        "rotation": float(o.get("rotation", 0)), "tag": int(o.get("tag", 0)),
        "visible": bool(o.get("visible", True)),
        "flipX": bool(o.get("flip_x", False)), "flipY": bool(o.get("flip_y", False)),
        "ignoreSize": w["size"] is None,
        "width": float(size[0]), "height": float(size[1]),
    })
    return out


def _tree(w):
    return {"classname": w["kind"], "name": w["name"], "options": _options(w),
            "children": [_tree(c) for c in w["children"]]}


def walk(w):
    """Every widget of a compact tree, parents before children, in file order."""
    yield w
    for c in w["children"]:
        yield from walk(c)


def key(frame, **values):
    """One key frame: frame id plus any of x, y, rotation, scale (or scalex,
    scaley), opacity, tween, bezier (the 8 numbers of tween -1). Values not
    given stay at the widget's own, so a frame that only fades keeps its place."""
    return dict(values, frameid=frame)


def timeline(name, tracks, loop=False, unittime=0.1):
    """tracks: (widget name, [key frames], action tag) or (name, frames)."""
    return {"name": name, "tracks": [t if len(t) == 3 else (t[0], t[1], 0) for t in tracks],
            "loop": loop, "unittime": unittime}


def _frame(w, k):
    o = w["opts"]
    scale = k.get("scale", o.get("scale", 1.0))
    sx, sy = scale if isinstance(scale, (tuple, list)) else (scale, scale)
    tween = int(k.get("tween", 0))
    if tween not in TWEENS:
        raise ValueError("tween type %d is not one the loader knows" % tween)
    out = {"frameid": int(k["frameid"]),
           "positionx": float(k.get("x", w["pos"][0])), "positiony": float(k.get("y", w["pos"][1])),
           "rotation": float(k.get("rotation", o.get("rotation", 0))),
           "scalex": float(k.get("scalex", sx)), "scaley": float(k.get("scaley", sy)),
           "opacity": int(k.get("opacity", o.get("opacity", 255))), "tweenType": tween}
    if tween == -1:
        bez = list(k.get("bezier", ()))
        if len(bez) != 8:
            raise ValueError("tween -1 needs 8 Bezier numbers, got %d" % len(bez))
        out["tweenParameter"] = [float(v) for v in bez]
    return out


def _animation(t, by_name):
    nodes = []
    for name, frames, tag in t["tracks"]:
        if name not in by_name:
            raise ValueError("timeline %r aims at %r, which is not in the tree" % (t["name"], name))
        ids = [f["frameid"] for f in frames]
        if not ids or ids != sorted(ids) or len(set(ids)) != len(ids) or ids[0] < 0:
            raise ValueError("timeline %r: frames of %r must rise from 0 or more, got %s" % (t["name"], name, ids))
        nodes.append({"name": name, "ActionTag": int(tag),
                      "actionframelist": [_frame(by_name[name], f) for f in frames]})
    return {"name": t["name"], "loop": bool(t["loop"]), "unittime": float(t["unittime"]),
            "actionnodelist": nodes}


def document(root, animations=(), sheets=(), design=(768, 1363)):
    """The whole exported document. sheets: (plist, png) pairs, relative to
    the scene file's folder, when pictures come from sprite sheets; design: the
    editor's canvas (a page's is the screen, a part's such as the model its own)."""
    by_name = {}
    for w in walk(root):
        by_name.setdefault(w["name"], w)   # the loader finds the first of a name
    names = [t["name"] for t in animations]
    if len(set(names)) != len(names):
        raise ValueError("two timelines share a name: %s" % names)
    return {
        "version": "1.6.0.0",
        "designWidth": int(design[0]), "designHeight": int(design[1]),
        "textures": [s[0] for s in sheets], "texturesPng": [s[1] for s in sheets],
        "widgetTree": _tree(root),
        "animation": {"actionlist": [_animation(t, by_name) for t in animations]},
    }


def widget_names(doc):
    """name -> classname of every widget under the root of a written document
    (the first of each name, as the loader registers it)."""
    out = {}

    def visit(node, is_root):
        opts = node.get("options") or {}
        if not is_root:
            out.setdefault(opts.get("name", node.get("name", "")), node.get("classname"))
        for c in node.get("children") or []:
            visit(c, False)
    visit(doc.get("widgetTree") or {}, True)
    return out


def pictures(doc):
    """Every file a written document names (pictures, fonts, skeleton files)."""
    out = []

    def visit(node):
        o = node.get("options") or {}
        for member in ("fileNameData", "normalData", "pressedData", "disabledData"):
            p = (o.get(member) or {}).get("path")
            if p:
                out.append(p)
        if o.get("customProperty"):
            custom = json.loads(o["customProperty"])
            out.extend([custom.get("JsonFile"), custom.get("AtlasFile")])
        for c in node.get("children") or []:
            visit(c)
    visit(doc.get("widgetTree") or {})
    return out
