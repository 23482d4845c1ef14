#include "Spectrum.h"

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <mutex>

namespace r8b {

namespace {

// FFTW's planner is not thread-safe; plans are made and destroyed under this
// lock. FFTW is linked statically, so the lock covers every user of this copy.
std::mutex& plannerMutex()
{
  static std::mutex mutex;
  return mutex;
}

// Plans alive, counted under the planner lock.
int livePlans = 0;

// Makes a plan under the planner lock.
template <typename MakePlan>
fftw_plan makePlan(MakePlan make)
{
  std::lock_guard<std::mutex> lock(plannerMutex());
  ++livePlans;
  return make();
}

// Destroys a plan; the last one alive also frees the planner's own memory, so
// nothing of FFTW stays allocated when a module using it is unloaded.
void destroyPlan(fftw_plan plan)
{
  std::lock_guard<std::mutex> lock(plannerMutex());
  fftw_destroy_plan(plan);
  if (--livePlans == 0)
    fftw_cleanup();
}

// An FFTW buffer that frees itself.
template <typename T>
struct FftwBuffer
{
  explicit FftwBuffer(size_t count) : data(static_cast<T*>(fftw_malloc(sizeof(T) * count))) {}
  ~FftwBuffer() { fftw_free(data); }
  FftwBuffer(const FftwBuffer&) = delete;
  FftwBuffer& operator=(const FftwBuffer&) = delete;
  T* data;
};

// Real-to-half-complex forward transform of `real` (fftSize points) into `spectrum`.
void forward(int fftSize, double* real, fftw_complex* spectrum)
{
  fftw_plan plan = makePlan([&] { return fftw_plan_dft_r2c_1d(fftSize, real, spectrum, FFTW_ESTIMATE); });
  fftw_execute(plan);
  destroyPlan(plan);
}

// Half-complex-to-real inverse transform, scaled by 1 / fftSize; `spectrum` is overwritten.
void inverse(int fftSize, fftw_complex* spectrum, double* real)
{
  fftw_plan plan = makePlan([&] { return fftw_plan_dft_c2r_1d(fftSize, spectrum, real, FFTW_ESTIMATE); });
  fftw_execute(plan);
  destroyPlan(plan);
  const double scale = 1.0 / fftSize;
  for (int i = 0; i < fftSize; ++i)
    real[i] *= scale;
}

} // namespace

int fftSizeAtLeast(long long n)
{
  long long size = 2;
  while (size < n)
    size *= 2;
  return static_cast<int>(size);
}

std::vector<double> magnitudeResponse(const std::vector<double>& taps, int fftSize)
{
  const int bins = fftSize / 2 + 1;
  FftwBuffer<double> real(fftSize);
  FftwBuffer<fftw_complex> spectrum(bins);
  std::fill(real.data, real.data + fftSize, 0.0);
  const size_t used = std::min(taps.size(), static_cast<size_t>(fftSize));
  std::copy(taps.begin(), taps.begin() + static_cast<long>(used), real.data);
  forward(fftSize, real.data, spectrum.data);
  std::vector<double> magnitude(bins);
  for (int i = 0; i < bins; ++i)
    magnitude[i] = std::hypot(spectrum.data[i][0], spectrum.data[i][1]);
  return magnitude;
}

std::vector<double> minimumPhase(const std::vector<double>& taps, int fftSize, double floorGain,
                                 int length)
{
  const int bins = fftSize / 2 + 1;
  const std::vector<double> magnitude = magnitudeResponse(taps, fftSize);
  FftwBuffer<double> real(fftSize);
  FftwBuffer<fftw_complex> spectrum(bins);

  // Real cepstrum of the (floored) log magnitude.
  for (int i = 0; i < bins; ++i)
  {
    spectrum.data[i][0] = std::log(std::max(magnitude[i], floorGain));
    spectrum.data[i][1] = 0.0;
  }
  inverse(fftSize, spectrum.data, real.data);

  // Fold the anti-causal half onto the causal half: the cepstrum of the minimum-phase filter.
  for (int i = 1; i < fftSize / 2; ++i)
    real.data[i] *= 2.0;
  for (int i = fftSize / 2 + 1; i < fftSize; ++i)
    real.data[i] = 0.0;

  // Back to a spectrum, exponentiate, and back to the time domain.
  forward(fftSize, real.data, spectrum.data);
  for (int i = 0; i < bins; ++i)
  {
    const std::complex<double> value =
        std::exp(std::complex<double>(spectrum.data[i][0], spectrum.data[i][1]));
    spectrum.data[i][0] = value.real();
    spectrum.data[i][1] = value.imag();
  }
  inverse(fftSize, spectrum.data, real.data);

  const int kept = std::min(length, fftSize);
  return std::vector<double>(real.data, real.data + kept);
}

} // namespace r8b
