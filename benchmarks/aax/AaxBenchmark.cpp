// Throughput of the built varnook.aaxplugin driven through its exports, its registered
// factory and its native process procedure in the simulated AAX host: 32-bit float
// stereo at 48 kHz in 512-frame blocks on one thread, in each mode with and without
// oversampling, with the VST3 benchmark's signal and settings. The "x_realtime"
// counter is seconds of audio processed per second of wall-clock time.
#include "BenchmarkSignal.h"
#include "Host.h"
#include "HostInstance.h"
#include "PluginModule.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using bench::kFrames;
using bench::MakeSignal;
using bench::MeasureBlocks;

// The module, loaded, started and registered once for every case.
struct Loaded
{
  Loaded() : module(std::string(VARNOOK_AAX_BUNDLE_PATH) + "/Contents/x86_64-linux/varnook.so")
  {
    IACFUnknown* definition = nullptr;
    if (!module.Loaded() || module.Startup()(host.Unknown()) != 0 ||
        module.RegisterPlugin()(host.Unknown(), &definition) != 0)
    {
      std::fprintf(stderr, "cannot load the AAX module: %s\n", module.Error().c_str());
      std::abort();
    }
    definition->Release();
  }
  ~Loaded() { module.Shutdown()(host.Unknown()); }
  aaxhost::PluginModule module;
  aaxhost::Host host;
};

Loaded& Module()
{
  static Loaded loaded;
  return loaded;
}

void ProcessAax(benchmark::State& state)
{
  const double mode = static_cast<double>(state.range(0));
  const bool oversampling = state.range(1) != 0;
  const double softClip = static_cast<double>(state.range(2));

  aaxhost::Host& host = Module().host;
  aaxhost::HostInstance plugin(host);
  if (!plugin.Valid())
  {
    state.SkipWithError("no instance");
    return;
  }
  // The settings arrive as a restored state.
  const std::array<double, 5> values = {-6.0, -0.5, softClip, mode, oversampling ? 1.0 : 0.0};
  std::vector<unsigned char> chunk(sizeof(HostChunk) + sizeof(values));
  auto* header = reinterpret_cast<HostChunk*>(chunk.data());
  header->fSize = sizeof(values);
  std::memcpy(header->Data(), values.data(), sizeof(values));
  plugin.Effect()->SetChunk(0x77373936, header);

  std::array<std::vector<float>, 2> input = MakeSignal<float>();
  std::vector<float> output[2] = {std::vector<float>(kFrames), std::vector<float>(kFrames)};
  float* outputs[2] = {output[0].data(), output[1].data()};
  size_t offset = 0;
  const auto processBlock = [&] {
    float* inputs[2] = {input[0].data() + offset, input[1].data() + offset};
    plugin.Process(inputs, 2, outputs, 2, kFrames);
    plugin.Transport().sampleLocation += kFrames;
    offset = (offset + kFrames) % input[0].size();
  };
  host.SetRecording(false);
  // Run through the transitions before measuring.
  for (int i = 0; i < 20; ++i)
    processBlock();

  MeasureBlocks(state, processBlock, output);
  host.SetRecording(true);
}

} // namespace

BENCHMARK(ProcessAax)->Apply(bench::Arguments);
