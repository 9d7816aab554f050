"""Pictures of the spa: the pastel bathroom with its mirror and counter, the
shelf plank, every tool (shelf and in-hand pictures, the perfume bottles' two
frames, the mask bowls per fruit), the sprayer, the cucumber plate and slices,
the tooth cup and basin frames, the towel turban, the cream, foam, freckles and
drops on the pet's face, the brushing close-up (mouth per pet, clean mouth,
plaque, toothbrush) and the fruit-mask kitchen (fruits, bowl, stirrer, bar).

Pictures are drawn in cairo space (y down); fam_spa places them.
Depends on: draw, icons, core (seeded randomness), pycairo.
Never: writes files itself (fam_spa saves and registers every picture).
"""
import math

import cairo

import core
import draw
from icons import close

H = draw.hexrgb
W, SH = 768, 1363
FRUIT = {1: "#ff6f7d", 2: "#ffd23f", 3: "#7ed957", 4: "#c38cff"}   # strawberry, banana, kiwi, grape
PERFUME = {1: "#6ee7a8", 2: "#b7f25a", 3: "#ff6f91", 4: "#6fa8ff"}


def _c(w, h):
    return draw.canvas(w, h)


def _sparkle(ctx, x, y, r, rgb=(1, 1, 1), alpha=0.95):
    draw.star(ctx, x, y, r, r * 0.3, points=4)
    ctx.set_source_rgba(*rgb, alpha)
    ctx.fill()


def _glow(ctx, w, h, rgb):
    draw.radial_glow(ctx, w / 2, h / 2, min(w, h) * 0.55, rgb, 0.45)


# ---- the room ------------------------------------------------------------------

def background():
    surf, ctx = _c(W, SH)
    g = cairo.LinearGradient(0, 0, 0, SH)
    g.add_color_stop_rgb(0, *H("#bff3f0"))
    g.add_color_stop_rgb(0.6, *H("#e6fbf7"))
    g.add_color_stop_rgb(1, *H("#ffe3ef"))
    ctx.set_source(g)
    ctx.paint()
    # tiles on the wall
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.set_line_width(3)
    for x in range(0, W + 1, 96):
        ctx.move_to(x, 0); ctx.line_to(x, SH - 520)
    for y in range(0, SH - 520, 96):
        ctx.move_to(0, y); ctx.line_to(W, y)
    ctx.stroke()
    # a big round mirror with bulbs behind the pet
    cx, cy = W / 2, 500
    ctx.arc(cx, cy, 330, 0, 2 * math.pi)
    draw.fill_outline(ctx, H("#ffc3dc"), 8)
    ctx.arc(cx, cy, 290, 0, 2 * math.pi)
    g2 = cairo.RadialGradient(cx - 80, cy - 120, 20, cx, cy, 290)
    g2.add_color_stop_rgb(0, *H("#ffffff"))
    g2.add_color_stop_rgb(1, *H("#cdeffd"))
    ctx.set_source(g2)
    ctx.fill_preserve()
    ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(6); ctx.stroke()
    for i in range(14):
        a = i * 2 * math.pi / 14
        bx, by = cx + 312 * math.cos(a), cy + 312 * math.sin(a)
        draw.radial_glow(ctx, bx, by, 26, H("#fff4a8"), 0.8)
        ctx.arc(bx, by, 13, 0, 2 * math.pi)
        draw.fill_outline(ctx, H("#fff7c2"), 4, gloss=False)
    # bubbles and sparkles in the air
    rnd = core.rng("spa-room")
    for _ in range(26):
        x, y, r = rnd.uniform(20, W - 20), rnd.uniform(30, SH - 560), rnd.uniform(8, 24)
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.45); ctx.fill_preserve()
        ctx.set_source_rgba(0.4, 0.75, 0.85, 0.6); ctx.set_line_width(2.5); ctx.stroke()
        draw.highlight(ctx, x - r * 0.35, y - r * 0.35, r * 0.25, r * 0.15, 0.9)
    for _ in range(10):
        _sparkle(ctx, rnd.uniform(30, W - 30), rnd.uniform(40, SH - 600), rnd.uniform(8, 16), H("#fff59a"))
    # plants in the corners
    for px, flip in ((60, 1), (W - 60, -1)):
        for k in range(5):
            ang = -math.pi / 2 + flip * (k - 2) * 0.32
            ctx.save(); ctx.translate(px, SH - 560); ctx.rotate(ang + math.pi / 2)
            draw.ellipse(ctx, 0, -70, 22, 72)
            draw.fill_outline(ctx, H("#5fcf7a"), 4)
            ctx.restore()
        draw.rounded_rect(ctx, px - 50, SH - 580, 100, 90, 18)
        draw.fill_outline(ctx, H("#ff9f6e"), 5)
    # the counter under the shelf: lilac with a white marble top
    top = SH - 520
    draw.rounded_rect(ctx, -10, top, W + 20, 60, 20)
    draw.fill_outline(ctx, H("#ffffff"), 6)
    ctx.rectangle(-10, top + 50, W + 20, SH - top)
    draw.fill_outline(ctx, H("#c9b3ff"), 6)
    for x in range(40, W, 190):
        draw.rounded_rect(ctx, x, top + 110, 150, 340, 24)
        draw.fill_outline(ctx, H("#d9c8ff"), 4)
        ctx.arc(x + 75, top + 280, 12, 0, 2 * math.pi)
        draw.fill_outline(ctx, H("#ffd23f"), 3, gloss=False)
    return surf


def shelf_plank():
    surf, ctx = _c(W, 70)
    draw.rounded_rect(ctx, 6, 10, W - 12, 46, 22)
    draw.fill_outline(ctx, H("#ff9cc2"), 6)
    draw.highlight(ctx, W / 2, 22, W * 0.4, 5, 0.5, 0)
    return surf


# ---- shelf tools ----------------------------------------------------------------

def dryer(in_use):
    """The nozzle points left, where the page puts the warm-air particle."""
    surf, ctx = _c(190, 190)
    if in_use:
        _glow(ctx, 190, 190, H("#fff59a"))
    ctx.translate(190, 0)
    ctx.scale(-1, 1)
    draw.rounded_rect(ctx, 70, 96, 42, 86, 16)
    draw.fill_outline(ctx, H("#6fa8ff"), 5)
    draw.ellipse(ctx, 82, 72, 62, 46)
    draw.fill_outline(ctx, H("#ff6fa8"), 6)
    draw.rounded_rect(ctx, 124, 52, 56, 40, 10)
    draw.fill_outline(ctx, H("#ff9cc2"), 5)
    ctx.arc(72, 72, 22, 0, 2 * math.pi)
    draw.fill_outline(ctx, H("#ffffff"), 4, gloss=False)
    draw.star(ctx, 72, 72, 14, 6)
    draw.fill_outline(ctx, H("#ffd23f"), 2, gloss=False)
    if in_use:
        for i in range(3):
            ctx.move_to(184, 58 + i * 12); ctx.line_to(190, 58 + i * 12)
    return surf


def towel():
    surf, ctx = _c(180, 150)
    draw.rounded_rect(ctx, 14, 30, 152, 100, 26)
    draw.fill_outline(ctx, H("#ff8fb8"), 6)
    for y in (58, 100):
        ctx.rectangle(20, y, 140, 10)
        ctx.set_source_rgba(1, 1, 1, 0.85); ctx.fill()
    draw.rounded_rect(ctx, 30, 12, 120, 40, 18)
    draw.fill_outline(ctx, H("#ffc3dc"), 5)
    return surf


def toothbrush(w=90, h=190):
    surf, ctx = _c(w, h)
    draw.rounded_rect(ctx, w / 2 - 11, 62, 22, h - 70, 11)
    draw.fill_outline(ctx, H("#4fb8ff"), 5)
    draw.rounded_rect(ctx, w / 2 - 18, 14, 36, 56, 10)
    draw.fill_outline(ctx, H("#ffffff"), 5, gloss=False)
    for i in range(4):
        ctx.rectangle(w / 2 - 14, 20 + i * 12, 28, 6)
        ctx.set_source_rgb(*H("#8ee7ff")); ctx.fill()
    draw.ellipse(ctx, w / 2, 10, 20, 10)
    draw.fill_outline(ctx, H("#c9f7ff"), 3, gloss=False)
    return surf


def cream_bottle():
    surf, ctx = _c(130, 180)
    draw.rounded_rect(ctx, 20, 50, 90, 122, 24)
    draw.fill_outline(ctx, H("#ffe27a"), 6)
    draw.rounded_rect(ctx, 40, 18, 50, 38, 8)
    draw.fill_outline(ctx, H("#ff8fb8"), 5)
    draw.heart(ctx, 65, 112, 24)
    draw.fill_outline(ctx, H("#ff6f91"), 3, gloss=False)
    return surf


def bowl(fill=None, w=170, h=130):
    surf, ctx = _c(w, h)
    if fill:
        draw.ellipse(ctx, w / 2, 46, w / 2 - 18, 22)
        draw.fill_outline(ctx, H(fill), 4)
        for dx in (-30, 8, 36):
            draw.highlight(ctx, w / 2 + dx, 42, 9, 4, 0.6, 0)
    ctx.move_to(10, 46)
    ctx.curve_to(14, 128, w - 14, 128, w - 10, 46)
    ctx.close_path()
    draw.fill_outline(ctx, H("#7fd8ff"), 6)
    draw.rounded_rect(ctx, 8, 38, w - 16, 16, 8)
    draw.fill_outline(ctx, H("#bff0ff"), 4, gloss=False)
    draw.heart(ctx, w / 2, 86, 18)
    draw.fill_outline(ctx, H("#ff8fb8"), 3, gloss=False)
    return surf


def rose_jar():
    surf, ctx = _c(130, 170)
    draw.rounded_rect(ctx, 20, 40, 90, 120, 28)
    draw.fill_outline(ctx, H("#e6f7ff"), 6)
    for i, (x, y) in enumerate(((50, 100), (78, 118), (60, 134), (84, 90))):
        draw.heart(ctx, x, y, 14)
        draw.fill_outline(ctx, H("#ff6f91" if i % 2 else "#ff9cc2"), 3, gloss=False)
    draw.rounded_rect(ctx, 30, 20, 70, 28, 10)
    draw.fill_outline(ctx, H("#c38cff"), 5)
    return surf


def compact():
    surf, ctx = _c(160, 130)
    draw.ellipse(ctx, 80, 90, 70, 32)
    draw.fill_outline(ctx, H("#ff8fb8"), 6)
    draw.ellipse(ctx, 80, 80, 56, 22)
    draw.fill_outline(ctx, H("#ffe0c8"), 4, gloss=False)
    draw.ellipse(ctx, 80, 34, 66, 28)
    draw.fill_outline(ctx, H("#ffc3dc"), 6)
    _sparkle(ctx, 60, 28, 10)
    return surf


def puff():
    surf, ctx = _c(130, 110)
    draw.ellipse(ctx, 65, 62, 56, 40)
    draw.fill_outline(ctx, H("#fff2f7"), 6)
    draw.rounded_rect(ctx, 45, 14, 40, 22, 10)
    draw.fill_outline(ctx, H("#ff6fa8"), 4)
    for x, y in ((45, 60), (70, 74), (90, 56)):
        ctx.arc(x, y, 4, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 0.75, 0.85, 0.9); ctx.fill()
    return surf


def hand(w=120, h=140, pointing=False):
    surf, ctx = _c(w, h)
    skin = H("#ffd7b5")
    draw.rounded_rect(ctx, 22, 60, 76, 70, 30)
    draw.fill_outline(ctx, skin, 5)
    fingers = [(30, 22 if pointing else 30, 58)] if pointing else [(28, 30, 52), (46, 18, 58), (64, 20, 56), (82, 34, 44)]
    if pointing:
        draw.rounded_rect(ctx, 48, 4, 24, 70, 12)
        draw.fill_outline(ctx, skin, 5)
    else:
        for x, y, l in fingers:
            draw.rounded_rect(ctx, x - 10, y, 20, l, 10)
            draw.fill_outline(ctx, skin, 5)
    draw.rounded_rect(ctx, 6, 82, 30, 20, 10)
    draw.fill_outline(ctx, skin, 5)
    draw.rounded_rect(ctx, 26, 122, 68, 16, 6)
    draw.fill_outline(ctx, H("#6fa8ff"), 4, gloss=False)
    return surf


def perfume(k, frame):
    """Bottle k, 129 x 167 like the animation's frame rectangle; frame 1 sprays."""
    surf, ctx = _c(129, 167)
    rgb = H(PERFUME[k])
    shapes = {1: lambda: draw.ellipse(ctx, 64, 112, 46, 48),
              2: lambda: draw.rounded_rect(ctx, 22, 66, 84, 94, 18),
              3: lambda: draw.heart(ctx, 64, 118, 50),
              4: lambda: draw.star(ctx, 64, 114, 54, 30, points=6)}
    shapes[k]()
    draw.fill_outline(ctx, rgb, 6)
    draw.highlight(ctx, 48, 98, 12, 18, 0.6)
    press = 6 if frame else 0
    draw.rounded_rect(ctx, 50, 38 + press, 28, 30 - press, 6)
    draw.fill_outline(ctx, H("#ffd23f"), 4)
    draw.ellipse(ctx, 64, 30 + press, 18, 12)
    draw.fill_outline(ctx, H("#ff9cc2"), 4)
    if frame:
        for i, (x, y) in enumerate(((26, 20), (14, 34), (30, 8), (10, 12))):
            ctx.arc(x, y, 6 - i, 0, 2 * math.pi)
            ctx.set_source_rgba(*rgb, 0.85); ctx.fill()
        _sparkle(ctx, 20, 26, 10, H("#fff59a"))
    return surf


# ---- fixed tools ------------------------------------------------------------------

def sprayer():
    surf, ctx = _c(120, 210)
    draw.rounded_rect(ctx, 16, 90, 88, 114, 26)
    draw.fill_outline(ctx, H("#6fd3ff"), 6)
    ctx.rectangle(22, 150, 76, 46)
    ctx.set_source_rgba(1, 1, 1, 0.45); ctx.fill()
    draw.rounded_rect(ctx, 40, 50, 40, 46, 8)
    draw.fill_outline(ctx, H("#ffffff"), 5, gloss=False)
    draw.rounded_rect(ctx, 10, 28, 80, 30, 10)
    draw.fill_outline(ctx, H("#ff6fa8"), 5)
    draw.rounded_rect(ctx, 84, 56, 22, 54, 10)
    draw.fill_outline(ctx, H("#ff9cc2"), 4)
    draw.heart(ctx, 60, 150, 18)
    draw.fill_outline(ctx, H("#ffffff"), 3, gloss=False)
    return surf


def nozzle():
    surf, ctx = _c(40, 30)
    draw.rounded_rect(ctx, 4, 4, 32, 22, 8)
    draw.fill_outline(ctx, H("#ff3f86"), 4)
    return surf


def plate():
    surf, ctx = _c(220, 90)
    draw.ellipse(ctx, 110, 52, 104, 32)
    draw.fill_outline(ctx, H("#ffffff"), 6, gloss=False)
    draw.ellipse(ctx, 110, 48, 78, 20)
    draw.fill_outline(ctx, H("#e6f7ff"), 3, gloss=False)
    return surf


def cucumber(held):
    s = 96 if held else 86
    surf, ctx = _c(s, s)
    c = s / 2
    ctx.arc(c, c, c - 5, 0, 2 * math.pi)
    draw.fill_outline(ctx, H("#3fae4c"), 5, gloss=False)
    ctx.arc(c, c, c - 13, 0, 2 * math.pi)
    draw.fill_outline(ctx, H("#c9f29b" if held else "#b6ea86"), 0, gloss=False)
    for i in range(6):
        a = i * math.pi / 3
        draw.ellipse(ctx, c + math.cos(a) * c * 0.45, c + math.sin(a) * c * 0.45, 5, 3, a)
        ctx.set_source_rgb(*H("#f4ffe0")); ctx.fill()
    return surf


def cup(frame):
    """Frame 1 empty on the shelf; 2..5 the water going down as the pet drinks."""
    surf, ctx = _c(110, 140)
    ctx.move_to(14, 20); ctx.line_to(96, 20); ctx.line_to(86, 132); ctx.line_to(24, 132); ctx.close_path()
    draw.fill_outline(ctx, H("#ffe27a"), 6)
    level = {1: 0, 2: 0.85, 3: 0.6, 4: 0.4, 5: 0.15}[frame]
    if level:
        top = 128 - 100 * level
        ctx.move_to(22, top); ctx.line_to(88, top); ctx.line_to(84, 126); ctx.line_to(26, 126); ctx.close_path()
        ctx.set_source_rgba(*H("#6fd3ff"), 0.85); ctx.fill()
    draw.heart(ctx, 55, 70, 16)
    draw.fill_outline(ctx, H("#ff8fb8"), 3, gloss=False)
    return surf


def basin(frame):
    surf, ctx = _c(240, 130)
    ctx.move_to(8, 30); ctx.curve_to(20, 128, 220, 128, 232, 30); ctx.close_path()
    draw.fill_outline(ctx, H("#c38cff"), 6)
    draw.ellipse(ctx, 120, 30, 112, 20)
    draw.fill_outline(ctx, H("#e9dcff"), 5, gloss=False)
    if frame:
        for i in range(frame + 1):
            ctx.arc(80 + i * 24, 30, 7, 0, 2 * math.pi)
            ctx.set_source_rgba(1, 1, 1, 0.95); ctx.fill_preserve()
            ctx.set_source_rgba(0.4, 0.7, 0.9, 0.8); ctx.set_line_width(2); ctx.stroke()
    return surf


def towel_turban():
    surf, ctx = _c(320, 200)
    draw.blob(ctx, [(20, 150), (40, 60), (120, 14), (220, 20), (300, 80), (300, 160), (160, 190)])
    draw.fill_outline(ctx, H("#ff8fb8"), 7)
    for y in (90, 140):
        ctx.move_to(40, y); ctx.curve_to(120, y - 30, 200, y - 30, 290, y)
        ctx.set_source_rgba(1, 1, 1, 0.85); ctx.set_line_width(10); ctx.stroke()
    draw.ellipse(ctx, 250, 40, 40, 30)
    draw.fill_outline(ctx, H("#ffc3dc"), 6)
    return surf


# ---- on the pet's face ----------------------------------------------------------------

def cream_face(w=300, h=250):
    surf, ctx = _c(w, h)
    draw.ellipse(ctx, w / 2, h / 2, w / 2 - 8, h / 2 - 8)
    ctx.set_source_rgb(*H("#f4fff8")); ctx.fill()
    rnd = core.rng("cream-face")
    for _ in range(22):
        x, y = rnd.uniform(40, w - 40), rnd.uniform(30, h - 30)
        ctx.arc(x, y, rnd.uniform(10, 26), 0, 2 * math.pi)
        ctx.set_source_rgba(*H("#c9f7e4"), 0.9); ctx.fill()
    for _ in range(10):
        draw.highlight(ctx, rnd.uniform(40, w - 40), rnd.uniform(30, h - 30), 12, 5, 0.9, rnd.uniform(-1, 1))
    return surf


def paste_foam():
    surf, ctx = _c(130, 64)
    for x, y, r in ((30, 34, 22), (58, 26, 24), (88, 32, 22), (106, 40, 16), (60, 44, 20)):
        ctx.arc(x, y, r, 0, 2 * math.pi)
        draw.fill_outline(ctx, H("#ffffff"), 3, outline=H("#9ad4ff"), gloss=False)
    return surf


def freckles():
    surf, ctx = _c(260, 70)
    rnd = core.rng("freckles")
    for cx in (50, 210):
        for _ in range(7):
            ctx.arc(cx + rnd.uniform(-30, 30), 35 + rnd.uniform(-18, 18), rnd.uniform(4, 7), 0, 2 * math.pi)
            ctx.set_source_rgba(*H("#a0522d"), 0.85); ctx.fill()
    return surf


def water_drop():
    surf, ctx = _c(40, 52)
    ctx.move_to(20, 4)
    ctx.curve_to(34, 24, 36, 32, 36, 34)
    ctx.arc(20, 34, 16, 0, math.pi)
    ctx.curve_to(4, 32, 6, 24, 20, 4)
    draw.fill_outline(ctx, H("#8ee0ff"), 4)
    draw.highlight(ctx, 15, 32, 4, 6, 0.9, 0.3)
    return surf


def eyebrow():
    surf, ctx = _c(70, 24)
    ctx.move_to(8, 18); ctx.curve_to(24, 4, 46, 4, 62, 18)
    ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(7); ctx.stroke()
    return surf


# ---- the brushing close-up ------------------------------------------------------------

def dialog_window(w, h, header):
    surf, ctx = _c(w, h)
    draw.soft_shadow(ctx, w / 2, h - 20, w / 2 - 20, 24, 0.35)
    draw.rounded_rect(ctx, 10, 10, w - 20, h - 36, 48)
    draw.fill_outline(ctx, H("#f2fdff"), 8)
    ctx.save()
    draw.rounded_rect(ctx, 10, 10, w - 20, h - 36, 48)
    ctx.clip()
    ctx.rectangle(0, 0, w, 120)
    draw.fill_outline(ctx, H(header), 0)
    for x in range(40, w, 80):
        for y in range(170, h - 60, 80):
            ctx.arc(x, y, 5, 0, 2 * math.pi)
            ctx.set_source_rgba(*H("#bfe9ff"), 0.8); ctx.fill()
    ctx.restore()
    draw.rounded_rect(ctx, 10, 10, w - 20, h - 36, 48)
    ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(8); ctx.stroke()
    for x in (70, w - 70):
        _sparkle(ctx, x, 62, 26, H("#fff59a"))
    return surf


def close_button(size=96):
    surf, ctx = _c(size, size)
    c = size / 2
    ctx.arc(c, c, c - 6, 0, 2 * math.pi)
    draw.fill_outline(ctx, H("#f0494f"), 5)
    ctx.save(); ctx.translate(c, c); ctx.scale(c * 0.55, c * 0.55)
    close(ctx)
    ctx.restore()
    return surf


def back_button(size=110):
    surf, ctx = _c(size, size)
    c = size / 2
    ctx.arc(c, c, c - 6, 0, 2 * math.pi)
    draw.fill_outline(ctx, H("#ffb13b"), 5)
    ctx.move_to(c + 16, c - 24); ctx.line_to(c - 18, c); ctx.line_to(c + 16, c + 24)
    ctx.set_source_rgb(1, 1, 1); ctx.set_line_width(12); ctx.stroke()
    return surf


def mouth(fur, clean):
    """The open mouth seen close: lips of the pet's fur, two rows of teeth, a tongue."""
    w, h = 560, 400
    surf, ctx = _c(w, h)
    draw.ellipse(ctx, w / 2, h / 2, w / 2 - 10, h / 2 - 10)
    draw.fill_outline(ctx, fur, 8)
    draw.ellipse(ctx, w / 2, h / 2, w / 2 - 60, h / 2 - 70)
    draw.fill_outline(ctx, H("#8e2440"), 6, gloss=False)
    draw.ellipse(ctx, w / 2, h / 2 + 70, 140, 60)
    draw.fill_outline(ctx, H("#ff7a96"), 4, gloss=False)
    tooth = H("#ffffff") if clean else H("#fff7e0")
    for row, y0 in ((0, 82), (1, 258)):
        for i in range(6):
            x = 120 + i * 55
            draw.rounded_rect(ctx, x, y0, 48, 60, 14)
            draw.fill_outline(ctx, tooth, 4, gloss=False)
    if clean:
        for x, y in ((150, 110), (300, 100), (410, 120), (220, 285), (360, 290)):
            _sparkle(ctx, x, y, 16, H("#bff7ff"))
    return surf


def plaque():
    surf, ctx = _c(64, 56)
    draw.blob(ctx, [(6, 30), (18, 8), (44, 6), (60, 26), (46, 50), (16, 50)])
    draw.fill_outline(ctx, H("#d7b44a"), 3, outline=H("#8a6d1f"), gloss=False)
    for x, y in ((22, 24), (40, 34)):
        ctx.arc(x, y, 5, 0, 2 * math.pi)
        ctx.set_source_rgba(*H("#a8862c"), 0.9); ctx.fill()
    return surf


# ---- the fruit-mask kitchen -------------------------------------------------------------

def fruit(k, held):
    s = 150 if held else 130
    surf, ctx = _c(s, s)
    c = s / 2
    sc = s / 130
    ctx.save(); ctx.scale(sc, sc)
    if k == 1:      # strawberry
        ctx.move_to(65, 122); ctx.curve_to(10, 80, 14, 30, 65, 36); ctx.curve_to(116, 30, 120, 80, 65, 122)
        draw.fill_outline(ctx, H(FRUIT[1]), 5)
        for x, y in ((48, 60), (80, 60), (64, 82), (44, 84), (86, 84), (64, 104)):
            draw.ellipse(ctx, x, y, 3, 4); ctx.set_source_rgb(*H("#fff2a8")); ctx.fill()
        draw.star(ctx, 65, 34, 26, 10, points=5)
        draw.fill_outline(ctx, H("#4caf50"), 4)
    elif k == 2:    # banana
        ctx.move_to(18, 40); ctx.curve_to(30, 120, 110, 120, 118, 60)
        ctx.curve_to(100, 94, 50, 96, 30, 34); ctx.close_path()
        draw.fill_outline(ctx, H(FRUIT[2]), 5)
        draw.rounded_rect(ctx, 16, 24, 16, 18, 4); draw.fill_outline(ctx, H("#8a5a33"), 3, gloss=False)
    elif k == 3:    # kiwi
        ctx.arc(65, 68, 52, 0, 2 * math.pi); draw.fill_outline(ctx, H("#9b6b3a"), 5)
        ctx.arc(65, 68, 42, 0, 2 * math.pi); draw.fill_outline(ctx, H(FRUIT[3]), 0)
        ctx.arc(65, 68, 14, 0, 2 * math.pi); ctx.set_source_rgb(*H("#f4ffe0")); ctx.fill()
        for i in range(10):
            a = i * math.pi / 5
            draw.ellipse(ctx, 65 + 26 * math.cos(a), 68 + 26 * math.sin(a), 3, 5, a)
            ctx.set_source_rgb(*draw.OUTLINE); ctx.fill()
    else:           # grapes
        for x, y in ((45, 50), (75, 50), (60, 72), (30, 72), (90, 72), (45, 94), (75, 94), (60, 114)):
            ctx.arc(x, y, 17, 0, 2 * math.pi); draw.fill_outline(ctx, H(FRUIT[4]), 4)
        ctx.move_to(60, 36); ctx.line_to(66, 12); ctx.set_source_rgb(*H("#6b4322")); ctx.set_line_width(6); ctx.stroke()
        draw.ellipse(ctx, 82, 20, 18, 9, -0.4); draw.fill_outline(ctx, H("#5fcf7a"), 3)
    ctx.restore()
    if held:
        _sparkle(ctx, s - 22, 22, 14, H("#fff59a"))
    return surf


def foam_piece(k):
    surf, ctx = _c(64, 64)
    rgb = H(FRUIT[k])
    for x, y, r in ((24, 28, 18), (40, 26, 16), (32, 40, 18), (44, 42, 12)):
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.set_source_rgba(*draw.shade(rgb, 1.25), 0.92); ctx.fill()
    draw.highlight(ctx, 26, 22, 7, 4, 0.8)
    return surf


def big_bowl():
    return bowl(None, 330, 200)


def stirrer_picture():
    surf, ctx = _c(50, 240)
    draw.rounded_rect(ctx, 16, 8, 18, 190, 9)
    draw.fill_outline(ctx, H("#e0b070"), 5)
    draw.ellipse(ctx, 25, 206, 20, 28)
    draw.fill_outline(ctx, H("#d09a55"), 5)
    return surf


def bar_frame(w=70, h=460):
    surf, ctx = _c(w, h)
    draw.rounded_rect(ctx, 6, 6, w - 12, h - 12, (w - 12) / 2)
    draw.fill_outline(ctx, H("#ffffff"), 6, gloss=False)
    return surf


def bar_fill(w=50, h=440):
    surf, ctx = _c(w, h)
    g = cairo.LinearGradient(0, h, 0, 0)
    g.add_color_stop_rgb(0, *H("#7ed957"))
    g.add_color_stop_rgb(0.5, *H("#ffd23f"))
    g.add_color_stop_rgb(1, *H("#ff6fa8"))
    draw.rounded_rect(ctx, 2, 2, w - 4, h - 4, (w - 4) / 2)
    ctx.set_source(g); ctx.fill()
    return surf


def bar_marker():
    surf, ctx = _c(70, 70)
    draw.star(ctx, 35, 35, 32, 14)
    draw.fill_outline(ctx, H("#ffd23f"), 4)
    return surf


def arrow_down():
    surf, ctx = _c(70, 90)
    ctx.move_to(22, 6); ctx.line_to(48, 6); ctx.line_to(48, 46); ctx.line_to(64, 46)
    ctx.line_to(35, 84); ctx.line_to(6, 46); ctx.line_to(22, 46); ctx.close_path()
    draw.fill_outline(ctx, H("#ff6fa8"), 5)
    return surf


def page_dot(lit):
    surf, ctx = _c(28, 28)
    ctx.arc(14, 14, 10, 0, 2 * math.pi)
    draw.fill_outline(ctx, H("#ffffff") if lit else H("#b9a7c9"), 3, gloss=False)
    return surf


def area():
    """A clear 4 x 4 picture for touch and overlap areas (stretched by the scene)."""
    surf, _ = _c(4, 4)
    return surf
