"""Pictures of the non-pet skeletons: the spit splash, the win badge, the germ,
its guard and the glow ball of the bacteria battle with their beam frames, the
show stage's bird, flowers, sun, dolphin and sea lion, and the fruit pastes of
the face mask with their stirrer.

Depends on: draw, icons, core (seeded randomness), pycairo.
Never: draws a face into a body picture that an animation needs to move
separately (mouths and eyes that change are their own parts).
"""
import math

import cairo

import core
import draw
import icons

H = draw.hexrgb


def _c(w, h):
    return draw.canvas(w, h)


def drop(rgb=(0.75, 0.9, 1.0)):
    surf, ctx = _c(40, 52)
    ctx.move_to(20, 4)
    ctx.curve_to(34, 24, 36, 32, 36, 34)
    ctx.arc(20, 34, 16, 0, math.pi)
    ctx.curve_to(4, 32, 6, 24, 20, 4)
    draw.fill_outline(ctx, rgb, 4)
    draw.highlight(ctx, 15, 32, 4, 6, 0.8, 0.3)
    return surf


def badge():
    surf, ctx = _c(260, 250)
    draw.star(ctx, 130, 130, 120, 62)
    draw.fill_outline(ctx, H("#ffd23f"), 8)
    draw.text(ctx, "WIN!", 130, 138, 52, H("#ff5a5a"))
    return surf


def rays():
    surf, ctx = _c(300, 300)
    for i in range(12):
        a = i * math.pi / 6
        ctx.move_to(150, 150)
        ctx.arc(150, 150, 148, a - 0.12, a + 0.12)
        ctx.close_path()
    ctx.set_source_rgba(1, 0.95, 0.5, 0.7)
    ctx.fill()
    return surf


GERM_GREEN = "#7ed957"


def germ_blob(ctx, cx, cy, r, rgb, seed):
    """A round wobbly germ body with little ball-tipped feelers and freckles, no face."""
    rnd = core.rng(seed)
    for k in range(8):
        a = k * 2 * math.pi / 8 + rnd.uniform(-0.15, 0.15)
        x0, y0 = cx + r * 0.8 * math.cos(a), cy + r * 0.8 * math.sin(a)
        x1, y1 = cx + r * 1.28 * math.cos(a), cy + r * 1.28 * math.sin(a)
        ctx.move_to(x0, y0); ctx.line_to(x1, y1)
        ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(r * 0.16); ctx.stroke()
        ctx.move_to(x0, y0); ctx.line_to(x1, y1)
        ctx.set_source_rgb(*draw.shade(rgb, 0.85)); ctx.set_line_width(r * 0.07); ctx.stroke()
        ctx.arc(x1, y1, r * 0.13, 0, 2 * math.pi)
        draw.fill_outline(ctx, draw.shade(rgb, 1.2), r * 0.06, gloss=False)
    pts = []
    for k in range(12):
        a = k * 2 * math.pi / 12
        rr = r * (1.0 + (0.06 if k % 2 == 0 else -0.04) + rnd.uniform(-0.03, 0.03))
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    draw.blob(ctx, pts)
    draw.fill_outline(ctx, rgb, max(r * 0.1, 4))
    for _ in range(4):
        a, d = rnd.uniform(0, 2 * math.pi), rnd.uniform(0.45, 0.75) * r
        ctx.arc(cx + d * math.cos(a), cy + d * math.sin(a) * 0.8 + r * 0.15, r * rnd.uniform(0.07, 0.12), 0, 2 * math.pi)
        ctx.set_source_rgba(*draw.shade(rgb, 0.7), 0.7); ctx.fill()
    draw.highlight(ctx, cx - r * 0.4, cy - r * 0.5, r * 0.28, r * 0.14, 0.6)
    for side in (-1, 1):                   # rosy cheeks
        draw.ellipse(ctx, cx + side * r * 0.62, cy + r * 0.22, r * 0.13, r * 0.08)
        ctx.set_source_rgba(1, 0.45, 0.5, 0.45); ctx.fill()


def germ_body():
    """The battle's germ: a big cute green blob with feelers, 250 x 250."""
    surf, ctx = _c(250, 250)
    germ_blob(ctx, 125, 125, 86, H(GERM_GREEN), "battle_germ")
    return surf


def cheeky_eye(side):
    """A germ's big eye with a raised, mischievous brow, 64 x 70."""
    surf, ctx = _c(64, 70)
    draw.eye(ctx, 32, 40, 24, look=(0.25, 0.1))
    ctx.set_source_rgb(*draw.OUTLINE)
    ctx.set_line_width(6)
    ctx.move_to(12, 12 if side > 0 else 8)
    ctx.curve_to(24, 4, 40, 4, 52, 8 if side > 0 else 12)
    ctx.stroke()
    return surf


def grin():
    """A cheeky grin with one tooth and the tongue out, 84 x 48."""
    surf, ctx = _c(84, 48)
    ctx.move_to(8, 10)
    ctx.curve_to(24, 44, 60, 44, 76, 10)
    ctx.close_path()
    draw.fill_outline(ctx, (0.62, 0.14, 0.22), 5, gloss=False)
    ctx.rectangle(30, 10, 12, 10); ctx.set_source_rgb(1, 1, 1); ctx.fill()
    draw.ellipse(ctx, 52, 30, 12, 8); ctx.set_source_rgb(1.0, 0.48, 0.56); ctx.fill()
    return surf


def guard_body():
    """The brave little guard: a round white suit with a belt and a blue helmet
    with a star and a crest, 230 x 250."""
    surf, ctx = _c(230, 250)
    draw.soft_shadow(ctx, 115, 236, 80, 10, 0.25)
    for dx in (-38, 38):                                           # boots
        draw.ellipse(ctx, 115 + dx, 226, 30, 16); draw.fill_outline(ctx, H("#3f6fd8"), 5)
    draw.ellipse(ctx, 115, 146, 92, 84); draw.fill_outline(ctx, H("#f4f6ff"))
    draw.rounded_rect(ctx, 28, 176, 174, 20, 8); draw.fill_outline(ctx, H("#ffb13b"), 4)   # belt
    draw.rounded_rect(ctx, 100, 172, 30, 28, 6); draw.fill_outline(ctx, H("#ffd23f"), 4)
    ctx.move_to(26, 110); ctx.curve_to(30, 20, 200, 20, 204, 110)  # helmet
    ctx.curve_to(160, 90, 70, 90, 26, 110); ctx.close_path()
    draw.fill_outline(ctx, H("#3f8df5"), 6)
    ctx.move_to(115, 34); ctx.curve_to(130, 6, 160, 4, 170, 16)    # crest
    ctx.curve_to(150, 18, 136, 26, 128, 44); ctx.close_path()
    draw.fill_outline(ctx, H("#ff5a5a"), 4)
    draw.star(ctx, 115, 64, 18, 8); draw.fill_outline(ctx, H("#ffd23f"), 3)
    for side in (-1, 1):                                           # rosy cheeks
        draw.ellipse(ctx, 115 + side * 52, 150, 13, 8)
        ctx.set_source_rgba(1, 0.45, 0.5, 0.5); ctx.fill()
    return surf


def shield():
    surf, ctx = _c(90, 108)
    ctx.move_to(45, 6); ctx.line_to(84, 20); ctx.line_to(76, 72); ctx.line_to(45, 102)
    ctx.line_to(14, 72); ctx.line_to(6, 20); ctx.close_path()
    draw.fill_outline(ctx, H("#ff5a5a"), 6)
    ctx.rectangle(39, 24, 12, 58); ctx.rectangle(20, 46, 50, 12)
    ctx.set_source_rgb(1, 1, 1); ctx.fill()
    return surf


def smile_eye():
    surf, ctx = _c(56, 62)
    draw.eye(ctx, 28, 32, 22, look=(-0.25, 0.1))
    return surf


def glow_ball():
    surf, ctx = _c(128, 128)
    draw.radial_glow(ctx, 64, 64, 64, (1, 0.95, 0.5), 1.0, 0.3)
    ctx.arc(64, 64, 28, 0, 2 * math.pi)
    draw.fill_outline(ctx, H("#fff27a"), 5)
    draw.highlight(ctx, 56, 54, 10, 6, 0.8)
    return surf


def beam(rgb, phase):
    """One frame of a crackling energy beam; five phases make the loop."""
    w, h = 256, 64
    surf, ctx = _c(w, h)
    g = cairo.LinearGradient(0, 0, 0, h)
    g.add_color_stop_rgba(0, *rgb, 0)
    g.add_color_stop_rgba(0.3, *rgb, 0.85)
    g.add_color_stop_rgba(0.5, *draw.shade(rgb, 1.4), 1)
    g.add_color_stop_rgba(0.7, *rgb, 0.85)
    g.add_color_stop_rgba(1, *rgb, 0)
    ctx.set_source(g)
    ctx.rectangle(0, 6, w, h - 12)
    ctx.fill()
    for width, alpha, amp in ((7, 0.5, 14), (4, 0.95, 10)):
        ctx.set_source_rgba(1, 1, 1, alpha)
        ctx.set_line_width(width)
        ctx.move_to(0, h / 2)
        for x in range(0, w + 1, 8):
            ctx.line_to(x, h / 2 + amp * math.sin(x / 18.0 + phase * 2 * math.pi / 5))
        ctx.stroke()
    return surf


def bird_body():
    surf, ctx = _c(130, 100)
    draw.ellipse(ctx, 62, 55, 52, 40)
    draw.fill_outline(ctx, H("#4fb8ff"))
    ctx.move_to(110, 48); ctx.line_to(128, 56); ctx.line_to(110, 64); ctx.close_path()
    draw.fill_outline(ctx, H("#ffb020"), 4)
    draw.eye(ctx, 90, 42, 11, look=(0.3, 0))
    return surf


def wing():
    return draw.blob_picture(70, 50, [(8, 10), (60, 14), (52, 40), (20, 42)], H("#2b8fe0"), 4)


def note():
    surf, ctx = _c(40, 50)
    ctx.translate(20, 25)
    ctx.scale(18, 18)
    icons.music(ctx)
    return surf


def flower_head(petal):
    surf, ctx = _c(120, 120)
    for i in range(6):
        a = i * math.pi / 3
        draw.ellipse(ctx, 60 + 32 * math.cos(a), 60 + 32 * math.sin(a), 22, 16, a)
        draw.fill_outline(ctx, H(petal), 4)
    ctx.arc(60, 60, 24, 0, 2 * math.pi)
    draw.fill_outline(ctx, H("#ffd23f"), 4)
    draw.eye(ctx, 52, 56, 6, closed=True, width=3)
    draw.eye(ctx, 68, 56, 6, closed=True, width=3)
    return surf


def stem():
    surf, ctx = _c(60, 130)
    ctx.move_to(30, 126); ctx.curve_to(24, 90, 36, 50, 30, 4)
    ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(14); ctx.stroke_preserve()
    ctx.set_source_rgb(*H("#5cc04a")); ctx.set_line_width(8); ctx.stroke()
    draw.ellipse(ctx, 44, 80, 14, 7, -0.5)
    draw.fill_outline(ctx, H("#7ed957"), 3)
    return surf


def sun_face():
    surf, ctx = _c(140, 140)
    ctx.arc(70, 70, 60, 0, 2 * math.pi)
    draw.fill_outline(ctx, H("#ffcf3f"))
    for x in (48, 92):
        ctx.set_source_rgba(1, 0.5, 0.3, 0.5)
        draw.ellipse(ctx, x, 88, 10, 6)
        ctx.fill()
    draw.eye(ctx, 52, 62, 10)
    draw.eye(ctx, 88, 62, 10)
    return surf


def sun_rays():
    surf, ctx = _c(220, 220)
    for i in range(10):
        a = i * math.pi / 5
        ctx.save(); ctx.translate(110, 110); ctx.rotate(a)
        ctx.move_to(70, -12); ctx.line_to(104, 0); ctx.line_to(70, 12); ctx.close_path()
        ctx.restore()
    draw.fill_outline(ctx, H("#ffa928"), 4)
    return surf


def small_mouth(kind):
    surf, ctx = _c(50, 30)
    if kind == "smile":
        ctx.set_source_rgb(*draw.OUTLINE)
        ctx.set_line_width(4)
        ctx.arc(25, 6, 14, 0.3, math.pi - 0.3)
        ctx.stroke()
    else:
        draw.open_mouth(ctx, 25, 15, 14, 11, 3)
    return surf


def dolphin():
    surf, ctx = _c(240, 120)
    draw.blob(ctx, [(10, 70), (60, 40), (140, 30), (200, 50), (230, 70), (190, 80), (120, 92), (50, 90)])
    draw.fill_outline(ctx, H("#5aa9e6"))
    draw.blob(ctx, [(120, 36), (140, 6), (150, 34)])
    draw.fill_outline(ctx, H("#4a8fc8"), 4)
    draw.eye(ctx, 185, 58, 8, look=(0.3, 0))
    return surf


def fluke():
    return draw.blob_picture(60, 70, [(50, 35), (10, 6), (22, 35), (10, 64)], H("#4a8fc8"), 4)


def sealion_body():
    surf, ctx = _c(150, 170)
    draw.blob(ctx, [(75, 10), (120, 60), (135, 160), (15, 160), (30, 60)])
    draw.fill_outline(ctx, H("#a77b5a"))
    return surf


def sealion_head():
    surf, ctx = _c(110, 90)
    draw.ellipse(ctx, 55, 45, 48, 38)
    draw.fill_outline(ctx, H("#b98a66"))
    draw.eye(ctx, 38, 36, 10)
    draw.eye(ctx, 72, 36, 10)
    draw.ellipse(ctx, 55, 60, 10, 7)
    draw.fill_outline(ctx, draw.OUTLINE, 2)
    return surf


def ball(colours=("#ff5a5a", "#ffd23f", "#4fb8ff")):
    surf, ctx = _c(70, 70)
    for i, c in enumerate(colours):
        ctx.move_to(35, 35)
        ctx.arc(35, 35, 29, i * 2 * math.pi / 3, (i + 1) * 2 * math.pi / 3)
        ctx.close_path()
        ctx.set_source_rgb(*H(c))
        ctx.fill()
    ctx.arc(35, 35, 29, 0, 2 * math.pi)
    ctx.set_source_rgb(*draw.OUTLINE); ctx.set_line_width(5); ctx.stroke()
    return surf


def paste(rgb):
    surf, ctx = _c(180, 90)
    draw.blob(ctx, [(10, 60), (40, 22), (90, 12), (140, 22), (170, 60), (90, 80)])
    draw.fill_outline(ctx, rgb, 5)
    draw.highlight(ctx, 70, 32, 22, 8, 0.5, 0)
    return surf


def chunk(rgb):
    return draw.blob_picture(44, 40, [(6, 20), (20, 4), (40, 14), (34, 36), (12, 34)], draw.shade(rgb, 0.9), 4)


def stirrer():
    surf, ctx = _c(30, 150)
    draw.rounded_rect(ctx, 8, 4, 14, 120, 7)
    draw.fill_outline(ctx, H("#e0b070"), 4)
    draw.ellipse(ctx, 15, 128, 13, 18)
    draw.fill_outline(ctx, H("#d09a55"), 4)
    return surf
