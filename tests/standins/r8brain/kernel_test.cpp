// The inner loops: correct sums, and the same bits on every instruction-set path.
#include "FirKernels.h"
#include "ResamplerProbe.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using r8b_test::noise;

// One case: the number of filter taps and the number of outputs each kernel call makes.
struct Shape
{
  int taps;
  int count;
};

// Tap counts of relaxed and sharp stages; output counts on both sides of every vector and block
// width, down to a single output.
const Shape kShapes[] = {{1, 1}, {5, 3}, {18, 17}, {18, 64}, {170, 31}, {170, 257}, {333, 1000}};

TEST(FirKernels, BaselineSumsMatchAnExtendedPrecisionReference)
{
  const r8b::FirKernels& kernels = r8b::firKernels(r8b::SimdPath::Baseline);
  for (const Shape& s : kShapes)
  {
    SCOPED_TRACE(testing::Message() << s.taps << " taps, " << s.count << " outputs");
    // Each input buffer holds taps + count samples, exactly what output count - 1 reads. Separate
    // seeds make x, y, c0 and c1 unrelated, so a swapped argument changes the sums.
    const std::vector<double> x = noise(static_cast<size_t>(s.taps + s.count), 1);
    const std::vector<double> y = noise(static_cast<size_t>(s.taps + s.count), 2);
    const std::vector<double> c0 = noise(static_cast<size_t>(s.taps), 3);
    const std::vector<double> c1 = noise(static_cast<size_t>(s.taps), 4);
    // interpolate writes two outputs per input position, c0 at even and c1 at odd indices.
    // decimate writes one output: the c0 sum over x plus the c1 sum over y.
    std::vector<double> interpolated(2 * static_cast<size_t>(s.count));
    std::vector<double> decimated(static_cast<size_t>(s.count));
    kernels.interpolate(x.data(), c0.data(), c1.data(), s.taps, interpolated.data(), s.count);
    kernels.decimate(x.data(), y.data(), c0.data(), c1.data(), s.taps, decimated.data(), s.count);
    for (int j = 0; j < s.count; ++j)
    {
      // The reference accumulates in long double, independent of the kernels' summation order, and
      // the 1e-12 tolerance covers the kernels' rounding.
      long double even = 0.0L;
      long double odd = 0.0L;
      long double both = 0.0L;
      for (int k = 0; k < s.taps; ++k)
      {
        even += static_cast<long double>(c0[k]) * x[j + k];
        odd += static_cast<long double>(c1[k]) * x[j + k];
        both += static_cast<long double>(c0[k]) * x[j + k] + static_cast<long double>(c1[k]) * y[j + k];
      }
      EXPECT_NEAR(interpolated[2 * j], static_cast<double>(even), 1e-12);
      EXPECT_NEAR(interpolated[2 * j + 1], static_cast<double>(odd), 1e-12);
      EXPECT_NEAR(decimated[j], static_cast<double>(both), 1e-12);
    }
  }
}

TEST(FirKernels, EverySupportedPathGivesTheBaselineBits)
{
  const r8b::FirKernels& baseline = r8b::firKernels(r8b::SimdPath::Baseline);
  for (r8b::SimdPath path : {r8b::SimdPath::Avx2, r8b::SimdPath::Avx512})
  {
    // Only paths the CPU supports run; on a machine with neither, this test checks nothing.
    if (!r8b::simdPathSupported(path))
      continue;
    SCOPED_TRACE(static_cast<int>(path));
    const r8b::FirKernels& kernels = r8b::firKernels(path);
    for (const Shape& s : kShapes)
    {
      // Seeds differ from the test above, giving a second, unrelated set of inputs.
      const std::vector<double> x = noise(static_cast<size_t>(s.taps + s.count), 5);
      const std::vector<double> y = noise(static_cast<size_t>(s.taps + s.count), 6);
      const std::vector<double> c0 = noise(static_cast<size_t>(s.taps), 7);
      const std::vector<double> c1 = noise(static_cast<size_t>(s.taps), 8);
      std::vector<double> expected(2 * static_cast<size_t>(s.count));
      std::vector<double> actual(expected.size());
      baseline.interpolate(x.data(), c0.data(), c1.data(), s.taps, expected.data(), s.count);
      kernels.interpolate(x.data(), c0.data(), c1.data(), s.taps, actual.data(), s.count);
      // EXPECT_EQ on the vectors demands identical doubles, not a tolerance, so every path must
      // round exactly as the baseline does.
      EXPECT_EQ(actual, expected) << s.taps << " taps, " << s.count << " outputs";
      // The buffers shrink to count for decimate, whose count outputs replace what interpolate
      // left there.
      expected.resize(static_cast<size_t>(s.count));
      actual.resize(expected.size());
      baseline.decimate(x.data(), y.data(), c0.data(), c1.data(), s.taps, expected.data(), s.count);
      kernels.decimate(x.data(), y.data(), c0.data(), c1.data(), s.taps, actual.data(), s.count);
      EXPECT_EQ(actual, expected) << s.taps << " taps, " << s.count << " outputs";
    }
  }
}

} // namespace
