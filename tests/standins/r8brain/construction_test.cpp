// Which rates and arguments the resampler accepts, and its failure state for the rest.
#include "ResamplerProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Arguments
{
  double source;
  double destination;
  int maxIn;
};

std::ostream& operator<<(std::ostream& os, const Arguments& a)
{
  return os << a.source << " -> " << a.destination << " max " << a.maxIn;
}

// Non-power-of-2 ratios, rates that are not positive and finite, and no room for input.
TEST(Construction, UnsupportedArgumentsGiveAnInertFailureState)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const Arguments& a :
       {Arguments{44100, 48000, 512}, Arguments{48000, 144000, 512}, Arguments{48000, 16000, 512},
        Arguments{48000, 48000 * 32.0, 512}, Arguments{0, 192000, 512},
        Arguments{-48000, -192000, 512}, Arguments{nan, 192000, 512}, Arguments{48000, inf, 512},
        Arguments{48000, 192000, 0}, Arguments{48000, 192000, -1}})
  {
    SCOPED_TRACE(a);
    r8b::CDSPResampler resampler(a.source, a.destination, a.maxIn, 10.0, 120.0, r8b::fprMinPhase);
    EXPECT_FALSE(resampler.isValid());
    double input[4] = {1, 2, 3, 4};
    double* out = nullptr;
    EXPECT_EQ(resampler.process(input, 4, out), 0);
    EXPECT_NE(out, nullptr);
    EXPECT_EQ(resampler.getMaxOutLen(4), 0);
    EXPECT_EQ(resampler.getInLenBeforeOutPos(0), 0);
  }
}

// The effect's rates at 4x both ways, and other powers of 2; the maximum output follows the ratio.
TEST(Construction, PowerOfTwoRatiosAtTheUsualRatesAreAccepted)
{
  for (double rate : {44100.0, 48000.0, 88200.0, 96000.0, 192000.0})
  {
    for (double ratio : {0.0625, 0.25, 0.5, 2.0, 4.0, 16.0})
    {
      SCOPED_TRACE(testing::Message() << rate << " x " << ratio);
      r8b::CDSPResampler resampler(rate, rate * ratio, 1000, 10.0, 120.0, r8b::fprMinPhase);
      EXPECT_TRUE(resampler.isValid());
      EXPECT_EQ(resampler.getMaxOutLen(1000), static_cast<int>(std::ceil(1000 * ratio)));
      EXPECT_EQ(resampler.getMaxOutLen(1), 1 * static_cast<int>(std::ceil(ratio)));
    }
  }
}

// Equal rates pass the samples through, with no delay.
TEST(Construction, EqualRatesPassSamplesThrough)
{
  r8b::CDSPResampler same(48000, 48000, 16);
  double input[5] = {0.5, -1.0, 0.25, 3.0, 0.0};
  double* out = nullptr;
  ASSERT_EQ(same.process(input, 5, out), 5);
  EXPECT_EQ(std::vector<double>(out, out + 5), std::vector<double>(input, input + 5));
  EXPECT_EQ(same.getInLenBeforeOutPos(0), 0);
  EXPECT_EQ(same.getLatencyFrac(), 0.0);
}

// Out-of-range quality requests are brought into range (transition band 0.5 to 45 %, attenuation
// 49 to 218 dB; not-a-number means the default) and still give a working filter.
TEST(Construction, QualityRequestsOutsideTheRangeAreClamped)
{
  struct Case
  {
    double transBand;
    double atten;
    double expectedAtten;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Case& c : {Case{1000.0, 10.0, 49.0}, Case{-3.0, 60.0, 60.0}, Case{30.0, nan, 206.91},
                        Case{nan, 400.0, 218.0}})
  {
    SCOPED_TRACE(testing::Message() << c.transBand << " % " << c.atten << " dB");
    const r8b_test::QualityRow row{"clamped", c.transBand, c.atten, r8b::fprLinearPhase};
    const std::vector<double> taps = r8b_test::upsamplerImpulseResponse(48000, 2, row);
    EXPECT_LE(r8b_test::peakGainDb(taps, 2.0, 0.25, 0.5), -c.expectedAtten);
  }
}

} // namespace
