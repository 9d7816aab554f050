"""Pictures of the dress-up page: the dressing room behind the pet, the open
wardrobe panel that holds the item list, the three tab pictures (a hat, a
T-shirt, sunglasses; normal and selected) and the item frames (not worn, and
worn with a golden rim and a star).

Depends on: draw, scene_art (room background), pycairo.
Never: saves files or places anything on the page (fam_dressup_page does).
"""
import math

import draw
import scene_art

HX = draw.hexrgb
PANEL = (330, 780)
TAB = (110, 120)
FRAME = 130


def room():
    surf, ctx = draw.canvas(scene_art.W, scene_art.H)
    ctx.set_source_surface(scene_art.room_background("#ffd6ea", "#d9a06b", "#ffffff", "dress-room"), 0, 0)
    ctx.paint()
    # a round mirror with a soft shine and a little rug under the pet
    ctx.arc(220, 560, 150, 0, 2 * math.pi)
    draw.fill_outline(ctx, HX("#ffcf6e"), 8)
    ctx.arc(220, 560, 124, 0, 2 * math.pi)
    draw.fill_outline(ctx, HX("#d8f3ff"), 5)
    draw.highlight(ctx, 170, 510, 40, 14, 0.7)
    draw.ellipse(ctx, 220, 1190, 200, 50)
    draw.fill_outline(ctx, HX("#ff8fb8"), 6)
    draw.ellipse(ctx, 220, 1190, 150, 32)
    ctx.set_source_rgba(1, 1, 1, 0.5); ctx.set_line_width(5); ctx.stroke()
    return surf


def panel():
    """The open wardrobe: a wooden frame around a light inside with a rail."""
    w, h = PANEL
    surf, ctx = draw.canvas(w, h)
    draw.soft_shadow(ctx, w / 2, h - 14, w / 2 - 10, 18, 0.3)
    draw.rounded_rect(ctx, 8, 8, w - 16, h - 28, 34)
    draw.fill_outline(ctx, HX("#c9844e"), 8)
    draw.rounded_rect(ctx, 26, 30, w - 52, h - 74, 22)
    draw.fill_outline(ctx, HX("#fff4dc"), 5, gloss=False)
    ctx.move_to(30, 46); ctx.line_to(w - 30, 46)
    ctx.set_source_rgb(*HX("#9b9b9b")); ctx.set_line_width(8); ctx.stroke()
    for x in (60, w - 60):
        draw.heart(ctx, x, h - 34, 12)
        draw.fill_outline(ctx, HX("#ff7eb6"), 3, gloss=False)
    return surf


def _hat(ctx, c):
    draw.ellipse(ctx, c, c + 18, 38, 11)
    draw.fill_outline(ctx, HX("#ff5c8a"), 4)
    ctx.move_to(c - 24, c + 16); ctx.curve_to(c - 26, c - 30, c + 26, c - 30, c + 24, c + 16); ctx.close_path()
    draw.fill_outline(ctx, HX("#ff5c8a"), 4)
    ctx.rectangle(c - 24, c + 2, 48, 9)
    ctx.set_source_rgb(*HX("#ffd23f")); ctx.fill()


def _shirt(ctx, c):
    pts = [(-16, -30), (-40, -18), (-32, 2), (-22, -4), (-22, 30), (22, 30), (22, -4), (32, 2), (40, -18),
           (16, -30), (8, -22), (-8, -22)]
    ctx.move_to(c + pts[0][0], c + pts[0][1])
    for x, y in pts[1:]:
        ctx.line_to(c + x, c + y)
    ctx.close_path()
    draw.fill_outline(ctx, HX("#3fa7f5"), 4)
    draw.star(ctx, c, c + 6, 11, 5)
    ctx.set_source_rgb(1, 1, 1); ctx.fill()


def _glasses(ctx, c):
    for dx in (-18, 18):
        draw.heart(ctx, c + dx, c, 16)
        draw.fill_outline(ctx, HX("#b18cff"), 4)
    ctx.move_to(c - 6, c - 6); ctx.line_to(c + 6, c - 6)
    ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(4); ctx.stroke()


GLYPHS = {1: (_hat, "#ffe0ec"), 2: (_shirt, "#dff1ff"), 3: (_glasses, "#efe4ff")}


def tab(number, selected):
    """A rounded tab hanging on the wardrobe's top; the selected one is lit."""
    w, h = TAB
    glyph, colour = GLYPHS[number]
    surf, ctx = draw.canvas(w, h)
    draw.rounded_rect(ctx, 6, 6, w - 12, h - 12, 30)
    fill = HX("#ffd23f") if selected else HX(colour)
    draw.fill_outline(ctx, fill, 6 if selected else 5)
    glyph(ctx, w / 2)
    return surf


def frame(worn):
    """The rounded card behind an item icon; worn: a golden rim and a star."""
    surf, ctx = draw.canvas(FRAME, FRAME)
    draw.rounded_rect(ctx, 6, 6, FRAME - 12, FRAME - 12, 26)
    draw.fill_outline(ctx, HX("#fffdf6"), 9 if worn else 4, outline=HX("#ffb300") if worn else draw.OUTLINE)
    if worn:
        draw.star(ctx, FRAME / 2, 20, 16, 7)
        draw.fill_outline(ctx, HX("#ffd23f"), 3)
    return surf
