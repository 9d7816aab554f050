"""The bleed of a page backdrop: what fills the screen above and below the
768 x 1363 scene on phones taller than 16:9 (up to 215 points each side on
21:9), so no screen shows the clear colour round a page. Instead of a taller
backdrop (a third more texture), each edge gets a strip picture a few rows
tall, copied from the backdrop's own edge row and stretched over the band:
the sky goes on up, the floor goes on down, for 24 KB a page.

Depends on: pycairo, draw, safearea (the band to cover), scenedoc.
Never: changes the backdrop itself or anything inside the design area.
"""
import cairo

import draw
import safearea
import scenedoc as sd

W, H = 768, 1363
ROWS = 4        # a strip's height in pixels; it is stretched, so a few rows are plenty
OVERLAP = 2     # the strips reach this far into the backdrop, so no seam opens when scaled


def edge_rows(surf, top):
    """A W x ROWS picture repeating the top (or bottom) pixel row of surf."""
    out, ctx = draw.canvas(W, ROWS)
    y = 0 if top else surf.get_height() - 1
    for r in range(ROWS):
        ctx.save()
        ctx.rectangle(0, r, W, 1)
        ctx.clip()
        ctx.set_source_surface(surf, 0, r - y)
        ctx.get_source().set_filter(cairo.FILTER_NEAREST)
        ctx.paint()
        ctx.restore()
    return out


def strips(name, top_rel, bottom_rel, z=0):
    """The two widgets that stretch a top and a bottom strip picture over the
    bleed band, for a root panel anchored at (0, 0)."""
    above = safearea.BLEED[1] - H + OVERLAP
    below = -safearea.BLEED[0] + OVERLAP
    return [
        sd.image(name + "BleedTop", (W / 2, H - OVERLAP), top_rel, anchor=(0.5, 0), z=z,
                 scale=(1.0, above / float(ROWS))),
        sd.image(name + "BleedBottom", (W / 2, OVERLAP), bottom_rel, anchor=(0.5, 1), z=z,
                 scale=(1.0, below / float(ROWS))),
    ]


def for_backdrop(surf, rel, name="bg", z=0):
    """Saves the edge strips of the backdrop surf (saved at rel) beside it,
    as rel's stem + "_top.png" and "_bottom.png", and returns their widgets."""
    stem = rel[:-4]
    top, bottom = stem + "_top.png", stem + "_bottom.png"
    draw.save(edge_rows(surf, True), top)
    draw.save(edge_rows(surf, False), bottom)
    return strips(name, top, bottom, z)


def names(name="bg"):
    """The keys of the strips for_backdrop() makes, for the bleed check."""
    return [name + "BleedTop", name + "BleedBottom", name]
