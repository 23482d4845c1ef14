#!/usr/bin/python3
"""Self-tests of the reference model and of the comparison runner (no C++ needed)."""

import os
import subprocess
import sys
import tempfile
import textwrap
import unittest

import numpy as np

import compare
import varnook_model as vm
from trivial_resampler import TrivialDownsampler, TrivialUpsampler

HERE = os.path.dirname(os.path.abspath(__file__))


def settled(params=None, variant=vm.VST3, sample_rate=48000.0, channels=1):
    """An instance with the given parameters whose transitions have all finished, fed silence."""
    model = vm.VarnookModel(variant, sample_rate)
    for index, value in (params or {}).items():
        model.set_param(index, value)
    while True:
        model.process(np.zeros((channels, 2048)), channels)
        model.idle_tick()
        if model.mode.state == vm.IDLE and model.oversampling.state == vm.IDLE:
            return model


def run_blocks(model, signal, sizes, channels=1):
    """Feeds signal (channels x frames) in blocks of the given sizes; answers the joined output."""
    outputs, start = [], 0
    for size in sizes:
        outputs.append(model.process(signal[:, start: start + size], channels))
        start += size
    return np.concatenate(outputs, axis=1)


def noise(frames, channels=1, amplitude=0.9, seed=5):
    return np.random.default_rng(seed).uniform(-amplitude, amplitude, (channels, frames))


class LevelFigures(unittest.TestCase):
    def test_steady_state_levels(self):
        table = [
            # mode, threshold, ceiling, soft clip, input, output
            (vm.OFF, 0.0, -6.0, 0.0, 1.0, 0.501187),
            (vm.OFF, 0.0, -6.0, 0.0, -1.0, -0.501187),
            (vm.CLIP, -6.0, 0.0, 0.0, 0.25, 0.498815),
            (vm.CLIP, -6.0, 0.0, 0.0, 0.6, 1.0),
            (vm.CLIP, 0.0, 0.0, 6.0, 0.5, 0.707107),
            (vm.CLIP, 0.0, 0.0, 3.0, 0.5, 0.603553),
            # The soft clip saturates beyond +-1 instead of folding back.
            (vm.CLIP, 0.0, 0.0, 6.0, 2.0, 1.0),
            (vm.CLIP, -20.0, 0.0, 6.0, 0.3, 1.0),
            (vm.CLIP, -20.0, 0.0, 6.0, -0.3, -1.0),
            (vm.CLIP, -20.0, 0.0, 6.0, 0.05, 0.707107),
        ]
        for mode, threshold, ceiling, soft, level, expected in table:
            with self.subTest(mode=mode, threshold=threshold, ceiling=ceiling, soft=soft, level=level):
                model = settled({vm.THRESHOLD: threshold, vm.CEILING: ceiling, vm.SOFT_CLIP: soft,
                                 vm.MODE: mode})
                out = model.process(np.full((1, 64), level), 1)
                np.testing.assert_allclose(out, expected, rtol=0, atol=1e-6)

    def test_fresh_instance_delays_a_sample_by_the_lookahead_at_its_drive(self):
        for variant in (vm.VST3, vm.AAX):
            with self.subTest(variant=variant):
                model = vm.VarnookModel(variant)
                signal = np.zeros((1, 6000))
                signal[0, 100] = 0.5
                out = model.process(signal, 1)
                model.idle_tick()
                expected = np.zeros((1, 6000))
                expected[0, 2148] = 0.5 * np.exp(-0.2 * vm.DB_TO_GAIN)
                np.testing.assert_allclose(out, expected, rtol=1e-15, atol=0)
                self.assertLess(abs(out[0, 2148] - 0.488618), 1e-6)
                self.assertEqual(model.reported_latency, 2048)


class HalfWaveLimiter(unittest.TestCase):
    def test_half_wave_scaling_in_the_ring(self):
        limiter = vm.Limiter()
        limiter.run([np.array([0.3, 0.3, -0.9, -0.3, 0.2])], 0.5, 1.0, 2049)
        np.testing.assert_allclose(limiter.rings[0][:5], [0.3, 0.3 * 0.5 / 0.9, -0.5, -0.3, 0.2],
                                   rtol=1e-15)

    def test_half_wave_as_long_as_the_ring_is_given_up(self):
        limiter = vm.Limiter()
        signal = np.array([0.9] * 7 + [-0.1] + [0.0] * 4)
        out = limiter.run([signal], 0.5, 1.0, 5)[0]
        scale = 0.5 / 0.9
        # Samples 0 to 5 leave unscaled (the first has no run before it, the next ones were given up
        # when the half-wave reached the ring's length); samples 6 and 7 are scaled at the sign change.
        expected = [0, 0, 0, 0, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9 * scale, -0.1 * scale]
        np.testing.assert_allclose(out, expected, rtol=1e-15, atol=0)

    def test_sine_half_waves_land_on_the_threshold_with_their_shape(self):
        model = settled({vm.THRESHOLD: -6.0, vm.CEILING: -6.0, vm.MODE: vm.LIMIT})
        t = np.arange(12000)
        signal = np.sin(2 * np.pi * t / 1000 + 0.3)[None, :]
        out = model.process(signal, 1)[0]
        threshold = np.exp(-6.0 * vm.DB_TO_GAIN)
        steady = slice(2048 + 1000, None)
        np.testing.assert_allclose(out[steady], signal[0, 1000:-2048] * threshold / np.abs(signal).max(),
                                   rtol=1e-12)
        self.assertAlmostEqual(np.abs(out[steady]).max(), 0.501187, places=6)


class Transitions(unittest.TestCase):
    def test_off_to_clip_ramp_at_48k(self):
        model = settled({vm.CEILING: 0.0, vm.MODE: vm.OFF})
        model.set_param(vm.MODE, vm.CLIP)
        out = run_blocks(model, np.ones((1, 2800)), [700] * 4)[0]
        i = np.arange(1400)
        fade_out = np.minimum(1.0, i / 1200)
        expected = np.concatenate([1.0 - vm.FADE_SLOPE * fade_out, vm.FADE_FLOOR + vm.FADE_SLOPE * fade_out])
        np.testing.assert_allclose(out, expected, rtol=1e-15)
        self.assertAlmostEqual(out[1200], 0.316228, places=6)
        self.assertEqual((model.mode.in_force, model.mode.state, model.reported_latency),
                         (vm.CLIP, vm.IDLE, 0))

    def test_oversample_switch_at_44k(self):
        for mode, latency in ((vm.OFF, 4), (vm.LIMIT, 2052)):
            with self.subTest(mode=mode):
                model = settled({vm.CEILING: 0.0, vm.MODE: mode}, sample_rate=44100.0)
                model.set_param(vm.OVERSAMPLE, 1.0)
                out = model.process(np.ones((1, 1000)), 1)[0]
                model.idle_tick()
                self.assertEqual(model.reported_latency, latency)
                if mode == vm.OFF:
                    # At unity the output is the ramp itself: it reaches the floor after 882 samples.
                    self.assertGreater(out[881], vm.FADE_FLOOR)
                    self.assertAlmostEqual(out[882], vm.FADE_FLOOR, places=15)

    def test_latency_report_timing(self):
        for variant in (vm.VST3, vm.AAX):
            with self.subTest(variant=variant):
                model = settled({vm.MODE: vm.CLIP}, variant=variant)
                model.set_param(vm.MODE, vm.LIMIT)
                self.assertEqual(model.reported_latency, 0)
                model.process(np.zeros((1, 64)), 1)
                self.assertEqual(model.reported_latency, 2048 if variant == vm.AAX else 0)
                model.idle_tick()
                self.assertEqual(model.reported_latency, 2048)

    def test_entering_limit_starts_from_cleared_rings(self):
        model = settled({vm.MODE: vm.CLIP})
        model.process(noise(3000), 1)
        model.set_param(vm.MODE, vm.LIMIT)
        out = run_blocks(model, noise(8000, seed=6), [500] * 16)[0]
        switch = 1500  # the fade-out reaches the floor in the third block
        self.assertTrue(np.all(out[switch: switch + 2048] == 0.0))
        self.assertTrue(np.all(out[switch + 2048: switch + 2148] != 0.0))

    def test_gain_never_jumps_through_changes_of_direction(self):
        # Steps (frames to process, then the Mode requested) with input at full scale and unity
        # drive, so the output is the fade gain itself.
        cases = {
            "back during fade-out": [(0, vm.OFF), (300, vm.CLIP), (3000, None)],
            "restart during fade-in": [(0, vm.OFF), (1600, vm.CLIP), (3000, None)],
            "third value, then back": [(0, vm.OFF), (300, vm.LIMIT), (200, vm.CLIP), (3000, None)],
            "repeated request": [(0, vm.OFF), (300, vm.OFF), (3000, None)],
        }
        largest_step = vm.FADE_SLOPE / 1200 * (1 + 1e-9)
        for name, steps in cases.items():
            with self.subTest(name):
                model = settled({vm.CEILING: 0.0, vm.MODE: vm.CLIP})
                outputs = []
                for frames, mode in steps:
                    for start in range(0, frames, 100):
                        outputs.append(model.process(np.ones((1, min(100, frames - start))), 1)[0])
                    if mode is not None:
                        model.set_param(vm.MODE, mode)
                out = np.concatenate(outputs)
                self.assertLessEqual(np.abs(np.diff(out)).max(), largest_step)
                self.assertGreaterEqual(out.min(), vm.FADE_FLOOR)
                self.assertEqual(out[-1], 1.0)
                last = [mode for _, mode in steps if mode is not None][-1]
                self.assertEqual((model.mode.in_force, model.mode.state), (last, vm.IDLE))

    def test_return_to_limit_during_fade_out_keeps_the_rings(self):
        signal = noise(9000)
        reference = settled().process(signal, 1)[0]
        model = settled()
        first = model.process(signal[:, :300], 1)
        model.set_param(vm.MODE, vm.CLIP)
        second = model.process(signal[:, 300:600], 1)
        model.set_param(vm.MODE, vm.LIMIT)
        rest = model.process(signal[:, 600:], 1)
        out = np.concatenate([first, second, rest], axis=1)[0]
        i = np.arange(9000)
        gain = np.ones(9000)
        gain[300:600] = 1.0 - vm.FADE_SLOPE * (i[300:600] - 300) / 1200
        gain[600:900] = vm.FADE_FLOOR + vm.FADE_SLOPE * (900 + i[600:900] - 600) / 1200
        np.testing.assert_allclose(out, reference * gain, rtol=1e-14)
        self.assertEqual((model.mode.in_force, model.mode.state, model.reported_latency),
                         (vm.LIMIT, vm.IDLE, 2048))


class BlockHandling(unittest.TestCase):
    def test_long_blocks_are_processed_in_pieces(self):
        for mode, oversample in ((vm.CLIP, 0.0), (vm.LIMIT, 1.0)):
            with self.subTest(mode=mode, oversample=oversample):
                params = {vm.THRESHOLD: -6.0, vm.MODE: mode, vm.OVERSAMPLE: oversample}
                signal = noise(10000, channels=2, amplitude=1.5)
                whole = settled(params, channels=2).process(signal, 2)
                pieces = run_blocks(settled(params, channels=2), signal, [8192, 1808], channels=2)
                np.testing.assert_array_equal(whole, pieces)
                self.assertTrue(np.all(whole[:, 8192:] != 0.0))

    def test_mono_block_of_a_stereo_instance_leaves_the_second_output_silent(self):
        params = {vm.MODE: vm.LIMIT, vm.OVERSAMPLE: 1.0}
        signal = noise(3000, channels=2)
        stereo = settled(params, channels=2)
        out = stereo.process(signal, 1)
        mono = settled(params, channels=1).process(signal[:1], 1)
        np.testing.assert_array_equal(out[0], mono[0])
        self.assertTrue(np.all(out[1] == 0.0))

    def test_a_second_channel_that_comes_back_starts_from_silence(self):
        model = settled({vm.MODE: vm.LIMIT, vm.THRESHOLD: -3.0}, channels=2)
        loud = noise(1000, channels=2, amplitude=1.5)
        model.process(loud, 2)
        model.process(noise(100, channels=2, seed=8), 1)
        out = model.process(noise(3000, channels=2, seed=9), 2)
        self.assertTrue(np.all(out[1, :2048] == 0.0))
        self.assertTrue(np.any(out[0, :2048] != 0.0))

    def test_aax_bypass_gives_the_dry_signal_delayed_by_the_latency(self):
        for mode, oversample, latency in ((vm.LIMIT, 0.0, 2048), (vm.CLIP, 0.0, 0), (vm.LIMIT, 1.0, 2052)):
            with self.subTest(mode=mode, oversample=oversample):
                model = settled({vm.MODE: mode, vm.OVERSAMPLE: oversample}, variant=vm.AAX, channels=2)
                signal = noise(6000, channels=2)
                model.process(signal[:, :3000], 2)
                model.set_bypass(True)
                out = model.process(signal[:, 3000:], 2)
                np.testing.assert_array_equal(out, signal[:, 3000 - latency: 6000 - latency])
                self.assertEqual(model.reported_latency, latency)

    def test_vst3_bypassed_blocks_leave_the_engine_untouched(self):
        signal = noise(4000)
        untouched = settled({vm.MODE: vm.CLIP})
        expected = run_blocks(untouched, signal[:, [*range(1000), *range(3000, 4000)]], [1000, 1000])
        model = settled({vm.MODE: vm.CLIP})
        first = model.process(signal[:, :1000], 1)
        model.set_bypass(True)
        model.set_param(vm.MODE, vm.LIMIT)
        skipped = model.process(signal[:, 1000:3000], 1)
        model.idle_tick()
        self.assertEqual(model.reported_latency, 2048)
        model.set_param(vm.MODE, vm.CLIP)
        model.idle_tick()
        model.set_bypass(False)
        last = model.process(signal[:, 3000:], 1)
        np.testing.assert_array_equal(np.concatenate([first, last], axis=1), expected)
        self.assertTrue(np.all(skipped == 0.0))
        self.assertEqual(model.reported_latency, 0)


class Oversampling(unittest.TestCase):
    def test_trivial_resampler_contract(self):
        signal = np.arange(1.0, 41.0)
        up, down = TrivialUpsampler(), TrivialDownsampler()
        consumed, up_out, down_out = 0, [], []
        for size in (1, 2, 7, 1, 29):
            up_out.append(up.process(signal[consumed: consumed + size]))
            consumed += size
            self.assertEqual(sum(map(len, up_out)), max(0, consumed - 3) * 4)
            down_out.append(down.process(up_out[-1]))
            self.assertEqual(sum(map(len, down_out)), max(0, (sum(map(len, up_out)) - 5) // 4))
        np.testing.assert_array_equal(np.concatenate(up_out), np.repeat(signal[:37], 4))
        np.testing.assert_array_equal(np.concatenate(down_out), signal[:35])
        means = TrivialDownsampler().process(np.array([1.0, 2.0, 4.0, 8.0] * 3 + [0.0] * 5))
        np.testing.assert_array_equal(means, [3.75] * 3)
        self.assertEqual(vm.Oversampler(vm.trivial_resampler).latency, 4)

    def test_oversampled_limit_delay_through_the_trivial_chain(self):
        model = settled({vm.MODE: vm.LIMIT, vm.OVERSAMPLE: 1.0})
        signal = np.zeros((1, 5000))
        signal[0, 10] = 0.5
        out = model.process(signal, 1)[0]
        model.idle_tick()
        expected = np.zeros(5000)
        expected[10 + 2048 + 5] = 0.5 * np.exp(-0.2 * vm.DB_TO_GAIN)
        np.testing.assert_allclose(out, expected, rtol=1e-15, atol=0)
        self.assertEqual(model.reported_latency, 2052)

    def test_switching_oversampling_off_in_limit_keeps_the_ring_in_range(self):
        model = settled({vm.MODE: vm.LIMIT, vm.OVERSAMPLE: 1.0})
        model.process(noise(1500), 1)
        self.assertGreater(model.limiter.position, 2049)
        model.set_param(vm.OVERSAMPLE, 0.0)
        signal = noise(12000, seed=9)
        out = run_blocks(model, signal, [1000] * 12)[0]
        drive = np.exp(-0.2 * vm.DB_TO_GAIN)
        steady = slice(6000, None)
        np.testing.assert_allclose(out[steady], signal[0, 6000 - 2048: 12000 - 2048] * drive, rtol=1e-15)


    def test_ring_entries_that_come_back_into_use_hold_silence(self):
        model = settled({vm.MODE: vm.LIMIT, vm.OVERSAMPLE: 1.0})
        model.process(noise(3000, amplitude=0.5), 1)
        model.set_param(vm.OVERSAMPLE, 0.0)
        run_blocks(model, np.zeros((1, 96000)), [100] * 10 + [4000] * 23 + [3000])
        self.assertFalse(model.oversampling.in_force)
        model.set_param(vm.OVERSAMPLE, 1.0)
        out = run_blocks(model, np.zeros((1, 12000)), [1000] * 12)
        self.assertTrue(np.all(out == 0.0))


class ComparisonRunner(unittest.TestCase):
    FAULTY_DRIVER = textwrap.dedent("""\
        import subprocess, sys
        import numpy as np
        relative, latency_delta = float(sys.argv[1]), int(sys.argv[2])
        scenario, source, target = sys.argv[3:6]
        printed = subprocess.run([sys.executable, {model!r}, "--as-driver", scenario, source, target],
                                 capture_output=True, text=True, check=True).stdout.split()
        out = np.fromfile(target, dtype="<f8")
        largest = int(np.argmax(np.abs(out)))
        out[largest] *= 1.0 + relative
        out.tofile(target)
        printed[-1] = str(int(printed[-1]) + latency_delta)
        print("\\n".join(printed))
        """)

    def run_compare(self, *args):
        result = subprocess.run([sys.executable, os.path.join(HERE, "compare.py"), *args],
                                capture_output=True, text=True, check=False, cwd=HERE)
        return result.returncode, result.stdout + result.stderr

    def test_model_as_driver_agrees_with_itself(self):
        with tempfile.TemporaryDirectory() as failures:
            code, text = self.run_compare("--self-test", "--scenarios", "3", "--failures", failures)
        self.assertEqual(code, 0, text)
        self.assertEqual(text.count(": ok"), 3, text)

    def test_differences_are_caught_reported_and_saved(self):
        cases = [
            # relative change of one sample, change of the last latency, caught
            (1e-9, 0, True),
            (1e-14, 0, False),
            (0.0, 1, True),
        ]
        with tempfile.TemporaryDirectory() as folder:
            driver = os.path.join(folder, "faulty_driver.py")
            with open(driver, "w", encoding="utf-8") as f:
                f.write(self.FAULTY_DRIVER.format(model=os.path.join(HERE, "varnook_model.py")))
            for relative, latency_delta, caught in cases:
                with self.subTest(relative=relative, latency_delta=latency_delta):
                    failures = os.path.join(folder, f"failures-{relative}-{latency_delta}")
                    command = f"{sys.executable} {driver} {relative} {latency_delta}"
                    code, text = self.run_compare("--driver", command, "--scenarios", "1",
                                                  "--seed", "3", "--failures", failures)
                    self.assertEqual(code, 1 if caught else 0, text)
                    if not caught:
                        continue
                    self.assertRegex(text, r"MISMATCH, (first mismatch at block \d+, frame \d+ "
                                           r"\(absolute \d+\), channel \d+|latency after block \d+)")
                    saved = os.path.join(failures, "scenario-3-0")
                    self.assertEqual(self.run_compare("--self-test", "--replay", saved,
                                                      "--failures", failures)[0], 0)
                    self.assertEqual(self.run_compare("--driver", command, "--replay", saved,
                                                      "--failures", failures)[0], 1)

    def test_default_scenarios_reach_every_path(self):
        seen = set()
        for index in range(compare.DEFAULT_SCENARIOS):
            header, samples = compare.generate_scenario(compare.DEFAULT_SEED, index)
            self.assertEqual(samples.shape, (sum(b["frames"] for b in header["blocks"]), header["channels"]))
            seen |= {("channels", header["channels"]), ("variant", header["variant"]),
                     ("rate", header["sample_rate"]), ("resampler", header["resampler"])}
            for block in header["blocks"]:
                seen.add(("one frame", block["frames"] == 1))
                seen.add(("longer than the work length", block["frames"] > vm.WORK_LENGTH))
                seen.add(("bypass", header["variant"], block["bypass"]))
                seen.add(("mono block", header["channels"], block["inputs"]))
                seen |= {("param", index_, value) for index_, value in block["params"]
                         if index_ in (vm.MODE, vm.OVERSAMPLE) or value in (0.0, 6.0)}
        expected = {("channels", 1), ("channels", 2), ("variant", vm.VST3), ("variant", vm.AAX),
                    ("rate", 44100.0), ("rate", 48000.0), ("resampler", "trivial"),
                    ("resampler", "standard"), ("one frame", True), ("longer than the work length", True),
                    ("bypass", vm.VST3, True), ("bypass", vm.AAX, True), ("mono block", 2, 1),
                    ("param", vm.MODE, 0.0), ("param", vm.MODE, 1.0), ("param", vm.MODE, 2.0),
                    ("param", vm.OVERSAMPLE, 1.0), ("param", vm.OVERSAMPLE, 0.0),
                    ("param", vm.SOFT_CLIP, 0.0), ("param", vm.SOFT_CLIP, 6.0)}
        self.assertLessEqual(expected, seen)


if __name__ == "__main__":
    unittest.main()
