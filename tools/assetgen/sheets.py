"""Packs the generated pictures into sprite sheets, after every family has drawn
(generate.py runs it last, on everything the manifest lists): the pictures of
a page's scene files and of its code go into that page's sheets, the menu
buttons, the placeholder and the other pictures outside game/ into the shared
chrome's (see group_of). Each sheet is a power of two on both sides, at most
2048, written in the sprite-sheet property-list format the engine's
sprite-frame cache reads (format 2, frames named by the picture's path in
assets/), and `sheets/index.plist` lists the sheets. The engine takes a picture
from its sheet when one holds it and loads the loose file otherwise, so the loose
files stay in the tree (the checks compare every sheet with them).

A frame is the picture cut to its drawn pixels plus one clear pixel (so that
filtering at the cut edge mixes with clear, as it does in the loose file), and
EXTRUDE pixels around it repeat its outermost ones, so that linear filtering at
any edge samples what clamping the loose file would. A wholly clear stand-in
keeps its size with a single clear pixel, in the chrome's sheet.

Pictures that stay loose, because the code uses their whole texture: particle
textures, the pen brushes and the spa's fruit foam (sprite batches that cut their
own pieces), the pictures put into skeleton slots at run time (the wardrobe's
clothes, but for their clear stand-ins) and the skeleton folders (atlas pages, the beam frames). So do big
pictures (BIG_AREA), a picture that would be alone in its sheet, and the yes and
no of the windows two pages open.

A page's sheets hold what it shows when it has settled; what its code shows only
after a touch (SHOWN_APART) has sheets of its own, so the first do not drag it in.

Depends on: pycairo, numpy, core, plist.
Never: changes a loose picture; leaves an old sheet behind (the folder is
written afresh).
"""
import json
import os
import re
import shutil

import cairo
import numpy as np

import core
import plist

FOLDER = "sheets"
INDEX = FOLDER + "/index.plist"
# A page loads every sheet it shows a picture of, whole: sheets are filled per
# group in path order and then cut down to the smallest power of two that holds
# them, so little of what a page does not show comes along.
MAX_SIDE = 2048
# Pictures over this many pixels (backdrops, close-ups, cards) stay loose: few of
# them show at once, each is a draw call of its own on any renderer, and padded
# to a power of two with what else their page has they would cost more texture
# than they do alone.
BIG_AREA = 90000
EXTRUDE = 1
CHROME = "chrome"
# Folders outside game/ whose pictures are the shared chrome; the pictures at the
# top of the tree are too.
CHROME_FOLDERS = ("base", "button")

# Path prefixes whose pictures keep their own texture (see the module comment).
LOOSE_PREFIXES = (
    "particles/",
    "pen/",
    "game/skeleton/",
    "game/P003/choosePage/clothes/",
    "game/P002/facialMask/facial mask",
    # the yes and no of the windows two pages open (the pet choice's, the show's):
    # in either window's sheet the other page would load that sheet for them, and
    # in a sheet of their own they would be padded to twice their size
    "game/choose/yes",
    "game/choose/no",
    FOLDER + "/",
)


# Pictures that only a page's code names and that it shows only after a touch (a
# story told, a game's end, a tool in the hand, one wardrobe category at a time)
# go to sheets of their own, named by the pattern's groups: in the page's sheet
# they would be loaded, padded, with everything the page shows at first.
SHOWN_APART = (
    r"game/(P001)/(story\d+)/",                  # one story's strips, when it is told
    r"game/(P001)/game_(bacteria)/",              # the germ game's hand and its end
    r"game/(P001)/(tweezers)/",                   # the worm game's catch
    r"game/(P002)/(tool)_\d+",                    # a tool as held, once picked
    r"game/(P002)/facialMask/(fruit)/",           # the mask's fruit, once picked
    r"game/(P002)/(basin|toothcup)0[2-9]",        # the basin and cup as they are used
    r"game/(P003)/choosePage/(classify\d+)/",     # one wardrobe category's icons
)


# Pages whose main scene is not named after their folder: their code's pictures
# go with that scene's (the wardrobe's tabs and chosen frame beside its frames).
MAIN_SCENES = {"P003": "choosePage"}


def scene_name(rel):
    """A scene file's name without its folder, extension and the number of its
    per-pet copy (P001_Haircut_3.json is P001_Haircut): the copies show the same
    kind of pictures at the same moment."""
    return re.sub(r"_\d+$", "", rel.rsplit("/", 1)[-1].rsplit(".", 1)[0])


def _named_pictures(node, out):
    if isinstance(node, dict):
        for key, value in node.items():
            if key == "path" and isinstance(value, str):
                out.add(value)
            else:
                _named_pictures(value, out)
    elif isinstance(node, list):
        for value in node:
            _named_pictures(value, out)


def scene_users(assets_root, entries):
    """picture path -> the names of the scenes that show it."""
    users = {}
    for rel in sorted(entries):
        if entries[rel].get("kind") != "scene":
            continue
        with open(os.path.join(assets_root, rel)) as f:
            doc = json.load(f)
        named = set()
        _named_pictures(doc, named)
        for picture in named:
            users.setdefault(picture, set()).add(scene_name(rel))
    return users


def group_of(rel, users):
    """The sheet group of a picture path. Under game/, a picture that a scene file
    shows goes with the other pictures of that scene (the first by name when
    several do), as they are on screen together, and one that only the code names
    goes with its page (the group of the page's main scene, which has the page
    folder's name or one of MAIN_SCENES): a page's code puts such pictures beside the scene's, and
    sharing their sheet keeps them in one draw call. A picture the code shows only
    later (SHOWN_APART) goes to a group of its own instead. Outside game/, the
    menu buttons, the placeholder and the pictures at the top of the tree are the
    shared chrome, and any other folder (a dialog's) is a group of its own."""
    parts = rel.split("/")
    if parts[0] == "game" and len(parts) > 2:
        if rel in users:
            return min(users[rel])
        for pattern in SHOWN_APART:
            match = re.match(pattern, rel)
            if match:
                return "_".join(match.groups())
        return MAIN_SCENES.get(parts[1], parts[1])
    if len(parts) > 1 and parts[0] not in CHROME_FOLDERS:
        return parts[0]
    return CHROME


def stays_loose(rel, entry):
    if entry.get("kind") != "picture" or entry.get("atlasPage") or entry.get("sheetPage"):
        return True
    # a clear stand-in is drawn as nothing, whole texture or not
    return rel.startswith(LOOSE_PREFIXES) and not entry.get("transparent")


# ---- pixels ------------------------------------------------------------------

def read_premultiplied(full):
    """The picture as premultiplied BGRA rows (cairo's own layout), alpha set
    for pictures without an alpha channel."""
    img = cairo.ImageSurface.create_from_png(full)
    w, h, stride = img.get_width(), img.get_height(), img.get_stride()
    data = np.frombuffer(img.get_data(), dtype=np.uint8).reshape(h, stride)[:, :w * 4]
    px = data.reshape(h, w, 4).copy()
    if img.get_format() != cairo.FORMAT_ARGB32:
        px[:, :, 3] = 255
    return px


def trim_box(px):
    """(x, y, w, h) of the drawn pixels plus one clear pixel, inside the picture;
    None when nothing is drawn."""
    alpha = px[:, :, 3]
    rows = np.flatnonzero(alpha.any(axis=1))
    cols = np.flatnonzero(alpha.any(axis=0))
    if rows.size == 0:
        return None
    h, w = alpha.shape
    x0, x1 = max(0, int(cols[0]) - 1), min(w, int(cols[-1]) + 2)
    y0, y1 = max(0, int(rows[0]) - 1), min(h, int(rows[-1]) + 2)
    return x0, y0, x1 - x0, y1 - y0


# ---- packing -----------------------------------------------------------------

class MaxRects:
    """Rectangle packing into one bin (best short side fit over free rectangles)."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.free = [(0, 0, width, height)]

    def insert(self, w, h):
        best = None
        for fx, fy, fw, fh in self.free:
            if w <= fw and h <= fh:
                score = (min(fw - w, fh - h), max(fw - w, fh - h))
                if best is None or score < best[0]:
                    best = (score, fx, fy)
        if best is None:
            return None
        _, x, y = best
        self._split(x, y, w, h)
        return x, y

    def _split(self, x, y, w, h):
        kept, made = [], []
        for fx, fy, fw, fh in self.free:
            if x >= fx + fw or x + w <= fx or y >= fy + fh or y + h <= fy:
                kept.append((fx, fy, fw, fh))
                continue
            if x > fx:
                made.append((fx, fy, x - fx, fh))
            if x + w < fx + fw:
                made.append((x + w, fy, fx + fw - x - w, fh))
            if y > fy:
                made.append((fx, fy, fw, y - fy))
            if y + h < fy + fh:
                made.append((fx, y + h, fw, fy + fh - y - h))
        # untouched rectangles never held one another; only the new ones can
        # hold or be held
        made = [r for i, r in enumerate(made)
                if not any(_inside(r, o) and (r != o or j < i) for j, o in enumerate(made) if j != i)]
        made = [r for r in made if not any(_inside(r, o) for o in kept)]
        kept = [r for r in kept if not any(_inside(r, o) for o in made)]
        self.free = kept + made


def _inside(a, b):
    return a[0] >= b[0] and a[1] >= b[1] and a[0] + a[2] <= b[0] + b[2] and a[1] + a[3] <= b[1] + b[3]


# The orders cells are tried in: biggest first, then longest side, widest and
# tallest first. One greedy order can close the room another needs (two squares
# stacked where a full-width strip would have gone), so each is tried in turn.
PACK_ORDERS = (
    lambda w, h: (-w * h,),
    lambda w, h: (-max(w, h), -w * h),
    lambda w, h: (-w, -h),
    lambda w, h: (-h, -w),
)


def _pack_into(sizes, width, height):
    """name -> (x, y) of every cell in the first order that fits them all, or None."""
    for order in PACK_ORDERS:
        bin_ = MaxRects(width, height)
        pos = {}
        for n in sorted(sizes, key=lambda n: (order(*sizes[n]), n)):
            at = bin_.insert(*sizes[n])
            if at is None:
                break
            pos[n] = at
        else:
            return pos
    return None


def _sides():
    side = 64
    while side <= MAX_SIDE:
        yield side
        side *= 2


def pack_smallest(sizes):
    """(width, height, positions) of the smallest power-of-two sheet that holds
    every cell; None when even the largest does not."""
    need = sum(w * h for w, h in sizes.values())
    widest = max(w for w, _ in sizes.values())
    tallest = max(h for _, h in sizes.values())
    options = sorted(((w, h) for w in _sides() for h in _sides()
                      if w * h >= need and w >= widest and h >= tallest),
                     key=lambda s: (s[0] * s[1], abs(s[0] - s[1]), s))
    for w, h in options:
        pos = _pack_into(sizes, w, h)
        if pos is not None:
            return w, h, pos
    return None


def split_into_sheets(names, sizes):
    """Fills largest sheets in path order (so that a folder's pictures share a
    sheet), starting a new one when the next cell does not fit."""
    sheets, bin_ = [], None
    for n in names:
        if bin_ is None or bin_.insert(*sizes[n]) is None:
            bin_ = MaxRects(MAX_SIDE, MAX_SIDE)
            bin_.insert(*sizes[n])
            sheets.append([])
        sheets[-1].append(n)
    return sheets


# ---- writing -----------------------------------------------------------------

def _rect(x, y, w, h):
    return "{{%d,%d},{%d,%d}}" % (x, y, w, h)


def _num(v):
    return ("%d" % v) if float(v).is_integer() else ("%.1f" % v)


def frame_entry(at, pic_size, box):
    """The property-list entry of a frame at `at` in its sheet: `box` is the
    trimmed rectangle in the picture (top-left origin), the offset is that of the
    box's centre from the picture's centre, y up."""
    W, H = pic_size
    x, y, w, h = box
    ox = x + w / 2.0 - W / 2.0
    oy = H / 2.0 - (y + h / 2.0)
    return {
        "frame": _rect(at[0], at[1], w, h),
        "offset": "{%s,%s}" % (_num(ox), _num(oy)),
        "rotated": False,
        "sourceColorRect": _rect(x, y, w, h),
        "sourceSize": "{%d,%d}" % (W, H),
    }


def write_sheet(rel_png, width, height, cells):
    """cells: name -> (x, y of the frame, trimmed premultiplied pixels). Returns
    the sheet's pixels."""
    px = np.zeros((height, width, 4), dtype=np.uint8)
    for _, (x, y, piece) in sorted(cells.items()):
        grown = np.pad(piece, ((EXTRUDE, EXTRUDE), (EXTRUDE, EXTRUDE), (0, 0)), mode="edge")
        px[y - EXTRUDE:y + piece.shape[0] + EXTRUDE, x - EXTRUDE:x + piece.shape[1] + EXTRUDE] = grown
    buf = bytearray(px.tobytes())
    surf = cairo.ImageSurface.create_for_data(buf, cairo.FORMAT_ARGB32, width, height, width * 4)
    surf.flush()
    surf.write_to_png(core.out_path(rel_png))
    return px


def _packed(sheets, cell):
    """Each sheet with its smallest packing; a sheet that packed in path order but
    not biggest first gives its last pictures to a sheet of their own."""
    out, queue = [], list(sheets)
    while queue:
        members, spill = queue.pop(0), []
        while True:
            packing = pack_smallest({n: cell[n] for n in members})
            if packing is not None:
                break
            spill.insert(0, members.pop())
        out.append((members, packing))
        if spill:
            queue.insert(0, spill)
    return out


def _shared(packed):
    """The sheets that hold more than one picture: a lone picture gains no batching
    from a sheet and would only be padded to a power of two."""
    return [(members, packing) for members, packing in packed if len(members) > 1]


def pack_all(assets_root, entries):
    """Writes every sheet and the index for the pictures listed in `entries`
    (the manifest's assets), and returns the manifest entries of what it wrote."""
    folder = os.path.join(assets_root, FOLDER)
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    groups = {}
    pictures = {}
    users = scene_users(assets_root, entries)
    for rel in sorted(entries):
        if stays_loose(rel, entries[rel]):
            continue
        px = read_premultiplied(os.path.join(assets_root, rel))
        box = trim_box(px)
        group = group_of(rel, users)
        if box is None:
            # a wholly clear stand-in keeps its size with one clear pixel, in the
            # chrome's sheet: every page has some (empty clothes slots, hit areas)
            box, group = (0, 0, 1, 1), CHROME
        x, y, w, h = box
        if max(w, h) + 2 * EXTRUDE > MAX_SIDE:
            continue
        pictures[rel] = (px.shape[1], px.shape[0], box, px[y:y + h, x:x + w])
        groups.setdefault(group, []).append(rel)
    written = {}
    sheet_names = []
    for group in sorted(groups):
        names = groups[group]
        cell = {n: (pictures[n][2][2] + 2 * EXTRUDE, pictures[n][2][3] + 2 * EXTRUDE) for n in names}
        small = [n for n in names if cell[n][0] * cell[n][1] <= BIG_AREA]
        packed = _shared(_packed(split_into_sheets(small, cell), cell))
        for i, (members, (width, height, pos)) in enumerate(packed):
            base = "%s/%s_%d" % (FOLDER, group.replace(" ", "_"), i)
            cells, frames = {}, {}
            for n in sorted(members):
                W, H, box, piece = pictures[n]
                at = (pos[n][0] + EXTRUDE, pos[n][1] + EXTRUDE)
                cells[n] = (at[0], at[1], piece)
                frames[n] = frame_entry(at, (W, H), box)
            write_sheet(base + ".png", width, height, cells)
            core.register(base + ".png", "picture", width=width, height=height, sheetPage=True,
                          family="sheets")
            doc = {"frames": frames,
                   "metadata": {"format": 2, "size": "{%d,%d}" % (width, height),
                                "textureFileName": base.rsplit("/", 1)[1] + ".png"}}
            core.write_text(base + ".plist", plist.dumps(doc))
            core.register(base + ".plist", "sheet", picture=base + ".png", frames=sorted(members),
                          extrude=EXTRUDE, family="sheets")
            sheet_names.append(base + ".plist")
    core.write_text(INDEX, plist.dumps({"sheets": sheet_names}))
    core.register(INDEX, "sheetIndex", sheets=sheet_names, family="sheets")
    for rel in list(core.REGISTRY):
        if core.REGISTRY[rel].get("family") == "sheets":
            written[rel] = core.REGISTRY[rel]
    return written


def run(assets_root, manifest_path):
    """The post-step of generate.py: packs what the manifest lists (so that a run of
    one family still packs every family's pictures) and adds the sheets to it."""
    with open(manifest_path) as f:
        doc = json.load(f)
    assets = {k: v for k, v in doc["assets"].items() if v.get("family") != "sheets"}
    written = pack_all(assets_root, assets)
    assets.update(written)
    doc["assets"] = {k: assets[k] for k in sorted(assets)}
    with open(manifest_path, "w") as f:
        json.dump(doc, f, indent=1, sort_keys=True)
        f.write("\n")
    return len([k for k, v in written.items() if v["kind"] == "sheet"])
