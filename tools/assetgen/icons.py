"""White glyphs drawn inside round buttons: home, arrows, music, camera and the
rest of the chrome. Each glyph draws in a unit box centred on (0, 0) with half
size 1, so a button of any size can scale it.

Depends on: draw.
Never: paints the button body (fam_chrome does), or saves files.
"""
import math

import draw

WHITE = (1, 1, 1)


def _finish(ctx, rgb=WHITE, line=0.16):
    """Fill the glyph white and give it a thin dark edge for contrast."""
    ctx.set_source_rgb(*rgb)
    ctx.fill_preserve()
    ctx.set_source_rgb(*draw.OUTLINE)
    ctx.set_line_width(line)
    ctx.stroke()


def home(ctx):
    ctx.move_to(0, -0.8); ctx.line_to(0.85, 0.0); ctx.line_to(0.6, 0.0); ctx.line_to(0.6, 0.75)
    ctx.line_to(0.18, 0.75); ctx.line_to(0.18, 0.3); ctx.line_to(-0.18, 0.3); ctx.line_to(-0.18, 0.75)
    ctx.line_to(-0.6, 0.75); ctx.line_to(-0.6, 0.0); ctx.line_to(-0.85, 0.0); ctx.close_path()
    _finish(ctx)


def _arrow(ctx, direction):
    d = direction
    ctx.move_to(0.8 * d, 0); ctx.line_to(0.05 * d, -0.7); ctx.line_to(0.05 * d, -0.3)
    ctx.line_to(-0.75 * d, -0.3); ctx.line_to(-0.75 * d, 0.3); ctx.line_to(0.05 * d, 0.3)
    ctx.line_to(0.05 * d, 0.7); ctx.close_path()
    _finish(ctx)


def back(ctx):
    _arrow(ctx, -1)


def next_(ctx):
    _arrow(ctx, 1)


def music(ctx, crossed=False):
    draw.ellipse(ctx, -0.38, 0.5, 0.28, 0.21, -0.4)
    draw.ellipse(ctx, 0.42, 0.32, 0.28, 0.21, -0.4)
    ctx.rectangle(-0.2, -0.62, 0.13, 1.1)
    ctx.rectangle(0.6, -0.8, 0.13, 1.1)
    ctx.move_to(-0.2, -0.62); ctx.line_to(0.73, -0.8); ctx.line_to(0.73, -0.5); ctx.line_to(-0.2, -0.32)
    ctx.close_path()
    ctx.set_fill_rule(0)
    _finish(ctx)
    if crossed:
        ctx.set_source_rgb(*draw.OUTLINE)
        ctx.set_line_width(0.34)
        ctx.move_to(-0.75, -0.75); ctx.line_to(0.75, 0.75); ctx.stroke()
        ctx.set_source_rgb(0.95, 0.25, 0.25)
        ctx.set_line_width(0.2)
        ctx.move_to(-0.75, -0.75); ctx.line_to(0.75, 0.75); ctx.stroke()


def music_off(ctx):
    music(ctx, True)


def camera(ctx):
    draw.rounded_rect(ctx, -0.85, -0.45, 1.7, 1.15, 0.22)
    ctx.move_to(-0.35, -0.45); ctx.line_to(-0.22, -0.7); ctx.line_to(0.22, -0.7); ctx.line_to(0.35, -0.45)
    ctx.close_path()
    _finish(ctx)
    ctx.arc(0, 0.12, 0.36, 0, 2 * math.pi)
    _finish(ctx, (0.35, 0.55, 0.85))
    ctx.set_source_rgb(1, 1, 1)
    ctx.arc(-0.1, 0.02, 0.1, 0, 2 * math.pi); ctx.fill()


def rate(ctx):
    draw.star(ctx, 0, 0.05, 0.9, 0.4)
    _finish(ctx, (1.0, 0.86, 0.2))


def more(ctx):
    for i, (x, y) in enumerate([(-0.42, -0.42), (0.42, -0.42), (-0.42, 0.42), (0.42, 0.42)]):
        draw.rounded_rect(ctx, x - 0.32, y - 0.32, 0.64, 0.64, 0.14)
        _finish(ctx, [(1, 0.45, 0.45), (1, 0.85, 0.3), (0.4, 0.8, 0.4), (0.4, 0.65, 1)][i])


def menu(ctx):
    for y in (-0.5, 0, 0.5):
        draw.rounded_rect(ctx, -0.7, y - 0.13, 1.4, 0.26, 0.13)
        _finish(ctx)


def menu_opened(ctx):
    ctx.move_to(-0.7, 0.35); ctx.line_to(0, -0.4); ctx.line_to(0.7, 0.35)
    ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(0.5); ctx.stroke_preserve()
    ctx.set_source_rgb(*WHITE); ctx.set_line_width(0.3); ctx.stroke()


def close(ctx):
    for a in (math.pi / 4, -math.pi / 4):
        ctx.save(); ctx.rotate(a)
        draw.rounded_rect(ctx, -0.8, -0.17, 1.6, 0.34, 0.17)
        ctx.restore()
        _finish(ctx)


def email(ctx):
    draw.rounded_rect(ctx, -0.85, -0.55, 1.7, 1.1, 0.12)
    _finish(ctx)
    ctx.move_to(-0.8, -0.48); ctx.line_to(0, 0.12); ctx.line_to(0.8, -0.48)
    ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(0.14); ctx.stroke()


def share(ctx):
    pts = [(0.55, -0.55), (-0.5, 0.0), (0.55, 0.55)]
    ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(0.3)
    ctx.move_to(*pts[0]); ctx.line_to(*pts[1]); ctx.line_to(*pts[2]); ctx.stroke()
    ctx.set_source_rgb(*WHITE); ctx.set_line_width(0.14)
    ctx.move_to(*pts[0]); ctx.line_to(*pts[1]); ctx.line_to(*pts[2]); ctx.stroke()
    for x, y in pts:
        ctx.arc(x, y, 0.26, 0, 2 * math.pi)
        _finish(ctx)


def photos(ctx):
    draw.rounded_rect(ctx, -0.85, -0.65, 1.7, 1.3, 0.12)
    _finish(ctx)
    ctx.move_to(-0.7, 0.5); ctx.line_to(-0.25, -0.05); ctx.line_to(0.05, 0.25); ctx.line_to(0.35, -0.2)
    ctx.line_to(0.7, 0.5); ctx.close_path()
    _finish(ctx, (0.35, 0.7, 0.35), 0.1)
    ctx.arc(0.42, -0.35, 0.14, 0, 2 * math.pi)
    _finish(ctx, (1, 0.8, 0.2), 0.08)


def info(ctx):
    ctx.arc(0, -0.55, 0.18, 0, 2 * math.pi)
    _finish(ctx)
    draw.rounded_rect(ctx, -0.17, -0.25, 0.34, 1.0, 0.1)
    _finish(ctx)


def thumbs(ctx):
    draw.rounded_rect(ctx, -0.8, -0.1, 0.4, 0.9, 0.1)
    _finish(ctx)
    ctx.move_to(-0.3, -0.05); ctx.line_to(0.05, -0.8); ctx.line_to(0.25, -0.75); ctx.line_to(0.15, -0.2)
    ctx.line_to(0.75, -0.2); ctx.line_to(0.65, 0.8); ctx.line_to(-0.3, 0.8); ctx.close_path()
    _finish(ctx)


def heart(ctx):
    draw.heart(ctx, 0, 0.05, 0.75)
    _finish(ctx, (1, 0.4, 0.55))


def check(ctx):
    """A tick for "yes" answers."""
    ctx.move_to(-0.8, 0.05); ctx.line_to(-0.3, 0.6); ctx.line_to(0.85, -0.6)
    ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(0.52); ctx.stroke_preserve()
    ctx.set_source_rgb(*WHITE); ctx.set_line_width(0.32); ctx.stroke()


def play(ctx):
    ctx.move_to(-0.45, -0.75); ctx.line_to(0.8, 0); ctx.line_to(-0.45, 0.75); ctx.close_path()
    _finish(ctx)
