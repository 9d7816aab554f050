"""The keyframe writer (Anim) and the pets' animations, written as keyframes on the shared rig: idle breathing
and blinking, happy bounces, sad droops, a shiver, enjoying, a sneeze, a gargle,
a drink and a spit. Values are relative to the setup pose.

Depends on: nothing (data only).
Never: ends a looping animation away from its first pose (loops would jump).
"""
EASE = [0.25, 0, 0.75, 1]


class Anim:
    def __init__(self):
        self.bones, self.slots = {}, {}

    def _keys(self, keys, fields):
        out = []
        for i, k in enumerate(keys):
            d = {"time": round(k[0], 3)}
            d.update({f: v for f, v in zip(fields, k[1:])})
            if i < len(keys) - 1:
                d["curve"] = EASE
            out.append(d)
        return out

    def rot(self, bone, *keys):
        self.bones.setdefault(bone, {})["rotate"] = self._keys(keys, ("angle",))
        return self

    def move(self, bone, *keys):
        self.bones.setdefault(bone, {})["translate"] = self._keys(keys, ("x", "y"))
        return self

    def scale(self, bone, *keys):
        self.bones.setdefault(bone, {})["scale"] = self._keys(keys, ("x", "y"))
        return self

    def face(self, slot, *keys):
        self.slots.setdefault(slot, {})["attachment"] = [{"time": t, "name": n} for t, n in keys]
        return self

    def colour(self, slot, *keys):
        """keys: (time, "rrggbbaa") pairs, eased like the bone keys."""
        self.slots.setdefault(slot, {})["color"] = self._keys(keys, ("color",))
        return self

    def eyes(self, *keys):
        return self.face("eyel", *keys).face("eyer", *keys)

    def done(self):
        d = {"bones": self.bones}
        if self.slots:
            d["slots"] = self.slots
        return d


def wag(a, T, n=4, amp=18):
    return a.rot("tail", *[(T * i / n, amp if i % 2 else 0) for i in range(n + 1)])


def idle(T=2.0):
    a = Anim().scale("body", (0, 1, 1), (T / 2, 1.02, 1.04), (T, 1, 1))
    a.rot("head", (0, 0), (T / 2, 3), (T, 0))
    a.eyes((0, "eye"), (T * 0.7, "eye_closed"), (T * 0.76, "eye"))
    return wag(a, T).done()


def idle_look(T=2.4):
    a = Anim().rot("head", (0, 0), (T * 0.25, 8), (T * 0.5, 0), (T * 0.75, -8), (T, 0))
    for e in ("eyel1", "eyer1"):
        a.move(e, (0, 0, 0), (T * 0.25, -6, 2), (T * 0.5, 0, 0), (T * 0.75, 6, 2), (T, 0, 0))
    a.eyes((0, "eye"), (T * 0.5, "eye_closed"), (T * 0.55, "eye"))
    return wag(a, T, 6).done()


def greet(T=1.6):
    """The dress-up and show pet's "look at me": a wave and a head tilt."""
    a = Anim().rot("armr1", (0, 0), (T * 0.2, 120), (T * 0.35, 100), (T * 0.5, 125), (T * 0.65, 100), (T, 0))
    a.rot("armr2", (0, 0), (T * 0.35, 25), (T * 0.5, -10), (T * 0.65, 25), (T, 0))
    a.rot("head", (0, 0), (T * 0.3, -8), (T * 0.7, -8), (T, 0))
    a.move("root", (0, 0, 0), (T * 0.15, 0, 14), (T * 0.3, 0, 0), (T, 0, 0))
    a.face("mouth", (0, "mouth_open"), (T * 0.8, "mouth_smile"))
    return wag(a, T, 4).done()


def happy(T=1.2, hops=2, height=40, spin_arms=False):
    a = Anim()
    keys, sq = [(0, 0, 0)], [(0, 1, 1)]
    for i in range(hops):
        t0 = T * i / hops
        keys += [(t0 + T / hops * 0.45, 0, height), (t0 + T / hops, 0, 0)]
        sq += [(t0 + T / hops * 0.2, 1.05, 0.95), (t0 + T / hops * 0.45, 0.97, 1.04), (t0 + T / hops, 1, 1)]
    a.move("root", *keys).scale("body", *sq)
    lift = 160 if spin_arms else 140
    a.rot("arml1", (0, 0), (T * 0.3, -lift), (T * 0.8, -lift), (T, 0))
    a.rot("armr1", (0, 0), (T * 0.3, lift), (T * 0.8, lift), (T, 0))
    a.rot("earl", (0, 0), (T * 0.45, 12), (T, 0)).rot("earr", (0, 0), (T * 0.45, -12), (T, 0))
    a.eyes((0, "eye_closed"), (T * 0.92, "eye"))
    a.face("mouth", (0, "mouth_open"), (T * 0.92, "mouth_smile"))
    return wag(a, T, 6, 25).done()


def poor(T=1.6):
    a = Anim().move("head", (0, 0, 0), (T * 0.3, 0, -14), (T * 0.8, 0, -14), (T, 0, 0))
    a.rot("head", (0, 0), (T * 0.3, -10), (T * 0.8, -10), (T, 0))
    a.rot("earl", (0, 0), (T * 0.3, 25), (T * 0.8, 25), (T, 0)).rot("earr", (0, 0), (T * 0.3, -25), (T * 0.8, -25), (T, 0))
    a.move("eyel1", (0, 0, 0), (T * 0.3, 0, -6), (T * 0.8, 0, -6), (T, 0, 0))
    a.move("eyer1", (0, 0, 0), (T * 0.3, 0, -6), (T * 0.8, 0, -6), (T, 0, 0))
    a.face("mouth", (0, "mouth_sad"), (T * 0.95, "mouth_smile"))
    return a.done()


def shiver(T=1.2, n=12):
    a = Anim().rot("body", *[(T * i / n, (3 if i % 2 else -3) if 0 < i < n else 0) for i in range(n + 1)])
    a.scale("body", (0, 1, 1), (T * 0.2, 0.96, 0.96), (T * 0.8, 0.96, 0.96), (T, 1, 1))
    a.face("mouth", (0, "mouth_sad"), (T * 0.95, "mouth_smile"))
    a.eyes((0, "eye_closed"), (T * 0.9, "eye"))
    return a.done()


def enjoy(T=2.0):
    a = Anim().rot("body", (0, 0), (T * 0.25, 5), (T * 0.75, -5), (T, 0))
    a.rot("head", (0, 0), (T * 0.25, 8), (T * 0.75, -8), (T, 0))
    a.eyes((0, "eye_closed"), (T * 0.95, "eye"))
    return wag(a, T, 8, 20).done()


def sneeze(T=1.3):
    """Breathe in, head back ... then the "choo" snaps forward."""
    a = Anim().rot("head", (0, 0), (T * 0.45, 14), (T * 0.55, -12), (T * 0.75, -6), (T, 0))
    a.move("head", (0, 0, 0), (T * 0.45, 0, 10), (T * 0.55, 0, -8), (T, 0, 0))
    a.scale("body", (0, 1, 1), (T * 0.45, 0.96, 1.06), (T * 0.55, 1.06, 0.92), (T * 0.75, 1, 1), (T, 1, 1))
    a.eyes((0, "eye"), (T * 0.3, "eye_closed"), (T * 0.85, "eye"))
    a.face("mouth", (0, "mouth_smile"), (T * 0.3, "mouth_open"), (T * 0.85, "mouth_smile"))
    return a.done()


def gargle(T=1.6, n=10):
    a = Anim().rot("head", (0, 0), (T * 0.15, 16), (T * 0.85, 16), (T, 0))
    a.scale("head", *[(T * i / n, 1, 1) if i in (0, n) else (T * i / n, 1.03 if i % 2 else 0.98, 0.98 if i % 2 else 1.02) for i in range(n + 1)])
    a.eyes((0, "eye_closed"), (T * 0.9, "eye"))
    a.face("mouth", (0, "mouth_open"), (T * 0.9, "mouth_smile"))
    return a.done()


def drink(T=1.4):
    a = Anim().rot("head", (0, 0), (T * 0.3, 12), (T * 0.8, 12), (T, 0))
    a.rot("armr1", (0, 0), (T * 0.3, 70), (T * 0.8, 70), (T, 0))
    a.face("mouth", (0, "mouth_smile"), (T * 0.3, "mouth_open"), (T * 0.8, "mouth_smile"))
    return a.done()


def spit(T=0.9):
    a = Anim().rot("head", (0, 0), (T * 0.2, 10), (T * 0.4, -16), (T, 0))
    a.move("head", (0, 0, 0), (T * 0.4, 0, -10), (T, 0, 0))
    a.face("mouth", (0, "mouth_smile"), (T * 0.35, "mouth_open"), (T * 0.8, "mouth_smile"))
    return a.done()


# animation name -> builder; every pet skeleton carries all of them
ANIMATIONS = {
    "animation": greet, "aniIdle": idle, "aniIdle1": idle_look,
    "aniHappy": happy, "aniHappy2": lambda: happy(1.0, 1, 70, True),
    "aniPoor": poor, "aniPoor2": shiver, "aniEnjoy": enjoy, "aniSneeze": sneeze,
    "aniGargle": gargle, "aniDrink": drink, "aniSpit": spit,
}


def build():
    return {name: fn() for name, fn in ANIMATIONS.items()}
