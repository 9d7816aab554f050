#!/usr/bin/env python3
"""Makes the dressed-pet tests' own scene and pictures (run from anywhere; writes
beside this file). Every dress-up picture is one flat colour per category, so a
screenshot tells which slot shows what: hats red, clothes blue, accessories
green, icons grey; the empty picture "000tihuan.png" of each folder is clear."""
import json
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = "game/P003/choosePage/"
HAT = (220, 40, 40, 255)
CLOTHES = (40, 80, 220, 255)
ACCESSORY = (40, 200, 80, 255)
ICON = (128, 128, 128, 255)
CLEAR = (0, 0, 0, 0)

# The game's dress-up file table, shared with the asset generator.
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "..", "tools", "assetgen"))
from dress_tables import ACCESSORY_FILES, CLOTHES_FILES  # noqa: E402


def png(path, rgba, size=16):
    w = h = size
    raw = b"".join(b"\x00" + bytes(rgba) * w for _ in range(h))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    full = os.path.join(HERE, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)


def folder_pictures(folder, table, colour):
    for slot, names in table.items():
        png(f"{folder}/{slot}/000tihuan.png", CLEAR)
        for name in names.split():
            png(f"{folder}/{slot}/{name}.png", colour)


def model_scene():
    placeholder = {
        "classname": "ImageView",
        "options": {"classname": "ImageView", "name": "chooseAnimal", "x": 150, "y": 230,
                    "scaleX": 1, "scaleY": 1,
                    "fileNameData": {"path": "game/P003/choosePage/classify002/icon/001.png",
                                     "plistFile": None, "resourceType": 0}},
        "children": [],
    }
    scene = {
        "classname": None, "name": None, "textures": [], "texturesPng": [], "version": "1.6.0.0",
        "designWidth": 300, "designHeight": 460,
        "widgetTree": {
            "classname": "Panel",
            "options": {"classname": "Panel", "name": "root", "x": 0, "y": 0, "width": 300, "height": 460,
                        "anchorPointX": 0, "anchorPointY": 0},
            "children": [placeholder],
        },
    }
    full = os.path.join(HERE, "game/json/model.json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


def main():
    png(ROOT + "clothes/maozi/000tihuan.png", CLEAR)
    for n in range(1, 27):
        png(f"{ROOT}clothes/maozi/{n:03d}.png", HAT)
        for category in (2, 3, 4):
            png(f"{ROOT}classify00{category}/icon/{n:03d}.png", ICON)
    folder_pictures(ROOT + "clothes/shangyi", CLOTHES_FILES, CLOTHES)
    folder_pictures(ROOT + "clothes/peijian", ACCESSORY_FILES, ACCESSORY)
    model_scene()


if __name__ == "__main__":
    main()
