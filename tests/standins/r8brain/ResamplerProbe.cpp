/*
 * Helpers that measure r8b::CDSPResampler from outside, through process() alone. runInBlocks
 * drives every run. The impulse-response builders feed it a lone unit sample and keep the output
 * as filter taps, which peakGainDb and minGainDb turn into a densely sampled magnitude response in
 * dB. Test signals from sine or noise also go through it, and fitSines recovers tone amplitudes,
 * phases and what is left over. kQualityRows supplies the transition band, attenuation and phase
 * settings the resamplers here are built with.
 */
#include "ResamplerProbe.h"

#include "Spectrum.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace r8b_test {

const QualityRow kQualityRows[6] = {
    {"Q0_20pc_80dB_min", 20.0, 80.0, r8b::fprMinPhase},
    {"Q1_15pc_96dB_min", 15.0, 96.0, r8b::fprMinPhase},
    {"Q2_10pc_120dB_min", 10.0, 120.0, r8b::fprMinPhase},
    {"Q3_5pc_150dB_min", 5.0, 150.0, r8b::fprMinPhase},
    {"Q4_2pc_180dB_min", 2.0, 180.0, r8b::fprMinPhase},
    {"Q5_2pc_180dB_linear", 2.0, 180.0, r8b::fprLinearPhase},
};

void PrintTo(const QualityRow& row, std::ostream* os)
{
  *os << row.name;
}

std::vector<double> runInBlocks(r8b::CDSPResampler& resampler, const std::vector<double>& input,
                                const std::vector<int>& blockSizes)
{
  std::vector<double> output;
  std::vector<double> block;
  size_t position = 0;
  // blockSizes must be non-empty with positive entries: the index wraps with %, and a zero size
  // would never advance position. Sizes {300, 500} over 1000 samples give calls of 300, 500 and
  // 200.
  for (size_t call = 0; position < input.size(); ++call)
  {
    const size_t length =
        std::min(static_cast<size_t>(blockSizes[call % blockSizes.size()]), input.size() - position);
    block.assign(input.begin() + static_cast<long>(position),
                 input.begin() + static_cast<long>(position + length));
    double* out = nullptr;
    // process sets out, and its count samples are appended at once, so the result is every call's
    // output in call order.
    const int count = resampler.process(block.data(), static_cast<int>(length), out);
    output.insert(output.end(), out, out + count);
    position += length;
  }
  return output;
}

std::vector<double> upsamplerImpulseResponse(double rate, int factor, const QualityRow& row)
{
  r8b::CDSPResampler up(rate, rate * factor, 4096, row.transBand, row.atten, row.phase);
  // Output 0 comes from input getInLenBeforeOutPos(0) at the latest, so an impulse two samples
  // later starts its response after it.
  const int at = up.getInLenBeforeOutPos(0) + 2;
  // The input is at + 4096 samples long and goes through in 4096-sample calls, matching the
  // maximum input given to the constructor.
  const int span = 4096;
  std::vector<double> input(static_cast<size_t>(at + span), 0.0);
  input[static_cast<size_t>(at)] = 1.0;
  return runInBlocks(up, input, {4096});
}

std::vector<double> downsamplerImpulseResponse(double rate, int factor, const QualityRow& row)
{
  std::vector<std::vector<double>> phases;
  for (int phase = 0; phase < factor; ++phase)
  {
    r8b::CDSPResampler down(rate * factor, rate, 16384, row.transBand, row.atten, row.phase);
    // The impulse sits at a multiple of factor past the start-up, plus phase: with a start-up of
    // 100 and factor 4, phase 2 puts it at (25 + 2) * 4 + 2 = 110.
    const int at = (down.getInLenBeforeOutPos(0) / factor + 2) * factor + phase;
    std::vector<double> input(static_cast<size_t>(at + 16384), 0.0);
    input[static_cast<size_t>(at)] = 1.0;
    phases.push_back(runInBlocks(down, input, {16384}));
  }
  // Output i of phase p holds filter tap factor * i - at: interleave in tap order.
  const size_t length = phases[0].size();
  std::vector<double> taps(length * static_cast<size_t>(factor), 0.0);
  // With factor 4, i = 1 fills taps 4, 3, 2 and 1 from phases 0 to 3, and i = 2 fills 8 down to 5.
  // Starting i at 1 keeps the index above zero, so tap 0 stays zero, and the min covers phases
  // shorter than phase 0.
  for (int phase = 0; phase < factor; ++phase)
    for (size_t i = 1; i < std::min(length, phases[phase].size()); ++i)
      taps[i * factor - static_cast<size_t>(phase)] = phases[phase][i];
  return taps;
}

namespace {

std::vector<double> densResponse(const std::vector<double>& taps)
{
  // Zero-padding to at least 16 times the tap count, and to no fewer than 65536 points, samples
  // the response on a fine frequency grid.
  const int fftSize = r8b::fftSizeAtLeast(std::max<long long>(16LL * static_cast<long long>(taps.size()), 1 << 16));
  return r8b::magnitudeResponse(taps, fftSize);
}

} // namespace

double peakGainDb(const std::vector<double>& taps, double reference, double from, double to)
{
  const std::vector<double> magnitude = densResponse(taps);
  // The last value is taken as 0.5 cycles per sample: with 32769 values, bins = 65536 and value i
  // lies at i / 65536.
  const double bins = 2.0 * static_cast<double>(magnitude.size() - 1);
  double peak = 0.0;
  for (size_t i = 0; i < magnitude.size(); ++i)
  {
    const double f = static_cast<double>(i) / bins;
    if (f >= from && f <= to)
      peak = std::max(peak, magnitude[i]);
  }
  // The 1e-300 floor keeps log10 finite when the range holds no bins or only zeros, giving a very
  // low gain instead of minus infinity.
  return 20.0 * std::log10(std::max(peak, 1e-300) / reference);
}

double minGainDb(const std::vector<double>& taps, double reference, double from, double to)
{
  const std::vector<double> magnitude = densResponse(taps);
  const double bins = 2.0 * static_cast<double>(magnitude.size() - 1);
  double least = INFINITY;
  for (size_t i = 0; i < magnitude.size(); ++i)
  {
    const double f = static_cast<double>(i) / bins;
    if (f >= from && f <= to)
      least = std::min(least, magnitude[i]);
  }
  return 20.0 * std::log10(least / reference);
}

SineFit fitSines(const std::vector<double>& signal, int from, int to,
                 const std::vector<double>& frequencies)
{
  const size_t unknowns = 2 * frequencies.size();
  std::vector<std::vector<double>> normal(unknowns, std::vector<double>(unknowns + 1, 0.0));
  std::vector<double> basis(unknowns);
  auto fillBasis = [&](int n) {
    for (size_t i = 0; i < frequencies.size(); ++i)
    {
      const double angle = 2.0 * std::numbers::pi * frequencies[i] * n;
      basis[2 * i] = std::cos(angle);
      basis[2 * i + 1] = std::sin(angle);
    }
  };
  // from must be below to and both must lie within signal. The frequencies must be distinct and
  // inside (0, 0.5), or two columns coincide or a sine column is all zero and the system is
  // singular.
  for (int n = from; n < to; ++n)
  {
    fillBasis(n);
    for (size_t r = 0; r < unknowns; ++r)
    {
      for (size_t c = 0; c < unknowns; ++c)
        normal[r][c] += basis[r] * basis[c];
      normal[r][unknowns] += basis[r] * signal[static_cast<size_t>(n)];
    }
  }
  // Gaussian elimination with partial pivoting.
  for (size_t col = 0; col < unknowns; ++col)
  {
    size_t pivot = col;
    for (size_t r = col + 1; r < unknowns; ++r)
      if (std::fabs(normal[r][col]) > std::fabs(normal[pivot][col]))
        pivot = r;
    std::swap(normal[col], normal[pivot]);
    // Every other row is cleared, above as well as below, so the matrix ends diagonal and each
    // coefficient is its right-hand side over its diagonal entry.
    for (size_t r = 0; r < unknowns; ++r)
    {
      if (r == col)
        continue;
      const double factor = normal[r][col] / normal[col][col];
      for (size_t c = col; c <= unknowns; ++c)
        normal[r][c] -= factor * normal[col][c];
    }
  }
  std::vector<double> coefficient(unknowns);
  for (size_t r = 0; r < unknowns; ++r)
    coefficient[r] = normal[r][unknowns] / normal[r][r];

  SineFit fit;
  for (size_t i = 0; i < frequencies.size(); ++i)
  {
    // a cos(x) + b sin(x) = A cos(x + phase) with A = hypot(a, b), phase = atan2(-b, a).
    fit.amplitude.push_back(std::hypot(coefficient[2 * i], coefficient[2 * i + 1]));
    fit.phase.push_back(std::atan2(-coefficient[2 * i + 1], coefficient[2 * i]));
  }
  // The residual subtracts all the fitted sinusoids together, so tones listed in one call do not
  // count against each other.
  double squares = 0.0;
  for (int n = from; n < to; ++n)
  {
    fillBasis(n);
    double model = 0.0;
    for (size_t r = 0; r < unknowns; ++r)
      model += coefficient[r] * basis[r];
    const double error = signal[static_cast<size_t>(n)] - model;
    squares += error * error;
  }
  fit.residualRms = std::sqrt(squares / (to - from));
  return fit;
}

std::vector<double> noise(size_t length, unsigned seed)
{
  std::mt19937 generator(seed);
  std::uniform_real_distribution<double> uniform(-1.0, 1.0);
  std::vector<double> samples(length);
  for (double& s : samples)
    s = uniform(generator);
  return samples;
}

std::vector<double> sine(double frequency, int length)
{
  std::vector<double> samples(static_cast<size_t>(length));
  for (int n = 0; n < length; ++n)
    samples[static_cast<size_t>(n)] = std::sin(2.0 * std::numbers::pi * frequency * n);
  return samples;
}

} // namespace r8b_test
