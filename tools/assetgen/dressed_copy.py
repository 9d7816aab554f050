#!/usr/bin/env python3
"""Writes the six pets, each in an outfit, into a separate folder, so the
engine's own skeleton renderer (host/tools/pet_showcase) can draw them dressed:
every worn picture becomes a region of the pet's atlas and the slot's setup
attachment points at it, keeping its place and size, which is what the game's
run-time slot pictures do.

    python3 tools/assetgen/dressed_copy.py /tmp/dressed [PET=HAT,CLOTHES,ACCESSORY ...]
    PETCARE_ASSETS=/tmp/dressed EGL_PLATFORM=surfaceless build/NAME/host/tools/pet_showcase/pet_showcase --out dressed.png

Depends on: pycairo, rig, pet_art, pet_anims, atlas, fam_dress (the outfit's pictures), core.
Never: writes inside assets/ (the folder given must be another one).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import needs  # noqa: E402

needs.ensure()
import cairo  # noqa: E402

import atlas  # noqa: E402
import core  # noqa: E402
import fam_dress  # noqa: E402
import pet_anims  # noqa: E402
import pet_art  # noqa: E402
import rig  # noqa: E402

# pet -> (hat, clothes item, accessory item)
OUTFITS = {"dog": (1, 2, 2), "cat": (2, 3, 19), "monkey": (6, 9, 13), "rabbit": (14, 5, 21),
           "tortoise": (15, 13, 20), "raccoon": (10, 11, 18)}


def dress(pet, outfit, source, anims):
    parts = pet_art.parts(pet)
    doc = rig.skeleton(pet, anims, "dressed-" + pet)
    atts = doc["skins"][0]["attachments"]
    for slot, rel in fam_dress.worn_pictures(*outfit).items():
        region = "worn_" + slot
        parts[region] = cairo.ImageSurface.create_from_png(os.path.join(source, rel))
        atts[slot][slot]["path"] = region
    stem = "game/skeleton/pet/" + pet
    atlas.write(stem + ".atlas", stem + ".png", parts)
    core.write_json(stem + ".json", doc)


def main(argv):
    if not argv:
        print(__doc__)
        return 2
    out = os.path.abspath(argv[0])
    source = core.ASSETS
    if os.path.realpath(out) == os.path.realpath(source):
        print("dressed_copy: the copy must go elsewhere than assets/")
        return 2
    outfits = dict(OUTFITS)
    for a in argv[1:]:
        pet, numbers = a.split("=", 1)
        outfits[pet] = tuple(int(n) for n in numbers.split(","))
    core.ASSETS = out
    anims = pet_anims.build()
    for pet, outfit in outfits.items():
        dress(pet, outfit, source, anims)
    print("dressed_copy: %d pets -> %s" % (len(outfits), out))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
