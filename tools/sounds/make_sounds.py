#!/usr/bin/env python3
"""Makes the game's sounds: synthesised effects, a short relaxed music loop and spoken voices.

    python3 tools/sounds/make_sounds.py [assets-dir]

Effects and music are computed here (standard library only) and written as 16-bit mono WAV;
sox turns the longer ones into OGG Vorbis and espeak-ng speaks the voices. The results are
committed under assets/Sounds/, so only regenerating them needs sox and espeak-ng.
"""
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 22050


def write_wav(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.89 / peak if peak > 0.89 else 1.0
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s * scale)) * 32767)) for s in samples))


def to_ogg(wav, ogg, quality=2):
    subprocess.run(["sox", wav, "-C", str(quality), ogg], check=True)


def seconds(n):
    return int(n * RATE)


def note(name):
    """Frequency of a note such as "C5" or "F#4"."""
    names = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + 12 * (octave + 1) - 69) / 12)


def button_tap():
    """A short soft pop: a falling sine with a quick decay."""
    n = seconds(0.07)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 1400 - 700 * (i / n)
        phase += 2 * math.pi * f / RATE
        env = math.exp(-t * 55) * min(1.0, i / 40)
        out.append(0.8 * env * math.sin(phase))
    return out


def noise_loop(length, low, high, wobble_hz, wobble_depth, seed):
    """A seamless loop of band-limited noise with a slow wobble: pencil scratching or brushing."""
    rng = random.Random(seed)
    n = seconds(length)
    lp = hp = 0.0
    a_low = 1 - math.exp(-2 * math.pi * high / RATE)
    a_high = 1 - math.exp(-2 * math.pi * low / RATE)
    raw = []
    for _ in range(n + 2000):
        x = rng.uniform(-1, 1)
        lp += a_low * (x - lp)
        hp += a_high * (lp - hp)
        raw.append(lp - hp)
    raw = raw[2000:]
    out = []
    for i, x in enumerate(raw):
        wob = 1 - wobble_depth * (0.5 + 0.5 * math.sin(2 * math.pi * wobble_hz * i / n * length))
        out.append(x * wob)
    # Cross-fade the tail into the head so the loop has no click.
    fade = seconds(0.05)
    for i in range(fade):
        k = i / fade
        out[i] = out[i] * k + out[n - fade + i] * (1 - k)
    return out[: n - fade]


def chime():
    """Three rising bell notes for a perfect line."""
    out = [0.0] * seconds(0.75)
    for k, name in enumerate(["C6", "E6", "G6"]):
        start = seconds(0.09 * k)
        f = note(name)
        for i in range(seconds(0.55)):
            t = i / RATE
            env = math.exp(-t * 6) * min(1.0, i / 60)
            s = math.sin(2 * math.pi * f * t) + 0.3 * math.sin(2 * math.pi * 2.01 * f * t) * math.exp(-t * 10)
            if start + i < len(out):
                out[start + i] += 0.35 * env * s
    return out


def relax_theme():
    """Four bars of soft pads with a plucked arpeggio: Cmaj7, Am7, Fmaj7, G6 at 84 beats a minute."""
    beat = 60 / 84
    bar = 4 * beat
    chords = [["C4", "E4", "G4", "B4"], ["A3", "C4", "E4", "G4"], ["F3", "A3", "C4", "E4"], ["G3", "B3", "D4", "E4"]]
    arps = [["C5", "G4", "E5", "G4", "B4", "G4", "E5", "D5"],
            ["A4", "E4", "C5", "E4", "G4", "E4", "C5", "B4"],
            ["F4", "C5", "A4", "C5", "E5", "C5", "A4", "G4"],
            ["G4", "D5", "B4", "D5", "E5", "D5", "B4", "D5"]]
    total = seconds(bar * len(chords))
    out = [0.0] * total
    for c, chord in enumerate(chords):
        start = seconds(c * bar)
        length = seconds(bar)
        for name in chord:
            f = note(name)
            for i in range(length):
                t = i / RATE
                env = min(1.0, t / 0.6) * min(1.0, (bar - t) / 0.5)
                out[(start + i) % total] += 0.09 * env * (math.sin(2 * math.pi * f * t) + 0.2 * math.sin(4 * math.pi * f * t))
        for k, name in enumerate(arps[c]):
            f = note(name)
            s0 = start + seconds(k * beat / 2)
            for i in range(seconds(1.2)):
                t = i / RATE
                env = math.exp(-t * 3.5) * min(1.0, i / 80)
                s = math.sin(2 * math.pi * f * t) + 0.25 * math.sin(2 * math.pi * 3 * f * t) * math.exp(-t * 6)
                out[(s0 + i) % total] += 0.16 * env * s
    # A low root on each bar's first beat.
    for c, chord in enumerate(chords):
        f = note(chord[0]) / 2
        s0 = seconds(c * bar)
        for i in range(seconds(bar)):
            t = i / RATE
            out[(s0 + i) % total] += 0.12 * math.exp(-t * 1.2) * min(1.0, i / 200) * math.sin(2 * math.pi * f * t)
    return out


VOICES = {"Perfect": "Perfect!", "Great": "Great!", "Well_Done": "Well done!"}


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets")
    sounds = os.path.join(root, "Sounds")
    for sub in ("Bgm", "Sfx", "Voice"):
        os.makedirs(os.path.join(sounds, sub), exist_ok=True)
    for tool in ("sox", "espeak-ng"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is needed to make the sounds (scripts/setup --sound-tools installs it)")
    with tempfile.TemporaryDirectory() as tmp:
        write_wav(os.path.join(sounds, "Sfx", "sfx_button_tap.wav"), button_tap())
        for name, samples in (("Done_Line_Perfect", chime()),
                              ("Lining", noise_loop(1.0, 1800, 5200, 9, 0.35, 1)),
                              ("Coloring", noise_loop(1.0, 300, 1600, 5, 0.5, 2)),
                              ("Relax_Theme_1", relax_theme())):
            wav = os.path.join(tmp, name + ".wav")
            write_wav(wav, samples)
            folder = "Bgm" if name == "Relax_Theme_1" else "Sfx"
            to_ogg(wav, os.path.join(sounds, folder, name + ".ogg"), 0 if folder == "Sfx" else 2)
        for name, text in VOICES.items():
            wav = os.path.join(tmp, name + ".wav")
            subprocess.run(["espeak-ng", "-v", "en-us+f3", "-s", "150", "-p", "60", "-w", wav, text], check=True)
            to_ogg_args = ["sox", wav, "-r", str(RATE), "-c", "1", "-C", "1",
                           os.path.join(sounds, "Voice", name + ".ogg"), "silence", "1", "0.02", "0.5%", "reverse",
                           "silence", "1", "0.02", "0.5%", "reverse"]
            subprocess.run(to_ogg_args, check=True)


if __name__ == "__main__":
    main()
