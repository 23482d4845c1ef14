// Throughput of the built varnook.vst3 bundle driven through its VST3
// interfaces as a host drives it: 32-bit float stereo at 48 kHz in 512-frame
// blocks on one thread, in each mode with and without oversampling, with the
// engine benchmark's signal and settings. The "x_realtime" counter is seconds
// of audio processed per second of wall-clock time.

#include "BenchmarkSignal.h"
#include "Module.h"
#include "PluginInstance.h"
#include "VarnookIds.h"

#include "public.sdk/source/vst/hosting/parameterchanges.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstprocesscontext.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

using bench::kFrames;
using bench::kSampleRate;
using bench::MakeSignal;
using bench::MeasureBlocks;

// The module, loaded once for every case.
vst3host::Module& LoadedModule()
{
  static std::unique_ptr<vst3host::Module> module = [] {
    std::string error;
    auto loaded = vst3host::Module::Load(VARNOOK_VST3_BUNDLE_PATH, error);
    if (!loaded)
    {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::abort();
    }
    return loaded;
  }();
  return *module;
}

// A playing transport at 120 BPM, advanced by the host after every block.
ProcessContext MakeContext()
{
  ProcessContext context{};
  context.state = ProcessContext::kPlaying | ProcessContext::kTempoValid | ProcessContext::kTimeSigValid |
                  ProcessContext::kProjectTimeMusicValid;
  context.sampleRate = kSampleRate;
  context.tempo = 120.0;
  context.timeSigNumerator = 4;
  context.timeSigDenominator = 4;
  return context;
}

void ProcessVst3(benchmark::State& state)
{
  const int mode = static_cast<int>(state.range(0));
  const bool oversampling = state.range(1) != 0;
  const double softClip = static_cast<double>(state.range(2));

  std::string error;
  auto plugin = vst3host::PluginInstance::CreateAudioModule(LoadedModule(), "Varnook Benchmark", error);
  if (!plugin || !plugin->Setup(kSample32, kFrames, kSampleRate) || !plugin->SetActive(true) ||
      !plugin->SetProcessing(true))
  {
    state.SkipWithError(plugin ? plugin->Error().c_str() : error.c_str());
    return;
  }
  IEditController& controller = *plugin->Controller();
  IAudioProcessor& processor = *plugin->Processor();

  std::array<std::vector<float>, 2> input = MakeSignal<float>();
  std::vector<float> output[2] = {std::vector<float>(kFrames), std::vector<float>(kFrames)};
  float* inputs[2] = {};
  float* outputs[2] = {output[0].data(), output[1].data()};
  AudioBusBuffers inputBus{};
  inputBus.numChannels = 2;
  inputBus.channelBuffers32 = inputs;
  AudioBusBuffers outputBus{};
  outputBus.numChannels = 2;
  outputBus.channelBuffers32 = outputs;

  // The settings arrive as the first block's parameter changes, the other blocks carry none.
  ParameterChanges changes(kNumParams);
  const auto change = [&](ParamID id, double plain) {
    int32 index = 0;
    if (IParamValueQueue* queue = changes.addParameterData(id, index))
      queue->addPoint(0, controller.plainParamToNormalized(id, plain), index);
  };
  change(kThreshold, -6.0);
  change(kCeiling, -0.5);
  change(kSoftClip, softClip);
  change(kMode, mode);
  change(kOversample, oversampling ? 1.0 : 0.0);

  ProcessContext context = MakeContext();
  ProcessData data{};
  data.processMode = kRealtime;
  data.symbolicSampleSize = kSample32;
  data.numSamples = kFrames;
  data.numInputs = 1;
  data.numOutputs = 1;
  data.inputs = &inputBus;
  data.outputs = &outputBus;
  data.inputParameterChanges = &changes;
  data.processContext = &context;

  size_t offset = 0;
  const auto processBlock = [&] {
    inputs[0] = input[0].data() + offset;
    inputs[1] = input[1].data() + offset;
    processor.process(data);
    offset = (offset + kFrames) % input[0].size();
    context.projectTimeSamples += kFrames;
    context.projectTimeMusic += kFrames / kSampleRate * context.tempo / 60.0;
  };
  // Run through the transitions before measuring.
  processBlock();
  changes.clearQueue();
  for (int i = 1; i < 20; ++i)
    processBlock();

  MeasureBlocks(state, processBlock, output);
}

} // namespace

BENCHMARK(ProcessVst3)->Apply(bench::Arguments);
