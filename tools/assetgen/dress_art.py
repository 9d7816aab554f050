"""The dress-up page's clothes and accessory pieces and the round list icons.

A clothes item is one outfit in one fabric (colour, accent, pattern): its
pieces (top, bottoms, back pieces behind the legs, sleeves) are drawn each in
the picture of its own slot, in that slot's own coordinates, so they meet up
when the skeleton lays them over the pet. An icon is the item's pieces put
together where they sit on a pet, on a round badge.

Depends on: draw (outlines, shapes), dress_hats (for the hat icons' painters).
Never: decides which pieces an item has (the page's file table does, through
fam_dress), or draws the pet itself into a piece.
"""
import math

import cairo
import numpy

import draw

H = draw.hexrgb
WHITE, GOLD = H("#fbfbff"), H("#ffc93c")

# item -> fabric and the kind of each piece. top: body; bottom: Bottoms;
# back: body_b; sleeve: arml1/armr1; low: arml2/armr2; bottom_b: Bottoms_b.
# bottom_main gives the bottoms a colour of their own, cuff the sleeves' ends,
# stitch a denim seam.
OUTFITS = {
    1: dict(name="star tank top", main="#ffd23f", accent="#ff8c42", pattern="star", top="tank"),
    2: dict(name="striped T-shirt and shorts", main="#ef3b4d", accent="#ffffff", pattern="stripes",
            top="tee", bottom="shorts", bottom_main="#3a86ff"),
    3: dict(name="party dress", main="#ff6fae", accent="#ffffff", pattern="dots", top="tee", bottom="skirt"),
    4: dict(name="smart suit", main="#2b2d42", accent="#ffffff", pattern="plain", top="jacket", back="tails",
            sleeve="long"),
    5: dict(name="princess gown", main="#c77dff", accent="#ffd23f", pattern="hearts", top="gown", back="gown",
            sleeve="puff"),
    6: dict(name="red cape tunic", main="#3a86ff", accent="#e63946", pattern="plain", top="tee", back="cape"),
    7: dict(name="ballet tutu", main="#ffafcc", accent="#ffffff", pattern="dots", top="tank", bottom="tutu",
            bottom_b="petticoat"),
    8: dict(name="knitted jumper", main="#34c38f", accent="#ffd23f", pattern="stripes", top="tee", sleeve="long",
            low="long"),
    9: dict(name="denim overalls", main="#4a78c2", accent="#ffd23f", pattern="plain", top="bib", bottom="shorts",
            stitch=True),
    10: dict(name="fairy dress", main="#7bd35a", accent="#ff6fae", pattern="flowers", top="tank", back="wings",
             bottom="skirt"),
    11: dict(name="cosy hoodie", main="#ff8c42", accent="#ffffff", pattern="plain", top="hoodie", sleeve="long",
              low="long"),
    12: dict(name="superhero suit", main="#3a86ff", accent="#e63946", pattern="plain", top="hero", back="cape"),
    13: dict(name="football kit", main="#ffd23f", accent="#1d4e9e", pattern="plain", top="jersey", bottom="shorts",
             bottom_main="#1d4e9e"),
    14: dict(name="flower shirt", main="#4cc9f0", accent="#ff6fae", pattern="flowers", top="tee"),
    15: dict(name="starry pyjamas", main="#5e60ce", accent="#ffd23f", pattern="star", top="tee", bottom="shorts"),
    16: dict(name="knight costume", main="#8d99ae", accent="#e63946", pattern="plain", top="knight", back="cape",
             bottom="shorts", bottom_main="#6b4322", sleeve="pad"),
    17: dict(name="chef apron", main="#ffffff", accent="#e63946", pattern="check", top="apron"),
    18: dict(name="diamond vest", main="#9b5de5", accent="#ffd23f", pattern="diamonds", top="vest"),
    19: dict(name="jeans shorts", main="#4a78c2", accent="#ffd23f", pattern="plain", bottom="shorts", stitch=True),
    20: dict(name="sailor suit", main="#ffffff", accent="#1d4e9e", pattern="plain", top="sailor", bottom="skirt",
             bottom_main="#1d4e9e"),
    21: dict(name="grass skirt", main="#7bd35a", accent="#ffd23f", pattern="plain", bottom="grass"),
    22: dict(name="cheerleader outfit", main="#e63946", accent="#ffffff", pattern="plain", top="jersey",
             bottom="skirt"),
    23: dict(name="ninja suit", main="#3a3440", accent="#e63946", pattern="plain", top="ninja", bottom="shorts",
             low="cuff"),
    24: dict(name="cowboy vest and jeans", main="#b5763a", accent="#ffd23f", pattern="plain", top="vest",
             bottom="shorts", bottom_main="#4a78c2", low="cuff", stitch=True),
    25: dict(name="tartan skirt", main="#e63946", accent="#1d4e9e", pattern="check", bottom="skirt"),
    26: dict(name="Santa suit", main="#e0303c", accent="#ffffff", pattern="plain", top="santa", bottom="skirt",
             bottom_b="petticoat", sleeve="long", cuff="#ffffff"),
}


# ---- fabric -----------------------------------------------------------------

def _pattern(ctx, kind, rgb, w, h):
    ctx.set_source_rgba(*rgb, 0.9)
    if kind == "stripes":
        for y in range(0, int(h) + 20, 24):
            ctx.rectangle(0, y, w, 11)
        ctx.fill()
    elif kind == "dots":
        for j, y in enumerate(range(8, int(h) + 20, 22)):
            for x in range(8 + (j % 2) * 11, int(w) + 20, 22):
                ctx.arc(x, y, 4.5, 0, 2 * math.pi)
                ctx.fill()
    elif kind in ("star", "hearts", "flowers"):
        for j, y in enumerate(range(14, int(h) + 30, 34)):
            for x in range(14 + (j % 2) * 17, int(w) + 30, 34):
                if kind == "star":
                    draw.star(ctx, x, y, 8, 3.5)
                elif kind == "hearts":
                    draw.heart(ctx, x, y, 6)
                else:
                    for k in range(5):
                        b = k * 2 * math.pi / 5
                        ctx.arc(x + 5 * math.cos(b), y + 5 * math.sin(b), 4, 0, 2 * math.pi)
                ctx.fill()
    elif kind == "check":
        for x in range(0, int(w) + 20, 20):
            ctx.rectangle(x, 0, 8, h)
        for y in range(0, int(h) + 20, 20):
            ctx.rectangle(0, y, w, 8)
        ctx.set_source_rgba(*rgb, 0.45)
        ctx.fill()
    elif kind == "diamonds":
        for j, y in enumerate(range(0, int(h) + 30, 28)):
            for x in range(j % 2 * 14, int(w) + 30, 28):
                ctx.move_to(x, y - 12); ctx.line_to(x + 9, y); ctx.line_to(x, y + 12); ctx.line_to(x - 9, y)
                ctx.close_path()
        ctx.fill()


def _cloth(ctx, shape, rgb, pattern="plain", accent=WHITE, w=180, h=200, width=5):
    """Fill shape(ctx) with the fabric: a top-lit colour, its pattern, a dark outline."""
    shape(ctx)
    x0, y0, x1, y1 = ctx.fill_extents()
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgb(0, *draw.shade(rgb, 1.15))
    g.add_color_stop_rgb(1, *draw.shade(rgb, 0.85))
    ctx.set_source(g)
    ctx.fill()
    if pattern != "plain":
        ctx.save()
        shape(ctx)
        ctx.clip()
        _pattern(ctx, pattern, accent, w, h)
        ctx.restore()
    shape(ctx)
    ctx.set_source_rgb(*draw.OUTLINE)
    ctx.set_line_width(width)
    ctx.stroke()


def _trim(ctx, pts, rgb, width=9):
    """A thick band of colour with an outline along a polyline (cuffs, collars, belts)."""
    for lw, c in ((width + 6, draw.OUTLINE), (width, rgb)):
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.set_source_rgb(*c)
        ctx.set_line_width(lw)
        ctx.stroke()


def _buttons(ctx, pts, r=5, rgb=GOLD):
    for x, y in pts:
        ctx.arc(x, y, r, 0, 2 * math.pi)
        draw.fill_outline(ctx, rgb, 2.5, gloss=False)


# ---- tops (body slot, 180 x 200: the body's own picture space) -------------

def _top_shape(hem, flare=0, neck=24, sleeveless=False):
    inset = 20 if sleeveless else 0

    def shape(ctx):
        ctx.new_path()
        ctx.move_to(90 - neck - 14, 12)
        ctx.curve_to(40 + inset, 16, 22 + inset, 26, 16 + inset * 0.4, 52)
        ctx.curve_to(6, 90, 6, 130, 6 - flare, hem)
        ctx.curve_to(60, hem + 6, 120, hem + 6, 174 + flare, hem)
        ctx.curve_to(174, 130, 174, 90, 164 - inset * 0.4, 52)
        ctx.curve_to(158 - inset, 26, 140 - inset, 16, 90 + neck + 14, 12)
        ctx.curve_to(90 + neck, 34, 90 - neck, 34, 90 - neck - 14, 12)
        ctx.close_path()
    return shape


def top(kind, o):
    surf, ctx = draw.canvas(180, 200)
    main, acc = H(o["main"]), H(o["accent"])
    pattern = o["pattern"]
    # tops over bottoms end at the hips so the shorts or skirt below still show
    hem = {"tank": 150, "tee": 150, "jersey": 152, "hoodie": 166, "gown": 196, "santa": 170}.get(kind, 160)
    if "bottom" not in o and kind in ("tank", "tee"):
        hem = 172
    if kind in ("bib", "apron"):
        bib = lambda c: (draw.rounded_rect(c, 42, 60, 96, 140, 14))
        for x in (52, 128):
            _trim(ctx, [(x, 62), (x + (x - 90) * 0.35, 14)], main, 10)
        _cloth(ctx, bib, main, pattern, acc)
        _buttons(ctx, [(56, 74), (124, 74)], 7)
        if kind == "bib":
            draw.rounded_rect(ctx, 66, 96, 48, 36, 6)
            draw.fill_outline(ctx, draw.shade(main, 0.85), 4, gloss=False)
        else:
            _trim(ctx, [(20, 150), (160, 150)], acc, 8)
        return surf
    if kind == "vest":
        for s in (-1, 1):
            side = lambda c, s=s: (c.new_path(), c.move_to(90 + s * 10, 40), c.line_to(90 + s * 44, 14),
                                   c.curve_to(90 + s * 70, 30, 90 + s * 86, 70, 90 + s * 84, 176),
                                   c.line_to(90 + s * 8, 184), c.close_path())
            _cloth(ctx, side, main, pattern, acc)
        draw.star(ctx, 48, 96, 14, 6)
        draw.fill_outline(ctx, GOLD, 3)
        return surf
    flare = {"gown": 4, "santa": 2}.get(kind, 0)
    _cloth(ctx, _top_shape(hem, flare, sleeveless=kind in ("tank", "gown")), main, pattern, acc)
    if kind in ("jacket", "hero", "knight", "ninja", "santa", "sailor"):
        _decorate(ctx, kind, main, acc, hem)
    elif kind == "jersey":
        draw.text(ctx, "7", 90, 100, 64, acc, width=6)
        _trim(ctx, [(68, 18), (90, 36), (112, 18)], acc, 7)
    elif kind == "hoodie":
        draw.rounded_rect(ctx, 48, 118, 84, 40, 16)
        draw.fill_outline(ctx, draw.shade(main, 0.85), 4, gloss=False)
        for x in (80, 100):
            _trim(ctx, [(x, 30), (x, 66)], acc, 4)
    else:
        _trim(ctx, [(62, 14), (90, 34), (118, 14)], acc, 7)
    return surf


def _decorate(ctx, kind, main, acc, hem):
    if kind == "jacket":
        for s in (-1, 1):
            ctx.move_to(90, 60); ctx.line_to(90 + s * 30, 14); ctx.line_to(90 + s * 46, 24); ctx.close_path()
            draw.fill_outline(ctx, draw.shade(main, 0.7), 4, gloss=False)
        ctx.move_to(90, 24); ctx.line_to(70, 14); ctx.line_to(70, 36); ctx.close_path()
        ctx.move_to(90, 24); ctx.line_to(110, 14); ctx.line_to(110, 36); ctx.close_path()
        draw.fill_outline(ctx, H("#e63946"), 4, gloss=False)
        _buttons(ctx, [(90, 100), (90, 130), (90, 160)], 6, acc)
    elif kind == "hero":
        draw.blob(ctx, [(90, 58), (132, 74), (122, 116), (90, 136), (58, 116), (48, 74)])
        draw.fill_outline(ctx, GOLD, 5)
        draw.star(ctx, 90, 96, 24, 10)
        draw.fill_outline(ctx, acc, 4)
        _trim(ctx, [(10, hem - 16), (170, hem - 16)], acc, 12)
    elif kind == "knight":
        _trim(ctx, [(90, 50), (90, hem - 10)], acc, 18)
        _trim(ctx, [(46, 96), (134, 96)], acc, 18)
    elif kind == "ninja":
        _trim(ctx, [(30, 14), (150, 150)], draw.shade(main, 1.4), 10)
        _trim(ctx, [(8, 150), (172, 150)], acc, 14)
    elif kind == "santa":
        _trim(ctx, [(90, 30), (90, hem)], WHITE, 16)
        _trim(ctx, [(8, 140), (172, 140)], H("#2b2d42"), 18)
        draw.rounded_rect(ctx, 76, 128, 28, 24, 4)
        draw.fill_outline(ctx, GOLD, 4, gloss=False)
        _trim(ctx, [(10, hem - 4), (170, hem - 4)], WHITE, 12)
    elif kind == "sailor":
        ctx.move_to(40, 16); ctx.line_to(90, 80); ctx.line_to(140, 16); ctx.curve_to(120, 40, 60, 40, 40, 16)
        ctx.close_path()
        draw.fill_outline(ctx, acc, 4, gloss=False)
        for s in (-1, 1):
            draw.blob(ctx, [(90, 80), (90 + s * 22, 96), (90 + s * 14, 112)])
            draw.fill_outline(ctx, H("#e63946"), 3)


# ---- bottoms (Bottoms slot, 180 x 90: the lower body and the tops of the legs) --

def _shorts(ctx):
    ctx.new_path()
    ctx.move_to(16, 6); ctx.line_to(164, 6)
    ctx.curve_to(176, 40, 180, 64, 178, 86)
    ctx.line_to(100, 86); ctx.line_to(90, 58); ctx.line_to(80, 86)
    ctx.line_to(2, 86)
    ctx.curve_to(0, 64, 4, 40, 16, 6)
    ctx.close_path()


def _skirt(hem):
    def shape(ctx):
        ctx.new_path()
        ctx.move_to(18, 6); ctx.line_to(162, 6)
        ctx.curve_to(172, 30, 178, 60, 178, hem)
        for i in range(6, 0, -1):
            x0, x1 = 178 - (6 - i + 1) * 176 / 6 + 176 / 6, 178 - (6 - i + 1) * 176 / 6
            ctx.curve_to(x0 - 8, hem + 6, x1 + 8, hem + 6, x1, hem)
        ctx.curve_to(2, 60, 8, 30, 18, 6)
        ctx.close_path()
    return shape


def bottom(kind, o, back=False):
    surf, ctx = draw.canvas(180, 90)
    main = H(o.get("bottom_main", o["main"]))
    acc = H(o["accent"])
    pattern = o["pattern"] if "bottom_main" not in o else "plain"
    if back:   # behind the legs: a lace petticoat that shows below the front
        _cloth(ctx, _skirt(84), WHITE, "dots", H("#ffafcc"), 180, 90)
        return surf
    if kind == "shorts":
        _cloth(ctx, _shorts, main, pattern, acc, 180, 90)
        _trim(ctx, [(16, 12), (164, 12)], draw.shade(main, 0.7), 8)
        if o.get("stitch"):   # denim's gold seam
            ctx.set_source_rgba(*GOLD, 0.9); ctx.set_dash([5, 4]); ctx.set_line_width(2)
            ctx.move_to(40, 26); ctx.curve_to(44, 40, 60, 44, 70, 44); ctx.stroke(); ctx.set_dash([])
    elif kind == "tutu":
        for hem, f in ((80, 0.9), (62, 1.0), (44, 1.1)):
            _cloth(ctx, _skirt(hem), draw.shade(main, f), "plain", acc, 180, 90, 4)
    elif kind == "grass":
        for i in range(15):
            x = 8 + i * 11.7
            ctx.move_to(x - 4, 10); ctx.line_to(x + 4, 10); ctx.line_to(x + 2 + (i % 3 - 1) * 4, 86)
            ctx.close_path()
            draw.fill_outline(ctx, draw.shade(main, 0.8 + 0.12 * (i % 3)), 3)
        _trim(ctx, [(12, 10), (168, 10)], acc, 10)
        for x in (40, 90, 140):
            for k in range(5):
                b = k * 2 * math.pi / 5
                ctx.arc(x + 6 * math.cos(b), 10 + 6 * math.sin(b), 5, 0, 2 * math.pi)
                draw.fill_outline(ctx, H("#ff6fae"), 2, gloss=False)
    else:
        _cloth(ctx, _skirt(78 if o.get("bottom_b") else 84), main, pattern, acc, 180, 90)
        _trim(ctx, [(18, 10), (162, 10)], acc if pattern == "plain" else draw.shade(main, 0.75), 8)
    return surf


# ---- back pieces (body_b slot, 180 x 200, drawn behind the legs and body) ---

def back(kind, o):
    surf, ctx = draw.canvas(180, 200)
    main, acc = H(o["main"]), H(o["accent"])
    if kind == "wings":
        for s in (-1, 1):
            draw.blob(ctx, [(90 + s * 40, 70), (90 + s * 82, 6), (90 + s * 88, 70), (90 + s * 70, 120)])
            ctx.set_source_rgba(*H("#bdf0ff"), 0.85); ctx.fill_preserve()
            ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(4); ctx.stroke()
        return surf
    colour = {"cape": acc, "tails": main, "gown": main}[kind]
    lining = draw.shade(colour, 0.75)

    def cape(c):
        c.new_path()
        c.move_to(40, 14); c.line_to(140, 14)
        c.curve_to(160, 80, 176, 150, 178, 196)
        c.curve_to(120, 186, 60, 186, 2, 196)
        c.curve_to(4, 150, 20, 80, 40, 14)
        c.close_path()
    _cloth(ctx, cape, lining if kind == "cape" else colour, o["pattern"] if kind == "gown" else "plain", acc)
    if kind == "tails":
        ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(4)
        ctx.move_to(90, 120); ctx.line_to(90, 192); ctx.stroke()
    return surf


# ---- sleeves (arm slots: upper arm 46 x 78, forearm 42 x 68) ---------------

def sleeve(kind, o, size):
    w, h = size
    surf, ctx = draw.canvas(w, h)
    main, acc = H(o["main"]), H(o["accent"])
    if kind == "pad":   # a shoulder plate
        draw.blob(ctx, [(w / 2, 2), (w - 1, 14), (w - 2, 36), (w / 2, 30), (2, 36), (1, 14)])
        draw.fill_outline(ctx, H("#b8c2cc"), 4)
        _buttons(ctx, [(w / 2, 16)], 4)
        return surf
    if kind == "cuff":   # a wrist wrap at the end of the forearm
        draw.rounded_rect(ctx, 1, h - 24, w - 2, 20, 6)
        draw.fill_outline(ctx, acc, 4)
        return surf
    length = {"short": 44, "puff": 40}.get(kind, h - 1)
    if kind == "puff":
        shape = lambda c: draw.ellipse(c, w / 2, 20, w / 2 - 1, 20)
    else:
        shape = lambda c: draw.rounded_rect(c, 1, 1, w - 2, length - 1, 14)
    _cloth(ctx, shape, main, o["pattern"], acc, w, h, 4)
    cuff = H(o["cuff"]) if "cuff" in o else draw.shade(main, 0.75)
    if kind != "puff" and (kind == "short" or size[1] < 70 or "cuff" in o):
        _trim(ctx, [(4, length - 6), (w - 4, length - 6)], cuff, 7)
    return surf


def piece(item, folder, size):
    """The picture of clothes item `item` for the slot folder (arml1, body, ...)."""
    o = OUTFITS[item]
    if folder == "body":
        return top(o["top"], o)
    if folder == "body_b":
        return back(o["back"], o)
    if folder == "Bottoms":
        return bottom(o["bottom"], o)
    if folder == "Bottoms_b":
        return bottom(o["bottom"], o, back=True)
    kind = o.get("sleeve", "short") if folder.endswith("1") else o.get("low", "long")
    return sleeve(kind, o, size)


# ---- round icons --------------------------------------------------------------

ICON = 110


def ink_box(pic, x, y, w, h):
    """World box (x0, y0, x1, y1, y up) of the drawn pixels of a placed picture."""
    pic.flush()
    pw, ph = pic.get_width(), pic.get_height()
    alpha = numpy.frombuffer(pic.get_data(), numpy.uint32).reshape(ph, pic.get_stride() // 4)[:, :pw] >> 24
    rows, cols = numpy.nonzero(alpha > 8)
    if not len(rows):
        return (x, y, x, y)
    sx, sy = w / pw, h / ph
    left, top = x - w / 2, y + h / 2
    return (left + cols.min() * sx, top - (rows.max() + 1) * sy, left + (cols.max() + 1) * sx, top - rows.min() * sy)


def icon(placed, ring):
    """A round badge holding the pictures `placed` ((surface, centre x, centre y,
    width, height) in y-up world units, in drawing order) zoomed to fill it."""
    surf, ctx = draw.canvas(ICON, ICON)
    c = ICON / 2
    ctx.arc(c, c, c - 5, 0, 2 * math.pi)
    g = cairo.RadialGradient(c, c * 0.7, 4, c, c, c)
    g.add_color_stop_rgb(0, 1, 1, 1)
    g.add_color_stop_rgb(1, *draw.shade(ring, 1.6))
    ctx.set_source(g)
    ctx.fill()
    if placed:
        boxes = [ink_box(*p) for p in placed]
        x0, y0 = min(b[0] for b in boxes), min(b[1] for b in boxes)
        x1, y1 = max(b[2] for b in boxes), max(b[3] for b in boxes)
        # the badge is round: a square box whose corners touch the rim fits it
        k = min((ICON - 34) / max(x1 - x0, y1 - y0, 1.0), 3.0)
        ctx.save()
        ctx.arc(c, c, c - 6, 0, 2 * math.pi)
        ctx.clip()
        ctx.translate(c - (x0 + x1) / 2 * k, c + (y0 + y1) / 2 * k)
        ctx.scale(k, k)
        for pic, x, y, w, h in placed:
            ctx.save()
            ctx.translate(x - w / 2, -y - h / 2)
            ctx.scale(w / pic.get_width(), h / pic.get_height())
            ctx.set_source_surface(pic, 0, 0)
            ctx.paint()
            ctx.restore()
        ctx.restore()
    ctx.arc(c, c, c - 5, 0, 2 * math.pi)
    ctx.set_source_rgb(*draw.OUTLINE)
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.arc(c, c, c - 9, math.pi * 1.1, math.pi * 1.45)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.set_line_width(4)
    ctx.stroke()
    return surf
