/*
 * Provides the FIR inner loops for 2x interpolation and decimation in three builds, for plain
 * 128-bit vectors, AVX2 and AVX-512F, all from one template. The interpolator kernel computes two
 * output phases from one input window; the decimator kernel sums an even and an odd window into
 * one output. bestSimdPath() checks the CPU at run time, and firKernels() answers the matching
 * pair of function pointers.
 */
#include "FirKernels.h"

namespace r8b {

namespace {

// Vector types of 2, 4 and 8 doubles, aligned only as a double, and loaded and stored through
// memcpy, so that windows may start at any sample.
typedef double V2 __attribute__((vector_size(16), aligned(8)));
typedef double V4 __attribute__((vector_size(32), aligned(8)));
typedef double V8 __attribute__((vector_size(64), aligned(8)));

// Output blocks of Blocks x lanes outputs keep Blocks independent accumulators per phase in
// registers; the remainder goes one vector, then one sample, at a time. Every output's sum runs
// over k in order, so the way outputs are grouped never changes a result.
template <typename V, int Blocks>
inline __attribute__((always_inline)) void interpolateBody(const double* x, const double* c0,
                                                           const double* c1, int taps,
                                                           double* out, int count)
{
  constexpr int lanes = sizeof(V) / sizeof(double);
  int j = 0;
  // With 4-lane vectors and 4 blocks, a count of 37 runs two blocks of 16 outputs, one vector of
  // 4, then one single output.
  for (; j + Blocks * lanes <= count; j += Blocks * lanes)
  {
    V a0[Blocks] = {};
    V a1[Blocks] = {};
    for (int k = 0; k < taps; ++k)
    {
      const double w0 = c0[k];
      const double w1 = c1[k];
#pragma GCC unroll 8
      for (int b = 0; b < Blocks; ++b)
      {
        V v;
        __builtin_memcpy(&v, x + j + b * lanes + k, sizeof v);
        a0[b] = a0[b] + w0 * v;
        a1[b] = a1[b] + w1 * v;
      }
    }
#pragma GCC unroll 8
    for (int b = 0; b < Blocks; ++b)
    {
      double p0[lanes];
      double p1[lanes];
      __builtin_memcpy(p0, &a0[b], sizeof p0);
      __builtin_memcpy(p1, &a1[b], sizeof p1);
      // Output pairs are interleaved: out[2j] comes from phase c0 and out[2j + 1] from c1, and
      // both read the window x[j .. j + taps - 1].
      double* o = out + 2 * (j + b * lanes);
      for (int i = 0; i < lanes; ++i)
      {
        o[2 * i] = p0[i];
        o[2 * i + 1] = p1[i];
      }
    }
  }
  for (; j + lanes <= count; j += lanes)
  {
    V a0 = {};
    V a1 = {};
    for (int k = 0; k < taps; ++k)
    {
      V v;
      __builtin_memcpy(&v, x + j + k, sizeof v);
      a0 = a0 + c0[k] * v;
      a1 = a1 + c1[k] * v;
    }
    double p0[lanes];
    double p1[lanes];
    __builtin_memcpy(p0, &a0, sizeof p0);
    __builtin_memcpy(p1, &a1, sizeof p1);
    for (int i = 0; i < lanes; ++i)
    {
      out[2 * (j + i)] = p0[i];
      out[2 * (j + i) + 1] = p1[i];
    }
  }
  for (; j < count; ++j)
  {
    double s0 = 0.0;
    double s1 = 0.0;
    for (int k = 0; k < taps; ++k)
    {
      s0 = s0 + c0[k] * x[j + k];
      s1 = s1 + c1[k] * x[j + k];
    }
    out[2 * j] = s0;
    out[2 * j + 1] = s1;
  }
}

template <typename V, int Blocks>
inline __attribute__((always_inline)) void decimateBody(const double* e, const double* o,
                                                        const double* ce, const double* co,
                                                        int taps, double* out, int count)
{
  constexpr int lanes = sizeof(V) / sizeof(double);
  int j = 0;
  for (; j + Blocks * lanes <= count; j += Blocks * lanes)
  {
    V a[Blocks] = {};
    for (int k = 0; k < taps; ++k)
    {
      const double we = ce[k];
      const double wo = co[k];
#pragma GCC unroll 8
      for (int b = 0; b < Blocks; ++b)
      {
        V ve;
        V vo;
        __builtin_memcpy(&ve, e + j + b * lanes + k, sizeof ve);
        __builtin_memcpy(&vo, o + j + b * lanes + k, sizeof vo);
        // The even product is added before the odd one at each k, in the same order as in the
        // vector remainder and the scalar tail, so an output's sum does not depend on which loop
        // computes it.
        a[b] = a[b] + we * ve;
        a[b] = a[b] + wo * vo;
      }
    }
#pragma GCC unroll 8
    for (int b = 0; b < Blocks; ++b)
      __builtin_memcpy(out + j + b * lanes, &a[b], sizeof a[b]);
  }
  for (; j + lanes <= count; j += lanes)
  {
    V a = {};
    for (int k = 0; k < taps; ++k)
    {
      V ve;
      V vo;
      __builtin_memcpy(&ve, e + j + k, sizeof ve);
      __builtin_memcpy(&vo, o + j + k, sizeof vo);
      a = a + ce[k] * ve;
      a = a + co[k] * vo;
    }
    __builtin_memcpy(out + j, &a, sizeof a);
  }
  for (; j < count; ++j)
  {
    double s = 0.0;
    for (int k = 0; k < taps; ++k)
    {
      s = s + ce[k] * e[j + k];
      s = s + co[k] * o[j + k];
    }
    // The output count equals the number of new even samples; e and o must hold taps - 1 + count
    // samples each.
    out[j] = s;
  }
}

void interpolateBaseline(const double* x, const double* c0, const double* c1, int taps,
                         double* out, int count)
{
  // The baseline build uses 2-lane vectors, which need no instructions beyond the compiler's
  // default target.
  interpolateBody<V2, 4>(x, c0, c1, taps, out, count);
}

void decimateBaseline(const double* e, const double* o, const double* ce, const double* co,
                      int taps, double* out, int count)
{
  decimateBody<V2, 4>(e, o, ce, co, taps, out, count);
}

// Compiled for AVX2 only in this function, so it may be called only where
// simdPathSupported(SimdPath::Avx2) holds.
__attribute__((target("avx2"))) void interpolateAvx2(const double* x, const double* c0,
                                                     const double* c1, int taps, double* out,
                                                     int count)
{
  interpolateBody<V4, 4>(x, c0, c1, taps, out, count);
}

__attribute__((target("avx2"))) void decimateAvx2(const double* e, const double* o,
                                                  const double* ce, const double* co, int taps,
                                                  double* out, int count)
{
  decimateBody<V4, 4>(e, o, ce, co, taps, out, count);
}

__attribute__((target("avx512f"))) void interpolateAvx512(const double* x, const double* c0,
                                                          const double* c1, int taps,
                                                          double* out, int count)
{
  interpolateBody<V8, 4>(x, c0, c1, taps, out, count);
}

__attribute__((target("avx512f"))) void decimateAvx512(const double* e, const double* o,
                                                       const double* ce, const double* co,
                                                       int taps, double* out, int count)
{
  decimateBody<V8, 4>(e, o, ce, co, taps, out, count);
}

const FirKernels baselineKernels{interpolateBaseline, decimateBaseline};
const FirKernels avx2Kernels{interpolateAvx2, decimateAvx2};
const FirKernels avx512Kernels{interpolateAvx512, decimateAvx512};

} // namespace

bool simdPathSupported(SimdPath path)
{
  // Initialises the CPU model data that __builtin_cpu_supports reads, so the check also holds when
  // it is called before static constructors have run.
  __builtin_cpu_init();
  switch (path)
  {
  case SimdPath::Avx512:
    return __builtin_cpu_supports("avx512f");
  case SimdPath::Avx2:
    return __builtin_cpu_supports("avx2");
  // The baseline path is always answered as supported.
  case SimdPath::Baseline:
    break;
  }
  return true;
}

// Picks the widest path the CPU supports: AVX-512F, then AVX2, then baseline.
SimdPath bestSimdPath()
{
  if (simdPathSupported(SimdPath::Avx512))
    return SimdPath::Avx512;
  if (simdPathSupported(SimdPath::Avx2))
    return SimdPath::Avx2;
  return SimdPath::Baseline;
}

const FirKernels& firKernels(SimdPath path)
{
  // Any value outside the three cases falls through to the baseline kernels.
  switch (path)
  {
  case SimdPath::Avx512:
    return avx512Kernels;
  case SimdPath::Avx2:
    return avx2Kernels;
  case SimdPath::Baseline:
    break;
  }
  return baselineKernels;
}

} // namespace r8b
