"""The home page's information window: its panel picture, its four buttons and
the property list "infoDialog/dialog.plist" that places them (sub-sprite
indices 0 to 3 are the buttons' tags: close, like us, contact us, rate us).

Depends on: draw, icons, plist, core.
Never: changes the order or indices of the four buttons; the home page's click
handler switches on them.
"""
import math

import core
import draw
import icons
import plist

PANEL_W, PANEL_H = 520, 600
PILL_W, PILL_H = 360, 96
# key, picture, label, colour, glyph; the list order is the sub-sprite index
BUTTONS = [
    ("btnClose", "infoDialog/btnClose.png", None, "#f0494f", icons.close),
    ("btnLikeUs", "infoDialog/btnLikeUs.png", "Like us", "#4267b2", icons.thumbs),
    ("btnContactUs", "infoDialog/btnContactUs.png", "Contact us", "#ff9f1c", icons.email),
    ("btnRateForUs", "infoDialog/btnRateForUs.png", "Rate us", "#4cc94c", icons.rate),
]


def panel():
    surf, ctx = draw.canvas(PANEL_W, PANEL_H)
    draw.soft_shadow(ctx, PANEL_W / 2, PANEL_H / 2 + 14, PANEL_W / 2 - 4, PANEL_H / 2 - 8, 0.3)
    draw.rounded_rect(ctx, 10, 10, PANEL_W - 20, PANEL_H - 28, 44)
    draw.fill_outline(ctx, draw.hexrgb("#8fd3ff"), 7)
    draw.rounded_rect(ctx, 34, 110, PANEL_W - 68, PANEL_H - 160, 30)
    draw.fill_outline(ctx, (1, 0.98, 0.92), 5, gloss=False)
    draw.text(ctx, "Pawdorable!", PANEL_W / 2, 62, 52, draw.hexrgb("#ffd23f"))
    draw.save(surf, "infoDialog/bg.png")


def pill(rel, label, colour, glyph):
    surf, ctx = draw.canvas(PILL_W, PILL_H)
    draw.soft_shadow(ctx, PILL_W / 2, PILL_H / 2 + 8, PILL_W / 2 - 6, PILL_H / 2 - 10)
    draw.rounded_rect(ctx, 6, 6, PILL_W - 12, PILL_H - 18, (PILL_H - 18) / 2)
    draw.fill_outline(ctx, draw.hexrgb(colour), 6)
    ctx.save()
    ctx.translate(56, PILL_H / 2 - 6)
    ctx.scale(26, 26)
    glyph(ctx)
    ctx.restore()
    draw.text(ctx, label, PILL_W / 2 + 30, PILL_H / 2 - 6, 38)
    draw.save(surf, rel)


def close_button(rel, colour, glyph):
    s = 96
    surf, ctx = draw.canvas(s, s)
    ctx.arc(s / 2, s / 2, s / 2 - 6, 0, 2 * math.pi)
    draw.fill_outline(ctx, draw.hexrgb(colour), 6)
    ctx.save()
    ctx.translate(s / 2, s / 2)
    ctx.scale(24, 24)
    glyph(ctx)
    ctx.restore()
    draw.save(surf, rel)


def generate():
    panel()
    sub = {}
    for index, (key, rel, label, colour, glyph) in enumerate(BUTTONS):
        if label is None:
            close_button(rel, colour, glyph)
            pos = (PANEL_W - 44, PANEL_H - 44)   # top-right corner (y grows upwards)
        else:
            pill(rel, label, colour, glyph)
            pos = (PANEL_W / 2, PANEL_H - 190 - (index - 1) * 120)
        sub[key] = {"index": index, "filename": rel, "position": "{%g,%g}" % pos}
    root = {"filename": "infoDialog/bg.png", "subSprite": sub}
    core.write_text("infoDialog/dialog.plist", plist.dumps(root), "plist",
                    subSprites={k: v["index"] for k, v in sub.items()})
