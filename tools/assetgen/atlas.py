"""Packs part pictures onto one atlas page and writes the atlas text our
skeletal runtime reads (see engine/skeleton/FORMAT.md): page header, then one
region per picture, never rotated, untrimmed.

Depends on: pycairo, core.
Never: lets regions overlap or leave the page (pack() refuses).
"""
import cairo

import core

PAD = 2


def pack(sizes, width=1024):
    """Shelf packing, tallest first. sizes: name -> (w, h). Returns name -> (x, y)
    and the page height (a power of two)."""
    order = sorted(sizes, key=lambda n: (-sizes[n][1], n))
    x = y = shelf = 0
    pos = {}
    for n in order:
        w, h = sizes[n]
        if w + 2 * PAD > width:
            raise ValueError("part %s is wider than the atlas page" % n)
        if x + w + 2 * PAD > width:
            x, y, shelf = 0, y + shelf, 0
        pos[n] = (x + PAD, y + PAD)
        x += w + 2 * PAD
        shelf = max(shelf, h + 2 * PAD)
    height = 64
    while height < y + shelf:
        height *= 2
    return pos, height


def pack_smallest(sizes):
    """The power-of-two page width (128 to 1024) that wastes the least area."""
    best = None
    for width in (128, 256, 512, 1024):
        if max(w for w, _ in sizes.values()) + 2 * PAD > width:
            continue
        pos, height = pack(sizes, width)
        if best is None or width * height < best[0] * best[2]:
            best = (width, pos, height)
    if best is None:
        raise ValueError("a part is wider than the atlas page")
    return best


def write(atlas_rel, page_rel, parts, family_details=None):
    """parts: name -> cairo ImageSurface. Writes the page PNG and the atlas text."""
    sizes = {n: (s.get_width(), s.get_height()) for n, s in parts.items()}
    width, pos, height = pack_smallest(sizes)
    page = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
    ctx = cairo.Context(page)
    for n, surf in parts.items():
        ctx.set_source_surface(surf, *pos[n])
        ctx.paint()
    page.flush()
    page.write_to_png(core.out_path(page_rel))
    core.register(page_rel, "picture", width=width, height=height, atlasPage=True)
    folder = atlas_rel.rsplit("/", 1)[0] + "/"
    lines = ["", page_rel[len(folder):], "size: %d, %d" % (width, height), "format: RGBA8888",
             "filter: Linear,Linear", "repeat: none"]
    for n in sorted(parts):
        w, h = sizes[n]
        lines += [n, "  rotate: false", "  xy: %d, %d" % pos[n], "  size: %d, %d" % (w, h),
                  "  orig: %d, %d" % (w, h), "  offset: 0, 0", "  index: -1"]
    core.write_text(atlas_rel, "\n".join(lines) + "\n", "atlas", page=page_rel,
                    regions=sorted(parts), **(family_details or {}))
    return sizes
