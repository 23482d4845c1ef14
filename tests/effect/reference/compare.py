#!/usr/bin/python3
"""Compares a driver of Varnook's block processor with the reference model.

Generates random scenarios from a seed, runs the driver and the model on each,
and checks every output sample to 1e-12 relative and the latency after every
block exactly. The protocol is described in README.md.

    compare.py --driver "PATH [ARGS...]" [--scenarios N] [--seed S] [--failures DIR]
    compare.py --driver "PATH [ARGS...]" --replay DIR
    compare.py --self-test [--scenarios N] [--seed S]
"""

import argparse
import json
import os
import shlex
import subprocess
import sys
import tempfile

import numpy as np

import varnook_model as vm

DEFAULT_SCENARIOS = 60
DEFAULT_SEED = 7781
TOLERANCE = 1e-12
MODEL_PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "varnook_model.py")


def _block_size(rng, small):
    if small:
        return int(rng.integers(16, 500))
    r = rng.random()
    if r < 0.05:
        return 1
    if r < 0.15:
        return int(rng.integers(1, 32)) | 1
    if r < 0.60:
        return int(rng.integers(32, 1024))
    if r < 0.85:
        return int(rng.integers(1024, 4096))
    if r < 0.96:
        return int(rng.integers(4096, vm.WORK_LENGTH + 1))
    return int(rng.integers(vm.WORK_LENGTH + 1, 14000))


def _level_value(rng, index):
    definition = vm.PARAMS[index]
    r = rng.random()
    if index == vm.SOFT_CLIP and r < 0.4:
        return 0.0
    if r < 0.55:
        return float(rng.uniform(definition.minimum, definition.maximum))
    if r < 0.8:
        return float(round(rng.uniform(definition.minimum, definition.maximum), 1))
    return definition.minimum if r < 0.9 else definition.maximum


def _switch_value(rng, index, current):
    """A new value for Mode or Oversample; now and then the value already requested."""
    choices = [0.0, 1.0, 2.0] if index == vm.MODE else [0.0, 1.0]
    if rng.random() < 0.15:
        return current
    others = [value for value in choices if value != current]
    return others[int(rng.integers(len(others)))]


def _material(rng, frames, channels, sample_rate):
    """Noise, sines (some slower than the lookahead), constants, impulses and silence, up to about +-2."""
    out = np.zeros((frames, channels))
    position = 0
    while position < frames:
        length = min(int(rng.integers(64, 6000)), frames - position)
        kind = rng.choice(["noise", "sine", "slow", "constant", "impulses", "silence"],
                          p=[0.3, 0.3, 0.1, 0.08, 0.07, 0.15])
        t = np.arange(length)
        for c in range(channels):
            amplitude = rng.uniform(0.05, 2.0)
            if kind == "noise":
                segment = amplitude * rng.uniform(-1.0, 1.0, length)
            elif kind == "sine":
                frequency = np.exp(rng.uniform(np.log(30.0), np.log(9000.0)))
                segment = amplitude * np.sin(2 * np.pi * frequency * t / sample_rate + rng.uniform(0, 6.3))
            elif kind == "slow":
                frequency = rng.uniform(1.0, 9.0)
                segment = amplitude * np.sin(2 * np.pi * frequency * t / sample_rate + rng.uniform(0, 6.3))
            elif kind == "constant":
                segment = np.full(length, amplitude * rng.choice([-1.0, 1.0]))
            elif kind == "impulses":
                segment = np.zeros(length)
                spikes = rng.integers(0, length, size=int(rng.integers(1, 6)))
                segment[spikes] = amplitude * rng.choice([-1.0, 1.0], size=len(spikes))
            else:
                segment = np.zeros(length)
            out[position: position + length, c] = segment
        position += length
    return out


def generate_scenario(seed, index):
    """Scenario index of a seed: the header (README.md) and the input frames (frames x channels)."""
    rng = np.random.default_rng([seed, index])
    channels = 1 + index % 2
    variant = (vm.VST3, vm.AAX)[(index // 2) % 2]
    sample_rate = (48000.0, 44100.0)[(index // 4) % 2]
    oversampled = index % 3 != 2
    budget = int(rng.integers(18000, 40000))
    long_block_at = int(rng.integers(2, 12)) if index % 3 == 0 else -1
    requested = [definition.default for definition in vm.PARAMS]
    bypass = False
    blocks = []
    total = 0
    burst = 0
    while total < budget:
        params = []
        if not blocks:
            params = [[index_, _level_value(rng, index_)]
                      for index_ in (vm.THRESHOLD, vm.CEILING, vm.SOFT_CLIP)]
            params.append([vm.MODE, float(rng.integers(0, 3))])
            if oversampled and rng.random() < 0.6:
                params.append([vm.OVERSAMPLE, 1.0])
            for index_, value in params:
                requested[index_] = value
        elif rng.random() < (0.5 if burst else 0.25):
            candidates = [vm.THRESHOLD, vm.CEILING, vm.SOFT_CLIP, vm.MODE, vm.MODE]
            if oversampled:
                candidates += [vm.OVERSAMPLE, vm.OVERSAMPLE]
            picked = rng.choice(len(candidates), size=int(rng.integers(1, 3)), replace=False)
            for index_ in sorted({candidates[i] for i in picked}):
                if index_ in (vm.MODE, vm.OVERSAMPLE):
                    value = _switch_value(rng, index_, requested[index_])
                    if burst == 0 and rng.random() < 0.5:
                        burst = int(rng.integers(2, 7))
                else:
                    value = _level_value(rng, index_)
                requested[index_] = value
                params.append([index_, value])
            if rng.random() < 0.1:
                bypass = not bypass
        elif bypass and rng.random() < 0.4:
            bypass = False
        frames = _block_size(rng, burst > 0)
        if len(blocks) == long_block_at:
            frames = int(rng.integers(vm.WORK_LENGTH + 1, 13000))
        burst = max(0, burst - 1)
        inputs = 2 if channels == 2 and rng.random() > 0.06 else 1
        blocks.append({"frames": frames, "inputs": inputs, "bypass": bypass, "params": params})
        total += frames
    uses_oversampling = any(index_ == vm.OVERSAMPLE and value == 1.0
                            for block in blocks for index_, value in block["params"])
    header = {
        "sample_rate": sample_rate,
        "channels": channels,
        "variant": variant,
        "resampler": "trivial" if uses_oversampling else "standard",
        "blocks": blocks,
    }
    return header, _material(rng, total, channels, sample_rate)


def write_scenario(folder, header, samples):
    scenario_path = os.path.join(folder, "scenario.json")
    input_path = os.path.join(folder, "input.f64")
    with open(scenario_path, "w", encoding="utf-8") as f:
        json.dump(header, f, indent=1)
    samples.astype("<f8").tofile(input_path)
    return scenario_path, input_path


def run_driver(command, folder, header, samples):
    """Runs the driver on a scenario; answers (output frames, latencies) or an error text."""
    scenario_path, input_path = write_scenario(folder, header, samples)
    output_path = os.path.join(folder, "driver-output.f64")
    result = subprocess.run(command + [scenario_path, input_path, output_path],
                            capture_output=True, text=True, check=False)
    if result.returncode != 0:
        return None, f"driver exited with {result.returncode}: {result.stderr.strip()[-2000:]}"
    if not os.path.exists(output_path):
        return None, "driver wrote no output file"
    output = np.fromfile(output_path, dtype="<f8")
    if output.size != samples.size:
        return None, f"driver wrote {output.size} samples, expected {samples.size}"
    try:
        latencies = [int(line) for line in result.stdout.split()]
    except ValueError:
        return None, f"driver printed something other than latencies: {result.stdout[:200]!r}"
    if len(latencies) != len(header["blocks"]):
        return None, f"driver printed {len(latencies)} latencies for {len(header['blocks'])} blocks"
    return (output.reshape(samples.shape), latencies), None


def first_mismatch(expected, actual):
    """Index (frame, channel) of the first sample outside the tolerance, or None."""
    with np.errstate(invalid="ignore"):
        close = (expected == actual) | (
            np.abs(expected - actual) <= TOLERANCE * np.maximum(np.abs(expected), np.abs(actual)))
    bad = np.argwhere(~close)
    return None if len(bad) == 0 else (int(bad[0][0]), int(bad[0][1]))


def locate(header, frame):
    """Block index and frame within that block of an absolute frame."""
    start = 0
    for number, block in enumerate(header["blocks"]):
        if frame < start + block["frames"]:
            return number, frame - start
        start += block["frames"]
    return len(header["blocks"]), 0


def describe(header, samples):
    layout = "stereo" if header["channels"] == 2 else "mono"
    return (f"{layout} {header['variant']} {header['sample_rate']:g} Hz {header['resampler']}, "
            f"{len(header['blocks'])} blocks, {samples.shape[0]} frames")


def check(command, header, samples, name, failures):
    """Runs one scenario on driver and model; prints the verdict; true when they agree."""
    expected, expected_latencies = vm.run_scenario(header, samples)
    with tempfile.TemporaryDirectory() as folder:
        produced, error = run_driver(command, folder, header, samples)
    problem = error
    if produced is not None:
        actual, latencies = produced
        mismatch = first_mismatch(expected, actual)
        if mismatch is not None:
            frame, channel = mismatch
            block, offset = locate(header, frame)
            problem = (f"first mismatch at block {block}, frame {offset} (absolute {frame}), "
                       f"channel {channel}: driver {actual[frame, channel]!r}, "
                       f"model {expected[frame, channel]!r}")
        elif latencies != expected_latencies:
            block = next(i for i, (a, b) in enumerate(zip(latencies, expected_latencies)) if a != b)
            problem = (f"latency after block {block}: driver {latencies[block]}, "
                       f"model {expected_latencies[block]}")
    if problem is None:
        print(f"{name} ({describe(header, samples)}): ok")
        return True
    folder = os.path.join(failures, name.replace(" ", "-"))
    os.makedirs(folder, exist_ok=True)
    write_scenario(folder, header, samples)
    expected.astype("<f8").tofile(os.path.join(folder, "model-output.f64"))
    with open(os.path.join(folder, "model-latencies.txt"), "w", encoding="utf-8") as f:
        f.write("".join(f"{latency}\n" for latency in expected_latencies))
    print(f"{name} ({describe(header, samples)}): MISMATCH, {problem}")
    print(f"  saved in {folder}; rerun with: compare.py --driver ... --replay {folder}")
    return False


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    source = parser.add_mutually_exclusive_group(required=True)
    source.add_argument("--driver", help="driver command line (split like a shell would)")
    source.add_argument("--self-test", action="store_true",
                        help="use the model itself as the driver, to exercise the protocol")
    parser.add_argument("--scenarios", type=int, default=DEFAULT_SCENARIOS)
    parser.add_argument("--seed", type=int, default=DEFAULT_SEED)
    parser.add_argument("--failures", default="compare-failures",
                        help="folder that receives failing scenarios")
    parser.add_argument("--replay", help="folder of a saved scenario to run instead of generated ones")
    args = parser.parse_args(argv)
    command = [sys.executable, MODEL_PATH, "--as-driver"] if args.self_test else shlex.split(args.driver)
    if args.replay:
        header, samples = vm.read_scenario(os.path.join(args.replay, "scenario.json"),
                                           os.path.join(args.replay, "input.f64"))
        runs = [("replay", header, samples)]
    else:
        runs = ((f"scenario {args.seed}-{i}",) + generate_scenario(args.seed, i)
                for i in range(args.scenarios))
    passed = True
    for name, header, samples in runs:
        passed = check(command, header, samples, name, args.failures) and passed
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
