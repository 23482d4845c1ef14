// The frequency response of the filters the resamplers run, recovered from their impulse
// responses through process(), and sines through process() for the row the effect uses.
#include "ResamplerProbe.h"

#include <gtest/gtest.h>

#include <cmath>

using r8b_test::kQualityRows;
using r8b_test::QualityRow;

namespace {

constexpr double kRate = 48000.0;

double toDb(double gain)
{
  return 20.0 * std::log10(gain);
}

class QualityRowResponse : public ::testing::TestWithParam<QualityRow>
{
};

// At the 4x rate the base-rate Nyquist frequency is 0.125 cycles per sample.
TEST_P(QualityRowResponse, UpsamplerStopsAboveBaseNyquistAndIsFlatBelow)
{
  const QualityRow& row = GetParam();
  const std::vector<double> taps = r8b_test::upsamplerImpulseResponse(kRate, 4, row);
  // Zero-stuffing leaves a quarter of the level: the interpolation filter's DC gain is 4.
  EXPECT_LE(r8b_test::peakGainDb(taps, 4.0, 0.125, 0.5), -row.atten);
  EXPECT_LE(r8b_test::peakGainDb(taps, 4.0, 0.0, 0.8 * 0.125), 0.01);
  EXPECT_GE(r8b_test::minGainDb(taps, 4.0, 0.0, 0.8 * 0.125), -0.01);
}

TEST_P(QualityRowResponse, DownsamplerStopsAboveBaseNyquistAndIsFlatBelow)
{
  const QualityRow& row = GetParam();
  const std::vector<double> taps = r8b_test::downsamplerImpulseResponse(kRate, 4, row);
  EXPECT_LE(r8b_test::peakGainDb(taps, 1.0, 0.125, 0.5), -row.atten);
  EXPECT_LE(r8b_test::peakGainDb(taps, 1.0, 0.0, 0.8 * 0.125), 0.01);
  EXPECT_GE(r8b_test::minGainDb(taps, 1.0, 0.0, 0.8 * 0.125), -0.01);
}

INSTANTIATE_TEST_SUITE_P(AllRows, QualityRowResponse, ::testing::ValuesIn(kQualityRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Ratios other than the effect's are built the same way and meet the same figures.
TEST(OtherFactorResponse, TwoAndEightTimesMeetTheEffectRow)
{
  const QualityRow& row = kQualityRows[r8b_test::kEffectRow];
  for (int factor : {2, 8})
  {
    SCOPED_TRACE(factor);
    const double baseNyquist = 0.5 / factor;
    const std::vector<double> up = r8b_test::upsamplerImpulseResponse(kRate, factor, row);
    EXPECT_LE(r8b_test::peakGainDb(up, factor, baseNyquist, 0.5), -row.atten);
    EXPECT_LE(r8b_test::peakGainDb(up, factor, 0.0, 0.8 * baseNyquist), 0.01);
    EXPECT_GE(r8b_test::minGainDb(up, factor, 0.0, 0.8 * baseNyquist), -0.01);
    const std::vector<double> down = r8b_test::downsamplerImpulseResponse(kRate, factor, row);
    EXPECT_LE(r8b_test::peakGainDb(down, 1.0, baseNyquist, 0.5), -row.atten);
    EXPECT_LE(r8b_test::peakGainDb(down, 1.0, 0.0, 0.8 * baseNyquist), 0.01);
    EXPECT_GE(r8b_test::minGainDb(down, 1.0, 0.0, 0.8 * baseNyquist), -0.01);
  }
}

// Sines through the effect's 4x up-sampler: the tone keeps its level, its images (around 1 and
// 2 times the base rate) stay 120 dB down. Frequencies in cycles per base-rate sample.
TEST(EffectRowSines, UpsamplerKeepsTonesAndSuppressesImages)
{
  const QualityRow& row = kQualityRows[r8b_test::kEffectRow];
  for (double f : {0.01, 0.2, 0.4, 0.45})
  {
    SCOPED_TRACE(f);
    r8b::CDSPResampler up(kRate, 4 * kRate, 8192, row.transBand, row.atten, row.phase);
    const std::vector<double> out = r8b_test::runInBlocks(up, r8b_test::sine(f, 6000), {512});
    const r8b_test::SineFit fit = r8b_test::fitSines(
        out, 4000, static_cast<int>(out.size()),
        {f / 4.0, (1.0 - f) / 4.0, (1.0 + f) / 4.0, (2.0 - f) / 4.0});
    if (f <= 0.4)
    {
      EXPECT_NEAR(toDb(fit.amplitude[0]), 0.0, 0.01);
    }
    for (int image = 1; image < 4; ++image)
      EXPECT_LE(toDb(fit.amplitude[image]), -row.atten) << "image " << image;
    EXPECT_LE(toDb(fit.residualRms), -row.atten);
  }
}

// Sines at the 4x rate through the effect's down-sampler: pass-band tones keep their level, tones
// above the base-rate Nyquist frequency alias 120 dB down. Frequencies in cycles per base-rate
// sample.
TEST(EffectRowSines, DownsamplerKeepsPassBandAndSuppressesAliases)
{
  const QualityRow& row = kQualityRows[r8b_test::kEffectRow];
  struct Case
  {
    double frequency;
    double alias; // where it lands at the base rate
    bool passes;
  };
  for (const Case& c : {Case{0.01, 0.01, true}, Case{0.2, 0.2, true}, Case{0.4, 0.4, true},
                        Case{0.53, 0.47, false}, Case{0.75, 0.25, false}, Case{1.3, 0.3, false},
                        Case{1.9, 0.1, false}})
  {
    SCOPED_TRACE(c.frequency);
    r8b::CDSPResampler down(4 * kRate, kRate, 32768, row.transBand, row.atten, row.phase);
    const std::vector<double> out =
        r8b_test::runInBlocks(down, r8b_test::sine(c.frequency / 4.0, 4 * 6000), {2048});
    const r8b_test::SineFit fit =
        r8b_test::fitSines(out, 1000, static_cast<int>(out.size()), {c.alias});
    if (c.passes)
    {
      EXPECT_NEAR(toDb(fit.amplitude[0]), 0.0, 0.01);
      EXPECT_LE(toDb(fit.residualRms), -row.atten);
    }
    else
    {
      EXPECT_LE(toDb(fit.amplitude[0]), -row.atten);
      EXPECT_LE(toDb(fit.residualRms), -row.atten);
    }
  }
}

} // namespace
