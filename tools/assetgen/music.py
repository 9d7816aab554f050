"""Looping background tunes: a chord progression, a seeded melody on it, a bass
and a light beat. Notes that ring past the end are wrapped to the start, and
the loop point itself is a short quiet dip (`quiet_seam`), so it has no click
even where an MP3 decoder drops the last few hundred samples of a file (the
SDL2_mixer one drops 512 at 22.05 kHz).

Depends on: numpy, synth, core (seeded melody).
Never: leaves a tune that starts or ends on a jump in the waveform.
"""
import numpy as np

import core
import synth as s

# name -> (bpm, key root midi, progression of chord roots in semitones, lead shape, bars)
TUNES = {
    "background1": (112, 60, [0, 7, 9, 5], "tri", 8),     # home page: bright and bouncy
    "background2": (100, 62, [0, 5, 7, 5], "sine", 8),    # care room and spa: gentle
    "background3": (120, 65, [0, 9, 5, 7], "square", 8),  # dress-up: a little groove
    "background4": (104, 67, [0, 5, 9, 7], "tri", 8),     # show stage, sunny park
    "sfx_p004_07": (92, 62, [0, 9, 5, 7], "sine", 6),     # show stage, by the sea
    "sfx_p004_08": (126, 64, [0, 5, 7, 0], "square", 8),  # show stage, crowded arena
}
MAJOR = [0, 2, 4, 5, 7, 9, 11]


def _voice(freq, dur, shape, vol):
    x = s.osc(freq, dur, shape) + 0.25 * s.osc(freq * 2, dur)
    return x * s.env(len(x), 0.01, dur * 0.3, 0.6, min(0.08, dur * 0.3)) * vol


def _kick(name):
    d = 0.18
    return s.osc(s.sweep(120, 45, d), d) * s.perc(s.ns(d), 0.05)


def _hat(name):
    d = 0.05
    return s.highpass(s.noise(name, d), 6000) * s.perc(s.ns(d), 0.012)


def render(name):
    bpm, root, prog, shape, bars = TUNES[name]
    beat = 60.0 / bpm
    total = bars * 4 * beat
    n = int(round(total * s.RATE))
    buf = np.zeros(n + s.RATE * 2)
    rg = core.rng(name)
    kick, hat = _kick(name), _hat(name)
    deg = 2
    for bar in range(bars):
        chord = prog[bar % len(prog)]
        t0 = bar * 4 * beat
        # bass: root on 1 and 3, fifth on the "and" of 4
        for at, iv in ((0, 0), (2, 0), (3.5, 7)):
            f = s.note_freq(root - 24 + chord + iv)
            buf = s.place(buf, _voice(f, beat * 0.9, "sine", 0.55), t0 + at * beat)
        # chord pad, soft
        for iv in (0, 4, 7):
            f = s.note_freq(root - 12 + chord + iv)
            buf = s.place(buf, _voice(f, beat * 3.8, "sine", 0.09), t0)
        for b in range(4):
            buf = s.place(buf, kick * 0.5, t0 + b * beat)
            buf = s.place(buf, hat * 0.25, t0 + (b + 0.5) * beat)
        # melody: walk the scale near chord tones, eighths and quarters
        t = 0.0
        while t < 4 - 1e-6:
            length = rg.choice([0.5, 0.5, 1.0]) if t < 3 else 4 - t
            deg = max(0, min(9, deg + rg.choice([-2, -1, -1, 1, 1, 2, 0])))
            m = root + 12 * (deg // 7) + MAJOR[deg % 7]
            if rg.random() > 0.12 or t == 0:
                buf = s.place(buf, _voice(s.note_freq(m), beat * length * 0.92, shape, 0.3), t0 + t * beat)
            t += length
    # wrap the tail that rings past the end onto the start: seamless loop
    loop = buf[:n].copy()
    tail = buf[n:]
    loop[:len(tail)] += tail[:n]
    return quiet_seam(loop)


# The decoder may cut the end short; the silent run at the end must outlast that.
SEAM_FADE_IN_MS, SEAM_FADE_OUT_MS, SEAM_SILENT_MS = 6, 30, 30


def quiet_seam(x):
    """Raised-cosine fade in at the start; fade out, then silence, at the end."""
    x = x.copy()
    fin = int(s.RATE * SEAM_FADE_IN_MS / 1000)
    fout = int(s.RATE * SEAM_FADE_OUT_MS / 1000)
    silent = int(s.RATE * SEAM_SILENT_MS / 1000)
    x[:fin] *= 0.5 - 0.5 * np.cos(np.linspace(0, np.pi, fin))
    end = len(x) - silent
    x[end - fout:end] *= 0.5 + 0.5 * np.cos(np.linspace(0, np.pi, fout))
    x[end:] = 0
    return x
