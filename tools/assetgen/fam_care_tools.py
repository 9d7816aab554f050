"""The care room's direct tools and mini-games: the gloves' litter scenes (one
per story plot, each item with its own hint arrow), the tissue's gum spots and
the haircut's stray tufts (one scene per pet), the magnifier's lice on the pet
and the six lice hunts, the paws with long nails and the two nail-trimming
windows (the tortoise has its own foot), and every picture they name.

Layout as in fam_care: design points of the 768 x 1363 area, y up, root panels
anchored at (0, 0); the pet's mark is fam_care.ANIMAL, and everything placed on
the pet is an offset from it.
Depends on: care_tools_art, fam_care (the pet's mark; the hint arrow and close
button pictures are its), scenedoc, draw, core.
Never: renames a key or target prefix the tools look up (KEYS), or names a
picture that no family makes.
"""
import care_tools_art as art
import core
import draw
import fam_care
import safearea
import scenedoc as sd

J, P = "game/json/", "game/P001/"
W, H = fam_care.W, fam_care.H
PETS, PLOTS = fam_care.PETS, fam_care.PLOTS
ARROW = P + "arrowhead.png"
CLOSE, CLOSE_S = P + "btnClose.png", P + "btnClose_s.png"
# The game windows' close button: at the panel's corner, yet wholly inside the
# width a 21:9 phone shows (x 92..676).
CLOSE_AT = (615, 1040)
CLIP = P + "goods/p1/nailclippers/"

KEYS = {
    "P001_Magnifier.json": {"pointer": "ImageView"},
    "P001_Finger_Game.json": {"hands": "ImageView", "knife": "ImageView", "btnClose": "Button"},
    "P001_Finger_Game_Tortoise.json": {"knife": "ImageView", "btnClose": "Button"},
}
for _p in range(PLOTS):
    KEYS["P001_Gloves_%d.json" % _p] = {}
for _t in range(PETS):
    KEYS["P001_Tissue_%d.json" % _t] = {}
    KEYS["P001_Haircut_%d.json" % _t] = {}
    KEYS["P001_Finger_%d.json" % _t] = {}
    KEYS["P001_Magnifier_Game_%d.json" % _t] = {"btnClose": "Button"}

# the prefixes of the tools' targets, which a child must see in every screen's band
TARGETS = ("rubbish", "gum", "hair", "louse", "hands")
# litter on the floor, the tub's rim and the pet: (x, y) on screen, kind
LITTER = [((300, 240), 0), ((560, 215), 1), ((340, 395), 2), ((370, 985), 3), ((430, 230), 4), ((520, 300), 5)]
GUM = [(-75, -195), (70, -185), (140, -300), (-125, -80), (130, -70)]
TUFTS = [(-165, 30), (165, 30), (-150, 110), (150, 110), (10, 215)]
LICE = [(-110, 150), (-30, 185), (60, 165), (130, 105), (-150, 50), (150, 20)]
PAWS = [(-105, -350), (107, -350)]
HUNT_COLUMNS = [159, 309, 459, 609]
HUNT_ROWS = [405, 615, 825]
# the trimming window: the paw's centre, its toes (from the paw picture) and the tortoise's
PAW_CENTRE = (384, 620)
TORTOISE_TOES = [(150, 140), (220, 140), (290, 140)]


def _write(name, root):
    keys = KEYS[name]
    doc = sd.document(root)
    have = sd.widget_names(doc)
    wrong = {k: v for k, v in keys.items() if have.get(k) != v}
    if wrong:
        raise SystemExit("assetgen: %s lacks the keys %s" % (name, sorted(wrong)))
    # the targets on the pet and in the room (the mini-game windows are fitted
    # to the screen by the page code, so only the room's own scenes are measured)
    targets = [n for n in have if n.split("_")[0] in TARGETS] if "_Game" not in name else []
    layout = {"controls": sorted(targets), "reserved": safearea.PLAY_PAGE_CHROME} if targets else {}
    core.write_json(J + name, doc, "scene", keys=keys, animations=[], **layout)


def _save(surf, rel):
    draw.save(surf, rel)
    return rel


def _root(children):
    return sd.panel("root", (0, 0), (W, H), anchor=(0, 0), children=children)


def _on_pet(offset, tag=1):
    # the pets share one rig; the small ones stand a little lower in the tub
    drop = {3: 6, 5: 10}.get(tag, 0)
    return (fam_care.ANIMAL[0] + offset[0], fam_care.ANIMAL[1] + offset[1] - drop)


def gloves():
    _save(art.glove("idle"), P + "goods/p2/glove.png")
    _save(art.glove("open"), P + "glove01.png")
    _save(art.glove("grab"), P + "glove02.png")
    _save(art.bin_picture(), P + "goods/bin001.png")
    items = [_save(art.litter(k), P + "goods/p2/litter/%03d.png" % (k + 1)) for k in range(6)]
    for plot in range(PLOTS):
        chosen = [LITTER[(plot + k) % len(LITTER)] for k in range(4)]
        children = []
        for i, (pos, kind) in enumerate(chosen):
            # the item's own arrow, pointing at it from the upper left
            arrow = sd.image("arrow_%d" % (i + 1), (-40, 40), ARROW, rotation=45)
            children.append(sd.image("rubbish_%d" % (i + 1), pos, items[kind], z=2, children=[arrow]))
        _write("P001_Gloves_%d.json" % plot, _root(children))


def tissue():
    _save(art.tissue(), P + "Tissue.png")
    spot = _save(art.gum("gum"), P + "goods/p2/gum.png")
    for t in range(1, PETS + 1):
        shift = (t % 3) * 6 - 6
        spots = [sd.image("gum_%d" % (i + 1), _on_pet((x + shift, y), t), spot, z=1) for i, (x, y) in enumerate(GUM)]
        _write("P001_Tissue_%d.json" % (t - 1), _root(spots))


def haircut():
    _save(art.scissors(False), P + "goods/p2/scissor.png")
    _save(art.scissors(True), P + "goods/p2/scissor02.png")
    for t in range(1, PETS + 1):
        pictures = [_save(art.tuft(t, k), P + "goods/p2/hair/%03d_%d.png" % (t, k + 1)) for k in range(3)]
        tufts = [sd.image("hair_%d" % (i + 1), _on_pet(o, t), pictures[i % 3], z=1) for i, o in enumerate(TUFTS)]
        _write("P001_Haircut_%d.json" % (t - 1), _root(tufts))


def magnifier():
    _save(art.magnifier(), P + "goods/p2/mirror.png")
    on_pet = _save(art.louse(False, 40), P + "hair/louse_small.png")
    louse = _save(art.louse(False, 96), P + "hair/louse.png")
    _save(art.louse(True, 96), P + "hair/louse02.png")
    lice = [sd.image("louse_%d" % (i + 1), _on_pet(o), on_pet, z=2) for i, o in enumerate(LICE)]
    pointer = sd.image("pointer", _on_pet((-170, 190)), ARROW, rotation=-30, scale=1.6, z=3)
    _write("P001_Magnifier.json", _root(lice + [pointer]))
    for t in range(1, PETS + 1):
        bg = _save(art.fur_panel(t), P + "hair/fur%03d.png" % t)
        front = _save(art.hiding_tuft(t), P + "hair/tuft%03d.png" % t)
        children = [sd.image("bg", (W / 2, 700), bg)]
        n = 0
        for row, y in enumerate(HUNT_ROWS):
            for col, x in enumerate(HUNT_COLUMNS):
                n += 1
                children.append(sd.image("louse_%d" % n, (x, y), louse, z=2 + row * 3))
                children.append(sd.image("tuft_%d" % n, (x, y), front, z=3 + row * 3))
        children.append(sd.button("btnClose", CLOSE_AT, CLOSE, pressed=CLOSE_S, z=20))
        _write("P001_Magnifier_Game_%d.json" % (t - 1), _root(children))


def _nail_widgets(places, picture, area):
    out = []
    for i, (x, y, tilt) in enumerate(places):
        col = sd.image("col_%d" % (i + 1), (0, -12), area, visible=False)
        out.append(sd.image("fingernail_%d" % (i + 1), (x, y), picture, z=1, rotation=tilt, children=[col]))
    return out


def finger():
    _save(art.clipper("hand"), CLIP + "nailclippers.png")
    _save(art.clipper("cut"), CLIP + "nailclippers02.png")
    knife = _save(art.clipper("open"), CLIP + "nailclippers03.png")
    nail = _save(art.nail(), CLIP + "nail.png")
    area = fam_care.transparent(40, 44, CLIP + "col.png")
    for t in range(1, PETS + 1):
        claws = _save(art.long_claws(t), CLIP + "claws%03d.png" % t)
        paws = [sd.image("hands_%d" % (i + 1), _on_pet(o, t), claws, z=1) for i, o in enumerate(PAWS)]
        _write("P001_Finger_%d.json" % (t - 1), _root(paws))
        _save(art.paw(t), CLIP + "hand/%03d.png" % t)
    panel = _save(art.game_panel("#ffb347", "Trim the nails!"), CLIP + "panel.png")
    left, top = PAW_CENTRE[0] - 210, PAW_CENTRE[1] + 210
    toes = [(left + x, top - y + 38 + 40, tilt) for (x, y), tilt in zip(art.TOES, (-18, -6, 6, 18))]
    common = [sd.image("bg", (W / 2, 700), panel),
              sd.image("knife", (585, 470), knife, z=10),
              sd.button("btnClose", CLOSE_AT, CLOSE, pressed=CLOSE_S, z=20)]
    _write("P001_Finger_Game.json",
           _root(common + [sd.image("hands", PAW_CENTRE, CLIP + "hand/001.png", z=2)] + _nail_widgets(toes, nail, area)))
    foot = _save(art.tortoise_foot(), CLIP + "hand/tortoise.png")
    left, top = PAW_CENTRE[0] - 220, PAW_CENTRE[1] + 200
    toes = [(left + x, top - y + 22 + 40, tilt) for (x, y), tilt in zip(TORTOISE_TOES, (-10, 0, 10))]
    _write("P001_Finger_Game_Tortoise.json",
           _root(common + [sd.image("foot", PAW_CENTRE, foot, z=2)] + _nail_widgets(toes, nail, area)))


def generate():
    gloves()
    tissue()
    haircut()
    magnifier()
    finger()
