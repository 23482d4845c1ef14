#include "LowpassDesign.h"

#include "RemezDesign.h"
#include "Spectrum.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <numeric>
#include <tuple>

namespace r8b {

namespace {

// Zeroth-order modified Bessel function of the first kind, by its power series.
double besselI0(double x)
{
  const double q = x * x / 4.0;
  double term = 1.0;
  double sum = 1.0;
  for (int k = 1; k < 500 && term > sum * 1e-18; ++k)
  {
    term *= q / (static_cast<double>(k) * k);
    sum += term;
  }
  return sum;
}

// Kaiser's window shape parameter for an attenuation in dB.
double kaiserBeta(double attenuation)
{
  if (attenuation > 50.0)
    return 0.1102 * (attenuation - 8.7);
  if (attenuation > 21.0)
    return 0.5842 * std::pow(attenuation - 21.0, 0.4) + 0.07886 * (attenuation - 21.0);
  return 0.0;
}

// Windowed-sinc low-pass with its cut-off midway through the transition band; odd length, so
// that the linear-phase delay is a whole number of samples.
std::vector<double> kaiserLowpass(double passEdge, double stopEdge, double attenuation)
{
  const double width = stopEdge - passEdge;
  int length = static_cast<int>(std::ceil((attenuation - 7.95) / (14.36 * width))) + 1;
  length = std::max(length, 3) | 1;
  const double cutoff = (passEdge + stopEdge) / 2.0;
  const double beta = kaiserBeta(attenuation);
  const double norm = besselI0(beta);
  const double centre = (length - 1) / 2.0;
  std::vector<double> taps(length);
  for (int n = 0; n < length; ++n)
  {
    const double t = n - centre;
    const double sinc =
        t == 0.0 ? 2.0 * cutoff
                 : std::sin(2.0 * std::numbers::pi * cutoff * t) / (std::numbers::pi * t);
    const double r = t / centre;
    taps[n] = sinc * besselI0(beta * std::sqrt(std::max(0.0, 1.0 - r * r))) / norm;
  }
  return taps;
}

void normaliseDcGain(std::vector<double>& taps)
{
  const double sum = std::accumulate(taps.begin(), taps.end(), 0.0);
  for (double& t : taps)
    t /= sum;
}

} // namespace

std::vector<LowpassRequirement> cascadeRequirements(int factor, double transBand, double atten,
                                                    bool minimumPhase)
{
  // Stage s (1-based) runs at 2^s times the lower rate.
  std::vector<LowpassRequirement> needs;
  for (int s = 1; (1 << s) <= factor; ++s)
  {
    const double rate = static_cast<double>(1 << s);
    LowpassRequirement need;
    need.attenuation = atten;
    need.minimumPhase = minimumPhase;
    if (s == 1)
    {
      need.passEdge = (1.0 - transBand / 100.0) * 0.5 / rate;
      need.stopEdge = 0.5 / rate;
    }
    else
    {
      need.passEdge = 0.5 / rate;
      need.stopEdge = (rate / 2.0 - 0.5) / rate;
    }
    needs.push_back(need);
  }
  return needs;
}

double dcGroupDelay(const std::vector<double>& taps)
{
  double moment = 0.0;
  double sum = 0.0;
  for (size_t n = 0; n < taps.size(); ++n)
  {
    moment += static_cast<double>(n) * taps[n];
    sum += taps[n];
  }
  return moment / sum;
}

double stopbandPeakDb(const std::vector<double>& taps, double fromFrequency)
{
  const int fftSize = fftSizeAtLeast(std::max<long long>(16LL * static_cast<long long>(taps.size()), 4096));
  const std::vector<double> magnitude = magnitudeResponse(taps, fftSize);
  const int first = static_cast<int>(std::ceil(fromFrequency * fftSize));
  double peak = 0.0;
  for (size_t i = static_cast<size_t>(std::max(first, 0)); i < magnitude.size(); ++i)
    peak = std::max(peak, magnitude[i]);
  return 20.0 * std::log10(std::max(peak, 1e-300) / magnitude[0]);
}

namespace {

// Minimum-phase conversion when asked, then a DC gain of 1.
std::vector<double> finishTaps(std::vector<double> taps, bool toMinimumPhase, double floorDb)
{
  if (toMinimumPhase)
  {
    // Oversized transform keeps the cepstrum's time aliasing far below the stop band.
    const int fftSize = fftSizeAtLeast(32LL * static_cast<long long>(taps.size()));
    const double floorGain = std::pow(10.0, -floorDb / 20.0);
    taps = minimumPhase(taps, fftSize, floorGain, static_cast<int>(taps.size()));
  }
  normaliseDcGain(taps);
  return taps;
}

// The measured peak must clear the requirement by this much, to cover peaks between grid points.
constexpr double guardDb = 0.3;

// The Kaiser design: always reaches the attenuation, raising the window's parameter as needed.
std::vector<double> kaiserDesign(const LowpassRequirement& need)
{
  const double required = need.attenuation + guardDb;
  double windowAttenuation = need.attenuation + 1.5;
  std::vector<double> taps;
  for (int attempt = 0; attempt < 16; ++attempt)
  {
    taps = finishTaps(kaiserLowpass(need.passEdge, need.stopEdge, windowAttenuation),
                      need.minimumPhase, windowAttenuation + 40.0);
    const double peak = stopbandPeakDb(taps, need.stopEdge);
    if (-peak >= required)
      break;
    windowAttenuation += required + peak + 0.5;
  }
  return taps;
}

// The equiripple design trades pass-band ripple (kept to 1e-4, under 0.001 dB) for length: about
// a third fewer taps than the Kaiser window for the same stop band. The exchange does not converge
// for every length, so a few lengths from the usual estimate up are tried, each checked on the
// final taps; empty when none shorter than `shorterThan` meets the requirement.
std::vector<double> equirippleDesign(const LowpassRequirement& need, size_t shorterThan)
{
  constexpr double passRipple = 1e-4;
  constexpr size_t longest = 1001; // longer exchanges get slow and rarely converge
  const double designAttenuation = need.attenuation + 1.5;
  const double stopRipple = std::pow(10.0, -designAttenuation / 20.0);
  const double estimate = (-10.0 * std::log10(passRipple * stopRipple) - 13.0) /
                          (14.6 * (need.stopEdge - need.passEdge));
  int length = static_cast<int>(std::ceil(estimate)) | 1;
  for (int attempt = 0; attempt < 12; ++attempt, length += 4)
  {
    const size_t size = static_cast<size_t>(length);
    if (size >= shorterThan || size > longest)
      break;
    std::vector<double> taps =
        equirippleLowpass(need.passEdge, need.stopEdge, passRipple, stopRipple, length);
    if (taps.empty())
      continue;
    taps = finishTaps(std::move(taps), need.minimumPhase, designAttenuation + 40.0);
    if (-stopbandPeakDb(taps, need.stopEdge) >= need.attenuation + guardDb)
      return taps;
  }
  return {};
}

LowpassFilter computeLowpass(const LowpassRequirement& need)
{
  LowpassFilter filter;
  filter.taps = kaiserDesign(need);
  std::vector<double> shorter = equirippleDesign(need, filter.taps.size());
  if (!shorter.empty())
    filter.taps = std::move(shorter);
  filter.stopbandDb = stopbandPeakDb(filter.taps, need.stopEdge);
  filter.delay = dcGroupDelay(filter.taps);
  // A symmetric filter's delay is a whole or half sample; drop the rounding noise of the sum.
  const double halves = std::round(2.0 * filter.delay);
  if (!need.minimumPhase && std::fabs(2.0 * filter.delay - halves) < 1e-6)
    filter.delay = halves / 2.0;
  return filter;
}

} // namespace

LowpassFilter designLowpass(const LowpassRequirement& need)
{
  // Every resampler of an instance, and every instance, asks for the same few filters: each is
  // designed once per process.
  using Key = std::tuple<double, double, double, bool>;
  static std::mutex mutex;
  static std::map<Key, LowpassFilter> designs;
  const Key key{need.passEdge, need.stopEdge, need.attenuation, need.minimumPhase};
  std::lock_guard<std::mutex> lock(mutex);
  auto found = designs.find(key);
  if (found == designs.end())
    found = designs.emplace(key, computeLowpass(need)).first;
  return found->second;
}

} // namespace r8b
