#!/usr/bin/env python3
"""Draws a scene document the way the game lays it out: every widget at its
position relative to its parent's anchor point, with its anchor, size, scale,
rotation, flips, opacity, visibility and z-order; pictures from assets/,
labels as text, skeletons in their setup pose. For the home page it can add
what the page code puts on top (the three animals at their placeholders, the
bottom bar and toolbar), so the whole page can be judged.

    python3 tools/assetgen/scene_preview.py game/json/GameWorldScene.json out.png [--page] [--scale 0.5]

Depends on: pycairo, preview (skeleton drawing), fam_scenes (the home page's
animals), core.
Never: stands in for the game's scene loader; colour tints and timelines are
not drawn (the first frame of a timeline equals the widget's own values).
"""
import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import needs  # noqa: E402

needs.ensure()
import cairo  # noqa: E402

import core  # noqa: E402
import fam_scenes  # noqa: E402
import preview  # noqa: E402

DESIGN = (768, 1363)
_PICTURES = {}


def read_json(rel):
    with open(os.path.join(core.ASSETS, rel)) as f:
        return json.load(f)


def picture(rel):
    if rel not in _PICTURES:
        _PICTURES[rel] = cairo.ImageSurface.create_from_png(os.path.join(core.ASSETS, rel))
    return _PICTURES[rel]


def _text_extents(o):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, 1, 1)
    ctx = cairo.Context(surf)
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(o.get("fontSize", 20))
    e = ctx.text_extents(o.get("text", ""))
    return e.x_advance, o.get("fontSize", 20) * 1.2


def content_size(kind, o):
    if kind in ("Panel", "ScrollView", "ListView", "PageView") or o.get("ignoreSize") is False:
        return o.get("width", 0), o.get("height", 0)
    path = ((o.get("fileNameData") or o.get("normalData") or {}).get("path"))
    if kind in ("ImageView", "Button") and path:
        p = picture(path)
        return p.get_width(), p.get_height()
    if kind == "Label":
        return _text_extents(o)
    return 0, 0


def draw_own(ctx, kind, o, size):
    """The widget's own look in its local space (y up, origin bottom-left)."""
    w, h = size
    if kind in ("ImageView", "Button"):
        path = (o.get("fileNameData") or o.get("normalData") or {}).get("path")
        p = picture(path)
        ctx.save()
        ctx.translate(0, h)
        ctx.scale(w / max(p.get_width(), 1), -h / max(p.get_height(), 1))
        ctx.set_source_surface(p, 0, 0)
        ctx.paint_with_alpha(o.get("opacity", 255) / 255.0)
        ctx.restore()
    elif kind == "Label":
        ctx.save()
        ctx.scale(1, -1)
        ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        ctx.set_font_size(o.get("fontSize", 20))
        ctx.move_to(0, -h * 0.25)
        ctx.set_source_rgb(o.get("colorR", 255) / 255.0, o.get("colorG", 255) / 255.0, o.get("colorB", 255) / 255.0)
        ctx.show_text(o.get("text", ""))
        ctx.restore()
    elif kind == "QmSpineView":
        custom = json.loads(o["customProperty"])
        doc = read_json(custom["JsonFile"])
        regions = preview.read_atlas(os.path.join(core.ASSETS, custom["AtlasFile"]))
        ctx.save()
        ctx.scale(1, -1)   # draw_pose expects y down
        preview.draw_pose(ctx, doc, preview.atlas_pictures(regions, {}), None, 0)
        ctx.restore()


def draw_widget(ctx, node, offset=(0.0, 0.0)):
    """Draws a widget and its subtree; offset is the parent's anchor point in
    the parent's space, which file positions are measured from."""
    kind, o = node.get("classname"), node.get("options") or {}
    if not o.get("visible", True):
        return
    size = content_size(kind, o)
    ax, ay = o.get("anchorPointX", 0.5), o.get("anchorPointY", 0.5)
    ctx.save()
    ctx.translate(o.get("x", 0) + offset[0], o.get("y", 0) + offset[1])
    ctx.rotate(-math.radians(o.get("rotation", 0)))   # engine rotations are clockwise
    ctx.scale(o.get("scaleX", 1) * (-1 if o.get("flipX") else 1), o.get("scaleY", 1) * (-1 if o.get("flipY") else 1))
    ctx.translate(-ax * size[0], -ay * size[1])
    children = sorted(node.get("children") or [], key=lambda c: (c.get("options") or {}).get("ZOrder", 0))
    inner = (size[0] * ax, size[1] * ay)
    for c in children:
        if (c.get("options") or {}).get("ZOrder", 0) < 0:
            draw_widget(ctx, c, inner)
    draw_own(ctx, kind, o, size)
    for c in children:
        if (c.get("options") or {}).get("ZOrder", 0) >= 0:
            draw_widget(ctx, c, inner)
    ctx.restore()


def find(node, name, offset=(0.0, 0.0)):
    """(options, position in root space) of the first widget called name,
    for widgets directly under the root."""
    for c in node.get("children") or []:
        o = c.get("options") or {}
        if o.get("name") == name:
            return o, (o.get("x", 0) + offset[0], o.get("y", 0) + offset[1])
    return None, None


def home_page_extras(ctx, doc):
    """What the home page adds over its scene: the animals, the bar, the toolbar."""
    for key, stem, _, _, (dx, dy) in fam_scenes.HOME_PETS:
        _, (x, y) = find(doc["widgetTree"], key)
        ctx.save()
        ctx.translate(x + dx, y + dy)
        draw_own(ctx, "QmSpineView", {"customProperty": json.dumps(
            {"JsonFile": stem + ".json", "AtlasFile": stem + ".atlas"})}, (0, 0))
        ctx.restore()
    for rel, (x, y), (ax, ay) in (("button/uiButton012.png", (384, 0), (0.5, 0)),
                                   ("button/uiButton014.png", (20, 7), (0, 0)),
                                   ("button/uiButton015.png", (768 - 115, 25), (1, 0))):
        p = picture(rel)
        ctx.save()
        ctx.translate(x - ax * p.get_width(), y - ay * p.get_height() + p.get_height())
        ctx.scale(1, -1)
        ctx.set_source_surface(p, 0, 0)
        ctx.paint()
        ctx.restore()


EXTRAS = {"game/json/GameWorldScene.json": home_page_extras}


def render(rel, out, page=False, scale=0.5):
    doc = read_json(rel)
    w, h = DESIGN
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w * scale), int(h * scale))
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(0.25, 0.25, 0.28)   # what the page itself shows below the scene
    ctx.paint()
    ctx.scale(scale, scale)
    ctx.translate(0, h)
    ctx.scale(1, -1)                        # design space is y up
    draw_widget(ctx, doc["widgetTree"])
    if page and rel in EXTRAS:
        EXTRAS[rel](ctx, doc)
    surf.write_to_png(out)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("scene", help="scene path inside assets/, e.g. game/json/GameWorldScene.json")
    ap.add_argument("out")
    ap.add_argument("--page", action="store_true", help="add what the page code puts on top")
    ap.add_argument("--scale", type=float, default=0.5)
    args = ap.parse_args(argv)
    render(args.scene, args.out, args.page, args.scale)
    return 0


if __name__ == "__main__":
    sys.exit(main())
