"""The spa's scene files and pictures: the page scene "game/json/P002.json" with
the fixed tools (sprayer, cucumber plate and slices, tooth cup, basin, hint),
the six pet scenes "P002_NPC%d.json" with the face areas laid over each pet's
own head, the three shelf pages "P002_toolPage_%d.json", the brushing dialog
with one mouth scene per pet, and the fruit-mask dialog; with the pictures
they and the spa page name at run time (the shelf's page dots, tool pictures, cup and basin frames,
fruits and foam, bars, slices, the hand and the towel turban).

Layout is in design points of the 768 x 1363 area, y up; each root panel is
anchored at (0, 0). Where the page moves a node by a fixed offset (the cream
and the foam per pet) the scene puts it back by the same amount, so after the
move it sits where the pet's face really is.
The sprayer a child takes lies in the safe area, clear of the page chrome on a
3:4 tablet (safearea.py); the spa room bleeds over the bands of tall phones.
Depends on: spa_art, scenedoc, bleed, safearea, core, draw.
Never: renames a key the spa page looks up (KEYS), or names a picture that no
family makes.
"""
import bleed
import draw
import safearea
import scenedoc as sd
import core
import spa_art as art

W, H = 768, 1363
J, P = "game/json/", "game/P002/"
AREA = P + "area.png"

# tool id -> (shelf-page picture maker, in-use picture maker)
TOOL_PICTURES = {
    27: (lambda: art.dryer(False), lambda: art.dryer(True)),
    28: (art.towel, art.towel),
    29: (art.toothbrush, art.toothbrush),
    77: (art.cream_bottle, art.cream_bottle),
    78: (art.bowl, art.bowl),
    79: (art.rose_jar, art.rose_jar),
    80: (art.compact, art.compact),
    81: (art.puff, art.puff),
    82: (art.hand, art.hand),
}
for _k in range(1, 5):
    TOOL_PICTURES[126 + _k] = (lambda k=_k: art.perfume(k, 0), lambda k=_k: art.perfume(k, 0))

# shelf page -> [(tool id, position on the page)]
SHELF = {
    1: [(27, (150, 150)), (28, (384, 140)), (29, (618, 150))],
    2: [(77, (90, 150)), (78, (240, 135)), (79, (390, 145)), (80, (560, 115)), (81, (610, 124)),
        (82, (700, 150))],
    3: [(127, (110, 150)), (128, (293, 150)), (129, (476, 150)), (130, (659, 150))],
}

# pet -> (skeleton x offset in its holder, holder height divisor, cream offset, foam offset);
# the same numbers as the spa page's pet table
PETS = {1: (0, 4.7, (-10, 0), (0, -25)), 2: (5, 4.7, (0, 0), (0, 0)), 3: (30, 4.7, (0, 0), (8, -9)),
        4: (-10, 2.9, (15, 8), (24, 0)), 5: (12, 4.2, (0, 0), (0, 0)), 6: (12, 4.5, (5, 0), (15, 0))}
FUR = {1: "#d99a5b", 2: "#f2a7c3", 3: "#a8703f", 4: "#f4f1f7", 5: "#8fd16a", 6: "#9aa3b5"}
PET_SCALE = 1.2
BABY_POS, BABY_SIZE = (384, 760), (560, 800)

KEYS = {
    "P002.json": dict({k: "ImageView" for k in ("sprayer", "sprayerHead", "shuizhu", "bar", "huangguaPanZi",
                                                  "huanggua_1", "huanggua_2", "cup", "shuibei", "basin", "hint")}),
    "P002_NPC.json": dict({k: "ImageView" for k in (
        "petBaby", "mianmo", "paomo", "zuiba", "queban", "headRect", "faceRect", "eyeRect_1", "eyeRect_2",
        "eyeRectFoam_1", "eyeRectFoam_2", "meimaoLeft", "meimaoRight")},
        **{"drop_%d" % i: "ImageView" for i in range(1, 7)}),
    "P002_shuaYa.json": {"close": "ImageView", "yushua": "ImageView", "yushuatou": "ImageView"},
    "P002_shuaYa_zuiba.json": dict({"zuiba": "ImageView"}, **{"yaban_%d" % i: "ImageView" for i in range(1, 7)}),
    "P002_mianMo.json": dict({"shuiguo_%d" % i: "ImageView" for i in range(1, 5)},
                             pinziCollider="ImageView", miaoMosHUI="ImageView", pingzi="ImageView",
                             jindu="ImageView", back="ImageView"),
}


def _save(surf, rel, **details):
    draw.save(surf, rel, **details)
    return rel


def _root(children, size=(W, H)):
    return sd.panel("root", (0, 0), size, anchor=(0, 0), children=children)


def _write(name, root, keys, **layout):
    doc = sd.document(root)
    have = sd.widget_names(doc)
    wrong = {k: v for k, v in keys.items() if have.get(k) != v}
    if wrong:
        raise SystemExit("assetgen: %s lacks the keys %s" % (name, sorted(wrong)))
    core.write_json(J + name, doc, "scene", keys=keys, animations=[], **layout)


def _area(name, pos, size, **kw):
    return sd.image(name, pos, AREA, size=size, **kw)


def tools():
    for tid, (shelf, in_use) in TOOL_PICTURES.items():
        _save(shelf(), P + "tool_s%d.png" % tid)
        _save(in_use(), P + "tool_%d.png" % tid)
    for k in range(1, 5):
        _save(art.perfume(k, 1), P + "tool_%ds.png" % (126 + k))
    for fruit in range(1, 5):
        _save(art.bowl(art.FRUIT[fruit]), P + "tool_78_0%d.png" % fruit)
    _save(art.hand(), P + "hand.png")
    for page, entries in SHELF.items():
        widgets = [sd.image("tool_%d" % n, pos, P + "tool_s%d.png" % tid, z=n)
                   for n, (tid, pos) in enumerate(entries, start=1)]
        keys = {"tool_%d" % n: "ImageView" for n in range(1, len(entries) + 1)}
        _write("P002_toolPage_%d.json" % page, _root(widgets, (W, 335)), keys)


def page():
    room = art.background()
    bg = _save(room, P + "bg.png")
    plank = _save(art.shelf_plank(), P + "bar.png")
    sprayer = _save(art.sprayer(), P + "sprayer.png")
    head = _save(art.nozzle(), P + "sprayerHead.png")
    plate = _save(art.plate(), P + "plate.png")
    _save(art.cucumber(True), P + "facialMask/retina001.png")
    slice_rest = _save(art.cucumber(False), P + "facialMask/retina003.png")
    for f in range(1, 6):
        _save(art.cup(f), P + "toothcup0%d.png" % f)
    _save(art.basin(0), P + "basin.png")
    for f in range(1, 4):
        _save(art.basin(f), P + "basin0%d.png" % f)
    hint = _save(art.hand(pointing=True), P + "hint.png")
    root = _root([
        sd.image("bg", (W / 2, H / 2), bg, z=-10),
        sd.image("bar", (W / 2, 250), plank, z=-5),
        sd.image("sprayer", (690, 640), sprayer, tag=11, z=100, children=[
            sd.image("sprayerHead", (-52, 80), head, z=1),
            _area("shuizhu", (-170, 100), (230, 160), z=2),
        ]),
        sd.image("huangguaPanZi", (W + 170, 600), plate, z=20),
        sd.image("huanggua_1", (W + 120, 620), slice_rest, z=21),
        sd.image("huanggua_2", (W + 220, 620), slice_rest, z=21),
        sd.image("cup", (W + 130, 600), P + "toothcup01.png", z=30, children=[
            _area("shuibei", (0, 55), (80, 30)),
        ]),
        sd.image("basin", (-200, 600), P + "basin.png", z=30),
        sd.image("hint", (384, 600), hint, z=120, visible=False),
    ] + bleed.for_backdrop(room, P + "bg.png", z=-10))
    _write("P002.json", root, KEYS["P002.json"], controls=["sprayer"],
           reserved=safearea.PLAY_PAGE_CHROME, bleed=bleed.names("bg"))


def _feet(pet):
    dx, div, _, _ = PETS[pet]
    left, bottom = BABY_POS[0] - BABY_SIZE[0] / 2, BABY_POS[1] - BABY_SIZE[1] / 2
    return left + BABY_SIZE[0] / 2 + dx, bottom + BABY_SIZE[1] / div


def npc_scenes():
    cream = _save(art.cream_face(), P + "mianmo.png")
    foam = _save(art.paste_foam(), P + "paomo.png")
    freckles = _save(art.freckles(), P + "queban.png")
    drop = _save(art.water_drop(), P + "drop.png")
    brow = _save(art.eyebrow(), P + "meimao.png")
    towel = _save(art.towel_turban(), P + "towel_girl.png")
    s = PET_SCALE
    drops = [(-100, 450), (-60, 300), (0, 490), (75, 330), (110, 450), (30, 275)]
    for pet in range(1, 7):
        fx, fy = _feet(pet)
        _, _, (cdx, cdy), (pdx, pdy) = PETS[pet]

        def at(x, y):
            return (fx + x * s, fy + y * s)
        eye = [at(-45, 345), at(45, 345)]
        widgets = [
            _area("petBaby", BABY_POS, BABY_SIZE),
            sd.image("mianmo", (at(0, 318)[0] - cdx, at(0, 318)[1] - cdy), cream, z=5, visible=False),
            sd.image("paomo", (at(0, 272)[0] - pdx, at(0, 272)[1] - pdy), foam, z=6, opacity=0),
            _area("zuiba", at(0, 272), (120, 80), z=1),
            sd.image("queban", at(0, 305), freckles, z=4),
            sd.image("headRect", at(0, 432), towel, tag=18, z=8, visible=False),
            _area("faceRect", at(0, 322), (300, 250), z=1),
            sd.image("meimaoLeft", at(-45, 395), brow, z=3, visible=False),
            sd.image("meimaoRight", at(45, 395), brow, z=3, visible=False),
        ]
        widgets += [_area("eyeRect_%d" % i, eye[i - 1], (90, 100), z=1) for i in (1, 2)]
        widgets += [_area("eyeRectFoam_%d" % i, eye[i - 1], (100, 110), z=1) for i in (1, 2)]
        widgets += [sd.image("drop_%d" % i, at(*drops[i - 1]), drop, z=7) for i in range(1, 7)]
        _write("P002_NPC%d.json" % pet, _root(widgets), KEYS["P002_NPC.json"])


def brushing():
    window = _save(art.dialog_window(700, 1000, "#6fd3ff"), P + "toothbrush/window.png")
    close = _save(art.close_button(), P + "toothbrush/close.png")
    brush = _save(art.toothbrush(140, 420), P + "toothbrush/yushua.png")
    spot = _save(art.plaque(), P + "toothbrush/yaban.png")
    root = _root([
        sd.image("window", (W / 2, 690), window),
        # Inside what a 21:9 phone (x 92..676) and a 3:4 tablet (y 170..1193) both
        # show, the brush resting just below the teeth.
        sd.image("close", (624, 1140), close, z=5),
        sd.image("yushua", (W / 2, 385), brush, z=10, children=[
            _area("yushuatou", (0, 150), (90, 110)),
        ]),
    ])
    _write("P002_shuaYa.json", root, KEYS["P002_shuaYa.json"])
    spots = [(248, 848), (358, 848), (468, 848), (303, 672), (413, 672), (523, 672)]
    for pet in range(1, 7):
        fur = draw.hexrgb(FUR[pet])
        plaque_mouth = _save(art.mouth(fur, False), P + "toothbrush/00%d.png" % pet)
        _save(art.mouth(fur, True), P + "toothbrush/00%ds.png" % pet)
        widgets = [sd.image("zuiba", (W / 2, 760), plaque_mouth, z=1)]
        widgets += [sd.image("yaban_%d" % i, pos, spot, z=2, scale=1.3 if i == 6 else 1.0)
                    for i, pos in enumerate(spots, start=1)]
        _write("P002_shuaYa_zuiba_%d.json" % pet, _root(widgets), KEYS["P002_shuaYa_zuiba.json"])


def fruit_mask():
    window = _save(art.dialog_window(700, 1040, "#ff9cc2"), P + "facialMask/window.png")
    for k in range(1, 5):
        _save(art.fruit(k, True), P + "facialMask/fruit/00%d.png" % k)
        _save(art.fruit(k, False), P + "facialMask/fruit/00%ds.png" % k)
        _save(art.foam_piece(k), P + "facialMask/facial mask00%d.png" % k)
    bowl = _save(art.big_bowl(), P + "facialMask/bowl.png")
    stirrer = _save(art.stirrer_picture(), P + "facialMask/stirrer.png")
    frame = _save(art.bar_frame(), P + "bar/bar01.png")
    fill = _save(art.bar_fill(), P + "bar/bar02.png")
    _save(art.bar_marker(), P + "bar/bar03.png")
    _save(art.arrow_down(), P + "facialMask/arrowhead.png")
    back = _save(art.back_button(), P + "facialMask/back.png")
    fruits = [sd.image("shuiguo_%d" % k, (130 + 140 * (k - 1), 1010), P + "facialMask/fruit/00%ds.png" % k, z=4)
              for k in range(1, 5)]
    root = _root([
        sd.image("window", (W / 2, 700), window),
        sd.image("pingzi", (320, 520), bowl, z=2),
        _area("pinziCollider", (320, 560), (300, 220), z=1),
        sd.image("miaoMosHUI", (320, 700), stirrer, z=3),
        sd.image("jinduBg", (640, 640), frame, z=4),
        sd.image("jindu", (640, 640), fill, z=5),
        sd.image("back", (150, 1135), back, z=6),  # inside what a 21:9 phone and a 3:4 tablet show
    ] + fruits)
    _write("P002_mianMo.json", root, KEYS["P002_mianMo.json"])


def generate():
    _save(art.area(), AREA, transparent=True)
    _save(art.page_dot(False), "dotGray.png")
    _save(art.page_dot(True), "dotWhite.png")
    tools()
    page()
    npc_scenes()
    brushing()
    fruit_mask()
