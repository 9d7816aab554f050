"""The dress-up page's scene "game/json/choosePage.json" and its pictures: the
dressing room, the placeholder "chooseAnimal" where the pet stands, the
wardrobe panel "frame002" holding the list layer "items" (the window the list
shows, with 26 item frames laid out in two columns from its top down), the
three tabs "toushi", "yifu", "peijian" with their pictures
"game/P003/button00N.png" / "button00Ns.png", and the two frame pictures.

The list layer's size is the list's window; its frames reach below it, and the
page scrolls copies of them through the window (the layer itself stays hidden).
The pet stands with its feet on the rug: the page puts the pet's feet at the
placeholder's centre moved up 20 points.
Everything a child touches (the tabs, raised 20 when chosen, and the list's
window) lies in the safe area, and the tabs stand left of where the next
button comes on a 3:4 tablet (safearea.py); the room bleeds over the bands.
Depends on: wardrobe_art, scenedoc, bleed, safearea, draw, core.
Never: renames a key the page looks up (KEYS) or has fewer than 26 frames.
"""
import bleed
import core
import draw
import safearea
import scenedoc as sd
import wardrobe_art as art

W, H = 768, 1363
P003 = "game/P003/"
SCENE = "game/json/choosePage.json"
FRAMES = 26
COLUMNS = 2
STEP = 142
WINDOW = (286, 650)   # the list's window inside the panel
TAB_STEP = 108
CONTROLS = ["items", ("toushi", 0, 20), ("yifu", 0, 20), ("peijian", 0, 20)]
KEYS = {"chooseAnimal": "ImageView", "frame002": "ImageView", "items": "Panel",
        "toushi": "Button", "yifu": "Button", "peijian": "Button"}


def _save(surf, rel):
    draw.save(surf, rel)
    return rel


def generate():
    room = art.room()
    bg = _save(room, P003 + "bg.png")
    panel = _save(art.panel(), P003 + "choosePage/frame002.png")
    free = _save(art.frame(False), P003 + "choosePage/frame002_01.png")
    _save(art.frame(True), P003 + "choosePage/frame002_01_choose.png")
    tabs = []
    for n in (1, 2, 3):
        tabs.append(_save(art.tab(n, False), P003 + "button00%d.png" % n))
        _save(art.tab(n, True), P003 + "button00%ds.png" % n)
    pw, ph = art.PANEL
    ww, wh = WINDOW
    frames = []
    for i in range(FRAMES):
        col, row = i % COLUMNS, i // COLUMNS
        x = ww / 2 + (col - (COLUMNS - 1) / 2) * STEP
        frames.append(sd.image("frame_%02d" % (i + 1), (x, wh - 6 - art.FRAME / 2 - row * STEP), free, z=1))
    # positions inside the panel are from its centre; the window sits low in it
    items = sd.panel("items", (-ww / 2, -ph / 2 + 56), WINDOW, anchor=(0, 0), z=2,
                     visible=False, children=frames)
    px, py = 585, 515
    tx = px - 140   # the tabs' row, reaching left of the panel
    root = sd.panel("root", (0, 0), (W, H), anchor=(0, 0), children=[
        sd.image("bg", (W / 2, H / 2), bg, z=0),
        sd.image("chooseAnimal", (205, 190), "base/none.png", size=(300, 460), z=5),
        sd.image("frame002", (px, py), panel, z=3, children=[items]),
        sd.button("toushi", (tx - TAB_STEP, py + ph / 2 + 20), tabs[0], tag=102, z=2),
        sd.button("yifu", (tx, py + ph / 2 + 20), tabs[1], tag=103, z=2),
        sd.button("peijian", (tx + TAB_STEP, py + ph / 2 + 20), tabs[2], tag=104, z=2),
    ] + bleed.for_backdrop(room, P003 + "bg.png"))
    doc = sd.document(root)
    wrong = {k: v for k, v in KEYS.items() if sd.widget_names(doc).get(k) != v}
    if wrong:
        raise SystemExit("assetgen: %s lacks the keys %s" % (SCENE, sorted(wrong)))
    core.write_json(SCENE, doc, "scene", keys=KEYS, animations=[], controls=CONTROLS,
                    reserved=safearea.PLAY_PAGE_CHROME, bleed=bleed.names("bg"))
