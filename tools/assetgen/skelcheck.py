"""Checks a skeleton JSON document and its atlas against the file format our
runtime reads (engine/skeleton/FORMAT.md): bone order, slot bones, skin
attachments and their atlas regions, and every animation timeline (known
names, times in order, valid curves, attachment keys that exist in the skin).

Depends on: the standard library.
Never: accepts a file the runtime would refuse; it reports each fault it finds
rather than stopping at the first.
"""
import numbers


def atlas_regions(text):
    """Region names of an atlas text (page lines are followed by headers)."""
    names, page_open = set(), False
    for line in text.splitlines():
        if not line.strip():
            page_open = False
            continue
        if line.startswith(" ") or ":" in line:
            continue
        if not page_open:
            page_open = True      # the first bare line after a blank is the page
            continue
        names.add(line.strip())
    return names


def _curve_ok(c):
    if c is None or c == "stepped":
        return True
    return (isinstance(c, list) and len(c) == 4 and all(isinstance(v, numbers.Number) for v in c)
            and 0 <= c[0] <= 1 and 0 <= c[2] <= 1)


def _times(keys, where, faults):
    last = -1.0
    for k in keys:
        t = k.get("time", 0)
        if not isinstance(t, numbers.Number) or t < last:
            faults.append("%s: key times go backwards at %r" % (where, t))
            return
        last = t
        if not _curve_ok(k.get("curve")):
            faults.append("%s: bad curve %r" % (where, k.get("curve")))


def check(doc, regions):
    faults = []
    bones = []
    for i, b in enumerate(doc.get("bones", [])):
        name, parent = b.get("name"), b.get("parent")
        if not name or name in bones:
            faults.append("bone %d: missing or repeated name %r" % (i, name))
        if i == 0 and parent:
            faults.append("first bone %r has a parent" % name)
        if i > 0 and parent not in bones:
            faults.append("bone %r: parent %r is not an earlier bone" % (name, parent))
        bones.append(name)
    skins = {s.get("name"): s.get("attachments", {}) for s in doc.get("skins", [])}
    default = skins.get("default", {})
    slots = []
    for s in doc.get("slots", []):
        name = s.get("name")
        if not name or name in slots:
            faults.append("slot %r: missing or repeated name" % name)
        if s.get("bone") not in bones:
            faults.append("slot %r: unknown bone %r" % (name, s.get("bone")))
        att = s.get("attachment")
        if att and att not in default.get(name, {}):
            faults.append("slot %r: setup attachment %r is not in the default skin" % (name, att))
        slots.append(name)
    for skin, atts in skins.items():
        for slot, named in atts.items():
            if slot not in slots:
                faults.append("skin %r: unknown slot %r" % (skin, slot))
            for an, a in named.items():
                if a.get("type", "region") != "region":
                    continue
                if "width" not in a or "height" not in a:
                    faults.append("skin %r slot %r attachment %r: no width/height" % (skin, slot, an))
                if a.get("path", an) not in regions:
                    faults.append("skin %r slot %r attachment %r: region %r not in the atlas"
                                  % (skin, slot, an, a.get("path", an)))
    events = set(doc.get("events", {}))
    for an, anim in doc.get("animations", {}).items():
        for bone, tls in anim.get("bones", {}).items():
            if bone not in bones:
                faults.append("animation %r: unknown bone %r" % (an, bone))
            for kind, keys in tls.items():
                if kind not in ("rotate", "translate", "scale"):
                    faults.append("animation %r bone %r: unknown timeline %r" % (an, bone, kind))
                _times(keys, "animation %r bone %r %s" % (an, bone, kind), faults)
        for slot, tls in anim.get("slots", {}).items():
            if slot not in slots:
                faults.append("animation %r: unknown slot %r" % (an, slot))
            for k in tls.get("attachment", []):
                n = k.get("name")
                if n is not None and n not in default.get(slot, {}):
                    faults.append("animation %r slot %r: attachment %r not in the skin" % (an, slot, n))
            for kind, keys in tls.items():
                _times(keys, "animation %r slot %r %s" % (an, slot, kind), faults)
        evs = anim.get("events", [])
        _times(evs, "animation %r events" % an, faults)
        for e in evs:
            if e.get("name") not in events:
                faults.append("animation %r: unknown event %r" % (an, e.get("name")))
    return faults
