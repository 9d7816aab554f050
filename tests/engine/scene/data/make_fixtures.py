#!/usr/bin/python3
"""Writes the scene tests' small fixtures: a sprite sheet (one plain, one rotated
and one trimmed frame) described in the four sheet formats, and a one-page bitmap
font. Run from anywhere; files land beside this script."""
import os
import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
RED, GREEN, BLUE, WHITE, YELLOW = (1, 0, 0), (0, 1, 0), (0, 0, 1), (1, 1, 1), (1, 1, 0)


def box(ctx, x, y, w, h, rgb):
    ctx.set_source_rgb(*rgb)
    ctx.rectangle(x, y, w, h)
    ctx.fill()


def sheet():
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, 64, 32)
    ctx = cairo.Context(surf)
    ctx.set_antialias(cairo.ANTIALIAS_NONE)
    box(ctx, 0, 0, 16, 16, RED)  # "red.png"
    # "quad.png": upright 20 x 10 with quarters red (tl), green (tr), blue (bl), white (br),
    # stored turned a quarter clockwise as 10 wide x 20 high at (20, 0).
    box(ctx, 25, 0, 5, 10, RED)
    box(ctx, 25, 10, 5, 10, GREEN)
    box(ctx, 20, 10, 5, 10, WHITE)
    box(ctx, 20, 0, 5, 10, BLUE)
    box(ctx, 40, 0, 8, 8, YELLOW)  # "trim.png": the bottom-right quarter of a 16 x 16 picture
    surf.write_to_png(os.path.join(HERE, "sheet.png"))


HEADER = """<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
\t<key>frames</key>
\t<dict>
"""


def entry(name, pairs):
    body = "".join(f"\t\t\t<key>{k}</key>\n\t\t\t{v}\n" for k, v in pairs)
    return f"\t\t<key>{name}</key>\n\t\t<dict>\n{body}\t\t</dict>\n"


def s(text):
    return f"<string>{text}</string>"


def b(flag):
    return "<true/>" if flag else "<false/>"


def n(v):
    return f"<integer>{v}</integer>"


def plist(fmt, frames, texture="sheet.png"):
    meta = (f"\t<key>metadata</key>\n\t<dict>\n\t\t<key>format</key>\n\t\t{n(fmt)}\n"
            f"\t\t<key>textureFileName</key>\n\t\t{s(texture)}\n\t</dict>\n")
    return HEADER + "".join(frames) + "\t</dict>\n" + meta + "</dict>\n</plist>\n"


def sheets():
    f0 = [entry("red.png", [("x", n(0)), ("y", n(0)), ("width", n(16)), ("height", n(16)), ("offsetX", n(0)),
                            ("offsetY", n(0)), ("originalWidth", n(16)), ("originalHeight", n(16))]),
          entry("trim.png", [("x", n(40)), ("y", n(0)), ("width", n(8)), ("height", n(8)), ("offsetX", n(4)),
                             ("offsetY", n(-4)), ("originalWidth", n(16)), ("originalHeight", n(-16))])]
    f1 = [entry("red.png", [("frame", s("{{0,0},{16,16}}")), ("offset", s("{0,0}")),
                            ("sourceSize", s("{16,16}"))]),
          entry("trim.png", [("frame", s("{{40,0},{8,8}}")), ("offset", s("{4,-4}")),
                             ("sourceSize", s("{16,16}"))])]
    f2 = f1 + [entry("quad.png", [("frame", s("{{20,0},{20,10}}")), ("offset", s("{0,0}")), ("rotated", b(True)),
                                  ("sourceSize", s("{20,10}"))])]
    f3 = [entry("red.png", [("textureRect", s("{{0,0},{16,16}}")), ("spriteOffset", s("{0,0}")),
                            ("textureRotated", b(False)), ("spriteSourceSize", s("{16,16}")),
                            ("aliases", "<array><string>alias_red.png</string></array>")]),
          entry("trim.png", [("textureRect", s("{{40,0},{8,8}}")), ("spriteOffset", s("{4,-4}")),
                             ("textureRotated", b(False)), ("spriteSourceSize", s("{16,16}"))]),
          entry("quad.png", [("textureRect", s("{{20,0},{20,10}}")), ("spriteOffset", s("{0,0}")),
                             ("textureRotated", b(True)), ("spriteSourceSize", s("{20,10}"))])]
    for fmt, frames in ((0, f0), (1, f1), (2, f2), (3, f3)):
        with open(os.path.join(HERE, f"sheet_f{fmt}.plist"), "w") as out:
            out.write(plist(fmt, frames))
    # One good frame, one with a broken rectangle.
    bad = [f1[0], entry("broken.png", [("frame", s("{{1,2},{3}}"))])]
    with open(os.path.join(HERE, "sheet_badframe.plist"), "w") as out:
        out.write(plist(2, bad))
    with open(os.path.join(HERE, "sheet_nopicture.plist"), "w") as out:
        out.write(plist(2, f1[:1], texture="missing.png"))


def font():
    # White blocks so the label's colour shows as is: "A" 8 x 10, "B" 8 x 10, "I" 2 x 10.
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, 32, 16)
    ctx = cairo.Context(surf)
    ctx.set_antialias(cairo.ANTIALIAS_NONE)
    box(ctx, 0, 0, 8, 10, WHITE)
    box(ctx, 10, 0, 8, 10, WHITE)
    box(ctx, 20, 0, 2, 10, WHITE)
    surf.write_to_png(os.path.join(HERE, "blocks.png"))
    with open(os.path.join(HERE, "blocks.fnt"), "w") as out:
        out.write('info face="Blocks" size=12 bold=0 italic=0 charset="" unicode=1\n'
                  'common lineHeight=12 base=10 scaleW=32 scaleH=16 pages=1 packed=0\n'
                  'page id=0 file="blocks.png"\n'
                  'chars count=4\n'
                  'char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=2 xadvance=10 page=0 chnl=15\n'
                  'char id=66 x=10 y=0 width=8 height=10 xoffset=0 yoffset=2 xadvance=10 page=0 chnl=15\n'
                  'char id=73 x=20 y=0 width=2 height=10 xoffset=0 yoffset=2 xadvance=4 page=0 chnl=15\n'
                  'char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=6 page=0 chnl=15\n'
                  'kernings count=1\n'
                  'kerning first=65 second=66 amount=-2\n')


if __name__ == "__main__":
    sheet()
    sheets()
    font()
