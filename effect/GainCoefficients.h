#pragma once

namespace varnook
{

// The gains the per-sample work uses, derived from "Threshold", "Ceiling" and
// "Soft Clip". Every gain is 10^(dB / 20), computed as exp(dB x ln(10) / 20).
struct GainCoefficients
{
  double thresholdGain = 1.0; // the limiter scales half-waves down to this peak
  double ceilingGain = 1.0;   // output samples are held within +-ceilingGain
  double driveGain = 1.0;     // ceiling minus threshold: a sample at the threshold lands on the ceiling
  double softClipDb = 0.0;    // the soft clip is on above 0 dB
  double softMix = 0.0;       // weight of the sine term
  double linearMix = 1.0;     // weight of the unshaped sample

  // The coefficients for threshold t, ceiling c and soft clip s, all in dB.
  static GainCoefficients FromDecibels(double t, double c, double s);
};

// ln(10) / 20: turns decibels into the exponent of a gain.
inline constexpr double kDbToExponent = 0.11512925464970228;

} // namespace varnook
