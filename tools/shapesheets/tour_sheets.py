#!/usr/bin/env python3
"""Lays the golden tour's screenshots out as contact sheets: one sheet per stop
of the tour (a page, a dialog, a mini-game window), every screen shape side by
side at the same height and labelled, so a look shows which shapes cut, overlap
or leave bands.

    python3 tools/shapesheets/tour_sheets.py SHOTS_DIR

SHOTS_DIR holds <shape>/<stop>.png, as the tour writes them with
PETCARE_TOUR_SHOTS=SHOTS_DIR (scripts/shape-sheets.sh runs both); the sheets go
to SHOTS_DIR/sheets/<stop>.png.

Depends on: pycairo (Debian's python3-cairo, through the asset generator's check).
Never: writes outside SHOTS_DIR/sheets.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assetgen"))
import needs  # noqa: E402

needs.ensure()
import cairo  # noqa: E402

HEIGHT, GAP, LABEL = 640, 16, 34
# Narrowest screen last: the order a reader compares them in.
SHAPE_ORDER = ["tablet_1536x2048", "tablet_1600x2560", "phone_720x1280", "phone_1080x1920",
               "phone_1080x2340", "phone_1440x3200", "phone_1080x2520"]


def shapes_in(folder):
    found = [d for d in os.listdir(folder) if os.path.isdir(os.path.join(folder, d)) and d != "sheets"]
    known = [s for s in SHAPE_ORDER if s in found]
    return known + sorted(set(found) - set(known))


def sheet(folder, shapes, stop, out):
    shots = []
    for shape in shapes:
        path = os.path.join(folder, shape, stop + ".png")
        if os.path.exists(path):
            shots.append((shape, cairo.ImageSurface.create_from_png(path)))
    if not shots:
        return False
    widths = [s.get_width() * HEIGHT / s.get_height() for _, s in shots]
    width = int(sum(widths) + GAP * (len(shots) + 1))
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, width, HEIGHT + LABEL + 2 * GAP)
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(0.35, 0.35, 0.38)  # not black: a black band on a shot must show
    ctx.paint()
    x = GAP
    ctx.select_font_face("Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(18)
    for (shape, shot), w in zip(shots, widths):
        ctx.save()
        ctx.translate(x, GAP + LABEL)
        ctx.scale(w / shot.get_width(), HEIGHT / shot.get_height())
        ctx.set_source_surface(shot, 0, 0)
        ctx.paint()
        ctx.restore()
        ctx.set_source_rgb(1, 1, 1)
        ctx.move_to(x, GAP + 22)
        ctx.show_text(shape.replace("_", " "))
        x += w + GAP
    surface.write_to_png(out)
    return True


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        sys.exit("usage: tour_sheets.py SHOTS_DIR (a folder of <shape>/<stop>.png)")
    folder = sys.argv[1]
    shapes = shapes_in(folder)
    stops = sorted({f[:-4] for s in shapes for f in os.listdir(os.path.join(folder, s)) if f.endswith(".png")})
    out_dir = os.path.join(folder, "sheets")
    os.makedirs(out_dir, exist_ok=True)
    made = [stop for stop in stops if sheet(folder, shapes, stop, os.path.join(out_dir, stop + ".png"))]
    print("%d sheets of %d shapes in %s" % (len(made), len(shapes), out_dir))


if __name__ == "__main__":
    main()
