// Runs a comparison scenario through the effect: EffectDriver scenario.json input.f64 output.f64.
// Prints the processor's latency after each block on stdout; diagnostics go to stderr.

#include "Scenario.h"
#include "TrivialResampler.h"
#include "Varnook.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <limits>
#include <memory>
#include <vector>

using namespace varnook;
using namespace varnook::driver;

namespace
{

// Zero-fills to count first, so a short file leaves zeros in the tail but still fails. Succeeds
// only when exactly count raw doubles, in native byte order, were read.
bool ReadSamples(const char* path, std::vector<double>& samples, size_t count)
{
  std::ifstream file(path, std::ios::binary);
  samples.assign(count, 0.0);
  file.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(count * sizeof(double)));
  return file && file.gcount() == static_cast<std::streamsize>(count * sizeof(double));
}

// Writes raw doubles in native byte order; the result is the stream state after the write.
bool WriteSamples(const char* path, const std::vector<double>& samples)
{
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(double)));
  return static_cast<bool>(file);
}

} // namespace

// Exits with 2 on a usage error, 1 on any load, read, parameter or write failure, and 0 otherwise.
int main(int argc, char** argv)
{
  if (argc != 4)
  {
    std::fprintf(stderr, "usage: %s scenario.json input.f64 output.f64\n", argv[0]);
    return 2;
  }
  Scenario scenario;
  std::string error;
  if (!LoadScenario(argv[1], scenario, error))
  {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  const int channels = scenario.channels;
  // Samples are interleaved by frame, at index frame * channels + channel; for example, stereo
  // with blocks of 64 and 128 frames needs 384 samples.
  const size_t total = static_cast<size_t>(scenario.TotalFrames()) * channels;
  std::vector<double> input;
  if (!ReadSamples(argv[2], input, total))
  {
    std::fprintf(stderr, "%s: expected %zu samples\n", argv[2], total);
    return 1;
  }
  std::vector<double> output(total, 0.0);

  iplug::InstanceInfo info;
  info.api = scenario.aax ? iplug::kAPIAAX : iplug::kAPIVST3;
  // The instance is built as the requested deliverable with the chosen resampler factory, and the
  // sample rate is set before any block.
  auto plugin = std::make_unique<Varnook>(info, scenario.trivialResampler ? MakeTrivialResampler : MakeR8bResampler);
  plugin->SetSampleRate(scenario.sampleRate);

  // Buffers sized to the longest block are reused for every block; they are never resized, so the
  // pointer arrays stay valid.
  size_t longest = 0;
  for (const ScenarioBlock& block : scenario.blocks)
    longest = std::max(longest, static_cast<size_t>(block.frames));
  std::vector<double> in[2] = {std::vector<double>(longest), std::vector<double>(longest)};
  std::vector<double> out[2] = {std::vector<double>(longest), std::vector<double>(longest)};
  double* inPointers[2] = {in[0].data(), in[1].data()};
  double* outPointers[2] = {out[0].data(), out[1].data()};

  size_t frame = 0;
  for (const ScenarioBlock& block : scenario.blocks)
  {
    // Changes are applied in file order as host edits, then the bypass state is set, all before
    // the block runs.
    for (const auto& [index, value] : block.params)
    {
      iplug::IParam* param = plugin->GetParam(index);
      if (!param)
      {
        std::fprintf(stderr, "no parameter %d\n", index);
        return 1;
      }
      param->SetValue(value);
      plugin->OnParamChange(index, iplug::kHost, -1);
    }
    plugin->SetBypassed(block.bypass);

    // In mono only the first buffer is filled; the second stays zero.
    for (int i = 0; i < block.frames; ++i)
    {
      for (int c = 0; c < channels; ++c)
        in[c][i] = input[(frame + i) * channels + c];
    }
    // Frames the effect leaves unwritten show up as NaN, which never matches.
    const bool processed = scenario.aax || !block.bypass;
    // AAX runs every block through ProcessBlock, bypassed or not; VST3 does not call it for a
    // bypassed block, so that block's output is zeros.
    const double fill = processed ? std::numeric_limits<double>::quiet_NaN() : 0.0;
    for (int c = 0; c < channels; ++c)
      std::fill(out[c].begin(), out[c].begin() + block.frames, fill);
    // The block may connect fewer inputs than there are output channels, but it always gets
    // channels outputs.
    if (processed)
      plugin->ProcessBlock(inPointers, block.inputs, outPointers, channels, block.frames);
    // One idle tick follows each block, and the latency is printed after that tick, one line per
    // block.
    plugin->Tick();
    std::printf("%d\n", plugin->GetLatency());

    // Copies back to interleaved order at the running frame offset.
    for (int i = 0; i < block.frames; ++i)
    {
      for (int c = 0; c < channels; ++c)
        output[(frame + i) * channels + c] = out[c][i];
    }
    frame += block.frames;
  }

  if (!WriteSamples(argv[3], output))
  {
    std::fprintf(stderr, "cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
