"""Still pictures of the six pets made from their own skeleton parts and rig,
so the pet choice shows exactly the animal the child will then play with: the
confirmation window's full-body pictures and the pet cards of the choice page.

Depends on: pet_art (the part pictures), rig (the layout), pet_anims (a pose),
preview (drawing a skeleton pose), numpy (measuring the drawn bounds), pycairo.
Never: reads assets/ (everything is drawn from the generator's own modules, so
the pictures do not depend on which families ran before).
"""
import cairo
import numpy

import draw
import pet_anims
import pet_art
import preview
import rig

# tag order of the game: 1 dog, 2 cat, 3 monkey, 4 rabbit, 5 tortoise, 6 raccoon
PETS = ["dog", "cat", "monkey", "rabbit", "tortoise", "raccoon"]
NAMES = ["Jackie", "Vickie", "Jeffie", "Teenie", "Robbie", "Andie"]
CARD_COLOURS = ["#ffb347", "#ff8fc0", "#c49a6c", "#b9a7ff", "#7fd67a", "#7fb8e8"]

_ANIMS = []


def _doc(species):
    if not _ANIMS:
        _ANIMS.append(pet_anims.build())
    return rig.skeleton(species, _ANIMS[0], "still-" + species)


def _pictures(parts):
    def picture_of(name):
        s = parts[name]
        return s, 0, 0, s.get_width(), s.get_height()
    return picture_of


def _bounds(surf):
    """(x0, y0, x1, y1) of the pixels that are not transparent."""
    surf.flush()
    a = numpy.frombuffer(surf.get_data(), numpy.uint8).reshape(surf.get_height(), surf.get_stride())
    alpha = a[:, 3::4][:, :surf.get_width()]
    ys, xs = numpy.nonzero(alpha > 8)
    return xs.min(), ys.min(), xs.max() + 1, ys.max() + 1


def pose_surface(species, anim=None, t=0.0):
    """The pet drawn at scale 1 on a large canvas, origin (feet) at (500, 800),
    and the bounds of what was drawn."""
    surf, ctx = draw.canvas(1000, 1000)
    ctx.translate(500, 800)
    preview.draw_pose(ctx, _doc(species), _pictures(pet_art.parts(species)), anim, t)
    return surf, _bounds(surf)


def draw_pet(ctx, species, cx, feet_y, height, anim=None, t=0.0, shadow=True):
    """Draws the pet with its feet centred at (cx, feet_y), scaled so the whole
    drawing is `height` tall."""
    surf, (x0, y0, x1, y1) = pose_surface(species, anim, t)
    s = height / float(y1 - y0)
    if shadow:
        draw.soft_shadow(ctx, cx, feet_y, (x1 - x0) * s * 0.42, 16 * s + 6, 0.3)
    ctx.save()
    ctx.translate(cx, feet_y - (y1 - 800) * s)
    ctx.scale(s, s)
    ctx.translate(-500, -800)
    ctx.set_source_surface(surf, 0, 0)
    ctx.get_source().set_filter(cairo.FILTER_GOOD)
    ctx.paint()
    ctx.restore()


def full_body(tag, w=380, h=500):
    """The confirmation window's picture of pet `tag` (1 to 6)."""
    out, ctx = draw.canvas(w, h)
    draw_pet(ctx, PETS[tag - 1], w / 2, h - 30, h - 50)
    return out


def card(tag, w=300, h=340):
    """The pet's button on the choice page: a coloured card, the pet, its name."""
    surf, ctx = draw.canvas(w, h)
    draw.soft_shadow(ctx, w / 2, h - 14, w / 2 - 14, 14, 0.3)
    draw.rounded_rect(ctx, 10, 8, w - 20, h - 30, 40)
    draw.fill_outline(ctx, draw.hexrgb(CARD_COLOURS[tag - 1]), draw.LINE)
    ctx.save()
    draw.rounded_rect(ctx, 22, 20, w - 44, h - 110, 30)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.fill()
    ctx.restore()
    draw_pet(ctx, PETS[tag - 1], w / 2, h - 98, h - 122)
    draw.rounded_rect(ctx, 40, h - 92, w - 80, 56, 28)
    draw.fill_outline(ctx, (1, 1, 1), 5, gloss=False)
    draw.text(ctx, NAMES[tag - 1], w / 2, h - 64, 34, rgb=draw.hexrgb("#5a3b2e"), outline=None)
    return surf
