#pragma once

#include "FirKernels.h"

#include <vector>

namespace r8b {

// Halves the sample rate of a stream: a low-pass FIR filter evaluated only at the even input
// positions (counted from the first sample after construction or clear()). The even and odd input
// samples are kept in separate windows so that the filter runs over contiguous memory. The state,
// including the position's parity, is kept between calls; process() never allocates. The phases
// are read, not copied: many decimators share one set.
class Decimator2x
{
public:
  // The phases of a low-pass at the input rate with DC gain 1.
  static PolyphaseTaps phasesOf(const std::vector<double>& taps);

  // phases: from phasesOf(), kept alive by the caller; maxIn: the largest input per call.
  Decimator2x(const PolyphaseTaps& phases, int maxIn, const FirKernels& kernels);

  // Consumes n (<= maxIn) input samples and writes one output per even position among them to
  // out (at most (n + 1) / 2); answers that count.
  int process(const double* in, int n, double* out);

  // Forgets the past input and the parity, as after construction.
  void clear();

  // The most outputs one call with n inputs can answer.
  static int maxOutputs(int n) { return (n + 1) / 2; }

private:
  const PolyphaseTaps* phases;  // taps applied to even, then odd samples, time-reversed
  std::vector<double> evens;    // input 2q at index q (relative to the window start)
  std::vector<double> odds;     // input 2q - 1 at index q
  bool oddAhead = true;         // the odd window holds one sample more than the even one
  const FirKernels* kernels;
};

} // namespace r8b
