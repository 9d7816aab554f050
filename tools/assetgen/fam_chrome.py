"""Chrome pictures: the page-menu, snapshot and home-page toolbar buttons, the
photo frame and flash, the watermark icon, the pen brush, the placeholder and the
selection corner mark.

Depends on: draw, icons, core.
Never: draws pet or care-room content (other families do).
"""
import math

import cairo

import core
import draw
import icons

BTN = 120  # a menu button is 120 points across in the 768-wide design area

# path -> (glyph, colour); each also gets the variants named in VARIANTS
MENU_BUTTONS = {
    "button/menu.png": (icons.menu, "#ff9f1c"),
    "button/home.png": (icons.home, "#3fa7f5"),
    "button/back.png": (icons.back, "#8e6cf0"),
    "button/next.png": (icons.next_, "#4cc94c"),
    "button/music_on.png": (icons.music, "#ff6fa8"),
    "button/music_off.png": (icons.music_off, "#a9a3b5"),
    "button/music_def_on.png": (icons.music, "#ff6fa8"),
    "button/music_def_off.png": (icons.music_off, "#a9a3b5"),
    "button/camera.png": (icons.camera, "#27c3c3"),
    "button/rate.png": (icons.rate, "#ff6a4d"),
    "button/moregame.png": (icons.more, "#3fa7f5"),
    "button/snapshot/email.png": (icons.email, "#ff9f1c"),
    "button/snapshot/facebook.png": (icons.share, "#4267b2"),
    "button/snapshot/photos.png": (icons.photos, "#4cc94c"),
    "button/uiButton014.png": (icons.info, "#3fa7f5"),
    "button/uiButton015.png": (icons.music, "#ff6fa8"),
    "button/uiButton016.png": (icons.music_off, "#a9a3b5"),
}
# the menu's main item shows "_opened" while folded out; the snapshot actions
# are made with the "_selected" suffix
VARIANTS = {
    "button/menu.png": [("_opened", icons.menu_opened, False)],
    "button/snapshot/email.png": [("_selected", icons.email, True)],
    "button/snapshot/facebook.png": [("_selected", icons.share, True)],
    "button/snapshot/photos.png": [("_selected", icons.photos, True)],
}


def round_button(rel, glyph, colour, size=BTN, pressed=False):
    pad = 8
    surf, ctx = draw.canvas(size, size)
    c = size / 2
    r = c - pad
    fill = draw.hexrgb(colour)
    if pressed:
        fill = draw.shade(fill, 0.78)
    draw.soft_shadow(ctx, c, c + r * 0.12, r * 1.02, r * 0.98, 0.3)
    dy = 3 if pressed else 0
    ctx.arc(c, c - 2 + dy, r - 2, 0, 2 * math.pi)
    draw.fill_outline(ctx, fill, draw.LINE)
    # a lighter rim at the top reads as a raised, pressable button
    ctx.arc(c, c - 2 + dy, r - 9, math.pi * 1.1, math.pi * 1.9)
    ctx.set_source_rgba(1, 1, 1, 0.45 if not pressed else 0.2)
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.save()
    ctx.translate(c, c - 2 + dy)
    ctx.scale(r * 0.56, r * 0.56)
    glyph(ctx)
    ctx.restore()
    draw.save(surf, rel)


def snapshot_close(rel):
    """Red round close button of the photo view, a little smaller than menu items."""
    round_button(rel, icons.close, "#f0494f", 96)


def placeholder():
    surf, _ = draw.canvas(1, 1)
    # meant to show nothing: the manifest says so, so readers do not flag it
    draw.save(surf, "base/none.png", transparent=True)


def frame_corner():
    """Top-left corner bracket; the toolkit flips it for the other three corners."""
    s = 40
    surf, ctx = draw.canvas(s, s)
    for w, rgb in ((11, draw.OUTLINE), (6, (1.0, 0.85, 0.2))):
        ctx.set_source_rgb(*rgb)
        ctx.set_line_width(w)
        ctx.move_to(6, s - 4); ctx.line_to(6, 10); ctx.arc(12, 12, 6, math.pi, 1.5 * math.pi)
        ctx.line_to(s - 4, 6)
        ctx.stroke()
    draw.save(surf, "base/frameleft.png")


def snapshot_frame():
    """Photo frame: a wide candy-striped border around a white mat, with room at
    the bottom for the action buttons."""
    w, h = 768, 1100
    surf, ctx = draw.canvas(w, h)
    draw.rounded_rect(ctx, 6, 6, w - 12, h - 12, 40)
    draw.fill_outline(ctx, draw.hexrgb("#ffb347"), 8, gloss=False)
    ctx.save()
    draw.rounded_rect(ctx, 10, 10, w - 20, h - 20, 36)
    ctx.clip()
    ctx.set_source_rgba(1, 1, 1, 0.25)
    for i in range(-20, 40):
        ctx.move_to(i * 40, 0); ctx.line_to(i * 40 + 20, 0); ctx.line_to(i * 40 + 20 - h, h); ctx.line_to(i * 40 - h, h)
        ctx.close_path()
    ctx.fill()
    ctx.restore()
    draw.rounded_rect(ctx, 40, 40, w - 80, h - 80, 24)
    draw.fill_outline(ctx, (1, 0.98, 0.94), 5, gloss=False)
    for x, y in ((70, 70), (w - 70, 70)):
        draw.heart(ctx, x, y, 18)
        draw.fill_outline(ctx, draw.hexrgb("#ff6fa8"), 4)
    draw.save(surf, "snapshotBg.png")


def snapshot_flash():
    s = 320
    surf, ctx = draw.canvas(s, s)
    g = cairo.RadialGradient(s / 2, s / 2, s * 0.3, s / 2, s / 2, s * 0.5)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(1, 1, 1, 1, 0.9)
    ctx.set_source(g)
    ctx.paint()
    draw.save(surf, "snapshotEffect.png")


def app_icon():
    """Watermark on every photo: a paw on a sunny rounded square."""
    s = 128
    surf, ctx = draw.canvas(s, s)
    draw.soft_shadow(ctx, s / 2, s / 2 + 8, 58, 54)
    draw.rounded_rect(ctx, 8, 6, s - 16, s - 18, 26)
    draw.fill_outline(ctx, draw.hexrgb("#ffcf3f"), 5)
    pink = draw.hexrgb("#ff7aa8")
    draw.ellipse(ctx, 64, 76, 24, 20)
    draw.fill_outline(ctx, pink, 4)
    for x, y in ((36, 48), (54, 34), (74, 34), (92, 48)):
        draw.ellipse(ctx, x, y, 10, 12)
        draw.fill_outline(ctx, pink, 4)
    draw.save(surf, "appIcon.png")


def solid_brush():
    """A hard round dab: the spa paints a mask with it, so it must be opaque."""
    s = 32
    surf, ctx = draw.canvas(s, s)
    ctx.set_source_rgb(1, 1, 1)
    ctx.arc(s / 2, s / 2, s / 2 - 1, 0, 2 * math.pi)
    ctx.fill()
    draw.save(surf, "pen/solid_brush.png")


def bottom_bar():
    """Home page's grassy strip along the bottom edge, under the toolbar."""
    w, h = 768, 140
    surf, ctx = draw.canvas(w, h)
    pts = [(0, 40)] + [(x, 40 + 14 * math.sin(x / 60.0)) for x in range(0, w + 1, 32)] + [(w, h), (0, h)]
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()
    draw.fill_outline(ctx, draw.hexrgb("#7ed957"), 6)
    rg = core.rng("uiButton012")
    for i in range(24):
        x = rg.uniform(10, w - 10)
        y = rg.uniform(80, h - 12)
        ctx.arc(x, y, rg.uniform(5, 9), 0, 2 * math.pi)
        ctx.set_source_rgb(*draw.hexrgb(rg.choice(["#ffffff", "#ffe14d", "#ff8fb8"])))
        ctx.fill()
    draw.save(surf, "button/uiButton012.png")


def home_bubbles():
    """Soap bubbles that rise on the home page, three tints."""
    for k, tint in enumerate(["#8fd8ff", "#ffa8e0", "#b8ff9e"], start=1):
        s = 120
        surf, ctx = draw.canvas(s, s)
        rgb = draw.hexrgb(tint)
        g = cairo.RadialGradient(s * 0.45, s * 0.4, 4, s / 2, s / 2, s / 2 - 6)
        g.add_color_stop_rgba(0, 1, 1, 1, 0.15)
        g.add_color_stop_rgba(0.75, *rgb, 0.35)
        g.add_color_stop_rgba(1, *rgb, 0.8)
        ctx.set_source(g)
        ctx.arc(s / 2, s / 2, s / 2 - 6, 0, 2 * math.pi)
        ctx.fill_preserve()
        ctx.set_source_rgba(*draw.shade(rgb, 0.55), 0.9)
        ctx.set_line_width(4)
        ctx.stroke()
        draw.highlight(ctx, s * 0.34, s * 0.3, 16, 9, 0.85)
        draw.highlight(ctx, s * 0.7, s * 0.72, 5, 5, 0.6)
        draw.save(surf, "game/homepage/bubble_%02d.png" % k)


def generate():
    placeholder()
    frame_corner()
    for rel, (glyph, colour) in MENU_BUTTONS.items():
        round_button(rel, glyph, colour)
        for suffix, vglyph, pressed in VARIANTS.get(rel, []):
            round_button(rel.replace(".png", suffix + ".png"), vglyph, colour, pressed=pressed)
    snapshot_close("button/snapshot/close.png")
    snapshot_frame()
    snapshot_flash()
    app_icon()
    solid_brush()
    bottom_bar()
    home_bubbles()
