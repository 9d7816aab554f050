"""The show stage's scenes and pictures: "game/json/P004.json" (the backdrop
"bg", the theme button "btnSelect" and the six prop buttons the page hangs the
prop skeletons on), the theme chooser "P004_Select.json" (three round theme
buttons, keys beginning with "btn", in theme order) and the next-pet question
"P004_Next.json" ("btnYes", "btnCancel"); under "game/P004/" the three
backdrops, the four mask shapes, the light beam and the buttons.

Prop buttons are clear areas the size of their prop (the skeletons are the
props family's); the page puts each skeleton at a fixed point inside its
button, so PROPS below keeps the buttons' sizes matched to those points.
The props a child taps lie in the safe area, clear of the menu, the next
button and the banner on a 3:4 tablet (the sun also 90 lower, where the page
moves it while a banner shows); the stage's frame (a curtain above, the stage
front below) bleeds over the bands of tall phones whatever the theme, since
the page swaps only the backdrop's picture.
Depends on: show_art, scenedoc, bleed, safearea, draw, core, scene_art (sizes).
Never: renames a key the page looks up (KEYS), or names a picture no family
makes (check.py fails the run).
"""
import bleed
import core
import draw
import safearea
import scenedoc as sd
import show_art as art

W, H = art.W, art.H
SCENES = "game/json/"
P004 = "game/P004/"
CLEAR = "base/none.png"
BACKDROPS = [("bg.png", art.park), ("bg02.png", art.sea), ("bg03.png", art.concert)]
MASKS = [("none.png", art.mask_circle), ("none02.png", art.mask_heart),
         ("none03.png", art.mask_flower), ("none04.png", art.mask_star)]

# key, centre on the stage, button size (the page puts the skeleton at a fixed
# point of the button: the bird's feet at (40, 5), the sun's centre at (65, 65)...)
PROPS = [
    ("btnBrid", (250, 955), (130, 150)),
    ("btnFlower0", (170, 700), (300, 260)),
    ("btnFlower1", (640, 700), (150, 220)),
    ("btnSun", (430, 985), (130, 130)),
    ("btnWater", (280, 560), (540, 420)),
    ("btnSealion", (640, 365), (220, 380)),
]
# the props a child taps (the sun drops 90 while a banner shows)
CONTROLS = ["btnBrid", "btnFlower0", "btnFlower1", "btnSun", ("btnSun", 0, -90), "btnWater", "btnSealion"]
THEMES = [("Park", "#4cc94c"), ("Sea", "#3fa7f5"), ("Concert", "#b18cff")]

KEYS = {
    "P004.json": dict({"bg": "ImageView", "btnSelect": "Button"}, **{k: "Button" for k, _, _ in PROPS}),
    "P004_Select.json": {"btnTheme%d" % i: "Button" for i in range(3)},
    "P004_Next.json": {"btnYes": "Button", "btnCancel": "Button"},
}


def _save(surf, rel):
    draw.save(surf, rel)
    return rel


def _write(name, root, **layout):
    doc = sd.document(root)
    wrong = {k: v for k, v in KEYS[name].items() if sd.widget_names(doc).get(k) != v}
    if wrong:
        raise SystemExit("assetgen: %s lacks the keys %s" % (name, sorted(wrong)))
    core.write_json(SCENES + name, doc, "scene", keys=KEYS[name], animations=[], **layout)


def stage(backdrops):
    bg = backdrops[0]
    select = _save(art.select_button(), P004 + "btnSelect.png")
    select_s = _save(art.select_button(pressed=True), P004 + "btnSelect_s.png")
    props = [sd.button(key, pos, CLEAR, size=size, z=5) for key, pos, size in PROPS]
    top = _save(art.curtain_strip(bleed.ROWS), P004 + "frame_top.png")
    bottom = _save(art.stage_front_strip(bleed.ROWS), P004 + "frame_bottom.png")
    root = sd.panel("root", (0, 0), (W, H), anchor=(0, 0), children=[
        sd.image("bg", (W / 2, H / 2), bg, z=0),
        sd.button("btnSelect", (W - 180, H - 80), select, pressed=select_s, z=20),
    ] + props + bleed.strips("bg", top, bottom))
    _write("P004.json", root, controls=CONTROLS, reserved=safearea.PLAY_PAGE_CHROME, bleed=bleed.names("bg"))


def chooser(surfaces):
    buttons = []
    for i, ((label, colour), surface) in enumerate(zip(THEMES, surfaces)):
        pic = _save(art.theme_picture(surface, colour, label), P004 + "theme%d.png" % i)
        # From y 190 to 1170: inside the height a 3:4 tablet shows (170..1193).
        buttons.append(sd.button("btnTheme%d" % i, (W / 2 + (-90, 90, -90)[i], 1010 - i * 330), pic, tag=i, z=100))
    _write("P004_Select.json", sd.panel("root", (0, 0), (W, H), anchor=(0, 0), children=buttons))


def question():
    window = _save(art.next_window(), P004 + "nextDialog.png")
    badge = _save(art.next_badge(), P004 + "nextPets.png")
    root = sd.panel("root", (0, 0), (W, H), anchor=(0, 0), children=[
        sd.image("window", (W / 2, 700), window, z=0, children=[
            sd.label("question", (0, 282), "Next pet?", font_size=52, color=(90, 59, 46), z=1),
            sd.image("pets", (0, 40), badge, z=1),
            sd.button("btnYes", (-150, -240), "game/choose/yes.png", pressed="game/choose/yes_s.png", z=2),
            sd.button("btnCancel", (150, -240), "game/choose/no.png", pressed="game/choose/no_s.png", z=2),
        ]),
    ])
    _write("P004_Next.json", root)


def generate():
    surfaces = []
    paths = []
    for name, paint in BACKDROPS:
        surf = paint()
        surfaces.append(surf)
        paths.append(_save(surf, P004 + name))
    for name, paint in MASKS:
        _save(paint(), P004 + name)
    _save(art.light_beam(), P004 + "Light beam.png")
    stage(paths)
    chooser(surfaces)
    question()
