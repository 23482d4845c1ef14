// Throughput of the effect in each mode, with and without oversampling:
// stereo at 48 kHz in 512-frame blocks on one thread. The "x_realtime"
// counter is seconds of audio processed per second of wall-clock time.

#include "BenchmarkSignal.h"
#include "Varnook.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace
{

using bench::kFrames;
using bench::kSampleRate;
using bench::MakeSignal;
using bench::MeasureBlocks;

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

  std::array<std::vector<double>, 2> input = MakeSignal<double>();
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

  MeasureBlocks(state, processBlock, output);
}

} // namespace

BENCHMARK(ProcessEffect)->Apply(bench::Arguments);
