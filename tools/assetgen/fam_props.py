"""The non-pet skeletons: the spit splash (koushui), the win badge (win), the
bacteria battle's germ, guard and glow ball with the beams' frame pictures
(xijunANDshibing), the show stage's props (bird, two flowers, sun, dolphin, sea
lion) and the four fruit pastes of the face mask (facialMask1..4).

Each prop is a few bones laid out in world space (y up), its parts from
prop_art, and animations named as the pages play them.
Depends on: prop_art, rig, pet_anims (Anim), atlas, skelcheck, core, draw.
Never: writes a skeleton that fails the format check (the run stops).
"""
import atlas
import core
import draw
import prop_art as art
import rig
import skelcheck
from pet_anims import Anim

H = draw.hexrgb


def _pulse(a, bone, T, k=1.08, n=2):
    keys = [(0, 1, 1)]
    for i in range(n):
        keys += [(T * (i + 0.5) / n, k, k), (T * (i + 1) / n, 1, 1)]
    return a.scale(bone, *keys)


def koushui():
    parts = {"drop": art.drop()}
    bones = [("root", None, 0, 0)] + [("drop%d" % i, "root", 0, 0) for i in range(1, 4)]
    slots = [("drop%d" % i, "drop%d" % i, "drop", 0, 0) for i in range(1, 4)]
    a = Anim()
    for i, (dx, up) in enumerate(((-40, 50), (0, 70), (40, 45)), start=1):
        a.move("drop%d" % i, (0, 0, 0), (0.3, dx, up), (0.8, dx * 1.6, -40))
        a.colour("drop%d" % i, (0, "ffffffff"), (0.55, "ffffffff"), (0.8, "ffffff00"))
    return parts, bones, slots, {"aniIdle": a.done()}


def win():
    parts = {"badge": art.badge(), "rays": art.rays()}
    bones = [("root", None, 0, 0), ("rays", "root", 0, 150), ("badge", "root", 0, 150)]
    slots = [("rays", "rays", "rays", 0, 150), ("badge", "badge", "badge", 0, 150)]
    a = Anim().scale("badge", (0, 0.1, 0.1), (0.35, 1.25, 1.25), (0.55, 0.95, 0.95), (0.7, 1, 1))
    a.rot("badge", (0, -30), (0.35, 8), (0.7, 0)).rot("rays", (0, 0), (1.4, -120))
    a.colour("rays", (0, "ffffff00"), (0.35, "ffffffff"), (1.4, "ffffff80"))
    return parts, bones, slots, {"aniwin": a.done()}


def fighter(kind):
    """The germ (left, attacks rightwards) and the guard (right, leftwards); the
    body's centre stands 110 above the root."""
    germ = kind == "xijun"
    side = 1 if germ else -1
    body = art.germ_body() if germ else art.guard_body()
    parts = {"body": body, "eyel": art.cheeky_eye(1) if germ else art.smile_eye(),
             "eyer": art.cheeky_eye(-1) if germ else art.smile_eye(),
             "mouth": art.grin() if germ else art.small_mouth("open")}
    eye_y, mouth_y, eye_dx = (130, 80, 34) if germ else (118, 88, 30)
    bones = [("root", None, 0, 0), ("body", "root", 0, 110), ("eyel", "body", -eye_dx, eye_y),
             ("eyer", "body", eye_dx, eye_y), ("mouth", "body", 0, mouth_y)]
    slots = [("body", "body", "body", 0, 110), ("eyel", "eyel", "eyel", -eye_dx, eye_y),
             ("eyer", "eyer", "eyer", eye_dx, eye_y), ("mouth", "mouth", "mouth", 0, mouth_y)]
    if not germ:
        parts["shield"] = art.shield()
        bones.append(("shield", "body", -86, 70))
        slots.append(("shield", "shield", "shield", -86, 70))
    idle = _pulse(Anim(), "body", 1.2, 1.04).done()
    attack = Anim().move("body", (0, 0, 0), (0.15, 18 * side, 0), (0.3, 0, 0), (0.45, 18 * side, 0), (0.6, 0, 0))
    attack.scale("body", (0, 1, 1), (0.15, 1.08, 0.94), (0.3, 1, 1), (0.45, 1.08, 0.94), (0.6, 1, 1))
    hit = Anim().move("body", (0, 0, 0), (0.1, -30 * side, 6), (0.6, -10 * side, 0), (1.0, 0, 0))
    hit.rot("body", (0, 0), (0.1, 15 * side), (0.25, -12 * side), (0.4, 8 * side), (0.6, 0))
    hit.colour("body", (0, "ffffffff"), (0.1, "ff8080ff"), (0.6, "ffffffff"))
    return parts, bones, slots, {"aniIdle": idle, "aniAttack02": attack.done(), "aniAttack03": hit.done()}


def glow():
    parts = {"ball": art.glow_ball()}
    bones = [("root", None, 0, 0), ("ball", "root", 0, 0)]
    slots = [("ball", "ball", "ball", 0, 0)]
    a = _pulse(Anim(), "ball", 0.8, 1.15).rot("ball", (0, 0), (0.8, 180))
    return parts, bones, slots, {"aniIdle": a.done()}


def bird():
    parts = {"body": art.bird_body(), "wing": art.wing(), "note": art.note()}
    bones = [("root", None, 0, 0), ("body", "root", 0, 50), ("wing", "body", -10, 60), ("note", "body", 60, 90)]
    slots = [("body", "body", "body", 0, 50), ("wing", "wing", "wing", -10, 58), ("note", "note", "note", 60, 100)]
    flap = Anim().rot("wing", (0, 0), (0.2, 30), (0.4, 0), (0.6, 30), (0.8, 0))
    idle = flap.move("body", (0, 0, 0), (0.4, 0, 6), (0.8, 0, 0)).colour("note", (0, "ffffff00"), (0.8, "ffffff00")).done()
    song = Anim().rot("body", (0, 0), (0.3, 10), (0.9, 10), (1.2, 0))
    song.move("note", (0, 0, 0), (1.2, 30, 60)).scale("note", (0, 0.5, 0.5), (0.4, 1.2, 1.2), (1.2, 1, 1))
    song.colour("note", (0, "ffffffff"), (0.9, "ffffffff"), (1.2, "ffffff00"))
    return parts, bones, slots, {"aniIdle": idle, "aniSong": song.done()}


def flower(petal):
    parts = {"stem": art.stem(), "head": art.flower_head(petal)}
    bones = [("root", None, 0, 0), ("stem", "root", 0, 0), ("head", "stem", 0, 125)]
    slots = [("stem", "stem", "stem", 0, 65), ("head", "head", "head", 0, 130)]
    idle = Anim().rot("stem", (0, 0), (1.0, 3), (2.0, 0)).rot("head", (0, 0), (1.0, -4), (2.0, 0)).done()
    swing = Anim().rot("stem", (0, 0), (0.25, 12), (0.5, -10), (0.75, 8), (1.0, 0))
    swing.rot("head", (0, 0), (0.25, -15), (0.5, 12), (0.75, -8), (1.0, 0))
    return parts, bones, slots, {"aniIdle": idle, "aniSwing": swing.done()}


def sun():
    parts = {"rays": art.sun_rays(), "face": art.sun_face(),
             "mouth_smile": art.small_mouth("smile"), "mouth_open": art.small_mouth("open")}
    bones = [("root", None, 0, 0), ("rays", "root", 0, 0), ("face", "root", 0, 0), ("mouth", "face", 0, -25)]
    slots = [("rays", "rays", "rays", 0, 0), ("face", "face", "face", 0, 0),
             ("mouth", "mouth", "mouth_smile", 0, -25)]
    idle = Anim().rot("rays", (0, 0), (4.0, -90)).done()
    smile = _pulse(Anim(), "face", 1.0, 1.12).rot("rays", (0, 0), (1.0, -60))
    smile.face("mouth", (0, "mouth_open"), (0.9, "mouth_smile"))
    return parts, bones, slots, {"aniIdle": idle, "aniSmile": smile.done()}, {"mouth": ["mouth_open"]}


def dolphin():
    parts = {"body": art.dolphin(), "fluke": art.fluke()}
    bones = [("root", None, 0, 0), ("body", "root", 0, 0), ("fluke", "body", -110, 10)]
    slots = [("fluke", "fluke", "fluke", -130, 12), ("body", "body", "body", 0, 0)]
    idle = Anim().rot("fluke", (0, 0), (0.5, 15), (1.0, 0)).move("body", (0, 0, 0), (0.5, 0, 5), (1.0, 0, 0)).done()
    jump = Anim().move("body", (0, 0, -120), (0.6, 0, 160), (1.2, 0, -140))
    jump.rot("body", (0, 40), (0.6, 0), (1.2, -50)).rot("fluke", (0, 0), (0.3, 20), (0.6, -10), (1.2, 0))
    return parts, bones, slots, {"aniIdle": idle, "aniJump": jump.done()}


def sealion():
    parts = {"body": art.sealion_body(), "head": art.sealion_head(), "ball": art.ball()}
    bones = [("root", None, 0, 0), ("body", "root", 0, 0), ("head", "body", 0, 170), ("ball", "head", 0, 245)]
    slots = [("body", "body", "body", 0, 85), ("head", "head", "head", 0, 180), ("ball", "ball", "ball", 0, 245)]
    idle = Anim().rot("head", (0, 0), (0.8, 5), (1.6, 0)).rot("ball", (0, 0), (1.6, 90)).done()
    bop = Anim().rot("head", (0, 0), (0.2, -10), (0.4, 0)).move("ball", (0, 0, 0), (0.5, 0, 120), (1.0, 0, 0))
    bop.rot("ball", (0, 0), (1.0, 360)).scale("body", (0, 1, 1), (0.15, 1.04, 0.95), (0.4, 1, 1))
    return parts, bones, slots, {"aniIdle": idle, "aniHead": bop.done()}


FRUIT = {1: "#ff6f7d", 2: "#ffd23f", 3: "#7ed957", 4: "#c38cff"}   # strawberry, banana, kiwi, grape


def fruit_paste(k):
    rgb = H(FRUIT[k])
    parts = {"paste": art.paste(rgb), "chunk": art.chunk(rgb), "stirrer": art.stirrer()}
    bones = [("root", None, 0, 0), ("paste", "root", 0, 0), ("chunk1", "root", -40, 30),
             ("chunk2", "root", 30, 40), ("stirrer", "root", 0, 0)]
    slots = [("paste", "paste", "paste", 0, 20), ("chunk1", "chunk1", "chunk", -40, 30),
             ("chunk2", "chunk2", "chunk", 30, 40), ("stirrer", "stirrer", "stirrer", 20, 70)]
    anims = {}
    for stage in range(1, 5):
        # stage n: the paste grows from (n-1)/4 to n/4 of its size, the chunks melt in
        lo, hi = 0.25 + 0.75 * (stage - 1) / 4, 0.25 + 0.75 * stage / 4
        a = Anim().scale("paste", (0, lo, lo), (1.0, hi, hi))
        c0, c1 = 1 - (stage - 1) / 4, 1 - stage / 4
        for c in ("chunk1", "chunk2"):
            a.scale(c, (0, c0, c0), (1.0, max(c1, 0.01), max(c1, 0.01)))
            a.rot(c, (0, 0), (1.0, 90))
        anims["aniA%d" % stage] = a.done()
    anims["aniMuddler"] = Anim().rot("stirrer", (0, 0), (0.25, 25), (0.5, 0), (0.75, -25), (1.0, 0)).move(
        "stirrer", (0, 0, 0), (0.25, 20, 0), (0.5, 0, 4), (0.75, -20, 0), (1.0, 0, 0)).done()
    return parts, bones, slots, anims


PROPS = {
    "game/skeleton/koushui/koushui": koushui,
    "game/skeleton/win/win": win,
    "game/skeleton/xijunANDshibing/xijun": lambda: fighter("xijun"),
    "game/skeleton/xijunANDshibing/shouwei": lambda: fighter("shouwei"),
    "game/skeleton/xijunANDshibing/gaungqiu": glow,
    "game/skeleton/show  page1/bird": bird,
    "game/skeleton/show  page1/LivingFlowers": lambda: flower("#ff8fb8"),
    "game/skeleton/show  page1/LivingFlowers2": lambda: flower("#b48cff"),
    "game/skeleton/show  page1/sun": sun,
    "game/skeleton/dolphin/dolphin": dolphin,
    "game/skeleton/sealion/sealion": sealion,
}
PROPS.update({"game/skeleton/facialMask/facialMask%d" % k: (lambda k=k: fruit_paste(k)) for k in FRUIT})


def beams():
    for prefix, rgb in (("sdb", H("#4fb8ff")), ("sdr", H("#8bd34a"))):
        for i in range(1, 6):
            draw.save(art.beam(rgb, i), "game/skeleton/xijunANDshibing/pngxulie/%s%04d.png" % (prefix, i))


def generate():
    beams()
    for stem, build in PROPS.items():
        built = build()
        parts, bones, slots, anims = built[:4]
        alternates = built[4] if len(built) > 4 else {}
        sizes = atlas.write(stem + ".atlas", stem + ".png", parts)
        doc = rig.prop_skeleton(bones, slots, sizes, anims, stem.rsplit("/", 1)[-1], alternates)
        faults = skelcheck.check(doc, set(parts))
        if faults:
            raise SystemExit("assetgen: %s: %s" % (stem, "; ".join(faults)))
        core.write_json(stem + ".json", doc, "skeleton", atlas=stem + ".atlas",
                        bones=[b["name"] for b in doc["bones"]],
                        slots=[s["name"] for s in doc["slots"]],
                        skins=["default"], animations=sorted(doc["animations"]), events=[])
