"""The six pets' part pictures: head, body, ears, eyes (open and happy-closed),
mouths, front legs in three pieces, hind legs, tail and each species' extras
(the tortoise's shell, the raccoon's mask, the monkey's face). Every part is its
own picture so the skeleton can move it.

Depends on: draw.
Never: bakes a face expression into the head (eyes and mouths are separate
slots, so blinks and smiles are animation).
"""
import math

import cairo

import draw

H = draw.hexrgb

# species: fur, belly/muzzle, dark accent, ear style, tail style
SPECIES = {
    "dog": dict(fur=H("#d99a5b"), light=H("#f7dfbf"), dark=H("#8a5a33"), ears="floppy", tail="wag"),
    "cat": dict(fur=H("#f2a7c3"), light=H("#fde3ee"), dark=H("#c0668e"), ears="pointy", tail="long"),
    "monkey": dict(fur=H("#a8703f"), light=H("#f5d3a8"), dark=H("#6b4322"), ears="round", tail="curl"),
    "rabbit": dict(fur=H("#f4f1f7"), light=H("#ffd6e3"), dark=H("#b9a7c9"), ears="long", tail="puff"),
    "tortoise": dict(fur=H("#8fd16a"), light=H("#e4f5b8"), dark=H("#4f8f35"), ears="none", tail="stub"),
    "raccoon": dict(fur=H("#9aa3b5"), light=H("#eef0f5"), dark=H("#4b5163"), ears="pointy", tail="ringed"),
}


def _surf(w, h):
    return draw.canvas(w, h)


def head(sp):
    c = SPECIES[sp]
    surf, ctx = _surf(250, 230)
    draw.ellipse(ctx, 125, 118, 112, 100)
    draw.fill_outline(ctx, c["fur"])
    if sp == "monkey":
        draw.blob(ctx, [(125, 60), (190, 90), (185, 170), (125, 205), (65, 170), (60, 90)])
        draw.fill_outline(ctx, c["light"], 4)
    elif sp == "raccoon":
        draw.blob(ctx, [(40, 110), (90, 80), (125, 100), (160, 80), (210, 110), (175, 150), (125, 130), (75, 150)])
        draw.fill_outline(ctx, c["dark"], 4)
    # muzzle and cheeks
    draw.ellipse(ctx, 125, 160, 48, 34)
    draw.fill_outline(ctx, c["light"], 4)
    for x in (62, 188):
        ctx.set_source_rgba(1, 0.45, 0.55, 0.45)
        draw.ellipse(ctx, x, 150, 18, 11)
        ctx.fill()
    draw.ellipse(ctx, 125, 140, 15, 11)          # nose
    draw.fill_outline(ctx, draw.OUTLINE, 3)
    draw.highlight(ctx, 120, 136, 5, 3, 0.8)
    if sp == "tortoise":
        for x, y in ((90, 50), (150, 42), (170, 70)):
            ctx.set_source_rgba(*c["dark"], 0.4)
            draw.ellipse(ctx, x, y, 10, 7)
            ctx.fill()
    return surf


def body(sp):
    c = SPECIES[sp]
    surf, ctx = _surf(180, 200)
    draw.blob(ctx, [(90, 8), (150, 40), (168, 120), (140, 190), (40, 190), (12, 120), (30, 40)])
    draw.fill_outline(ctx, c["fur"])
    draw.ellipse(ctx, 90, 120, 52, 62)
    draw.fill_outline(ctx, c["light"], 4, gloss=False)
    return surf


def shell():
    surf, ctx = _surf(230, 210)
    draw.blob(ctx, [(115, 8), (200, 50), (222, 140), (170, 200), (60, 200), (8, 140), (30, 50)])
    draw.fill_outline(ctx, H("#c98b3e"))
    for cx, cy in ((115, 70), (65, 120), (165, 120), (115, 160)):
        draw.blob(ctx, [(cx, cy - 30), (cx + 28, cy - 12), (cx + 24, cy + 22), (cx - 24, cy + 22), (cx - 28, cy - 12)])
        draw.fill_outline(ctx, H("#e8b35a"), 4)
    return surf


def ear(sp, side):
    c = SPECIES[sp]
    style = c["ears"]
    m = -1 if side == "l" else 1
    if style == "none":
        surf, _ = _surf(8, 8)
        return surf
    w, h = {"floppy": (80, 120), "pointy": (84, 96), "round": (76, 76), "long": (70, 170)}[style]
    surf, ctx = _surf(w, h)
    ctx.translate(w / 2, h / 2)
    ctx.scale(m, 1)
    ctx.translate(-w / 2, -h / 2)
    if style == "floppy":
        draw.blob(ctx, [(50, 8), (72, 40), (62, 100), (36, 112), (14, 80), (22, 24)])
        draw.fill_outline(ctx, c["dark"])
    elif style == "pointy":
        draw.blob(ctx, [(60, 6), (78, 86), (40, 90), (8, 80)])
        draw.fill_outline(ctx, c["fur"])
        draw.blob(ctx, [(56, 26), (64, 76), (42, 78), (24, 72)])
        draw.fill_outline(ctx, c["light"], 3, gloss=False)
    elif style == "round":
        draw.ellipse(ctx, w / 2, h / 2, w / 2 - 6, h / 2 - 6)
        draw.fill_outline(ctx, c["fur"])
        draw.ellipse(ctx, w / 2, h / 2, w / 4, h / 4)
        draw.fill_outline(ctx, c["light"], 3, gloss=False)
    else:
        draw.ellipse(ctx, w / 2, h / 2, w / 2 - 8, h / 2 - 6)
        draw.fill_outline(ctx, c["fur"])
        draw.ellipse(ctx, w / 2, h / 2 + 6, w / 4, h / 2 - 30)
        draw.fill_outline(ctx, c["light"], 3, gloss=False)
    return surf


# Big eyes read as friendly from across the room: about a quarter of the head's width each.
EYE_SIZE = (72, 82)


def eye(closed=False):
    w, h = EYE_SIZE
    surf, ctx = _surf(w, h)
    draw.eye(ctx, w / 2, h / 2, h / 2 - 8, look=(0.1, 0.12), closed=closed)
    return surf


def mouth(kind):
    surf, ctx = _surf(70, 50)
    ctx.set_source_rgb(*draw.OUTLINE)
    ctx.set_line_width(5)
    if kind == "smile":
        ctx.arc(23, 14, 12, 0.1, math.pi - 0.2)
        ctx.stroke()
        ctx.arc(47, 14, 12, 0.2, math.pi - 0.1)
        ctx.stroke()
    elif kind == "sad":
        ctx.arc(35, 40, 16, math.pi + 0.5, 2 * math.pi - 0.5)
        ctx.stroke()
    else:  # open, a laugh or a sneeze
        draw.open_mouth(ctx, 35, 24, 22, 19)
    return surf


def limb(sp, piece):
    """Front leg pieces: 1 upper, 2 lower, 3 paw; hind legs 'hind'."""
    c = SPECIES[sp]
    w, h = {"1": (46, 78), "2": (42, 68), "3": (56, 42), "hind": (74, 58)}[piece]
    surf, ctx = _surf(w, h)
    if piece in ("3", "hind"):
        draw.ellipse(ctx, w / 2, h / 2, w / 2 - 5, h / 2 - 5)
        draw.fill_outline(ctx, c["fur"] if sp != "monkey" else c["light"])
        for dx in (-0.25, 0, 0.25):
            ctx.set_source_rgb(*draw.OUTLINE)
            ctx.set_line_width(3)
            ctx.move_to(w / 2 + dx * w, h - 8)
            ctx.line_to(w / 2 + dx * w, h - 16)
            ctx.stroke()
    else:
        draw.rounded_rect(ctx, 5, 3, w - 10, h - 6, (w - 10) / 2)
        draw.fill_outline(ctx, c["fur"])
    return surf


def tail(sp):
    c = SPECIES[sp]
    style = c["tail"]
    surf, ctx = _surf(110, 110)
    if style == "puff":
        draw.blob(ctx, [(55, 25), (80, 35), (85, 60), (65, 82), (38, 80), (25, 55), (32, 32)])
        draw.fill_outline(ctx, (1, 1, 1))
    elif style == "stub":
        draw.blob(ctx, [(20, 60), (70, 45), (95, 62), (70, 75)])
        draw.fill_outline(ctx, c["fur"])
    else:
        ctx.move_to(18, 92)
        if style == "curl":
            ctx.curve_to(80, 100, 100, 40, 70, 20)
            ctx.curve_to(50, 8, 40, 40, 60, 45)
        else:
            ctx.curve_to(60, 95, 70, 50, 92, 14)
        ctx.set_source_rgb(*draw.OUTLINE)
        ctx.set_line_width(26 if style != "wag" else 22)
        ctx.stroke_preserve()
        ctx.set_source_rgb(*c["fur"])
        ctx.set_line_width(16 if style != "wag" else 12)
        ctx.stroke_preserve()
        if style == "ringed":
            # dark rings across the grey tail; butt caps keep the gaps open
            ctx.set_source_rgb(*c["dark"])
            ctx.set_line_cap(cairo.LINE_CAP_BUTT)
            ctx.set_dash([11, 11], 4)
            ctx.stroke()
            ctx.set_dash([])
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.new_path()
    return surf


def empty():
    """The transparent region that every clothes slot shows until dressed."""
    surf, _ = _surf(4, 4)
    return surf


def parts(sp):
    out = {
        "head": head(sp), "body": body(sp), "earl": ear(sp, "l"), "earr": ear(sp, "r"),
        "eye": eye(), "eye_closed": eye(True),
        "mouth_smile": mouth("smile"), "mouth_open": mouth("open"), "mouth_sad": mouth("sad"),
        "arm1": limb(sp, "1"), "arm2": limb(sp, "2"), "arm3": limb(sp, "3"),
        "leg": limb(sp, "hind"), "tail": tail(sp), "tihuan": empty(),
    }
    if sp == "tortoise":
        out["shell"] = shell()
    return out
