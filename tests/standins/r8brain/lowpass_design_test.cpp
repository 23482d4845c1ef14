// The single-stage low-pass designs: attenuation met, minimum phase shortening the delay.
#include "LowpassDesign.h"
#include "RemezDesign.h"
#include "ResamplerProbe.h"
#include "Spectrum.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct DesignCase
{
  double passEdge;
  double stopEdge;
  double attenuation;
};

// Sharp and relaxed stages over the table's range of attenuations.
const DesignCase kDesignCases[] = {
    {0.2, 0.25, 80.0},  {0.225, 0.25, 120.0}, {0.245, 0.25, 180.0},
    {0.125, 0.375, 120.0}, {0.0625, 0.4375, 206.91},
};

TEST(LowpassDesign, BothPhasesMeetTheAttenuationWithTheSameMagnitude)
{
  for (const DesignCase& c : kDesignCases)
  {
    SCOPED_TRACE(testing::Message() << c.passEdge << " .. " << c.stopEdge << ", " << c.attenuation);
    const r8b::LowpassFilter linear =
        r8b::designLowpass({c.passEdge, c.stopEdge, c.attenuation, false});
    const r8b::LowpassFilter minimum =
        r8b::designLowpass({c.passEdge, c.stopEdge, c.attenuation, true});
    for (const r8b::LowpassFilter* filter : {&linear, &minimum})
    {
      EXPECT_LE(r8b_test::peakGainDb(filter->taps, 1.0, c.stopEdge, 0.5), -c.attenuation);
      // Each stage may use a few thousandths of the resampler's 0.01 dB pass-band allowance.
      EXPECT_LE(std::fabs(r8b_test::peakGainDb(filter->taps, 1.0, 0.0, c.passEdge)), 0.003);
      EXPECT_LE(std::fabs(r8b_test::minGainDb(filter->taps, 1.0, 0.0, c.passEdge)), 0.003);
    }
    // A linear-phase filter is symmetric about its middle; the minimum-phase one has its energy
    // at the start, so its delay at DC is a fraction of that.
    EXPECT_DOUBLE_EQ(linear.delay, (static_cast<double>(linear.taps.size()) - 1.0) / 2.0);
    EXPECT_LT(minimum.delay, linear.delay / 4.0);
    EXPECT_NEAR(minimum.delay, r8b::dcGroupDelay(minimum.taps), 1e-9);
  }
}

// The cepstral transform keeps the magnitude of a filter that is already minimum phase.
TEST(LowpassDesign, MinimumPhaseOfAMinimumPhaseFilterIsItself)
{
  // (1 - 0.5 z^-1)(1 + 0.25 z^-1): both zeros inside the unit circle.
  const std::vector<double> taps = {1.0, -0.25, -0.125};
  const std::vector<double> result = r8b::minimumPhase(taps, 1024, 1e-12, 3);
  for (size_t i = 0; i < taps.size(); ++i)
    EXPECT_NEAR(result[i], taps[i], 1e-9);
  // And reflects zeros from outside the circle inside: (1 - 2 z^-1) becomes 2 - z^-1.
  const std::vector<double> reflected = r8b::minimumPhase({1.0, -2.0}, 1024, 1e-12, 2);
  EXPECT_NEAR(reflected[0], 2.0, 1e-6);
  EXPECT_NEAR(reflected[1], -1.0, 1e-6);
}

} // namespace

namespace {

// The exchange levels the weighted error: the stop band's ripple over the pass band's is the
// requested ratio. Malformed requests answer nothing.
TEST(EquirippleDesign, RipplesKeepTheRequestedRatio)
{
  const std::vector<double> taps = r8b::equirippleLowpass(0.2, 0.25, 1e-3, 1e-5, 95);
  ASSERT_EQ(taps.size(), 95u);
  const double pass = std::pow(10.0, r8b_test::peakGainDb(taps, 1.0, 0.0, 0.2) / 20.0) - 1.0;
  const double stop = std::pow(10.0, r8b_test::peakGainDb(taps, 1.0, 0.25, 0.5) / 20.0);
  EXPECT_NEAR(stop / pass, 1e-2, 1e-3);

  EXPECT_TRUE(r8b::equirippleLowpass(0.2, 0.25, 1e-3, 1e-5, 94).empty());
  EXPECT_TRUE(r8b::equirippleLowpass(0.25, 0.2, 1e-3, 1e-5, 95).empty());
  EXPECT_TRUE(r8b::equirippleLowpass(0.2, 0.5, 1e-3, 1e-5, 95).empty());
}

} // namespace
