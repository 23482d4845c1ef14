#include "Interpolator2x.h"

#include <algorithm>
#include <cstring>

namespace r8b {

PolyphaseTaps Interpolator2x::phasesOf(const std::vector<double>& taps)
{
  // Output 2i + p = sum over m of h[2m + p] x[i - m]; reversing the phases turns that into a
  // correlation over the window, oldest sample first. The gain of 2 restores the level that
  // zero-stuffing halves.
  PolyphaseTaps phases;
  phases.taps = static_cast<int>((taps.size() + 1) / 2);
  phases.first.assign(static_cast<size_t>(phases.taps), 0.0);
  phases.second.assign(static_cast<size_t>(phases.taps), 0.0);
  for (int k = 0; k < phases.taps; ++k)
  {
    const size_t even = 2 * static_cast<size_t>(phases.taps - 1 - k);
    phases.first[k] = 2.0 * taps[even];
    phases.second[k] = even + 1 < taps.size() ? 2.0 * taps[even + 1] : 0.0;
  }
  return phases;
}

Interpolator2x::Interpolator2x(const PolyphaseTaps& phases, int maxIn, const FirKernels& kernels)
    : phases(&phases), window(static_cast<size_t>(phases.taps - 1 + maxIn), 0.0),
      kernels(&kernels)
{
}

int Interpolator2x::process(const double* in, int n, double* out)
{
  const int history = phases->taps - 1;
  std::memcpy(window.data() + history, in, sizeof(double) * static_cast<size_t>(n));
  kernels->interpolate(window.data(), phases->first.data(), phases->second.data(), phases->taps,
                       out, n);
  std::memmove(window.data(), window.data() + n, sizeof(double) * static_cast<size_t>(history));
  return 2 * n;
}

void Interpolator2x::clear()
{
  std::fill(window.begin(), window.end(), 0.0);
}

} // namespace r8b
