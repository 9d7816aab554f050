#!/usr/bin/python3
"""Writes the scene-loader tests' fixtures beside this script: flat-colour pictures,
a two-frame sprite sheet, a one-bone skeleton with two skins, a one-glyph bitmap
font, and the scene files in the layout editor's export format. Run from anywhere."""
import json
import os

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
COLOURS = {
    "red": (1, 0, 0), "green": (0, 1, 0), "blue": (0, 0, 1), "yellow": (1, 1, 0),
    "orange": (1, 0.5, 0), "grey": (0.5, 0.5, 0.5), "white": (1, 1, 1), "black": (0, 0, 0),
}


def picture(path, w, h, boxes):
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surf)
    ctx.set_antialias(cairo.ANTIALIAS_NONE)
    for x, y, bw, bh, rgb in boxes:
        ctx.set_source_rgb(*rgb)
        ctx.rectangle(x, y, bw, bh)
        ctx.fill()
    os.makedirs(os.path.dirname(path), exist_ok=True)
    surf.write_to_png(path)


def write(name, text):
    with open(os.path.join(HERE, name), "w") as f:
        f.write(text)


def pictures():
    for name, rgb in COLOURS.items():
        picture(os.path.join(HERE, "pics", name + ".png"), 40, 40, [(0, 0, 40, 40, rgb)])
    # The sheet: "sheet_red.png" at (0,0) and "sheet_blue.png" at (20,0), 20 x 20 each.
    # It lies beside the scenes that list it, in a folder that is not on the tests'
    # search path, so it is found only through the scene file's own folder.
    picture(os.path.join(HERE, "sheets", "sheet.png"), 40, 20, [(0, 0, 20, 20, COLOURS["red"]), (20, 0, 20, 20, COLOURS["blue"])])
    frame = ("\t\t<key>{n}</key>\n\t\t<dict>\n\t\t\t<key>frame</key>\n\t\t\t<string>{{{{{x},0}},{{20,20}}}}</string>\n"
             "\t\t\t<key>offset</key>\n\t\t\t<string>{{0,0}}</string>\n"
             "\t\t\t<key>sourceSize</key>\n\t\t\t<string>{{20,20}}</string>\n\t\t</dict>\n")
    write("sheets/sheet.plist",
          '<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n\t<key>frames</key>\n\t<dict>\n'
          + frame.format(n="sheet_red.png", x=0) + frame.format(n="sheet_blue.png", x=20)
          + "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n\t\t<key>format</key>\n\t\t<integer>2</integer>\n"
          "\t\t<key>textureFileName</key>\n\t\t<string>sheet.png</string>\n\t</dict>\n</dict>\n</plist>\n")


def skeleton():
    # Region "body" magenta, region "cyan" cyan, 16 x 16 each, on one page.
    picture(os.path.join(HERE, "skel", "sk.png"), 32, 16, [(0, 0, 16, 16, (1, 0, 1)), (16, 0, 16, 16, (0, 1, 1))])
    region = "{n}\n  rotate: false\n  xy: {x}, 0\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: -1\n"
    write("skel/sk.atlas", "\nsk.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
          + region.format(n="body", x=0) + region.format(n="cyan", x=16))
    data = {
        "skeleton": {"width": 80, "height": 80, "hash": "scene-test"},
        "bones": [{"name": "root"}],
        "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
        "skins": [
            {"name": "default", "attachments": {"body": {"body": {"width": 80, "height": 80}}}},
            {"name": "cyan", "attachments": {"body": {"body": {"path": "cyan", "width": 80, "height": 80}}}},
        ],
        "animations": {"idle": {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 0}]}}}},
    }
    write("skel/sk.json", json.dumps(data, indent=1) + "\n")


def bitmap_font():
    picture(os.path.join(HERE, "font", "one.png"), 16, 16, [(0, 0, 8, 10, COLOURS["white"])])
    write("font/one.fnt",
          'info face="One" size=12 bold=0 italic=0 charset="" unicode=1\n'
          "common lineHeight=12 base=10 scaleW=16 scaleH=16 pages=1 packed=0\n"
          'page id=0 file="one.png"\nchars count=1\n'
          "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=2 xadvance=10 page=0 chnl=15\n")


# ---- scene files ------------------------------------------------------------------------

def widget(classname, name, x=0, y=0, children=(), **options):
    opts = {"classname": classname, "name": name, "x": x, "y": y}
    opts.update(options)
    return {"classname": classname, "options": opts, "children": list(children)}


def path(p):
    return {"path": p, "plistFile": None, "resourceType": 0}


def image(name, x, y, pic, **o):
    return widget("ImageView", name, x, y, fileNameData=path(pic), **o)


def button(name, x, y, normal, pressed=None, disabled=None, **o):
    return widget("Button", name, x, y, normalData=path(normal), pressedData=path(pressed),
                  disabledData=path(disabled), **o)


def spine(name, x, y, prop, **o):
    return widget("QmSpineView", name, x, y, customProperty=json.dumps(prop), **o)


def root(children, width=768, height=1363):
    return widget("Panel", "root", 0, 0, children, width=width, height=height, anchorPointX=0, anchorPointY=0)


def scene(name, tree, animation=None, textures=(), textures_png=()):
    doc = {"classname": None, "name": None, "textures": list(textures), "texturesPng": list(textures_png),
           "version": "1.6.0.0", "designWidth": 768, "designHeight": 1363, "widgetTree": tree}
    if animation is not None:
        doc["animation"] = {"classname": None, "name": "AnimationManager", "actionlist": animation}
    write(name, json.dumps(doc, indent=1) + "\n")


SK = {"JsonFile": "skel/sk.json", "AtlasFile": "skel/sk.atlas"}


def scenes():
    scene("positions.json", root([
        widget("Panel", "centre", 300, 500, [image("inCentre", 0, 0, "pics/red.png")], width=200, height=100),
        widget("Panel", "corner", 300, 800, [image("inCorner", 0, 0, "pics/red.png")], width=200, height=100,
               anchorPointX=0, anchorPointY=0),
        widget("Panel", "dup", 100, 100, [image("dup", 5, 5, "pics/green.png")], width=50, height=50, tag=7),
        image("dup", 200, 100, "pics/blue.png"),
        widget("TextField", "unknownKind", 0, 0, [image("underUnknown", 0, 0, "pics/red.png")]),
        spine("noAtlas", 0, 0, {"JsonFile": "skel/sk.json"}, children=[]),
        {"classname": "ImageView", "options": {"classname": "ImageView", "fileNameData": path("pics/red.png")}},
        image("styled", 50, 50, "pics/white.png", colorR=10, colorG=20, colorB=30, opacity=100, flipX=True,
              ignoreSize=False, width=70, height=30),
        widget("Label", "caption", 60, 60, text="Hi", fontSize=30, areaWidth=120, areaHeight=0, hAlignment=2,
               vAlignment=7, colorR=200, colorG=0, colorB=0, flipY=True),
        widget("Panel", "look", 10, 20, ZOrder=3, scaleX=2, scaleY=0.5, rotation=30, tag=11, visible=False,
               width=10, height=10),
    ]))
    scene("sheets/sheet_scene.json", root([image("fromSheet", 100, 100, "sheet_blue.png"),
                                   button("sheetButton", 200, 100, "sheet_red.png")]),
          textures=["sheet.plist"], textures_png=["sheet.png"])
    scene("sheets/sheet_mismatch.json", root([image("fromFile", 100, 100, "pics/green.png")]),
          textures=["sheet.plist"], textures_png=[])
    # Buttons over a white floor, so the pressed tint shows against a known colour.
    scene("buttons.json", root([
        image("floor", 384, 680, "pics/white.png", scaleX=19.2, scaleY=34),
        button("tinted", 200, 600, "pics/yellow.png", scaleX=3, scaleY=3),
        button("swapped", 500, 600, "pics/yellow.png", "pics/orange.png", scaleX=3, scaleY=3),
        button("titled", 350, 900, "pics/grey.png", None, "pics/black.png", text="Go", textColorR=10,
               textColorG=20, textColorB=30, fontSize=18),
    ]))
    mover_frames = [
        {"frameid": 0, "positionx": 0, "positiony": 0},
        {"frameid": 10, "positionx": 100, "positiony": 0},
        {"frameid": 25, "positionx": 100, "positiony": 150, "tweenType": 0},
    ]
    scene("timeline.json", root([
        widget("Panel", "stage", 384, 600, [image("mover", 0, 0, "pics/red.png"),
                                           image("spinner", 0, 0, "pics/blue.png"),
                                           image("pulser", 0, 0, "pics/green.png")], width=400, height=400),
    ]), animation=[
        {"name": "walk", "loop": False, "unittime": 0.1,
         "actionnodelist": [{"name": "mover", "ActionTag": 101, "actionframelist": mover_frames},
                            {"name": "nobody", "ActionTag": 102, "actionframelist": mover_frames}]},
        {"name": "fade", "unittime": 0.1,
         "actionnodelist": [{"name": "mover", "ActionTag": 103, "actionframelist": [
             {"frameid": 0, "opacity": 255, "positionx": 0, "positiony": 0},
             {"frameid": 40, "opacity": 0, "positionx": 0, "positiony": 0}]}]},
        {"name": "spin", "loop": True, "unittime": 0.05,
         "actionnodelist": [{"name": "spinner", "ActionTag": 104, "actionframelist": [
             {"frameid": 0, "rotation": 0}, {"frameid": 20, "rotation": 90, "scalex": 2, "scaley": 3}]}]},
        {"name": "curve", "unittime": 0.1,
         "actionnodelist": [{"name": "spinner", "ActionTag": 105, "actionframelist": [
             {"frameid": 0, "positionx": 0, "positiony": 0,
              "tweenType": -1, "tweenParameter": [0, 0, 0.9, 0.1, 1.0, 0.2, 1, 1]},
             {"frameid": 10, "positionx": 100, "positiony": 0, "tweenType": -1,
              "tweenParameter": [0, 0, 0.9, 0.1, 1.0, 0.2, 1, 1]}]}]},
        {"name": "spin", "loop": False, "unittime": 0.1, "actionnodelist": [
            {"name": "spinner", "ActionTag": 106, "actionframelist": [{"frameid": 0}, {"frameid": 30}]}]},
        # The looping one: turn, grow and fade over 1 s, then start over.
        {"name": "pulse", "loop": True, "unittime": 0.05,
         "actionnodelist": [{"name": "pulser", "ActionTag": 108, "actionframelist": [
             {"frameid": 0}, {"frameid": 20, "rotation": 90, "scalex": 2, "scaley": 3, "opacity": 55}]}]},
        {"loop": True, "actionnodelist": []},
        {"name": "odd", "unittime": -1, "actionnodelist": [{"name": "mover", "ActionTag": 107, "actionframelist": [
            {"frameid": 0}, {"frameid": 20}, {"frameid": 10}]}]},
        {"name": "noTargets", "actionnodelist": "mover"},
    ])
    items = [image("item%d" % i, 100, 270 - 60 * i, "pics/green.png") for i in range(3)]  # 40 high pictures
    hitems = [image("hitem%d" % i, 100, 270 - 60 * i, "pics/green.png") for i in range(3)]
    sitems = [image("sitem%d" % i, 100, 270 - 60 * i, "pics/green.png") for i in range(3)]
    # Each list is 200 x 300 with anchor (0, 0): an item at y 270 with anchor 0.5 and
    # height 40 has its top at 290... plus the file's y: its top is at 290, inside.
    # The first item is lifted to 310 + 30 - 20 so that its top is at 330: 30 above.
    for group in (items, hitems, sitems):
        group[0]["options"]["y"] = 310
    scene("lists.json", root([
        widget("ListView", "vlist", 50, 100, items, width=200, height=300, anchorPointX=0, anchorPointY=0,
               direction=1, editorClipAble=True),
        widget("ListView", "hlist", 300, 100, hitems, width=200, height=300, anchorPointX=0, anchorPointY=0,
               direction=2),
        widget("ScrollView", "vscroll", 550, 100, sitems, width=200, height=300, anchorPointX=0, anchorPointY=0,
               direction=1),
        widget("PageView", "pages", 50, 500, [], width=100, height=100, anchorPointX=0, anchorPointY=0),
        widget("ListView", "emptyList", 50, 700, [], width=100, height=100, direction=1),
        # A list in a panel whose anchor is its centre: its window is where it lands.
        widget("Panel", "holder", 500, 700, [
            widget("ListView", "inner", -50, -50, [image("innerItem", 50, 50, "pics/red.png")], width=100,
                   height=100, anchorPointX=0, anchorPointY=0, direction=2, editorClipAble=True),
        ], width=200, height=200, anchorPointX=0.5, anchorPointY=0.5),
    ]))
    scene("skeletons.json", root([
        spine("plainSk", 200, 300, SK),
        spine("cyanSk", 400, 300, dict(SK, Skin="cyan", Animation="idle", AniLoop=True), ignoreSize=False,
              width=120, height=60),
        spine("thirdSk", 600, 300, dict(SK, Animation="idle")),
        spine("noSkin", 600, 600, dict(SK, Skin="nosuchskin")),
        widget("LabelBMFont", "score", 100, 800, fileNameData=path("font/one.fnt"), text="AAA", colorR=0),
        widget("LabelBMFont", "noFont", 100, 900, fileNameData=path("font/missing.fnt"), text="A"),
    ]))
    # The showcase: a clipping panel (bottom-left at 84, 180) with a grey background,
    # two images, two buttons, a label, a skeleton, a vertical list of four items
    # whose first one sticks out 50 points above it (the last one ends below it) and
    # a picture beyond the panel's top edge.
    scene("showcase.json", root([
        widget("Panel", "board", 84, 180, [
            image("bg", 300, 500, "pics/grey.png", scaleX=15, scaleY=25),
            image("redImage", 100, 850, "pics/red.png", scaleX=2, scaleY=2),
            image("blueImage", 500, 850, "pics/blue.png", scaleX=2, scaleY=2),
            button("okButton", 100, 650, "pics/yellow.png", "pics/orange.png", scaleX=2, scaleY=2),
            button("darkButton", 500, 650, "pics/green.png", scaleX=2, scaleY=2, colorR=0, colorG=128, colorB=0),
            widget("Label", "title", 300, 950, text="Hello", fontSize=40, colorR=255, colorG=255, colorB=255,
                   areaWidth=300, areaHeight=60, hAlignment=1, vAlignment=1),
            spine("pet", 300, 450, dict(SK, Skin="cyan")),
            widget("ListView", "shelf", 250, 50, [
                image("shelf0", 50, 230, "pics/red.png"),
                image("shelf1", 50, 150, "pics/green.png"),
                image("shelf2", 50, 70, "pics/blue.png"),
                image("shelf3", 50, 20, "pics/yellow.png"),
            ], width=100, height=200, anchorPointX=0, anchorPointY=0, direction=1, editorClipAble=True),
            image("outside", 300, 1100, "pics/red.png"),
        ], width=600, height=1000, anchorPointX=0, anchorPointY=0, clipAble=True),
    ]))
    write("broken.json", '{"widgetTree": {"classname": "Panel", "options": {"classname": "Panel", "width": 10,')


if __name__ == "__main__":
    pictures()
    skeleton()
    bitmap_font()
    scenes()
