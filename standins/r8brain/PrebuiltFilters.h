#pragma once

#include <span>

namespace r8b {

// A stage filter designed when the library was built (by r8brain_filter_table), with the
// requirement it was designed for and its measured figures.
struct PrebuiltFilter
{
  double passEdge;    // the requirement, as LowpassRequirement holds it
  double stopEdge;
  double attenuation;
  bool minimumPhase;
  double delay;       // group delay at DC, in samples
  double stopbandDb;  // highest stop-band gain relative to DC, in dB
  const double* taps; // impulse response
  int tapCount;
};

// Every filter built into the library, bit for bit what the design at run time gives.
std::span<const PrebuiltFilter> prebuiltFilters();

} // namespace r8b
