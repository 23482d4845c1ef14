// The audio path never allocates: blocks in every mode and layout,
// parameter changes, transitions, bypass, restarts and idle ticks are run
// while every allocation made on this thread is counted.

#include "AllocationCounter.h"
#include "PluginHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using namespace varnook;
using namespace varnook::testing;

constexpr int kLongest = 20000;

// Host buffers made before counting starts.
struct Buffers
{
  std::vector<double> in[2] = {Sine(kLongest, 1.4, 301.0), Sine(kLongest, 0.9, 77.0)};
  std::vector<double> out[2] = {std::vector<double>(kLongest), std::vector<double>(kLongest)};
  double* inputs[2] = {in[0].data(), in[1].data()};
  double* outputs[2] = {out[0].data(), out[1].data()};
};

TEST(Allocation, TheCountingSeesCAndCppAllocations)
{
  AllocationCounter counter;
  std::vector<double> cpp(3);
  iplug::HeapBuffer c(16);
  c.Resize(100);
  EXPECT_EQ(counter.Count(), 2);
}

TEST(Allocation, NoBlockParameterChangeTransitionOrRestartAllocates)
{
  for (iplug::ApiType api : {iplug::kAPIVST3, iplug::kAPIAAX})
  {
    PluginHarness h(api);
    Varnook& p = h.Plugin();
    Buffers b;
    // The host's set-up: the processor's block size for the longest block.
    p.ProcessBlock(b.inputs, 2, b.outputs, 2, kLongest);

    AllocationCounter counter;
    for (int mode : {kModeClip, kModeOff, kModeLimit})
    {
      for (double oversample : {0.0, 1.0, 0.0})
      {
        h.Set(kMode, mode);
        h.Set(kOversample, oversample);
        for (int block = 0; block < 12; ++block)
        {
          h.Set(kThreshold, -0.5 * block);
          h.Set(kCeiling, -0.25 * block);
          h.Set(kSoftClip, 0.5 * block);
          const int frames = block % 3 == 0 ? 1 : 256 + 61 * block;
          p.ProcessBlock(b.inputs, block % 2 ? 2 : 1, b.outputs, 2, frames);
          p.Tick();
        }
        p.SetBypassed(true);
        p.ProcessBlock(b.inputs, 2, b.outputs, 2, 700);
        p.RenderBypassed(b.inputs, 700);
        p.PassThrough(b.inputs, 2, b.outputs, 2, 700);
        p.SetBypassed(false);
        // A host may stop processing from its audio thread, which silences the delay lines.
        p.OnProcessingReset();
        p.OnActiveChanged(false);
        p.OnActiveChanged(true);
        p.PassThrough(b.inputs, 2, b.outputs, 2, 300);
      }
    }
    p.ProcessBlock(b.inputs, 2, b.outputs, 2, kLongest);
    EXPECT_EQ(counter.Count(), 0) << "API type " << api;
  }
}

} // namespace
