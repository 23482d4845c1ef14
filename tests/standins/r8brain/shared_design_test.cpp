// The filters are designed once per process and shared: by every resampler of a ratio and
// quality, at any sample rate and in both directions, from any number of threads at once; the
// filters built into the library are bit for bit those the design at run time gives.
#include "CascadeDesign.h"
#include "ResamplerProbe.h"

#include <gtest/gtest.h>

#include <barrier>
#include <memory>
#include <thread>
#include <vector>

using r8b_test::kQualityRows;
using r8b_test::noise;
using r8b_test::QualityRow;

namespace {

TEST(SharedDesign, ResamplersOfOneRatioAndQualityShareOneDesign)
{
  const QualityRow& row = kQualityRows[r8b_test::kEffectRow];
  r8b::CDSPResampler up48(48000, 192000, 8192, row.transBand, row.atten, row.phase);
  r8b::CDSPResampler down48(192000, 48000, 32768, row.transBand, row.atten, row.phase);
  r8b::CDSPResampler up44(44100, 176400, 512, row.transBand, row.atten, row.phase);
  ASSERT_NE(up48.design(), nullptr);
  EXPECT_EQ(up48.design(), down48.design());
  EXPECT_EQ(up48.design(), up44.design());

  // Another quality, another ratio or a failure state does not share it.
  const QualityRow& other = kQualityRows[0];
  r8b::CDSPResampler otherQuality(48000, 192000, 8192, other.transBand, other.atten, other.phase);
  r8b::CDSPResampler otherRatio(48000, 96000, 8192, row.transBand, row.atten, row.phase);
  r8b::CDSPResampler invalid(48000, 144000, 8192, row.transBand, row.atten, row.phase);
  EXPECT_NE(otherQuality.design(), up48.design());
  EXPECT_NE(otherRatio.design(), up48.design());
  EXPECT_EQ(invalid.design(), nullptr);
}

// For every quality row built into the library, both directions: the same latency figures and
// the same output bits from the built-in filters as from filters designed now.
TEST(SharedDesign, BuiltInFiltersGiveTheBitsOfTheDesignAtRunTime)
{
  const std::vector<double> input = noise(6000, 3);
  for (const QualityRow& row : kQualityRows)
  {
    SCOPED_TRACE(row.name);
    const bool minimum = row.phase == r8b::fprMinPhase;
    const auto builtIn = r8b::CascadeDesign::shared(4, row.transBand, row.atten, minimum);
    const auto runTime = r8b::CascadeDesign::designedAtRunTime(4, row.transBand, row.atten, minimum);
    ASSERT_NE(builtIn, runTime);
    EXPECT_EQ(builtIn->wholeDelay(), runTime->wholeDelay());
    EXPECT_EQ(builtIn->fractionalDelay(), runTime->fractionalDelay());
    for (bool up : {true, false})
    {
      r8b::CDSPResampler shared(builtIn, up, 8192);
      r8b::CDSPResampler fresh(runTime, up, 8192);
      EXPECT_EQ(shared.getInLenBeforeOutPos(0), fresh.getInLenBeforeOutPos(0));
      EXPECT_EQ(shared.getLatencyFrac(), fresh.getLatencyFrac());
      const std::vector<double> a = r8b_test::runInBlocks(shared, input, {512});
      EXPECT_FALSE(a.empty());
      EXPECT_EQ(a, r8b_test::runInBlocks(fresh, input, {512}));
    }
  }
}

// Threads building resamplers at the same moment, for a cascade no one has built yet and for
// a built-in one: one design each, and every resampler answers the same samples.
TEST(SharedDesign, FirstUseFromManyThreadsBuildsOneDesign)
{
  constexpr int kThreads = 8;
  const QualityRow builtIn = kQualityRows[r8b_test::kEffectRow];
  const QualityRow fresh = {"fresh", 11.0, 111.0, r8b::fprMinPhase};
  const std::vector<double> input = noise(2048, 5);
  std::vector<std::shared_ptr<const r8b::CascadeDesign>> designs(kThreads);
  std::vector<std::vector<double>> outputs(kThreads);
  std::barrier start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
  {
    threads.emplace_back([&, t] {
      const QualityRow& row = t % 2 == 0 ? fresh : builtIn;
      start.arrive_and_wait();
      r8b::CDSPResampler resampler(48000, 192000, 512, row.transBand, row.atten, row.phase);
      designs[t] = resampler.design();
      outputs[t] = r8b_test::runInBlocks(resampler, input, {512});
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  for (int t = 2; t < kThreads; ++t)
  {
    SCOPED_TRACE(t);
    ASSERT_NE(designs[t], nullptr);
    EXPECT_EQ(designs[t], designs[t % 2]);
    EXPECT_EQ(outputs[t], outputs[t % 2]);
  }
  EXPECT_NE(designs[0], designs[1]);
}

// Calls run through the stages in short slices: one call as long as the maximum gives the
// samples that calls of one sample give, for every cascade length.
TEST(SharedDesign, LongCallsGiveTheSamplesOfShortOnes)
{
  const QualityRow& row = kQualityRows[r8b_test::kEffectRow];
  for (int factor : {2, 8, 16})
  {
    for (bool up : {true, false})
    {
      SCOPED_TRACE(testing::Message() << factor << (up ? "x up" : "x down"));
      const int maxIn = up ? 1500 : 1500 * factor;
      const std::vector<double> input = noise(static_cast<size_t>(2 * maxIn + 37), 9);
      const double low = 44100.0;
      const double high = low * factor;
      r8b::CDSPResampler whole(up ? low : high, up ? high : low, maxIn, row.transBand, row.atten,
                               row.phase);
      r8b::CDSPResampler single(up ? low : high, up ? high : low, maxIn, row.transBand,
                                row.atten, row.phase);
      const std::vector<double> once = r8b_test::runInBlocks(whole, input, {maxIn});
      EXPECT_FALSE(once.empty());
      EXPECT_EQ(once, r8b_test::runInBlocks(single, input, {1}));
    }
  }
}

} // namespace
