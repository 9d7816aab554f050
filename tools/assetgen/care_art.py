"""Pictures of the care room: the bathroom (tiles, window, bathtub), the wooden
shelf and its hangers, the clothes basket, the shower head, the four story
costumes, the ten shelf tools, the hands and soaps the child holds, the soap
bubbles and music bubbles, mud spots, the hint arrow and the tick.

Depends on: draw, icons (the tick glyph), core (seeded randomness).
Never: decides where a picture goes (fam_care lays the scenes out), or saves.
"""
import math

import core
import draw
from icons import check, close

HX = draw.hexrgb
W, H = 768, 1363


def _c(w, h):
    return draw.canvas(w, h)


# ---- the room --------------------------------------------------------------------

def bathroom():
    """Mint tiles with a white grout grid, a round window with a cloud, a towel
    rail, a checked floor and a big white bathtub with golden feet, in which the
    pet stands (the page puts the tub's front over the pet's feet)."""
    surf, ctx = _c(W, H)
    g = ctx  # short
    wall = HX("#bdeee6")
    g.rectangle(0, 0, W, H); g.set_source_rgb(*wall); g.fill()
    tile = 64
    rnd = core.rng("care-tiles")
    for row in range(0, 18):
        for col in range(0, 13):
            x, y = col * tile, row * tile
            if y > H - 300:
                continue
            tint = 1.0 + rnd.uniform(-0.03, 0.05)
            if (row + col) % 7 == 0:
                g.set_source_rgb(*HX("#ffd6e8"))
            else:
                g.set_source_rgb(*draw.shade(wall, tint))
            draw.rounded_rect(g, x + 3, y + 3, tile - 6, tile - 6, 8)
            g.fill()
    # a dado stripe of pink tiles
    g.rectangle(0, 720, W, 36); g.set_source_rgb(*HX("#ff9cc2")); g.fill()
    for x in range(0, W, 48):
        draw.star(g, x + 24, 738, 11, 5); g.set_source_rgb(1, 1, 1); g.fill()
    # round window with sky and a cloud (top right)
    g.arc(560, 300, 110, 0, 2 * math.pi); draw.fill_outline(g, HX("#8fd3ff"), 8)
    draw.ellipse(g, 530, 320, 60, 28); g.set_source_rgb(1, 1, 1); g.fill()
    draw.ellipse(g, 580, 305, 44, 30); g.fill()
    g.arc(560, 300, 110, 0, 2 * math.pi); g.set_source_rgb(*HX("#ffffff")); g.set_line_width(14); g.stroke()
    g.arc(560, 300, 110, 0, 2 * math.pi); g.set_source_rgb(*draw.OUTLINE); g.set_line_width(5); g.stroke()
    # the shower's wall hook and pipe (top right)
    g.rectangle(690, 0, 22, 250); draw.fill_outline(g, HX("#c8d2dc"), 5)
    g.arc(700, 255, 22, 0, 2 * math.pi); draw.fill_outline(g, HX("#dfe6ee"), 5)
    # towel rail with a striped towel (right)
    g.rectangle(600, 560, 150, 12); draw.fill_outline(g, HX("#c8d2dc"), 4)
    draw.rounded_rect(g, 620, 566, 110, 150, 14); draw.fill_outline(g, HX("#ffcf3f"), 5)
    for y in (610, 650):
        g.rectangle(622, y, 106, 14); g.set_source_rgb(*HX("#ff7a45")); g.fill()
    # floor
    top = H - 300
    for row in range(6):
        for col in range(13):
            g.rectangle(col * 64, top + row * 64, 64, 64)
            g.set_source_rgb(*(HX("#fff3d6") if (row + col) % 2 else HX("#ffc98b")))
            g.fill()
    g.rectangle(-10, top - 18, W + 20, 22); draw.fill_outline(g, (1, 1, 1), 5, gloss=False)
    # the tub's back rim (its front is a picture of its own, over the pet's feet)
    draw.ellipse(g, 470, H - 372, 290, 46); draw.fill_outline(g, HX("#f4fbff"), 7)
    draw.ellipse(g, 470, H - 372, 250, 30); g.set_source_rgb(*HX("#9fe0ff")); g.fill()
    return surf


def tub_front():
    """The bathtub's front: white enamel with a golden rim and feet and bubbles."""
    surf, ctx = _c(600, 260)
    draw.soft_shadow(ctx, 300, 238, 250, 18, 0.3)
    ctx.move_to(20, 40); ctx.line_to(580, 40)
    ctx.curve_to(575, 160, 520, 210, 420, 215); ctx.line_to(180, 215)
    ctx.curve_to(80, 210, 25, 160, 20, 40); ctx.close_path()
    draw.fill_outline(ctx, HX("#ffffff"), 7)
    draw.rounded_rect(ctx, 8, 24, 584, 34, 17); draw.fill_outline(ctx, HX("#ffd23f"), 6)
    for x in (150, 450):
        draw.ellipse(ctx, x, 228, 30, 20); draw.fill_outline(ctx, HX("#ffb020"), 5)
    rnd = core.rng("tub-foam")
    for _ in range(14):
        x, r = rnd.uniform(40, 560), rnd.uniform(14, 30)
        ctx.arc(x, 30, r, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.95); ctx.fill_preserve()
        ctx.set_source_rgba(0.55, 0.8, 1.0, 0.9); ctx.set_line_width(3); ctx.stroke()
    for x, y in ((200, 120), (400, 140), (300, 100)):
        draw.star(ctx, x, y, 18, 8); ctx.set_source_rgb(*HX("#7fd6ff")); ctx.fill()
    return surf


def shelf():
    """A tall wooden back board with a top rail, on which the tools hang."""
    surf, ctx = _c(280, 920)
    draw.soft_shadow(ctx, 150, 900, 120, 14, 0.3)
    draw.rounded_rect(ctx, 14, 30, 252, 870, 26); draw.fill_outline(ctx, HX("#d99a5b"), 7)
    for x in (70, 140, 210):
        ctx.move_to(x, 50); ctx.line_to(x, 880)
        ctx.set_source_rgba(*draw.OUTLINE, 0.25); ctx.set_line_width(3); ctx.stroke()
    rnd = core.rng("shelf-grain")
    for _ in range(18):
        draw.ellipse(ctx, rnd.uniform(40, 240), rnd.uniform(70, 860), rnd.uniform(6, 14), rnd.uniform(3, 6))
        ctx.set_source_rgba(0.55, 0.33, 0.16, 0.35); ctx.fill()
    draw.rounded_rect(ctx, 0, 6, 280, 44, 20); draw.fill_outline(ctx, HX("#a8672f"), 6)
    return surf


def hanger():
    """A brass peg and a round wooden plate behind each tool."""
    surf, ctx = _c(170, 190)
    ctx.arc(85, 105, 72, 0, 2 * math.pi); draw.fill_outline(ctx, HX("#ffe2b0"), 5)
    ctx.arc(85, 105, 58, 0, 2 * math.pi); ctx.set_source_rgba(1, 1, 1, 0.45); ctx.fill()
    ctx.move_to(85, 34); ctx.line_to(85, 8)
    ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(10); ctx.stroke()
    ctx.arc(85, 14, 12, 0, 2 * math.pi); draw.fill_outline(ctx, HX("#ffc43d"), 4)
    return surf


def basket(front):
    """The clothes basket: a wicker back (with its opening) or front."""
    w, h = 260, 200
    surf, ctx = _c(w, h)
    if not front:
        draw.ellipse(ctx, w / 2, 50, 120, 34); draw.fill_outline(ctx, HX("#8a5a2b"), 6)
        draw.ellipse(ctx, w / 2, 54, 104, 24); ctx.set_source_rgb(*HX("#5e3b1a")); ctx.fill()
        return surf
    draw.soft_shadow(ctx, w / 2, h - 10, 110, 12, 0.3)
    ctx.move_to(10, 50); ctx.line_to(w - 10, 50); ctx.line_to(w - 34, h - 16); ctx.line_to(34, h - 16)
    ctx.close_path(); draw.fill_outline(ctx, HX("#e0a458"), 7)
    for y in range(70, h - 20, 24):
        ctx.move_to(24, y); ctx.line_to(w - 24, y)
        ctx.set_source_rgba(*draw.OUTLINE, 0.35); ctx.set_line_width(3); ctx.stroke()
    for x in range(40, w - 30, 30):
        ctx.move_to(x, 56); ctx.line_to(x + 6, h - 20)
        ctx.set_source_rgba(0.5, 0.3, 0.1, 0.3); ctx.set_line_width(3); ctx.stroke()
    draw.rounded_rect(ctx, 0, 36, w, 30, 15); draw.fill_outline(ctx, HX("#c7843e"), 6)
    draw.heart(ctx, w / 2, 124, 22); draw.fill_outline(ctx, HX("#ff6fa8"), 4)
    return surf


def shower_head():
    """The shower head: a handle on the right, the round rose on the left
    pointing down-left (the spray leaves 65 to the left of the centre)."""
    surf, ctx = _c(200, 150)
    draw.rounded_rect(ctx, 96, 46, 100, 30, 15); draw.fill_outline(ctx, HX("#c8d2dc"), 5)
    ctx.save(); ctx.translate(50, 80); ctx.rotate(0.5)
    draw.ellipse(ctx, 0, 0, 44, 56); draw.fill_outline(ctx, HX("#dfe6ee"), 6)
    draw.ellipse(ctx, 0, 0, 30, 42); ctx.set_source_rgb(*HX("#9fb4c8")); ctx.fill()
    for dx, dy in ((-10, -18), (10, -18), (-14, 0), (0, 0), (14, 0), (-10, 18), (10, 18)):
        ctx.arc(dx, dy, 4, 0, 2 * math.pi); ctx.set_source_rgb(*HX("#3fa7f5")); ctx.fill()
    ctx.restore()
    draw.highlight(ctx, 150, 54, 30, 5, 0.6, 0)
    return surf


# ---- costumes ---------------------------------------------------------------------

COSTUMES = [  # colour, trim, pattern
    ("#ffcf3f", "#ff7a45", "mud"),      # a muddy yellow raincoat
    ("#8fd3ff", "#3f7fd6", "stripes"),  # a striped jumper
    ("#c9a7ff", "#7a55d6", "stars"),    # starry pyjamas
    ("#7ddc4f", "#3f9a2b", "leaves"),   # a park dungaree with leaves
]


def costume(i):
    """A story costume, a top that covers the pet's chest, 300 x 280."""
    fill, trim, pattern = COSTUMES[i]
    surf, ctx = _c(300, 280)
    ctx.move_to(90, 20); ctx.line_to(210, 20); ctx.line_to(290, 90); ctx.line_to(250, 140)
    ctx.line_to(232, 122); ctx.line_to(236, 268); ctx.line_to(64, 268); ctx.line_to(68, 122)
    ctx.line_to(50, 140); ctx.line_to(10, 90); ctx.close_path()
    draw.fill_outline(ctx, HX(fill), 7)
    ctx.save()
    ctx.move_to(90, 20); ctx.line_to(210, 20); ctx.line_to(290, 90); ctx.line_to(250, 140)
    ctx.line_to(232, 122); ctx.line_to(236, 268); ctx.line_to(64, 268); ctx.line_to(68, 122)
    ctx.line_to(50, 140); ctx.line_to(10, 90); ctx.close_path(); ctx.clip()
    rnd = core.rng("costume-%d" % i)
    ctx.set_source_rgb(*HX(trim))
    if pattern == "stripes":
        for y in range(50, 270, 44):
            ctx.rectangle(0, y, 300, 18); ctx.fill()
    elif pattern == "stars":
        for _ in range(9):
            draw.star(ctx, rnd.uniform(70, 230), rnd.uniform(50, 250), 16, 7); ctx.fill()
    elif pattern == "leaves":
        for _ in range(8):
            draw.ellipse(ctx, rnd.uniform(70, 230), rnd.uniform(60, 250), 18, 9, rnd.uniform(0, 3)); ctx.fill()
    else:
        for _ in range(7):
            draw.ellipse(ctx, rnd.uniform(70, 230), rnd.uniform(80, 250), rnd.uniform(14, 26), rnd.uniform(10, 16))
            ctx.set_source_rgba(0.45, 0.28, 0.12, 0.85); ctx.fill()
    ctx.restore()
    ctx.move_to(110, 20); ctx.curve_to(130, 60, 170, 60, 190, 20)
    draw.fill_outline(ctx, HX(trim), 5, gloss=False)
    for y in (110, 160, 210):
        ctx.arc(150, y, 8, 0, 2 * math.pi); draw.fill_outline(ctx, (1, 1, 1), 3, gloss=False)
    return surf


# ---- small things -----------------------------------------------------------------

def arrowhead():
    """A fat pointing arrow, tip at the right edge's middle (anchor (1, 0.5))."""
    surf, ctx = _c(96, 56)
    ctx.move_to(92, 28); ctx.line_to(52, 4); ctx.line_to(52, 17); ctx.line_to(6, 17)
    ctx.line_to(6, 39); ctx.line_to(52, 39); ctx.line_to(52, 52); ctx.close_path()
    draw.fill_outline(ctx, HX("#ff5c8a"), 4)
    return surf


def tick():
    surf, ctx = _c(64, 64)
    ctx.arc(32, 32, 27, 0, 2 * math.pi); draw.fill_outline(ctx, HX("#4cc94c"), 4)
    ctx.save(); ctx.translate(32, 33); ctx.scale(17, 17); check(ctx); ctx.restore()
    return surf


def mud_spot(seed):
    surf, ctx = _c(64, 54)
    rnd = core.rng(seed)
    pts = [(32 + math.cos(a) * rnd.uniform(18, 28), 27 + math.sin(a) * rnd.uniform(13, 22))
           for a in [k * math.pi / 5 for k in range(10)]]
    draw.blob(ctx, pts)
    ctx.set_source_rgba(0.48, 0.3, 0.14, 0.92); ctx.fill()
    for _ in range(3):
        ctx.arc(rnd.uniform(18, 46), rnd.uniform(14, 40), rnd.uniform(3, 6), 0, 2 * math.pi)
        ctx.set_source_rgba(0.35, 0.2, 0.08, 0.9); ctx.fill()
    return surf


def soap_bubble(size, tint):
    surf, ctx = _c(size, size)
    r = size / 2 - 3
    ctx.arc(size / 2, size / 2, r, 0, 2 * math.pi)
    ctx.set_source_rgba(*HX(tint), 0.55); ctx.fill_preserve()
    ctx.set_source_rgba(1, 1, 1, 0.95); ctx.set_line_width(3); ctx.stroke()
    draw.highlight(ctx, size * 0.36, size * 0.32, r * 0.35, r * 0.18, 0.9)
    return surf


MUSIC_COLOURS = ["#ff6f8f", "#ffb020", "#4cc94c", "#3fa7f5", "#b18cff"]


def music_bubble(i):
    """A big shiny bubble with a note in it (002 .. 006)."""
    size = 96
    surf, ctx = _c(size, size)
    c = HX(MUSIC_COLOURS[i])
    ctx.arc(48, 48, 44, 0, 2 * math.pi)
    ctx.set_source_rgba(*c, 0.45); ctx.fill_preserve()
    ctx.set_source_rgba(*draw.shade(c, 0.7), 1); ctx.set_line_width(4); ctx.stroke()
    draw.ellipse(ctx, 42, 62, 11, 8, -0.4); ctx.set_source_rgb(*draw.shade(c, 0.55)); ctx.fill()
    ctx.rectangle(50, 24, 5, 38); ctx.fill()
    ctx.move_to(55, 24); ctx.curve_to(66, 30, 70, 36, 64, 46); ctx.set_line_width(5); ctx.stroke()
    draw.highlight(ctx, 32, 28, 14, 7, 0.9)
    return surf


def hand(holding):
    """A child's hand in a yellow rubber glove holding a sponge."""
    surf, ctx = _c(130, 130)
    draw.rounded_rect(ctx, 20, 30, 90, 70, 26); draw.fill_outline(ctx, HX(holding), 5)
    for x in (36, 60, 84):
        ctx.arc(x, 48, 5, 0, 2 * math.pi); ctx.set_source_rgba(1, 1, 1, 0.6); ctx.fill()
    draw.ellipse(ctx, 66, 100, 40, 24); draw.fill_outline(ctx, HX("#ffd23f"), 5)
    for x in (40, 58, 76, 94):
        draw.ellipse(ctx, x, 84, 9, 16); draw.fill_outline(ctx, HX("#ffd23f"), 4)
    return surf


def soap(state):
    """The soap bar: on the shelf, wet on the shelf while in use (with foam),
    and in the hand."""
    surf, ctx = _c(130, 100)
    draw.soft_shadow(ctx, 65, 88, 50, 8, 0.25)
    draw.rounded_rect(ctx, 14, 22, 102, 62, 26); draw.fill_outline(ctx, HX("#ff9cc2"), 6)
    draw.heart(ctx, 65, 52, 14); ctx.set_source_rgba(1, 1, 1, 0.8); ctx.fill()
    if state != "dry":
        for x, y, r in ((30, 22, 14), (52, 16, 12), (96, 20, 15), (76, 14, 10)):
            ctx.arc(x, y, r, 0, 2 * math.pi)
            ctx.set_source_rgba(1, 1, 1, 0.95); ctx.fill_preserve()
            ctx.set_source_rgba(0.55, 0.8, 1, 1); ctx.set_line_width(3); ctx.stroke()
    return surf


def bottle(colour, label):
    surf, ctx = _c(110, 150)
    draw.rounded_rect(ctx, 42, 6, 26, 30, 6); draw.fill_outline(ctx, HX("#ffffff"), 4)
    draw.rounded_rect(ctx, 18, 30, 74, 112, 22); draw.fill_outline(ctx, HX(colour), 5)
    draw.rounded_rect(ctx, 28, 64, 54, 44, 10); draw.fill_outline(ctx, (1, 1, 1), 3, gloss=False)
    draw.text(ctx, label, 55, 86, 22, rgb=HX(colour), outline=None)
    return surf


def _tool_glyph(ctx, i):
    """The ten tools, drawn in a 130 x 130 box."""
    if i == 0:   # gloves
        for dx, col in ((-18, "#4fb8ff"), (18, "#3f8fe0")):
            draw.rounded_rect(ctx, 40 + dx, 40, 50, 66, 18); draw.fill_outline(ctx, HX(col), 5)
            for k in range(3):
                draw.ellipse(ctx, 48 + dx + k * 17, 36, 7, 14); draw.fill_outline(ctx, HX(col), 4)
    elif i == 1:  # magnifier
        ctx.move_to(80, 80); ctx.line_to(116, 116)
        ctx.set_source_rgb(*HX("#a8672f")); ctx.set_line_width(16); ctx.stroke()
        ctx.arc(58, 58, 38, 0, 2 * math.pi); draw.fill_outline(ctx, HX("#bfe6ff"), 8)
    elif i == 2:  # tissue box
        draw.rounded_rect(ctx, 18, 56, 94, 58, 10); draw.fill_outline(ctx, HX("#ff9cc2"), 5)
        ctx.move_to(46, 58); ctx.curve_to(50, 20, 80, 20, 84, 58); draw.fill_outline(ctx, (1, 1, 1), 4)
    elif i == 3:  # tweezers
        for dx in (-10, 10):
            ctx.move_to(65, 14); ctx.line_to(65 + dx * 3, 110)
            ctx.set_source_rgb(*HX("#9fb4c8")); ctx.set_line_width(12); ctx.stroke()
        ctx.arc(65, 18, 10, 0, 2 * math.pi); draw.fill_outline(ctx, HX("#ffd23f"), 4)
    elif i == 4:  # scissors
        for a in (-0.45, 0.45):
            ctx.save(); ctx.translate(65, 70); ctx.rotate(a)
            ctx.rectangle(-5, -60, 10, 62); draw.fill_outline(ctx, HX("#dfe6ee"), 4)
            ctx.arc(0, 26, 15, 0, 2 * math.pi); draw.fill_outline(ctx, HX("#ff7a45"), 5)
            ctx.restore()
    elif i == 5:  # nail clipper
        draw.rounded_rect(ctx, 20, 52, 90, 26, 12); draw.fill_outline(ctx, HX("#c8d2dc"), 5)
        ctx.move_to(26, 50); ctx.line_to(104, 34); ctx.set_line_width(10)
        ctx.set_source_rgb(*HX("#3fa7f5")); ctx.stroke()
    elif i in (6, 7):
        col, text = ("#3fa7f5", "Sh") if i == 6 else ("#4cc94c", "Fa")
        draw.rounded_rect(ctx, 52, 6, 26, 26, 6); draw.fill_outline(ctx, (1, 1, 1), 4)
        draw.rounded_rect(ctx, 28, 28, 74, 96, 22); draw.fill_outline(ctx, HX(col), 5)
        draw.rounded_rect(ctx, 38, 56, 54, 40, 10); draw.fill_outline(ctx, (1, 1, 1), 3, gloss=False)
        draw.text(ctx, text, 65, 76, 22, rgb=HX(col), outline=None)
    elif i == 8:  # soap
        draw.rounded_rect(ctx, 14, 36, 102, 62, 26); draw.fill_outline(ctx, HX("#ff9cc2"), 6)
        draw.heart(ctx, 65, 66, 14); ctx.set_source_rgba(1, 1, 1, 0.8); ctx.fill()
    else:  # spray bottle
        draw.rounded_rect(ctx, 36, 50, 60, 74, 18); draw.fill_outline(ctx, HX("#b18cff"), 5)
        draw.rounded_rect(ctx, 48, 18, 40, 34, 8); draw.fill_outline(ctx, HX("#ffffff"), 4)
        ctx.move_to(88, 26); ctx.line_to(112, 22); ctx.set_line_width(8); ctx.stroke()


def tool(i):
    surf, ctx = _c(130, 130)
    draw.soft_shadow(ctx, 65, 120, 44, 8, 0.25)
    _tool_glyph(ctx, i)
    return surf


def name_plate(name, colour):
    surf, ctx = _c(360, 110)
    draw.rounded_rect(ctx, 8, 10, 344, 86, 43); draw.fill_outline(ctx, HX(colour), 6)
    draw.text(ctx, name, 180, 53, 52)
    return surf


def story_card():
    """The story card: a cream window with a sky-blue header band and bubbles."""
    w, h = 640, 820
    surf, ctx = _c(w, h)
    draw.soft_shadow(ctx, w / 2, h - 20, w / 2 - 20, 24, 0.35)
    draw.rounded_rect(ctx, 10, 10, w - 20, h - 36, 54)
    draw.fill_outline(ctx, HX("#fff7e6"), 8)
    rnd = core.rng("story-card")
    for _ in range(12):
        x, y, r = rnd.uniform(50, w - 50), rnd.uniform(40, h - 80), rnd.uniform(8, 20)
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.set_source_rgba(0.55, 0.8, 1.0, 0.35); ctx.fill()
    return surf


def close_button(pressed):
    surf, ctx = _c(110, 110)
    dy = 4 if pressed else 0
    draw.soft_shadow(ctx, 55, 96, 40, 8, 0.3)
    ctx.arc(55, 52 + dy, 44, 0, 2 * math.pi)
    draw.fill_outline(ctx, draw.shade(HX("#f0494f"), 0.8 if pressed else 1.0), 6)
    ctx.save(); ctx.translate(55, 52 + dy); ctx.scale(26, 26); close(ctx); ctx.restore()
    return surf


def foam_row():
    """Foam along the tub's rim, over the pet's feet."""
    surf, ctx = _c(560, 90)
    rnd = core.rng("tub-rim-foam")
    for _ in range(26):
        x, y, r = rnd.uniform(24, 536), rnd.uniform(40, 62), rnd.uniform(12, 24)
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.97); ctx.fill_preserve()
        ctx.set_source_rgba(0.55, 0.8, 1.0, 0.9); ctx.set_line_width(3); ctx.stroke()
    return surf


def rubber_duck():
    surf, ctx = _c(110, 100)
    draw.soft_shadow(ctx, 55, 92, 40, 6, 0.25)
    draw.ellipse(ctx, 52, 66, 42, 24); draw.fill_outline(ctx, HX("#ffd23f"), 5)
    ctx.arc(70, 36, 22, 0, 2 * math.pi); draw.fill_outline(ctx, HX("#ffd23f"), 5)
    draw.ellipse(ctx, 96, 42, 12, 6); draw.fill_outline(ctx, HX("#ff7a45"), 4)
    ctx.arc(76, 30, 4, 0, 2 * math.pi); ctx.set_source_rgb(*draw.OUTLINE); ctx.fill()
    return surf
