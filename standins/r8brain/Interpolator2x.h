#pragma once

#include "FirKernels.h"

#include <vector>

namespace r8b {

// Doubles the sample rate of a stream: zero-stuffing followed by a low-pass FIR filter, computed
// in polyphase form (each input sample yields one output per phase). The filter state is kept
// between calls; the buffers are sized at construction, so process() never allocates.
class Interpolator2x
{
public:
  // taps: the low-pass at the output rate with DC gain 1; maxIn: the largest input per call.
  Interpolator2x(const std::vector<double>& taps, int maxIn, const FirKernels& kernels);

  // Filters n (<= maxIn) input samples into 2n output samples written to out.
  int process(const double* in, int n, double* out);

  // Forgets the past input, as after construction.
  void clear();

private:
  int phaseTaps;                  // taps per phase
  std::vector<double> phase0;     // even output phase, time-reversed, gain 2
  std::vector<double> phase1;     // odd output phase, time-reversed, gain 2
  std::vector<double> window;     // the last phaseTaps - 1 inputs, then the current block
  const FirKernels* kernels;
};

} // namespace r8b
