"""Pictures of the home page, the pet choice, its confirmation window and the
loading page: full-screen backgrounds, the "Pet Care" title with its paw logo,
banners, pill buttons, clouds and paw prints, in the house style.

Depends on: draw, core (seeded scatter), pycairo.
Never: saves files or decides where a picture sits on a page (fam_scenes
does both); every function returns a cairo surface.
"""
import math

import cairo

import core
import draw

W, H = 768, 1363
HX = draw.hexrgb


def _vertical(ctx, stops, y0, y1):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for at, colour in stops:
        g.add_color_stop_rgb(at, *HX(colour))
    ctx.set_source(g)


def _hill(ctx, top, amp, phase, colour, line=5):
    ctx.move_to(-10, H + 10)
    ctx.line_to(-10, top)
    for x in range(0, W + 41, 40):
        ctx.line_to(x, top - amp * math.sin(x / 150.0 + phase))
    ctx.line_to(W + 10, H + 10)
    ctx.close_path()
    draw.fill_outline(ctx, HX(colour), line)


def _flower(ctx, x, y, r, petal):
    for i in range(5):
        a = i * 2 * math.pi / 5
        draw.ellipse(ctx, x + r * math.cos(a), y + r * math.sin(a), r * 0.75, r * 0.75)
        draw.fill_outline(ctx, HX(petal), 2.5, gloss=False)
    ctx.arc(x, y, r * 0.6, 0, 2 * math.pi)
    draw.fill_outline(ctx, HX("#ffd23f"), 2.5, gloss=False)


def home_background():
    """Sky, sun, rolling hills and a flowery meadow; y down, top = sky. The sun
    stands low enough for a 3:4 tablet, which shows y 170 to 1193 of it."""
    surf, ctx = draw.canvas(W, H)
    _vertical(ctx, [(0, "#43b8f2"), (0.55, "#a8e4ff"), (1, "#e6f8ff")], 0, 760)
    ctx.paint()
    sx, sy = 668, 262
    draw.radial_glow(ctx, sx, sy, 150, HX("#fff6b0"), 0.7)
    ctx.arc(sx, sy, 62, 0, 2 * math.pi)
    draw.fill_outline(ctx, HX("#ffd23f"))
    for x in (sx - 21, sx + 21):   # a sleepy-happy sun face
        draw.eye(ctx, x, sy - 9, 12, closed=True, width=4)
    ctx.arc(sx, sy + 11, 18, 0.3, math.pi - 0.3)
    ctx.set_source_rgb(*draw.OUTLINE)
    ctx.set_line_width(5)
    ctx.stroke()
    for x in (sx - 34, sx + 34):
        ctx.set_source_rgba(1, 0.45, 0.4, 0.5)
        draw.ellipse(ctx, x, sy + 14, 11, 6)
        ctx.fill()
    _hill(ctx, 760, 40, 0.5, "#8bd96a")
    _hill(ctx, 880, 30, 2.4, "#5fc44f")
    _hill(ctx, 1040, 18, 4.0, "#4cb847")
    rnd = core.rng("home-meadow")
    for _ in range(26):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(900, H - 40)
        _flower(ctx, x, y, rnd.uniform(7, 12), rnd.choice(["#ff7eb6", "#ffffff", "#b18cff", "#ff9f43"]))
    for _ in range(40):   # grass tufts
        x, y = rnd.uniform(0, W), rnd.uniform(820, H)
        ctx.move_to(x - 8, y); ctx.line_to(x - 3, y - 16); ctx.line_to(x, y - 4)
        ctx.line_to(x + 4, y - 18); ctx.line_to(x + 8, y)
        ctx.set_source_rgb(*HX("#3a9a3c")); ctx.set_line_width(3); ctx.stroke()
    return surf


def cloud():
    surf, ctx = draw.canvas(240, 120)
    draw.blob(ctx, [(30, 95), (22, 62), (60, 42), (95, 18), (145, 22), (175, 48), (214, 55), (222, 92), (180, 104), (80, 104)])
    draw.fill_outline(ctx, (1, 1, 1), 5)
    draw.highlight(ctx, 100, 45, 30, 10, 0.8, -0.2)
    return surf


def paw(ctx, cx, cy, s, rgb, line=4):
    """A paw print: pad and four toes, centred on (cx, cy), s = pad radius."""
    draw.ellipse(ctx, cx, cy + s * 0.25, s, s * 0.82)
    draw.fill_outline(ctx, rgb, line)
    for dx, dy in ((-1.05, -0.75), (-0.38, -1.25), (0.38, -1.25), (1.05, -0.75)):
        draw.ellipse(ctx, cx + dx * s, cy + dy * s, s * 0.34, s * 0.42)
        draw.fill_outline(ctx, rgb, line)


def _letters(ctx, word, cx, baseline, size, colours, wobble=0.08):
    """Bubbly outlined letters, each its own colour and a slight tilt."""
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    total = ctx.text_extents(word).x_advance
    x = cx - total / 2
    for i, ch in enumerate(word):
        adv = ctx.text_extents(ch).x_advance
        if ch != " ":
            ctx.save()
            ctx.translate(x + adv / 2, baseline)
            ctx.rotate(wobble * (1 if i % 2 else -1))
            ctx.move_to(-adv / 2, 0)
            ctx.text_path(ch)
            ctx.restore()
            ctx.set_source_rgb(*draw.OUTLINE)
            ctx.set_line_width(size * 0.2)
            ctx.stroke_preserve()
            ctx.set_source_rgb(*HX(colours[i % len(colours)]))
            ctx.fill()
        x += adv


def title():
    """"Pet Care" with a heart-and-paw logo above it."""
    surf, ctx = draw.canvas(660, 340)
    draw.soft_shadow(ctx, 330, 310, 280, 26, 0.22)
    draw.heart(ctx, 330, 88, 78)
    draw.fill_outline(ctx, HX("#ff5c8a"), 7)
    paw(ctx, 330, 86, 22, (1, 1, 1), 4)
    _letters(ctx, "Pet Care", 330, 290, 130, ["#ffcf3f", "#ff7a45", "#45c4ff", "#ffffff",
                                               "#7ddc4f", "#ff6fa8", "#b18cff", "#ffcf3f"])
    return surf


def pill(w, h, colour, text, glyph=None, pressed=False, size=None):
    """A fat rounded button with a white label (and a glyph at its left)."""
    surf, ctx = draw.canvas(w, h)
    fill = draw.shade(HX(colour), 0.8 if pressed else 1.0)
    dy = 4 if pressed else 0
    draw.soft_shadow(ctx, w / 2, h - 16, w / 2 - 10, 14, 0.3)
    draw.rounded_rect(ctx, 8, 6 + dy, w - 16, h - 20, (h - 20) / 2)
    draw.fill_outline(ctx, fill, draw.LINE)
    draw.highlight(ctx, w * 0.32, 22 + dy, w * 0.2, 7, 0.5 if not pressed else 0.25, 0)
    tx = w / 2
    if glyph:
        r = (h - 20) * 0.28
        ctx.save()
        ctx.translate(30 + r + 6, (h - 20) / 2 + 6 + dy)
        ctx.scale(r, r)
        glyph(ctx)
        ctx.restore()
        tx = w / 2 + r
    draw.text(ctx, text, tx, (h - 20) / 2 + 6 + dy, size or (h - 20) * 0.48)
    return surf


def ribbon(w, h, colour, text):
    """A banner with folded ends, for page titles."""
    surf, ctx = draw.canvas(w, h)
    fill = HX(colour)
    for side in (-1, 1):
        x0 = w / 2 + side * (w / 2 - 8)
        x1 = w / 2 + side * (w / 2 - 70)
        ctx.move_to(x0, 34); ctx.line_to(x1, 34); ctx.line_to(x1, h - 14)
        ctx.line_to(x0, h - 14); ctx.line_to(x0 - side * 24, (h + 20) / 2); ctx.close_path()
        draw.fill_outline(ctx, draw.shade(fill, 0.75), 5, gloss=False)
    draw.rounded_rect(ctx, 60, 10, w - 120, h - 44, 22)
    draw.fill_outline(ctx, fill, draw.LINE)
    draw.text(ctx, text, w / 2, (h - 34) / 2 + 10, (h - 44) * 0.5)
    return surf


def room_background(wall, floor, dots, seed):
    """A cosy play room: a dotted wall, a skirting board and a wooden floor."""
    surf, ctx = draw.canvas(W, H)
    _vertical(ctx, [(0, wall), (1, draw_hex(draw.shade(HX(wall), 1.25)))], 0, H * 0.7)
    ctx.paint()
    rnd = core.rng(seed)
    for row in range(12):
        for col in range(8):
            x = col * 110 + (55 if row % 2 else 0) + rnd.uniform(-6, 6)
            y = 40 + row * 82
            draw.heart(ctx, x, y, 13) if (row + col) % 3 == 0 else draw.star(ctx, x, y, 14, 6)
            ctx.set_source_rgba(*HX(dots), 0.55)
            ctx.fill()
    top = H - 330
    ctx.rectangle(-10, top, W + 20, H - top + 10)
    draw.fill_outline(ctx, HX(floor), 5)
    for i in range(1, 6):
        y = top + i * 58
        ctx.move_to(0, y); ctx.line_to(W, y)
        ctx.set_source_rgba(*draw.OUTLINE, 0.35); ctx.set_line_width(3); ctx.stroke()
    ctx.rectangle(-10, top - 26, W + 20, 30)
    draw.fill_outline(ctx, (1, 1, 1), 5, gloss=False)
    return surf


def draw_hex(rgb):
    return "#%02x%02x%02x" % tuple(int(round(c * 255)) for c in rgb)


def window(w, h, colour):
    """The confirmation window: a cream card with a coloured header and stars."""
    surf, ctx = draw.canvas(w, h)
    draw.soft_shadow(ctx, w / 2, h - 20, w / 2 - 20, 24, 0.35)
    draw.rounded_rect(ctx, 10, 10, w - 20, h - 36, 48)
    draw.fill_outline(ctx, HX("#fff7e6"), 8)
    ctx.save()
    draw.rounded_rect(ctx, 10, 10, w - 20, h - 36, 48)
    ctx.clip()
    ctx.rectangle(0, 0, w, 130)
    draw.fill_outline(ctx, HX(colour), 0)
    ctx.restore()
    ctx.move_to(14, 130); ctx.line_to(w - 14, 130)
    ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(6); ctx.stroke()
    draw.rounded_rect(ctx, 10, 10, w - 20, h - 36, 48)
    ctx.set_line_width(8); ctx.stroke()
    for x, y, r in ((70, 70, 26), (w - 70, 70, 26), (60, h - 100, 18), (w - 60, h - 100, 18)):
        draw.star(ctx, x, y, r, r * 0.45)
        draw.fill_outline(ctx, HX("#ffd23f"), 4)
    return surf


def round_answer(glyph, colour, pressed=False, size=150):
    """A big round answer button (tick or cross)."""
    surf, ctx = draw.canvas(size, size)
    c, r = size / 2, size / 2 - 10
    dy = 4 if pressed else 0
    draw.soft_shadow(ctx, c, c + r * 0.15, r, r * 0.95, 0.3)
    ctx.arc(c, c - 2 + dy, r - 2, 0, 2 * math.pi)
    draw.fill_outline(ctx, draw.shade(HX(colour), 0.78 if pressed else 1.0), draw.LINE)
    draw.highlight(ctx, c - r * 0.35, c - r * 0.5 + dy, r * 0.3, r * 0.14, 0.5)
    ctx.save()
    ctx.translate(c, c - 2 + dy)
    ctx.scale(r * 0.6, r * 0.6)
    glyph(ctx)
    ctx.restore()
    return surf


def paw_picture(colour, size=90):
    surf, ctx = draw.canvas(size, size)
    paw(ctx, size / 2, size * 0.58, size * 0.24, HX(colour), 4)
    return surf
