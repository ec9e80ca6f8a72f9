#!/usr/bin/env python3
"""Writes tridrop's sound effects to assets/Sounds/<Name>.wav.
Usage: python3 tools/gen_sounds.py [--out DIR]; what it makes and how: tools/README.md."""

import argparse
import math
import os
import random
import struct
import wave

# Everything is synthesised here (no recorded or third-party material): 16-bit mono, each clip under
# half a second. The output is deterministic: the only noise comes from a seeded generator.
# 22050 Hz holds all the clips are made of (tones below 7 kHz, filtered clicks) at half the bytes
# of 44100 Hz: the sounds are a good part of the browser's download.
RATE = 22050
# The noise bursts were voiced at 44100 Hz: white noise at another rate spreads the same power
# over another band, so its level is scaled to keep what lies below 11 kHz as loud as it was.
NOISE_LEVEL = math.sqrt(RATE / 44100.0)
# The common peak, so a few clips at once stay clear of clipping.
PEAK_DBFS = -9.0
TWO_PI = 2.0 * math.pi


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(buf, sound, at=0.0, gain=1.0):
    """Adds `sound` to `buf` starting at `at` seconds, growing `buf` as needed."""
    start = int(round(at * RATE))
    end = start + len(sound)
    if end > len(buf):
        buf.extend([0.0] * (end - len(buf)))
    for i, s in enumerate(sound):
        buf[start + i] += gain * s


def partial(freq, seconds, decay, amp=1.0, phase=0.0, glide_to=None, glide_time=0.0):
    """A decaying sine; `decay` is the time constant in seconds. With `glide_to` the pitch
    slides exponentially from `freq` to `glide_to` over `glide_time` seconds."""
    n = int(round(seconds * RATE))
    out = [0.0] * n
    ph = phase
    for i in range(n):
        t = i / RATE
        f = freq
        if glide_to is not None:
            k = min(t / glide_time, 1.0) if glide_time > 0 else 1.0
            f = freq * (glide_to / freq) ** k
        out[i] = amp * math.exp(-t / decay) * math.sin(ph)
        ph += TWO_PI * f / RATE
    return out


def lowpass(samples, cutoff):
    """One-pole low-pass filter, run twice for a gentler, rounder slope."""
    a = math.exp(-TWO_PI * cutoff / RATE)
    for _ in range(2):
        y = 0.0
        out = []
        for s in samples:
            y = (1.0 - a) * s + a * y
            out.append(y)
        samples = out
    return samples


def highpass(samples, cutoff):
    low = lowpass(samples, cutoff)
    return [s - l for s, l in zip(samples, low)]


def noise_burst(seconds, decay, seed):
    rng = random.Random(seed)
    n = int(round(seconds * RATE))
    return [NOISE_LEVEL * rng.uniform(-1.0, 1.0) * math.exp(-(i / RATE) / decay) for i in range(n)]


def fade(samples, fade_in, fade_out):
    """Raised-cosine fades at both ends, so the first and last samples are exactly 0 (no click)."""
    n = len(samples)
    fi = max(1, int(round(fade_in * RATE)))
    fo = max(1, int(round(fade_out * RATE)))
    out = list(samples)
    for i in range(min(fi, n)):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(min(fo, n)):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    return out


def normalise(samples, peak_dbfs=PEAK_DBFS):
    # Filtered noise and low thuds leave a little DC; take it out before the fades hold it.
    samples = highpass(samples, 25.0)
    peak = max(abs(s) for s in samples)
    target = 10.0 ** (peak_dbfs / 20.0)
    return [s * target / peak for s in samples]


# --- the clips ---------------------------------------------------------------------------

def decide():
    """Soft click: a short bright 'pop' that dips in pitch, with a faint airy top."""
    body = partial(1480.0, 0.09, 0.018, glide_to=1050.0, glide_time=0.03)
    mix_into(body, partial(2960.0, 0.09, 0.008, amp=0.25, glide_to=2100.0, glide_time=0.03))
    mix_into(body, highpass(noise_burst(0.01, 0.0015, seed=11), 3000.0), gain=0.2)
    return fade(body, 0.0015, 0.02)


def cancel():
    """Lower click: the same pop an interval lower, falling a little further."""
    body = partial(760.0, 0.12, 0.026, glide_to=470.0, glide_time=0.05)
    mix_into(body, partial(1520.0, 0.12, 0.010, amp=0.22, glide_to=940.0, glide_time=0.05))
    mix_into(body, lowpass(noise_burst(0.012, 0.002, seed=12), 2500.0), gain=0.3)
    return fade(body, 0.0015, 0.03)


def inactive():
    """Dull tick: a muffled thud with no ring, so it reads as 'nothing happened'. Kept above
    about 300 Hz, or a phone's small speaker would hardly play it."""
    body = partial(360.0, 0.07, 0.012, glide_to=280.0, glide_time=0.02)
    mix_into(body, lowpass(noise_burst(0.03, 0.004, seed=13), 1400.0), gain=1.2)
    mix_into(body, partial(720.0, 0.07, 0.006, amp=0.25))
    return fade(body, 0.001, 0.025)


def operatable():
    """Wooden knock: the modes of a free wooden bar (inharmonic ratios 1 : 2.76 : 5.40),
    the higher ones dying fastest, struck by a short filtered tap."""
    f0 = 520.0
    body = silence(0.16)
    for ratio, amp, decay in ((1.0, 1.0, 0.032), (2.76, 0.45, 0.014), (5.40, 0.18, 0.007)):
        mix_into(body, partial(f0 * ratio, 0.16, decay, amp=amp))
    mix_into(body, lowpass(noise_burst(0.015, 0.002, seed=14), 3500.0), gain=0.7)
    return fade(body, 0.0008, 0.04)


def pick():
    """Lifting a block: a short soft pluck that rises, a wooden tap under it, so the block
    reads as in hand."""
    body = partial(620.0, 0.11, 0.03, glide_to=930.0, glide_time=0.05)
    mix_into(body, partial(1240.0, 0.11, 0.012, amp=0.2, glide_to=1860.0, glide_time=0.05))
    mix_into(body, lowpass(noise_burst(0.012, 0.0015, seed=15), 3000.0), gain=0.35)
    return fade(body, 0.001, 0.03)


def drop():
    """Setting a block down: the pluck falling back, with a dull knock where it lands."""
    body = partial(880.0, 0.13, 0.035, glide_to=560.0, glide_time=0.06)
    mix_into(body, partial(1760.0, 0.13, 0.012, amp=0.18, glide_to=1120.0, glide_time=0.06))
    mix_into(body, partial(380.0, 0.08, 0.014, amp=0.5), at=0.035)
    mix_into(body, lowpass(noise_burst(0.02, 0.003, seed=16), 1800.0), at=0.035, gain=0.6)
    return fade(body, 0.001, 0.035)


def wrong():
    """A ball in the wrong cup: two soft, hollow notes falling a minor third, "uh-oh", kept
    above about 300 Hz for a phone's small speaker and muted at the top, so it reads as a
    miss without scolding."""
    buf = silence(0.32)
    for freq, at, seconds in ((523.25, 0.0, 0.12), (440.0, 0.11, 0.2)):
        note = silence(seconds)
        # Odd harmonics give the hollow, woody tone; the low-pass takes the edge off.
        for h, amp in ((1, 1.0), (3, 0.3), (5, 0.12)):
            mix_into(note, partial(freq * h, seconds, 0.09 if h == 1 else 0.04, amp=amp))
        mix_into(buf, fade(lowpass(note, 2400.0), 0.004, 0.04), at=at)
    return fade(buf, 0.002, 0.05)


def chime(freq):
    """Soft bell: fundamental, a gentle octave and a faint inharmonic shimmer,
    the upper partials fading before the body of the note."""
    seconds = 0.45
    body = silence(seconds)
    for ratio, amp, decay in ((1.0, 1.0, 0.16), (2.0, 0.32, 0.09), (3.0, 0.10, 0.05),
                              (4.07, 0.06, 0.03)):
        mix_into(body, partial(freq * ratio, seconds, decay, amp=amp))
    return fade(body, 0.003, 0.08)


def brass_note(freq, seconds, amp=1.0):
    """A small bright horn-like tone: odd and even harmonics falling off, with a quick swell."""
    n = int(round(seconds * RATE))
    out = [0.0] * n
    harmonics = [(1, 1.0), (2, 0.5), (3, 0.33), (4, 0.18), (5, 0.1)]
    for i in range(n):
        t = i / RATE
        env = min(t / 0.012, 1.0) * math.exp(-t / 0.35)
        s = 0.0
        for h, a in harmonics:
            s += a * math.sin(TWO_PI * freq * h * t)
        out[i] = amp * env * s
    return fade(out, 0.002, min(0.03, seconds / 3))


def result():
    """Short fanfare: a quick rising C major arpeggio landing on a held top C,
    doubled an octave below for body."""
    notes = ((523.25, 0.00, 0.10), (659.25, 0.07, 0.10), (783.99, 0.14, 0.10),
             (1046.50, 0.21, 0.27))
    buf = silence(0.48)
    for freq, at, length in notes:
        mix_into(buf, brass_note(freq, length), at=at)
        mix_into(buf, brass_note(freq / 2.0, length, amp=0.35), at=at)
    return fade(buf[: int(0.48 * RATE)], 0.002, 0.06)


def failed():
    """Failure: two soft falling notes, G4 to E-flat 4, the second sagging a little further and
    rounded off, so it reads as 'not this time' without scolding."""
    buf = silence(0.46)
    for freq, at, seconds, glide in ((392.00, 0.00, 0.16, 392.00), (311.13, 0.13, 0.33, 293.66)):
        note = silence(seconds)
        for ratio, amp, decay in ((1.0, 1.0, 0.20), (2.0, 0.35, 0.10), (3.0, 0.12, 0.06)):
            mix_into(note, partial(freq * ratio, seconds, decay, amp=amp, glide_to=glide * ratio,
                                   glide_time=seconds))
        env = [min(i / (0.015 * RATE), 1.0) for i in range(len(note))]
        mix_into(buf, [a * b for a, b in zip(note, env)], at=at)
    return fade(lowpass(buf[: int(0.46 * RATE)], 2600.0), 0.002, 0.08)


CLIPS = {
    "Decide": decide,
    "Cancel": cancel,
    "Inactive": inactive,
    "Operatable": operatable,
    # A block picked up and let go, and a ball landing in a goal of another colour.
    "Pick": pick,
    "Drop": drop,
    "Wrong": wrong,
    # Three rising chimes a major third apart: C6, E6, G6.
    "GoalRed": lambda: chime(1046.50),
    "GoalGreen": lambda: chime(1318.51),
    "GoalBlue": lambda: chime(1567.98),
    "Result": result,
    "Failed": failed,
}


def write_wav(path, samples):
    frames = b"".join(struct.pack("<h", max(-32768, min(32767, int(round(s * 32767.0)))))
                      for s in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "assets", "Sounds"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in CLIPS.items():
        samples = fade(normalise(make()), 0.001, 0.01)
        path = os.path.join(args.out, name + ".wav")
        write_wav(path, samples)
        peak = max(abs(s) for s in samples)
        print(f"{name}: {len(samples) / RATE:.3f} s, peak {20 * math.log10(peak):.1f} dBFS"
              f" -> {path}")


if __name__ == "__main__":
    main()
