#pragma once

#include <cstdint>

namespace varnook
{

// The floor of a transition ramp: 10^(-10 / 20), that is -10 dB.
inline constexpr double kFadeFloor = 0.31622776601683794;
// The ramp's slope over its length: 1 minus the floor.
inline constexpr double kFadeSlope = 0.683772233983162;

// The ramp's progress t at a position: position / length held at most 1, or 1 for a length below 1.
double FadeProgress(int64_t position, int32_t length);

// The gain of a ramp at progress t: falling from 1 to the floor while fading
// out, rising from the floor to 1 while fading in, 1 when idle.
double FadeGain(int32_t state, double t);

// Multiplies the first n samples of each channel by the ramp from position on;
// answers true when the ramp reached its end (t = 1) within these samples.
bool ApplyFade(double* const* channels, int nChannels, int n, int32_t state, int32_t length, int32_t position);

// The position on the opposite ramp (of length toLength) whose gain equals
// the gain reached at position on a ramp of length fromLength, so that a
// transition turning back mid-ramp continues from the level reached.
int32_t ReversedPosition(int32_t position, int32_t fromLength, int32_t toLength);

} // namespace varnook
