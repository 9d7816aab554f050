"""The dress-up page's accessories: glasses and masks over the eyes (face slot),
necklaces, scarves and ties below the chin (neck slot), bands on the upper arm
and forearm, and bracelets and watches at the wrist (paw slot). Each piece is
drawn in its slot's own picture space.

Depends on: draw (outlines, shapes).
Never: decides which pieces an item has (the page's file table does, through
fam_dress).
"""
import math

import draw

H = draw.hexrgb
WHITE, GOLD, SILVER = H("#fbfbff"), H("#ffc93c"), H("#dfe6f0")

# item -> (name, look) ; the look names the painter of each slot kind
ACCESSORIES = {
    1: ("pink bead bracelet", dict(wrist=("beads", "#ff6fae"))),
    2: ("round glasses", dict(face=("glasses", "#e63946"))),
    3: ("blue watch", dict(wrist=("watch", "#3a86ff"))),
    4: ("gold bangle", dict(wrist=("bangle", "#ffc93c"))),
    5: ("rainbow beads", dict(wrist=("rainbow", "#ff6fae"))),
    6: ("green watch", dict(wrist=("watch", "#34c38f"))),
    7: ("flower bracelet", dict(wrist=("flower", "#ff8c42"))),
    8: ("heart bracelet", dict(wrist=("heart", "#e63946"))),
    9: ("purple beads", dict(wrist=("beads", "#9b5de5"))),
    10: ("smart watch", dict(wrist=("smart", "#ffd23f"))),
    11: ("star bracelet", dict(wrist=("star", "#4cc9f0"))),
    12: ("sweatband", dict(wrist=("sweat", "#ff8c42"))),
    13: ("star sunglasses", dict(face=("stars", "#ff6fae"))),
    14: ("gold medal and captain band", dict(neck=("medal", "#e63946"), arm=("band", "#ffd23f"))),
    15: ("pearl bracelet", dict(wrist=("pearls", "#fbfbff"))),
    16: ("red watch", dict(wrist=("watch", "#e63946"))),
    17: ("winter scarf and wristband", dict(neck=("scarf", "#3a86ff"), arm=("band", "#3a86ff"))),
    18: ("party mask", dict(face=("mask", "#9b5de5"))),
    19: ("pearl necklace", dict(neck=("pearls", "#fbfbff"))),
    20: ("bow tie", dict(neck=("bowtie", "#e63946"))),
    21: ("heart necklace", dict(neck=("pendant", "#ff6fae"))),
    22: ("flower garland and armband", dict(neck=("lei", "#ff6fae"), arm=("flowers", "#ff6fae"))),
    23: ("silver bangle", dict(wrist=("bangle", "#dfe6f0"))),
    24: ("ribbon band", dict(wrist=("ribbon", "#c77dff"))),
    25: ("necktie", dict(neck=("tie", "#1d4e9e"))),
    26: ("candy bracelet", dict(wrist=("rainbow", "#ffd23f"))),
}
RAINBOW = ["#ef3b4d", "#ff8c42", "#ffd23f", "#34c38f", "#3a86ff", "#9b5de5"]


def _bead(ctx, x, y, r, rgb):
    ctx.arc(x, y, r, 0, 2 * math.pi)
    draw.fill_outline(ctx, rgb, 2.5)
    draw.highlight(ctx, x - r * 0.3, y - r * 0.35, r * 0.3, r * 0.2, 0.8)


def _flower(ctx, x, y, r, rgb):
    for k in range(5):
        b = k * 2 * math.pi / 5
        ctx.arc(x + r * math.cos(b), y + r * math.sin(b), r * 0.85, 0, 2 * math.pi)
        draw.fill_outline(ctx, rgb, 2.5, gloss=False)
    ctx.arc(x, y, r * 0.6, 0, 2 * math.pi)
    draw.fill_outline(ctx, GOLD, 2, gloss=False)


def _strap(ctx, x0, x1, y, h, rgb, r=6):
    draw.rounded_rect(ctx, x0, y, x1 - x0, h, r)
    draw.fill_outline(ctx, rgb, 3.5)


# ---- the wrist (paw slot, 56 x 42: the band sits at its top, where the paw meets the arm)

def wrist(kind, rgb, w, h):
    surf, ctx = draw.canvas(w, h)
    y = 12
    if kind in ("beads", "rainbow", "pearls"):
        for i in range(6):
            c = H(RAINBOW[i]) if kind == "rainbow" else rgb
            _bead(ctx, 6 + i * (w - 12) / 5, y + math.sin(i * 0.6) * 1.5, 6, c)
    elif kind in ("watch", "smart"):
        _strap(ctx, 2, w - 2, y - 6, 12, rgb)
        if kind == "watch":
            ctx.arc(w / 2, y, 11, 0, 2 * math.pi)
            draw.fill_outline(ctx, WHITE, 3, gloss=False)
            ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(2)
            ctx.move_to(w / 2, y); ctx.line_to(w / 2, y - 7); ctx.move_to(w / 2, y); ctx.line_to(w / 2 + 5, y)
            ctx.stroke()
        else:
            draw.rounded_rect(ctx, w / 2 - 11, y - 10, 22, 20, 5)
            draw.fill_outline(ctx, H("#2b2d42"), 3, gloss=False)
            draw.heart(ctx, w / 2, y, 5)
            ctx.set_source_rgb(*H("#ff6fae")); ctx.fill()
    elif kind == "bangle":
        _strap(ctx, 1, w - 1, y - 6, 13, rgb, 7)
        draw.ellipse(ctx, w / 2, y, 6, 7)
        draw.fill_outline(ctx, H("#4cc9f0") if rgb == GOLD else H("#ff6fae"), 2.5)
    elif kind in ("flower", "heart", "star"):
        ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(4)
        ctx.move_to(2, y); ctx.line_to(w - 2, y); ctx.stroke()
        ctx.set_source_rgb(*GOLD); ctx.set_line_width(2)
        ctx.move_to(2, y); ctx.line_to(w - 2, y); ctx.stroke()
        if kind == "flower":
            _flower(ctx, w / 2, y, 7, rgb)
        elif kind == "heart":
            draw.heart(ctx, w / 2, y + 1, 10)
            draw.fill_outline(ctx, rgb, 3)
        else:
            draw.star(ctx, w / 2, y + 1, 12, 5)
            draw.fill_outline(ctx, rgb, 3)
    elif kind == "sweat":
        _strap(ctx, 1, w - 1, 2, 20, rgb, 8)
        ctx.set_source_rgb(*WHITE); ctx.rectangle(4, 10, w - 8, 4); ctx.fill()
    elif kind == "ribbon":
        _strap(ctx, 2, w - 2, y - 4, 9, rgb, 4)
        for s in (-1, 1):
            draw.blob(ctx, [(w / 2, y), (w / 2 + s * 16, y - 10), (w / 2 + s * 16, y + 10)])
            draw.fill_outline(ctx, draw.shade(rgb, 1.2), 3)
        ctx.arc(w / 2, y, 4, 0, 2 * math.pi)
        draw.fill_outline(ctx, rgb, 2.5)
    return surf


# ---- the arm (upper arm 46 x 78, forearm 42 x 68): a band around it ---------

def arm(kind, rgb, w, h):
    surf, ctx = draw.canvas(w, h)
    y = h * 0.42 if h > 70 else h - 26
    _strap(ctx, 1, w - 1, y, 18, rgb, 5)
    if kind == "flowers":
        _flower(ctx, w / 2, y + 9, 6, WHITE)
    elif h > 70:   # the captain's band
        draw.text(ctx, "C", w / 2, y + 9, 15, H("#2b2d42"), outline=None)
    return surf


# ---- below the chin (neck slot, 120 x 50) ------------------------------------

def _along(w, n, sag=30, top=8):
    return [(10 + i * (w - 20) / (n - 1), top + sag * math.sin(math.pi * i / (n - 1))) for i in range(n)]


def neck(kind, rgb, w, h):
    surf, ctx = draw.canvas(w, h)
    if kind == "pearls":
        for x, y in _along(w, 9):
            _bead(ctx, x, y, 6, rgb)
    elif kind in ("pendant", "medal"):
        pts = _along(w, 12, 22)
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        for lw, c in ((7, draw.OUTLINE), (3.5, GOLD if kind == "pendant" else rgb)):
            ctx.set_source_rgb(*c); ctx.set_line_width(lw); ctx.stroke_preserve()
        ctx.new_path()
        if kind == "pendant":
            draw.heart(ctx, w / 2, 36, 11)
            draw.fill_outline(ctx, rgb, 3)
        else:
            ctx.arc(w / 2, 36, 12, 0, 2 * math.pi)
            draw.fill_outline(ctx, GOLD, 3)
            draw.star(ctx, w / 2, 36, 7, 3)
            ctx.set_source_rgb(*draw.shade(GOLD, 0.7)); ctx.fill()
    elif kind == "lei":
        for i, (x, y) in enumerate(_along(w, 8, 26)):
            _flower(ctx, x, y, 6, H(["#ff6fae", "#ffd23f", "#c77dff", "#ff8c42"][i % 4]))
    elif kind == "scarf":
        draw.rounded_rect(ctx, 74, 16, 20, 34, 6)
        draw.fill_outline(ctx, draw.shade(rgb, 0.85), 4)
        ctx.move_to(8, 6); ctx.curve_to(40, 32, 80, 32, 112, 6); ctx.line_to(112, 24)
        ctx.curve_to(80, 48, 40, 48, 8, 24); ctx.close_path()
        draw.fill_outline(ctx, rgb, 4)
        ctx.set_source_rgba(1, 1, 1, 0.7)
        for x in (30, 60, 90):
            ctx.rectangle(x, 20, 8, 16)
        ctx.fill()
    elif kind == "bowtie":
        for s in (-1, 1):
            ctx.move_to(w / 2, 28); ctx.line_to(w / 2 + s * 30, 12); ctx.line_to(w / 2 + s * 30, 44); ctx.close_path()
            draw.fill_outline(ctx, rgb, 4)
        draw.rounded_rect(ctx, w / 2 - 8, 20, 16, 16, 4)
        draw.fill_outline(ctx, draw.shade(rgb, 0.8), 3)
    elif kind == "tie":
        ctx.move_to(w / 2 - 8, 20); ctx.line_to(w / 2 + 8, 20); ctx.line_to(w / 2 + 14, 48)
        ctx.line_to(w / 2, 52); ctx.line_to(w / 2 - 14, 48); ctx.close_path()
        draw.fill_outline(ctx, rgb, 4)
        draw.rounded_rect(ctx, w / 2 - 11, 8, 22, 16, 5)
        draw.fill_outline(ctx, draw.shade(rgb, 0.8), 4)
    return surf


# ---- over the eyes (face slot, 160 x 80: the eyes sit at x = 35 and 125) ----

def face(kind, rgb, w, h):
    surf, ctx = draw.canvas(w, h)
    ex, ey, r = (w * 0.22, w * 0.78), h / 2, min(h / 2 - 5, 32)
    if kind == "mask":
        ctx.set_fill_rule(1)   # even-odd: the eye holes stay open
        draw.blob(ctx, [(w / 2, ey - 14), (w - 6, ey - 30), (w - 2, ey + 8), (w - 24, ey + 30),
                        (w / 2, ey + 14), (24, ey + 30), (2, ey + 8), (6, ey - 30)])
        for x in ex:
            draw.ellipse(ctx, x, ey, r * 0.6, r * 0.75)
        draw.fill_outline(ctx, rgb, 4)
        for x in (w / 2 - 20, w / 2 + 20, 14, w - 14):
            _bead(ctx, x, ey - 22, 3.5, GOLD)
        return surf
    ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(9)
    ctx.move_to(ex[0] + r - 4, ey - 8); ctx.curve_to(w / 2 - 8, ey - 18, w / 2 + 8, ey - 18, ex[1] - r + 4, ey - 8)
    ctx.stroke_preserve()
    ctx.set_source_rgb(*rgb); ctx.set_line_width(4); ctx.stroke()
    for x in ex:
        if kind == "stars":
            draw.star(ctx, x, ey + 2, r + 4, r * 0.55)
        else:
            ctx.arc(x, ey, r - 2, 0, 2 * math.pi)
        ctx.set_source_rgba(*(H("#2b2d42") if kind == "stars" else H("#bdf0ff")), 0.8 if kind == "stars" else 0.3)
        ctx.fill_preserve()
        ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(9); ctx.stroke_preserve()
        ctx.set_source_rgb(*rgb); ctx.set_line_width(5); ctx.stroke()
        draw.highlight(ctx, x - r * 0.35, ey - r * 0.35, r * 0.22, r * 0.12, 0.8)
    return surf


PAINTERS = {"wrist": wrist, "arm": arm, "neck": neck, "face": face}


def slot_kind(folder):
    """Which painter draws an accessory for this slot folder."""
    if folder in ("body", "face"):
        return "neck" if folder == "body" else "face"
    return "wrist" if folder.endswith("3") else "arm"


def piece(item, folder, size):
    """The picture of accessory `item` for the slot folder (arml3, body, face, ...)."""
    look = ACCESSORIES[item][1]
    kind = slot_kind(folder)
    if kind not in look:
        raise ValueError("accessory %03d has no %s piece for %s" % (item, kind, folder))
    name, colour = look[kind]
    return PAINTERS[kind](name, H(colour), *size)
