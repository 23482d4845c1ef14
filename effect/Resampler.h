#pragma once

#include <memory>

namespace varnook
{

// How a resampler is to be built: rates, the longest input of one call and the filter quality.
struct ResamplerSpec
{
  double sourceRate = 48000.0;        // input sample rate in Hz
  double destinationRate = 192000.0;  // output sample rate in Hz
  int maxInputLength = 8192;          // the most samples one Process call takes
  double transitionBandPercent = 10;  // transition band, percent of the space below the lower Nyquist
  double attenuationDb = 120;         // stop-band attenuation in dB
  bool minimumPhase = true;           // minimum phase, else linear phase
};

// One direction of sample-rate conversion with its filter state kept between
// calls. The oversampler calls it once per channel and block, so the virtual
// call costs nothing measurable beside the filtering itself.
class Resampler
{
public:
  virtual ~Resampler() = default;
  // Consumes length samples and points output at the samples produced; answers their count.
  virtual int Process(double* input, int length, double*& output) = 0;
  // Input samples needed before output position 0 can be produced (the start-up delay).
  virtual int InputLengthBeforeOutput() const = 0;
  // The fractional part of the latency, in output samples, that the start-up does not compensate.
  virtual double LatencyFraction() const = 0;
  // The most samples one Process call of inputLength samples can produce.
  virtual int MaxOutputLength(int inputLength) const = 0;
  // Forgets all input, as after construction.
  virtual void Clear() = 0;
};

// Builds a resampler; null when it cannot be built.
using ResamplerFactory = std::unique_ptr<Resampler> (*)(const ResamplerSpec& spec);

} // namespace varnook
