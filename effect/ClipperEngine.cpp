/*
 * Runs the clipper and limiter per sample. Process picks one template instance by mode, channel
 * count and soft clip, so the inner loops carry no branch on them. In Limit, Follow writes each
 * input into its channel's ring at the shared position and scales a finished loud half-wave in
 * place, and the loop then reads the oldest entry. PrepareRing fits the position and half-wave
 * lengths to the ring when its length changes, before Process or Feed index with it.
 */
#include "ClipperEngine.h"

#include <algorithm>
#include <cmath>

namespace varnook
{
namespace
{

// pi / 2: a sample of 1 reaches the top of the sine.
constexpr double kHalfPi = 1.5707963267948966;

inline double Ceiling(double y, double ceilingGain)
{
  return y > ceilingGain ? ceilingGain : (y < -ceilingGain ? -ceilingGain : y);
}

template <bool kSoft>
inline double Shape(double y, const GainCoefficients& g)
{
  if constexpr (kSoft)
  {
    const double limited = y > 1.0 ? 1.0 : (y < -1.0 ? -1.0 : y);
    y = g.softMix * std::sin(limited * kHalfPi) + g.linearMix * y;
  }
  return Ceiling(y, g.ceilingGain);
}

} // namespace

double ShapeSample(double y, const GainCoefficients& g, bool softClip)
{
  return softClip ? Shape<true>(y, g) : Shape<false>(y, g);
}

ClipperEngine::ClipperEngine()
{
  mRings[0].assign(kRingCapacity, 0.0);
  mRings[1].assign(kRingCapacity, 0.0);
}

void ClipperEngine::Clear(int32_t ringLength)
{
  // Only the first n entries are zeroed; mLengthInUse records them so that PrepareRing knows which
  // entries beyond them may still hold old audio.
  const int32_t n = std::clamp(ringLength, 0, kRingCapacity);
  for (auto& ring : mRings)
    std::fill(ring.begin(), ring.begin() + n, 0.0);
  for (auto& halfWave : mHalfWaves)
    halfWave = HalfWave();
  mPosition = 0;
  mLimiterGain = 1.0;
  mLengthInUse = n;
}

void ClipperEngine::PrepareRing(int32_t ringLength, bool stereo)
{
  ringLength = std::clamp(ringLength, 1, kRingCapacity);
  if (ringLength > mLengthInUse)
  {
    for (auto& ring : mRings)
      std::fill(ring.begin() + mLengthInUse, ring.begin() + ringLength, 0.0);
  }
  mLengthInUse = ringLength;
  if (!stereo)
  {
    mSecondChannelIdle = true;
  }
  else if (mSecondChannelIdle)
  {
    std::fill(mRings[1].begin(), mRings[1].end(), 0.0);
    mHalfWaves[1] = HalfWave();
    mSecondChannelIdle = false;
  }
  // When the ring shrinks, the position is wrapped into it, e.g. position 100 with a new length of
  // 65 becomes 35.
  if (mPosition >= ringLength)
    mPosition %= ringLength;
  for (auto& halfWave : mHalfWaves)
  {
    if (halfWave.length >= ringLength)
    {
      halfWave.length = 0;
      halfWave.peak = 0.0;
    }
  }
}

double ClipperEngine::Process(const double* const* in, double* const* out, int m, bool stereo, int32_t mode,
                              int32_t ringLength, const GainCoefficients& g)
{
  const bool soft = g.softClipDb > 0.0;
  switch (mode)
  {
  case kModeClip:
    if (stereo)
      return soft ? ProcessClip<true, true>(in, out, m, g) : ProcessClip<true, false>(in, out, m, g);
    return soft ? ProcessClip<false, true>(in, out, m, g) : ProcessClip<false, false>(in, out, m, g);
  case kModeLimit:
    if (stereo)
      return soft ? ProcessLimit<true, true>(in, out, m, ringLength, g)
                  : ProcessLimit<true, false>(in, out, m, ringLength, g);
    return soft ? ProcessLimit<false, true>(in, out, m, ringLength, g)
                : ProcessLimit<false, false>(in, out, m, ringLength, g);
  default:
    // Off copies each channel unless the host processes in place, and reports no gain reduction.
    for (int c = 0; c < (stereo ? 2 : 1); ++c)
    {
      if (in[c] != out[c])
        std::copy(in[c], in[c] + m, out[c]);
    }
    return 1.0;
  }
}

void ClipperEngine::Feed(const double* const* in, double* const* delayed, int m, bool stereo, int32_t ringLength)
{
  const int channels = stereo ? 2 : 1;
  for (int i = 0; i < m; ++i)
  {
    // The next slot holds the oldest sample and is read after this one is written; with ringLength
    // 1 it is the same slot, so delayed receives the input itself.
    const int32_t read = mPosition + 1 == ringLength ? 0 : mPosition + 1;
    for (int c = 0; c < channels; ++c)
    {
      mRings[c][mPosition] = in[c][i];
      if (delayed)
        delayed[c][i] = mRings[c][read];
    }
    mPosition = read;
  }
}

template <bool kStereo, bool kSoft>
double ClipperEngine::ProcessClip(const double* const* in, double* const* out, int m, const GainCoefficients& g)
{
  double minGain = 1.0;
  const double drive = g.driveGain;
  const double ceiling = g.ceilingGain;
  for (int i = 0; i < m; ++i)
  {
    const double y0 = in[0][i] * drive;
    double peak = std::fabs(y0);
    if constexpr (kStereo)
    {
      const double y1 = in[1][i] * drive;
      peak = std::max(peak, std::fabs(y1));
      out[1][i] = Shape<kSoft>(y1, g);
    }
    // The reduction the ceiling demands, taken from the driven peak of both channels before the
    // soft clip, e.g. peak 2 at ceiling 0.5 gives 0.25.
    if (peak > ceiling)
      minGain = std::min(minGain, ceiling / peak);
    out[0][i] = Shape<kSoft>(y0, g);
  }
  return minGain;
}

template <bool kStereo, bool kSoft>
double ClipperEngine::ProcessLimit(const double* const* in, double* const* out, int m, int32_t h,
                                   const GainCoefficients& g)
{
  double minGain = 1.0;
  const double drive = g.driveGain;
  const double threshold = g.thresholdGain;
  for (int i = 0; i < m; ++i)
  {
    // Each channel's new sample goes into the ring at the same position before either is read, and
    // a sign change can rescale entries still waiting there.
    minGain = std::min(minGain, Follow(0, in[0][i], h, threshold));
    if constexpr (kStereo)
      minGain = std::min(minGain, Follow(1, in[1][i], h, threshold));
    // The entry after the position was written h - 1 samples ago, so the output lags the input by
    // the ring length minus one.
    const int32_t read = mPosition + 1 == h ? 0 : mPosition + 1;
    out[0][i] = Shape<kSoft>(mRings[0][read] * drive, g);
    if constexpr (kStereo)
      out[1][i] = Shape<kSoft>(mRings[1][read] * drive, g);
    mPosition = read;
  }
  return minGain;
}

inline double ClipperEngine::Follow(int channel, double x, int32_t h, double thresholdGain)
{
  HalfWave& w = mHalfWaves[channel];
  mRings[channel][mPosition] = x;
  w.sign = x > 0.0;
  w.peak = std::max(w.peak, std::fabs(x));
  double gain = 1.0;
  if (w.sign != w.previousSign)
  {
    if (w.peak > thresholdGain)
    {
      gain = thresholdGain / w.peak;
      ScaleRun(channel, w.length, h, gain);
    }
    mLimiterGain = gain;
    w.length = 0;
    w.peak = 0.0;
  }
  // A half-wave reaching the ring length is given up, because its first samples have already left
  // the ring.
  if (++w.length == h)
  {
    w.length = 0;
    w.peak = 0.0;
  }
  w.previousSign = w.sign;
  return gain;
}

void ClipperEngine::ScaleRun(int channel, int32_t length, int32_t h, double gain)
{
  double* ring = mRings[channel].data();
  // A negative start means the run wraps, e.g. position 3, length 6 and h 10 give start -2:
  // entries 8 and 9, then 0 to 3.
  const int32_t start = mPosition - length + 1;
  if (start >= 0)
  {
    for (int32_t k = start; k <= mPosition; ++k)
      ring[k] *= gain;
    return;
  }
  for (int32_t k = start + h; k < h; ++k)
    ring[k] *= gain;
  for (int32_t k = 0; k <= mPosition; ++k)
    ring[k] *= gain;
}

} // namespace varnook
