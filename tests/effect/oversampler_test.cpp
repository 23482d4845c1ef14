// The 4x oversampler: its quality table, how it builds and calls its
// resamplers, its latency, the bounds on what it hands on and the silent
// running while oversampling is off.

#include "Oversampler.h"
#include "PluginHarness.h"
#include "TrivialResampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

using namespace varnook;
using namespace varnook::testing;

namespace
{

// Each row pairs a quality index with the transition band, attenuation and phase its filters
// should get; indices 7 and -1 lie outside 0..5, and the test expects them to get the same filter
// as quality 2.
TEST(Oversampler, QualityRowsGiveTheirFilters)
{
  struct Row
  {
    int quality;
    double band, atten;
    bool minimum;
  };
  // Quality 5 is the only row that is not minimum phase, though its band and attenuation match
  // quality 4.
  const Row rows[] = {{0, 20, 80, true}, {1, 15, 96, true},   {2, 10, 120, true}, {3, 5, 150, true},
                      {4, 2, 180, true}, {5, 2, 180, false},  {7, 10, 120, true}, {-1, 10, 120, true}};
  for (const Row& row : rows)
  {
    const OversamplerQuality q = OversamplerQuality::ForQuality(row.quality);
    EXPECT_EQ(q.transitionBandPercent, row.band) << "quality " << row.quality;
    EXPECT_EQ(q.attenuationDb, row.atten) << "quality " << row.quality;
    EXPECT_EQ(q.minimumPhase, row.minimum) << "quality " << row.quality;
  }
}

// Every spec the recording factory is handed, in call order; tests clear it before Create, so its
// size counts what that one call built.
std::vector<ResamplerSpec> gBuilt;

std::unique_ptr<Resampler> RecordingFactory(const ResamplerSpec& spec)
{
  // The spec is logged and then handed to the trivial resampler, so the oversampler still gets
  // working resamplers.
  gBuilt.push_back(spec);
  return MakeTrivialResampler(spec);
}

TEST(Oversampler, BuildsAnUpAndADownSamplerPerChannel)
{
  gBuilt.clear();
  // A factor of 4 at 44.1 kHz gives the 176.4 kHz inner rate checked below; quality 5 gives the 2
  // %, 180 dB, linear-phase filter.
  const auto oversampler = Oversampler::Create(4, 5, 44100.0, 8192, RecordingFactory);
  ASSERT_TRUE(oversampler->Usable());
  // Four specs, built as an up sampler and then a down sampler for each of two channels; the
  // indexing 2 * c and 2 * c + 1 depends on that order.
  ASSERT_EQ(gBuilt.size(), 4u);
  for (int c = 0; c < 2; ++c)
  {
    const ResamplerSpec& up = gBuilt[2 * c];
    const ResamplerSpec& down = gBuilt[2 * c + 1];
    EXPECT_EQ(up.sourceRate, 44100.0);
    EXPECT_EQ(up.destinationRate, 176400.0);
    EXPECT_EQ(up.maxInputLength, 8192);
    EXPECT_EQ(down.sourceRate, 176400.0);
    EXPECT_EQ(down.destinationRate, 44100.0);
    // 32768 is 4 x 8192, the most one full base-rate block turns into after upsampling.
    EXPECT_EQ(down.maxInputLength, 32768);
    for (const ResamplerSpec* spec : {&up, &down})
    {
      EXPECT_EQ(spec->transitionBandPercent, 2.0);
      EXPECT_EQ(spec->attenuationDb, 180.0);
      EXPECT_FALSE(spec->minimumPhase);
    }
  }
  gBuilt.clear();
  // A factor of 1 leaves the oversampler unusable and builds no resampler at all.
  EXPECT_FALSE(Oversampler::Create(1, 2, 48000.0, 8192, RecordingFactory)->Usable());
  EXPECT_TRUE(gBuilt.empty());
}

// A resampler with a chosen start-up and fractional latency that answers ratio x input samples.
struct Delays
{
  // Input samples a resampler takes before its first output, and the fractional part of its delay,
  // for each direction.
  int upIn;
  double upFrac;
  int downIn;
  double downFrac;
};
// FixedDelayResampler reads this each time it is asked, so setting it before Create sets the
// latency of the next oversampler.
Delays gDelays;

class FixedDelayResampler final : public Resampler
{
public:
  // The direction follows from the two rates; the output buffer holds four times the longest input
  // plus four, so any count Process returns fits it.
  explicit FixedDelayResampler(const ResamplerSpec& spec)
    : mUp(spec.destinationRate > spec.sourceRate)
    , mOutput(static_cast<size_t>(spec.maxInputLength) * 4 + 4, 0.0)
  {
  }
  int Process(double*, int length, double*& output) override
  {
    output = mOutput.data();
    // Only the counts matter here, so Process writes nothing, and the buffer stays zero.
    return mUp ? length * 4 : length / 4;
  }
  int InputLengthBeforeOutput() const override { return mUp ? gDelays.upIn : gDelays.downIn; }
  double LatencyFraction() const override { return mUp ? gDelays.upFrac : gDelays.downFrac; }
  int MaxOutputLength(int length) const override { return mUp ? length * 4 : length / 4 + 1; }
  void Clear() override {}

private:
  bool mUp;
  std::vector<double> mOutput;
};

std::unique_ptr<Resampler> FixedDelayFactory(const ResamplerSpec& spec)
{
  return std::make_unique<FixedDelayResampler>(spec);
}

// Latency is upIn + upFrac + (downIn + downFrac) / 4, rounded: 3 + 5 / 4 = 4.25 gives 4, 2.5 gives
// 3, 10.25 + 1.5 = 11.75 gives 12, and 7.9 + 0.275 = 8.175 gives 8.
TEST(Oversampler, LatencyIsTheUpDelayPlusAQuarterOfTheDownDelayRounded)
{
  struct Row
  {
    Delays delays;
    int32_t expected;
  };
  const Row rows[] = {
    {{3, 0.0, 5, 0.0}, 4},     // the trivial resamplers: 4.25
    {{2, 0.5, 0, 0.0}, 3},     // halves round away from zero
    {{10, 0.25, 6, 0.0}, 12},  // 11.75
    {{7, 0.9, 1, 0.1}, 8},     // 8.175
  };
  for (const Row& row : rows)
  {
    gDelays = row.delays;
    EXPECT_EQ(Oversampler::Create(4, 2, 48000.0, 64, FixedDelayFactory)->Latency(), row.expected);
  }
}

// The delay of a slow sine (a whole number of samples per period) through a
// channel's chain, in base-rate samples, from its phase over whole periods;
// also answers whether every block came back whole.
double MeasuredChainDelay(Oversampler& oversampler, int period, bool& whole)
{
  constexpr int kBlock = 512;
  const std::vector<double> in = Sine(48 * kBlock, 0.5, period);
  std::vector<double> out;
  std::vector<double> work(static_cast<size_t>(kBlock) * 4);
  whole = true;
  for (size_t start = 0; start < in.size(); start += kBlock)
  {
    double* up = nullptr;
    // The upsampled samples are copied into a buffer the test owns before Downsample reads them.
    const int m = oversampler.Upsample(0, in.data() + start, kBlock, up);
    std::copy(up, up + m, work.begin());
    const double* down = nullptr;
    const int k = oversampler.Downsample(0, work.data(), m, down);
    // whole stays true only if every 512-frame block comes back as exactly 512 frames.
    whole = whole && k == kBlock;
    out.insert(out.end(), down, down + k);
  }
  double sinPart = 0.0;
  double cosPart = 0.0;
  const double w = 2.0 * std::numbers::pi / period;
  // The first quarter is skipped so the start-up is left out, and the sum runs over whole periods
  // so the sine and cosine sums don't mix.
  const size_t start = out.size() / 4;
  const size_t periods = (out.size() - start) / static_cast<size_t>(period);
  for (size_t i = start; i < start + periods * static_cast<size_t>(period); ++i)
  {
    sinPart += out[i] * std::sin(w * static_cast<double>(i));
    cosPart += out[i] * std::cos(w * static_cast<double>(i));
  }
  // For out[i] = A sin(w (i - d)), sinPart is proportional to cos(wd) and cosPart to -sin(wd), so
  // atan2 gives -wd; this is only correct while the delay is less than half a period.
  return -std::atan2(cosPart, sinPart) / w;
}

TEST(Oversampler, AfterClearingTheShippedChainDelaysByItsLatencyFromTheFirstSample)
{
  // Cleared, the chain acts as if it had heard only silence: every block
  // comes back whole, and a slow sine comes out the reported latency later.
  for (double rate : {44100.0, 48000.0, 96000.0})
  {
    const auto oversampler = Oversampler::Create(4, 2, rate, 512, MakeR8bResampler);
    ASSERT_TRUE(oversampler->Usable());
    // Audio with a period of 7.3 samples fills the chain's memory with sound, which Clear must
    // erase before the measurement starts.
    const std::vector<double> noise = Sine(512, 0.9, 7.3);
    double* up = nullptr;
    oversampler->Upsample(0, noise.data(), 512, up);
    oversampler->Clear();
    bool whole = false;
    const double delay = MeasuredChainDelay(*oversampler, 960, whole);
    EXPECT_TRUE(whole) << rate << " Hz";
    // The latency must exceed 2, so a near-zero latency can't pass the one-sample match by chance.
    EXPECT_GT(oversampler->Latency(), 2) << rate << " Hz";
    EXPECT_NEAR(delay, oversampler->Latency(), 1.0) << rate << " Hz";
  }
}

TEST(Oversampler, TheShippedResamplerIsNotBuiltForRatesItCannotConvert)
{
  ResamplerSpec unsupported;
  // The default spec builds (see the next line), so only the changed destination rate turns this
  // spec down.
  unsupported.destinationRate = 44100.0;  // 48 kHz to 44.1 kHz: not a power-of-two ratio
  EXPECT_EQ(MakeR8bResampler(unsupported), nullptr);
  EXPECT_NE(MakeR8bResampler(ResamplerSpec()), nullptr);
}

// A resampler that answers far more samples than it was given and than any buffer holds.
class GreedyResampler final : public Resampler
{
public:
  // Each call answers 1 << 20 samples of 0.5, far more than any block the oversampler hands on.
  explicit GreedyResampler(const ResamplerSpec&) : mOutput(1 << 20, 0.5) {}
  int Process(double*, int, double*& output) override
  {
    output = mOutput.data();
    return static_cast<int>(mOutput.size());
  }
  int InputLengthBeforeOutput() const override { return 0; }
  double LatencyFraction() const override { return 0.0; }
  int MaxOutputLength(int) const override { return static_cast<int>(mOutput.size()); }
  void Clear() override {}

private:
  std::vector<double> mOutput;
};

std::unique_ptr<Resampler> GreedyFactory(const ResamplerSpec& spec)
{
  return std::make_unique<GreedyResampler>(spec);
}

TEST(Oversampler, CountsNeverExceedTheBuffersTheyAreCopiedInto)
{
  const auto oversampler = Oversampler::Create(4, 2, 48000.0, 64, GreedyFactory);
  const std::vector<double> in(64, 0.25);
  double* up = nullptr;
  // Even though the resampler answers a million samples, 64 frames come back as 4 x 64 = 256, and
  // 256 go down to 64.
  EXPECT_EQ(oversampler->Upsample(0, in.data(), 64, up), 256);
  std::vector<double> work(256, 0.0);
  const double* down = nullptr;
  EXPECT_EQ(oversampler->Downsample(0, work.data(), 256, down), 64);
  // A request for 1000 frames with a maximum block of 64 still answers 256, so the input length is
  // also held to the maximum block.
  EXPECT_EQ(oversampler->Upsample(1, in.data(), 1000, up), 256);
}

// A factory that builds nothing, so the plug-in never gets resamplers.
std::unique_ptr<Resampler> NoResampler(const ResamplerSpec&)
{
  return nullptr;
}

TEST(VarnookOversampling, WithoutUsableResamplersOversampleOnRunsAtTheBaseRate)
{
  PluginHarness h(iplug::kVariantApi, NoResampler);
  EXPECT_EQ(h.Plugin().OversamplerLatency(), 0);
  h.Set(kCeiling, 0.0);
  h.SwitchTo(kModeClip, true);
  ASSERT_TRUE(h.Plugin().Settings().oversampling);
  EXPECT_EQ(h.Plugin().GetLatency(), 0);
  // With a ceiling of 0 dB, Clip clamps 2.0 to 1.0 and passes the other samples at the base rate
  // with no delay.
  EXPECT_EQ(h.Mono({0.5, -0.25, 2.0}), (std::vector<double>{0.5, -0.25, 1.0}));
}

TEST(VarnookOversampling, AGreedyResamplerCannotOverrunThePlugin)
{
  // The resamplers answer far more than a block: the plug-in takes one
  // block's worth (the resampler's 0.5 everywhere) and writes nothing past it.
  PluginHarness h(iplug::kVariantApi, GreedyFactory);
  h.Set(kCeiling, 0.0);
  h.SwitchTo(kModeClip, true);
  constexpr int kFrames = 512;
  // 64 canary samples after each block; any write past kFrames would overwrite them.
  constexpr int kGuard = 64;
  const double canary = -123.0;
  std::vector<double> in[2] = {Constant(kFrames, 0.1), Constant(kFrames, 0.1)};
  std::vector<double> out[2] = {Constant(kFrames + kGuard, canary), Constant(kFrames + kGuard, canary)};
  double* inputs[2] = {in[0].data(), in[1].data()};
  double* outputs[2] = {out[0].data(), out[1].data()};
  h.Plugin().ProcessBlock(inputs, 2, outputs, 2, kFrames);
  for (int c = 0; c < 2; ++c)
  {
    for (int i = 0; i < kFrames + kGuard; ++i)
      ASSERT_EQ(out[c][i], i < kFrames ? 0.5 : canary) << "channel " << c << ", frame " << i;
  }
}

// Runs blocks through channel 0; zeros go through RunSilent when silent is set, else through the chain itself.
std::vector<double> RunChain(Oversampler& oversampler, const std::vector<std::vector<double>>& blocks,
                             const std::vector<bool>& silent)
{
  std::vector<double> result;
  std::vector<double> work(static_cast<size_t>(oversampler.MaxBlock()) * 4);
  for (size_t b = 0; b < blocks.size(); ++b)
  {
    const int n = static_cast<int>(blocks[b].size());
    if (silent[b])
    {
      // RunSilent moves channel 0's state on as if n zeros had passed through, and adds no output
      // to result.
      oversampler.RunSilent(0, n);
      continue;
    }
    double* up = nullptr;
    const int m = oversampler.Upsample(0, blocks[b].data(), n, up);
    std::copy(up, up + m, work.begin());
    const double* down = nullptr;
    const int k = oversampler.Downsample(0, work.data(), m, down);
    result.insert(result.end(), down, down + k);
  }
  return result;
}

TEST(Oversampler, RunningSilentKeepsTheChainAsIfItHadHeardTheSilence)
{
  for (ResamplerFactory factory : {MakeTrivialResampler, MakeR8bResampler})
  {
    const auto skipping = Oversampler::Create(4, 2, 48000.0, 512, factory);
    const auto feeding = Oversampler::Create(4, 2, 48000.0, 512, factory);
    // If SilenceLength were zero, the silent blocks could not be skipped at all.
    ASSERT_GT(skipping->SilenceLength(), 0) << "the chain's memory is known, so silence is skipped";

    std::vector<std::vector<double>> blocks;
    std::vector<bool> silent;
    for (int b = 0; b < 40; ++b)
    {
      // Blocks 3 to 36 are silent, so the sine starts again for the last three blocks, 37 to 39.
      const bool quiet = b >= 3 && b < 37;
      blocks.push_back(quiet ? Constant(512, 0.0) : Sine(512, 0.8, 37.0 + b));
      silent.push_back(quiet);
    }
    const std::vector<double> skipped = RunChain(*skipping, blocks, silent);
    const std::vector<double> fed = RunChain(*feeding, blocks, std::vector<bool>(blocks.size(), false));
    // The fed chain also returns the silent blocks' output; compare the blocks after them.
    ASSERT_GE(fed.size(), skipped.size());
    // The fed chain also returned the 34 silent blocks, so the two outputs differ in length; only
    // the last three blocks of each are compared.
    const std::vector<double> fedTail(fed.end() - 3 * 512, fed.end());
    const std::vector<double> skippedTail(skipped.end() - 3 * 512, skipped.end());
    for (size_t i = 0; i < fedTail.size(); ++i)
      ASSERT_NEAR(skippedTail[i], fedTail[i], 1e-12) << "sample " << i;
  }
}

TEST(Oversampler, ResetLeavesItUnusable)
{
  const auto oversampler = Oversampler::Create(4, 2, 48000.0, 64, MakeTrivialResampler);
  // A latency of 4 comes from the trivial resamplers' 4.25, rounded.
  ASSERT_EQ(oversampler->Latency(), 4);
  oversampler->Reset();
  EXPECT_FALSE(oversampler->Usable());
  EXPECT_EQ(oversampler->Latency(), 0);
}

TEST(VarnookOversampling, TheOversampledPathDelaysByTheReportedLatency)
{
  // Clip at unity drive, well below the ceiling: the oversampled path is the
  // resampling chain alone. A slow sine shows its delay as a phase shift.
  PluginHarness h;
  h.Set(kCeiling, 0.0);
  h.SwitchTo(kModeClip, true);
  const double period = 960.0;
  const std::vector<double> in = Sine(48000, 0.5, period);
  const std::vector<double> out = h.Mono(in);
  double sinPart = 0.0;
  double cosPart = 0.0;
  const double w = 2.0 * std::numbers::pi / period;
  // Starting at 9600 skips ten periods of start-up; the 38400 samples that remain are exactly 40
  // periods of 960.
  for (int i = 9600; i < 48000; ++i)
  {
    sinPart += out[i] * std::sin(w * i);
    cosPart += out[i] * std::cos(w * i);
  }
  const double delay = -std::atan2(cosPart, sinPart) / w;
  EXPECT_NEAR(delay, h.Plugin().OversamplerLatency(), 1.0);
  // In Clip mode the plug-in reports only the oversampler's latency.
  EXPECT_EQ(h.Plugin().GetLatency(), h.Plugin().OversamplerLatency());
}

} // namespace
