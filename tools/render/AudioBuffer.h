// Audio held in memory: channels of double samples at a sample rate.
#pragma once

#include <vector>

namespace varnook_render
{

// Channels of equal length at one sample rate.
struct AudioBuffer
{
  double sampleRate = 48000.0;              // samples per second
  std::vector<std::vector<double>> samples; // one vector per channel

  // The number of channels.
  int Channels() const { return static_cast<int>(samples.size()); }
  // Samples per channel.
  long long Frames() const { return samples.empty() ? 0 : static_cast<long long>(samples[0].size()); }
  // The largest absolute sample of a channel.
  double Peak(int channel) const;
};

} // namespace varnook_render
