"""Small numpy synthesizer for the sound effects and tunes: oscillators,
envelopes, seeded noise, FFT filters and mixing, all at one sample rate.

Depends on: numpy, core (seeds).
Never: uses unseeded randomness; every noise source takes a name.
"""
import numpy as np

import core

RATE = 22050


def t_axis(dur):
    return np.arange(int(round(dur * RATE))) / RATE


def osc(freq, dur, shape="sine", phase=0.0):
    """freq may be a number or an array of per-sample frequencies (a sweep)."""
    n = int(round(dur * RATE))
    f = np.broadcast_to(np.asarray(freq, dtype=float), (n,)) if np.ndim(freq) == 0 else np.asarray(freq)[:n]
    ph = 2 * np.pi * np.cumsum(f) / RATE + phase
    if shape == "sine":
        return np.sin(ph)
    if shape == "square":
        return np.sign(np.sin(ph)) * 0.6
    if shape == "tri":
        return 2 / np.pi * np.arcsin(np.sin(ph))
    if shape == "saw":
        return 2 * ((ph / (2 * np.pi)) % 1.0) - 1
    raise ValueError(shape)


def sweep(f0, f1, dur, curve="exp"):
    t = np.linspace(0, 1, int(round(dur * RATE)), endpoint=False)
    if curve == "exp":
        return f0 * (f1 / f0) ** t
    return f0 + (f1 - f0) * t


def env(n, attack=0.005, decay=0.1, sustain=0.0, release=0.05, hold=None):
    """ADSR envelope of n samples (times in seconds); hold defaults to the rest."""
    a, d, r = (int(x * RATE) for x in (attack, decay, release))
    h = max(n - a - d - r, 0) if hold is None else int(hold * RATE)
    e = np.concatenate([np.linspace(0, 1, a, endpoint=False),
                        np.linspace(1, sustain, d, endpoint=False),
                        np.full(h, sustain),
                        np.linspace(sustain, 0, r)])
    if len(e) < n:
        e = np.concatenate([e, np.zeros(n - len(e))])
    return e[:n]


def perc(n, decay):
    """Percussive envelope: instant attack, exponential decay (time constant)."""
    t = np.arange(n) / RATE
    e = np.exp(-t / decay)
    e[:32] *= np.linspace(0, 1, 32)
    return e


def noise(name, dur):
    rs = np.random.RandomState(core.seed_of(name))
    return rs.uniform(-1, 1, int(round(dur * RATE)))


def bandpass(x, lo, hi):
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1.0 / RATE)
    spectrum[(f < lo) | (f > hi)] = 0
    return np.fft.irfft(spectrum, len(x))


def lowpass(x, hi):
    return bandpass(x, 0, hi)


def highpass(x, lo):
    return bandpass(x, lo, RATE)


def silence(dur):
    return np.zeros(int(round(dur * RATE)))


def place(buf, x, at):
    """Mix x into buf starting at time `at` (seconds), growing buf if needed."""
    i = int(round(at * RATE))
    if i + len(x) > len(buf):
        buf = np.concatenate([buf, np.zeros(i + len(x) - len(buf))])
    buf[i:i + len(x)] += x
    return buf


def seq(parts, gap=0.0):
    out = np.zeros(0)
    t = 0.0
    for p in parts:
        out = place(out, p, t)
        t += len(p) / RATE + gap
    return out


def note_freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12.0)


def normalize(x, peak=0.89):
    m = np.max(np.abs(x)) if len(x) else 0
    return x * (peak / m) if m > 0 else x


def fade_edges(x, ms=4):
    n = min(int(RATE * ms / 1000), len(x) // 2)
    if n > 0:
        x = x.copy()
        x[:n] *= np.linspace(0, 1, n)
        x[-n:] *= np.linspace(1, 0, n)
    return x


def ns(dur):
    """Sample count of a duration, rounded the same way as every generator."""
    return int(round(dur * RATE))
