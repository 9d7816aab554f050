"""The pets' shared skeleton: bones (with the eye bones "eyel1"/"eyer1", the
face, neck and hat bones the outfit hangs on), slots in draw order including
every clothes and accessory slot, and the default skin placing each part.

Positions are designed in world space (y up, origin between the feet, a pet
about 430 units tall) and turned into parent-relative values here, so the
layout reads as one picture.
Depends on: pet_art (species ear and tail styles).
Never: renames a bone or slot the pages look up (see NAMES_USED).
"""
import pet_art

# bone, parent, world x, world y
BONES = [
    ("root", None, 0, 0),
    ("body", "root", 0, 50),
    ("neck", "body", 0, 215),
    ("head", "neck", 0, 230),
    ("eyel1", "head", -45, 345),
    ("eyer1", "head", 45, 345),
    ("mouth", "head", 0, 276),
    ("clothes_face", "head", 0, 300),
    ("hat", "head", 0, 425),
    ("earl", "head", -80, 410),
    ("earr", "head", 80, 410),
    ("arml1", "body", -62, 190), ("arml2", "arml1", -72, 128), ("arml3", "arml2", -74, 78),
    ("armr1", "body", 62, 190), ("armr2", "armr1", 72, 128), ("armr3", "armr2", 74, 78),
    ("legl", "body", -48, 50), ("legr", "body", 48, 50),
    ("tail", "body", 70, 90),
]

CLOTHES = ["clothes_shangyi_arml1", "clothes_shangyi_arml2", "clothes_shangyi_arml3",
           "clothes_shangyi_armr1", "clothes_shangyi_armr2", "clothes_shangyi_armr3",
           "clothes_shangyi_body", "clothes_shangyi_body_b",
           "clothes_shangyi_Bottoms", "clothes_shangyi_Bottoms_b"]
ACCESSORIES = ["clothes_peijian_arml1", "clothes_peijian_arml2", "clothes_peijian_arml3",
               "clothes_peijian_armr1", "clothes_peijian_armr2", "clothes_peijian_armr3",
               "clothes_peijian_neck", "clothes_peijian_face"]
HAT = "clothes_maozi"


def bones_json(world_bones):
    """(name, parent, world x, world y) rows -> bone entries with positions
    relative to the parent (no setup rotations, so a difference is enough)."""
    world = {b[0]: (b[2], b[3]) for b in world_bones}
    out = []
    for name, parent, x, y in world_bones:
        b = {"name": name}
        if parent:
            px, py = world[parent]
            b.update(parent=parent, x=x - px, y=y - py)
        out.append(b)
    return out


def prop_skeleton(world_bones, slots, sizes, animations, hash_text, alternates=None):
    """A small skeleton for a non-pet prop. slots: (slot, bone, region, x, y)
    with the picture centre at (x, y) in world space; sizes: region -> (w, h);
    alternates: slot -> further regions shown in the same place by animations."""
    world = {b[0]: (b[2], b[3]) for b in world_bones}
    out_slots, attachments = [], {}
    for slot, bone, region, x, y in slots:
        bx, by = world[bone]
        w, h = sizes[region]
        out_slots.append({"name": slot, "bone": bone, "attachment": region})
        attachments.setdefault(slot, {})[region] = {"x": x - bx, "y": y - by, "width": w, "height": h}
        for alt in (alternates or {}).get(slot, []):
            aw, ah = sizes[alt]
            attachments[slot][alt] = {"x": x - bx, "y": y - by, "width": aw, "height": ah}
    xs = [abs(x) + sizes[r][0] / 2 for _, _, r, x, _ in slots]
    ys = [y + sizes[r][1] / 2 for _, _, r, _, y in slots]
    return {
        "skeleton": {"width": round(2 * max(xs)), "height": round(max(ys)), "hash": hash_text},
        "bones": bones_json(world_bones),
        "slots": out_slots,
        "skins": [{"name": "default", "attachments": attachments}],
        "events": {},
        "animations": animations,
    }


def _piece(side, n):
    # upper arm, forearm, paw: world centres relative to their bone
    return {"1": (-8 * side, -32, 46, 78), "2": (0, -28, 42, 68), "3": (-2 * side, -16, 56, 42)}[n]


def _layout(species):
    """slot -> (bone, attachment name, region, x, y, w, h), in draw order."""
    st = pet_art.SPECIES[species]
    ear = {"floppy": (-22, -58, 80, 120), "pointy": (0, 30, 84, 96), "round": (-10, -5, 76, 76),
           "long": (0, 70, 70, 170), "none": (0, 0, 8, 8)}[st["ears"]]
    out = [("tail", "tail", "tail", "tail", 40, 30, 110, 110)]
    if species == "tortoise":
        out.append(("shell", "body", "shell", "shell", 0, 95, 230, 210))
    out += [("clothes_shangyi_body_b", "body", None, None, 0, 90, 180, 200),
            ("clothes_shangyi_Bottoms_b", "body", None, None, 0, 30, 180, 90),
            ("legl", "legl", "leg", "leg", -4, -22, 74, 58),
            ("legr", "legr", "leg", "leg", 4, -22, 74, 58),
            ("body", "body", "body", "body", 0, 90, 180, 200),
            ("clothes_shangyi_Bottoms", "body", None, None, 0, 30, 180, 90),
            ("clothes_shangyi_body", "body", None, None, 0, 90, 180, 200),
            ("clothes_peijian_neck", "neck", None, None, 0, -10, 120, 50)]
    for side, s in (("l", -1), ("r", 1)):
        for n in "123":
            x, y, w, h = _piece(s, n)
            bone = "arm%s%s" % (side, n)
            out.append((bone, bone, "arm" + n, "arm" + n, x, y, w, h))
            out.append(("clothes_shangyi_" + bone, bone, None, None, x, y, w, h))
            out.append(("clothes_peijian_" + bone, bone, None, None, x, y, w, h))
    for side, s in (("l", -1), ("r", 1)):
        out.append(("ear" + side, "ear" + side, "ear" + side, "ear" + side, -ear[0] * s, ear[1], ear[2], ear[3]))
    out += [("head", "head", "head", "head", 0, 100, 250, 230),
            ("eyel", "eyel1", "eye", "eye", 0, 0) + pet_art.EYE_SIZE,
            ("eyer", "eyer1", "eye", "eye", 0, 0) + pet_art.EYE_SIZE,
            ("mouth", "mouth", "mouth_smile", "mouth_smile", 0, -6, 70, 50),
            # glasses and masks cover the eyes, which sit 45 above the face bone
            ("clothes_peijian_face", "clothes_face", None, None, 0, 45, 160, 80),
            (HAT, "hat", None, None, 0, 40, 200, 140)]
    return out


def skeleton(species, animations, hash_text):
    """The whole skeleton JSON document as a dict."""
    bones = bones_json(BONES)
    slots, attachments = [], {}
    for slot, bone, att, region, x, y, w, h in _layout(species):
        if att is None:
            # an empty picture that holds the placement until clothes are put on
            att, region = slot, "tihuan"
        slots.append({"name": slot, "bone": bone, "attachment": att})
        attachments.setdefault(slot, {})[att] = {"path": region, "x": x, "y": y, "width": w, "height": h}
    # alternative faces for blinks, laughs and frowns
    for eye_slot in ("eyel", "eyer"):
        attachments[eye_slot]["eye_closed"] = {"path": "eye_closed", "width": pet_art.EYE_SIZE[0],
                                                "height": pet_art.EYE_SIZE[1]}
    for kind in ("mouth_open", "mouth_sad"):
        attachments["mouth"][kind] = {"path": kind, "y": -14, "width": 70, "height": 50}
    return {
        "skeleton": {"width": 300, "height": 460, "hash": hash_text},
        "bones": bones,
        "slots": slots,
        "skins": [{"name": "default", "attachments": attachments}],
        "events": {},
        "animations": animations,
    }
