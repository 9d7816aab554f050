#!/usr/bin/env python3
"""Tests of the generator's own checks and packers: the skeleton checker finds
each kind of broken file, the atlas packer never overlaps, property lists
parse, level checks refuse silence and clipping, seeded sources repeat, the
scene writer's documents hold what the scene loader reads, and the sheet
packer's sheets hold each picture as its loose file shows it.

    python3 tools/assetgen/test_assetgen.py

Depends on: unittest, the generator modules.
Never: touches assets/ (everything runs on data built here).
"""
import copy
import json
import os
import sys
import unittest
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import needs  # noqa: E402

needs.ensure()

import atlas  # noqa: E402
import bleed  # noqa: E402
import check  # noqa: E402
import core  # noqa: E402
import determinism  # noqa: E402
import fam_sounds  # noqa: E402
import pet_anims  # noqa: E402
import pet_art  # noqa: E402
import plist  # noqa: E402
import rig  # noqa: E402
import safearea  # noqa: E402
import sheets  # noqa: E402
import scene_preview  # noqa: E402
import scenedoc as sd  # noqa: E402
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


class SceneWriter(unittest.TestCase):
    """Each widget kind carries the options the scene loader reads."""

    COMMON = {"classname", "name", "ZOrder", "x", "y", "scaleX", "scaleY", "anchorPointX", "anchorPointY",
              "rotation", "tag", "visible", "flipX", "flipY", "ignoreSize", "width", "height"}

    def write(self, *children, animations=()):
        return sd.document(sd.panel("root", size=(768, 1363), anchor=(0, 0), children=children), animations)

    def options(self, doc, i=0):
        return doc["widgetTree"]["children"][i]["options"]

    def test_kind_options(self):
        skel = sd.skeleton("pet", (1, 2), "a/dog.json", "a/dog.atlas", animation="aniIdle", loop=False, skin="red")
        cases = [
            (sd.image("bg", (384, 681.5), "p/bg.png", opacity=128, color=(1, 2, 3)),
             {"fileNameData": {"path": "p/bg.png", "plistFile": "", "resourceType": 0},
              "colorR": 1, "colorG": 2, "colorB": 3, "opacity": 128, "x": 384.0, "y": 681.5, "ignoreSize": True}),
            (sd.button("start", (10, 20), "p/s.png", pressed="p/s2.png", tag=4),
             {"normalData": {"path": "p/s.png", "plistFile": "", "resourceType": 0}, "tag": 4,
              "colorR": 255, "opacity": 255}),
            (sd.button("titled", (0, 0), "p/s.png", text="Go", font_size=30, text_color=(9, 8, 7)),
             {"text": "Go", "fontSize": 30.0, "fontName": "Arial", "textColorR": 9, "textColorG": 8, "textColorB": 7}),
            (sd.label("q", (0, 5), "Hi", font_size=40, area=(200, 60), color=(90, 59, 46)),
             {"text": "Hi", "fontSize": 40.0, "fontName": "Arial", "areaWidth": 200.0, "areaHeight": 60.0,
              "hAlignment": 1, "vAlignment": 1, "colorR": 90, "opacity": 255}),
            (sd.panel("box", (5, 5), (200, 100), clip=True),
             {"clipAble": True, "width": 200.0, "height": 100.0, "ignoreSize": False}),
            (sd.widget("ListView", "list", (0, 0), (300, 600), direction=1),
             {"direction": 1, "editorClipAble": True, "width": 300.0, "height": 600.0}),
            (sd.widget("PageView", "pages", (0, 0), (300, 600)), {"direction": 2}),
            (sd.widget("LabelBMFont", "score", (0, 0), font_file="f/n.fnt", text="12"),
             {"fileNameData": {"path": "f/n.fnt", "plistFile": "", "resourceType": 0}, "text": "12"}),
            (sd.image("spot", (1, 2), "base/none.png", size=(300, 460), anchor=(0.5, 0)),
             {"ignoreSize": False, "width": 300.0, "height": 460.0, "anchorPointY": 0.0}),
            (skel, {"x": 1.0, "y": 2.0}),
        ]
        for w, expected in cases:
            with self.subTest(widget=w["name"]):
                node = self.write(w)["widgetTree"]["children"][0]
                o = node["options"]
                self.assertEqual(node["classname"], w["kind"])
                self.assertEqual(o["classname"], w["kind"])
                self.assertEqual(o["name"], w["name"])
                self.assertLessEqual(self.COMMON, set(o))
                for k, v in expected.items():
                    self.assertEqual(o[k], v, k)
        custom = json.loads(self.options(self.write(skel))["customProperty"])
        self.assertEqual(custom, {"JsonFile": "a/dog.json", "AtlasFile": "a/dog.atlas", "Animation": "aniIdle",
                                  "AniLoop": False, "Skin": "red"})

    def test_button_without_title_has_no_title_members(self):
        o = self.options(self.write(sd.button("b", (0, 0), "p.png")))
        self.assertEqual({"text", "fontSize", "fontName", "textColorR"} & set(o), set())
        self.assertEqual(o["pressedData"]["path"], "")

    def test_tree_order_and_names(self):
        doc = self.write(sd.image("a", (0, 0), "x.png", children=[sd.image("dup", (1, 1), "y.png")]),
                         sd.button("dup", (2, 2), "z.png"))
        self.assertEqual(sd.widget_names(doc), {"a": "ImageView", "dup": "ImageView"})
        self.assertEqual(sd.pictures(doc), ["x.png", "y.png", "z.png"])
        self.assertEqual(doc["textures"], [])
        self.assertEqual(doc["texturesPng"], [])

    def test_bad_descriptions_refused(self):
        cases = [
            (lambda: sd.widget("Slider", "s"), "unknown widget kind 'Slider'"),
            (lambda: self.write(sd.image("i", (0, 0), "")), "image 'i' names no picture"),
            (lambda: self.write(sd.button("b", (0, 0), None)), "button 'b' names no normal picture"),
            (lambda: self.write(sd.skeleton("k", (0, 0), "a.json", "")), "skeleton 'k' needs both"),
            (lambda: self.write(sd.widget("LabelBMFont", "f")), "bitmap label 'f' names no font file"),
            (lambda: self.write(sd.widget("ScrollView", "s")), "ScrollView 's' needs a size"),
        ]
        for make, message in cases:
            with self.subTest(message=message):
                with self.assertRaisesRegex(ValueError, message):
                    make()


class SceneTimelines(unittest.TestCase):
    def doc(self, tracks, **kw):
        root = sd.panel("root", size=(768, 1363), anchor=(0, 0), children=[
            sd.image("cloud", (170, 1010), "c.png", scale=0.75, opacity=200)])
        return sd.document(root, [sd.timeline("drift", tracks, **kw)])

    def test_frames_keep_the_widgets_own_values(self):
        doc = self.doc([("cloud", [sd.key(0), sd.key(10, x=240, tween=3), sd.key(25, opacity=0)], 7)],
                       loop=True, unittime=0.2)
        a = doc["animation"]["actionlist"][0]
        self.assertEqual((a["name"], a["loop"], a["unittime"]), ("drift", True, 0.2))
        node = a["actionnodelist"][0]
        self.assertEqual((node["name"], node["ActionTag"]), ("cloud", 7))
        got = [(f["frameid"], f["positionx"], f["positiony"], f["scalex"], f["opacity"], f["tweenType"])
               for f in node["actionframelist"]]
        self.assertEqual(got, [(0, 170.0, 1010.0, 0.75, 200, 0), (10, 240.0, 1010.0, 0.75, 200, 3),
                               (25, 170.0, 1010.0, 0.75, 0, 0)])
        self.assertNotIn("tweenParameter", node["actionframelist"][1])

    def test_bezier_parameters(self):
        bez = [0, 0, 0.3, 0.1, 0.7, 0.9, 1, 1]
        frame = self.doc([("cloud", [sd.key(0, tween=-1, bezier=bez)])])["animation"]["actionlist"][0]
        self.assertEqual(frame["actionnodelist"][0]["actionframelist"][0]["tweenParameter"], bez)

    def test_bad_timelines_refused(self):
        cases = [
            ([("rain", [sd.key(0)])], "aims at 'rain', which is not in the tree"),
            ([("cloud", [sd.key(5), sd.key(2)])], "must rise from 0"),
            ([("cloud", [sd.key(0), sd.key(0)])], "must rise from 0"),
            ([("cloud", [])], "must rise from 0"),
            ([("cloud", [sd.key(0, tween=28)])], "tween type 28"),
            ([("cloud", [sd.key(0, tween=-1, bezier=[0, 1])])], "8 Bezier numbers, got 2"),
        ]
        for tracks, message in cases:
            with self.subTest(message=message):
                with self.assertRaisesRegex(ValueError, message):
                    self.doc(tracks)

    def test_two_timelines_with_one_name_refused(self):
        root = sd.panel("root", size=(10, 10), children=[sd.image("c", (0, 0), "c.png")])
        t = sd.timeline("same", [("c", [sd.key(0)])])
        with self.assertRaisesRegex(ValueError, "share a name"):
            sd.document(root, [t, t])


class SceneChecks(unittest.TestCase):
    """check.py's scene check on documents written into a temporary tree."""

    def setUp(self):
        import tempfile
        self.tmp = tempfile.TemporaryDirectory()
        self.saved = core.ASSETS
        core.ASSETS = self.tmp.name
        for rel in ("p/start.png", "p/bg.png"):
            os.makedirs(os.path.join(self.tmp.name, os.path.dirname(rel)), exist_ok=True)
            open(os.path.join(self.tmp.name, rel), "wb").close()

    def tearDown(self):
        core.ASSETS = self.saved
        self.tmp.cleanup()

    def run_check(self, doc, entry):
        full = os.path.join(self.tmp.name, "scene.json")
        with open(full, "w") as f:
            json.dump(doc, f)
        return check.check_scene(full, entry)

    def scene(self, picture="p/start.png"):
        root = sd.panel("root", size=(768, 1363), anchor=(0, 0), children=[
            sd.image("bg", (0, 0), "p/bg.png"), sd.button("start", (1, 2), picture)])
        return sd.document(root, [sd.timeline("pulse", [("start", [sd.key(0), sd.key(6, scale=1.15)])])])

    def test_good_scene_passes(self):
        self.assertIsNone(self.run_check(self.scene(), {"keys": {"start": "Button"}, "animations": ["pulse"]}))

    def test_each_fault_is_named(self):
        broken_target = self.scene()
        broken_target["animation"]["actionlist"][0]["actionnodelist"][0]["name"] = "gone"
        cases = [
            (self.scene(), {"keys": {"forParents": "Button"}}, "key 'forParents' missing"),
            (self.scene(), {"keys": {"bg": "Button"}}, "key 'bg' is a ImageView, the page wants a Button"),
            (self.scene("p/lost.png"), {}, "names 'p/lost.png', which does not exist"),
            (self.scene(), {"animations": ["bounce"]}, "timeline 'bounce' missing"),
            (broken_target, {}, "timeline 'pulse' aims at unknown widget 'gone'"),
            (dict(self.scene(), texturesPng=["a.png"]), {}, "0 textures but 1 texturesPng"),
            ({"widgetTree": []}, {}, "no widgetTree with options"),
        ]
        for doc, entry, expected in cases:
            with self.subTest(expected=expected):
                self.assertIn(expected, self.run_check(doc, entry) or "")

    def test_root_is_not_a_key(self):
        self.assertIn("key 'root' missing", self.run_check(self.scene(), {"keys": {"root": "Panel"}}))


class ScenePreviewLayout(unittest.TestCase):
    """scene_preview puts widgets where the loader does: measured from the
    parent's anchor point, by anchor, with z-order and visibility."""

    def setUp(self):
        import tempfile
        import cairo
        self.cairo = cairo
        self.tmp = tempfile.TemporaryDirectory()
        self.saved = core.ASSETS
        core.ASSETS = self.tmp.name
        scene_preview._PICTURES.clear()
        for name, rgb in (("red", (1, 0, 0)), ("blue", (0, 0, 1))):
            surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, 20, 20)
            ctx = cairo.Context(surf)
            ctx.set_source_rgb(*rgb)
            ctx.paint()
            os.makedirs(os.path.join(self.tmp.name, "p"), exist_ok=True)
            surf.write_to_png(os.path.join(self.tmp.name, "p/%s.png" % name))

    def tearDown(self):
        core.ASSETS = self.saved
        scene_preview._PICTURES.clear()
        self.tmp.cleanup()

    def pixel(self, children, x, y):
        """Colour (r, g, b) at design point (x, y), y up."""
        root = sd.panel("root", size=(768, 1363), anchor=(0, 0), children=children)
        rel = "scene.json"
        with open(os.path.join(self.tmp.name, rel), "w") as f:
            json.dump(sd.document(root), f)
        out = os.path.join(self.tmp.name, "out.png")
        scene_preview.render(rel, out, scale=1.0)
        img = self.cairo.ImageSurface.create_from_png(out)
        data = img.get_data()
        i = (1363 - 1 - int(y)) * img.get_stride() + int(x) * 4
        b, g, r = data[i], data[i + 1], data[i + 2]
        return (r > 128, g > 128, b > 128)

    def test_layout_cases(self):
        red, blue, bare = (True, False, False), (False, False, True), (False, False, False)
        box = lambda anchor, kids: sd.panel("box", (300, 300), (200, 100), anchor=anchor, children=kids)
        cases = [
            ("child at 0,0 of a centred panel sits on the panel's anchor",
             [box((0.5, 0.5), [sd.image("c", (0, 0), "p/red.png")])], (300, 300), red),
            ("child of a panel anchored at its corner is measured from that corner",
             [box((0, 0), [sd.image("c", (100, 50), "p/red.png")])], (400, 350), red),
            ("a widget's anchor picks the point that lands on its position",
             [sd.image("c", (300, 300), "p/red.png", anchor=(0, 0))], (315, 315), red),
            ("the same, not drawn left of its position",
             [sd.image("c", (300, 300), "p/red.png", anchor=(0, 0))], (295, 305), bare),
            ("higher z draws on top whatever the file order",
             [sd.image("a", (300, 300), "p/red.png", z=2), sd.image("b", (300, 300), "p/blue.png", z=1)],
             (300, 300), red),
            ("an invisible widget hides its subtree",
             [sd.image("a", (300, 300), "p/red.png", visible=False,
                       children=[sd.image("b", (0, 0), "p/blue.png")])], (300, 300), bare),
            ("scale grows the picture around its anchor",
             [sd.image("a", (300, 300), "p/red.png", scale=2.0)], (318, 318), red),
        ]
        for what, children, (x, y), want in cases:
            with self.subTest(what):
                self.assertEqual(self.pixel(children, x, y), want)


class SheetPacking(unittest.TestCase):
    """sheets.pack_all on a small tree drawn here, and check.py's sheet check on
    what it wrote, whole and broken."""

    def setUp(self):
        import tempfile
        import cairo
        self.cairo = cairo
        self.tmp = tempfile.TemporaryDirectory()
        self.saved = core.ASSETS, dict(core.REGISTRY)
        core.ASSETS = self.tmp.name
        core.REGISTRY.clear()
        self.entries = {}
        self.draw("game/P9/dot.png", 40, 30, (6, 5, 20, 12), (0.9, 0.2, 0.1, 1.0))   # cut down to its dot
        self.draw("game/P9/tile.png", 20, 20, (0, 0, 20, 20), (0.1, 0.3, 0.9, 1.0))  # drawn to its edges
        self.draw("game/P9/clear.png", 10, 10, None, None)
        self.draw("game/P9/soft.png", 16, 16, (2, 2, 12, 12), (0.5, 0.5, 0.1, 0.4))  # half see-through
        self.draw("game/P9/big.png", 400, 400, (0, 0, 400, 400), (0.2, 0.8, 0.2, 1.0))
        self.draw("particles/spark.png", 16, 16, (0, 0, 16, 16), (1, 1, 1, 1))
        self.draw("button/ok.png", 30, 30, (3, 3, 24, 24), (0.2, 0.6, 0.2, 1.0))
        self.draw("button/no.png", 30, 30, (3, 3, 24, 24), (0.6, 0.2, 0.2, 1.0))
        os.makedirs(os.path.join(self.tmp.name, "game/json"))
        scene = sd.document(sd.panel("root", size=(100, 100), children=[
            sd.image("d", (0, 0), "game/P9/dot.png"), sd.image("t", (0, 0), "game/P9/tile.png")]))
        with open(os.path.join(self.tmp.name, "game/json/P9.json"), "w") as f:
            json.dump(scene, f)
        self.entries["game/json/P9.json"] = {"kind": "scene"}
        self.written = sheets.pack_all(self.tmp.name, self.entries)

    def tearDown(self):
        core.ASSETS = self.saved[0]
        core.REGISTRY.clear()
        core.REGISTRY.update(self.saved[1])
        self.tmp.cleanup()

    def draw(self, rel, w, h, rect, rgba):
        surf = self.cairo.ImageSurface(self.cairo.FORMAT_ARGB32, w, h)
        if rect:
            ctx = self.cairo.Context(surf)
            ctx.set_source_rgba(*rgba)
            ctx.rectangle(*rect)
            ctx.fill()
        full = os.path.join(self.tmp.name, rel)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        surf.write_to_png(full)
        self.entries[rel] = {"kind": "picture", "width": w, "height": h}

    def sheet_entries(self):
        return {rel: e for rel, e in self.written.items() if e["kind"] == "sheet"}

    def test_pictures_go_to_their_page_and_the_chrome(self):
        frames = {rel: sorted(e["frames"]) for rel, e in self.sheet_entries().items()}
        self.assertEqual(frames, {
            "sheets/P9_0.plist": ["game/P9/dot.png", "game/P9/soft.png", "game/P9/tile.png"],
            "sheets/chrome_0.plist": ["button/no.png", "button/ok.png", "game/P9/clear.png"]})
        index = ET.parse(os.path.join(self.tmp.name, sheets.INDEX)).getroot()
        self.assertEqual([e.text for e in index.iter("string")], ["sheets/P9_0.plist", "sheets/chrome_0.plist"])

    def test_every_sheet_passes_the_check(self):
        for rel, e in sorted(self.sheet_entries().items()):
            with self.subTest(rel):
                self.assertIsNone(check.check_sheet(os.path.join(self.tmp.name, rel), e))

    def test_frames_are_cut_to_their_drawing_with_one_clear_pixel(self):
        doc = check._plist_value(ET.parse(os.path.join(self.tmp.name, "sheets/P9_0.plist")).getroot().find("dict"))
        chrome = check._plist_value(ET.parse(os.path.join(self.tmp.name, "sheets/chrome_0.plist")).getroot().find("dict"))
        doc["frames"].update(chrome["frames"])
        cases = [
            ("game/P9/dot.png", "{{5,4},{22,14}}", "{-4,4}", "{40,30}"),  # 6..26 x 5..17 drawn, left of and above the centre
            ("game/P9/tile.png", "{{0,0},{20,20}}", "{0,0}", "{20,20}"),
            ("game/P9/clear.png", "{{0,0},{1,1}}", "{-4.5,4.5}", "{10,10}"),
        ]
        for name, cut, offset, size in cases:
            with self.subTest(name):
                f = doc["frames"][name]
                self.assertEqual((f["sourceColorRect"], f["offset"], f["sourceSize"]), (cut, offset, size))

    def test_the_check_finds_each_fault(self):
        plist_rel = "sheets/P9_0.plist"
        entry = self.sheet_entries()[plist_rel]
        doc = check._plist_value(ET.parse(os.path.join(self.tmp.name, plist_rel)).getroot().find("dict"))
        x, y, w, h = (int(v) for v in check._numbers(doc["frames"]["game/P9/tile.png"]["frame"]))

        def repaint(rel, px, py, rgba):
            full = os.path.join(self.tmp.name, rel)
            surf = self.cairo.ImageSurface.create_from_png(full)
            ctx = self.cairo.Context(surf)
            ctx.set_operator(self.cairo.OPERATOR_SOURCE)
            ctx.set_source_rgba(*rgba)
            ctx.rectangle(px, py, 1, 1)
            ctx.fill()
            surf.write_to_png(full)

        cases = [
            (lambda: repaint("sheets/P9_0.png", x + 3, y + 3, (1, 1, 1, 1)), "tile.png: pixels in the sheet differ"),
            (lambda: repaint("sheets/P9_0.png", x - 1, y + 3, (1, 1, 1, 1)), "tile.png: the border does not repeat"),
            (lambda: repaint("game/P9/dot.png", 0, 0, (1, 0, 0, 1)), "dot.png: the cut drops drawn pixels"),
            (lambda: os.remove(os.path.join(self.tmp.name, "game/P9/soft.png")), "soft.png: no loose picture"),
        ]
        for break_it, expected in cases:
            with self.subTest(expected):
                self.written = sheets.pack_all(self.tmp.name, self.entries)
                break_it()
                self.assertIn(expected, check.check_sheet(os.path.join(self.tmp.name, plist_rel), entry) or "")
                self.draw("game/P9/dot.png", 40, 30, (6, 5, 20, 12), (0.9, 0.2, 0.1, 1.0))
                self.draw("game/P9/soft.png", 16, 16, (2, 2, 12, 12), (0.5, 0.5, 0.1, 0.4))

    def test_packing_never_overlaps_and_fits_powers_of_two(self):
        sizes = {"p%d" % i: (7 + (i * 37) % 90, 5 + (i * 53) % 70) for i in range(120)}
        width, height, pos = sheets.pack_smallest(sizes)
        self.assertTrue(width & (width - 1) == 0 and height & (height - 1) == 0)
        boxes = [(pos[n][0], pos[n][1], sizes[n][0], sizes[n][1]) for n in sizes]
        for i, a in enumerate(boxes):
            self.assertTrue(a[0] >= 0 and a[1] >= 0 and a[0] + a[2] <= width and a[1] + a[3] <= height)
            for b in boxes[i + 1:]:
                self.assertFalse(a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3])

    def test_a_full_width_strip_keeps_its_room_in_the_smallest_sheet(self):
        # biggest first stacks the two squares where the strips must go
        sizes = {"panel": (236, 207), "a": (126, 126), "b": (126, 126), "top": (770, 6), "bottom": (770, 6)}
        width, height, pos = sheets.pack_smallest(sizes)
        self.assertEqual((width, height), (1024, 256))
        self.assertEqual(set(pos), set(sizes))

    def test_pictures_shown_later_go_to_a_sheet_of_their_own(self):
        users = {"game/P001/story001/002.png": {"P001_Story"}}
        cases = [
            ("game/P001/tool/001.png", "P001"),                     # shown at first: the page's
            ("game/P001/story002/003.png", "P001_story002"),        # one story's strips
            ("game/P001/story001/002.png", "P001_Story"),           # a scene that shows it wins
            ("game/P002/tool_27.png", "P002_tool"),
            ("game/P002/tool_s27.png", "P002"),                     # the tool on its shelf: at first
            ("game/P002/basin03.png", "P002_basin"),
            ("game/P002/basin.png", "P002"),
            ("game/P003/choosePage/classify004/icon/001.png", "P003_classify004"),
            ("game/P003/button001s.png", "choosePage"),             # the wardrobe's main scene
            ("button/menu.png", sheets.CHROME),
        ]
        for rel, group in cases:
            with self.subTest(rel):
                self.assertEqual(sheets.group_of(rel, users), group)


class SafeAreaChecks(unittest.TestCase):
    """check.py refuses a scene whose controls a 3:4 tablet cuts or the page
    chrome covers, and a page whose backdrop leaves the bleed band bare."""

    def setUp(self):
        import tempfile
        import cairo
        self.tmp = tempfile.TemporaryDirectory()
        self.saved = core.ASSETS
        core.ASSETS = self.tmp.name
        safearea._SIZES.clear()
        os.makedirs(os.path.join(self.tmp.name, "p"))
        for rel, (w, h) in (("p/button.png", (200, 100)), ("p/bg.png", (768, 1363)), ("p/strip.png", (768, 4))):
            cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h).write_to_png(os.path.join(self.tmp.name, rel))

    def tearDown(self):
        core.ASSETS = self.saved
        safearea._SIZES.clear()
        self.tmp.cleanup()

    def check(self, children, entry):
        root = sd.panel("root", size=(768, 1363), anchor=(0, 0), children=children)
        full = os.path.join(self.tmp.name, "scene.json")
        with open(full, "w") as f:
            json.dump(sd.document(root), f)
        entry = dict({"keys": {}}, **entry)
        return check.check_scene(full, entry) or ""

    def test_controls_inside_and_outside(self):
        cases = [
            ("in the middle", [sd.button("b", (384, 680), "p/button.png")], {}, None),
            ("just inside the bottom edge", [sd.button("b", (384, 220), "p/button.png")], {}, None),
            ("below what a 3:4 tablet shows", [sd.button("b", (384, 200), "p/button.png")], {},
             "control 'b' at (284, 150)-(484, 250) leaves the safe area"),
            ("above it, as For Parents was", [sd.button("b", (134, 1300), "p/button.png")], {},
             "control 'b' at (34, 1250)-(234, 1350) leaves the safe area"),
            ("half off the right edge", [sd.button("b", (740, 680), "p/button.png")], {}, "leaves the safe area"),
            ("scaled past the top", [sd.button("b", (384, 1120), "p/button.png", scale=2.0)], {},
             "leaves the safe area"),
            ("inside a panel that moves it out",
             [sd.panel("box", (0, 1000), (100, 100), anchor=(0, 0), children=[
                 sd.button("b", (300, 200), "p/button.png")])], {}, "control 'b' at (200, 1150)-(400, 1250)"),
            ("under the page menu's button", [sd.button("b", (120, 1100), "p/button.png")],
             {"reserved": [list(safearea.MENU_CORNER)]}, "lies under the page menu's button"),
            ("under the next button below a banner", [sd.button("b", (640, 1000), "p/button.png")],
             {"reserved": [[n, list(b)] for n, b in safearea.PLAY_PAGE_CHROME]}, "lies under the next button under a banner"),
            ("clear of the corners between them", [sd.button("b", (384, 1000), "p/button.png")],
             {"reserved": [[n, list(b)] for n, b in safearea.PLAY_PAGE_CHROME]}, None),
            ("beside the menu's button, each one's centre clear of the other",
             [sd.button("b", (240, 1100), "p/button.png")], {"reserved": [list(safearea.MENU_CORNER)]}, None),
            ("over the menu's button's middle", [sd.button("b", (200, 1120), "p/button.png", scale=1.5)],
             {"reserved": [list(safearea.MENU_CORNER)]}, "lies under the page menu's button"),
        ]
        moved = [("moved down by the page into place", [sd.button("b", (384, 1200), "p/button.png")],
                  ["b", 0, -200], None),
                 ("moved down by the page out of sight", [sd.button("b", (384, 300), "p/button.png")],
                  ["b", 0, -100], "control 'b' at (284, 150)-(484, 250) leaves the safe area")]
        cases += [(what, children, {"controls": [control]}, expected) for what, children, control, expected in moved]
        for what, children, entry, expected in cases:
            with self.subTest(what):
                got = self.check(children, dict({"controls": ["b"]}, **entry))
                if expected is None:
                    self.assertEqual(got, "")
                else:
                    self.assertIn(expected, got)

    def test_a_missing_control_is_named(self):
        self.assertIn("control 'gone' is not in the scene",
                      self.check([sd.button("b", (384, 680), "p/button.png")], {"controls": ["gone"]}))

    def test_backdrop_bleed(self):
        backdrop = [sd.image("bg", (384, 681.5), "p/bg.png")]
        cases = [
            ("the backdrop alone stops at the design area", backdrop, "does not cover y -215 to 1578"),
            ("strips above and below cover the band",
             backdrop + bleed.strips("bg", "p/strip.png", "p/strip.png"), None),
            ("a strip only above leaves the bottom bare",
             backdrop + bleed.strips("bg", "p/strip.png", "p/strip.png")[:1], "does not cover"),
        ]
        for what, children, expected in cases:
            with self.subTest(what):
                got = self.check(children, {"bleed": bleed.names("bg")})
                if expected is None:
                    self.assertEqual(got, "")
                else:
                    self.assertIn(expected, got)


# the dress-up family's tests live beside it and run with these
from test_dress import *  # noqa: E402,F401,F403

if __name__ == "__main__":
    unittest.main(verbosity=1)
