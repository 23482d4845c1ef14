// Audio read in blocks: a file or the demo signal.
#pragma once

#include <string>

namespace varnook_render
{

// Interleaved audio delivered block by block, from the start to its end.
class AudioSource
{
public:
  virtual ~AudioSource() = default;

  // The number of channels.
  virtual int Channels() const = 0;
  // Samples per second.
  virtual double SampleRate() const = 0;
  // Frames in the whole source; -1 when the length is not known ahead (a stream).
  virtual long long Frames() const = 0;
  // Reads up to `frames` frames into `interleaved`; answers the frames read, 0 at the end or on a failure.
  virtual long long Read(float* interleaved, long long frames) = 0;
  // Reads up to `frames` frames into `interleaved`; answers the frames read, 0 at the end or on a failure.
  virtual long long Read(double* interleaved, long long frames) = 0;
  // Why reading stopped early; empty when the source simply ended.
  virtual const std::string& Failure() const = 0;
};

} // namespace varnook_render
