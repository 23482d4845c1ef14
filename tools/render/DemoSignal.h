// The render host's built-in demo signal: a stereo loop of drums, bass and a
// chord whose peaks rise well above full scale, so that clipping and limiting
// have work to do.
#pragma once

#include "AudioSource.h"

#include <cstdint>
#include <string>

namespace varnook_render
{

// The demo signal, `seconds` long at `sampleRate`, stereo, peaks near +6 dBFS,
// made as it is read. The same arguments always give the same samples.
class DemoSignal final : public AudioSource
{
public:
  // The signal of that length and rate, read from its start.
  DemoSignal(double seconds, double sampleRate);

  int Channels() const override { return 2; }
  double SampleRate() const override { return mSampleRate; }
  long long Frames() const override { return mFrames; }
  long long Read(float* interleaved, long long frames) override;
  long long Read(double* interleaved, long long frames) override;
  const std::string& Failure() const override { return mFailure; }

private:
  // A small deterministic noise source (xorshift), uniform in -1 .. 1.
  class Noise
  {
  public:
    // The next value.
    double Next();

  private:
    uint64_t mState = 0x9E3779B97F4A7C15ull;
  };

  template <class T>
  long long Generate(T* interleaved, long long frames);

  double mSampleRate;
  long long mFrames;
  long long mPosition = 0;
  Noise mNoise;
  double mSnareBody = 0.0;
  std::string mFailure;
};

} // namespace varnook_render
