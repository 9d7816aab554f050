#!/usr/bin/python3
"""Writes the particle tests' fixtures beside this script: a small white dot
picture, a gravity-mode designer file that uses it, and files that are broken in
one way each."""
import base64
import gzip
import io
import os
import cairo

HERE = os.path.dirname(os.path.abspath(__file__))

HEAD = ('<?xml version="1.0" encoding="UTF-8"?>\n'
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
        '<plist version="1.0">\n<dict>\n')
TAIL = '</dict>\n</plist>\n'

GRAVITY = [
    ("maxParticles", "integer", 40), ("duration", "real", -1.0), ("emitterType", "integer", 0),
    ("angle", "real", 90.0), ("angleVariance", "real", 10.0), ("speed", "real", 120.0),
    ("speedVariance", "real", 20.0), ("gravityx", "real", 0.0), ("gravityy", "real", -300.0),
    ("radialAcceleration", "real", 5.0), ("radialAccelVariance", "real", 1.0),
    ("tangentialAcceleration", "real", 7.0), ("tangentialAccelVariance", "real", 2.0),
    ("sourcePositionx", "real", 30.0), ("sourcePositiony", "real", 40.0),
    ("sourcePositionVariancex", "real", 6.0), ("sourcePositionVariancey", "real", 0.0),
    ("particleLifespan", "real", 2.0), ("particleLifespanVariance", "real", 0.5),
    ("startParticleSize", "real", 12.0), ("startParticleSizeVariance", "real", 2.0),
    ("finishParticleSize", "real", -1.0), ("finishParticleSizeVariance", "real", 0.0),
    ("rotationStart", "real", 10.0), ("rotationEnd", "real", 90.0),
    ("startColorRed", "real", 1.0), ("startColorGreen", "real", 0.5), ("startColorBlue", "real", 0.25),
    ("startColorAlpha", "real", 1.0), ("finishColorRed", "real", 0.0), ("finishColorGreen", "real", 0.0),
    ("finishColorBlue", "real", 1.0), ("finishColorAlpha", "real", 0.0),
    ("blendFuncSource", "integer", 770), ("blendFuncDestination", "integer", 1),
    ("textureFileName", "string", "dot.png"),
]


def dict_text(entries):
    return HEAD + "".join(f"\t<key>{k}</key>\n\t<{t}>{v}</{t}>\n" for k, t, v in entries) + TAIL


def replaced(entries, key, kind, value):
    out = [e for e in entries if e[0] != key]
    if value is not None:
        out.append((key, kind, value))
    return out


def write(name, text):
    with open(os.path.join(HERE, name), "w") as f:
        f.write(text)


def embedded_red_dot():
    """base64 of a gzip-compressed 8 x 8 red PNG, as designer tools embed pictures."""
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, 8, 8)
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(1, 0, 0)
    ctx.paint()
    png = io.BytesIO()
    surf.write_to_png(png)
    return base64.b64encode(gzip.compress(png.getvalue(), mtime=0)).decode("ascii")


def main():
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, 8, 8)
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    surf.write_to_png(os.path.join(HERE, "dot.png"))
    write("gravity.plist", dict_text(GRAVITY))
    write("bad_blend.plist", dict_text(replaced(GRAVITY, "blendFuncSource", "integer", 12345)))
    write("no_particles.plist", dict_text(replaced(GRAVITY, "maxParticles", "integer", 0)))
    write("missing_texture.plist", dict_text(replaced(GRAVITY, "textureFileName", "string", "nothere.png")))
    embedded = replaced(GRAVITY, "textureFileName", "string", "absent.png")
    write("embedded.plist", dict_text(embedded + [("textureImageData", "string", embedded_red_dot())]))
    write("embedded_bad.plist", dict_text(embedded + [("textureImageData", "string", "@@not base64@@")]))
    write("not_particles.plist", HEAD + "\t<key>frames</key>\n\t<dict/>\n" + TAIL)
    write("broken.plist", dict_text(GRAVITY)[:300])


if __name__ == "__main__":
    main()
