#include "Interpolator2x.h"

#include <algorithm>
#include <cstring>

namespace r8b {

Interpolator2x::Interpolator2x(const std::vector<double>& taps, int maxIn,
                               const FirKernels& kernels)
    : phaseTaps(static_cast<int>((taps.size() + 1) / 2)), phase0(phaseTaps, 0.0),
      phase1(phaseTaps, 0.0), window(static_cast<size_t>(phaseTaps - 1 + maxIn), 0.0),
      kernels(&kernels)
{
  // Output 2i + p = sum over m of h[2m + p] x[i - m]; reversing the phases turns that into a
  // correlation over the window, oldest sample first. The gain of 2 restores the level that
  // zero-stuffing halves.
  for (int k = 0; k < phaseTaps; ++k)
  {
    const size_t even = 2 * static_cast<size_t>(phaseTaps - 1 - k);
    phase0[k] = 2.0 * taps[even];
    phase1[k] = even + 1 < taps.size() ? 2.0 * taps[even + 1] : 0.0;
  }
}

int Interpolator2x::process(const double* in, int n, double* out)
{
  const int history = phaseTaps - 1;
  std::memcpy(window.data() + history, in, sizeof(double) * static_cast<size_t>(n));
  kernels->interpolate(window.data(), phase0.data(), phase1.data(), phaseTaps, out, n);
  std::memmove(window.data(), window.data() + n, sizeof(double) * static_cast<size_t>(history));
  return 2 * n;
}

void Interpolator2x::clear()
{
  std::fill(window.begin(), window.end(), 0.0);
}

} // namespace r8b
