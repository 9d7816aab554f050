#!/usr/bin/env python3
"""Draws every picture under assets/ onto one labelled sheet, on a checker
background so transparency shows, for a quick look at the whole art set.

    python3 tools/assetgen/contact_sheet.py out.png [--only PREFIX]

Depends on: pycairo.
Never: writes inside assets/ (the sheet is not content).
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import needs  # noqa: E402

needs.ensure()
import cairo  # noqa: E402

import core  # noqa: E402

ASSETS = core.ASSETS
CELL, LABEL, COLS = 180, 28, 8


def pictures(prefix):
    out = []
    for root, _, files in os.walk(ASSETS):
        for f in files:
            if f.endswith(".png"):
                rel = os.path.relpath(os.path.join(root, f), ASSETS)
                if rel.startswith(prefix):
                    out.append(rel)
    return sorted(out)


def checker(ctx, x, y, w, h):
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    for j in range(0, h, 12):
        for i in range(0, w, 12):
            v = 0.92 if (i // 12 + j // 12) % 2 else 0.8
            ctx.set_source_rgb(v, v, v)
            ctx.rectangle(x + i, y + j, 12, 12)
            ctx.fill()
    ctx.restore()


def main(argv=None):
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--only", default="")
    a = ap.parse_args(argv)
    pics = pictures(a.only)
    if not pics:
        print("contact_sheet: no pictures under %s" % ASSETS, file=sys.stderr)
        return 1
    rows = (len(pics) + COLS - 1) // COLS
    surf = cairo.ImageSurface(cairo.FORMAT_RGB24, COLS * CELL, rows * (CELL + LABEL))
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    for i, rel in enumerate(pics):
        x, y = (i % COLS) * CELL, (i // COLS) * (CELL + LABEL)
        checker(ctx, x + 4, y + 4, CELL - 8, CELL - 8)
        try:
            img = cairo.ImageSurface.create_from_png(os.path.join(ASSETS, rel))
        except Exception as e:  # a broken file shows as a red cell, not a crash
            ctx.set_source_rgb(1, 0.3, 0.3)
            ctx.rectangle(x + 4, y + 4, CELL - 8, CELL - 8)
            ctx.fill()
            print("contact_sheet: cannot read %s: %s" % (rel, e), file=sys.stderr)
            img = None
        if img:
            w, h = img.get_width(), img.get_height()
            k = min((CELL - 12) / w, (CELL - 12) / h, 4.0)
            ctx.save()
            ctx.translate(x + (CELL - w * k) / 2, y + (CELL - h * k) / 2)
            ctx.scale(k, k)
            ctx.set_source_surface(img, 0, 0)
            ctx.paint()
            ctx.restore()
        ctx.set_source_rgb(0, 0, 0)
        ctx.select_font_face("DejaVu Sans")
        ctx.set_font_size(10)
        name = rel if len(rel) <= 30 else "..." + rel[-27:]
        ctx.move_to(x + 4, y + CELL + 12)
        ctx.show_text(name)
        if img:
            ctx.move_to(x + 4, y + CELL + 24)
            ctx.show_text("%dx%d" % (img.get_width(), img.get_height()))
    surf.write_to_png(a.out)
    print("contact_sheet: %d pictures -> %s" % (len(pics), a.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
