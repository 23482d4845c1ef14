// How the plug-in takes host blocks: long blocks, mono and stereo layouts,
// in-place buffers, and the host's bypass.

#include "PluginHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace varnook;
using namespace varnook::testing;

namespace
{

// Noise-like material, reproducible.
std::vector<double> Material(int n, unsigned seed)
{
  std::vector<double> out(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
  {
    // This is a linear congruential step that wraps modulo the unsigned range. The same seed
    // always gives the same sequence.
    seed = seed * 1664525u + 1013904223u;
    // seed >> 8 keeps the top 24 of 32 bits, and dividing by 2^24 gives [0, 1). The result lies in
    // [-0.8, 0.8).
    out[i] = 1.6 * (static_cast<double>(seed >> 8) / 16777216.0 - 0.5);
  }
  return out;
}

std::vector<double> Slice(const std::vector<double>& v, size_t from, size_t count)
{
  // The caller must keep from + count within v.
  return std::vector<double>(v.begin() + from, v.begin() + from + count);
}

TEST(VarnookBlocks, ABlockLongerThanTheWorkLengthIsProcessedInPieces)
{
  const std::vector<double> in = Material(20000, 1);
  for (bool oversampling : {false, true})
  {
    // The two instances are configured the same way. One gets 20000 frames in a single block, the
    // other gets 8192 + 8192 + 3616, the same total.
    PluginHarness whole;
    PluginHarness pieces;
    for (PluginHarness* h : {&whole, &pieces})
    {
      // Threshold is set before SwitchTo, so settling happens with the final gains.
      h->Set(kThreshold, -8.0);
      h->SwitchTo(kModeLimit, oversampling);
    }
    const std::vector<double> a = whole.Mono(in);
    std::vector<double> b = pieces.Mono(Slice(in, 0, 8192));
    for (const auto& part : {pieces.Mono(Slice(in, 8192, 8192)), pieces.Mono(Slice(in, 16384, 3616))})
      b.insert(b.end(), part.begin(), part.end());
    ASSERT_EQ(a, b) << "oversampling " << oversampling;
    double tail = 0.0;
    // Two outputs that were both silent past 8192 would still compare equal. This check rules that
    // out.
    for (size_t i = 8192; i < a.size(); ++i)
      tail = std::max(tail, std::fabs(a[i]));
    EXPECT_GT(tail, 0.1) << "frames beyond 8192 carry sound";
  }
}

TEST(VarnookBlocks, AMonoBlockSilencesTheSecondOutputTheHostGave)
{
  PluginHarness h;
  h.SwitchTo(kModeClip);
  std::vector<double> in = Constant(300, 0.25);
  // NaN never compares equal, so a second output left unwritten fails the check against zeros.
  std::vector<double> left(300), right(300, std::numeric_limits<double>::quiet_NaN());
  double* inputs[1] = {in.data()};
  double* outputs[2] = {left.data(), right.data()};
  h.Plugin().ProcessBlock(inputs, 1, outputs, 2, 300);
  EXPECT_EQ(right, Constant(300, 0.0));
  // Clip adds no lookahead, so each input frame comes out at once, scaled only by the drive.
  EXPECT_NEAR(left[10], 0.25 * h.Plugin().Coefficients().driveGain, 1e-15);
}

TEST(VarnookBlocks, InPlaceBuffersGiveTheSameOutput)
{
  for (bool oversampling : {false, true})
  {
    PluginHarness separate;
    PluginHarness inPlace;
    for (PluginHarness* h : {&separate, &inPlace})
    {
      h->Set(kSoftClip, 3.0);
      h->SwitchTo(kModeLimit, oversampling);
    }
    const std::vector<double> left = Material(3000, 2);
    const std::vector<double> right = Material(3000, 3);
    const auto expected = separate.Stereo(left, right);
    std::vector<double> buffers[2] = {left, right};
    // The same pointer array serves as both input and output, as a host does with in-place
    // buffers.
    double* io[2] = {buffers[0].data(), buffers[1].data()};
    inPlace.Plugin().ProcessBlock(io, 2, io, 2, 3000);
    EXPECT_EQ(buffers[0], expected[0]) << "oversampling " << oversampling;
    EXPECT_EQ(buffers[1], expected[1]) << "oversampling " << oversampling;
  }
}

TEST(VarnookBypass, TheBypassedOutputIsTheDrySignalDelayedByTheReportedLatency)
{
  PluginHarness h(iplug::kAPIAAX);
  const std::vector<double> left = Material(5000, 4);
  const std::vector<double> right = Material(5000, 5);
  // An AAX instance starts in Limit. This first processed block makes it report the 2048-sample
  // latency.
  h.Stereo(Slice(left, 0, 1000), Slice(right, 0, 1000));
  ASSERT_EQ(h.Plugin().GetLatency(), 2048);
  h.Plugin().SetBypassed(true);
  const auto out = h.Stereo(Slice(left, 1000, 4000), Slice(right, 1000, 4000));
  for (int i = 0; i < 4000; ++i)
  {
    // The dry path keeps the delay line filled by the processed frames. For example, frame 1048
    // plays input 0, and earlier frames are silent.
    const int source = 1000 + i - 2048;
    ASSERT_EQ(out[0][i], source < 0 ? 0.0 : left[source]) << "frame " << i;
    ASSERT_EQ(out[1][i], source < 0 ? 0.0 : right[source]) << "frame " << i;
  }
}

TEST(VarnookBypass, ATransitionCompletesWhileTheHostBypasses)
{
  PluginHarness h(iplug::kAPIAAX);
  h.Plugin().SetBypassed(true);
  h.Set(kMode, kModeClip);
  h.Mono(Constant(1300, 0.25));
  // 2600 bypassed frames cover the 1200-sample fade-out and the 1200-sample fade-in. Clip brings
  // the latency to 0.
  h.Mono(Constant(1300, 0.25));
  EXPECT_EQ(h.Plugin().Settings().mode, kModeClip);
  EXPECT_EQ(h.Plugin().Settings().modeFadeState, kFadeIdle);
  EXPECT_EQ(h.Plugin().GetLatency(), 0);
}

TEST(VarnookBypass, TheBypassHookKeepsTheEngineFedWithoutWritingOutput)
{
  PluginHarness fed;
  PluginHarness played;
  const std::vector<double> in = Material(6000, 6);
  std::vector<double> first = Slice(in, 0, 3000);
  double* inputs[1] = {first.data()};
  fed.Plugin().ConnectChannels(1, 1);
  // fed receives the first 3000 samples only through the bypass hook, while played processes them
  // normally.
  fed.Plugin().RenderBypassed(inputs, 3000);
  played.Mono(first);
  // The lookahead ring holds the bypassed input (nothing here reaches the
  // threshold), so the next block plays it out as if it had been processed.
  const std::vector<double> a = fed.Mono(Slice(in, 3000, 1000));
  EXPECT_EQ(a, played.Mono(Slice(in, 3000, 1000)));
  EXPECT_NE(a, Constant(1000, 0.0));

  // Without audio to ramp, the Mode fade-out ends once a block reaches its
  // 1200 samples and the fade-in likewise; the Oversample transition waits
  // for processed blocks.
  fed.Set(kMode, kModeClip);
  fed.Set(kOversample, 1.0);
  fed.Plugin().RenderBypassed(inputs, 1200);
  EXPECT_EQ(fed.Plugin().Settings().mode, kModeClip);
  EXPECT_EQ(fed.Plugin().Settings().modeFadeState, kFadeIn);
  fed.Plugin().RenderBypassed(inputs, 1199);
  EXPECT_EQ(fed.Plugin().Settings().modeFadeState, kFadeIn);
  fed.Plugin().RenderBypassed(inputs, 1);
  EXPECT_EQ(fed.Plugin().Settings().modeFadeState, kFadeIdle);
  EXPECT_FALSE(fed.Plugin().Settings().oversampling);
  EXPECT_EQ(fed.Plugin().Settings().oversamplingFadeState, kFadeOut);
  // Bypassed blocks never advance the Oversample ramp. The 961 processed frames that follow pass
  // its 960 samples and switch oversampling on.
  EXPECT_EQ(fed.Plugin().OversamplingFadePosition(), 0);
  fed.Mono(Constant(961, 0.0));
  EXPECT_TRUE(fed.Plugin().Settings().oversampling);
}

} // namespace
