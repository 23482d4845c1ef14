/*
 * Oversamples two channels with a pair of factory-built resamplers per channel. Upsample copies a
 * block into the channel's own input buffer and raises its rate, the caller works on the result in
 * place, and Downsample brings it back down. Create runs Init when the factor is above 1; Init
 * sizes the buffers, derives the latency from channel 0's resamplers and measures how many silent
 * samples flush both filters. Clear and RunSilent feed zeros through a chain and count them per
 * channel, and Upsample resets that count. Reset undoes Init.
 */
#include "Oversampler.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace varnook
{
namespace
{

// Silent input a resampler must show after its last non-zero output before its memory counts as measured.
constexpr int32_t kQuietWindow = 4096;
// The longest impulse response measured; a resampler ringing longer is never skipped.
constexpr int32_t kMaxMemory = 1 << 16;

} // namespace

OversamplerQuality OversamplerQuality::ForQuality(int quality)
{
  switch (quality)
  {
  case 0:
    return {20.0, 80.0, true};
  case 1:
    return {15.0, 96.0, true};
  case 3:
    return {5.0, 150.0, true};
  case 4:
    return {2.0, 180.0, true};
  case 5:
    return {2.0, 180.0, false};
  default:
    return {10.0, 120.0, true};
  }
}

// A negative maxBlock is held at 0, so every buffer size and clamp below stays non-negative. No
// resampler exists until Init runs.
Oversampler::Oversampler(int factor, int quality, double sampleRate, int maxBlock, ResamplerFactory factory)
  : mFactor(factor)
  , mQuality(quality)
  , mSampleRate(sampleRate)
  , mMaxBlock(std::max(0, maxBlock))
  , mFactory(factory)
{
}

std::unique_ptr<Oversampler> Oversampler::Create(int factor, int quality, double sampleRate, int maxBlock,
                                                 ResamplerFactory factory)
{
  std::unique_ptr<Oversampler> oversampler(new (std::nothrow)
                                             Oversampler(factor, quality, sampleRate, maxBlock, factory));
  // With a factor of 1 or less no resampler is built, so Usable answers false and Upsample and
  // Downsample answer 0.
  if (oversampler && factor > 1)
    oversampler->Init();
  return oversampler;
}

void Oversampler::Init()
{
  const OversamplerQuality q = OversamplerQuality::ForQuality(mQuality);
  const double oversampledRate = mFactor * mSampleRate;
  for (int c = 0; c < kChannels; ++c)
  {
    // The down-sampler takes the up-sampler's whole output, so its longest input is mMaxBlock
    // times the factor, for example 8192 x 4 = 32768.
    mUp[c] = mFactory(ResamplerSpec{mSampleRate, oversampledRate, mMaxBlock, q.transitionBandPercent,
                                    q.attenuationDb, q.minimumPhase});
    mDown[c] = mFactory(ResamplerSpec{oversampledRate, mSampleRate, mMaxBlock * mFactor, q.transitionBandPercent,
                                      q.attenuationDb, q.minimumPhase});
    mInput[c].assign(mMaxBlock, 0.0);
  }
  mLatency = 0;
  mSilenceLength = -1;
  mSilentRun[0] = mSilentRun[1] = 0;
  // Only channel 0 is checked, because the latency and the silence length are measured on its
  // resamplers alone.
  if (!mUp[0] || !mDown[0])
    return;
  const double upDelay = mUp[0]->InputLengthBeforeOutput() + mUp[0]->LatencyFraction();
  const double downDelay = mDown[0]->InputLengthBeforeOutput() + mDown[0]->LatencyFraction();
  // The down-sampler's delay is in oversampled samples, so it is divided by the factor to give
  // base-rate samples. For example, 10.3 + 41.6 / 4 = 20.7, which rounds to 21.
  mLatency = static_cast<int32_t>(std::lround(upDelay + downDelay / mFactor));

  const int32_t upMemory = MeasureMemory(*mUp[0], mFactor);
  const int32_t downMemory = MeasureMemory(*mDown[0], 1);
  // The down-sampler's memory is rounded up to base-rate samples, for example 60 + ceil(130 / 4) +
  // 1 = 94. If either measurement fails, the length stays -1 and RunSilent never skips.
  if (upMemory >= 0 && downMemory >= 0)
    mSilenceLength = upMemory + (downMemory + mFactor - 1) / mFactor + 1;
}

void Oversampler::Reset()
{
  for (int c = 0; c < kChannels; ++c)
  {
    mUp[c].reset();
    mDown[c].reset();
    mInput[c] = std::vector<double>();
  }
  mLatency = 0;
  mSilenceLength = -1;
  mSilentRun[0] = mSilentRun[1] = 0;
}

void Oversampler::Clear()
{
  for (int c = 0; c < kChannels; ++c)
  {
    if (!mUp[c] || !mDown[c])
      continue;
    mUp[c]->Clear();
    mDown[c]->Clear();
    mSilentRun[c] = 0;
    // Base-rate samples until the down-sampler's first output: the up-sampler's
    // start-up, then enough of its output for the down-sampler's.
    int32_t startUp =
      mUp[c]->InputLengthBeforeOutput() + (mDown[c]->InputLengthBeforeOutput() + mFactor - 1) / mFactor;
    // The start-up is fed in pieces of at most mMaxBlock, and nothing is fed when mMaxBlock is 0.
    // For example, with an up start-up of 20, a down start-up of 90 and a factor of 4, it feeds 20
    // + 23 = 43 samples. These samples count toward the silent run.
    while (startUp > 0 && mMaxBlock > 0)
    {
      const int n = std::min(startUp, mMaxBlock);
      double* up = nullptr;
      std::fill_n(mInput[c].begin(), n, 0.0);
      // The count is clamped to the down-sampler's longest input, so the down-sampler never
      // receives more than it was built for.
      const int m = std::clamp(mUp[c]->Process(mInput[c].data(), n, up), 0, mMaxBlock * mFactor);
      double* down = nullptr;
      if (up)
        mDown[c]->Process(up, m, down);
      mSilentRun[c] += n;
      startUp -= n;
    }
  }
}

int Oversampler::Upsample(int channel, const double* input, int n, double*& output)
{
  output = nullptr;
  Resampler* up = mUp[channel].get();
  if (!up)
    return 0;
  // A longer block is cut to the buffer size, and the caller sees the cut only in the smaller
  // count.
  n = std::clamp(n, 0, mMaxBlock);
  std::copy(input, input + n, mInput[channel].begin());
  // Real input restarts the silence count, so RunSilent feeds zeros again after audio.
  mSilentRun[channel] = 0;
  double* produced = nullptr;
  const int count = std::clamp(up->Process(mInput[channel].data(), n, produced), 0, mMaxBlock * mFactor);
  output = produced;
  return produced ? count : 0;
}

int Oversampler::Downsample(int channel, double* input, int m, const double*& output)
{
  output = nullptr;
  Resampler* down = mDown[channel].get();
  if (!down)
    return 0;
  m = std::clamp(m, 0, mMaxBlock * mFactor);
  double* produced = nullptr;
  const int count = std::clamp(down->Process(input, m, produced), 0, mMaxBlock);
  output = produced;
  return produced ? count : 0;
}

void Oversampler::RunSilent(int channel, int n)
{
  if (!mUp[channel] || !mDown[channel])
    return;
  // Once the silent run reaches the measured length, the chain holds only zeros, so skipping
  // leaves its state and timing as they would have been.
  if (mSilenceLength >= 0 && mSilentRun[channel] >= mSilenceLength)
    return;
  n = std::clamp(n, 0, mMaxBlock);
  // The channel's input buffer is free until its next Upsample copies over it.
  std::fill_n(mInput[channel].begin(), n, 0.0);
  double* up = nullptr;
  const int m = std::clamp(mUp[channel]->Process(mInput[channel].data(), n, up), 0, mMaxBlock * mFactor);
  double* down = nullptr;
  if (up)
    mDown[channel]->Process(up, m, down);
  mSilentRun[channel] += n;
}

// Feeds one impulse and then zeros, one input per call, and records the input count at the last
// non-zero output. Only the first outputsPerInput outputs of each call are inspected.
int32_t Oversampler::MeasureMemory(Resampler& resampler, int outputsPerInput)
{
  double impulse = 1.0;
  double silence = 0.0;
  double* output = nullptr;
  int32_t consumed = 0;
  int32_t lastHeard = 0;
  for (double* input = &impulse; consumed < kMaxMemory; input = &silence)
  {
    const int count = std::min(resampler.Process(input, 1, output), outputsPerInput);
    ++consumed;
    for (int i = 0; output && i < count; ++i)
    {
      if (output[i] != 0.0)
        lastHeard = consumed;
    }
    // Stops once the quiet stretch is at least kQuietWindow and at least as long as lastHeard. For
    // example, with lastHeard at 5000 it stops at 10000. The resampler is cleared on both exits,
    // so measuring leaves no state behind.
    if (consumed - lastHeard >= std::max(kQuietWindow, lastHeard))
    {
      resampler.Clear();
      return lastHeard;
    }
  }
  resampler.Clear();
  return -1;
}

} // namespace varnook
