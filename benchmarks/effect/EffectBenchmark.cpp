// Throughput of the effect in each mode, with and without oversampling:
// stereo at 48 kHz in 512-frame blocks on one thread. The "x_realtime"
// counter is seconds of audio processed per second of wall-clock time.

#include "Varnook.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{

constexpr int kFrames = 512;
constexpr double kSampleRate = 48000.0;

// Sets a parameter as a host does.
void Set(Varnook& plugin, int paramIdx, double value)
{
  plugin.GetParam(paramIdx)->SetValue(value);
  plugin.OnParamChange(paramIdx, iplug::kHost, -1);
}

void ProcessEffect(benchmark::State& state)
{
  const int mode = static_cast<int>(state.range(0));
  const bool oversampling = state.range(1) != 0;
  const double softClip = static_cast<double>(state.range(2));

  auto plugin = std::make_unique<Varnook>(iplug::InstanceInfo());
  plugin->SetSampleRate(kSampleRate);
  Set(*plugin, kThreshold, -6.0);
  Set(*plugin, kCeiling, -0.5);
  Set(*plugin, kSoftClip, softClip);
  Set(*plugin, kMode, mode);
  Set(*plugin, kOversample, oversampling ? 1.0 : 0.0);

  // Material that keeps the clipper and the limiter busy: two detuned tones with a moving level.
  std::vector<double> input[2];
  for (int c = 0; c < 2; ++c)
  {
    input[c].resize(kFrames * 64);
    for (size_t i = 0; i < input[c].size(); ++i)
      input[c][i] = (0.6 + 0.5 * std::sin(i * 0.0007)) * std::sin(i * (0.031 + 0.004 * c)) +
                    0.2 * std::sin(i * 0.173);
  }
  std::vector<double> output[2] = {std::vector<double>(kFrames), std::vector<double>(kFrames)};
  double* outputs[2] = {output[0].data(), output[1].data()};

  // Run through the transitions before measuring.
  size_t offset = 0;
  const auto processBlock = [&] {
    double* inputs[2] = {input[0].data() + offset, input[1].data() + offset};
    plugin->ProcessBlock(inputs, 2, outputs, 2, kFrames);
    offset = (offset + kFrames) % input[0].size();
  };
  for (int i = 0; i < 20; ++i)
    processBlock();

  for (auto _ : state)
  {
    processBlock();
    benchmark::DoNotOptimize(output[0].data());
    benchmark::DoNotOptimize(output[1].data());
  }
  state.counters["x_realtime"] =
    benchmark::Counter(static_cast<double>(state.iterations()) * kFrames / kSampleRate, benchmark::Counter::kIsRate);
}

void Arguments(benchmark::internal::Benchmark* b)
{
  b->ArgNames({"mode", "oversample", "softclip"});
  for (int oversampling : {0, 1})
    for (int mode : {0, 1, 2})
      for (int softClip : {0, 6})
        b->Args({mode, oversampling, softClip});
}

} // namespace

BENCHMARK(ProcessEffect)->Apply(Arguments);
