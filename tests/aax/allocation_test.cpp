// The AAX render path never allocates: blocks through the process procedure in every
// mode, with oversampling, bypass and host updates between them, while every
// allocation made on the rendering thread is counted.
#include "AAX_RegisterPlugin.h"
#include "ACFAPI.h"
#include "AllocationCounter.h"
#include "Host.h"
#include "HostInstance.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using varnook::testing::CountAllocations;

TEST(AAXRenderAllocation, NoBlockAllocates)
{
  aaxhost::Host host;
  ASSERT_EQ(ACFStartup(host.Unknown()), 0);
  IACFUnknown* definition = nullptr;
  ASSERT_EQ(ACFRegisterPlugin(host.Unknown(), &definition), 0);
  {
    aaxhost::HostInstance instance(host);
    ASSERT_TRUE(instance.Valid());
    constexpr int kFrames = 1024;
    std::vector<float> inL(kFrames), inR(kFrames), outL(kFrames), outR(kFrames);
    for (int i = 0; i < kFrames; ++i)
    {
      inL[static_cast<size_t>(i)] = (i % 37 < 18 ? 1.7f : -1.3f) * static_cast<float>(i % 11) / 10.0f;
      inR[static_cast<size_t>(i)] = -inL[static_cast<size_t>(i)];
    }
    float* in[2] = {inL.data(), inR.data()};
    float* out[2] = {outL.data(), outR.data()};
    // The first block of the largest size grows the buffers, as any host's first block does.
    instance.Render(in, 2, out, 2, kFrames);

    const struct
    {
      const char* id;  // a host update before the blocks, or null
      double value;
      int frames;
      int32_t stem;
    } steps[] = {
      {nullptr, 0.0, kFrames, 0x00010002}, {"1", 0.4, 512, 0x00010002},      {"4", 0.0, kFrames, 0x00010002},
      {"4", 0.5, 333, 0x00010002},         {"5", 1.0, kFrames, 0x00010002},   {"3", 0.8, 64, 0x00010002},
      {"MasterBypassID", 1.0, kFrames, 0x00010002}, {"MasterBypassID", 0.0, 700, 0x00010002},
      {"4", 1.0, kFrames, 0x00000001},     {"5", 0.0, kFrames, 0x00000001},
    };
    for (const auto& step : steps)
    {
      if (step.id)
        instance.Effect()->UpdateParameterFromHost(step.id, step.value, 0);
      host.SetStemFormats(step.stem, step.stem);
      host.SetRecording(false);
      // The host's data-port side (state posting, freeing consumed changes) runs on its
      // own thread in a real host; only the audio thread's part of each block is counted.
      int allocations = 0;
      for (int block = 0; block < 12; ++block)
        allocations += CountAllocations([&] { instance.Process(in, 2, out, 2, step.frames); });
      host.SetRecording(true);
      EXPECT_EQ(allocations, 0) << (step.id ? step.id : "start") << " " << step.value;
    }

    // The count sees allocations: a block longer than any before grows the buffers.
    std::vector<float> longL(4 * kFrames), longR(4 * kFrames), longOutL(4 * kFrames), longOutR(4 * kFrames);
    float* longIn[2] = {longL.data(), longR.data()};
    float* longOut[2] = {longOutL.data(), longOutR.data()};
    EXPECT_GT(CountAllocations([&] { instance.Process(longIn, 2, longOut, 2, 4 * kFrames); }), 0);
  }
  definition->Release();
  ACFShutdown(nullptr);
}

} // namespace
