// How process() streams: counts per call, start-up, state kept between calls, clear().
#include "ResamplerProbe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

using r8b_test::kQualityRows;
using r8b_test::noise;
using r8b_test::QualityRow;

namespace {

constexpr double kRate = 48000.0;

struct Direction
{
  const char* name;
  bool up;
  int maxIn;
  std::vector<int> blockSizes; // call lengths, varying; all within maxIn
};

void PrintTo(const Direction& direction, std::ostream* os)
{
  *os << direction.name;
}

const Direction kDirections[] = {
    {"Up", true, 8192, {1, 7, 512, 8192, 3, 4096, 1, 2, 5000, 64}},
    {"Down", false, 32768, {1, 7, 512, 32768, 3, 4096, 1, 2, 5000, 8, 2048}},
};

std::unique_ptr<r8b::CDSPResampler> make(const Direction& direction, const QualityRow& row)
{
  return std::make_unique<r8b::CDSPResampler>(direction.up ? kRate : 4 * kRate,
                                              direction.up ? 4 * kRate : kRate, direction.maxIn,
                                              row.transBand, row.atten, row.phase);
}

// The effect's row (minimum phase, short start-up) and the linear-phase row (long start-up).
const QualityRow kRowsUnderTest[] = {kQualityRows[r8b_test::kEffectRow], kQualityRows[5]};

class Streaming : public ::testing::TestWithParam<std::tuple<Direction, QualityRow>>
{
protected:
  const Direction& direction() const { return std::get<0>(GetParam()); }
  const QualityRow& row() const { return std::get<1>(GetParam()); }
};

// Output position j can be answered once getInLenBeforeOutPos(j) samples have been consumed and
// one more arrives, so after T samples exactly the positions with getInLenBeforeOutPos(j) < T
// have been answered. After the start-up an up-sampler answers 4 outputs per input, and a
// down-sampler one per 4 inputs whenever the calls keep to whole groups of 4.
TEST_P(Streaming, CountsFollowTheInputLengthsAndStayWithinTheMaximum)
{
  auto resampler = make(direction(), row());
  std::vector<double> block(static_cast<size_t>(direction().maxIn), 0.25);
  long long consumed = 0;
  long long answered = 0;
  int nextPosition = 0; // first position not yet due
  for (int round = 0; round < 3; ++round)
  {
    for (int length : direction().blockSizes)
    {
      SCOPED_TRACE(testing::Message() << "length " << length << " after " << consumed);
      double* out = nullptr;
      const int count = resampler->process(block.data(), length, out);
      ASSERT_NE(out, nullptr);
      EXPECT_LE(count, resampler->getMaxOutLen(length));
      const bool started = answered > 0;
      if (started && direction().up)
      {
        EXPECT_EQ(count, 4 * length);
      }
      if (started && !direction().up && consumed % 4 == 0 && length % 4 == 0)
      {
        EXPECT_EQ(count, length / 4);
      }
      consumed += length;
      answered += count;
      while (resampler->getInLenBeforeOutPos(nextPosition) < consumed)
        ++nextPosition;
      EXPECT_EQ(answered, nextPosition);
    }
  }
}

// Processing a signal in one call or in many calls of varying length gives the same samples.
TEST_P(Streaming, SplittingTheInputChangesNoOutputSample)
{
  const std::vector<double> input = noise(direction().up ? 12000 : 40000, 7);
  auto whole = make(direction(), row());
  auto pieces = make(direction(), row());
  const std::vector<double> once = r8b_test::runInBlocks(*whole, input, {direction().maxIn});
  const std::vector<double> split =
      r8b_test::runInBlocks(*pieces, input, {1, 3, 64, 7, 1000, 2, 4096});
  ASSERT_EQ(once.size(), split.size());
  EXPECT_EQ(once, split);
}

// clear() forgets the past: what follows is what a new resampler would answer.
TEST_P(Streaming, ClearReturnsToTheStateAfterConstruction)
{
  const std::vector<double> first = noise(direction().up ? 3001 : 12003, 11);
  const std::vector<double> second = noise(direction().up ? 3000 : 12000, 12);
  auto used = make(direction(), row());
  r8b_test::runInBlocks(*used, first, {777});
  used->clear();
  auto fresh = make(direction(), row());
  EXPECT_EQ(r8b_test::runInBlocks(*used, second, {512}),
            r8b_test::runInBlocks(*fresh, second, {512}));
}

INSTANTIATE_TEST_SUITE_P(
    EffectAndLinearRows, Streaming,
    ::testing::Combine(::testing::ValuesIn(kDirections), ::testing::ValuesIn(kRowsUnderTest)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// The effect's chain: 4x up, then 4x down of whatever the up-sampler answered. After its
// start-up of getInLenBeforeOutPos(0) + down's getInLenBeforeOutPos(0) / 4 samples, every call
// answers as many samples as it was given, whatever the block lengths.
TEST(EffectChain, AnswersOneSamplePerInputAfterItsStartUp)
{
  const QualityRow& row = kQualityRows[r8b_test::kEffectRow];
  r8b::CDSPResampler up(kRate, 4 * kRate, 8192, row.transBand, row.atten, row.phase);
  r8b::CDSPResampler down(4 * kRate, kRate, 32768, row.transBand, row.atten, row.phase);
  const long long startUp = up.getInLenBeforeOutPos(0) + down.getInLenBeforeOutPos(0) / 4;
  std::vector<double> block(8192, 0.5);
  long long consumed = 0;
  long long answered = 0;
  for (int length : {1, 2, 5, 512, 8192, 1, 333, 64, 8192, 7})
  {
    double* upOut = nullptr;
    const int upCount = up.process(block.data(), length, upOut);
    double* downOut = nullptr;
    const int count = down.process(upOut, upCount, downOut);
    consumed += length;
    answered += count;
    EXPECT_EQ(answered, std::max(0LL, consumed - startUp)) << "after " << consumed;
  }
}

// Malformed calls answer nothing and leave op0 pointing at valid memory; a call longer than the
// maximum consumes only the maximum.
TEST(ProcessArguments, MalformedCallsAnswerNothingAndLongCallsAreCut)
{
  r8b::CDSPResampler up(kRate, 4 * kRate, 64, 10.0, 120.0, r8b::fprMinPhase);
  std::vector<double> block(200, 0.1);
  double* out = nullptr;
  EXPECT_EQ(up.process(nullptr, 10, out), 0);
  EXPECT_NE(out, nullptr);
  EXPECT_EQ(up.process(block.data(), 0, out), 0);
  EXPECT_EQ(up.process(block.data(), -5, out), 0);

  // Nothing was consumed so far: a 200-sample call takes 64.
  const int count = up.process(block.data(), 200, out);
  EXPECT_EQ(count, 4 * (64 - up.getInLenBeforeOutPos(0)));
  EXPECT_EQ(up.getMaxOutLen(200), up.getMaxOutLen(64));
  EXPECT_EQ(up.process(block.data(), 200, out), 4 * 64);
}

} // namespace
