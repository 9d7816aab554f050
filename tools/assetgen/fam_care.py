"""The care room's scenes and pictures: the bathroom page scene with the pet's
mark, the shower head, the costume and the basket and the shelf board; the two
empty host scenes (pointers, bubbles); the four story cards with the story
pictures and name plates of every pet; the costumes; the ten shelf tools and
their hangers; the washing tools' scenes with mud spots on the pet's head,
face and body, and what the child holds and leaves behind (hands, soaps,
bubbles, music bubbles); the hint arrow and the tick.

Layout is in design points of the 768 x 1363 area, y up, each root panel
anchored at (0, 0), so a child's position is its place on the screen, and a
tool scene (added to the page scene at (0, 0)) shares the page's coordinates.
The page stands the pet (drawn at scale 1.5 from its feet) so that its eye
line is 30 above the "animal" mark; the spots below are placed on that pet.
What a child must see or touch (CONTROLS; the sprinkler as the page moves it
100 down) lies in the safe area and clear of the page menu, the next button and
the banner on a 3:4 tablet (safearea.py); the bathroom bleeds over the bands.
Depends on: care_art, pet_picture, scenedoc, bleed, safearea, draw, core.
Never: renames a key the care room looks up (KEYS), or names a picture that
no family makes.
"""
import cairo

import bleed
import care_art as art
import core
import draw
import pet_picture
import safearea
import scenedoc as sd

W, H = 768, 1363
J, P = "game/json/", "game/P001/"
ANIMAL = (490, 780)      # the pet's mark: the eye line is 30 above it
ANIMAL_SIZE = (600, 780)
PETS = 6
PLOTS = 4
PET_LETTERS = "bcdefg"

KEYS = {
    "P001.json": {"animal": "ImageView", "sprinkler": "ImageView", "clothesOn": "ImageView",
                  "clothesIn": "ImageView", "basket0": "ImageView", "basket1": "ImageView",
                  "shelf": "ImageView"},
    "P001_Public.json": {},
    "P001_Bubble.json": {},
    "P001_HeadWash.json": {},
    "P001_BodyWash.json": {},
}
for _p in range(PLOTS):
    KEYS["P001_Story_%d.json" % _p] = {"head": "ImageView", "name": "ImageView", "btnClose": "Button"}
    KEYS["P001_FaceWash_%d.json" % _p] = {}

# scene -> what a child must see or touch: a key, or (key, dx, dy) for one
# the page moves by that much when it is built
CONTROLS = {"P001.json": ["basket0", "basket1", "clothesOn", ("sprinkler", 0, -100)]}
for _p in range(PLOTS):
    CONTROLS["P001_Story_%d.json" % _p] = ["head", "name", "btnClose"]

# mud spots, as offsets from the mark (the washing areas' centres are
# mark + (0, 170), mark + (0, 20) and (mark.x, mark.y - 290))
HEAD_SPOTS = [(-70, 140), (0, 150), (70, 138)]
FACE_SPOTS = [(-95, -30), (95, -30), (0, -55)]
BODY_SPOTS = [(-80, -250), (70, -260), (0, -310), (-60, -350), (80, -340)]


def _save(surf, rel):
    draw.save(surf, rel)
    return rel


def _root(children):
    return sd.panel("root", (0, 0), (W, H), anchor=(0, 0), children=children)


def _write(name, root, **layout):
    doc = sd.document(root)
    keys = KEYS[name]
    have = sd.widget_names(doc)
    wrong = {k: v for k, v in keys.items() if have.get(k) != v}
    if wrong:
        raise SystemExit("assetgen: %s lacks the keys %s" % (name, sorted(wrong)))
    if name in CONTROLS:
        layout.update(controls=CONTROLS[name], reserved=safearea.PLAY_PAGE_CHROME)
    core.write_json(J + name, doc, "scene", keys=keys, animations=[], **layout)


def _at(offset):
    return (ANIMAL[0] + offset[0], ANIMAL[1] + offset[1])


def transparent(w, h, rel):
    surf, _ = draw.canvas(w, h)
    draw.save(surf, rel, transparent=True)
    return rel


def page():
    bathroom = art.bathroom()
    bg = _save(bathroom, P + "bg.png")
    tub = _save(art.tub_front(), P + "tub.png")
    shelf = _save(art.shelf(), P + "shelf.png")
    b0 = _save(art.basket(False), P + "basket0.png")
    b1 = _save(art.basket(True), P + "basket1.png")
    shower = _save(art.shower_head(), P + "sprinkler.png")
    costumes = [_save(art.costume(i), P + "clothes/story%02d.png" % (i + 1)) for i in range(PLOTS)]
    marks = [transparent(ANIMAL_SIZE[0], ANIMAL_SIZE[1], P + "animal/%03d.png" % t) for t in range(1, PETS + 1)]
    # The basket stands on the floor in front of the tub's right end, the
    # shower head hangs above the pet's head with its middle left of where the
    # next button comes and below the banner, and the shelf's
    # top tool stays below the page menu (the scroll window is 810 tall from
    # the shelf's centre - 410).
    root = _root([
        sd.image("bg", (W / 2, H / 2), bg),
        sd.image("tub", (470, 250), tub, z=1),
        sd.image("animal", ANIMAL, marks[0], visible=False),
        sd.image("clothesOn", (ANIMAL[0], 470), costumes[0], z=5),
        sd.image("basket0", (632, 322), b0, z=3),
        sd.image("clothesIn", (632, 362), costumes[0], z=4, scale=0.45, rotation=-12),
        sd.image("basket1", (632, 282), b1, z=5),
        sd.image("sprinkler", (580, 1140), shower, z=30),
        sd.image("shelf", (150, 580), shelf, z=20),
    ] + bleed.for_backdrop(bathroom, P + "bg.png"))
    _write("P001.json", root, bleed=bleed.names("bg"))


def hosts():
    # The pointers' and the bubbles' host layers sit over the pet: a rubber duck
    # on the rim, and foam round the pet's feet that the shower never rinses.
    duck = _save(art.rubber_duck(), P + "duck.png")
    foam = _save(art.foam_row(), P + "foam.png")
    _write("P001_Public.json", _root([sd.image("duck", (705, 398), duck)]))
    _write("P001_Bubble.json", _root([sd.image("foam", (470, 352), foam)]))


def _story_picture(plot, tag):
    """The pet in the plot's costume on a round sky card, 440 x 440."""
    surf, ctx = draw.canvas(440, 440)
    sky = ["#ffe9a8", "#ffd6e8", "#d9ccff", "#c9f2b0"][plot]
    ctx.arc(220, 220, 206, 0, 6.2832); draw.fill_outline(ctx, draw.hexrgb(sky), 8)
    ctx.save()
    ctx.arc(220, 220, 200, 0, 6.2832); ctx.clip()
    feet, height = 420, 400
    pet_picture.draw_pet(ctx, pet_picture.PETS[tag - 1], 220, feet, height)
    cos = cairo.ImageSurface.create_from_png(core.out_path(P + "clothes/story%02d.png" % (plot + 1)))
    s = height / 480.0 / 1.5
    ctx.translate(220 - 150 * s, feet - 190 * height / 480.0 - 140 * s)
    ctx.scale(s, s)
    ctx.set_source_surface(cos, 0, 0)
    ctx.paint()
    ctx.restore()
    return surf


def stories():
    panel = _save(art.story_card(), P + "storyCard.png")
    close = _save(art.close_button(False), P + "btnClose.png")
    close_s = _save(art.close_button(True), P + "btnClose_s.png")
    for plot in range(PLOTS):
        folder = P + "story%03d/" % (plot + 1)
        heads = [_save(_story_picture(plot, t), folder + "story%03d%s.png" % (plot + 1, PET_LETTERS[t - 1]))
                 for t in range(1, PETS + 1)]
        for t in range(1, PETS + 1):
            _save(art.name_plate(pet_picture.NAMES[t - 1], pet_picture.CARD_COLOURS[t - 1]),
                  folder + "%03d.png" % t)
        # the card sits low and its close button inset, so neither the
        # banner nor the next button covers the close on a 3:4 tablet
        root = _root([
            sd.image("card", (W / 2, 580), panel, scale=0.9, children=[
                sd.image("head", (0, 60), heads[0], z=1),
                sd.image("name", (0, -250), folder + "001.png", z=2),
                sd.button("btnClose", (230, 330), close, pressed=close_s, z=3),
            ]),
        ])
        _write("P001_Story_%d.json" % plot, root)


def _spots(prefix, offsets, seed):
    spot = _save(art.mud_spot(seed), P + "goods/%s.png" % seed)
    return [sd.image("%s_%d" % (prefix, i + 1), _at(o), spot, z=1) for i, o in enumerate(offsets)]


def tools():
    for i in range(10):
        _save(art.tool(i), P + "tool/%03d.png" % (i + 1))
    _save(art.hanger(), P + "hanger.png")
    _save(art.arrowhead(), P + "arrowhead.png")
    _save(art.tick(), "game/common/hook.png")
    _save(art.hand("#3fa7f5"), P + "hand.png")
    for state, name in (("dry", "soap"), ("wet", "soap01"), ("hand", "soap02")):
        _save(art.soap(state), P + "goods/p1/%s.png" % name)
    _save(art.soap_bubble(56, "#bfe6ff"), P + "goods/p1/shampoo/bubble.png")
    _save(art.soap_bubble(48, "#d4ffd0"), P + "goods/p1/mildywash/bubble.png")
    _save(art.soap_bubble(56, "#ffd6e8"), P + "goods/p1/bathwash/bubble/001.png")
    for k in range(5):
        _save(art.music_bubble(k), P + "goods/p1/bathwash/bubble/%03d.png" % (k + 2))
    _write("P001_HeadWash.json", _root(_spots("blot", HEAD_SPOTS, "mud_head")))
    _write("P001_BodyWash.json", _root(_spots("blot", BODY_SPOTS, "mud_body")))
    for plot in range(PLOTS):
        # each story leaves the face dirty in its own places
        offsets = [(x + (plot % 2) * 10 - 5, y + plot * 4) for x, y in FACE_SPOTS]
        _write("P001_FaceWash_%d.json" % plot, _root(_spots("blot", offsets, "mud_face")))


def generate():
    page()
    hosts()
    stories()
    tools()
