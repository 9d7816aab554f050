"""The dress-up page's 26 hats, each drawn into the pet's hat slot (the size
comes from the caller, read from the rig). The hat sits on the head: its
bottom edge is near the foot of the picture, where the head's crown is once the
picture is stretched over the slot's place.

Depends on: draw (outlines, gradients, shapes).
Never: draws outside the given size or anything but the hat (no face, no
background), since the picture is laid over the pet as it stands.
"""
import math

import draw

H = draw.hexrgb
GOLD, WHITE, BLACK = H("#ffc93c"), H("#fbfbff"), H("#3a3440")


def _band(ctx, cx, y, w, h, rgb, r=10, width=5):
    draw.rounded_rect(ctx, cx - w / 2, y, w, h, r)
    draw.fill_outline(ctx, rgb, width)


def _dots(ctx, pts, r, rgb):
    for x, y in pts:
        ctx.arc(x, y, r, 0, 2 * math.pi)
        draw.fill_outline(ctx, rgb, 3, gloss=False)


def _brim(ctx, cx, cy, rx, ry, rgb):
    draw.ellipse(ctx, cx, cy, rx, ry)
    draw.fill_outline(ctx, rgb)


def party(ctx, w, h):
    ctx.move_to(w / 2, 8); ctx.line_to(w / 2 + 58, h - 16); ctx.line_to(w / 2 - 58, h - 16); ctx.close_path()
    draw.fill_outline(ctx, H("#ff5fa2"))
    ctx.save(); ctx.move_to(w / 2, 8); ctx.line_to(w / 2 + 58, h - 16); ctx.line_to(w / 2 - 58, h - 16)
    ctx.close_path(); ctx.clip()
    for i, y in enumerate((40, 72, 104)):
        ctx.set_source_rgb(*H("#ffe45c") if i % 2 == 0 else H("#5fd3ff"))
        ctx.rectangle(0, y, w, 12); ctx.fill()
    ctx.restore()
    _dots(ctx, [(w / 2, 12)], 13, WHITE)


def crown(ctx, w, h):
    pts = [(30, h - 14), (26, 40), (60, 78), (w / 2, 22), (w - 60, 78), (w - 26, 40), (w - 30, h - 14)]
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    draw.fill_outline(ctx, GOLD)
    _dots(ctx, [(26, 40), (w / 2, 22), (w - 26, 40)], 8, H("#ff5f6d"))
    for x, c in ((62, "#4cc9f0"), (w / 2, "#ff5f6d"), (w - 62, "#7bd35a")):
        draw.ellipse(ctx, x, h - 38, 10, 12)
        draw.fill_outline(ctx, H(c), 3)


def cap(ctx, w, h):
    draw.ellipse(ctx, w / 2 + 34, h - 20, 58, 15)
    draw.fill_outline(ctx, H("#d62839"))
    ctx.arc(w / 2, h - 20, 72, math.pi, 2 * math.pi); ctx.close_path()
    draw.fill_outline(ctx, H("#ef3b4d"))
    _dots(ctx, [(w / 2, h - 94)], 8, H("#d62839"))
    draw.text(ctx, "P", w / 2, h - 52, 40, WHITE)


def beanie(ctx, w, h):
    ctx.arc(w / 2, h - 30, 74, math.pi, 2 * math.pi); ctx.close_path()
    draw.fill_outline(ctx, H("#4cc9f0"))
    for x in range(40, int(w) - 30, 22):
        ctx.set_source_rgba(1, 1, 1, 0.35); ctx.set_line_width(5)
        ctx.move_to(x, h - 34); ctx.line_to(x + (x - w / 2) * 0.2, h - 84); ctx.stroke()
    _band(ctx, w / 2, h - 42, 160, 30, H("#ff9f1c"))
    draw.blob(ctx, [(w / 2, h - 128), (w / 2 + 20, h - 118), (w / 2 + 14, h - 98), (w / 2 - 14, h - 98), (w / 2 - 20, h - 118)])
    draw.fill_outline(ctx, WHITE, 5)


def top_hat(ctx, w, h):
    _brim(ctx, w / 2, h - 20, 86, 14, BLACK)
    draw.rounded_rect(ctx, w / 2 - 50, 10, 100, h - 30, 8)
    draw.fill_outline(ctx, BLACK)
    ctx.set_source_rgb(*H("#e63946")); ctx.rectangle(w / 2 - 47, h - 56, 94, 20); ctx.fill()
    draw.highlight(ctx, w / 2 - 30, 40, 6, 20, 0.25, 0)


def cowboy(ctx, w, h):
    ctx.move_to(8, h - 40)
    ctx.curve_to(30, h - 4, w - 30, h - 4, w - 8, h - 40)
    ctx.curve_to(w - 30, h - 24, 30, h - 24, 8, h - 40)
    draw.fill_outline(ctx, H("#b5763a"))
    draw.blob(ctx, [(52, h - 30), (58, 40), (w / 2, 56), (w - 58, 40), (w - 52, h - 30)])
    draw.fill_outline(ctx, H("#c98b4a"))
    ctx.set_source_rgb(*H("#6b4322")); ctx.rectangle(54, h - 52, w - 108, 14); ctx.fill()
    draw.star(ctx, w / 2, h - 45, 13, 6)
    draw.fill_outline(ctx, GOLD, 3)


def chef(ctx, w, h):
    _band(ctx, w / 2, h - 52, 130, 44, WHITE)
    for cx, cy, r in ((w / 2 - 42, 52, 32), (w / 2 + 42, 52, 32), (w / 2, 34, 38)):
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        draw.fill_outline(ctx, WHITE)
    ctx.rectangle(w / 2 - 60, 50, 120, h - 100); ctx.set_source_rgb(*WHITE); ctx.fill()
    ctx.set_source_rgba(0.6, 0.6, 0.7, 0.6); ctx.set_line_width(3)
    for x in (-30, 0, 30):
        ctx.move_to(w / 2 + x, h - 54); ctx.line_to(w / 2 + x, 62); ctx.stroke()


def wreath(ctx, w, h):
    cols = ["#ff5fa2", "#ffd23f", "#9b5de5", "#ff8c42", "#4cc9f0"]
    for i in range(9):
        a = math.pi * (1.05 + i * 0.9 / 8)
        x, y = w / 2 + 80 * math.cos(a), h - 30 + 40 * math.sin(a)
        draw.ellipse(ctx, x, y + 8, 18, 9, a)
        draw.fill_outline(ctx, H("#5cb85c"), 3)
    for i in range(7):
        a = math.pi * (1.08 + i * 0.84 / 6)
        x, y = w / 2 + 78 * math.cos(a), h - 30 + 40 * math.sin(a)
        for k in range(5):
            b = k * 2 * math.pi / 5
            ctx.arc(x + 9 * math.cos(b), y + 9 * math.sin(b), 8, 0, 2 * math.pi)
            draw.fill_outline(ctx, H(cols[i % 5]), 3, gloss=False)
        _dots(ctx, [(x, y)], 5, GOLD)


def bow(ctx, w, h):
    pink = H("#ff6fae")
    for s in (-1, 1):
        draw.blob(ctx, [(w / 2, h - 60), (w / 2 + s * 80, h - 110), (w / 2 + s * 88, h - 30)])
        draw.fill_outline(ctx, pink)
    draw.ellipse(ctx, w / 2, h - 62, 22, 26)
    draw.fill_outline(ctx, H("#ff3d8b"))
    _dots(ctx, [(w / 2 - 58, h - 80), (w / 2 + 58, h - 80), (w / 2 - 50, h - 50), (w / 2 + 50, h - 50)], 5, WHITE)


def witch(ctx, w, h):
    _brim(ctx, w / 2, h - 20, 92, 14, H("#5b2a86"))
    ctx.move_to(w / 2 - 56, h - 22); ctx.curve_to(w / 2 - 30, 60, w / 2 + 10, 20, w / 2 + 60, 8)
    ctx.curve_to(w / 2 + 30, 50, w / 2 + 40, 90, w / 2 + 56, h - 22); ctx.close_path()
    draw.fill_outline(ctx, H("#7b3fb5"))
    ctx.set_source_rgb(*H("#34c38f")); ctx.rectangle(w / 2 - 52, h - 48, 106, 16); ctx.fill()
    draw.star(ctx, w / 2 - 4, h - 74, 14, 6)
    draw.fill_outline(ctx, GOLD, 3)


def pirate(ctx, w, h):
    ctx.move_to(6, h - 50); ctx.curve_to(40, h - 6, w - 40, h - 6, w - 6, h - 50)
    ctx.curve_to(w - 40, 10, 40, 10, 6, h - 50)
    draw.fill_outline(ctx, BLACK)
    ctx.set_source_rgb(*GOLD); ctx.set_line_width(5)
    ctx.move_to(20, h - 44); ctx.curve_to(50, h - 14, w - 50, h - 14, w - 20, h - 44); ctx.stroke()
    ctx.arc(w / 2, h - 74, 17, 0, 2 * math.pi)
    draw.fill_outline(ctx, WHITE, 3, gloss=False)
    for s in (-1, 1):
        ctx.set_source_rgb(*BLACK); ctx.arc(w / 2 + s * 6, h - 76, 4, 0, 2 * math.pi); ctx.fill()
        ctx.set_source_rgb(*WHITE); ctx.set_line_width(6)
        ctx.move_to(w / 2 - 26 * s, h - 52); ctx.line_to(w / 2 + 26 * s, h - 36); ctx.stroke()


def bunny_ears(ctx, w, h):
    for s in (-1, 1):
        draw.ellipse(ctx, w / 2 + s * 38, 58, 22, 52, s * 0.18)
        draw.fill_outline(ctx, WHITE)
        draw.ellipse(ctx, w / 2 + s * 38, 62, 10, 36, s * 0.18)
        ctx.set_source_rgb(*H("#ffb3cf")); ctx.fill()
    ctx.arc(w / 2, h + 40, 84, math.pi * 1.12, math.pi * 1.88)
    ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(18); ctx.stroke_preserve()
    ctx.set_source_rgb(*H("#ff6fae")); ctx.set_line_width(10); ctx.stroke()


def sun_hat(ctx, w, h):
    _brim(ctx, w / 2, h - 24, 96, 20, H("#f6d27a"))
    ctx.arc(w / 2, h - 30, 56, math.pi, 2 * math.pi); ctx.close_path()
    draw.fill_outline(ctx, H("#f9dc8c"))
    ctx.set_source_rgb(*H("#ff6fae")); ctx.rectangle(w / 2 - 54, h - 46, 108, 14); ctx.fill()
    for k in range(5):
        b = k * 2 * math.pi / 5
        ctx.arc(w / 2 + 46 + 9 * math.cos(b), h - 44 + 9 * math.sin(b), 8, 0, 2 * math.pi)
        draw.fill_outline(ctx, WHITE, 3, gloss=False)
    _dots(ctx, [(w / 2 + 46, h - 44)], 5, GOLD)


def tiara(ctx, w, h):
    silver = H("#dfe6f0")
    ctx.move_to(30, h - 16); ctx.curve_to(50, h - 56, 80, h - 70, w / 2, 30)
    ctx.curve_to(w - 80, h - 70, w - 50, h - 56, w - 30, h - 16)
    ctx.curve_to(w - 70, h - 36, 70, h - 36, 30, h - 16)
    draw.fill_outline(ctx, silver)
    draw.heart(ctx, w / 2, h - 62, 16)
    draw.fill_outline(ctx, H("#ff5fa2"), 3)
    _dots(ctx, [(60, h - 40), (w - 60, h - 40)], 6, H("#7fd8ff"))


def hard_hat(ctx, w, h):
    _band(ctx, w / 2, h - 34, 178, 18, H("#f4b400"), r=9)
    ctx.arc(w / 2, h - 30, 70, math.pi, 2 * math.pi); ctx.close_path()
    draw.fill_outline(ctx, H("#ffcc1f"))
    _band(ctx, w / 2, h - 104, 22, 74, H("#f4b400"), r=8, width=4)


def beret(ctx, w, h):
    draw.ellipse(ctx, w / 2 - 8, h - 44, 86, 34, -0.08)
    draw.fill_outline(ctx, H("#e63946"))
    _band(ctx, w / 2, h - 28, 124, 16, H("#b81d2a"), r=8, width=4)
    _band(ctx, w / 2 - 12, h - 90, 8, 18, H("#b81d2a"), r=4, width=3)


def propeller(ctx, w, h):
    beanie_dome(ctx, w, h, H("#ffd23f"), [H("#ef3b4d"), H("#4cc9f0")])
    _band(ctx, w / 2, 26, 10, 24, H("#7a7a8a"), r=4, width=3)
    for s, c in ((-1, "#ef3b4d"), (1, "#4cc9f0")):
        draw.ellipse(ctx, w / 2 + s * 34, 22, 34, 10)
        draw.fill_outline(ctx, H(c), 4)
    _dots(ctx, [(w / 2, 22)], 6, GOLD)


def beanie_dome(ctx, w, h, rgb, stripes):
    ctx.arc(w / 2, h - 22, 72, math.pi, 2 * math.pi); ctx.close_path()
    draw.fill_outline(ctx, rgb)
    ctx.save(); ctx.arc(w / 2, h - 22, 69, math.pi, 2 * math.pi); ctx.close_path(); ctx.clip()
    for i, c in enumerate(stripes):
        a0 = math.pi + (i * 2 + 1) * math.pi / 6
        ctx.move_to(w / 2, h - 22); ctx.arc(w / 2, h - 22, 80, a0, a0 + math.pi / 6); ctx.close_path()
        ctx.set_source_rgb(*c); ctx.fill()
    ctx.restore()
    _band(ctx, w / 2, h - 30, 150, 18, H("#3a86ff"), r=9, width=4)


def wizard(ctx, w, h):
    _brim(ctx, w / 2, h - 20, 90, 14, H("#1d4e9e"))
    ctx.move_to(w / 2 - 52, h - 22); ctx.line_to(w / 2 + 8, 4); ctx.line_to(w / 2 + 52, h - 22); ctx.close_path()
    draw.fill_outline(ctx, H("#2d6cdf"))
    for x, y, r in ((w / 2 - 10, h - 60, 10), (w / 2 + 14, 56, 8), (w / 2 + 2, 92, 6)):
        draw.star(ctx, x, y, r, r * 0.45)
        draw.fill_outline(ctx, GOLD, 2)
    ctx.arc(w / 2 + 24, h - 44, 9, 0, 2 * math.pi); ctx.set_source_rgb(*GOLD); ctx.fill()
    ctx.arc(w / 2 + 28, h - 47, 8, 0, 2 * math.pi); ctx.set_source_rgb(*H("#2d6cdf")); ctx.fill()


def santa(ctx, w, h):
    ctx.move_to(w / 2 - 66, h - 30); ctx.curve_to(w / 2 - 40, 20, w / 2 + 50, 0, w / 2 + 80, 50)
    ctx.curve_to(w / 2 + 50, 50, w / 2 + 60, 80, w / 2 + 66, h - 30); ctx.close_path()
    draw.fill_outline(ctx, H("#e0303c"))
    _band(ctx, w / 2, h - 44, 160, 36, WHITE, r=18)
    ctx.arc(w / 2 + 80, 54, 16, 0, 2 * math.pi)
    draw.fill_outline(ctx, WHITE, 5)


def bowler(ctx, w, h):
    _brim(ctx, w / 2, h - 20, 84, 14, H("#6b4a2f"))
    ctx.arc(w / 2, h - 26, 60, math.pi, 2 * math.pi); ctx.close_path()
    draw.fill_outline(ctx, H("#7f5a3a"))
    ctx.set_source_rgb(*H("#3a2a1e")); ctx.rectangle(w / 2 - 58, h - 44, 116, 14); ctx.fill()


def viking(ctx, w, h):
    for s in (-1, 1):
        ctx.move_to(w / 2 + s * 56, h - 56); ctx.curve_to(w / 2 + s * 96, h - 60, w / 2 + s * 96, 30, w / 2 + s * 80, 10)
        ctx.curve_to(w / 2 + s * 74, 40, w / 2 + s * 66, h - 80, w / 2 + s * 44, h - 80); ctx.close_path()
        draw.fill_outline(ctx, H("#fff3d6"))
    ctx.arc(w / 2, h - 24, 66, math.pi, 2 * math.pi); ctx.close_path()
    draw.fill_outline(ctx, H("#b8c2cc"))
    _band(ctx, w / 2, h - 36, 140, 20, H("#c98b3e"), r=6, width=4)
    _dots(ctx, [(w / 2 + x, h - 26) for x in (-50, -17, 17, 50)], 4, GOLD)


def graduation(ctx, w, h):
    _band(ctx, w / 2, h - 56, 120, 44, BLACK, r=12)
    ctx.move_to(w / 2, 26); ctx.line_to(w / 2 + 96, 50); ctx.line_to(w / 2, 76); ctx.line_to(w / 2 - 96, 50); ctx.close_path()
    draw.fill_outline(ctx, H("#4a4453"))
    ctx.set_source_rgb(*GOLD); ctx.set_line_width(5)
    ctx.move_to(w / 2, 50); ctx.line_to(w / 2 + 70, 56); ctx.line_to(w / 2 + 70, 104); ctx.stroke()
    draw.rounded_rect(ctx, w / 2 + 62, 100, 16, 22, 5)
    draw.fill_outline(ctx, GOLD, 3)
    _dots(ctx, [(w / 2, 50)], 6, GOLD)


def sailor(ctx, w, h):
    _band(ctx, w / 2, h - 40, 150, 30, H("#2d6cdf"), r=14)
    draw.ellipse(ctx, w / 2, h - 62, 80, 28)
    draw.fill_outline(ctx, WHITE)
    ctx.arc(w / 2, h - 60, 56, math.pi, 2 * math.pi); ctx.close_path()
    draw.fill_outline(ctx, WHITE)
    draw.text(ctx, "\u2693", w / 2, h - 25, 24, GOLD, width=3)


def unicorn(ctx, w, h):
    for s in (-1, 1):
        ctx.move_to(w / 2 + s * 40, h - 30); ctx.line_to(w / 2 + s * 66, h - 86); ctx.line_to(w / 2 + s * 76, h - 28)
        ctx.close_path()
        draw.fill_outline(ctx, WHITE)
    ctx.move_to(w / 2 - 22, h - 36); ctx.line_to(w / 2, 6); ctx.line_to(w / 2 + 22, h - 36); ctx.close_path()
    draw.fill_outline(ctx, GOLD)
    ctx.set_source_rgb(*H("#ff9f1c")); ctx.set_line_width(4)
    for y in (36, 62, 88):
        ctx.move_to(w / 2 - 4 - y * 0.16, y + 8); ctx.line_to(w / 2 + 4 + y * 0.16, y); ctx.stroke()
    for x, c in ((-30, "#ff6fae"), (30, "#9b5de5")):
        for k in range(5):
            b = k * 2 * math.pi / 5
            ctx.arc(w / 2 + x + 8 * math.cos(b), h - 34 + 8 * math.sin(b), 7, 0, 2 * math.pi)
            draw.fill_outline(ctx, H(c), 3, gloss=False)
    ctx.arc(w / 2, h + 40, 84, math.pi * 1.15, math.pi * 1.85)
    ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(16); ctx.stroke_preserve()
    ctx.set_source_rgb(*H("#c77dff")); ctx.set_line_width(8); ctx.stroke()


def police(ctx, w, h):
    draw.ellipse(ctx, w / 2, h - 60, 90, 30)
    draw.fill_outline(ctx, H("#1f3b73"))
    _band(ctx, w / 2, h - 50, 130, 32, H("#27468c"), r=6)
    draw.ellipse(ctx, w / 2, h - 16, 60, 10)
    draw.fill_outline(ctx, BLACK, 4)
    draw.star(ctx, w / 2, h - 62, 16, 8, points=6)
    draw.fill_outline(ctx, GOLD, 3)


def jester(ctx, w, h):
    for s, c in ((-1, "#9b5de5"), (1, "#34c38f")):
        ctx.move_to(w / 2, h - 36); ctx.curve_to(w / 2 + s * 40, 10, w / 2 + s * 80, 20, w / 2 + s * 92, 60)
        ctx.curve_to(w / 2 + s * 60, 60, w / 2 + s * 60, h - 60, w / 2 + s * 62, h - 34); ctx.close_path()
        draw.fill_outline(ctx, H(c))
        _dots(ctx, [(w / 2 + s * 90, 66)], 11, GOLD)
    _band(ctx, w / 2, h - 42, 150, 28, H("#ff5f6d"), r=10)
    _dots(ctx, [(w / 2 + x, h - 28) for x in (-48, 0, 48)], 5, GOLD)


# item number - 1 -> (name a child would say, painter)
HATS = [
    ("party hat", party), ("crown", crown), ("cap", cap), ("beanie", beanie), ("top hat", top_hat),
    ("cowboy hat", cowboy), ("chef hat", chef), ("flower wreath", wreath), ("bow", bow),
    ("witch hat", witch), ("pirate hat", pirate), ("bunny ears", bunny_ears), ("sun hat", sun_hat),
    ("tiara", tiara), ("hard hat", hard_hat), ("beret", beret), ("propeller cap", propeller),
    ("wizard hat", wizard), ("Santa hat", santa), ("bowler hat", bowler), ("viking helmet", viking),
    ("graduation cap", graduation), ("sailor hat", sailor), ("unicorn band", unicorn),
    ("police cap", police), ("jester hat", jester),
]


def hat(n, size):
    """Hat item n (1 to 26) drawn into a picture of the slot's size."""
    w, h = size
    surf, ctx = draw.canvas(w, h)
    # every painter is laid out for 200 x 140; other slot sizes scale it
    ctx.scale(w / 200.0, h / 140.0)
    HATS[n - 1][1](ctx, 200.0, 140.0)
    return surf
