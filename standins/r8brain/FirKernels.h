#pragma once

#include <vector>

namespace r8b {

// A 2x stage's filter split into its two phases, each time-reversed so that the kernels run a
// correlation over the input window, oldest sample first.
struct PolyphaseTaps
{
  int taps = 0;               // taps per phase
  std::vector<double> first;  // interpolator: even output phase; decimator: taps on even inputs
  std::vector<double> second; // interpolator: odd output phase; decimator: taps on odd inputs
};

// The instruction-set paths the inner loops are compiled for. Every path adds the products of one
// output in the same order, without fused multiply-adds, so all paths give bit-identical results.
enum class SimdPath
{
  Baseline, // x86-64 SSE2
  Avx2,     // 256-bit vectors
  Avx512    // 512-bit vectors
};

// The inner loops of the 2x stages. Each output is a sum over k = 0 .. taps - 1 taken in k order,
// so it does not depend on how a stream is cut into calls.
struct FirKernels
{
  // out[2j] = sum c0[k] x[j + k] and out[2j + 1] = sum c1[k] x[j + k], for j < count: the two
  // phases of a 2x interpolator, interleaved.
  void (*interpolate)(const double* x, const double* c0, const double* c1, int taps, double* out,
                      int count);
  // out[j] = sum (ce[k] e[j + k] + co[k] o[j + k]), for j < count: a 2x decimator over the even
  // and odd input samples held apart.
  void (*decimate)(const double* e, const double* o, const double* ce, const double* co, int taps,
                   double* out, int count);
};

// Whether this processor can run the path.
bool simdPathSupported(SimdPath path);

// The widest path this processor runs.
SimdPath bestSimdPath();

// The kernels of one path (the caller checks that it is supported).
const FirKernels& firKernels(SimdPath path);

} // namespace r8b
