"""The scene files of the home page, the pet choice with its confirmation
window, and the loading page, with the pictures they show. Each scene is a
compact widget tree turned into the layout editor's export by scenedoc; the
manifest lists, per scene, the keys the page code looks up and their widget
kinds, so check.py can prove they are there.

Layout is in design points of the 768 x 1363 area, y up; each root panel is
anchored at (0, 0) so a child's position is its place on the screen. What a
child must see or touch (CONTROLS) lies in the safe area every screen shows
(safearea.py), and each page's backdrop bleeds over the band above and below.
Depends on: scenedoc, scene_art, pet_picture, bleed, safearea, draw, core.
Never: renames a key the pages look up (KEYS below), or points a widget at a
picture that no family makes (check.py fails the run).
"""
import bleed
import core
import draw
import pet_picture
import safearea
import scene_art as art
import scenedoc as sd
from icons import check, close, play

W, H = art.W, art.H
SCENES = "game/json/"
HOME, SELECT, CHOOSE, LOADING = "game/homepage/", "game/select/", "game/choose/", "game/loading/"

# Where the home page's three animals stand. The page puts each skeleton at
# its placeholder moved by the offset below (fixed in the page code), so the
# placeholder sits at feet - offset. The preview uses the same table.
HOME_PETS = [  # key, skeleton stem, animation, feet on screen, page offset
    ("pet_1", "game/skeleton/zhujiemian/tortoise", "aniIdle", (598, 430), (0, -50)),
    ("pet_2", "game/skeleton/zhujiemian/rabbit", "aniIdle1", (384, 478), (0, 0)),
    ("pet_3", "game/skeleton/zhujiemian/cat", "animation", (170, 440), (-170, 30)),
]

# scene -> key -> widget kind, as the pages look them up
KEYS = {
    "GameWorldScene.json": {"start": "Button", "forParents": "Button",
                            "pet_1": "ImageView", "pet_2": "ImageView", "pet_3": "ImageView"},
    "selectScene.json": {"pet_%d" % i: "Button" for i in range(1, 7)},
    "chooseDialog.json": {"chooseNPC": "ImageView", "but_1": "Button", "but_2": "Button"},
    "LoadSceneing.json": {},
}

# scene -> the keys a child must see or touch, kept inside the safe area
CONTROLS = {
    "GameWorldScene.json": ["start", "forParents", "title"],
    "selectScene.json": ["title"] + ["pet_%d" % i for i in range(1, 7)],
    "chooseDialog.json": ["window", "chooseNPC", "but_1", "but_2"],
    "LoadSceneing.json": ["title", "loadingText"],
}
# what the page code puts over the scene on a 3:4 tablet (name, box)
RESERVED = {
    # the grass bar with the information and music buttons, from the screen's bottom
    "GameWorldScene.json": [("the grass bar", (0, 170, 768, 312))],
    "selectScene.json": [safearea.MENU_CORNER],
    "chooseDialog.json": [],
    "LoadSceneing.json": [],
}


def _save(surf, rel):
    draw.save(surf, rel)
    return rel


def _root(children):
    return sd.panel("root", (0, 0), (W, H), anchor=(0, 0), children=children)


def _write(name, root, animations=(), backdrop=True):
    doc = sd.document(root, animations)
    keys = KEYS[name]
    have = sd.widget_names(doc)
    wrong = {k: v for k, v in keys.items() if have.get(k) != v}
    if wrong:
        raise SystemExit("assetgen: %s lacks the keys %s" % (name, sorted(wrong)))
    core.write_json(SCENES + name, doc, "scene", keys=keys,
                    animations=[a["name"] for a in doc["animation"]["actionlist"]],
                    controls=CONTROLS[name], reserved=RESERVED[name],
                    **({"bleed": bleed.names("bg")} if backdrop else {}))


def _backdrop(surf, rel):
    """The page's backdrop and the strips that carry it over the bleed."""
    draw.save(surf, rel)
    return [sd.image("bg", (W / 2, H / 2), rel)] + bleed.for_backdrop(surf, rel)


def home():
    cloud = _save(art.cloud(), HOME + "cloud.png")
    title = _save(art.title(), HOME + "title.png")
    start = _save(art.pill(320, 150, "#4cc94c", "Play", play), HOME + "start.png")
    start_s = _save(art.pill(320, 150, "#4cc94c", "Play", play, pressed=True), HOME + "start_s.png")
    parents = _save(art.pill(230, 86, "#ff9f1c", "For Parents", size=28), HOME + "forParents.png")
    parents_s = _save(art.pill(230, 86, "#ff9f1c", "For Parents", size=28, pressed=True), HOME + "forParents_s.png")
    spots = [sd.image(key, (fx - dx, fy - dy), "base/none.png", size=(300, 460), anchor=(0.5, 0), z=6)
             for key, _, _, (fx, fy), (dx, dy) in HOME_PETS]
    # bottom to top in the band a 3:4 tablet shows: the grass bar (page code),
    # Play, the animals, the title with For Parents beside the sun
    root = _root(_backdrop(art.home_background(), HOME + "bg.png") + [
        sd.image("cloud_1", (150, 930), cloud, z=1, scale=0.8),
        sd.image("cloud_2", (610, 860), cloud, z=1, scale=0.6),
        sd.image("title", (W / 2, 1022), title, z=11, scale=0.78),
        sd.button("forParents", (134, 1140), parents, pressed=parents_s, z=10),
        sd.button("start", (W / 2, 400), start, pressed=start_s, z=8),
    ] + spots)
    drift = sd.timeline("cloudDrift", [
        ("cloud_1", [sd.key(0), sd.key(40, x=220, tween=3), sd.key(80, x=150, tween=3)]),
        ("cloud_2", [sd.key(0), sd.key(40, x=540, tween=3), sd.key(80, x=610, tween=3)]),
    ], loop=True)
    _write("GameWorldScene.json", root, [drift])


def select():
    title = _save(art.ribbon(460, 130, "#ff6fa8", "Choose a Pet!"), SELECT + "title.png")
    cards = []
    # three cards a row, two rows, clear of the menu button in the top left;
    # a tapped card grows to 1.12 and may overlap its neighbours then
    for tag in range(1, 7):
        pic = _save(pet_picture.card(tag, 236, 320), SELECT + "pet_%d.png" % tag)
        col, row = (tag - 1) % 3, (tag - 1) // 3
        cards.append(sd.button("pet_%d" % tag, (128 + col * 256, 840 - row * 370), pic, tag=tag, z=2))
    bg = art.room_background("#ffe9a8", "#e2a86a", "#ffffff", "select-room")
    root = _root(_backdrop(bg, SELECT + "bg.png") + [sd.image("title", (W / 2, 1110), title, z=3)] + cards)
    _write("selectScene.json", root)


def choose():
    window = _save(art.window(620, 880, "#ff9cc2"), CHOOSE + "dialog.png")
    pets = [_save(pet_picture.full_body(tag), CHOOSE + "animal00%ds.png" % tag) for tag in range(1, 7)]
    yes = _save(art.round_answer(check, "#4cc94c"), CHOOSE + "yes.png")
    yes_s = _save(art.round_answer(check, "#4cc94c", pressed=True), CHOOSE + "yes_s.png")
    no = _save(art.round_answer(close, "#f0494f"), CHOOSE + "no.png")
    no_s = _save(art.round_answer(close, "#f0494f", pressed=True), CHOOSE + "no_s.png")
    root = _root([
        sd.image("window", (W / 2, 700), window, z=0, children=[
            # inside the window: positions are from the window's centre
            sd.label("question", (0, 362), "Shall we play?", font_size=46, color=(90, 59, 46), z=1),
            sd.image("chooseNPC", (0, 40), pets[0], z=1),
            sd.button("but_1", (-150, -318), yes, pressed=yes_s, tag=1, z=2),
            sd.button("but_2", (150, -318), no, pressed=no_s, tag=2, z=2),
        ]),
    ])
    _write("chooseDialog.json", root, backdrop=False)


def loading():
    bg = art.room_background("#bfe6ff", "#9ad46e", "#ffffff", "loading-room")
    text = _save(art.pill(420, 120, "#3fa7f5", "Loading...", size=52), LOADING + "loading.png")
    paw = _save(art.paw_picture("#ff9f1c"), LOADING + "paw.png")
    paws = [sd.image("paw_%d" % i, (184 + 100 * (i - 1), 290), paw, z=3) for i in range(1, 6)]
    root = _root(_backdrop(bg, LOADING + "bg.png") + [
        sd.image("title", (W / 2, 1030), HOME + "title.png", z=1, scale=0.78),
        sd.skeleton("pet", (W / 2, 480), "game/skeleton/pet/dog.json", "game/skeleton/pet/dog.atlas",
                    animation="aniHappy", loop=True, z=2),
        sd.image("loadingText", (W / 2, 410), text, z=4),
    ] + paws)
    # the paws light up one after another, round and round
    steps = [("paw_%d" % i, [sd.key(0), sd.key(3 * i), sd.key(3 * i + 3, scale=1.35, tween=5),
                             sd.key(3 * i + 6, scale=1.0, tween=4), sd.key(24)]) for i in range(1, 6)]
    _write("LoadSceneing.json", root, [sd.timeline("loading", steps, loop=True)])


def generate():
    home()
    select()
    choose()
    loading()
