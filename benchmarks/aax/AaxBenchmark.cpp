// Throughput of the built varnook.aaxplugin driven through its exports, its registered
// factory and its native process procedure in the simulated AAX host: 32-bit float
// stereo at 48 kHz in 512-frame blocks on one thread, in each mode with and without
// oversampling, with the VST3 benchmark's signal and settings. The "x_realtime"
// counter is seconds of audio processed per second of wall-clock time.
#include "Host.h"
#include "HostInstance.h"
#include "PluginModule.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

constexpr int kFrames = 512;
constexpr double kSampleRate = 48000.0;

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

  // Material that keeps the clipper and the limiter busy: two detuned tones with a moving level.
  std::vector<float> input[2];
  for (int c = 0; c < 2; ++c)
  {
    input[c].resize(kFrames * 64);
    for (size_t i = 0; i < input[c].size(); ++i)
      input[c][i] = static_cast<float>((0.6 + 0.5 * std::sin(i * 0.0007)) * std::sin(i * (0.031 + 0.004 * c)) +
                                       0.2 * std::sin(i * 0.173));
  }
  std::vector<float> output[2] = {std::vector<float>(kFrames), std::vector<float>(kFrames)};
  float* outputs[2] = {output[0].data(), output[1].data()};
  size_t offset = 0;
  const auto processBlock = [&] {
    float* inputs[2] = {input[0].data() + offset, input[1].data() + offset};
    plugin.Render(inputs, 2, outputs, 2, kFrames);
    plugin.Transport().sampleLocation += kFrames;
    offset = (offset + kFrames) % input[0].size();
  };
  host.SetRecording(false);
  // Run through the transitions before measuring.
  for (int i = 0; i < 20; ++i)
    processBlock();

  for (auto _ : state)
  {
    processBlock();
    benchmark::DoNotOptimize(output[0].data());
    benchmark::DoNotOptimize(output[1].data());
  }
  host.SetRecording(true);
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

BENCHMARK(ProcessAax)->Apply(Arguments);
