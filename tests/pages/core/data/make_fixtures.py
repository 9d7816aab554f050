#!/usr/bin/env python3
"""Makes the dressed-pet tests' own scene and pictures (run from anywhere; writes
beside this file). Every dress-up picture is one flat colour per category, so a
screenshot tells which slot shows what: hats red, clothes blue, accessories
green, icons grey; the empty picture "000tihuan.png" of each folder is clear."""
import json
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = "game/P003/choosePage/"
HAT = (220, 40, 40, 255)
CLOTHES = (40, 80, 220, 255)
ACCESSORY = (40, 200, 80, 255)
ICON = (128, 128, 128, 255)
CLEAR = (0, 0, 0, 0)

CLOTHES_FILES = {
    "arml1": "002_02 004_04 005_05 008_05 011_04 013_01 016_01 026_01",
    "arml2": "008_04 011_05 023_04 024_02",
    "arml3": "",
    "armr1": "002_03 004_02 005_06 008_02 011_02 013_02",
    "armr2": "008_01 011_01",
    "armr3": "",
    "body": "001_03 002 003_03 004_03 005 006_01 007_01 008_03 009_01 010_03 011 012_01 013_04 014 "
            "015_01 016_01 017_01 018 020_02 022_01 023 024 026_03",
    "body_b": "004_01 005_02 006_02 010_01 012_02 016_03",
    "Bottoms": "002_04 003_02 007_02 009_02 010_02 013_03 015_02 016_02 019 020_01 021 022_02 023_03 "
               "024_01 025 026_02",
    "Bottoms_b": "007_03 026_04",
}
ACCESSORY_FILES = {
    "arml1": "014_01 022_01",
    "arml2": "017_01",
    "arml3": "001 011 023",
    "armr1": "",
    "armr2": "",
    "armr3": "003 004 005 006 007 008 009 010 012 015 016 024 026",
    "body": "014 017 019 020 021 022 025",
    "face": "002 013 018",
}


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
