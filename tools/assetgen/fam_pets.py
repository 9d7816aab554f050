"""The six pets as skeletons: part pictures packed into one atlas page per pet
and family, and the skeleton JSON on the shared rig, for every family the pages
load: the dressed pet (game/skeleton/pet/), the care-room and spa pets
(dog2/, cat2/, ..., palm2/ for the raccoon) and the home page's three animals
(zhujiemian/).

Depends on: pet_art, rig, pet_anims, atlas, core.
Never: writes a skeleton whose atlas lacks a region it names (checked here).
"""
import core
import atlas
import pet_anims
import pet_art
import rig

PETS = ["dog", "cat", "monkey", "rabbit", "tortoise", "raccoon"]
# family folder -> pet -> file stem
FAMILIES = {
    "game/skeleton/pet": {p: p for p in PETS},
    "game/skeleton/care": {"dog": "dog2/dog", "cat": "cat2/cat", "monkey": "monkey2/monkey",
                           "rabbit": "rabbit2/rabbit2", "tortoise": "tortoise2/tortoise",
                           "raccoon": "palm2/palm"},
    "game/skeleton/zhujiemian": {"cat": "cat", "rabbit": "rabbit", "tortoise": "tortoise"},
}
# The home page's three animals stand between Play and the title inside the
# band every screen shows, so they are drawn smaller (their root bone's scale).
FAMILY_SCALE = {"game/skeleton/zhujiemian": 0.8}


def _stem(family, pet):
    if family == "game/skeleton/care":
        return "game/skeleton/" + FAMILIES[family][pet]
    return family + "/" + FAMILIES[family][pet]


def _regions_used(doc):
    out = set()
    for skin in doc["skins"]:
        for atts in skin["attachments"].values():
            for name, a in atts.items():
                out.add(a.get("path", name))
    return out


def generate():
    anims = pet_anims.build()
    for family in FAMILIES:
        for pet in FAMILIES[family]:
            stem = _stem(family, pet)
            parts = pet_art.parts(pet)
            doc = rig.skeleton(pet, anims, "%s-%s" % (family.rsplit("/", 1)[-1], pet))
            if family in FAMILY_SCALE:
                doc["bones"][0].update(scaleX=FAMILY_SCALE[family], scaleY=FAMILY_SCALE[family])
            missing = _regions_used(doc) - set(parts)
            if missing:
                raise SystemExit("assetgen: %s names regions the atlas lacks: %s" % (stem, sorted(missing)))
            atlas.write(stem + ".atlas", stem + ".png", parts, {"pet": pet})
            core.write_json(stem + ".json", doc, "skeleton", atlas=stem + ".atlas",
                            bones=[b["name"] for b in doc["bones"]],
                            slots=[s["name"] for s in doc["slots"]],
                            skins=[s["name"] for s in doc["skins"]],
                            animations=sorted(doc["animations"]), events=sorted(doc["events"]),
                            pet=pet)
