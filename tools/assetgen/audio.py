"""Turns synthesized or spoken samples into the game's files: 16-bit mono WAV,
MP3 through lame (mono, 64 kbit/s, no tags), and measures length and level
with sox.

Depends on: numpy, synth (rate), the lame, sox and espeak-ng programs.
Never: passes text through a shell (every program gets an argument list), or
lets lame or sox write tags, times or dither noise that would change the bytes
between runs.
"""
import os
import re
import subprocess
import tempfile
import wave

import numpy as np

import synth


def wav_bytes(x, rate=synth.RATE):
    x = np.clip(np.asarray(x, dtype=float), -1.0, 1.0)
    pcm = (x * 32767.0).round().astype("<i2").tobytes()
    fd, tmp = tempfile.mkstemp(suffix=".wav")
    os.close(fd)
    try:
        with wave.open(tmp, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(rate)
            w.writeframes(pcm)
        with open(tmp, "rb") as f:
            return f.read()
    finally:
        os.unlink(tmp)


def mp3_bytes(x, kbps=64):
    with tempfile.TemporaryDirectory() as d:
        src, dst = os.path.join(d, "in.wav"), os.path.join(d, "out.mp3")
        with open(src, "wb") as f:
            f.write(wav_bytes(x))
        subprocess.run(["lame", "--silent", "--noreplaygain", "-m", "m", "-b", str(kbps),
                        src, dst], check=True)
        with open(dst, "rb") as f:
            return f.read()


def read_wav(path):
    with wave.open(path, "rb") as w:
        rate, n, ch = w.getframerate(), w.getnframes(), w.getnchannels()
        data = np.frombuffer(w.readframes(n), dtype="<i2").astype(float) / 32768.0
    if ch > 1:
        data = data.reshape(-1, ch).mean(axis=1)
    if rate != synth.RATE:
        # espeak-ng speaks at 22050 Hz; resample anything else linearly
        t = np.arange(int(len(data) * synth.RATE / rate)) * rate / synth.RATE
        data = np.interp(t, np.arange(len(data)), data)
    return data


def speak(text, voice, pitch, speed):
    """Spoken line as samples. The text goes to espeak-ng as one argument."""
    with tempfile.TemporaryDirectory() as d:
        out = os.path.join(d, "v.wav")
        # espeak-ng opens a sound-server client even when it only writes a file;
        # its runtime folder goes in here, not in /tmp for good.
        env = dict(os.environ, PULSE_RUNTIME_PATH=os.path.join(d, "pulse"))
        subprocess.run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed),
                        "-w", out, "--", text], check=True, env=env,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return read_wav(out)


def stat(path):
    """Length (s) and levels of a sound file as sox measures them."""
    r = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True)
    vals = {}
    for line in r.stderr.splitlines():
        m = re.match(r"^([A-Za-z ()]+?):\s+(-?[\d.]+)", line.strip())
        if m:
            vals[m.group(1).strip()] = float(m.group(2))
    return {"length": vals.get("Length (seconds)", 0.0),
            "max": max(abs(vals.get("Maximum amplitude", 0.0)), abs(vals.get("Minimum amplitude", 0.0))),
            "rms": vals.get("RMS     amplitude", vals.get("RMS amplitude", 0.0)),
            "ok": r.returncode == 0}
