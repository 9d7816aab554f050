#!/usr/bin/env python3
"""Tests of the dress-up family: its file table is the game's, every piece is
drawn at its slot's size and shows something, the empty pictures show nothing
(and check.py says so when one does not), face pieces land on the eyes, and the
preview puts a worn picture where the game does.

    python3 tools/assetgen/test_dress.py    (test_assetgen.py runs these too)

Depends on: unittest, numpy, the generator modules; pages/core/GameManagerTables.cpp
(read only, as the game's own list of the pictures).
Never: touches assets/ (the family is generated into a temporary folder).
"""
import json
import os
import re
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import needs  # noqa: E402

needs.ensure()
import cairo  # noqa: E402
import numpy  # noqa: E402

import check  # noqa: E402
import core  # noqa: E402
import fam_dress  # noqa: E402
import pet_art  # noqa: E402
import preview  # noqa: E402
import rig  # noqa: E402

TABLES = os.path.join(core.REPO, "pages", "core", "GameManagerTables.cpp")


def alpha_of(path):
    img = cairo.ImageSurface.create_from_png(path)
    a = numpy.frombuffer(img.get_data(), numpy.uint32).reshape(img.get_height(), img.get_stride() // 4)
    return a[:, :img.get_width()] >> 24


def cpp_table(source, function):
    """folder -> "stem stem ..." from one of the game's picture tables."""
    body = source.split(function, 1)[1].split("return table;", 1)[0]
    return {folder: " ".join(re.findall(r'"([^"]+)"', items))
            for folder, items in re.findall(r'\{"(\w+)",\s*\{([^}]*)\}\}', body)}


class DressTables(unittest.TestCase):
    def test_the_family_draws_the_pictures_the_game_lists(self):
        with open(TABLES) as f:
            source = f.read()
        for function, mine in (("clothesTable()", fam_dress.CLOTHES_FILES),
                               ("accessoryTable()", fam_dress.ACCESSORY_FILES)):
            with self.subTest(function):
                self.assertEqual(cpp_table(source, function), mine)

    def test_face_pieces_cover_both_eyes_on_every_pet(self):
        places = fam_dress.slot_places()
        fx, fy, fw, fh = places["clothes_peijian_face"]
        world = {b[0]: (b[2], b[3]) for b in rig.BONES}
        for species in pet_art.SPECIES:
            doc = rig.skeleton(species, {}, "")
            for slot in ("eyel", "eyer"):
                bone = next(s["bone"] for s in doc["slots"] if s["name"] == slot)
                ex, ey = world[bone]
                with self.subTest(species=species, eye=slot):
                    self.assertLessEqual(abs(ex - fx), fw / 2 - 20)
                    self.assertLessEqual(abs(ey - fy), fh / 2 - 20)


class DressPictures(unittest.TestCase):
    """The family generated into a temporary tree, looked at file by file."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.saved = core.ASSETS, dict(core.REGISTRY)
        core.ASSETS = cls.tmp.name
        core.REGISTRY.clear()
        fam_dress.generate()
        cls.made = dict(core.REGISTRY)
        cls.places = fam_dress.slot_places()

    @classmethod
    def tearDownClass(cls):
        core.ASSETS = cls.saved[0]
        core.REGISTRY.clear()
        core.REGISTRY.update(cls.saved[1])
        cls.tmp.cleanup()

    def full(self, rel):
        return os.path.join(self.tmp.name, rel)

    def folders(self):
        """(folder in assets/, skeleton slot, stems) of every slot folder."""
        yield fam_dress.HATS, rig.HAT, ["%03d" % n for n in fam_dress.ITEMS]
        for f, names in fam_dress.CLOTHES_FILES.items():
            yield fam_dress.CLOTHES + f + "/", fam_dress.CLOTHES_SLOT % f, names.split()
        for f, names in fam_dress.ACCESSORY_FILES.items():
            yield fam_dress.ACCESSORIES + f + "/", fam_dress.ACCESSORY_SLOT[f], names.split()

    def test_every_piece_has_its_slots_size_and_shows_something(self):
        for folder, slot, stems in self.folders():
            _, _, w, h = self.places[slot]
            for stem in stems:
                rel = folder + stem + ".png"
                with self.subTest(rel):
                    a = alpha_of(self.full(rel))
                    self.assertEqual(a.shape, (h, w))
                    # a painter that forgot a kind leaves a clear picture
                    self.assertGreater((a > 128).mean(), 0.04)

    def test_each_folder_has_a_clear_empty_picture(self):
        for folder, _, _ in self.folders():
            rel = folder + fam_dress.EMPTY
            with self.subTest(rel):
                self.assertTrue(self.made[rel].get("transparent"))
                self.assertEqual(int(alpha_of(self.full(rel)).max()), 0)
                self.assertIsNone(check.check_picture(self.full(rel), self.made[rel]))

    def test_icons_are_round_and_filled(self):
        for d in fam_dress.ICON_DIRS.values():
            for n in fam_dress.ITEMS:
                rel = "%s%03d.png" % (d, n)
                with self.subTest(rel):
                    a = alpha_of(self.full(rel))
                    self.assertEqual(a.shape, (110, 110))
                    self.assertEqual(int(a[0, 0]), 0)            # corners outside the badge
                    self.assertEqual(int(a[55, 55]), 255)        # the badge is solid inside

    def test_model_scene_holds_the_placeholder_at_the_panels_centre(self):
        with open(self.full(fam_dress.MODEL_SCENE)) as f:
            doc = json.load(f)
        root = doc["widgetTree"]["options"]
        child = doc["widgetTree"]["children"][0]["options"]
        self.assertEqual((root["width"], root["height"]), (300, 460))
        self.assertEqual((doc["designWidth"], doc["designHeight"]), (300, 460))
        self.assertEqual((child["name"], child["x"], child["y"]), ("chooseAnimal", 150, 230))
        self.assertTrue(os.path.exists(self.full(child["fileNameData"]["path"])))
        self.assertIsNone(check.check_scene(self.full(fam_dress.MODEL_SCENE), self.made[fam_dress.MODEL_SCENE]))


class TransparentCheck(unittest.TestCase):
    def test_cases(self):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)

        def picture(dot, fmt=cairo.FORMAT_ARGB32):
            surf = cairo.ImageSurface(fmt, 4, 4)
            if dot:
                ctx = cairo.Context(surf)
                ctx.set_source_rgba(1, 0, 0, 0.2)
                ctx.rectangle(2, 2, 1, 1)
                ctx.fill()
            path = os.path.join(tmp.name, "p%d%d.png" % (dot, fmt))
            surf.write_to_png(path)
            return path
        cases = [
            ("a clear picture passes", picture(False), {"transparent": True}, None),
            ("one faint pixel is found", picture(True), {"transparent": True},
             "meant to be fully transparent, but has drawn pixels"),
            ("a picture without alpha cannot be clear", picture(False, cairo.FORMAT_RGB24), {"transparent": True},
             "meant to be fully transparent, but has no alpha channel"),
            ("a drawn picture not marked clear passes", picture(True), {}, None),
        ]
        for what, path, entry, expected in cases:
            with self.subTest(what):
                self.assertEqual(check.check_picture(path, entry), expected)


class PreviewWear(unittest.TestCase):
    def test_a_worn_picture_is_stretched_over_its_slots_place(self):
        """A solid red picture of any size worn in the body slot fills the body's
        place in the preview, and nowhere beyond it."""
        red = cairo.ImageSurface(cairo.FORMAT_ARGB32, 10, 10)
        ctx = cairo.Context(red)
        ctx.set_source_rgb(1, 0, 0)
        ctx.paint()
        doc = rig.skeleton("dog", {}, "")
        x, y, w, h = fam_dress.slot_places()["clothes_shangyi_body"]
        blank = cairo.ImageSurface(cairo.FORMAT_ARGB32, 4, 4)
        surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, 400, 600)
        ctx = cairo.Context(surf)
        ctx.translate(200, 580)
        preview.draw_pose(ctx, doc, lambda region: (blank, 0, 0, 4, 4), wear={"clothes_shangyi_body": red})
        px = numpy.frombuffer(surf.get_data(), numpy.uint32).reshape(600, 400)
        red_px = 0xFFFF0000
        # a few points in from the edge: the stretched picture's filtering softens its rim
        cases = [("centre", x, y, True), ("inside the left edge", x - w / 2 + 12, y, True),
                 ("just above the top", x, y + h / 2 + 3, False), ("right of it", x + w / 2 + 3, y, False)]
        for what, wx, wy, inside in cases:
            with self.subTest(what):
                self.assertEqual(int(px[int(580 - wy), int(200 + wx)]) == red_px, inside)


if __name__ == "__main__":
    unittest.main(verbosity=1)
