// The signal, block size, cases and figure shared by the throughput benchmarks,
// so that the engine, VST3 and AAX figures measure the same work.
#pragma once

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace bench
{

// Frames in every processed block.
constexpr int kFrames = 512;

// Sample rate the benchmarks run at.
constexpr double kSampleRate = 48000.0;

// Stereo material that keeps the clipper and the limiter busy: two detuned tones
// with a moving level, 64 blocks long per channel.
template <typename Sample>
std::array<std::vector<Sample>, 2> MakeSignal();

// Registers the cases: every mode, with and without oversampling and soft clip,
// as the arguments "mode", "oversample" and "softclip".
void Arguments(benchmark::internal::Benchmark* b);

// The "x_realtime" counter: seconds of audio processed per second of wall-clock
// time after the given number of blocks.
benchmark::Counter RealtimeCounter(benchmark::IterationCount blocks);

// Times one processed block per iteration, keeping the stereo output observed,
// and sets the "x_realtime" counter.
template <typename Sample, typename Block>
void MeasureBlocks(benchmark::State& state, Block&& processBlock, std::vector<Sample> (&output)[2])
{
  for (auto _ : state)
  {
    processBlock();
    benchmark::DoNotOptimize(output[0].data());
    benchmark::DoNotOptimize(output[1].data());
  }
  state.counters["x_realtime"] = RealtimeCounter(state.iterations());
}

} // namespace bench
