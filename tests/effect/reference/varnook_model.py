#!/usr/bin/python3
"""Reference model of Varnook's block processor.

Written apart from the C++ engine so that the two can be compared sample by
sample: parameters to gain coefficients, the per-sample clip, half-wave limit,
soft clip and ceiling, the Mode and Oversample transitions with their fades,
the latency rule and its reports, bypass, and the oversampled path with a
pluggable resampler. README.md states every rule the model follows.

Run as a driver of the comparison protocol:
    varnook_model.py --as-driver scenario.json input.f64 output.f64
"""

import argparse
import json
import math
import sys
from typing import NamedTuple

import numpy as np

from trivial_resampler import TrivialDownsampler, TrivialUpsampler

DB_TO_GAIN = 0.11512925464970228
HALF_PI = 1.5707963267948966
FADE_FLOOR = 0.31622776601683794
FADE_SLOPE = 0.683772233983162
LOOKAHEAD = 2048
WORK_LENGTH = 8192
OVERSAMPLE_FACTOR = 4
RING_CAPACITY = LOOKAHEAD * OVERSAMPLE_FACTOR + 1
MODE_FADE_SECONDS = 0.025
OVERSAMPLE_FADE_SECONDS = 0.02
CONSTRUCTION_SAMPLE_RATE = 48000.0
CONFIG_LATENCY = 5345

CLIP, OFF, LIMIT = 0, 1, 2
THRESHOLD, CEILING, SOFT_CLIP, MODE, OVERSAMPLE = range(5)
IDLE, FADING_OUT, FADING_IN = 0, 1, 2
VST3, AAX = "vst3", "aax"


class ParamDefinition(NamedTuple):
    name: str
    minimum: float
    maximum: float
    default: float
    step: float
    stepped: bool


PARAMS = (
    ParamDefinition("Threshold", -20.0, 0.0, 0.0, 0.1, False),
    ParamDefinition("Ceiling", -20.0, 0.0, -0.2, 0.1, False),
    ParamDefinition("Soft Clip", 0.0, 6.0, 0.0, 0.1, False),
    ParamDefinition("Mode", 0.0, 2.0, 2.0, 1.0, True),
    ParamDefinition("Oversample", 0.0, 1.0, 0.0, 1.0, True),
)


def round_half_away(value):
    """Nearest integer, halves away from zero (C's round / lround)."""
    whole = math.floor(abs(value))
    if abs(value) - whole >= 0.5:
        whole += 1
    return math.copysign(whole, value)


def clamp_value(definition, value):
    """What a parameter stores for a plain value: stepped values rounded, then held in range."""
    if definition.stepped:
        value = round_half_away(value / definition.step) * definition.step
    value = value if definition.minimum <= value else definition.minimum
    return definition.maximum if definition.maximum < value else value


class GainCoefficients(NamedTuple):
    threshold_gain: float
    ceiling_gain: float
    drive_gain: float
    soft_clip_db: float
    soft_mix: float
    linear_mix: float

    @classmethod
    def from_levels(cls, threshold_db, ceiling_db, soft_clip_db):
        return cls(
            math.exp(threshold_db * DB_TO_GAIN),
            math.exp(ceiling_db * DB_TO_GAIN),
            math.exp((ceiling_db - threshold_db) * DB_TO_GAIN),
            soft_clip_db,
            soft_clip_db / 6.0,
            1.0 - soft_clip_db / 6.0,
        )


def soft_clip_and_ceiling(y, coefficients):
    """Optional sine-shaped soft clip (its sine term saturates at +-1), then the ceiling."""
    if coefficients.soft_clip_db > 0.0:
        limited = np.clip(y, -1.0, 1.0) * HALF_PI
        sine = np.fromiter(map(math.sin, limited), dtype=np.float64, count=len(limited))
        y = coefficients.soft_mix * sine + coefficients.linear_mix * y
    return np.clip(y, -coefficients.ceiling_gain, coefficients.ceiling_gain)


class Transition:
    """One switch (Mode or Oversample): the value in force, the value it heads for, and its fade."""

    def __init__(self, value, fade_seconds):
        self.in_force = value
        self.pending = value
        self.state = IDLE
        self.length = 0
        self.position = 0
        self.fade_seconds = fade_seconds

    def request(self, value, sample_rate):
        """Head for value; a change of direction continues from the gain the fade has reached."""
        if value == self.pending:
            return
        length = int(self.fade_seconds * sample_rate)
        if self.state == FADING_OUT and value == self.in_force:
            start, state = self._mirrored(length), FADING_IN
        elif self.state == FADING_OUT:
            start, state = self.position, FADING_OUT
        elif self.state == FADING_IN:
            start, state = self._mirrored(length), FADING_OUT
        else:
            start, state = 0, FADING_OUT
        self.pending = value
        self.state = state
        self.length = length
        self.position = start

    def _mirrored(self, new_length):
        """Position on the opposite ramp whose gain equals the gain this ramp gives next."""
        if self.length < 1 or new_length < 1:
            return 0
        done = min(self.position, self.length) / self.length
        return int(round_half_away(new_length * (1.0 - done)))

    def gains(self, frames):
        if self.length < 1:
            t = np.ones(frames)
        else:
            t = np.minimum(1.0, (self.position + np.arange(frames)) / self.length)
        if self.state == FADING_OUT:
            return 1.0 - FADE_SLOPE * t
        return FADE_FLOOR + FADE_SLOPE * t

    def advance(self, frames):
        """Moves the ramp on by a block; true when the ramp reached its end within the block."""
        ended = frames > 0 and (self.length < 1 or self.position + frames - 1 >= self.length)
        self.position += frames
        return ended


class Limiter:
    """Lookahead rings and half-wave state of both channels, with their shared write position."""

    def __init__(self):
        self.rings = [[0.0] * RING_CAPACITY for _ in range(2)]
        self.position = 0
        self.previous_sign = [False, False]
        self.half_wave_length = [0, 0]
        self.half_wave_peak = [0.0, 0.0]
        self.last_ring_length = RING_CAPACITY
        self.right_was_unused = False

    def clear(self, entries):
        for ring in self.rings:
            ring[:entries] = [0.0] * entries
        self.position = 0
        self.previous_sign = [False, False]
        self.half_wave_length = [0, 0]
        self.half_wave_peak = [0.0, 0.0]

    def fit(self, ring_length, used):
        """Readies the rings for a piece: silence where they grow or where channel 1 returns, positions inside."""
        for ring in self.rings:
            for index in range(self.last_ring_length, ring_length):
                ring[index] = 0.0
        self.last_ring_length = ring_length
        if used == 1:
            self.right_was_unused = True
        elif self.right_was_unused:
            self.right_was_unused = False
            self.rings[1] = [0.0] * RING_CAPACITY
            self.previous_sign[1] = False
            self.half_wave_length[1] = 0
            self.half_wave_peak[1] = 0.0
        self.position %= ring_length
        for channel in range(2):
            if self.half_wave_length[channel] >= ring_length:
                self.half_wave_length[channel] = 0
                self.half_wave_peak[channel] = 0.0

    def run(self, channels, threshold_gain, drive_gain, ring_length):
        start = self.position
        outputs = [self._run_channel(c, x.tolist(), start, threshold_gain, drive_gain, ring_length)
                   for c, x in enumerate(channels)]
        self.position = (start + len(channels[0])) % ring_length
        return outputs

    def _run_channel(self, channel, samples, position, threshold_gain, drive_gain, ring_length):
        ring = self.rings[channel]
        previous = self.previous_sign[channel]
        length = self.half_wave_length[channel]
        peak = self.half_wave_peak[channel]
        out = [0.0] * len(samples)
        for i, x in enumerate(samples):
            ring[position] = x
            sign = x > 0.0
            magnitude = abs(x)
            if magnitude > peak:
                peak = magnitude
            if sign != previous:
                if peak > threshold_gain:
                    gain = threshold_gain / peak
                    p = position
                    for _ in range(length):
                        ring[p] *= gain
                        p = p - 1 if p > 0 else ring_length - 1
                length = 0
                peak = 0.0
            length += 1
            if length >= ring_length:
                length = 0
                peak = 0.0
            previous = sign
            position = position + 1 if position + 1 < ring_length else 0
            out[i] = ring[position] * drive_gain
        self.previous_sign[channel] = previous
        self.half_wave_length[channel] = length
        self.half_wave_peak[channel] = peak
        return np.array(out, dtype=np.float64)


def trivial_resampler(direction):
    return TrivialUpsampler() if direction == "up" else TrivialDownsampler()


class Oversampler:
    """Per-channel up- and down-samplers by 4 and the latency derived from them."""

    def __init__(self, make_resampler):
        self.up = [make_resampler("up") for _ in range(2)]
        self.down = [make_resampler("down") for _ in range(2)]
        up, down = self.up[0], self.down[0]
        delay = (up.in_len_before_out_pos0() + up.latency_frac()
                 + (down.in_len_before_out_pos0() + down.latency_frac()) / OVERSAMPLE_FACTOR)
        self.latency = int(round_half_away(delay))


class DryHistory:
    """Every input frame the block processor received, for the delayed dry signal of bypass."""

    def __init__(self):
        self.data = np.zeros((2, 0))
        self.length = 0

    def append(self, rows):
        frames = rows.shape[1]
        if self.length + frames > self.data.shape[1]:
            grown = np.zeros((2, max(2 * self.data.shape[1], self.length + frames)))
            grown[:, : self.length] = self.data[:, : self.length]
            self.data = grown
        self.data[:, self.length: self.length + frames] = rows
        self.length += frames

    def delayed(self, channel, start, frames, delay):
        """Frames start .. start + frames - 1 of the history delayed by delay (zeros before the first)."""
        out = np.zeros(frames)
        first = start - delay
        skip = max(0, -first)
        if skip < frames:
            out[skip:] = self.data[channel, first + skip: first + frames]
        return out


class VarnookModel:
    """One plug-in instance as the block processor sees it."""

    def __init__(self, variant=VST3, sample_rate=48000.0, make_resampler=trivial_resampler):
        self.variant = variant
        self.params = [definition.default for definition in PARAMS]
        self.coefficients = self._coefficients_from_params()
        self.bypassed = False
        self.limiter = Limiter()
        self.oversampler = Oversampler(make_resampler)
        mode, oversampling = self._requested()
        self.mode = Transition(mode, MODE_FADE_SECONDS)
        self.oversampling = Transition(oversampling, OVERSAMPLE_FADE_SECONDS)
        self.latency = self._latency_for(mode, oversampling)
        self.requested_latency = self.latency
        if variant == AAX:
            self.reported_latency = CONFIG_LATENCY
            self.latency_changed = True
        else:
            self.reported_latency = self.latency
            self.latency_changed = False
        self.sample_rate = float(sample_rate)
        self.dry = DryHistory()

    # Host side

    def set_param(self, index, value):
        self.params[index] = clamp_value(PARAMS[index], float(value))
        self.coefficients = self._coefficients_from_params()
        self.requested_latency = self._latency_for(*self._requested())

    def set_bypass(self, bypassed):
        self.bypassed = bool(bypassed)

    def idle_tick(self):
        """The 20 ms timer: the VST3 deliverable reports the latency the requests will cause."""
        if self.variant == VST3 and self.requested_latency != self.reported_latency:
            self.reported_latency = self.requested_latency

    def process(self, block, connected_inputs):
        """One host block (channels x frames); answers the output block of the same shape."""
        block = np.asarray(block, dtype=np.float64)
        out = np.zeros_like(block)
        if self.bypassed and self.variant == VST3:
            return out
        frames = block.shape[1]
        for start in range(0, max(frames, 1), WORK_LENGTH):
            stop = min(frames, start + WORK_LENGTH)
            self._render(block[:, start:stop], connected_inputs, out[:, start:stop])
        return out

    # Audio thread

    def _coefficients_from_params(self):
        return GainCoefficients.from_levels(self.params[THRESHOLD], self.params[CEILING],
                                            self.params[SOFT_CLIP])

    def _requested(self):
        return int(self.params[MODE]), self.params[OVERSAMPLE] == 1.0

    def _latency_for(self, mode, oversampling):
        return (self.oversampler.latency if oversampling else 0) + (LOOKAHEAD if mode == LIMIT else 0)

    def _apply_requests(self):
        mode, oversampling = self._requested()
        self.mode.request(mode, self.sample_rate)
        self.oversampling.request(oversampling, self.sample_rate)
        latency = self._latency_for(self.mode.pending, self.oversampling.pending)
        if latency != self.latency:
            self.latency = latency
            self.latency_changed = True

    def _render(self, block, connected_inputs, out):
        frames = block.shape[1]
        self._apply_requests()
        if self.variant == AAX and self.latency_changed:
            self.reported_latency = self.latency
            self.latency_changed = False
        used = 2 if connected_inputs >= 2 and block.shape[0] >= 2 else 1
        coefficients = self.coefficients
        mode = self.mode.in_force
        ring_length = LOOKAHEAD * (OVERSAMPLE_FACTOR if self.oversampling.in_force else 1) + 1 \
            if mode == LIMIT else 1
        self.limiter.fit(ring_length, used)
        inputs = [block[c] for c in range(used)]
        if self.oversampling.in_force:
            results = self._oversampled(inputs, frames, mode, coefficients, ring_length)
        else:
            self._feed_silence(frames)
            results = self._work(inputs, mode, coefficients, ring_length)
        for c in range(used):
            out[c] = np.clip(results[c], -coefficients.ceiling_gain, coefficients.ceiling_gain)
        self._fade(self.oversampling, out[:used], frames)
        if self._fade(self.mode, out[:used], frames) and self.mode.in_force == LIMIT:
            factor = OVERSAMPLE_FACTOR if self.oversampling.in_force else 1
            self.limiter.clear(LOOKAHEAD * factor + 1)
        dry = np.zeros((2, frames))
        dry[:used] = block[:used]
        start = self.dry.length
        self.dry.append(dry)
        if self.bypassed:
            for c in range(used):
                out[c] = self.dry.delayed(c, start, frames, self.reported_latency)

    def _work(self, inputs, mode, coefficients, ring_length):
        if mode == OFF:
            return [x.copy() for x in inputs]
        if mode == CLIP:
            driven = [x * coefficients.drive_gain for x in inputs]
        else:
            driven = self.limiter.run(inputs, coefficients.threshold_gain, coefficients.drive_gain,
                                      ring_length)
        return [soft_clip_and_ceiling(y, coefficients) for y in driven]

    def _feed_silence(self, frames):
        silence = np.zeros(frames)
        for c in range(2):
            self.oversampler.down[c].process(self.oversampler.up[c].process(silence))

    def _oversampled(self, inputs, frames, mode, coefficients, ring_length):
        used = len(inputs)
        limit = WORK_LENGTH * OVERSAMPLE_FACTOR
        up = [self.oversampler.up[c].process(inputs[c] if c < used else np.zeros(frames))[:limit]
              for c in range(2)]
        count = len(up[0])
        work = self._work([up[c][:count] for c in range(used)], mode, coefficients, ring_length)
        down = [self.oversampler.down[c].process(work[c] if c < used else up[c]) for c in range(2)]
        filled = min(len(down[0]), frames)
        results = []
        for c in range(used):
            row = np.zeros(frames)
            copied = min(filled, len(down[c]))
            row[:copied] = down[c][:copied]
            results.append(row)
        return results

    def _fade(self, transition, out, frames):
        """Applies a transition's ramp; true when a fade-out ended and its pending value took over."""
        if transition.state == IDLE:
            return False
        out *= transition.gains(frames)
        if not transition.advance(frames):
            return False
        if transition.state == FADING_IN:
            transition.state = IDLE
            return False
        transition.in_force = transition.pending
        transition.state = FADING_IN
        transition.position = 0
        return True


def run_scenario(header, samples):
    """Runs a scenario (README.md); answers the output frames and the latency after each block."""
    channels = header["channels"]
    model = VarnookModel(header["variant"], header["sample_rate"])
    output = np.zeros_like(samples)
    latencies = []
    position = 0
    for block in header["blocks"]:
        frames = block["frames"]
        for index, value in block["params"]:
            model.set_param(index, value)
        model.set_bypass(block["bypass"])
        planar = samples[position: position + frames].T.reshape(channels, frames)
        output[position: position + frames] = model.process(planar, block["inputs"]).T
        model.idle_tick()
        latencies.append(model.reported_latency)
        position += frames
    return output, latencies


def read_scenario(scenario_path, input_path):
    with open(scenario_path, encoding="utf-8") as f:
        header = json.load(f)
    samples = np.fromfile(input_path, dtype="<f8")
    frames = sum(block["frames"] for block in header["blocks"])
    return header, samples.reshape(frames, header["channels"])


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--as-driver", nargs=3, metavar=("SCENARIO", "INPUT", "OUTPUT"), required=True,
                        help="process a scenario like the C++ driver does")
    args = parser.parse_args(argv)
    scenario_path, input_path, output_path = args.as_driver
    header, samples = read_scenario(scenario_path, input_path)
    output, latencies = run_scenario(header, samples)
    output.astype("<f8").tofile(output_path)
    sys.stdout.write("".join(f"{latency}\n" for latency in latencies))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
