// The delays the resamplers report against the delays measured on low-frequency sines.
#include "ResamplerProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using r8b_test::kQualityRows;
using r8b_test::QualityRow;

namespace {

// A low frequency, in cycles per base-rate sample, where every row's phase delay equals its
// delay at DC to within a twentieth of a sample (pass-band ripple makes a minimum-phase filter's
// delay wander slightly with frequency).
constexpr double kProbe = 0.002;

// The delay, in samples, of a fitted sine of frequency f against sin(2 pi f n).
double delayOf(const r8b_test::SineFit& fit, double f)
{
  // sin(2 pi f (n - d)) = cos(2 pi f n - 2 pi f d - pi / 2).
  double phase = -fit.phase[0] - std::numbers::pi / 2.0;
  phase = std::remainder(phase, 2.0 * std::numbers::pi);
  return phase / (2.0 * std::numbers::pi * f);
}

class FractionalLatency : public ::testing::TestWithParam<QualityRow>
{
};

// After the start-up, up-sampler output j stands for input time (j - getLatencyFrac()) / 4.
TEST_P(FractionalLatency, IsWhatRemainsInTheUpsamplerOutput)
{
  const QualityRow& row = GetParam();
  r8b::CDSPResampler up(48000, 192000, 8192, row.transBand, row.atten, row.phase);
  const std::vector<double> out = r8b_test::runInBlocks(up, r8b_test::sine(kProbe, 12000), {512});
  const double f = kProbe / 4.0;
  const r8b_test::SineFit fit =
      r8b_test::fitSines(out, 4 * 3000, static_cast<int>(out.size()), {f});
  EXPECT_NEAR(delayOf(fit, f), up.getLatencyFrac(), 0.05);
}

// After the start-up, down-sampler output j stands for input time 4 (j - getLatencyFrac()).
TEST_P(FractionalLatency, IsWhatRemainsInTheDownsamplerOutput)
{
  const QualityRow& row = GetParam();
  r8b::CDSPResampler down(192000, 48000, 32768, row.transBand, row.atten, row.phase);
  const std::vector<double> out =
      r8b_test::runInBlocks(down, r8b_test::sine(kProbe / 4.0, 4 * 12000), {2048});
  const r8b_test::SineFit fit = r8b_test::fitSines(out, 3000, static_cast<int>(out.size()), {kProbe});
  EXPECT_NEAR(delayOf(fit, kProbe), down.getLatencyFrac(), 0.05);
}

INSTANTIATE_TEST_SUITE_P(AllRows, FractionalLatency, ::testing::ValuesIn(kQualityRows),
                         [](const auto& info) { return std::string(info.param.name); });

struct ChainCase
{
  double rate;
  int row;
};

void PrintTo(const ChainCase& c, std::ostream* os)
{
  *os << kQualityRows[c.row].name << " at " << c.rate;
}

class ChainLatency : public ::testing::TestWithParam<ChainCase>
{
};

// The effect's chain (4x up, 4x down, 512-sample blocks) delays a very low sine (its period
// longer than twice the longest chain delay) by lround(Uin + Ufrac + (Din + Dfrac) / 4) samples,
// within one.
TEST_P(ChainLatency, ReportedLatencyMatchesTheMeasuredDelay)
{
  const double rate = GetParam().rate;
  const QualityRow& row = kQualityRows[GetParam().row];
  r8b::CDSPResampler up(rate, 4 * rate, 8192, row.transBand, row.atten, row.phase);
  r8b::CDSPResampler down(4 * rate, rate, 32768, row.transBand, row.atten, row.phase);
  const long reported = std::lround(up.getInLenBeforeOutPos(0) + up.getLatencyFrac() +
                                    (down.getInLenBeforeOutPos(0) + down.getLatencyFrac()) / 4.0);

  const int length = 40 * 512;
  const double probe = 0.0002;
  const std::vector<double> input = r8b_test::sine(probe, length);
  // The host's output stream: each block's output placed at the end of the block, so that the
  // samples missing during the start-up come first, as silence.
  std::vector<double> output(static_cast<size_t>(length), 0.0);
  for (int start = 0; start < length; start += 512)
  {
    std::vector<double> block(input.begin() + start, input.begin() + start + 512);
    double* upOut = nullptr;
    const int upCount = up.process(block.data(), 512, upOut);
    double* downOut = nullptr;
    const int count = down.process(upOut, upCount, downOut);
    ASSERT_LE(count, 512);
    std::copy(downOut, downOut + count, output.begin() + start + 512 - count);
  }
  const r8b_test::SineFit fit = r8b_test::fitSines(output, length / 2, length, {probe});
  const double measured = delayOf(fit, probe);
  EXPECT_LE(std::fabs(static_cast<double>(reported) - measured), 1.0)
      << "reported " << reported << ", measured " << measured;
}

const ChainCase kChainCases[] = {
    {44100, r8b_test::kEffectRow}, {48000, r8b_test::kEffectRow},  {88200, r8b_test::kEffectRow},
    {96000, r8b_test::kEffectRow}, {192000, r8b_test::kEffectRow}, {48000, 0},
    {48000, 1},                    {48000, 3},                     {48000, 4},
    {48000, 5},
};

INSTANTIATE_TEST_SUITE_P(RatesAndRows, ChainLatency, ::testing::ValuesIn(kChainCases),
                         [](const auto& info) {
                           return std::string(kQualityRows[info.param.row].name) + "_" +
                                  std::to_string(static_cast<int>(info.param.rate));
                         });

} // namespace
