// Speed of the effect's oversampling chain: 4x up then 4x down per channel, at 48 kHz in 512-frame
// blocks. "per_sample" is the time for one base-rate sample of one channel through both.
#include "CDSPResampler.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

struct Quality
{
  double transBand;
  double atten;
  r8b::EDSPFilterPhaseResponse phase;
};

const Quality kQualities[6] = {
    {20.0, 80.0, r8b::fprMinPhase},  {15.0, 96.0, r8b::fprMinPhase},
    {10.0, 120.0, r8b::fprMinPhase}, {5.0, 150.0, r8b::fprMinPhase},
    {2.0, 180.0, r8b::fprMinPhase},  {2.0, 180.0, r8b::fprLinearPhase},
};

void UpThenDown(benchmark::State& state)
{
  const Quality& quality = kQualities[state.range(0)];
  const int channels = static_cast<int>(state.range(1));
  constexpr int block = 512;
  std::vector<r8b::CDSPResampler*> ups;
  std::vector<r8b::CDSPResampler*> downs;
  for (int c = 0; c < channels; ++c)
  {
    ups.push_back(new r8b::CDSPResampler(48000.0, 192000.0, 8192, quality.transBand,
                                         quality.atten, quality.phase));
    downs.push_back(new r8b::CDSPResampler(192000.0, 48000.0, 32768, quality.transBand,
                                           quality.atten, quality.phase));
  }
  std::vector<double> input(block);
  for (int i = 0; i < block; ++i)
    input[i] = 0.5 * std::sin(0.05 * i);
  for (auto _ : state)
  {
    for (int c = 0; c < channels; ++c)
    {
      double* up = nullptr;
      const int count = ups[c]->process(input.data(), block, up);
      double* down = nullptr;
      benchmark::DoNotOptimize(downs[c]->process(up, count, down));
      benchmark::DoNotOptimize(down);
    }
  }
  state.counters["per_sample"] = benchmark::Counter(
      static_cast<double>(block) * channels,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  for (int c = 0; c < channels; ++c)
  {
    delete ups[c];
    delete downs[c];
  }
}

// Quality 2 (the effect's), mono and stereo; and every other quality in stereo.
BENCHMARK(UpThenDown)
    ->ArgNames({"quality", "channels"})
    ->Args({2, 1})
    ->Args({2, 2})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Args({3, 2})
    ->Args({4, 2})
    ->Args({5, 2});

} // namespace
