#pragma once

#include "CDSPResampler.h"

#include <ostream>
#include <vector>

namespace r8b_test {

// One row of the oversampler's quality table.
struct QualityRow
{
  const char* name;                      // for test names
  double transBand;                      // percent
  double atten;                          // dB
  r8b::EDSPFilterPhaseResponse phase;
};

// Shows the row's name in test messages.
void PrintTo(const QualityRow& row, std::ostream* os);

// The six rows the effect can build, the row it uses (10 %, 120 dB, minimum phase) third.
extern const QualityRow kQualityRows[6];
constexpr int kEffectRow = 2;

// Feeds the whole input through the resampler in calls of the given sizes (repeated in turn,
// the last call shortened to what is left) and answers all outputs, concatenated.
std::vector<double> runInBlocks(r8b::CDSPResampler& resampler, const std::vector<double>& input,
                                const std::vector<int>& blockSizes);

// The complete impulse response of an up-sampler from `rate` to rate x factor, at the higher
// rate: an impulse late enough that no part of its response falls in the dropped start-up.
std::vector<double> upsamplerImpulseResponse(double rate, int factor, const QualityRow& row);

// The complete filter of a down-sampler from rate x factor to `rate`, at the higher rate: one
// impulse per input phase, the responses interleaved.
std::vector<double> downsamplerImpulseResponse(double rate, int factor, const QualityRow& row);

// Gain in dB, relative to `reference`, of the largest magnitude of the filter's response between
// the two frequencies (cycles per sample at the filter's rate, inclusive).
double peakGainDb(const std::vector<double>& taps, double reference, double from, double to);

// Smallest gain in dB, relative to `reference`, between the two frequencies.
double minGainDb(const std::vector<double>& taps, double reference, double from, double to);

// Sinusoids fitted jointly by least squares to signal[from, to): for each frequency (cycles per
// sample, above 0 and below 0.5) the amplitude and the phase of a cos(2 pi f n + phase).
struct SineFit
{
  std::vector<double> amplitude;
  std::vector<double> phase;
  double residualRms = 0.0; // what the sinusoids leave unexplained
};
SineFit fitSines(const std::vector<double>& signal, int from, int to,
                 const std::vector<double>& frequencies);

// Uniform noise in [-1, 1), `length` samples; the same seed gives the same samples.
std::vector<double> noise(size_t length, unsigned seed);

// Sine of the given frequency (cycles per sample) and amplitude 1, `length` samples.
std::vector<double> sine(double frequency, int length);

} // namespace r8b_test
