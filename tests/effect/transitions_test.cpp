// Mode and Oversample transitions: the -10 dB dip, its timing, the latency
// each request leads to and how requests arriving mid-transition are taken.

#include "PluginHarness.h"
#include "TransitionFade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace varnook;
using namespace varnook::testing;

namespace
{

// The ramp gains, a length below 1 counting as a finished ramp.
double FadingOut(double position, double length)
{
  // The progress is position / length, capped at 1. For example, 600 of 1200 gives 1 - kFadeSlope
  // x 0.5. A length below 1 jumps straight to the end gain.
  return 1.0 - kFadeSlope * (length < 1.0 ? 1.0 : std::min(1.0, position / length));
}

double FadingIn(double position, double length)
{
  // This rises from kFadeFloor to kFadeFloor + kFadeSlope. The Off-to-Clip test expects that end
  // gain to be unity, which makes kFadeFloor equal to 1 - kFadeSlope.
  return kFadeFloor + kFadeSlope * (length < 1.0 ? 1.0 : std::min(1.0, position / length));
}

// A unity-drive instance (Threshold and Ceiling 0 dB) settled in a mode.
class TransitionTest : public ::testing::Test
{
protected:
  void Start(int mode, iplug::ApiType api = iplug::kVariantApi)
  {
    mHarness = std::make_unique<PluginHarness>(api);
    // Together with the default Threshold of 0 dB, this gives the unity drive that the expected
    // values below assume.
    mHarness->Set(kCeiling, 0.0);
    // SwitchTo settles the instance, so every test begins with no fade running.
    mHarness->SwitchTo(mode);
  }

  PluginHarness& H() { return *mHarness; }
  EngineSettings Settings() { return mHarness->Plugin().Settings(); }

  std::unique_ptr<PluginHarness> mHarness;
};

TEST_F(TransitionTest, OffToClipDipsTenDecibelsOverTwentyFiveMilliseconds)
{
  Start(kModeOff);
  H().Set(kMode, kModeClip);

  // Frames past 1200 stay at the floor gain. The mode changes at the end of the block, so the
  // fade-in only starts with the next block.
  const std::vector<double> down = H().Mono(Constant(1536, 0.25));
  for (int i = 0; i < 1536; ++i)
    ASSERT_DOUBLE_EQ(down[i], 0.25 * FadingOut(i, 1200)) << "frame " << i;
  // 0.316... is 10^(-10/20), the -10 dB floor.
  EXPECT_DOUBLE_EQ(down[1200], 0.25 * 0.31622776601683794);
  EXPECT_EQ(Settings().mode, kModeClip);
  EXPECT_EQ(Settings().modeFadeState, kFadeIn);
  // 1200 samples are 25 ms at 48 kHz.
  EXPECT_EQ(Settings().modeFadeLength, 1200);

  const std::vector<double> up = H().Mono(Constant(1536, 0.25));
  for (int i = 0; i < 1536; ++i)
    ASSERT_DOUBLE_EQ(up[i], 0.25 * FadingIn(i, 1200)) << "frame " << i;
  EXPECT_DOUBLE_EQ(up[1200], 0.25);
  EXPECT_EQ(Settings().modeFadeState, kFadeIdle);
}

TEST_F(TransitionTest, IntoLimitTheLookaheadStartsSilentAndTheLatencyIsReportedAtOnce)
{
  // VST3 reports a new latency from the idle tick, while AAX waits for a block. That is why the
  // tick check applies to VST3 only.
  for (iplug::ApiType api : {iplug::kAPIVST3, iplug::kAPIAAX})
  {
    SCOPED_TRACE(api);
    Start(kModeClip, api);
    ASSERT_EQ(H().Plugin().GetLatency(), 0);
    H().Set(kMode, kModeLimit);
    H().Plugin().Tick();
    if (api == iplug::kAPIVST3)
    {
      EXPECT_EQ(H().Plugin().GetLatency(), 2048) << "the idle tick reports before any block";
    }
    // 1201 frames carry the fade-out past its 1200 samples, so by the end of the block Limit and
    // its 2048-sample lookahead are in force.
    H().Mono(Constant(1201, 0.25));
    EXPECT_EQ(H().Plugin().GetLatency(), 2048);
    EXPECT_EQ(H().Plugin().LastLatencyReport(), 2048);

    const std::vector<double> out = H().Mono(Constant(2200, 0.25));
    ASSERT_EQ(Settings().mode, kModeLimit);
    // The lookahead starts silent, so exactly 2048 frames are zero. By frame 2100 the 1200-sample
    // fade-in is over and the input comes through at full gain.
    for (int i = 0; i < 2048; ++i)
      ASSERT_EQ(out[i], 0.0) << "frame " << i;
    EXPECT_DOUBLE_EQ(out[2100], 0.25);
  }
}

TEST_F(TransitionTest, OversamplingRampsOverTwentyMillisecondsAndAddsTheOversamplerDelay)
{
  Start(kModeClip);
  H().Plugin().SetSampleRate(44100.0);
  // The oversampler delay is read after setting the rate, since these checks run at 44.1 kHz.
  const int32_t oversamplerLatency = H().Plugin().OversamplerLatency();
  ASSERT_GT(oversamplerLatency, 0);

  H().Set(kOversample, 1.0);
  // The requested latency changes as soon as the parameter is set, before any block runs.
  EXPECT_EQ(H().Plugin().RequestedLatency(), oversamplerLatency);
  H().Mono(Constant(64, 0.0));
  // 882 samples are 20 ms at 44.1 kHz.
  EXPECT_EQ(Settings().oversamplingFadeLength, 882);
  EXPECT_EQ(Settings().latency, oversamplerLatency);

  H().Set(kMode, kModeLimit);
  H().Mono(Constant(64, 0.0));
  EXPECT_EQ(Settings().latency, oversamplerLatency + 2048);
  // The latencies add up. The Mode ramp is 25 ms at 44.1 kHz, which is 1102.5 samples, truncated
  // to 1102.
  EXPECT_EQ(Settings().modeFadeLength, 1102);
}

TEST_F(TransitionTest, ARequestForTheModeInForceStartsNothingButStillUpdatesTheGains)
{
  Start(kModeLimit);
  // Threshold is changed without a notification. The Set of the unchanged Mode that follows is
  // what has to bring the new gain in.
  H().Plugin().GetParam(kThreshold)->SetValue(-6.0);
  H().Set(kMode, kModeLimit);
  H().Mono(Constant(64, 0.0));
  EXPECT_EQ(Settings().modeFadeState, kFadeIdle);
  EXPECT_DOUBLE_EQ(H().Plugin().Coefficients().thresholdGain, std::exp(-6.0 * kDbToExponent));
}

TEST_F(TransitionTest, TurningBackDuringAFadeOutReturnsFromTheLevelReached)
{
  Start(kModeLimit);
  const double drive = H().Plugin().Coefficients().driveGain;
  // 2100 frames pass the 2048-sample lookahead, so the limiter output already carries the 0.5
  // input when the dip starts.
  H().Mono(Constant(2100, 0.5));

  H().Set(kMode, kModeClip);
  const std::vector<double> down = H().Mono(Constant(600, 0.5));
  // The turn comes 600 samples into a 1200-sample fade-out. The fade-in resumes at position 1200 -
  // 600 = 600, where the gain is the same.
  H().Set(kMode, kModeLimit);
  const std::vector<double> back = H().Mono(Constant(1200, 0.5));

  for (int i = 0; i < 600; ++i)
    ASSERT_DOUBLE_EQ(down[i], 0.5 * drive * FadingOut(i, 1200)) << "frame " << i;
  // The limiter never left: its lookahead still plays, rising from where the dip had got to.
  for (int i = 0; i < 1200; ++i)
    ASSERT_DOUBLE_EQ(back[i], 0.5 * drive * FadingIn(600 + i, 1200)) << "frame " << i;
  EXPECT_EQ(Settings().mode, kModeLimit);
  EXPECT_EQ(Settings().modeFadeState, kFadeIdle);
}

TEST_F(TransitionTest, ALimitToClipToLimitFlickerWithinOneBlockGapEndsInLimit)
{
  Start(kModeLimit);
  H().Set(kMode, kModeClip);
  H().Mono(Constant(32, 0.0));
  H().Set(kMode, kModeLimit);
  H().Settle();
  EXPECT_EQ(Settings().mode, kModeLimit);
  H().Set(kMode, kModeClip);
  // Two requests arrive with no block between them, and the end state must still be Limit for both
  // mode and pendingMode.
  H().Set(kMode, kModeLimit);
  H().Settle();
  EXPECT_EQ(Settings().mode, kModeLimit);
  EXPECT_EQ(Settings().pendingMode, kModeLimit);
}

TEST_F(TransitionTest, ARestartDuringAFadeInContinuesFromTheCurrentGain)
{
  Start(kModeOff);
  H().Set(kMode, kModeClip);
  // 1300 frames finish the fade-out, and the switch to Clip at the end of the block starts the
  // fade-in.
  H().Mono(Constant(1300, 0.25));
  ASSERT_EQ(Settings().modeFadeState, kFadeIn);
  const std::vector<double> rising = H().Mono(Constant(300, 0.25));
  EXPECT_DOUBLE_EQ(rising.back(), 0.25 * FadingIn(299, 1200));

  H().Set(kMode, kModeOff);
  // After the fade-in reached position 300, the reversed fade-out starts at 1200 - 300 = 900. It
  // reaches the floor at frame 300, and the switch back to Off then starts a fade-in.
  const std::vector<double> falling = H().Mono(Constant(301, 0.25));
  for (int i = 0; i < 301; ++i)
    ASSERT_DOUBLE_EQ(falling[i], 0.25 * FadingOut(900 + i, 1200)) << "frame " << i;
  EXPECT_DOUBLE_EQ(falling[0], 0.25 * FadingIn(300, 1200));
  EXPECT_EQ(Settings().mode, kModeOff);
  EXPECT_EQ(Settings().modeFadeState, kFadeIn);
}

TEST_F(TransitionTest, OverlappingTransitionsMultiplyTheirGains)
{
  Start(kModeOff);
  H().Set(kMode, kModeClip);
  H().Set(kOversample, 1.0);
  const std::vector<double> out = H().Mono(Constant(900, 0.25));
  for (int i = 0; i < 900; ++i)
    ASSERT_DOUBLE_EQ(out[i], 0.25 * FadingOut(i, 960) * FadingOut(i, 1200)) << "frame " << i;
}

TEST_F(TransitionTest, RampsShorterThanASampleEndWithTheirFirstBlock)
{
  Start(kModeOff);
  // At 30 Hz both ramps are shorter than one sample. The whole first block plays at the floor gain
  // and the next one at unity.
  H().Plugin().SetSampleRate(30.0);
  H().Set(kMode, kModeClip);
  EXPECT_EQ(H().Mono(Constant(4, 0.25)), Constant(4, 0.25 * FadingOut(0, 0)));
  EXPECT_EQ(Settings().mode, kModeClip);
  EXPECT_EQ(H().Mono(Constant(4, 0.25)), Constant(4, 0.25 * FadingIn(0, 0)));
  EXPECT_EQ(Settings().modeFadeState, kFadeIdle);
}

TEST(TransitionFade, TheOppositeRampContinuesFromTheSameGain)
{
  for (int32_t position : {0, 1, 300, 1199, 1200})
  {
    // With equal lengths, the reversed position is length - position. The fade-out gain 1 - s(1 -
    // p) then equals the fade-in gain floor + s x p, because floor = 1 - s.
    const int32_t reversed = ReversedPosition(position, 1200, 1200);
    EXPECT_NEAR(FadeGain(kFadeOut, FadeProgress(reversed, 1200)), FadeGain(kFadeIn, FadeProgress(position, 1200)),
                1e-15)
      << "position " << position;
  }
  // The remaining fraction is carried onto the new length: (1200 - 600) / 1200 x 882 = 441.
  EXPECT_EQ(ReversedPosition(600, 1200, 882), 441);
  // A zero length gives position 0 rather than dividing by zero.
  EXPECT_EQ(ReversedPosition(5, 0, 0), 0);
}

} // namespace
