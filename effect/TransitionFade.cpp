/*
 * Builds the gain ramps of a transition fade. FadeProgress maps a sample position to t between 0
 * and 1, FadeGain turns t into a gain between kFadeFloor and 1 for the fade state, and ApplyFade
 * applies that gain sample by sample. ReversedPosition carries a position across to the opposite
 * ramp.
 */
#include "TransitionFade.h"

#include "EngineSettings.h"

#include <algorithm>

namespace varnook
{

double FadeProgress(int64_t position, int32_t length)
{
  // A zero or negative length makes the ramp complete at once.
  if (length < 1)
    return 1.0;
  return std::min(1.0, static_cast<double>(position) / static_cast<double>(length));
}

double FadeGain(int32_t state, double t)
{
  switch (state)
  {
  case kFadeOut:
    return 1.0 - kFadeSlope * t;
  case kFadeIn:
    return kFadeFloor + kFadeSlope * t;
  default:
    return 1.0;
  }
}

bool ApplyFade(double* const* channels, int nChannels, int n, int32_t state, int32_t length, int32_t position)
{
  bool reachedEnd = false;
  for (int i = 0; i < n; ++i)
  {
    const double t = FadeProgress(static_cast<int64_t>(position) + i, length);
    reachedEnd = reachedEnd || t >= 1.0;
    const double gain = FadeGain(state, t);
    for (int c = 0; c < nChannels; ++c)
      channels[c][i] *= gain;
  }
  return reachedEnd;
}

int32_t ReversedPosition(int32_t position, int32_t fromLength, int32_t toLength)
{
  if (toLength < 1)
    return 0;
  // With equal lengths, position 30 of a 100-sample fade-out becomes 70 into the fade-in. Both
  // gains are then 1 - 0.3 x slope.
  if (fromLength == toLength)
    return toLength - std::min(position, toLength);
  return static_cast<int32_t>((1.0 - FadeProgress(position, fromLength)) * toLength);
}

} // namespace varnook
