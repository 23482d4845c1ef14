#pragma once

#include "Resampler.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace varnook
{

// The filter of one row of the quality table.
struct OversamplerQuality
{
  double transitionBandPercent; // transition band in percent
  double attenuationDb;         // stop-band attenuation in dB
  bool minimumPhase;            // minimum phase, else linear phase

  // The row for a quality: 0 to 5; any other value gives row 2 (10 %, 120 dB, minimum phase).
  static OversamplerQuality ForQuality(int quality);
};

// Raises the sample rate of each of two channels by a whole factor and brings
// it back down, one up-sampler and one down-sampler per channel. Built once,
// off the audio thread; afterwards used on the audio thread only, where it
// never allocates. Every count it answers is bounded by the buffers the
// caller copies into: at most maximum block x factor up, maximum block down.
class Oversampler
{
public:
  // Channels handled.
  static constexpr int kChannels = 2;

  // A new oversampler (null when memory is short), built with Init when factor is above 1.
  static std::unique_ptr<Oversampler> Create(int factor, int quality, double sampleRate, int maxBlock,
                                             ResamplerFactory factory);

  // (Re)builds the four resamplers from the quality table, sizes the buffers
  // and computes the latency; with a resampler missing the latency is 0.
  void Init();
  // Destroys the resamplers, empties the buffers and sets the latency to 0.
  void Reset();
  // Forgets everything the chains have heard, as if they had heard only
  // silence: each resampler is cleared and fed the silence its start-up
  // takes, so the output is delayed by the latency from its first sample.
  // Allocates nothing.
  void Clear();

  // The oversampling factor.
  int Factor() const { return mFactor; }
  // The quality table row in use.
  int Quality() const { return mQuality; }
  // The base sample rate in Hz.
  double SampleRate() const { return mSampleRate; }
  // The most base-rate samples one call handles.
  int MaxBlock() const { return mMaxBlock; }
  // Delay of up- and down-sampling together, in base-rate samples.
  int32_t Latency() const { return mLatency; }
  // True when the factor is at least 2 and channel 0's up-sampler exists.
  bool Usable() const { return mFactor >= 2 && mUp[0] != nullptr; }

  // Up-samples n base-rate samples of a channel (copied first into the
  // channel's input buffer); output points at the result, which the caller
  // may overwrite until the channel's next call; answers its count.
  int Upsample(int channel, const double* input, int n, double*& output);
  // Down-samples m oversampled samples of a channel; output points at the
  // result; answers its count.
  int Downsample(int channel, double* input, int m, const double*& output);
  // Feeds n base-rate zeros through a channel's chain and drops the result,
  // keeping its filters as if they had run all along. Once the chain holds
  // nothing but silence the calls are skipped: feeding more zeros would
  // change neither its state nor its timing.
  void RunSilent(int channel, int n);
  // Base-rate zeros after which the chains hold only silence; -1 when unknown (never skipped).
  int32_t SilenceLength() const { return mSilenceLength; }

private:
  Oversampler(int factor, int quality, double sampleRate, int maxBlock, ResamplerFactory factory);

  // Input samples after an impulse until a resampler's output stays silent
  // (looking at up to outputsPerInput outputs per input); -1 when it does not settle.
  static int32_t MeasureMemory(Resampler& resampler, int outputsPerInput);

  int mFactor;
  int mQuality;
  double mSampleRate;
  int mMaxBlock;
  int32_t mLatency = 0;
  ResamplerFactory mFactory;
  std::unique_ptr<Resampler> mUp[kChannels];
  std::unique_ptr<Resampler> mDown[kChannels];
  std::vector<double> mInput[kChannels];
  int32_t mSilenceLength = -1;
  int64_t mSilentRun[kChannels] = {};
};

} // namespace varnook
