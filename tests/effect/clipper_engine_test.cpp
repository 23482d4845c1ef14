// The per-sample work: drive and ceiling, the half-wave limiter with its
// lookahead ring, the saturating soft clip and the final clamp.

#include "ClipperEngine.h"
#include "PluginHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace varnook;
using namespace varnook::testing;

namespace
{

// Runs the engine over a mono signal from a cleared state.
std::vector<double> RunMono(ClipperEngine& engine, const std::vector<double>& input, int32_t mode,
                            const GainCoefficients& g)
{
  const int32_t h = ClipperEngine::RingLength(mode, 1);
  std::vector<double> out(input.size());
  const double* in[2] = {input.data(), nullptr};
  double* outs[2] = {out.data(), nullptr};
  engine.Process(in, outs, static_cast<int>(input.size()), false, mode, h, g);
  return out;
}

TEST(ClipperEngine, ClipDrivesByCeilingOverThresholdAndCutsAtTheCeiling)
{
  const GainCoefficients g = GainCoefficients::FromDecibels(-6.0, 0.0, 0.0);
  ClipperEngine engine;
  const std::vector<double> out = RunMono(engine, {0.25, 0.6, -0.6, 0.0}, kModeClip, g);
  EXPECT_NEAR(out[0], 0.498815, 1e-6);
  EXPECT_NEAR(out[0] / 0.25, 1.99526, 1e-5);
  EXPECT_EQ(out[1], 1.0);
  EXPECT_EQ(out[2], -1.0);
  EXPECT_EQ(out[3], 0.0);
}

TEST(ClipperEngine, ClipReportsTheGainItTookOffTheLoudestChannel)
{
  const GainCoefficients g = GainCoefficients::FromDecibels(0.0, 0.0, 0.0);
  ClipperEngine engine;
  const std::vector<double> left = {0.5, 2.0, -0.25};
  const std::vector<double> right = {0.5, 1.0, -4.0};
  std::vector<double> outL(3), outR(3);
  const double* in[2] = {left.data(), right.data()};
  double* out[2] = {outL.data(), outR.data()};
  EXPECT_EQ(engine.Process(in, out, 3, true, kModeClip, 1, g), 0.25);
  EXPECT_EQ(engine.Process(in, out, 1, true, kModeClip, 1, g), 1.0);
  EXPECT_EQ(engine.Process(in, out, 3, true, kModeOff, 1, g), 1.0);
}

TEST(ClipperEngine, LimitScalesEachHalfWaveSoItsPeakLandsOnTheThreshold)
{
  // Threshold 0.5 from a cleared state: the sign change at the third sample
  // scales the second and third samples by 0.5 / 0.9; those at the first and
  // fifth samples find peaks of 0.3 and scale nothing.
  GainCoefficients g = GainCoefficients::FromDecibels(0.0, 0.0, 0.0);
  g.thresholdGain = 0.5;
  ClipperEngine engine;
  RunMono(engine, {0.3, 0.3, -0.9, -0.3, 0.2}, kModeLimit, g);
  const double expected[5] = {0.3, 0.3 * 0.5 / 0.9, -0.5, -0.3, 0.2};
  for (int i = 0; i < 5; ++i)
    EXPECT_NEAR(engine.RingSample(0, i), expected[i], 1e-15) << "ring entry " << i;
  EXPECT_EQ(engine.LimiterGain(), 1.0);
  EXPECT_EQ(engine.Position(), 5);
}

TEST(ClipperEngine, LimitGivesUpAHalfWaveAsLongAsTheRing)
{
  GainCoefficients g = GainCoefficients::FromDecibels(0.0, 0.0, 0.0);
  g.thresholdGain = 0.5;
  ClipperEngine engine;
  const int32_t h = ClipperEngine::RingLength(kModeLimit, 1);
  const auto entry = [&](int32_t index) { return engine.RingSample(0, ((index % h) + h) % h); };
  // A constant above the threshold never changes sign: every h samples the
  // half-wave is given up and its samples leave the ring unscaled.
  RunMono(engine, Constant(3 * h + 5, 0.8), kModeLimit, g);
  for (int32_t i = 5; i < h; ++i)
    ASSERT_EQ(entry(i), 0.8) << "ring entry " << i;
  // The next sign change scales only what came after the last give-up (its first sample excepted).
  RunMono(engine, {-0.1}, kModeLimit, g);
  EXPECT_EQ(engine.Position(), 6);
  EXPECT_EQ(entry(5), -0.1 * 0.5 / 0.8);
  for (int32_t i = 1; i <= 4; ++i)
    EXPECT_EQ(entry(i), 0.5) << "ring entry " << i;
  EXPECT_EQ(entry(0), 0.8);
  EXPECT_EQ(entry(h - 1), 0.8);
}

TEST(ClipperEngine, KeepsRingPositionsInsideAShorterRing)
{
  GainCoefficients g = GainCoefficients::FromDecibels(0.0, 0.0, 0.0);
  ClipperEngine engine;
  const int32_t longRing = ClipperEngine::RingLength(kModeLimit, 4);
  const int32_t shortRing = ClipperEngine::RingLength(kModeLimit, 1);
  const std::vector<double> level = Constant(5000, 0.25);
  const double* in[2] = {level.data(), level.data()};
  std::vector<double> out(5000);
  double* outs[2] = {out.data(), out.data()};
  engine.Process(in, outs, 5000, true, kModeLimit, longRing, g);
  ASSERT_EQ(engine.Position(), 5000);
  engine.PrepareRing(shortRing, true);
  EXPECT_EQ(engine.Position(), 5000 % shortRing);
  engine.Process(in, outs, 10, true, kModeLimit, shortRing, g);
  EXPECT_EQ(engine.Position(), 5000 % shortRing + 10);
}

struct ShapeRow
{
  double softClipDb;
  double ceilingDb;
  double y;
  double expected;
};

TEST(ClipperEngine, SoftClipSaturatesInsteadOfFoldingBack)
{
  const ShapeRow rows[] = {
    {6.0, 0.0, 0.5, 0.7071067811865476}, // full sine: 0.5 becomes sin(pi / 4)
    {6.0, 0.0, 1.0, 1.0},
    {6.0, 0.0, 2.0, 1.0},                // beyond 1 the sine term stays at its top
    {6.0, 0.0, -3.0, -1.0},
    {3.0, 0.0, 0.25, 0.5 * std::sin(0.25 * 1.5707963267948966) + 0.5 * 0.25},
    {3.0, 0.0, 1.5, 1.0},                // 0.5 x 1 + 0.5 x 1.5 = 1.25, then the ceiling
    {0.0, -6.0, 0.75, std::exp(-6.0 * kDbToExponent)},
    {0.0, 0.0, 0.75, 0.75},
  };
  for (const ShapeRow& row : rows)
  {
    const GainCoefficients g = GainCoefficients::FromDecibels(0.0, row.ceilingDb, row.softClipDb);
    EXPECT_NEAR(ShapeSample(row.y, g, row.softClipDb > 0.0), row.expected, 1e-15)
      << "soft clip " << row.softClipDb << " dB, y " << row.y;
  }
}

TEST(ClipperEngine, ADrivenPositiveSampleNeverComesOutNegative)
{
  // Soft Clip 6 dB, Threshold -20 dB, Ceiling 0 dB: drive 10 makes 0.3 into 3.
  const GainCoefficients g = GainCoefficients::FromDecibels(-20.0, 0.0, 6.0);
  ClipperEngine engine;
  const std::vector<double> out = RunMono(engine, {0.3, -0.3, 0.05, 0.1}, kModeClip, g);
  EXPECT_EQ(out[0], 1.0);
  EXPECT_EQ(out[1], -1.0);
  EXPECT_NEAR(out[2], std::sin(0.5 * 1.5707963267948966), 1e-15);
  EXPECT_EQ(out[3], 1.0);
}

TEST(ClipperEngine, OffPassesTheSignalUnchanged)
{
  const GainCoefficients g = GainCoefficients::FromDecibels(-20.0, -10.0, 6.0);
  ClipperEngine engine;
  const std::vector<double> in = {1.5, -0.25, 0.0};
  EXPECT_EQ(RunMono(engine, in, kModeOff, g), in);
}

// Through the plug-in: the lookahead delay, whole half-waves and the final clamp.

TEST(VarnookLimit, ASingleSampleReappearsOneLookaheadLater)
{
  PluginHarness h;
  std::vector<double> impulse = Constant(4096, 0.0);
  impulse[100] = 0.75;
  const std::vector<double> out = h.Mono(impulse);
  const double drive = h.Plugin().Coefficients().driveGain;
  for (size_t i = 0; i < out.size(); ++i)
    ASSERT_EQ(out[i], i == 2148 ? 0.75 * drive : 0.0) << "frame " << i;
  EXPECT_EQ(h.Plugin().Settings().latency, 2048);
}

TEST(VarnookLimit, EveryHalfWaveOfALoudSineLandsOnTheThreshold)
{
  PluginHarness h;
  h.Set(kThreshold, -6.0);
  h.Set(kCeiling, -6.0);
  const double threshold = std::exp(-6.0 * kDbToExponent);
  const double period = 1000.3;
  const std::vector<double> in = Sine(12000, 1.0, period);
  const std::vector<double> out = h.Mono(in);
  // After the lookahead, each half-wave keeps its shape (one gain for all of
  // it) and its peak sits on the threshold.
  int start = 2048 + static_cast<int>(period);
  while (out[start] <= 0.0 || out[start - 1] > 0.0)
    ++start;
  for (int halfWaves = 0; halfWaves < 10; ++halfWaves)
  {
    const bool positive = out[start] > 0.0;
    int end = start + 1;
    while ((out[end] > 0.0) == positive)
      ++end;
    double peak = 0.0;
    const double gain = out[start + 5] / in[start + 5 - 2048];
    for (int i = start + 1; i < end; ++i)
    {
      peak = std::max(peak, std::fabs(out[i]));
      ASSERT_NEAR(out[i], in[i - 2048] * gain, 1e-12) << "frame " << i;
    }
    EXPECT_NEAR(peak, threshold, 1e-12);
    start = end;
  }
}

TEST(VarnookLimit, AConstantComesOutDelayedDrivenAndHeldAtTheCeiling)
{
  PluginHarness h;
  h.Set(kThreshold, -6.0);
  h.Set(kCeiling, -3.0);
  const GainCoefficients g = h.Plugin().Coefficients();
  for (double x : {0.2, 0.6})
  {
    const std::vector<double> out = h.Mono(Constant(3 * 2049 + 100, x));
    EXPECT_EQ(out.back(), std::min(x * g.driveGain, g.ceilingGain)) << "input " << x;
  }
}

TEST(VarnookFinalClamp, OffStillHoldsTheOutputWithinTheCeiling)
{
  PluginHarness h;
  h.SwitchTo(kModeOff);
  h.Set(kCeiling, -6.0);
  const std::vector<double> out = h.Mono({1.0, -1.0, 0.3, -0.3});
  EXPECT_NEAR(out[0], 0.501187, 1e-6);
  EXPECT_NEAR(out[1], -0.501187, 1e-6);
  EXPECT_EQ(out[2], 0.3);
  EXPECT_EQ(out[3], -0.3);
}

TEST(VarnookFinalClamp, ClipFiguresHoldThroughThePlugin)
{
  PluginHarness h;
  h.SwitchTo(kModeClip);
  h.Set(kThreshold, -6.0);
  h.Set(kCeiling, 0.0);
  const std::vector<double> out = h.Mono({0.25, 0.6});
  EXPECT_NEAR(out[0], 0.498815, 1e-6);
  EXPECT_EQ(out[1], 1.0);
}

TEST(VarnookFinalClamp, NothingTheDownSamplerReconstructsExceedsTheCeiling)
{
  // A full-scale square and a sudden full-scale burst, up-sampled, cut or
  // limited and down-sampled by the shipped 4x chain: the reconstruction
  // rings past the level it was given, and the last clamp takes that off.
  std::vector<double> square(8192);
  for (size_t i = 0; i < square.size(); ++i)
    square[i] = (i / 50) % 2 ? -1.0 : 1.0;
  std::vector<double> transient = Constant(8192, 0.0);
  std::fill(transient.begin() + 3000, transient.begin() + 3400, 1.0);
  for (int mode : {kModeClip, kModeOff, kModeLimit})
  {
    for (const std::vector<double>* in : {&square, &transient})
    {
      PluginHarness h;
      h.Set(kCeiling, -3.0);
      h.SwitchTo(mode, true);
      const double ceiling = h.Plugin().Coefficients().ceilingGain;
      const auto out = h.Stereo(*in, *in);
      double peak = 0.0;
      for (double x : out[0])
        peak = std::max(peak, std::fabs(x));
      EXPECT_EQ(peak, ceiling) << "mode " << mode << (in == &square ? ", square" : ", transient");
    }
  }
}

TEST(VarnookGainReduction, LimitReportsTheDeepestHalfWaveGainOfTheBlock)
{
  const double threshold = std::exp(-6.0 * kDbToExponent);
  struct Row
  {
    std::vector<double> left;
    std::vector<double> right;
    double expected;
  };
  const Row rows[] = {
    // The half-wave 0.5, 1.0, 0.25 ends at the sign change and is scaled to the threshold.
    {{0.5, 1.0, 0.25, -0.1}, {}, 1.0 - threshold},
    // A half-wave that has not ended yet is not counted; one below the threshold costs nothing.
    {{-0.3, 0.3, 0.9, 0.5}, {}, 0.0},
    // The deeper gain of the two channels.
    {{0.8, -0.1}, {2.0, -0.1}, 1.0 - threshold / 2.0},
  };
  for (const Row& row : rows)
  {
    PluginHarness h(iplug::kAPIAAX);
    h.Set(kThreshold, -6.0);
    if (row.right.empty())
      h.Mono(row.left);
    else
      h.Stereo(row.left, row.right);
    EXPECT_NEAR(h.Plugin().TakeGainReduction(), row.expected, 1e-15);
    EXPECT_EQ(h.Plugin().TakeGainReduction(), 0.0) << "taking the value zeroes it";
  }
}

TEST(VarnookGainReduction, ClipReportsHowMuchTheCeilingTookOff)
{
  PluginHarness h(iplug::kAPIAAX);
  h.SwitchTo(kModeClip);
  h.Set(kCeiling, 0.0);
  h.Mono({0.5, 2.0, -1.0});
  EXPECT_EQ(h.Plugin().TakeGainReduction(), 0.5);
  EXPECT_EQ(h.Plugin().TakeGainReduction(), 0.0);
  h.SwitchTo(kModeOff);
  h.Mono({0.5, 2.0, -1.0});
  EXPECT_EQ(h.Plugin().TakeGainReduction(), 0.0);
}

} // namespace
