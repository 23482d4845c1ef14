"""Writes a stereo 32-bit float WAV file of music-like test audio: a bass line,
a chord and noise bursts whose peaks rise up to about +7 dBFS, so that a
clipper or limiter has work to do on every beat.

Usage: make_signal.py OUTPUT SECONDS [RATE]
"""
import struct
import sys

import numpy as np


def write_float_wav(path, samples, rate):
    """samples: frames x channels float32 array."""
    frames, channels = samples.shape
    data_bytes = frames * channels * 4
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 4 + 26 + 12 + 8 + data_bytes) + b"WAVE")
        f.write(b"fmt " + struct.pack("<IHHIIHHH", 18, 3, channels, rate, rate * channels * 4, channels * 4, 32, 0))
        f.write(b"fact" + struct.pack("<II", 4, frames))
        f.write(b"data" + struct.pack("<I", data_bytes))
        samples.astype("<f4").tofile(f)


def make(seconds, rate):
    rng = np.random.default_rng(7)
    frames = int(seconds * rate)
    out = np.empty((frames, 2), dtype=np.float32)
    chunk = rate * 10
    for first in range(0, frames, chunk):
        n = min(chunk, frames - first)
        t = (first + np.arange(n)) / rate
        beat = (t * 2.0) % 1.0
        bass = 0.6 * np.sin(2 * np.pi * 55.0 * t) * np.exp(-3.0 * beat)
        chord = 0.25 * (np.sin(2 * np.pi * 220.0 * t) + np.sin(2 * np.pi * 277.2 * t) + np.sin(2 * np.pi * 329.6 * t))
        hit = 0.45 * rng.standard_normal(n) * np.exp(-40.0 * beat)
        out[first:first + n, 0] = bass + chord + hit
        out[first:first + n, 1] = bass + 0.8 * chord - 0.9 * hit
    return out


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    rate = int(sys.argv[3]) if len(sys.argv) == 4 else 48000
    write_float_wav(sys.argv[1], make(float(sys.argv[2]), rate), rate)
