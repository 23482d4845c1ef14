#pragma once

#include "FirKernels.h"

#include <vector>

namespace r8b {

// Doubles the sample rate of a stream: zero-stuffing followed by a low-pass FIR filter, computed
// in polyphase form (each input sample yields one output per phase). The filter state is kept
// between calls; the buffers are sized at construction, so process() never allocates. The
// phases are read, not copied: many interpolators share one set.
class Interpolator2x
{
public:
  // The phases of a low-pass at the output rate with DC gain 1, with the gain of 2 that restores
  // the level zero-stuffing halves.
  static PolyphaseTaps phasesOf(const std::vector<double>& taps);

  // phases: from phasesOf(), kept alive by the caller; maxIn: the largest input per call.
  Interpolator2x(const PolyphaseTaps& phases, int maxIn, const FirKernels& kernels);

  // Filters n (<= maxIn) input samples into 2n output samples written to out.
  int process(const double* in, int n, double* out);

  // Forgets the past input, as after construction.
  void clear();

private:
  const PolyphaseTaps* phases;    // even and odd output phase, time-reversed, gain 2
  std::vector<double> window;     // the last taps - 1 inputs, then the current block
  const FirKernels* kernels;
};

} // namespace r8b
