"""Drawing helpers shared by every picture family: the house style of bright
flat colours, thick dark outlines, soft shadows and big friendly eyes.

Depends on: pycairo, core (to save the picture and register it).
Never: decides what a picture shows (families do), or saves with metadata
(cairo's PNG writer stores no time, so a run is byte-identical).
"""
import math

import cairo

import core

OUTLINE = (0.16, 0.11, 0.10)   # warm near-black of every outline
LINE = 6.0                      # outline width in points at 1:1 scale


def hexrgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def shade(rgb, f):
    """f < 1 darkens, f > 1 lightens towards white."""
    if f <= 1:
        return tuple(c * f for c in rgb)
    return tuple(c + (1 - c) * (f - 1) for c in rgb)


def canvas(w, h):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    ctx = cairo.Context(surf)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surf, ctx


def save(surf, rel, **details):
    surf.flush()
    surf.write_to_png(core.out_path(rel))
    core.register(rel, "picture", width=surf.get_width(), height=surf.get_height(), **details)


# ---- paths -----------------------------------------------------------------

def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry, angle=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def star(ctx, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    ctx.new_sub_path()
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        (ctx.move_to if i == 0 else ctx.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def heart(ctx, cx, cy, s):
    ctx.new_sub_path()
    ctx.move_to(cx, cy + s * 0.9)
    ctx.curve_to(cx - s * 1.3, cy + s * 0.1, cx - s * 0.9, cy - s * 1.0, cx, cy - s * 0.35)
    ctx.curve_to(cx + s * 0.9, cy - s * 1.0, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9)
    ctx.close_path()


def blob(ctx, pts):
    """Closed smooth curve through pts (Catmull-Rom turned into Beziers)."""
    n = len(pts)
    ctx.new_sub_path()
    ctx.move_to(*pts[0])
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    ctx.close_path()


# ---- painting ----------------------------------------------------------------

def fill_outline(ctx, fill, width=LINE, outline=OUTLINE, gloss=True):
    """Fill the current path with a soft top-lit gradient, then stroke it thick.
    The path survives so callers can clip to it afterwards."""
    x0, y0, x1, y1 = ctx.fill_extents()
    if gloss:
        g = cairo.LinearGradient(0, y0, 0, y1)
        g.add_color_stop_rgb(0, *shade(fill, 1.18))
        g.add_color_stop_rgb(0.55, *fill)
        g.add_color_stop_rgb(1, *shade(fill, 0.86))
        ctx.set_source(g)
    else:
        ctx.set_source_rgb(*fill)
    ctx.fill_preserve()
    if width > 0:
        ctx.set_source_rgb(*outline)
        ctx.set_line_width(width)
        ctx.stroke_preserve()
    ctx.new_path()


def soft_shadow(ctx, cx, cy, rx, ry, alpha=0.28):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, 1)
    g.set_matrix(cairo.Matrix(xx=1.0 / max(rx, 1), yy=1.0 / max(ry, 1),
                              x0=-cx / max(rx, 1), y0=-cy / max(ry, 1)))
    g.add_color_stop_rgba(0, 0, 0, 0, alpha)
    g.add_color_stop_rgba(0.7, 0, 0, 0, alpha * 0.5)
    g.add_color_stop_rgba(1, 0, 0, 0, 0)
    ctx.set_source(g)
    ellipse(ctx, cx, cy, rx, ry)
    ctx.fill()


def highlight(ctx, cx, cy, rx, ry, alpha=0.55, angle=-0.5):
    ctx.set_source_rgba(1, 1, 1, alpha)
    ellipse(ctx, cx, cy, rx, ry, angle)
    ctx.fill()


def radial_glow(ctx, cx, cy, r, rgb, alpha=1.0, core_stop=0.25):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    g.add_color_stop_rgba(0, *rgb, alpha)
    g.add_color_stop_rgba(core_stop, *rgb, alpha * 0.85)
    g.add_color_stop_rgba(1, *rgb, 0)
    ctx.set_source(g)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.fill()


def eye(ctx, cx, cy, r, look=(0.15, 0.1), closed=False, width=LINE * 0.8):
    """A big friendly cartoon eye: white, large dark pupil, two sparkles.
    closed=True draws a happy arc instead."""
    if closed:
        # a light rim under the dark arc keeps the smile readable on dark fur
        for w, rgb in ((width * 2.6, (1, 1, 1)), (width * 1.2, OUTLINE)):
            ctx.set_source_rgb(*rgb)
            ctx.set_line_width(w)
            ctx.arc(cx, cy + r * 0.3, r * 0.8, math.pi * 1.15, math.pi * 1.85)
            ctx.stroke()
        return
    ellipse(ctx, cx, cy, r * 0.86, r)
    fill_outline(ctx, (1, 1, 1), width, gloss=False)
    px, py = cx + look[0] * r, cy + look[1] * r
    ctx.set_source_rgb(0.12, 0.08, 0.07)
    ellipse(ctx, px, py, r * 0.58, r * 0.66)
    ctx.fill()
    ctx.set_source_rgb(1, 1, 1)
    ctx.arc(px - r * 0.2, py - r * 0.26, r * 0.2, 0, 2 * math.pi)
    ctx.fill()
    ctx.arc(px + r * 0.22, py + r * 0.22, r * 0.09, 0, 2 * math.pi)
    ctx.fill()


def text(ctx, s, cx, cy, size, rgb=(1, 1, 1), outline=OUTLINE, bold=True, width=None):
    """Centred label with a dark outline so it reads on any colour."""
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    ext = ctx.text_extents(s)
    ctx.new_path()
    ctx.move_to(cx - ext.x_advance / 2, cy + ext.height / 2 - (ext.height + ext.y_bearing))
    ctx.text_path(s)
    if outline is not None:
        ctx.set_source_rgb(*outline)
        ctx.set_line_width(width or size * 0.16)
        ctx.stroke_preserve()
    ctx.set_source_rgb(*rgb)
    ctx.fill()


def blob_picture(w, h, pts, rgb, width=LINE):
    """A picture holding one outlined smooth shape through pts."""
    surf, ctx = canvas(w, h)
    blob(ctx, pts)
    fill_outline(ctx, rgb, width)
    return surf


def open_mouth(ctx, cx, cy, rx, ry, width=4):
    """A laughing mouth: dark red with a pink tongue."""
    ellipse(ctx, cx, cy, rx, ry)
    fill_outline(ctx, (0.62, 0.14, 0.22), width, gloss=False)
    ellipse(ctx, cx, cy + ry * 0.45, rx * 0.55, ry * 0.42)
    ctx.set_source_rgb(1.0, 0.48, 0.56)
    ctx.fill()
