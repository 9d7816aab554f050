"""The care room's worm maze (the tweezers tool): the six pets' tool scenes
"P001_Forceps_0..5.json" with smelly "stink_N" spots on each pet, the maze
window "P001_Forceps_Game.json" and its physics shapes
"game/P001/tweezers/P001_Forceps_Game.plist".

The maze is one wall list (MAZE below, read by walls()): the board picture
draws exactly those bars and the shape file holds exactly those rectangles, so
a drawn wall is a wall the worm cannot pass. The generator refuses a maze
whose exit cannot be reached from the start.
Layout in design points, y up, root panels at (0, 0) as in fam_care.
Depends on: maze_art, fam_care (the pet's mark and the scene writer), scenedoc,
plist, draw, core.
Never: changes a key the tweezers page looks up (KEYS).
"""
import collections

import core
import draw
import fam_care
import maze_art as art
import plist
import scenedoc as sd

W, H = 768, 1363
J, T = "game/json/", "game/P001/tweezers/"
SHAPES = T + "P001_Forceps_Game.plist"
PTM = 32.0

# Five columns, six rows; "|" and "--" are walls, the worm starts in the top
# left cell and leaves through the gap at the right of the bottom row.
MAZE = [
    "+--+--+--+--+--+",
    "|     |        |",
    "+--+  +  +--+  +",
    "|     |  |     |",
    "+  +--+  +  +--+",
    "|  |     |     |",
    "+  +  +--+--+  +",
    "|     |     |  |",
    "+--+--+  +  +  +",
    "|        |  |  |",
    "+  +--+--+  +  +",
    "|           |   ",
    "+--+--+--+--+--+",
]
COLS, ROWS = 5, 6
CELL_W, CELL_H = 128, 130
THICK = 22
BOARD_W, BOARD_H = COLS * CELL_W + THICK, ROWS * CELL_H + THICK
MAZE_POS = (384, 700)             # the board's centre
START, EXIT = (0, 0), (COLS - 1, ROWS - 1)
FORCEPS_POS = (480, 255)          # the tweezers and the tray stand in what every shape shows
TRAY_POS = (150, 250)

KEYS = {
    "P001_Forceps_Game.json": {"worm": "ImageView", "maze": "ImageView", "Forceps": "ImageView",
                               "tray": "ImageView", "collision": "ImageView", "pointer": "ImageView",
                               "btnClose": "Button"},
}
for _t in range(6):
    KEYS["P001_Forceps_%d.json" % _t] = {}
fam_care.KEYS.update(KEYS)  # the shared scene writer checks these keys too

# smelly spots, as offsets from the pet's mark: on the tummy and by a foot
STINK = [[(-70 + 12 * t, -250 - 4 * t), (90 - 6 * t, -390 + 8 * t)] for t in range(6)]


def _open(line, col_char):
    return col_char >= len(line) or line[col_char] == " "


def walls():
    """Wall bars in board pixels (y down) as (x0, y0, x1, y1), runs merged."""
    bars = []
    half = THICK / 2
    for r in range(ROWS + 1):          # horizontal runs on grid line r
        line, c = MAZE[2 * r], 0
        while c < COLS:
            if line[3 * c + 1:3 * c + 3] != "--":
                c += 1
                continue
            c0 = c
            while c < COLS and line[3 * c + 1:3 * c + 3] == "--":
                c += 1
            y = half + r * CELL_H
            bars.append((half + c0 * CELL_W - half, y - half, half + c * CELL_W + half, y + half))
    for c in range(COLS + 1):          # vertical runs on grid column c
        r = 0
        while r < ROWS:
            if _open(MAZE[2 * r + 1], 3 * c):
                r += 1
                continue
            r0 = r
            while r < ROWS and not _open(MAZE[2 * r + 1], 3 * c):
                r += 1
            x = half + c * CELL_W
            bars.append((x - half, half + r0 * CELL_H - half, x + half, half + r * CELL_H + half))
    return bars


def solution():
    """The cells (col, row) from START to EXIT, or a SystemExit if there is no way."""
    def passable(a, b):
        (c, r), (c2, r2) = a, b
        if r == r2:
            return _open(MAZE[2 * r + 1], 3 * max(c, c2))
        return MAZE[2 * max(r, r2)][3 * c + 1:3 * c + 3] != "--"
    prev, todo = {START: None}, collections.deque([START])
    while todo:
        cell = todo.popleft()
        c, r = cell
        for n in ((c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)):
            if 0 <= n[0] < COLS and 0 <= n[1] < ROWS and n not in prev and passable(cell, n):
                prev[n] = cell
                todo.append(n)
    if EXIT not in prev or not _open(MAZE[2 * EXIT[1] + 1], 3 * COLS):
        raise SystemExit("assetgen: the worm maze has no way out")
    path, cell = [], EXIT
    while cell:
        path.append(cell)
        cell = prev[cell]
    return path[::-1]


def cell_centre(c, r):
    """A cell's centre in the maze window (design points, y up)."""
    left = MAZE_POS[0] - BOARD_W / 2 + THICK / 2
    top = MAZE_POS[1] + BOARD_H / 2 - THICK / 2
    return (left + (c + 0.5) * CELL_W, top - (r + 0.5) * CELL_H)


def _board_px(cell):
    x, y = cell_centre(*cell)
    return (x - (MAZE_POS[0] - BOARD_W / 2), (MAZE_POS[1] + BOARD_H / 2) - y)


def shapes():
    """The editor's export: the walls as rectangles round the board's centre
    (y up), the worm as one circle."""
    def pt(x, y):
        return "{ %s,%s }" % (repr(round(x - BOARD_W / 2, 3)), repr(round(BOARD_H / 2 - y, 3)))

    def fixture(kind, density, **extra):
        f = {"density": density, "filter_categoryBits": 1, "filter_groupIndex": 0, "filter_maskBits": 65535,
             "fixture_type": kind, "friction": 0.1, "isSensor": False, "restitution": 0.0}
        f.update(extra)
        return f
    polygons = [[pt(x0, y1), pt(x1, y1), pt(x1, y0), pt(x0, y0)] for x0, y0, x1, y1 in walls()]
    root = {
        "bodies": {
            "maze": {"anchorpoint": "{ 0.5,0.5 }", "fixtures": [fixture("POLYGON", 0.0, polygons=polygons)]},
            "worm": {"anchorpoint": "{ 0.5,0.5 }",
                     "fixtures": [fixture("CIRCLE", 1.0, circle={"position": "{ 0,0 }", "radius": 20.0})]},
        },
        "metadata": {"format": 1, "ptm_ratio": PTM},
    }
    core.write_text(SHAPES, plist.dumps(root), "shapes", bodies=sorted(root["bodies"]))


def _save(surf, rel, **kw):
    draw.save(surf, rel, **kw)
    return rel


def game():
    path = solution()
    bg = _save(art.garden(W, H), T + "bg.png")
    board = _save(art.maze_board(BOARD_W, BOARD_H, walls(), THICK, _board_px(START), _board_px(EXIT)),
                  T + "maze.png")
    worm = _save(art.worm(False), T + "worm.png")
    _save(art.worm(True), T + "worm02.png")
    _save(art.tweezers(True), T + "worm_catched.png")
    open_tweezers = _save(art.tweezers(False), T + "worm_catched02.png")
    tray = _save(art.tray(False), T + "tray.png")
    tray_worm = _save(art.worm(False), T + "tray_worm.png")
    hand = _save(art.pointer_hand(), T + "pointer.png")
    exit_area = _save(art.clear(64, CELL_H), T + "collision.png", transparent=True)
    ex, ey = cell_centre(*EXIT)
    root = fam_care._root([
        sd.image("bg", (W / 2, H / 2), bg),
        sd.image("maze", MAZE_POS, board, z=1),
        sd.image("collision", (ex + CELL_W / 2 + 32 + THICK / 2, ey), exit_area, z=2),
        sd.image("worm", cell_centre(*path[0]), worm, z=5),
        sd.image("tray", TRAY_POS, tray, z=8, children=[sd.image("trayWorm", (120, 62), tray_worm)]),
        sd.image("Forceps", FORCEPS_POS, open_tweezers, z=10),
        sd.image("pointer", (FORCEPS_POS[0] - 60, FORCEPS_POS[1] + 40), hand, z=12),
        # Above the maze's top wall, inside what a 21:9 phone (x 92..676) and a 3:4
        # tablet (y 170..1193) both show, so the window can always be closed.
        sd.button("btnClose", (626, 1148), "game/P001/btnClose.png", pressed="game/P001/btnClose_s.png", scale=0.8,
                  z=20),
    ])
    fam_care._write("P001_Forceps_Game.json", root)
    shapes()


def tool_scenes():
    _save(art.tweezers(False), "game/P001/goods/p2/tweezers02.png")
    spots = [_save(art.stink_cloud("stink_%d" % k), "game/P001/goods/stink%d.png" % k) for k in (1, 2)]
    for t in range(6):
        children = [sd.image("stink_%d" % (k + 1), fam_care._at(o), spots[k], z=1)
                    for k, o in enumerate(STINK[t])]
        fam_care._write("P001_Forceps_%d.json" % t, fam_care._root(children))


def generate():
    tool_scenes()
    game()
