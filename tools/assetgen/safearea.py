"""The part of a page scene that every screen shape shows, the band a
backdrop must cover, and the corners the page's own chrome takes, all in design
points of the 768 x 1363 scene (y up); and the boxes a written scene puts its
widgets in, so the check can refuse a control that a child could not see or
reach.

The page scene is scaled by the width scale about its centre. A 3:4 tablet
shows all of its width but only y 170 to 1193; a 21:9 phone shows all of it and
more, from y -215 to 1578. The page menu's button (top left) and the next
button (top right) are placed from the visible area, so on a 3:4 tablet they
stand in the scene's top corners, 120 lower on the play pages (103 to 106)
where a banner takes the top 120 of the screen.

Depends on: pycairo (picture sizes), core.
Never: moves a widget; it only measures.
"""
import json
import math
import os

import core

SAFE_AREA = (0, 170, 768, 1193)        # x0, y0, x1, y1: what a 3:4 tablet shows
BLEED = (-215, 1578)                   # y a backdrop must reach: what a 21:9 phone shows
# what the page chrome covers on a 3:4 tablet (name, box)
MENU_CORNER = ("the page menu's button", (0, 1053, 150, 1193))
NEXT_CORNER = ("the next button", (614, 1053, 768, 1193))
PLAY_MENU_CORNER = ("the page menu's button under a banner", (0, 933, 150, 1193))
PLAY_NEXT_CORNER = ("the next button under a banner", (614, 933, 768, 1193))
BANNER = ("the banner", (0, 1073, 768, 1193))
# what a play page (care room, spa, dress-up, show stage) keeps free of controls
PLAY_PAGE_CHROME = (PLAY_MENU_CORNER, PLAY_NEXT_CORNER, BANNER)

_SIZES = {}


def _picture_size(rel):
    if rel not in _SIZES:
        import cairo
        img = cairo.ImageSurface.create_from_png(os.path.join(core.ASSETS, rel))
        _SIZES[rel] = (img.get_width(), img.get_height())
    return _SIZES[rel]


def _content_size(kind, o):
    if kind in ("Panel", "ScrollView", "ListView", "PageView") or o.get("ignoreSize") is False:
        return o.get("width", 0), o.get("height", 0)
    path = (o.get("fileNameData") or o.get("normalData") or {}).get("path")
    if kind in ("ImageView", "Button") and path:
        return _picture_size(path)
    return 0, 0


def _mul(a, b):
    """Affine matrices as (a, b, c, d, tx, ty): x' = a x + c y + tx, y' = b x + d y + ty."""
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def boxes(doc):
    """name -> (x0, y0, x1, y1) in root space of every widget under the root
    (the first of each name, as the loader registers it), laid out as the
    loader does: positions from the parent's anchor point, then scale,
    rotation (clockwise) and anchor."""
    out = {}

    def visit(node, parent, offset, is_root):
        kind, o = node.get("classname"), node.get("options") or {}
        w, h = _content_size(kind, o)
        ax, ay = o.get("anchorPointX", 0.5), o.get("anchorPointY", 0.5)
        r = -math.radians(o.get("rotation", 0))
        sx = o.get("scaleX", 1) * (-1 if o.get("flipX") else 1)
        sy = o.get("scaleY", 1) * (-1 if o.get("flipY") else 1)
        m = _mul(parent, (1, 0, 0, 1, o.get("x", 0) + offset[0], o.get("y", 0) + offset[1]))
        m = _mul(m, (math.cos(r), math.sin(r), -math.sin(r), math.cos(r), 0, 0))
        m = _mul(m, (sx, 0, 0, sy, 0, 0))
        m = _mul(m, (1, 0, 0, 1, -ax * w, -ay * h))
        if not is_root:
            corners = [(m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5])
                       for x, y in ((0, 0), (w, 0), (0, h), (w, h))]
            xs, ys = [c[0] for c in corners], [c[1] for c in corners]
            out.setdefault(o.get("name", ""), (min(xs), min(ys), max(xs), max(ys)))
        for c in node.get("children") or []:
            visit(c, m, (ax * w, ay * h), False)
    visit(doc.get("widgetTree") or {}, (1, 0, 0, 1, 0, 0), (0, 0), True)
    return out


def _inside(box, area, slack=0.5):
    return (box[0] >= area[0] - slack and box[1] >= area[1] - slack
            and box[2] <= area[2] + slack and box[3] <= area[3] + slack)


def _centre_in(a, b):
    """Whether the centre of box a lies in box b: a tap there would reach b."""
    x, y = (a[0] + a[2]) / 2.0, (a[1] + a[3]) / 2.0
    return b[0] <= x <= b[2] and b[1] <= y <= b[3]


def faults(doc, controls, reserved=()):
    """Why the named controls of a written scene are not where every screen
    shows them whole and free: outside SAFE_AREA, or where a reserved piece
    (name, box) of the page's chrome and the control would take each other's
    taps (either one's centre inside the other). A control is a key, or (key, dx, dy)
    for one the page moves by (dx, dy) when it is built. An empty list when
    all is well."""
    have = boxes(doc)
    out = []
    for control in controls:
        name, dx, dy = (control, 0, 0) if isinstance(control, str) else control
        if name not in have:
            out.append("control %r is not in the scene" % name)
            continue
        b = have[name]
        b = (b[0] + dx, b[1] + dy, b[2] + dx, b[3] + dy)
        where = "(%d, %d)-(%d, %d)" % tuple(round(v) for v in b)
        if not _inside(b, SAFE_AREA):
            out.append("control %r at %s leaves the safe area (%d, %d)-(%d, %d)" % ((name, where) + SAFE_AREA))
        for what, box in reserved:
            if _centre_in(b, box) or _centre_in(box, b):
                out.append("control %r at %s lies under %s" % (name, where, what))
    return out


def check_file(full, entry):
    """faults() for a scene file and its manifest entry ("controls", "reserved")."""
    if not entry.get("controls"):
        return []
    with open(full) as f:
        doc = json.load(f)
    return faults(doc, entry["controls"], [(n, tuple(b)) for n, b in entry.get("reserved", [])])


def covers_bleed(doc, names):
    """Whether the widgets called names together span the whole bleed band
    (full width, BLEED in height) of a written scene."""
    have = boxes(doc)
    spans = sorted((have[n][1], have[n][3]) for n in names if n in have
                   and have[n][0] <= 0.5 and have[n][2] >= 767.5)
    reach = BLEED[0]
    for y0, y1 in spans:
        if y0 > reach + 0.5:
            return False
        reach = max(reach, y1)
    return reach >= BLEED[1] - 0.5
