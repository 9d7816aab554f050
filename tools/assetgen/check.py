#!/usr/bin/env python3
"""Checks the generated tree against assets/manifest.json: every entry exists,
pictures decode, sounds are neither silent nor clipped, property lists parse,
atlases name their page, skeletons name the bones, slots, skins and
animations the manifest lists (and the ones the pages look up), scenes
hold the keys the pages look up and name only files that exist, keep their
controls inside the safe area every screen shape shows (safearea.py) and their
backdrops over the whole bleed band, and pictures marked transparent show
nothing, and every sprite sheet holds each of its pictures exactly as the loose
file shows it.

    python3 tools/assetgen/check.py        # exit 1 and one line per fault

Depends on: pycairo, sox, skelcheck, the manifest.
Never: changes a file.
"""
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import needs  # noqa: E402

needs.ensure()
import cairo  # noqa: E402

import numpy as np  # noqa: E402

import audio  # noqa: E402
import core  # noqa: E402
import safearea  # noqa: E402
import scenedoc  # noqa: E402
import sheets  # noqa: E402
import skelcheck  # noqa: E402

# names the game's code looks up on every pet skeleton
PET_BONES = {"eyel1", "eyer1", "clothes_face"}
PET_SLOTS = {"clothes_maozi", "clothes_peijian_neck", "clothes_peijian_face",
             "clothes_shangyi_body", "clothes_shangyi_Bottoms_b"}
PET_ANIMS = {"animation", "aniIdle", "aniIdle1", "aniHappy", "aniHappy2", "aniPoor",
             "aniPoor2", "aniEnjoy", "aniSneeze"}


def check_picture(full, e):
    img = cairo.ImageSurface.create_from_png(full)
    if "width" in e and (img.get_width(), img.get_height()) != (e["width"], e["height"]):
        return "size %dx%d, manifest says %dx%d" % (img.get_width(), img.get_height(), e["width"], e["height"])
    if e.get("transparent"):
        # an "empty" slot picture must show nothing, or the pet wears a smudge
        if img.get_format() != cairo.FORMAT_ARGB32:
            return "meant to be fully transparent, but has no alpha channel"
        data = img.get_data()
        if any(data[i + 3] for i in range(0, len(data), 4)):
            return "meant to be fully transparent, but has drawn pixels"
    return None


def check_sound(full, e):
    st = audio.stat(full)
    if not st["ok"] or st["length"] <= 0.02 or st["rms"] < 0.005:
        return "silent or unreadable (%r)" % st
    if st["max"] >= 0.999:
        return "clipped (peak %.3f)" % st["max"]
    return None


def check_plist(full, e):
    root = ET.parse(full).getroot()
    if root.tag != "plist" or root.find("dict") is None:
        return "not a property list with a root dictionary"
    return None


def check_atlas(full, e):
    lines = open(full).read().splitlines()
    if len(lines) < 2 or lines[0] != "":
        return "atlas must begin with an empty line"
    page = os.path.join(os.path.dirname(full), lines[1])
    if not os.path.exists(page):
        return "page picture %s is missing" % lines[1]
    names = skelcheck.atlas_regions("\n".join(lines))
    if set(e.get("regions", [])) - names:
        return "regions missing: %s" % sorted(set(e["regions"]) - names)
    return None


def check_skeleton(full, e):
    doc = json.load(open(full))
    have = {
        "bones": {b["name"] for b in doc.get("bones", [])},
        "slots": {s["name"] for s in doc.get("slots", [])},
        "skins": {s["name"] for s in doc.get("skins", [])},
        "animations": set(doc.get("animations", {})),
        "events": set(doc.get("events", {})),
    }
    faults = []
    for k, names in have.items():
        lost = set(e.get(k, [])) - names
        if lost:
            faults.append("%s missing: %s" % (k, sorted(lost)))
    if e.get("pet"):
        for k, need in (("bones", PET_BONES), ("slots", PET_SLOTS), ("animations", PET_ANIMS)):
            if need - have[k]:
                faults.append("pet %s missing: %s" % (k, sorted(need - have[k])))
    atlas = e.get("atlas")
    atlas_full = os.path.join(core.ASSETS, atlas) if atlas else full[:-5] + ".atlas"
    if not os.path.exists(atlas_full):
        faults.append("atlas %s is missing" % atlas)
    else:
        faults += skelcheck.check(doc, skelcheck.atlas_regions(open(atlas_full).read()))
    return "; ".join(faults) or None


def check_scene(full, e):
    """The keys the pages look up are there with the right widget kind, every
    file the scene names exists, every timeline aims at a widget of it, the
    controls a child must see and touch lie in the safe area and clear of the
    page's chrome, and a page's backdrop covers the whole bleed band."""
    with open(full) as f:
        doc = json.load(f)
    if not isinstance(doc.get("widgetTree"), dict) or not isinstance(doc["widgetTree"].get("options"), dict):
        return "no widgetTree with options"
    have = scenedoc.widget_names(doc)
    faults = []
    for k, kind in sorted(e.get("keys", {}).items()):
        if k not in have:
            faults.append("key %r missing" % k)
        elif have[k] != kind:
            faults.append("key %r is a %s, the page wants a %s" % (k, have[k], kind))
    for p in scenedoc.pictures(doc):
        if not p or not os.path.exists(os.path.join(core.ASSETS, p)):
            faults.append("names %r, which does not exist" % p)
    sheets, pngs = doc.get("textures", []), doc.get("texturesPng", [])
    if len(sheets) != len(pngs):
        faults.append("%d textures but %d texturesPng" % (len(sheets), len(pngs)))
    folder = os.path.dirname(full)
    for p in sheets + pngs:
        if not os.path.exists(os.path.join(folder, p)):
            faults.append("sprite sheet file %r missing" % p)
    timelines = {a.get("name"): a for a in (doc.get("animation") or {}).get("actionlist", [])}
    for name in e.get("animations", []):
        if name not in timelines:
            faults.append("timeline %r missing" % name)
    for name, a in sorted(timelines.items()):
        for target in a.get("actionnodelist", []):
            if target.get("name") not in have:
                faults.append("timeline %r aims at unknown widget %r" % (name, target.get("name")))
    if not faults:   # the layout is measured only on a scene whose pictures are all there
        faults += safearea.check_file(full, e)
        if e.get("bleed") and not safearea.covers_bleed(doc, e["bleed"]):
            faults.append("its backdrop %s does not cover y %d to %d" % ((e["bleed"][-1],) + safearea.BLEED))
    return "; ".join(faults) or None


def _plist_value(el):
    if el.tag == "dict":
        kids = list(el)
        return {kids[i].text: _plist_value(kids[i + 1]) for i in range(0, len(kids), 2)}
    if el.tag == "array":
        return [_plist_value(k) for k in el]
    if el.tag in ("true", "false"):
        return el.tag == "true"
    if el.tag == "integer":
        return int(el.text)
    if el.tag == "real":
        return float(el.text)
    return el.text or ""


def _numbers(text):
    return [float(v) for v in re.findall(r"-?\d+(?:\.\d+)?", text)]


def _is_power_of_two(n):
    return 0 < n <= 2048 and n & (n - 1) == 0


def check_frame(name, f, sheet_px, loose_px, extrude, taken):
    """One frame of a sheet against its loose picture; "" when they agree."""
    x, y, w, h = (int(v) for v in _numbers(f["frame"]))
    sx, sy, sw, sh = (int(v) for v in _numbers(f["sourceColorRect"]))
    W, H = (int(v) for v in _numbers(f["sourceSize"]))
    ox, oy = _numbers(f["offset"])
    if (W, H) != (loose_px.shape[1], loose_px.shape[0]):
        return "%s: source size %dx%d, the picture is %dx%d" % (name, W, H, loose_px.shape[1], loose_px.shape[0])
    if f.get("rotated") or (w, h) != (sw, sh):
        return "%s: frame and source rectangle differ (or the frame is turned)" % name
    if abs(ox - (sx + sw / 2.0 - W / 2.0)) > 1e-6 or abs(oy - (H / 2.0 - sy - sh / 2.0)) > 1e-6:
        return "%s: offset {%s,%s} does not centre the cut-out in the picture" % (name, ox, oy)
    x0, y0, x1, y1 = x - extrude, y - extrude, x + w + extrude, y + h + extrude
    if x0 < 0 or y0 < 0 or x1 > sheet_px.shape[1] or y1 > sheet_px.shape[0]:
        return "%s: frame with its border leaves the sheet" % name
    if taken[y0:y1, x0:x1].any():
        return "%s: overlaps another frame" % name
    taken[y0:y1, x0:x1] = True
    cut = loose_px[sy:sy + sh, sx:sx + sw]
    outside = loose_px[:, :, 3].copy()
    outside[sy:sy + sh, sx:sx + sw] = 0
    if outside.any():
        return "%s: the cut drops drawn pixels of the picture" % name
    if not np.array_equal(sheet_px[y:y + h, x:x + w], cut):
        return "%s: pixels in the sheet differ from the loose picture" % name
    grown = np.pad(cut, ((extrude, extrude), (extrude, extrude), (0, 0)), mode="edge")
    if not np.array_equal(sheet_px[y0:y1, x0:x1], grown):
        return "%s: the border does not repeat the frame's edge" % name
    return ""


def check_sheet(full, e):
    """The sheet's picture is a power of two, and each frame holds its loose
    picture: same pixels, nothing drawn cut away, its border extruded, no
    overlap, and the list names exactly the frames the manifest gives it."""
    doc = _plist_value(ET.parse(full).getroot().find("dict"))
    frames = doc.get("frames", {})
    if sorted(frames) != sorted(e.get("frames", [])):
        return "frames differ from the manifest's"
    picture = os.path.join(os.path.dirname(full), doc.get("metadata", {}).get("textureFileName", ""))
    if os.path.relpath(picture, core.ASSETS) != e.get("picture"):
        return "names the picture %s, the manifest %s" % (os.path.relpath(picture, core.ASSETS), e.get("picture"))
    sheet_px = sheets.read_premultiplied(picture)
    height, width = sheet_px.shape[:2]
    if not (_is_power_of_two(width) and _is_power_of_two(height)):
        return "sheet is %dx%d, not powers of two up to 2048" % (width, height)
    taken = np.zeros((height, width), dtype=bool)
    faults = []
    for name in sorted(frames):
        loose = os.path.join(core.ASSETS, name)
        if not os.path.exists(loose):
            faults.append("%s: no loose picture" % name)
            continue
        why = check_frame(name, frames[name], sheet_px, sheets.read_premultiplied(loose), e.get("extrude", 0), taken)
        if why:
            faults.append(why)
    return "; ".join(faults) or None


def check_sheet_index(full, e):
    """The index lists the sheets the manifest knows, and only those."""
    doc = _plist_value(ET.parse(full).getroot().find("dict"))
    if doc.get("sheets") != e.get("sheets"):
        return "lists other sheets than the manifest"
    for rel in doc.get("sheets", []):
        if not os.path.exists(os.path.join(core.ASSETS, rel)):
            return "lists the missing sheet %s" % rel
    return None


CHECKS = {"picture": check_picture, "sound": check_sound, "music": check_sound,
          "plist": check_plist, "particles": check_plist, "shapes": check_plist, "atlas": check_atlas,
          "skeleton": check_skeleton, "scene": check_scene, "sheet": check_sheet,
          "sheetIndex": check_sheet_index}


def run(manifest_path=None):
    path = manifest_path or os.path.join(core.ASSETS, "manifest.json")
    try:
        entries = json.load(open(path))["assets"]
    except (OSError, ValueError, KeyError) as err:
        return ["manifest %s unreadable: %s" % (path, err)], 0
    faults = []
    for rel, e in sorted(entries.items()):
        full = os.path.join(core.ASSETS, rel)
        if not os.path.exists(full):
            faults.append("%s: missing" % rel)
            continue
        fn = CHECKS.get(e.get("kind"))
        if fn is None:
            faults.append("%s: unknown kind %r" % (rel, e.get("kind")))
            continue
        try:
            why = fn(full, e)
        except Exception as err:  # a broken file is a finding, not a crash
            why = "%s: %s" % (type(err).__name__, err)
        if why:
            faults.append("%s: %s" % (rel, why))
    return faults, len(entries)


def main():
    faults, n = run(sys.argv[1] if len(sys.argv) > 1 else None)
    for f in faults:
        print("check: " + f)
    print("check: %d entries, %d passed, %d failed" % (n, n - len(faults), len(faults)))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
