#include "Decimator2x.h"

#include <algorithm>
#include <cstring>

namespace r8b {

Decimator2x::Decimator2x(const std::vector<double>& taps, int maxIn, const FirKernels& kernels)
    : phaseTaps(static_cast<int>((taps.size() + 1) / 2)), evenTaps(phaseTaps, 0.0),
      oddTaps(phaseTaps, 0.0),
      evens(static_cast<size_t>(phaseTaps - 1 + maxOutputs(maxIn) + 1), 0.0),
      odds(evens.size(), 0.0), kernels(&kernels)
{
  // Output i = sum over m of g[2m] u[2(i - m)] + g[2m + 1] u[2(i - m) - 1].
  for (int k = 0; k < phaseTaps; ++k)
  {
    const size_t even = 2 * static_cast<size_t>(phaseTaps - 1 - k);
    evenTaps[k] = taps[even];
    oddTaps[k] = even + 1 < taps.size() ? taps[even + 1] : 0.0;
  }
}

int Decimator2x::process(const double* in, int n, double* out)
{
  const int history = phaseTaps - 1;
  // The sample before the first even one (u[-1]) is the zero the odd window starts with.
  int evenFill = history;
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
  kernels->decimate(evens.data(), odds.data(), evenTaps.data(), oddTaps.data(), phaseTaps, out,
                    count);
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
