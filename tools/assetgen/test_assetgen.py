#!/usr/bin/env python3
"""Tests of the generator's own checks and packers: the skeleton checker finds
each kind of broken file, the atlas packer never overlaps, property lists
parse, level checks refuse silence and clipping, and seeded sources repeat.

    python3 tools/assetgen/test_assetgen.py

Depends on: unittest, the generator modules.
Never: touches assets/ (everything runs on data built here).
"""
import copy
import os
import sys
import unittest
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import needs  # noqa: E402

needs.ensure()

import atlas  # noqa: E402
import determinism  # noqa: E402
import fam_sounds  # noqa: E402
import pet_anims  # noqa: E402
import pet_art  # noqa: E402
import plist  # noqa: E402
import rig  # noqa: E402
import skelcheck  # noqa: E402
import synth  # noqa: E402


class SkeletonCheck(unittest.TestCase):
    def setUp(self):
        self.doc = rig.skeleton("cat", pet_anims.build(), "test")
        self.regions = set(pet_art.parts("cat"))

    def test_generated_pet_is_clean(self):
        self.assertEqual(skelcheck.check(self.doc, self.regions), [])

    def test_each_fault_is_named(self):
        def parent_after(d): d["bones"][1]["parent"] = "tail"
        def slot_bone(d): d["slots"][0]["bone"] = "wing"
        def setup_att(d): d["slots"][0]["attachment"] = "nothing"
        def backwards(d): d["animations"]["aniIdle"]["bones"]["head"]["rotate"][1]["time"] = -1
        def curve(d): d["animations"]["aniIdle"]["bones"]["head"]["rotate"][0]["curve"] = [2, 0, 0.5, 1]
        def anim_slot(d): d["animations"]["aniSneeze"]["slots"]["mouth"]["attachment"][0]["name"] = "beak"
        def event(d): d["animations"]["aniIdle"]["events"] = [{"time": 0.1, "name": "boom"}]
        def no_size(d): del d["skins"][0]["attachments"]["head"]["head"]["width"]
        cases = [
            (parent_after, "parent 'tail' is not an earlier bone"),
            (slot_bone, "unknown bone 'wing'"),
            (setup_att, "setup attachment 'nothing'"),
            (backwards, "key times go backwards"),
            (curve, "bad curve"),
            (anim_slot, "attachment 'beak' not in the skin"),
            (event, "unknown event 'boom'"),
            (no_size, "no width/height"),
        ]
        for breaker, expected in cases:
            with self.subTest(expected=expected):
                d = copy.deepcopy(self.doc)
                breaker(d)
                faults = skelcheck.check(d, self.regions)
                self.assertTrue(any(expected in f for f in faults), faults)

    def test_region_missing_from_atlas(self):
        faults = skelcheck.check(self.doc, self.regions - {"eye_closed"})
        self.assertIn("region 'eye_closed' not in the atlas", " ".join(faults))

    def test_atlas_text_regions(self):
        text = "\npage.png\nsize: 8, 8\nformat: RGBA8888\nhead\n  xy: 0, 0\n  size: 4, 4\n\np2.png\nglow\n  xy: 0, 0\n"
        self.assertEqual(skelcheck.atlas_regions(text), {"head", "glow"})


class AtlasPacking(unittest.TestCase):
    def test_no_overlap_and_inside_page(self):
        sizes = {"p%d" % i: (20 + (i * 37) % 300, 10 + (i * 53) % 200) for i in range(40)}
        pos, height = atlas.pack(sizes)
        rects = [(pos[n][0], pos[n][1], sizes[n][0], sizes[n][1]) for n in sizes]
        for i, (x, y, w, h) in enumerate(rects):
            self.assertLessEqual(x + w, 1024)
            self.assertLessEqual(y + h, height)
            for x2, y2, w2, h2 in rects[i + 1:]:
                self.assertFalse(x < x2 + w2 and x2 < x + w and y < y2 + h2 and y2 < y + h)

    def test_smallest_page_fits_everything(self):
        sizes = {"a": (100, 40), "b": (60, 30), "c": (20, 20)}
        width, pos, height = atlas.pack_smallest(sizes)
        self.assertEqual(width, 128)
        for n, (x, y) in pos.items():
            self.assertLessEqual(x + sizes[n][0], width)
            self.assertLessEqual(y + sizes[n][1], height)

    def test_too_wide_part_is_refused(self):
        with self.assertRaisesRegex(ValueError, "wider than the atlas page"):
            atlas.pack({"banner": (1100, 10)})


class PropertyLists(unittest.TestCase):
    def test_order_and_types_survive(self):
        text = plist.dumps({"b": 1, "a": 2.5, "s": "x<y", "t": True, "sub": {"z": [1, "q"]}})
        root = ET.fromstring(text.split("\n", 2)[2]).find("dict")
        keys = [k.text for k in root.findall("key")]
        self.assertEqual(keys, ["b", "a", "s", "t", "sub"])
        self.assertEqual([c.tag for c in root][1::2], ["integer", "real", "string", "true", "dict"])
        self.assertIn("x&lt;y", text)

    def test_unknown_value_refused(self):
        with self.assertRaises(TypeError):
            plist.dumps({"x": object()})


class SoundLevels(unittest.TestCase):
    def test_bad_levels_refused(self):
        cases = [
            ({"ok": True, "length": 1.0, "rms": 0.0, "max": 0.0}, "silent"),
            ({"ok": True, "length": 0.01, "rms": 0.2, "max": 0.5}, "silent"),
            ({"ok": True, "length": 1.0, "rms": 0.2, "max": 1.0}, "clips"),
            ({"ok": True, "length": 7.5, "rms": 0.2, "max": 0.8}, "over"),
        ]
        for st, word in cases:
            with self.subTest(word=word, st=st):
                with self.assertRaisesRegex(SystemExit, word):
                    fam_sounds.check_level("sound/Jackie1.mp3", st, "Jackie1")

    def test_long_tune_is_fine(self):
        fam_sounds.check_level("sound/background1.mp3", {"ok": True, "length": 17, "rms": 0.2, "max": 0.8}, "background1")

    def test_story_keys(self):
        self.assertTrue(fam_sounds.is_story("teenie3"))
        self.assertFalse(fam_sounds.is_story("DUB_Jackie_1"))
        self.assertFalse(fam_sounds.is_story("sfx_p001_14"))

    def test_seeded_noise_repeats_and_differs_by_name(self):
        a, b, c = synth.noise("x", 0.1), synth.noise("x", 0.1), synth.noise("y", 0.1)
        self.assertTrue((a == b).all())
        self.assertFalse((a == c).all())


class TreeCompare(unittest.TestCase):
    """determinism.compare on two small trees built here."""

    def write(self, root, rel, data):
        full = os.path.join(root, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "wb") as f:
            f.write(data)

    def test_each_difference_is_named(self):
        import tempfile
        with tempfile.TemporaryDirectory() as a, tempfile.TemporaryDirectory() as b:
            for root in (a, b):
                self.write(root, "same/one.png", b"\x89PNG same")
                self.write(root, "folder with space/two.json", b"{}")
            self.write(a, "changed.mp3", b"old")
            self.write(b, "changed.mp3", b"new")
            self.write(a, "stale.png", b"x")
            self.write(b, "new/fresh.png", b"y")
            faults, total = determinism.compare(a, b)
        self.assertEqual(total, 5)
        self.assertEqual(faults, [
            "only in the committed tree (nothing makes it): stale.png",
            "not committed (generated now): new/fresh.png",
            "differs from a fresh run: changed.mp3",
        ])


if __name__ == "__main__":
    unittest.main(verbosity=1)
