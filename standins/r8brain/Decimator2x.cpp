/*
 * Builds a 2x decimator's phases from a filter and runs the filter on a stream. process() deals
 * samples into even and odd windows after the carried history, has the kernel compute one output
 * per new even sample, then slides both windows so the next call continues the same stream.
 */
#include "Decimator2x.h"

#include <algorithm>
#include <cstring>

namespace r8b {

PolyphaseTaps Decimator2x::phasesOf(const std::vector<double>& taps)
{
  // Output i = sum over m of g[2m] u[2(i - m)] + g[2m + 1] u[2(i - m) - 1].
  PolyphaseTaps phases;
  phases.taps = static_cast<int>((taps.size() + 1) / 2);
  phases.first.assign(static_cast<size_t>(phases.taps), 0.0);
  phases.second.assign(static_cast<size_t>(phases.taps), 0.0);
  for (int k = 0; k < phases.taps; ++k)
  {
    // Phases are time-reversed so that they line up with the kernel's ascending window. For
    // example, 5 taps give 3 phases: first = g4, g2, g0 and second = 0, g3, g1, with the absent g5
    // taken as 0.
    const size_t even = 2 * static_cast<size_t>(phases.taps - 1 - k);
    phases.first[k] = taps[even];
    phases.second[k] = even + 1 < taps.size() ? taps[even + 1] : 0.0;
  }
  return phases;
}

Decimator2x::Decimator2x(const PolyphaseTaps& phases, int maxIn, const FirKernels& kernels)
    : phases(&phases), evens(static_cast<size_t>(phases.taps - 1 + maxOutputs(maxIn) + 1), 0.0),
      odds(evens.size(), 0.0), kernels(&kernels)
{
}

int Decimator2x::process(const double* in, int n, double* out)
{
  const int history = phases->taps - 1;
  // The sample before the first even one (u[-1]) is the zero the odd window starts with.
  int evenFill = history;
  // When the next sample is even, the odd window is one sample ahead, so its fill starts one index
  // further in.
  int oddFill = history + (oddAhead ? 1 : 0);
  for (int i = 0; i < n; ++i)
  {
    if (oddAhead)
      evens[evenFill++] = in[i];
    else
      odds[oddFill++] = in[i];
    oddAhead = !oddAhead;
  }
  const int count = evenFill - history;
  kernels->decimate(evens.data(), odds.data(), phases->first.data(), phases->second.data(),
                    phases->taps, out, count);
  // Keeps the last history samples of each window for the next call; the odd window keeps one
  // extra when it is ahead.
  std::memmove(evens.data(), evens.data() + count, sizeof(double) * static_cast<size_t>(history));
  std::memmove(odds.data(), odds.data() + count,
               sizeof(double) * static_cast<size_t>(oddFill - count));
  return count;
}

void Decimator2x::clear()
{
  std::fill(evens.begin(), evens.end(), 0.0);
  std::fill(odds.begin(), odds.end(), 0.0);
  oddAhead = true;
}

} // namespace r8b
