"""Sound-effect recipes: a handful of cartoon archetypes (pop, chime, whoosh,
splash, sparkle ...) and the table that gives every effect key its archetype
and settings.

Depends on: numpy, synth.
Never: returns silence or a clipped signal (fam_sounds normalises and checks).
"""
import numpy as np

import synth as s


def click(name, f=1800, dur=0.08):
    n = s.ns(dur)
    return s.osc(s.sweep(f, f * 0.5, dur), dur) * s.perc(n, 0.015) + 0.3 * s.highpass(s.noise(name, dur), 3000) * s.perc(n, 0.005)


def pop(name, f0=300, f1=1400, dur=0.12):
    n = s.ns(dur)
    return s.osc(s.sweep(f0, f1, dur), dur) * s.perc(n, dur / 3) + 0.4 * s.bandpass(s.noise(name, dur), 800, 5000) * s.perc(n, 0.01)


def chime(name, notes=(72, 76, 79, 84), step=0.09, decay=0.35, shape="sine"):
    parts = []
    for i, m in enumerate(notes):
        dur = step if i < len(notes) - 1 else decay * 2.5
        x = s.osc(s.note_freq(m), decay * 2.5, shape) + 0.3 * s.osc(s.note_freq(m) * 2, decay * 2.5)
        parts.append((x * s.perc(len(x), decay), i * step))
    out = np.zeros(0)
    for x, at in parts:
        out = s.place(out, x, at)
    return out


def whoosh(name, dur=0.5, lo=300, hi=3000):
    n = s.ns(dur)
    x = s.noise(name, dur)
    # sweep a band through the noise by mixing three bands with moving weights
    t = np.linspace(0, 1, n)
    bands = [s.bandpass(x, lo * k, lo * k * 2) for k in (1, 3, 8)]
    w = [np.clip(1 - abs(t - c) * 3, 0, 1) for c in (0.2, 0.5, 0.8)]
    return sum(b * wi for b, wi in zip(bands, w)) * s.env(n, 0.05, 0.0, 1.0, dur * 0.4)


def splash(name, dur=0.6, drops=14):
    rg = np.random.RandomState(s.RATE + len(name) * 7 + sum(map(ord, name)))
    out = s.bandpass(s.noise(name, dur), 500, 6000) * s.perc(s.ns(dur), dur / 4) * 0.6
    for i in range(drops):
        f = rg.uniform(700, 2200)
        d = 0.06
        out = s.place(out, s.osc(s.sweep(f, f * 1.8, d), d) * s.perc(s.ns(d), 0.02) * 0.5, rg.uniform(0, dur * 0.7))
    return out


def hiss(name, dur=1.2, lo=2500, hi=9000, wobble=0.0):
    n = s.ns(dur)
    x = s.bandpass(s.noise(name, dur), lo, hi)
    if wobble:
        x *= 0.7 + 0.3 * np.sin(2 * np.pi * wobble * np.arange(n) / s.RATE)
    return x * s.env(n, 0.06, 0.0, 1.0, 0.15)


def sparkle(name, dur=0.8, count=12, base=84):
    rg = np.random.RandomState(sum(map(ord, name)) * 31)
    out = s.silence(dur)
    for i in range(count):
        m = base + rg.choice([0, 4, 7, 12, 16])
        d = 0.25
        x = s.osc(s.note_freq(m), d) * s.perc(s.ns(d), 0.06)
        out = s.place(out, x * rg.uniform(0.4, 1.0), i * dur / count * 0.8)
    return out


def boing(name, f0=180, f1=520, dur=0.4, wobble=14):
    n = s.ns(dur)
    f = s.sweep(f0, f1, dur) * (1 + 0.12 * np.sin(2 * np.pi * wobble * np.arange(n) / s.RATE))
    return s.osc(f, dur, "tri") * s.env(n, 0.005, 0.0, 1.0, dur * 0.5)


def snip(name, dur=0.12):
    n = s.ns(dur)
    x = s.highpass(s.noise(name, dur), 2500) * s.perc(n, 0.012)
    return x + 0.5 * s.osc(3200, dur) * s.perc(n, 0.01)


def rub(name, dur=0.7, strokes=4):
    out = s.silence(dur)
    for i in range(strokes):
        d = dur / strokes
        x = s.bandpass(s.noise(name + str(i), d), 900, 4000) * s.env(s.ns(d), d * 0.3, 0.0, 1.0, d * 0.5)
        out = s.place(out, x, i * d)
    return out


def buzz(name, f=140, dur=0.6):
    n = s.ns(dur)
    fm = f * (1 + 0.05 * np.sin(2 * np.pi * 9 * np.arange(n) / s.RATE))
    return s.lowpass(s.osc(fm, dur, "saw"), 2500) * s.env(n, 0.02, 0.0, 1.0, 0.1)


def gurgle(name, dur=1.4, rate=11, lo=200, hi=1200):
    n = s.ns(dur)
    x = s.bandpass(s.noise(name, dur), lo, hi)
    bub = np.clip(np.sin(2 * np.pi * rate * np.arange(n) / s.RATE) + 0.3 * np.sin(2 * np.pi * rate * 1.7 * np.arange(n) / s.RATE), 0, None)
    return (x * bub + 0.3 * s.osc(s.sweep(220, 330, dur), dur) * bub) * s.env(n, 0.05, 0.0, 1.0, 0.2)


def fanfare(name, notes=(67, 72, 76, 79, 84), step=0.12):
    out = np.zeros(0)
    for i, m in enumerate(notes):
        d = step * (4 if i == len(notes) - 1 else 1.2)
        x = s.osc(s.note_freq(m), d, "square") * 0.5 + s.osc(s.note_freq(m), d, "tri")
        out = s.place(out, s.lowpass(x, 4000) * s.env(len(x), 0.01, 0.05, 0.7, d * 0.4), i * step)
    return out


def xylo(name, midi):
    d = 0.6
    x = s.osc(s.note_freq(midi), d) + 0.35 * s.osc(s.note_freq(midi) * 3.98, d) * s.perc(s.ns(d), 0.03)
    return x * s.perc(s.ns(d), 0.18)


def shutter(name):
    a = click(name, 2600, 0.05)
    b = s.bandpass(s.noise(name + "b", 0.09), 1500, 7000) * s.perc(s.ns(0.09), 0.02)
    return s.seq([a, s.silence(0.04), b, s.silence(0.03), click(name + "c", 1500, 0.05)])


def sad(name):
    return chime(name, (67, 63, 60), 0.18, 0.3, "tri")


def thud(name, dur=0.25):
    n = s.ns(dur)
    return s.osc(s.sweep(160, 50, dur), dur) * s.perc(n, 0.06) + 0.3 * s.lowpass(s.noise(name, dur), 600) * s.perc(n, 0.03)


def slurp(name, dur=0.8):
    n = s.ns(dur)
    return (s.bandpass(s.noise(name, dur), 300, 2000) * 0.6 + s.osc(s.sweep(500, 200, dur), dur, "tri") * 0.4) * s.env(n, 0.03, 0.0, 1.0, 0.2) * (0.6 + 0.4 * np.sin(2 * np.pi * 6 * np.arange(n) / s.RATE))


def spit(name):
    return s.seq([pop(name, 900, 300, 0.1), splash(name, 0.35, 6)])


# key -> (archetype, keyword settings). Keys are the sound keys the pages play.
A = dict
EFFECTS = {
    "button": (pop, A(f0=500, f1=1300, dur=0.1)),
    "button2": (pop, A(f0=700, f1=1700, dur=0.09)),
    "close": (pop, A(f0=1200, f1=400, dur=0.14)),
    "finish": (fanfare, A()),
    "player_makeup": (sparkle, A(dur=0.9, count=10, base=86)),
    "spa_shower": (hiss, A(dur=2.0, lo=1500, hi=8000, wobble=3)),
    "mainballoon_1": (pop, A(f0=250, f1=1600, dur=0.15)),
    "mainballoon_2": (pop, A(f0=350, f1=2000, dur=0.13)),
    "sfx_title_01": (fanfare, A(notes=(60, 64, 67, 72, 76, 79), step=0.1)),
    "sfx_choose_01": (chime, A(notes=(76, 79, 84), step=0.08)),
    "sfx_general_01": (whoosh, A(dur=0.35)),           # a story card closes
    "sfx_general_02": (boing, A()),
    "sfx_general_03": (whoosh, A(dur=0.5, lo=200)),    # a mini-game window opens
    "sfx_general_04": (sparkle, A(dur=0.7)),           # a louse or task cleared
    "sfx_general_05": (pop, A(f0=400, f1=900, dur=0.1)),  # picking a tool off the shelf
    "sfx_general_06": (hiss, A(dur=1.5, lo=800, hi=5000, wobble=5)),  # spraying, looped
    "sfx_general_07": (whoosh, A(dur=0.4, lo=400)),    # the shelf slides in
    "sfx_p003_01": (pop, A(f0=600, f1=1000, dur=0.1)),
    "sfx_p003_02": (sparkle, A(dur=0.6, count=8, base=88)),
    "sfx_p003_03": (chime, A(notes=(79, 84, 88), step=0.07)),
}
# care room: washing, tweezers, scissors, bacteria battle and the bubble music
CARE = [rub, thud, splash, splash, rub, rub, boing, gurgle, snip, hiss, splash, buzz, pop]
for i, fn in enumerate(CARE, start=1):
    EFFECTS["sfx_p001_%02d" % i] = (fn, A())
EFFECTS["sfx_p001_01"] = (pop, A(f0=500, f1=1100, dur=0.1))      # the glove picks litter up
EFFECTS["sfx_p001_03"] = (pop, A(f0=900, f1=2200, dur=0.09))     # a louse caught
EFFECTS["sfx_p001_04"] = (boing, A(f0=300, f1=700, dur=0.35))    # the caught louse shakes
EFFECTS["sfx_p001_10"] = (snip, A(dur=0.1))                       # a nail clipped
for i, midi in enumerate((60, 62, 64, 65, 67, 69, 71, 72)):
    EFFECTS["sfx_p001_%02d" % (14 + i)] = (xylo, A(midi=midi))   # the eight notes
EFFECTS["sfx_p001_22"] = (hiss, A(dur=0.4, lo=3000))           # a germ sprayed
EFFECTS["sfx_p001_23"] = (sad, A())
EFFECTS["sfx_p001_24"] = (fanfare, A(notes=(72, 76, 79, 84)))
# spa: sprays, towels, mixing, cream, perfume bottles and cucumber slices
SPA = [hiss, rub, splash, hiss, rub, whoosh, pop, pop, gurgle, slurp, rub, hiss, sparkle, sparkle, sparkle, sparkle, rub, pop]
for i, fn in enumerate(SPA, start=1):
    EFFECTS["sfx_p002_%02d" % i] = (fn, A())
EFFECTS["sfx_p002_12"] = (hiss, A(dur=1.2, lo=3500, wobble=8))    # perfume spray, looped
for i, base in enumerate((84, 86, 88, 91), start=13):              # each bottle's twinkle
    EFFECTS["sfx_p002_%02d" % i] = (sparkle, A(dur=1.2, count=10, base=base))
EFFECTS["p002_gargle"] = (gurgle, A(dur=1.6, rate=14))
EFFECTS["p002_guttation"] = (spit, A())
EFFECTS["p002_drinking"] = (slurp, A(dur=0.9))
# show stage props: bird, flowers, sun, dolphin, sea lion, lights
SHOW = [chime, boing, boing, fanfare, splash, sparkle]
for i, fn in enumerate(SHOW, start=1):
    EFFECTS["sfx_p004_%02d" % i] = (fn, A())
EFFECTS["camera"] = (shutter, A())


def render(key):
    fn, kw = EFFECTS[key]
    return fn(key, **kw)
