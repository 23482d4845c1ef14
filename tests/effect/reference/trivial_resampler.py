"""Deterministic stand-in resamplers for checking the oversampled path exactly.

Both keep the contract the oversampler relies on: process(samples) returns the
samples newly produced by this call, state is kept between calls, and the two
latency queries answer the start-up input count and a fractional latency of 0.
"""

import numpy as np

UP_START_UP = 3
DOWN_START_UP = 5
FACTOR = 4


class TrivialUpsampler:
    """Sample-and-hold by 4: output k is input floor(k / 4)."""

    def __init__(self):
        self._consumed = 0
        self._held = np.zeros(0)
        self._held_from = 0

    def in_len_before_out_pos0(self):
        return UP_START_UP

    def latency_frac(self):
        return 0.0

    def max_out_len(self, in_len):
        return FACTOR * in_len

    def process(self, samples):
        samples = np.asarray(samples, dtype=np.float64)
        held = np.concatenate((self._held, samples))
        self._consumed += len(samples)
        emit_end = max(0, self._consumed - UP_START_UP)
        emit_begin = self._held_from
        out = np.repeat(held[: emit_end - emit_begin], FACTOR)
        self._held = held[emit_end - emit_begin:]
        self._held_from = emit_end
        return out


class TrivialDownsampler:
    """Mean of each group of 4: output j = 0.25 x (((in[4j] + in[4j+1]) + in[4j+2]) + in[4j+3])."""

    def __init__(self):
        self._consumed = 0
        self._produced = 0
        self._held = np.zeros(0)

    def in_len_before_out_pos0(self):
        return DOWN_START_UP

    def latency_frac(self):
        return 0.0

    def max_out_len(self, in_len):
        return in_len // FACTOR + 1

    def process(self, samples):
        samples = np.asarray(samples, dtype=np.float64)
        held = np.concatenate((self._held, samples))
        self._consumed += len(samples)
        total = max(0, (self._consumed - DOWN_START_UP) // FACTOR)
        count = total - self._produced
        groups = held[: FACTOR * count].reshape(count, FACTOR)
        out = 0.25 * (((groups[:, 0] + groups[:, 1]) + groups[:, 2]) + groups[:, 3])
        self._held = held[FACTOR * count:]
        self._produced = total
        return out
