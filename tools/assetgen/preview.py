#!/usr/bin/env python3
"""Draws a skeleton from its JSON and atlas, in its setup pose or at a moment
of one animation (keys interpolated linearly, curves ignored), for looking at a
pet before the game's runtime can.

    python3 tools/assetgen/preview.py game/skeleton/pet/dog.json out.png [ANIM T ...]

Several ANIM T pairs draw the frames side by side. SLOT=PICTURE arguments
(paths in assets/) put a picture into a slot as the game does at run time,
stretched over the place of the slot's setup picture:

    python3 tools/assetgen/preview.py game/skeleton/pet/cat.json out.png \
        clothes_maozi=game/P003/choosePage/clothes/maozi/001.png aniIdle 0.3

Depends on: pycairo.
Never: stands in for the engine's reader; it trusts the generator's own files.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import needs  # noqa: E402

needs.ensure()
import cairo  # noqa: E402

import core  # noqa: E402

ASSETS = core.ASSETS


def read_atlas(path):
    regions, page, cur = {}, None, None
    for line in open(path).read().splitlines():
        if not line.strip():
            page = None
            continue
        if page is None:
            page = os.path.join(os.path.dirname(path), line.strip())
            continue
        if line.startswith("  ") and cur:
            k, v = line.strip().split(":", 1)
            regions[cur][k] = [x.strip() for x in v.split(",")]
        elif ":" not in line:
            cur = line.strip()
            regions[cur] = {"page": page}
    return regions


def sample(keys, t, fields, default):
    """Linear value of a timeline at t (held before the first and after the last key)."""
    if not keys:
        return default
    if t <= keys[0]["time"]:
        return tuple(keys[0].get(f, d) for f, d in zip(fields, default))
    for a, b in zip(keys, keys[1:]):
        if a["time"] <= t <= b["time"]:
            u = (t - a["time"]) / max(b["time"] - a["time"], 1e-9)
            return tuple(a.get(f, d) + (b.get(f, d) - a.get(f, d)) * u for f, d in zip(fields, default))
    return tuple(keys[-1].get(f, d) for f, d in zip(fields, default))


def pose(doc, anim, t):
    """World matrix (y up) of every bone and the attachment shown in every slot."""
    tl = doc["animations"].get(anim, {}) if anim else {}
    world = {}
    for b in doc["bones"]:
        k = tl.get("bones", {}).get(b["name"], {})
        (rot,) = sample(k.get("rotate"), t, ("angle",), (0,))
        tx, ty = sample(k.get("translate"), t, ("x", "y"), (0, 0))
        sx, sy = sample(k.get("scale"), t, ("x", "y"), (1, 1))
        m = cairo.Matrix()
        m.scale(b.get("scaleX", 1) * sx, b.get("scaleY", 1) * sy)
        m.rotate(math.radians(b.get("rotation", 0) + rot))
        m = m.multiply(cairo.Matrix(x0=b.get("x", 0) + tx, y0=b.get("y", 0) + ty))
        world[b["name"]] = m.multiply(world[b["parent"]]) if b.get("parent") else m
    shown = {}
    for s in doc["slots"]:
        keys = tl.get("slots", {}).get(s["name"], {}).get("attachment", [])
        name = s.get("attachment")
        for k in keys:
            if k["time"] <= t:
                name = k.get("name")
        shown[s["name"]] = name
    return world, shown


def draw_pose(ctx, doc, picture_of, anim=None, t=0, wear=None):
    """Draws the skeleton with its origin at the current user-space origin
    (user space y down, as cairo's). picture_of(region) gives the region's
    (surface, x, y, width, height) on that surface; wear: slot -> surface shown
    instead of that slot's picture, in the same place."""
    world, shown = pose(doc, anim, t)
    att = doc["skins"][0]["attachments"]
    for s in doc["slots"]:
        name = shown[s["name"]]
        if not name:
            continue
        a = att[s["name"]][name]
        if wear and s["name"] in wear:
            page, x, y = wear[s["name"]], 0, 0
            sw, sh = page.get_width(), page.get_height()
        else:
            page, x, y, sw, sh = picture_of(a.get("path", name))
        w, h = a["width"], a["height"]
        local = cairo.Matrix()
        local.rotate(math.radians(a.get("rotation", 0)))
        local = local.multiply(cairo.Matrix(x0=a.get("x", 0), y0=a.get("y", 0)))
        m = local.multiply(world[s["bone"]])
        ctx.save()
        ctx.scale(1, -1)                      # skeleton space is y up
        ctx.transform(m)
        ctx.scale(w / sw, -h / sh)            # pictures are y down
        ctx.translate(-sw / 2, -sh / 2)
        ctx.rectangle(0, 0, sw, sh)
        ctx.clip()
        ctx.set_source_surface(page, -x, -y)
        ctx.paint()
        ctx.restore()


def atlas_pictures(regions, pages):
    """picture_of for draw_pose from a read atlas, loading each page once."""
    def picture_of(name):
        r = regions[name]
        page = pages.setdefault(r["page"], cairo.ImageSurface.create_from_png(r["page"]))
        return page, int(r["xy"][0]), int(r["xy"][1]), int(r["size"][0]), int(r["size"][1])
    return picture_of


def draw_frame(ctx, doc, regions, pages, anim, t, size, wear=None):
    ctx.save()
    ctx.translate(size[0] / 2, size[1] - 20)
    draw_pose(ctx, doc, atlas_pictures(regions, pages), anim, t, wear)
    ctx.restore()


def render(rel, out, frames=((None, 0),), size=(360, 600), wear=None):
    """wear: slot -> picture path in assets/, put on before drawing."""
    doc = json.load(open(os.path.join(ASSETS, rel)))
    worn = {slot: cairo.ImageSurface.create_from_png(os.path.join(ASSETS, p)) for slot, p in (wear or {}).items()}
    regions = read_atlas(os.path.join(ASSETS, doc_atlas(rel)))
    pages = {}
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, size[0] * len(frames), size[1])
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(0.85, 0.93, 1)
    ctx.paint()
    for i, (anim, t) in enumerate(frames):
        ctx.save()
        ctx.translate(i * size[0], 0)
        draw_frame(ctx, doc, regions, pages, anim, t, size, worn)
        ctx.restore()
    surf.write_to_png(out)


def doc_atlas(rel):
    return rel[:-5] + ".atlas"


if __name__ == "__main__":
    wear = dict(a.split("=", 1) for a in sys.argv[3:] if "=" in a)
    rest = [a for a in sys.argv[3:] if "=" not in a]
    frames = [(rest[i], float(rest[i + 1])) for i in range(0, len(rest) - 1, 2)] or [(None, 0)]
    render(sys.argv[1], sys.argv[2], frames, wear=wear)
