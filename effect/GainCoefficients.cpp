/*
 * Turns threshold, ceiling and soft-clip values in dB into linear gains and the two blend weights,
 * which always sum to one.
 */
#include "GainCoefficients.h"

#include <cmath>

namespace varnook
{

GainCoefficients GainCoefficients::FromDecibels(double t, double c, double s)
{
  GainCoefficients g;
  g.thresholdGain = std::exp(t * kDbToExponent);
  g.ceilingGain = std::exp(c * kDbToExponent);
  g.driveGain = std::exp((c - t) * kDbToExponent);
  g.softClipDb = s;
  g.softMix = s / 6.0;
  g.linearMix = 1.0 - s / 6.0;
  return g;
}

} // namespace varnook
