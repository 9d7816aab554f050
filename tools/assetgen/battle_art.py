"""Pictures of the germ battle and its sprayer: the cute green germs that sit
on the pet, the disinfectant sprayer in the hand (held nozzle down, a puff of
mist at its tip), the sparkling foam mark a sprayed germ wears, and the battle
window: a sky backdrop with floating bubbles, the arena card the fighters
stand on, the big attack button (and pressed), the tapping hint hand (finger
up, finger down), the win and the lose pictures, the title ribbon and the
clear position marks of the two fighters.

Depends on: draw, prop_art (the germ's body), core (seeded randomness).
Never: decides where a picture goes (fam_care_battle lays the scenes out), or saves.
"""
import math

import cairo

import core
import draw
import prop_art

HX = draw.hexrgb
TAU = 2 * math.pi
GERM_GREENS = [prop_art.GERM_GREEN, "#5fcf8a", "#a6e04a"]


def _c(w, h):
    return draw.canvas(w, h)


def _germ(ctx, cx, cy, r, rgb, seed):
    """A germ with big eyes and a cheeky grin with its tongue out."""
    prop_art.germ_blob(ctx, cx, cy, r, rgb, seed)
    for side in (-1, 1):
        draw.eye(ctx, cx + side * r * 0.34, cy - r * 0.12, r * 0.3, look=(0.1 * side, 0.15), width=r * 0.07)
    ctx.move_to(cx - r * 0.34, cy + r * 0.3)
    ctx.curve_to(cx - r * 0.12, cy + r * 0.62, cx + r * 0.2, cy + r * 0.6, cx + r * 0.36, cy + r * 0.26)
    ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(r * 0.09); ctx.stroke()
    ctx.arc(cx + r * 0.05, cy + r * 0.5, r * 0.1, 0, math.pi)
    draw.fill_outline(ctx, HX("#ff7a9a"), r * 0.05, gloss=False)


def germ_on_pet(k):
    """One of the three germs on the pet, 96 x 96."""
    surf, ctx = _c(96, 96)
    _germ(ctx, 48, 48, 30, HX(GERM_GREENS[k % 3]), "pet_germ_%d" % k)
    return surf


def spray_mark():
    """The foam a sprayed germ wears: a ring of blue bubbles round its face and
    white sparkles, 110 x 110, clear in the middle so the germ still shows."""
    surf, ctx = _c(110, 110)
    rnd = core.rng("spray_mark")
    for k in range(14):
        a = k * TAU / 14 + rnd.uniform(-0.12, 0.12)
        d, r = rnd.uniform(38, 46), rnd.uniform(7, 12)
        x, y = 55 + d * math.cos(a), 55 + d * math.sin(a)
        ctx.arc(x, y, r, 0, TAU)
        ctx.set_source_rgba(0.55, 0.85, 1.0, 0.6); ctx.fill_preserve()
        ctx.set_source_rgba(1, 1, 1, 0.95); ctx.set_line_width(2.5); ctx.stroke()
        ctx.arc(x - r * 0.35, y - r * 0.35, r * 0.25, 0, TAU)
        ctx.set_source_rgba(1, 1, 1, 0.9); ctx.fill()
    for x, y, s in ((22, 20, 10), (90, 26, 8), (86, 90, 11), (18, 84, 7)):
        draw.star(ctx, x, y, s, s * 0.35, 4)
        ctx.set_source_rgb(1, 1, 1); ctx.fill_preserve()
        ctx.set_source_rgb(*HX("#3fa7f5")); ctx.set_line_width(1.5); ctx.stroke()
    return surf


def sprayer():
    """The disinfectant sprayer held nozzle down, 130 x 190: a purple bottle with
    a white cross, the trigger head below and a puff of mist at the nozzle
    (67 below the picture's centre)."""
    surf, ctx = _c(130, 190)
    draw.rounded_rect(ctx, 28, 12, 74, 100, 24)                       # bottle
    draw.fill_outline(ctx, HX("#b18cff"), 5)
    draw.highlight(ctx, 46, 34, 8, 18, 0.5, 0.1)
    draw.rounded_rect(ctx, 48, 40, 34, 34, 8); draw.fill_outline(ctx, (1, 1, 1), 3, gloss=False)
    ctx.rectangle(61, 45, 8, 24); ctx.rectangle(53, 53, 24, 8)
    ctx.set_source_rgb(*HX("#ff5a5a")); ctx.fill()
    draw.rounded_rect(ctx, 50, 108, 30, 16, 4); draw.fill_outline(ctx, HX("#ffffff"), 4)   # neck
    draw.rounded_rect(ctx, 42, 120, 46, 26, 10); draw.fill_outline(ctx, HX("#4fb8ff"), 4)  # head
    ctx.move_to(88, 128); ctx.curve_to(104, 132, 102, 150, 92, 156)                          # trigger
    ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(9); ctx.stroke()
    ctx.move_to(88, 128); ctx.curve_to(104, 132, 102, 150, 92, 156)
    ctx.set_source_rgb(*HX("#4fb8ff")); ctx.set_line_width(4); ctx.stroke()
    draw.rounded_rect(ctx, 58, 144, 14, 10, 3); draw.fill_outline(ctx, HX("#ffd23f"), 3)   # nozzle
    for dx, dy, r in ((0, 10, 9), (-11, 17, 7), (11, 18, 7), (0, 24, 6)):                     # mist
        ctx.arc(65 + dx, 152 + dy, r, 0, TAU)
        ctx.set_source_rgba(0.75, 0.92, 1.0, 0.85); ctx.fill_preserve()
        ctx.set_source_rgba(1, 1, 1, 1); ctx.set_line_width(2); ctx.stroke()
    return surf


def backdrop(w, h):
    """The battle's sky: a soft blue-to-mint gradient with floating soap bubbles."""
    surf, ctx = _c(w, h)
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgb(0, *HX("#8fd8ff"))
    g.add_color_stop_rgb(0.6, *HX("#c9f1ff"))
    g.add_color_stop_rgb(1, *HX("#b8f0c8"))
    ctx.rectangle(0, 0, w, h); ctx.set_source(g); ctx.fill()
    rnd = core.rng("battle_sky")
    for _ in range(34):
        x, y, r = rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(10, 40)
        ctx.arc(x, y, r, 0, TAU)
        ctx.set_source_rgba(1, 1, 1, 0.35); ctx.fill_preserve()
        ctx.set_source_rgba(1, 1, 1, 0.8); ctx.set_line_width(3); ctx.stroke()
        ctx.arc(x - r * 0.35, y - r * 0.35, r * 0.2, 0, TAU)
        ctx.set_source_rgba(1, 1, 1, 0.9); ctx.fill()
    return surf


def arena(w, h):
    """The card the fight happens on: a cream board with a lilac frame, the
    guard's half tinted blue, the germ's green, and a dotted middle line."""
    surf, ctx = _c(w, h)
    draw.soft_shadow(ctx, w / 2, h - 14, w / 2 - 30, 16, 0.3)
    draw.rounded_rect(ctx, 8, 8, w - 16, h - 28, 54); draw.fill_outline(ctx, HX("#b18cff"), 7)
    draw.rounded_rect(ctx, 30, 30, w - 60, h - 72, 38); draw.fill_outline(ctx, HX("#fff7e6"), 4, gloss=False)
    ctx.save()
    draw.rounded_rect(ctx, 30, 30, w - 60, h - 72, 38); ctx.clip()
    for x0, rgb in ((30, "#d9f7c4"), (w / 2, "#d3ecff")):
        ctx.rectangle(x0, 30, w / 2 - 30, h - 72)
        ctx.set_source_rgba(*HX(rgb), 0.8); ctx.fill()
    ctx.restore()
    ctx.set_source_rgba(*HX("#b18cff"), 0.6)
    ctx.set_line_width(6)
    for y in range(50, h - 50, 28):
        ctx.move_to(w / 2, y); ctx.line_to(w / 2, y + 12); ctx.stroke()
    rnd = core.rng("battle_arena")
    for _ in range(12):
        x, y = rnd.uniform(60, w - 60), rnd.choice([rnd.uniform(50, 90), rnd.uniform(h - 120, h - 80)])
        draw.star(ctx, x, y, 9, 4)
        ctx.set_source_rgba(*HX("#ffd23f"), 0.8); ctx.fill()
    return surf


def attack_button(pressed):
    """The big round attack button with a lightning bolt, 230 x 230."""
    surf, ctx = _c(230, 230)
    dy = 6 if pressed else 0
    draw.soft_shadow(ctx, 115, 212, 90, 14, 0.35)
    ctx.arc(115, 108 + dy, 96, 0, TAU)
    draw.fill_outline(ctx, draw.shade(HX("#ff7a45"), 0.8 if pressed else 1.0), 7)
    ctx.arc(115, 108 + dy, 74, 0, TAU)
    draw.fill_outline(ctx, draw.shade(HX("#ffb13b"), 0.85 if pressed else 1.0), 5)
    ctx.move_to(128, 42 + dy); ctx.line_to(82, 116 + dy); ctx.line_to(112, 116 + dy)
    ctx.line_to(98, 174 + dy); ctx.line_to(150, 96 + dy); ctx.line_to(120, 96 + dy); ctx.close_path()
    draw.fill_outline(ctx, HX("#fff27a"), 6)
    draw.highlight(ctx, 80, 60 + dy, 22, 10, 0.55)
    return surf


def hint_hand(pressing):
    """A white-gloved hand with its finger up (or pressed down), 120 x 140; the
    fingertip is at the top-left, 30 right and 14 below the corner."""
    surf, ctx = _c(120, 140)
    ctx.save()
    ctx.translate(52, 74)
    ctx.rotate(-0.35)
    bend = 14 if pressing else 0
    draw.rounded_rect(ctx, -12, -64 + bend, 24, 66 - bend, 12); draw.fill_outline(ctx, (1, 1, 1), 5)
    for k, dx in enumerate((14, 30, 44)):
        draw.rounded_rect(ctx, dx - 10, -22 + k * 4, 20, 40, 10); draw.fill_outline(ctx, (1, 1, 1), 5)
    draw.rounded_rect(ctx, -24, -6, 72, 60, 22); draw.fill_outline(ctx, (1, 1, 1), 5)
    draw.rounded_rect(ctx, -18, 48, 60, 16, 6); draw.fill_outline(ctx, HX("#ff7a45"), 4)   # cuff
    ctx.restore()
    if pressing:
        for a in (-2.4, -1.6, -0.8):
            ctx.move_to(38 + 16 * math.cos(a), 16 + 16 * math.sin(a))
            ctx.line_to(38 + 28 * math.cos(a), 16 + 28 * math.sin(a))
            ctx.set_source_rgb(*HX("#ffd23f")); ctx.set_line_width(5); ctx.stroke()
    return surf


def result(win):
    """The battle's end: a gold star ribbon that says "GREAT!" with a happy guard
    face, or a grey-blue cloud that says "TRY AGAIN" with a cheeky germ, 320 x 200."""
    w, h = 320, 200
    surf, ctx = _c(w, h)
    if win:
        for a in range(16):
            ang = a * TAU / 16
            ctx.move_to(w / 2, h / 2)
            ctx.arc(w / 2, h / 2, 120, ang, ang + TAU / 32)
            ctx.close_path()
            ctx.set_source_rgba(1, 0.86, 0.3, 0.45); ctx.fill()
        draw.star(ctx, w / 2, 92, 80, 38); draw.fill_outline(ctx, HX("#ffd23f"), 6)
        draw.eye(ctx, w / 2 - 20, 86, 11, closed=True)
        draw.eye(ctx, w / 2 + 20, 86, 11, closed=True)
        draw.open_mouth(ctx, w / 2, 108, 14, 9, 3)
        draw.rounded_rect(ctx, 30, 138, w - 60, 54, 22); draw.fill_outline(ctx, HX("#ff5a8a"), 6)
        draw.text(ctx, "GREAT!", w / 2, 165, 38)
    else:
        for dx, dy, r in ((-70, 10, 50), (0, -10, 66), (70, 10, 50), (-30, 40, 44), (40, 40, 44)):
            ctx.new_sub_path(); ctx.arc(w / 2 + dx, 90 + dy, r, 0, TAU)
        ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(12); ctx.stroke_preserve()
        ctx.set_source_rgb(*HX("#cfe0f0")); ctx.fill()
        _germ(ctx, w / 2, 84, 36, HX(GERM_GREENS[0]), "lose_germ")
        draw.rounded_rect(ctx, 24, 138, w - 48, 54, 22); draw.fill_outline(ctx, HX("#4fb8ff"), 6)
        draw.text(ctx, "TRY AGAIN", w / 2, 165, 34)
    return surf


def title_ribbon(w, h, text):
    """A ribbon banner with a title, w x h."""
    surf, ctx = _c(w, h)
    for side in (-1, 1):
        x = w / 2 + side * (w / 2 - 40)
        ctx.move_to(x, 22); ctx.line_to(x + side * 36, 22); ctx.line_to(x + side * 22, h / 2 + 6)
        ctx.line_to(x + side * 36, h - 14); ctx.line_to(x, h - 14); ctx.close_path()
        draw.fill_outline(ctx, HX("#d96a2a"), 5)
    draw.rounded_rect(ctx, 30, 8, w - 60, h - 30, 18); draw.fill_outline(ctx, HX("#ff9a3c"), 6)
    draw.text(ctx, text, w / 2, h / 2 - 6, 40)
    return surf


def clear(w, h):
    surf, _ = _c(w, h)
    return surf
