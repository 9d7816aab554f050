"""Pictures of the care room's direct tools and mini-games: the rubber gloves
(idle, open, grabbing), the litter and the pedal bin, the tissue and the sticky
gum spots, the scissors (open and snipping) and the pets' stray tufts, the
magnifying glass, the louse (and its dizzy caught face), the lice hunt's fur
close-up with its hiding tufts, the nail clipper (in hand, snipping, open), the
paws with long nails, a nail, and the trimming window's panels.

Depends on: draw, pet_art (the pets' fur colours), core (seeded randomness).
Never: decides where a picture goes (fam_care_tools lays the scenes out), or saves.
"""
import math

import core
import draw
import pet_art

HX = draw.hexrgb
TAU = 2 * math.pi
SPECIES = ["dog", "cat", "monkey", "rabbit", "tortoise", "raccoon"]


def fur(tag):
    return pet_art.SPECIES[SPECIES[tag - 1]]


# ---- gloves and litter -----------------------------------------------------------

def glove(state):
    """A yellow rubber glove: "idle" (a relaxed hand), "open" (fingers spread,
    ready to pick), "grab" (a fist holding something)."""
    surf, ctx = draw.canvas(140, 150)
    col = HX("#ffd23f")
    draw.rounded_rect(ctx, 44, 96, 56, 48, 14); draw.fill_outline(ctx, HX("#ff9cc2"), 5)   # the cuff
    if state == "grab":
        draw.ellipse(ctx, 72, 70, 46, 40); draw.fill_outline(ctx, col, 6)
        for k in range(4):
            draw.ellipse(ctx, 44 + k * 19, 40, 11, 13); draw.fill_outline(ctx, col, 5)
    else:
        spread = 0.32 if state == "open" else 0.12
        draw.ellipse(ctx, 72, 78, 40, 36); draw.fill_outline(ctx, col, 6)
        for k in range(4):
            a = (k - 1.5) * spread
            ctx.save(); ctx.translate(72 + (k - 1.5) * 17, 52); ctx.rotate(a)
            draw.rounded_rect(ctx, -9, -42, 18, 48, 9); draw.fill_outline(ctx, col, 5)
            ctx.restore()
        ctx.save(); ctx.translate(32, 84); ctx.rotate(-0.9)
        draw.rounded_rect(ctx, -9, -30, 18, 38, 9); draw.fill_outline(ctx, col, 5)
        ctx.restore()
    draw.highlight(ctx, 58, 66, 12, 6, 0.6)
    return surf


def litter(kind):
    """Litter a child tidies away: a banana peel, a crumpled paper ball, a
    candy wrapper, a leaf, an apple core, a juice box."""
    surf, ctx = draw.canvas(90, 90)
    draw.soft_shadow(ctx, 45, 80, 30, 6, 0.25)
    if kind == 0:
        for a, col in ((-0.7, "#ffe14d"), (0.7, "#ffd23f"), (0, "#fff06a")):
            ctx.save(); ctx.translate(45, 62); ctx.rotate(a)
            draw.ellipse(ctx, 0, -22, 11, 26); draw.fill_outline(ctx, HX(col), 5)
            ctx.restore()
        ctx.arc(45, 64, 8, 0, TAU); draw.fill_outline(ctx, HX("#8a5a33"), 4)
    elif kind == 1:
        rnd = core.rng("litter-paper")
        pts = [(45 + math.cos(a) * rnd.uniform(24, 32), 46 + math.sin(a) * rnd.uniform(24, 32))
               for a in [k * TAU / 12 for k in range(12)]]
        draw.blob(ctx, pts); draw.fill_outline(ctx, HX("#f4f4f4"), 5)
        for _ in range(4):
            x, y = rnd.uniform(30, 60), rnd.uniform(30, 60)
            ctx.move_to(x, y); ctx.line_to(x + rnd.uniform(-12, 12), y + rnd.uniform(-12, 12))
            ctx.set_source_rgb(*HX("#b0b8c4")); ctx.set_line_width(3); ctx.stroke()
    elif kind == 2:
        draw.rounded_rect(ctx, 26, 32, 38, 28, 8); draw.fill_outline(ctx, HX("#ff5c8a"), 5)
        for sx in (-1, 1):
            ctx.move_to(45 + sx * 19, 46); ctx.line_to(45 + sx * 36, 32); ctx.line_to(45 + sx * 36, 60)
            ctx.close_path(); draw.fill_outline(ctx, HX("#ff9cc2"), 4)
        draw.star(ctx, 45, 46, 9, 4); ctx.set_source_rgb(1, 1, 1); ctx.fill()
    elif kind == 3:
        ctx.move_to(18, 70); ctx.curve_to(14, 30, 50, 10, 76, 16); ctx.curve_to(78, 46, 54, 74, 18, 70)
        draw.fill_outline(ctx, HX("#7fd67a"), 5)
        ctx.move_to(20, 68); ctx.line_to(70, 20); ctx.set_source_rgb(*HX("#4f8f35")); ctx.set_line_width(4); ctx.stroke()
    elif kind == 4:
        draw.ellipse(ctx, 45, 48, 16, 26); draw.fill_outline(ctx, HX("#fff3d6"), 5)
        for y, s in ((24, 1), (72, -1)):
            draw.ellipse(ctx, 45, y, 22, 9); draw.fill_outline(ctx, HX("#ff4f4f"), 5)
        ctx.move_to(45, 16); ctx.line_to(48, 4); ctx.set_source_rgb(*HX("#8a5a33")); ctx.set_line_width(4); ctx.stroke()
    else:
        ctx.save(); ctx.translate(45, 48); ctx.rotate(0.25)
        draw.rounded_rect(ctx, -20, -26, 40, 54, 6); draw.fill_outline(ctx, HX("#ffb020"), 5)
        draw.rounded_rect(ctx, -12, -8, 24, 22, 4); draw.fill_outline(ctx, HX("#fff3d6"), 3, gloss=False)
        ctx.move_to(10, -26); ctx.line_to(16, -40); ctx.set_source_rgb(*HX("#3fa7f5")); ctx.set_line_width(5); ctx.stroke()
        ctx.restore()
    return surf


def bin_picture():
    """A green pedal bin with an open lid and a recycling leaf, 170 x 190."""
    surf, ctx = draw.canvas(170, 190)
    draw.soft_shadow(ctx, 85, 180, 64, 9, 0.3)
    ctx.move_to(26, 52); ctx.line_to(144, 52); ctx.line_to(132, 176); ctx.line_to(38, 176); ctx.close_path()
    draw.fill_outline(ctx, HX("#4cc94c"), 6)
    for x in (62, 85, 108):
        ctx.move_to(x, 70); ctx.line_to(x - (x - 85) * 0.15, 160)
        ctx.set_source_rgba(1, 1, 1, 0.5); ctx.set_line_width(6); ctx.stroke()
    draw.ellipse(ctx, 85, 52, 62, 12); draw.fill_outline(ctx, HX("#2f8f3a"), 5, gloss=False)
    ctx.save(); ctx.translate(30, 44); ctx.rotate(-0.5)
    draw.rounded_rect(ctx, -4, -40, 126, 20, 10); draw.fill_outline(ctx, HX("#7fe07a"), 5)
    ctx.restore()
    draw.rounded_rect(ctx, 76, 178, 34, 10, 4); draw.fill_outline(ctx, HX("#9fb4c8"), 4)
    draw.heart(ctx, 85, 116, 15); ctx.set_source_rgb(1, 1, 1); ctx.fill()
    return surf


# ---- tissue and gum --------------------------------------------------------------

def tissue():
    """A soft folded tissue with a pink flower print, 150 x 130."""
    surf, ctx = draw.canvas(150, 130)
    ctx.move_to(20, 30); ctx.curve_to(50, 12, 100, 22, 132, 16); ctx.curve_to(140, 50, 126, 90, 134, 116)
    ctx.curve_to(100, 124, 50, 110, 16, 118); ctx.curve_to(24, 84, 10, 60, 20, 30)
    draw.fill_outline(ctx, HX("#ffffff"), 5)
    for x, y in ((52, 52), (98, 74), (70, 96)):
        for k in range(5):
            a = k * TAU / 5
            ctx.arc(x + math.cos(a) * 7, y + math.sin(a) * 7, 5, 0, TAU)
            ctx.set_source_rgba(*HX("#ff9cc2"), 0.8); ctx.fill()
        ctx.arc(x, y, 4, 0, TAU); ctx.set_source_rgb(*HX("#ffd23f")); ctx.fill()
    ctx.move_to(30, 40); ctx.curve_to(60, 34, 90, 44, 120, 38)
    ctx.set_source_rgba(0.7, 0.8, 0.9, 0.7); ctx.set_line_width(3); ctx.stroke()
    return surf


def gum(seed):
    """A sticky blob of bubble gum with a stringy edge and a shine, 70 x 60."""
    surf, ctx = draw.canvas(70, 60)
    rnd = core.rng(seed)
    pts = [(35 + math.cos(a) * rnd.uniform(20, 30), 30 + math.sin(a) * rnd.uniform(16, 24))
           for a in [k * TAU / 9 for k in range(9)]]
    draw.blob(ctx, pts); draw.fill_outline(ctx, HX("#ff6fb5"), 4)
    for _ in range(2):
        draw.ellipse(ctx, rnd.uniform(20, 50), rnd.uniform(18, 42), rnd.uniform(5, 8), rnd.uniform(3, 5))
        ctx.set_source_rgba(*HX("#d9368a"), 0.8); ctx.fill()
    draw.highlight(ctx, 26, 20, 8, 4, 0.85)
    return surf


# ---- scissors and tufts ----------------------------------------------------------

def scissors(closed):
    """Round-tipped children's scissors with orange handles, the blades
    pointing left (open, or closed for the snip), 170 x 120."""
    surf, ctx = draw.canvas(170, 120)
    spread = 0.05 if closed else 0.3
    for s in (-1, 1):
        ctx.save(); ctx.translate(104, 60); ctx.rotate(s * spread)
        ctx.move_to(4, 0); ctx.curve_to(-30, -12 * s, -70, -10 * s, -92, -2 * s)
        ctx.curve_to(-96, 0, -94, 2 * s, -90, 3 * s); ctx.curve_to(-60, 6 * s, -30, 8 * s, 4, 0)
        draw.fill_outline(ctx, HX("#dfe6ee"), 4)
        ctx.move_to(4, 0); ctx.line_to(26, 14 * s); ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(10); ctx.stroke()
        ctx.arc(40, 22 * s, 18, 0, TAU); draw.fill_outline(ctx, HX("#ff7a45"), 6)
        ctx.arc(40, 22 * s, 8, 0, TAU); ctx.set_source_rgba(1, 1, 1, 1); ctx.fill()
        ctx.restore()
    ctx.arc(104, 60, 6, 0, TAU); draw.fill_outline(ctx, HX("#9fb4c8"), 3)
    return surf


def tuft(tag, k):
    """A stray tuft of the pet's fur: three to five curly strands, 60 x 80."""
    surf, ctx = draw.canvas(60, 80)
    c = fur(tag)
    rnd = core.rng("tuft-%d-%d" % (tag, k))
    strands = 3 + k % 3
    for i in range(strands):
        x0 = 30 + (i - (strands - 1) / 2) * 7
        top = (x0 + rnd.uniform(-16, 16), rnd.uniform(6, 16))
        ctx.move_to(x0 - 6, 74); ctx.curve_to(x0 - 12, 50, top[0] - 10, 30, top[0], top[1])
        ctx.curve_to(top[0] + 8, 30, x0 + 10, 50, x0 + 6, 74); ctx.close_path()
        draw.fill_outline(ctx, c["dark"] if i % 2 else c["fur"], 4)
    return surf


# ---- magnifier and lice ----------------------------------------------------------

def magnifier():
    """The magnifying glass held over the pet: a blue-rimmed lens with a
    wooden handle towards the lower right, 150 x 150."""
    surf, ctx = draw.canvas(150, 150)
    ctx.move_to(92, 92); ctx.line_to(138, 138)
    ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(24); ctx.stroke()
    ctx.move_to(92, 92); ctx.line_to(138, 138)
    ctx.set_source_rgb(*HX("#c9803f")); ctx.set_line_width(14); ctx.stroke()
    ctx.arc(60, 60, 48, 0, TAU); ctx.set_source_rgba(0.75, 0.9, 1.0, 0.45); ctx.fill()
    ctx.arc(60, 60, 48, 0, TAU); ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(16); ctx.stroke()
    ctx.arc(60, 60, 48, 0, TAU); ctx.set_source_rgb(*HX("#3fa7f5")); ctx.set_line_width(9); ctx.stroke()
    draw.highlight(ctx, 44, 40, 16, 8, 0.8)
    return surf


def louse(caught, size=64):
    """A round little bug with six legs and big eyes; caught, it has spiral
    dizzy eyes and stars."""
    surf, ctx = draw.canvas(size, size)
    s = size / 64.0
    ctx.scale(s, s)
    for side in (-1, 1):
        for k in range(3):
            y = 30 + k * 9
            ctx.move_to(32 + side * 12, y); ctx.line_to(32 + side * 26, y + (k - 1) * 6)
            ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(3.5); ctx.stroke()
    draw.ellipse(ctx, 32, 38, 17, 19); draw.fill_outline(ctx, HX("#a27ad8"), 4)
    ctx.arc(32, 20, 12, 0, TAU); draw.fill_outline(ctx, HX("#c4a6ff"), 4)
    for side in (-1, 1):
        ctx.move_to(32 + side * 5, 10); ctx.line_to(32 + side * 11, 2)
        ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(3); ctx.stroke()
        if caught:
            ctx.arc(32 + side * 5, 19, 4, 0, 5.5); ctx.set_line_width(2); ctx.stroke()
        else:
            ctx.arc(32 + side * 5, 19, 4.5, 0, TAU); ctx.set_source_rgb(1, 1, 1); ctx.fill()
            ctx.arc(32 + side * 5, 20, 2.3, 0, TAU); ctx.set_source_rgb(*draw.OUTLINE); ctx.fill()
    ctx.arc(32, 24, 4, 0.3, math.pi - 0.3); ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(2); ctx.stroke()
    if caught:
        for x, y in ((10, 8), (54, 10)):
            draw.star(ctx, x, y, 7, 3); ctx.set_source_rgb(*HX("#ffd23f")); ctx.fill()
    return surf


def fur_panel(tag):
    """The lice hunt's window: a round-cornered panel of the pet's fur with
    wavy strands, seen through a magnifier, 680 x 760."""
    w, h = 680, 760
    surf, ctx = draw.canvas(w, h)
    c = fur(tag)
    draw.soft_shadow(ctx, w / 2, h - 16, w / 2 - 30, 20, 0.35)
    draw.rounded_rect(ctx, 10, 10, w - 20, h - 36, 60); draw.fill_outline(ctx, c["fur"], 8)
    ctx.save(); draw.rounded_rect(ctx, 18, 18, w - 36, h - 52, 54); ctx.clip()
    rnd = core.rng("fur-panel-%d" % tag)
    for _ in range(90):
        x, y = rnd.uniform(20, w - 20), rnd.uniform(20, h - 40)
        ctx.move_to(x, y); ctx.curve_to(x + 10, y - 14, x - 6, y - 26, x + 4, y - 40)
        ctx.set_source_rgba(*c["dark"], 0.35); ctx.set_line_width(4); ctx.stroke()
    ctx.restore()
    draw.rounded_rect(ctx, w / 2 - 170, 26, 340, 70, 35); draw.fill_outline(ctx, HX("#fff7e6"), 5)
    draw.text(ctx, "Catch 10!", w / 2, 61, 40, rgb=HX("#a27ad8"))
    return surf


def hiding_tuft(tag):
    """The thick tuft of fur a louse hides behind, 160 x 110."""
    surf, ctx = draw.canvas(160, 110)
    c = fur(tag)
    for i in range(7):
        x0 = 20 + i * 20
        ctx.move_to(x0 - 15, 108); ctx.curve_to(x0 - 17, 50, x0 - 4, 24, x0 + 2, 5 + (i % 3) * 6)
        ctx.curve_to(x0 + 10, 28, x0 + 17, 60, x0 + 15, 108); ctx.close_path()
        draw.fill_outline(ctx, c["fur"] if i % 2 else draw.shade(c["fur"], 0.9), 5)
    return surf


# ---- nail trimming ---------------------------------------------------------------

def clipper(state):
    """The nail clipper: "hand" (on the room's shelf side), "cut" (the jaws
    shut) or "open" (the jaws apart). Two steel jaws hinged at the right end,
    their cutting edges at the lower left, and a blue lever on top, 160 x 110."""
    surf, ctx = draw.canvas(160, 110)
    gap = 0.02 if state == "cut" else 0.14
    for s, col in ((1, "#c8d2dc"), (-1, "#e8eef4")):
        ctx.save(); ctx.translate(146, 74); ctx.rotate(-s * gap)
        draw.rounded_rect(ctx, -134, -10, 140, 20, 10); draw.fill_outline(ctx, HX(col), 5)
        ctx.restore()
    ctx.arc(146, 74, 9, 0, TAU); draw.fill_outline(ctx, HX("#9fb4c8"), 4)
    ctx.move_to(38, 58); ctx.line_to(150, 26)
    ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(16); ctx.stroke()
    ctx.move_to(38, 58); ctx.line_to(150, 26)
    ctx.set_source_rgb(*HX("#3fa7f5")); ctx.set_line_width(9); ctx.stroke()
    ctx.arc(38, 60, 7, 0, TAU); draw.fill_outline(ctx, HX("#ffd23f"), 3)
    draw.highlight(ctx, 80, 74, 30, 3, 0.6, 0)
    return surf


def long_claws(tag):
    """Long nails sticking out of a paw on the pet (what the trimming fixes), 90 x 60."""
    surf, ctx = draw.canvas(90, 60)
    for k in range(4):
        x = 16 + k * 19
        ctx.move_to(x - 7, 6); ctx.curve_to(x - 8, 30, x - 2, 46, x + 2, 56); ctx.curve_to(x + 6, 42, x + 8, 24, x + 7, 6)
        ctx.close_path(); draw.fill_outline(ctx, HX("#fffbea"), 4)
    return surf


def paw(tag):
    """The trimming window's big paw, palm up, in the pet's colours, 420 x 420
    (nails are separate pictures above the toes)."""
    surf, ctx = draw.canvas(420, 420)
    c = fur(tag)
    draw.rounded_rect(ctx, 130, 250, 160, 170, 60); draw.fill_outline(ctx, c["fur"], 7)
    draw.ellipse(ctx, 210, 250, 150, 130); draw.fill_outline(ctx, c["fur"], 7)
    draw.ellipse(ctx, 210, 280, 70, 56); draw.fill_outline(ctx, c["light"], 5)
    for k, (x, y) in enumerate(TOES):
        draw.ellipse(ctx, x, y, 34, 38); draw.fill_outline(ctx, c["fur"], 6)
        draw.ellipse(ctx, x, y + 6, 20, 22); draw.fill_outline(ctx, c["light"], 4)
    return surf


# the toes' centres in the paw picture (top left origin); the nails sit above them
TOES = [(92, 170), (165, 118), (255, 118), (328, 170)]


def tortoise_foot():
    """The tortoise's stubby foot with its scaly skin, drawn into its own
    trimming scene, 440 x 400."""
    surf, ctx = draw.canvas(440, 400)
    c = fur(5)
    draw.rounded_rect(ctx, 110, 120, 220, 290, 100); draw.fill_outline(ctx, c["fur"], 7)
    rnd = core.rng("tortoise-foot")
    for _ in range(14):
        draw.ellipse(ctx, rnd.uniform(150, 290), rnd.uniform(170, 360), rnd.uniform(12, 20), rnd.uniform(9, 14))
        ctx.set_source_rgba(*c["dark"], 0.45); ctx.fill()
    for x in (150, 220, 290):
        draw.ellipse(ctx, x, 140, 28, 22); draw.fill_outline(ctx, c["light"], 5)
    return surf


def nail():
    """One long creamy nail pointing up, 44 x 90."""
    surf, ctx = draw.canvas(44, 90)
    ctx.move_to(6, 86); ctx.curve_to(4, 50, 14, 20, 22, 4); ctx.curve_to(30, 20, 40, 50, 38, 86)
    ctx.close_path(); draw.fill_outline(ctx, HX("#fffbea"), 5)
    ctx.move_to(14, 70); ctx.curve_to(14, 50, 18, 34, 22, 22)
    ctx.set_source_rgba(1, 1, 1, 0.9); ctx.set_line_width(4); ctx.stroke()
    return surf


def game_panel(colour, title):
    """A mini-game window: a cream card with a coloured frame and a title, 680 x 760."""
    w, h = 680, 760
    surf, ctx = draw.canvas(w, h)
    draw.soft_shadow(ctx, w / 2, h - 16, w / 2 - 30, 20, 0.35)
    draw.rounded_rect(ctx, 10, 10, w - 20, h - 36, 60); draw.fill_outline(ctx, HX(colour), 8)
    draw.rounded_rect(ctx, 34, 110, w - 68, h - 170, 40); draw.fill_outline(ctx, HX("#fff7e6"), 5, gloss=False)
    rnd = core.rng("panel-" + title)
    for _ in range(10):
        ctx.arc(rnd.uniform(60, w - 60), rnd.uniform(140, h - 90), rnd.uniform(8, 18), 0, TAU)
        ctx.set_source_rgba(*HX(colour), 0.25); ctx.fill()
    draw.text(ctx, title, w / 2, 62, 44)
    return surf
