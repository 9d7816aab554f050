"""Pictures of the show stage: the three stage backdrops (a sunny park, a sea
show, a night concert), the four mask shapes of the theme change (star,
heart, flower, circle), the swinging light beam, the theme button, the theme
chooser's three round theme pictures and the next-pet window.

Depends on: draw, scene_art (window, heights), core (seeded scatter), pycairo.
Never: saves files or places anything on a page (fam_show does both); every
function returns a cairo surface.
"""
import math

import cairo

import core
import draw
import scene_art

W, H = scene_art.W, scene_art.H
HX = draw.hexrgb
MASK = 340


def _vertical(ctx, stops, y0, y1):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for at, colour in stops:
        g.add_color_stop_rgb(at, *HX(colour))
    ctx.set_source(g)


def _stage_floor(ctx, top, colour, rim):
    """The front of a wooden stage, seen a little from above; y down."""
    ctx.move_to(-10, top + 40)
    ctx.curve_to(W * 0.3, top - 10, W * 0.7, top - 10, W + 10, top + 40)
    ctx.line_to(W + 10, H + 10)
    ctx.line_to(-10, H + 10)
    ctx.close_path()
    draw.fill_outline(ctx, HX(colour), 6)
    for i in range(1, 7):
        y = top + 40 + i * 52
        ctx.move_to(0, y); ctx.line_to(W, y)
        ctx.set_source_rgba(*draw.OUTLINE, 0.25); ctx.set_line_width(3); ctx.stroke()
    ctx.move_to(-10, top + 40)
    ctx.curve_to(W * 0.3, top - 10, W * 0.7, top - 10, W + 10, top + 40)
    ctx.set_source_rgb(*HX(rim)); ctx.set_line_width(18); ctx.stroke()


def _bunting(ctx, y, colours):
    ctx.move_to(-10, y)
    ctx.curve_to(W * 0.3, y + 60, W * 0.7, y + 60, W + 10, y)
    ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(4); ctx.stroke()
    for i in range(12):
        t = (i + 0.5) / 12
        x = -10 + t * (W + 20)
        yy = y + 60 * 4 * t * (1 - t) * 0.75
        ctx.move_to(x - 26, yy); ctx.line_to(x + 26, yy); ctx.line_to(x, yy + 50); ctx.close_path()
        draw.fill_outline(ctx, HX(colours[i % len(colours)]), 4, gloss=False)


def park():
    """Theme 0: blue sky, green hills, a flowery meadow and a stage with flags.
    The sun is a prop of its own, so the sky is left free at the top right."""
    surf, ctx = draw.canvas(W, H)
    _vertical(ctx, [(0, "#3fb4f0"), (0.6, "#a9e5ff"), (1, "#e9f9ff")], 0, 800)
    ctx.paint()
    rnd = core.rng("show-park")
    for x, y, s in ((140, 260, 1.0), (470, 170, 0.8), (330, 420, 0.6)):
        for dx, dy, r in ((-50, 10, 38), (0, -10, 52), (55, 8, 40), (20, 22, 36)):
            ctx.arc(x + dx * s, y + dy * s, r * s, 0, 2 * math.pi)
            ctx.new_sub_path()
        ctx.set_source_rgba(1, 1, 1, 0.92); ctx.fill()
    for top, amp, phase, colour in ((700, 40, 0.4, "#8bd96a"), (800, 26, 2.2, "#5fc44f")):
        ctx.move_to(-10, H); ctx.line_to(-10, top)
        for x in range(0, W + 41, 40):
            ctx.line_to(x, top - amp * math.sin(x / 140.0 + phase))
        ctx.line_to(W + 10, H); ctx.close_path()
        draw.fill_outline(ctx, HX(colour), 5)
    for _ in range(24):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(760, 960)
        r = rnd.uniform(6, 10)
        for i in range(5):
            a = i * 2 * math.pi / 5
            ctx.arc(x + r * math.cos(a), y + r * math.sin(a), r * 0.7, 0, 2 * math.pi)
            ctx.set_source_rgb(*HX(rnd.choice(["#ff7eb6", "#ffffff", "#b18cff", "#ff9f43"]))); ctx.fill()
        ctx.arc(x, y, r * 0.5, 0, 2 * math.pi); ctx.set_source_rgb(*HX("#ffd23f")); ctx.fill()
    _bunting(ctx, 560, ["#ff5c8a", "#ffd23f", "#4cc94c", "#3fa7f5", "#b18cff"])
    _stage_floor(ctx, 1010, "#e9a25f", "#c4703a")
    return surf


def sea():
    """Theme 1: a bright sea with waves and a tiled pool edge to perform on."""
    surf, ctx = draw.canvas(W, H)
    _vertical(ctx, [(0, "#5cc8ff"), (1, "#d8f4ff")], 0, 520)
    ctx.paint()
    ctx.arc(250, 320, 56, 0, 2 * math.pi)   # low enough for a 3:4 tablet, clear of the menu
    draw.fill_outline(ctx, HX("#fff07a"), 5)
    _vertical(ctx, [(0, "#1aa6e8"), (1, "#0b6fb8")], 520, 1060)
    ctx.rectangle(0, 520, W, 560)
    ctx.fill()
    rnd = core.rng("show-sea")
    for row in range(9):
        y = 560 + row * 58
        for i in range(6):
            x = i * 140 + (70 if row % 2 else 0) + rnd.uniform(-20, 20)
            ctx.move_to(x - 36, y); ctx.curve_to(x - 18, y - 16, x + 18, y - 16, x + 36, y)
            ctx.set_source_rgba(1, 1, 1, 0.55); ctx.set_line_width(5); ctx.stroke()
    ctx.move_to(0, 520); ctx.line_to(W, 520)
    ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(5); ctx.stroke()
    top = 1060
    ctx.rectangle(-10, top, W + 20, H - top + 10)
    draw.fill_outline(ctx, HX("#f4f1e6"), 6)
    for col in range(9):
        for row in range(6):
            x, y = col * 96 - (48 if row % 2 else 0), top + 20 + row * 56
            draw.rounded_rect(ctx, x + 4, y + 4, 88, 48, 10)
            ctx.set_source_rgb(*HX("#bfe9ff" if (col + row) % 2 else "#ffffff")); ctx.fill()
    ctx.rectangle(-10, top - 16, W + 20, 26)
    draw.fill_outline(ctx, HX("#ff8a3d"), 5, gloss=False)
    return surf


def concert():
    """Theme 2: a night concert: red curtains, a glowing floor and a happy
    crowd of ears and paws at the front."""
    surf, ctx = draw.canvas(W, H)
    _vertical(ctx, [(0, "#2a1a5e"), (1, "#6a3fb0")], 0, H)
    ctx.paint()
    rnd = core.rng("show-concert")
    for _ in range(40):
        x, y = rnd.uniform(0, W), rnd.uniform(80, 700)
        draw.star(ctx, x, y, rnd.uniform(5, 11), 2.5)
        ctx.set_source_rgba(1, 1, 0.8, rnd.uniform(0.5, 0.95)); ctx.fill()
    for side in (-1, 1):
        x0 = 0 if side < 0 else W
        ctx.move_to(x0, 0)
        ctx.line_to(x0 - side * 200, 0)
        ctx.curve_to(x0 - side * 150, 400, x0 - side * 120, 800, x0 - side * 60, 1080)
        ctx.line_to(x0, 1080)
        ctx.close_path()
        draw.fill_outline(ctx, HX("#d8263f"), 6)
        for i in range(1, 4):
            ctx.move_to(x0 - side * 50 * i, 0)
            ctx.curve_to(x0 - side * 42 * i, 400, x0 - side * 34 * i, 800, x0 - side * 18 * i, 1070)
            ctx.set_source_rgba(*draw.OUTLINE, 0.35); ctx.set_line_width(4); ctx.stroke()
    ctx.rectangle(-10, -10, W + 20, 90)
    draw.fill_outline(ctx, HX("#b01c33"), 6)
    for i in range(9):
        ctx.arc(i * 96 + 48, 80, 48, 0, math.pi)
        draw.fill_outline(ctx, HX("#b01c33"), 5, gloss=False)
    _stage_floor(ctx, 1000, "#8a5bd6", "#ffd23f")
    g = cairo.RadialGradient(W / 2, 1120, 20, W / 2, 1120, 360)
    g.add_color_stop_rgba(0, 1, 1, 0.8, 0.45)
    g.add_color_stop_rgba(1, 1, 1, 0.8, 0)
    ctx.set_source(g); ctx.rectangle(0, 900, W, 460); ctx.fill()
    colours = ["#ffb35c", "#ff7eb6", "#8ad4ff", "#c4f08a", "#f6e27a", "#d9a6ff"]
    for i in range(9):
        x = 30 + i * 88 + rnd.uniform(-10, 10)
        y = H - 40 + rnd.uniform(-10, 10)
        fill = HX(colours[i % len(colours)])
        for ex in (-24, 24):
            draw.ellipse(ctx, x + ex, y - 62, 14, 22)
            draw.fill_outline(ctx, draw.shade(fill, 0.85), 4, gloss=False)
        ctx.arc(x, y, 48, 0, 2 * math.pi)
        draw.fill_outline(ctx, fill, 5)
        if i % 2:
            ctx.arc(x + 48, y - 70, 14, 0, 2 * math.pi)
            draw.fill_outline(ctx, fill, 4, gloss=False)
    return surf


# ---- the theme change's masks: only their alpha counts, so each is one solid
# shape a child knows at a glance ---------------------------------------------

def _mask(path, colour):
    surf, ctx = draw.canvas(MASK, MASK)
    path(ctx, MASK / 2)
    ctx.set_source_rgb(*HX(colour))
    ctx.fill()
    return surf


def mask_star():
    return _mask(lambda ctx, c: draw.star(ctx, c, c + 14, c - 4, c * 0.46), "#ffd23f")


def mask_heart():
    return _mask(lambda ctx, c: draw.heart(ctx, c, c - 10, c * 0.82), "#ff5c8a")


def mask_flower():
    def path(ctx, c):
        for i in range(6):
            a = i * math.pi / 3
            ctx.new_sub_path()
            ctx.arc(c + c * 0.48 * math.cos(a), c + c * 0.48 * math.sin(a), c * 0.5, 0, 2 * math.pi)
        ctx.new_sub_path()
        ctx.arc(c, c, c * 0.6, 0, 2 * math.pi)
    return _mask(path, "#b18cff")


def mask_circle():
    return _mask(lambda ctx, c: ctx.arc(c, c, c - 2, 0, 2 * math.pi), "#4cc94c")


def light_beam():
    """A soft cone of light, narrow at the top, for the concert's spotlights."""
    w, h = 320, 1250
    surf, ctx = draw.canvas(w, h)
    ctx.move_to(w / 2 - 18, 0); ctx.line_to(w / 2 + 18, 0)
    ctx.line_to(w, h); ctx.line_to(0, h); ctx.close_path()
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgba(0, 1, 0.98, 0.75, 0.75)
    g.add_color_stop_rgba(1, 1, 0.95, 0.6, 0.12)
    ctx.set_source(g)
    ctx.fill()
    return surf


def _round(size, colour, paint, pressed=False):
    surf, ctx = draw.canvas(size, size)
    c, r = size / 2, size / 2 - 10
    dy = 4 if pressed else 0
    draw.soft_shadow(ctx, c, c + r * 0.15, r, r * 0.95, 0.3)
    ctx.arc(c, c - 2 + dy, r - 2, 0, 2 * math.pi)
    draw.fill_outline(ctx, draw.shade(HX(colour), 0.78 if pressed else 1.0), draw.LINE)
    ctx.save()
    ctx.arc(c, c - 2 + dy, r - 8, 0, 2 * math.pi)
    ctx.clip()
    paint(ctx, c, c - 2 + dy, r - 8)
    ctx.restore()
    draw.highlight(ctx, c - r * 0.35, c - r * 0.5 + dy, r * 0.3, r * 0.12, 0.45)
    return surf


def select_button(pressed=False):
    """The theme button: a painter's palette on an orange disc."""
    def paint(ctx, cx, cy, r):
        draw.ellipse(ctx, cx, cy + 4, r * 0.78, r * 0.62)
        draw.fill_outline(ctx, HX("#fff3d6"), 5)
        for (dx, dy), colour in zip(((-0.42, -0.18), (-0.1, -0.38), (0.28, -0.3), (0.42, 0.08), (-0.3, 0.22)),
                                    ("#ff5c8a", "#ffd23f", "#4cc94c", "#3fa7f5", "#b18cff")):
            ctx.arc(cx + dx * r, cy + 4 + dy * r, r * 0.13, 0, 2 * math.pi)
            draw.fill_outline(ctx, HX(colour), 3, gloss=False)
        ctx.arc(cx + r * 0.1, cy + 4 + r * 0.3, r * 0.12, 0, 2 * math.pi)
        ctx.set_source_rgb(*HX("#ff9f1c")); ctx.fill()
    return _round(140, "#ff9f1c", paint, pressed)


def theme_picture(surface, colour, label, size=270):
    """A theme's backdrop shrunk into a round frame with its name below."""
    surf, ctx = draw.canvas(size, size + 50)
    c, r = size / 2, size / 2 - 12
    draw.soft_shadow(ctx, c, c + r * 0.2, r, r * 0.9, 0.3)
    ctx.arc(c, c, r, 0, 2 * math.pi)
    draw.fill_outline(ctx, HX(colour), 10)
    ctx.save()
    ctx.arc(c, c, r - 12, 0, 2 * math.pi)
    ctx.clip()
    k = (2 * r) / W
    ctx.translate(c - W * k / 2, c - H * k * 0.62)
    ctx.scale(k, k)
    ctx.set_source_surface(surface, 0, 0)
    ctx.paint()
    ctx.restore()
    ctx.arc(c, c, r - 12, 0, 2 * math.pi)
    ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(5); ctx.stroke()
    draw.rounded_rect(ctx, 30, size - 30, size - 60, 70, 30)
    draw.fill_outline(ctx, HX(colour), 5)
    draw.text(ctx, label, c, size + 5, 34)
    return surf


def next_window():
    return scene_art.window(620, 720, "#8fd3ff")


def next_badge():
    """Six little paws around a heart: all the pets, one after another."""
    surf, ctx = draw.canvas(300, 300)
    colours = ["#ffb35c", "#ff7eb6", "#8ad4ff", "#c4f08a", "#f6e27a", "#d9a6ff"]
    for i, colour in enumerate(colours):
        a = -math.pi / 2 + i * math.pi / 3
        scene_art.paw(ctx, 150 + 105 * math.cos(a), 150 + 105 * math.sin(a), 18, HX(colour), 4)
    draw.heart(ctx, 150, 150, 62)
    draw.fill_outline(ctx, HX("#ff5c8a"), 6)
    return surf


def curtain_strip(rows):
    """A W x rows strip of red stage curtain (folds across), stretched by the
    page scene over the band above the stage on tall phones."""
    surf, ctx = draw.canvas(W, rows)
    g = cairo.LinearGradient(0, 0, W, 0)
    folds = 12
    for i in range(folds * 2 + 1):
        g.add_color_stop_rgb(i / (folds * 2.0), *(HX("#c8283c") if i % 2 else HX("#8e1526")))
    ctx.set_source(g)
    ctx.paint()
    return surf


def stage_front_strip(rows):
    """A W x rows strip of the wooden stage front, boards standing side by
    side, stretched over the band below the stage on tall phones."""
    surf, ctx = draw.canvas(W, rows)
    ctx.set_source_rgb(*HX("#a0622d"))
    ctx.paint()
    for x in range(0, W + 1, 64):
        ctx.rectangle(x - 2, 0, 4, rows)
        ctx.set_source_rgb(*HX("#6e3e17"))
        ctx.fill()
    return surf
