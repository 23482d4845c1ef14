// The processor half as a host drives it: buses, setup, 32- and 64-bit
// blocks, the host's parameter changes, bypass and latency reports.
#include "VarnookHarness.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace varnook_test
{
namespace
{

using ProcessingTest = VarnookHost;

// Block length in samples for every test here; a latency of 2048 samples is four such blocks.
constexpr int32 kBlock = 512;

// A +6 dB sine, distinct per channel.
double Loud(int32 channel, int64 n)
{
  // Left and right use different frequencies, 331 and 441 Hz at a 48 kHz sample index, so swapped
  // or mixed channels would show in the output.
  return 2.0 * std::sin(2.0 * std::numbers::pi * (channel ? 441.0 : 331.0) * static_cast<double>(n) / 48000.0);
}

// Renders `blocks` blocks of the loud sine through the instance, in the block's sample size,
// and answers the output of channel 0.
std::vector<double> Render(vst3host::PluginInstance& plug, vst3host::ProcessBlock& block, int blocks)
{
  std::vector<double> out;
  // The sample index carries over from block to block, so block b starts at b * 512 and the sine
  // has no jump at block edges.
  int64 n = 0;
  for (int b = 0; b < blocks; ++b)
  {
    for (int32 c = 0; c < 2; ++c)
      for (int32 s = 0; s < kBlock; ++s)
        SetInput(block, c, s, Loud(c, n + s));
    // This is EXPECT rather than ASSERT, so a failed block is reported but still collected, and
    // the result always holds blocks * 512 samples.
    EXPECT_TRUE(plug.Process(block, kBlock)) << plug.Error();
    for (int32 s = 0; s < kBlock; ++s)
      out.push_back(Output(block, 0, s));
    n += kBlock;
  }
  return out;
}

TEST_F(ProcessingTest, DeclaresStereoBusesAndAcceptsOnlyMatchingArrangements)
{
  // The instance declares one stereo bus in each direction, main and active by default, and no
  // event input.
  EXPECT_EQ(instance->AudioChannels(kInput), std::vector<int32>{2});
  EXPECT_EQ(instance->AudioChannels(kOutput), std::vector<int32>{2});
  BusInfo info{};
  ASSERT_EQ(Component()->getBusInfo(kAudio, kInput, 0, info), kResultOk);
  EXPECT_EQ(info.busType, kMain);
  EXPECT_EQ(info.flags, static_cast<uint32>(BusInfo::kDefaultActive));
  EXPECT_EQ(Component()->getBusCount(kEvent, kInput), 0);

  struct Case
  {
    std::vector<SpeakerArrangement> inputs;
    std::vector<SpeakerArrangement> outputs;
    tresult result;
    int32 channelsAfter;
  };
  // Order matters here. The mono case leaves one output channel and the stereo case restores two,
  // so each refused case after it expects the two channels left by the last accepted call. The
  // refused cases are 5.1, mismatched input and output, two input buses and no buses at all.
  const Case cases[] = {
    {{SpeakerArr::kMono}, {SpeakerArr::kMono}, kResultOk, 1},
    {{SpeakerArr::kStereo}, {SpeakerArr::kStereo}, kResultOk, 2},
    {{SpeakerArr::k51}, {SpeakerArr::k51}, kResultFalse, 2},
    {{SpeakerArr::kStereo}, {SpeakerArr::kMono}, kResultFalse, 2},
    {{SpeakerArr::kStereo, SpeakerArr::kStereo}, {SpeakerArr::kStereo}, kResultFalse, 2},
    {{}, {}, kResultFalse, 2},
  };
  for (const Case& c : cases)
  {
    // setBusArrangements takes non-const pointers, hence the const_casts. For the empty case,
    // data() may be null with a count of zero.
    EXPECT_EQ(Processor()->setBusArrangements(const_cast<SpeakerArrangement*>(c.inputs.data()),
                                              static_cast<int32>(c.inputs.size()),
                                              const_cast<SpeakerArrangement*>(c.outputs.data()),
                                              static_cast<int32>(c.outputs.size())),
              c.result);
    // The layout is checked after every call, refused ones included, to show that a refusal leaves
    // the current layout in place.
    EXPECT_EQ(instance->AudioChannels(kOutput), std::vector<int32>{c.channelsAfter});
  }
}

TEST_F(ProcessingTest, ArdourAndMixbusArrangementsChangeNothing)
{
  // After Load with this name, a 5.1 request is answered kResultOk, yet the buses stay stereo.
  Load("Ardour 8.4");
  SpeakerArrangement surround = SpeakerArr::k51;
  EXPECT_EQ(Processor()->setBusArrangements(&surround, 1, &surround, 1), kResultOk);
  EXPECT_EQ(instance->AudioChannels(kInput), std::vector<int32>{2});
}

TEST_F(ProcessingTest, RefusesUnsupportedSetups)
{
  EXPECT_EQ(Processor()->canProcessSampleSize(kSample32), kResultOk);
  EXPECT_EQ(Processor()->canProcessSampleSize(kSample64), kResultOk);
  // In the SDK kSample32 is 0 and kSample64 is 1, so 2 names no sample size.
  EXPECT_EQ(Processor()->canProcessSampleSize(2), kResultFalse);
  // Each setup breaks one rule: an unknown sample size, a zero block, a zero or NaN rate, or a
  // block length of int32's maximum.
  const ProcessSetup refused[] = {
    {kRealtime, 2, 512, 48000.0},
    {kRealtime, kSample32, 0, 48000.0},
    {kRealtime, kSample32, 512, 0.0},
    {kRealtime, kSample32, 512, std::numeric_limits<double>::quiet_NaN()},
    {kRealtime, kSample32, std::numeric_limits<int32>::max(), 48000.0},
  };
  // Each setup is copied by value because setupProcessing takes a non-const reference and the
  // array is const.
  for (ProcessSetup setup : refused)
    EXPECT_EQ(Processor()->setupProcessing(setup), kResultFalse) << setup.symbolicSampleSize << " " << setup.maxSamplesPerBlock;
  // This setup is accepted, so the refusals above come from their bad fields and not from setup as
  // such.
  ProcessSetup good{kOffline, kSample64, 256, 96000.0};
  EXPECT_EQ(Processor()->setupProcessing(good), kResultOk);
}

TEST_F(ProcessingTest, LimitsTheSameIn32And64Bits)
{
  StartProcessing(kSample32, kBlock);
  vst3host::ProcessBlock block32(kSample32, {2}, {2}, kBlock);
  const std::vector<double> out32 = Render(*instance, block32, 16);

  // A new Load comes before the 64-bit run, so both renders start alike and can be compared sample
  // by sample.
  Load("Varnook Tests");
  StartProcessing(kSample64, kBlock);
  vst3host::ProcessBlock block64(kSample64, {2}, {2}, kBlock);
  const std::vector<double> out64 = Render(*instance, block64, 16);

  // This is about 0.977, while the input swings to 2.0, so every output sample must be pulled
  // under it.
  const double ceiling = std::exp(-0.2 * 0.11512925464970228);
  double peak = 0.0;
  for (size_t i = 0; i < out32.size(); ++i)
  {
    ASSERT_TRUE(std::isfinite(out64[i]));
    // Sixteen blocks give 8192 samples. The two sample sizes may differ only by float rounding,
    // within 1e-6.
    EXPECT_NEAR(out32[i], out64[i], 1e-6) << "sample " << i;
    peak = std::max(peak, std::abs(out64[i]));
  }
  EXPECT_LE(peak, ceiling + 1e-9);
  // 0.9 * 0.977 is about 0.879, so a limiter that silenced the signal would fail here.
  EXPECT_GT(peak, 0.9 * ceiling) << "the loud sine comes through once the lookahead has passed";
}

TEST_F(ProcessingTest, BypassPassesTheInputDelayedByTheLatency)
{
  StartProcessing(kSample32, kBlock);
  const int32 latency = static_cast<int32>(instance->LatencySamples());
  // 2048 is four 512-sample blocks, so the eight blocks below give four blocks of silence and then
  // four of delayed input.
  ASSERT_EQ(latency, 2048);
  vst3host::ProcessBlock block(kSample32, {2}, {2}, kBlock);
  std::vector<float> in;
  std::vector<float> out;
  for (int b = 0; b < 8; ++b)
  {
    if (b == 0)
      block.AddParameterChange(kBypassId, 0, 1.0);
    for (int32 s = 0; s < kBlock; ++s)
    {
      const float sample = static_cast<float>(Loud(0, b * kBlock + s));
      block.Input32(0, 0)[s] = sample;
      // The right channel carries the negated left, so the output check shows each channel passed
      // on its own.
      block.Input32(0, 1)[s] = -sample;
      in.push_back(sample);
    }
    ASSERT_TRUE(instance->Process(block, kBlock));
    for (int32 s = 0; s < kBlock; ++s)
    {
      out.push_back(block.Output32(0, 0)[s]);
      EXPECT_EQ(block.Output32(0, 1)[s], -out.back());
    }
  }
  for (size_t i = 0; i < out.size(); ++i)
    ASSERT_EQ(out[i], i < static_cast<size_t>(latency) ? 0.0f : in[i - latency]) << "sample " << i;
  EXPECT_EQ(State()[40], 1) << "the state carries the bypass flag";
}

TEST_F(ProcessingTest, BypassAfterProcessingPlaysTheInputOfTheLatencyBefore)
{
  // Bypassed, processed, bypassed again: the second bypass starts with the input
  // heard 2048 samples earlier (processed blocks), not with the first bypass's audio.
  StartProcessing(kSample32, kBlock);
  const int32 latency = static_cast<int32>(instance->LatencySamples());
  ASSERT_EQ(latency, 2048);
  vst3host::ProcessBlock block(kSample32, {2}, {2}, kBlock);
  std::vector<float> in;
  std::vector<float> out;
  for (int b = 0; b < 16; ++b)
  {
    // b % 6 == 0 hits blocks 0, 6 and 12, turning bypass on at 0, off at 6 and on again at 12.
    if (b % 6 == 0)
      block.AddParameterChange(kBypassId, 0, b == 6 ? 0.0 : 1.0);
    for (int32 s = 0; s < kBlock; ++s)
    {
      // From block 6 on, the input is scaled to a quarter, so full-level audio from the first
      // bypass and quarter-level audio from the processed stretch cannot be confused.
      const float sample = static_cast<float>(Loud(0, b * kBlock + s)) * (b < 6 ? 1.0f : 0.25f);
      block.Input32(0, 0)[s] = sample;
      block.Input32(0, 1)[s] = -sample;
      in.push_back(sample);
    }
    ASSERT_TRUE(instance->Process(block, kBlock));
    out.insert(out.end(), block.Output32(0, 0), block.Output32(0, 0) + kBlock);
  }
  // The check runs from 12 * 512 = 6144 to 8192. These outputs must equal inputs 4096 to 6143,
  // from blocks 8 to 11, and not audio kept from blocks 0 to 5.
  for (size_t i = 12 * kBlock; i < out.size(); ++i)
    ASSERT_EQ(out[i], in[i - latency]) << "sample " << i;
}

TEST_F(ProcessingTest, BypassNeedsMoreThanHalf)
{
  StartProcessing(kSample32, kBlock);
  vst3host::ProcessBlock block(kSample32, {2}, {2}, kBlock);
  // A value of 0.5 does not bypass and 0.51 does. The following 0.2 must then switch bypass off
  // again.
  for (const auto& [value, bypassed] : {std::pair{0.5, 0}, std::pair{0.51, 1}, std::pair{0.2, 0}})
  {
    block.AddParameterChange(kBypassId, 0, value);
    ASSERT_TRUE(instance->Process(block, kBlock));
    EXPECT_EQ(State()[40], bypassed) << value;
  }
}

TEST_F(ProcessingTest, AppliesOnlyTheLastPointOfAParameterQueue)
{
  StartProcessing(kSample32, kBlock);
  vst3host::ProcessBlock block(kSample32, {2}, {2}, kBlock);
  // Two Threshold points sit in one queue, and only the one at offset 100 may take effect. The
  // Preset point and the unknown id 70000 must not make Process fail.
  block.AddParameterChange(kThresholdId, 0, 0.2);
  block.AddParameterChange(kThresholdId, 100, 0.7);
  block.AddParameterChange(kSoftClipId, 3, 0.5);
  block.AddParameterChange(kPresetId, 0, 1.0);
  block.AddParameterChange(70000, 0, 1.0);
  ASSERT_TRUE(instance->Process(block, kBlock));
  ExpectValues(Values(), {-6.0, -0.2, 3.0, 2, 0});
  EXPECT_EQ(Controller()->getParamNormalized(kThresholdId), 1.0) << "the processor does not move the controller";
}

TEST_F(ProcessingTest, ReportsTheLatencyOfAModeChangeFromTheIdleTimer)
{
  StartProcessing(kSample32, kBlock);
  EXPECT_EQ(instance->LatencySamples(), 2048u);
  // Clear drops restart requests already received, so the wait sees only the one caused by this
  // mode change.
  instance->Handler().Clear();
  // The change goes through the controller alone, and the latency restart arrives later, so the
  // test waits for it rather than reading the latency at once.
  ASSERT_EQ(Controller()->setParamNormalized(kModeId, 0.0), kResultOk);
  ASSERT_TRUE(WaitForRestart(kLatencyChanged));
  EXPECT_EQ(instance->LatencySamples(), 0u);

  instance->Handler().Clear();
  ASSERT_EQ(Controller()->setParamNormalized(kModeId, 1.0), kResultOk);
  ASSERT_TRUE(WaitForRestart(kLatencyChanged));
  EXPECT_EQ(instance->LatencySamples(), 2048u);
}

} // namespace
} // namespace varnook_test
