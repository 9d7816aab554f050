"""Every sound of the game: synthesized effects, looping tunes and spoken
lines, written under sound/ as MP3 (camera.wav as WAV), each measured with sox
so none is silent, clipped or too long for where it is played.

Depends on: sfx, music, voices, synth, audio, core.
Never: keeps a file that failed its level check (the run stops with the key).
"""
import concurrent.futures
import os

import numpy as np

import audio
import core
import music
import sfx
import synth
import voices

WAV_KEYS = {"camera"}      # the one effect the game names with .wav
MAX_STORY_S = 6.8          # a story card closes after 7 s
VOICE_PEAK = 0.89          # about -1 dBFS: loud and never clipped


def _speech(key, text, voice, pitch, speed):
    x = audio.speak(text, voice, pitch, speed)
    # trim espeak's leading/trailing silence, keep 40 ms of air on each side
    idx = np.nonzero(np.abs(x) > 0.01)[0]
    if len(idx):
        x = x[max(idx[0] - 880, 0): idx[-1] + 880]
    return synth.fade_edges(synth.normalize(x, VOICE_PEAK))


def jobs():
    out = []
    for key in sfx.EFFECTS:
        out.append((key, "sound", "sfx", ()))
    for key in music.TUNES:
        out.append((key, "music", "music", ()))
    for key, line in voices.lines().items():
        out.append((key, "sound", "voice", line))
    return out


def render(job):
    """Runs in a worker process: returns (key, kind, file, bytes)."""
    key, kind, source, line = job
    if source == "sfx":
        x = synth.fade_edges(synth.normalize(sfx.render(key), 0.85))
    elif source == "music":
        # no edge fade: the tune already shapes its own loop seam
        x = synth.normalize(music.render(key), 0.8)
        if abs(x[0] - x[-1]) > 0.05:
            raise SystemExit("assetgen: tune %s does not close its loop (%.3f to %.3f)" % (key, x[-1], x[0]))
    else:
        x = _speech(key, *line)
    if key in WAV_KEYS:
        return key, kind, "sound/%s.wav" % key, audio.wav_bytes(x)
    return key, kind, "sound/%s.mp3" % key, audio.mp3_bytes(x, 64)


def is_story(key):
    """Story lines are the pets' name + plot number ("Jackie1", "teenie4")."""
    return key.rstrip("1234") in voices.PETS or key.rstrip("1234") == "teenie"


def check_level(rel, st, key):
    if not st["ok"] or st["length"] <= 0.02 or st["rms"] < 0.005:
        raise SystemExit("assetgen: %s is silent or unreadable: %r" % (rel, st))
    if st["max"] >= 0.999:
        raise SystemExit("assetgen: %s clips: %r" % (rel, st))
    if is_story(key) and st["length"] > MAX_STORY_S:
        raise SystemExit("assetgen: story line %s is %.2f s, over %.1f s" % (rel, st["length"], MAX_STORY_S))


def generate():
    with concurrent.futures.ProcessPoolExecutor(max_workers=min(8, os.cpu_count() or 2)) as ex:
        results = list(ex.map(render, jobs()))
    for key, kind, rel, data in results:
        core.write_bytes(rel, data)
        st = audio.stat(core.out_path(rel))
        check_level(rel, st, key)
        core.register(rel, kind, key=key, seconds=round(st["length"], 2), loop=(kind == "music"))
