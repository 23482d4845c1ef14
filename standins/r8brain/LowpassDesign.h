#pragma once

#include <vector>

namespace r8b {

// What one low-pass stage must do; frequencies in cycles per sample at the stage's own rate.
struct LowpassRequirement
{
  double passEdge = 0.0;     // highest frequency of the pass band
  double stopEdge = 0.0;     // lowest frequency of the stop band
  double attenuation = 0.0;  // least stop-band attenuation in dB
  bool minimumPhase = false; // minimum phase instead of linear phase
};

// A designed stage: taps normalised to a DC gain of 1 and the measured figures.
struct LowpassFilter
{
  std::vector<double> taps; // impulse response
  double delay = 0.0;       // group delay at DC, in samples
  double stopbandDb = 0.0;  // highest stop-band gain relative to DC, in dB (negative)
};

// Designs a low-pass filter (converted to minimum phase when asked) whose measured stop band meets
// the required attenuation: an equiripple design where the exchange converges to one shorter than
// the Kaiser-windowed sinc, else the Kaiser design with its attenuation parameter raised until it
// meets it. Designs are kept for the life of the process, so each requirement is designed once.
LowpassFilter designLowpass(const LowpassRequirement& need);

// What each 2x stage of a cascade from one rate to `factor` (a power of 2) times that rate must
// do, stage 1 (at twice the lower rate) first. The first carries the whole transition band
// (`transBand` percent) below the lower rate's Nyquist frequency; each later one only removes the
// images around the previous stage's rate.
std::vector<LowpassRequirement> cascadeRequirements(int factor, double transBand, double atten,
                                                    bool minimumPhase);

// Group delay at DC, sum(n h[n]) / sum(h[n]): the delay a low-frequency signal sees.
double dcGroupDelay(const std::vector<double>& taps);

// Highest gain at or above `fromFrequency` (cycles per sample) relative to the DC gain, in dB,
// evaluated on a dense grid of at least 16 points per tap.
double stopbandPeakDb(const std::vector<double>& taps, double fromFrequency);

} // namespace r8b
