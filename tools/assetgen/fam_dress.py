"""The dressed pet's pictures and scene: the model scene (a 300 x 460 panel
holding the "chooseAnimal" placeholder the model swaps for the skeleton), the
26 hats, every clothes and accessory piece the page's file table names, the
empty "000tihuan.png" of every slot folder and the round list icons of the
three wardrobe tabs.

Every piece is drawn at the size of the skeleton slot it is shown in, read from
the pets' rig, because the game stretches a slot picture over the place of the
slot's setup picture: a piece of another shape would come out squashed.
Depends on: rig (slot places), dress_hats, dress_art, dress_accessories,
scenedoc, draw, core.
Never: makes a piece the file table does not name, lets a picture's size
differ from its slot's, or saves a blank piece (the run stops).
"""
import core
import draw
import dress_accessories
import dress_art
import dress_hats
import pet_art
import rig
import scenedoc as sd

ROOT = "game/P003/choosePage/"
HATS = ROOT + "clothes/maozi/"
CLOTHES = ROOT + "clothes/shangyi/"
ACCESSORIES = ROOT + "clothes/peijian/"
EMPTY = "000tihuan.png"
ITEMS = range(1, 27)
ICON_DIRS = {"hats": ROOT + "classify002/icon/", "clothes": ROOT + "classify003/icon/",
             "accessories": ROOT + "classify004/icon/"}
MODEL_SCENE = "game/json/model.json"
MODEL_KEYS = {"chooseAnimal": "ImageView"}

from dress_tables import ACCESSORY_FILES, CLOTHES_FILES  # noqa: E402

# a folder's skeleton slot ("body" of the accessories is drawn in the neck slot)
CLOTHES_SLOT = "clothes_shangyi_%s"
ACCESSORY_SLOT = {f: ("clothes_peijian_neck" if f == "body" else "clothes_peijian_" + f) for f in ACCESSORY_FILES}


def slot_places():
    """slot -> (world x, world y, width, height) of its setup picture, the same
    on every pet (checked), in the skeleton's draw order."""
    world = {b[0]: (b[2], b[3]) for b in rig.BONES}
    places = None
    for species in pet_art.SPECIES:
        doc = rig.skeleton(species, {}, "")
        att = doc["skins"][0]["attachments"]
        mine = {}
        for s in doc["slots"]:
            if s["name"].startswith("clothes_"):
                a = att[s["name"]][s["attachment"]]
                bx, by = world[s["bone"]]
                mine[s["name"]] = (bx + a.get("x", 0), by + a.get("y", 0), a["width"], a["height"])
        if places is not None and mine != places:
            raise SystemExit("assetgen: the %s's clothes slots differ from the other pets'" % species)
        places = mine
    return places


def worn_pictures(hat=0, clothes=0, accessory=0):
    """skeleton slot -> picture path of an outfit (item numbers; 0 for none),
    every piece of each item in its slot, as the page puts them on."""
    out = {rig.HAT: "%s%03d.png" % (HATS, hat)} if hat else {}
    for item, base, table, slot_of in ((clothes, CLOTHES, CLOTHES_FILES, lambda f: CLOTHES_SLOT % f),
                                       (accessory, ACCESSORIES, ACCESSORY_FILES, ACCESSORY_SLOT.get)):
        for folder, names in table.items():
            for stem in names.split():
                if item and stem.startswith("%03d" % item):
                    out[slot_of(folder)] = "%s%s/%s.png" % (base, folder, stem)
    return out


def _save(surf, rel, size, **details):
    if (surf.get_width(), surf.get_height()) != tuple(size):
        raise SystemExit("assetgen: %s is %dx%d, its slot %dx%d" % (rel, surf.get_width(), surf.get_height(),
                                                                    size[0], size[1]))
    x0, y0, x1, y1 = dress_art.ink_box(surf, 0, 0, 1, 1)
    if x0 == x1 or y0 == y1:
        raise SystemExit("assetgen: %s came out blank (its painter drew nothing)" % rel)
    draw.save(surf, rel, **details)


def _empty(folder):
    surf, _ = draw.canvas(4, 4)
    draw.save(surf, folder + EMPTY, transparent=True)


def _pieces(base, table, slot_of, painter, places):
    """Draws every piece of the table; returns item -> [(surface, x, y, w, h)]
    in the skeleton's draw order, for the icons."""
    order = list(places)
    worn = {}
    for folder, names in table.items():
        _empty(base + folder + "/")
        x, y, w, h = places[slot_of(folder)]
        for stem in names.split():
            item = int(stem[:3])
            surf = painter(item, folder, (w, h))
            _save(surf, "%s%s/%s.png" % (base, folder, stem), (w, h), item=item)
            worn.setdefault(item, []).append((order.index(slot_of(folder)), (surf, x, y, w, h)))
    return {item: [p for _, p in sorted(pieces, key=lambda t: t[0])] for item, pieces in worn.items()}


def _icons(category, placed_of, ring):
    for n in ITEMS:
        _save(dress_art.icon(placed_of(n), draw.hexrgb(ring)), "%s%03d.png" % (ICON_DIRS[category], n),
              (dress_art.ICON, dress_art.ICON), item=n)


def model_scene():
    root = sd.panel("root", (0, 0), (300, 460), anchor=(0, 0), children=[
        sd.image("chooseAnimal", (150, 230), ICON_DIRS["hats"] + "001.png")])
    doc = sd.document(root, design=(300, 460))
    if sd.widget_names(doc) != MODEL_KEYS:
        raise SystemExit("assetgen: %s must hold exactly %s" % (MODEL_SCENE, MODEL_KEYS))
    core.write_json(MODEL_SCENE, doc, "scene", keys=MODEL_KEYS, animations=[])


def generate():
    places = slot_places()
    hx, hy, hw, hh = places[rig.HAT]
    _empty(HATS)
    hats = {}
    for n in ITEMS:
        surf = dress_hats.hat(n, (hw, hh))
        _save(surf, "%s%03d.png" % (HATS, n), (hw, hh), item=n)
        hats[n] = [(surf, hx, hy, hw, hh)]
    clothes = _pieces(CLOTHES, CLOTHES_FILES, lambda f: CLOTHES_SLOT % f, dress_art.piece, places)
    extras = _pieces(ACCESSORIES, ACCESSORY_FILES, ACCESSORY_SLOT.get, dress_accessories.piece, places)
    missing = [n for n in ITEMS if n not in clothes or n not in extras]
    if missing:
        raise SystemExit("assetgen: items %s have no clothes or no accessory piece" % missing)
    _icons("hats", hats.get, "#ffb3cf")
    _icons("clothes", clothes.get, "#9ad0ff")
    _icons("accessories", extras.get, "#c9f2a8")
    model_scene()
