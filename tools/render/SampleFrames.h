// Sample helpers the render hosts share: peaks, and frames between one
// interleaved buffer and one buffer per channel.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <type_traits>

namespace varnook_render
{

// The largest magnitude among count samples. Compares the magnitudes' bit
// patterns as integers (which order non-negative floating-point numbers as
// their values), in independent lanes, so that the loop vectorises and its
// steps do not wait on each other.
template <class T>
T LargestMagnitude(const T* samples, long long count)
{
  using Bits = std::conditional_t<std::is_same_v<T, float>, std::uint32_t, std::uint64_t>;
  using Magnitude = std::make_signed_t<Bits>;
  constexpr Bits kMagnitude = ~Bits{0} >> 1;
  constexpr int kLanes = 16;
  Magnitude lanes[kLanes] = {};
  long long i = 0;
  for (; i + kLanes <= count; i += kLanes)
    for (int k = 0; k < kLanes; ++k)
      lanes[k] = std::max(lanes[k], static_cast<Magnitude>(std::bit_cast<Bits>(samples[i + k]) & kMagnitude));
  for (; i < count; ++i)
    lanes[0] = std::max(lanes[0], static_cast<Magnitude>(std::bit_cast<Bits>(samples[i]) & kMagnitude));
  return std::bit_cast<T>(static_cast<Bits>(*std::max_element(lanes, lanes + kLanes)));
}

// Splits count interleaved frames into one buffer per channel.
template <class T>
void Deinterleave(const T* interleaved, long long count, T* const* channels, int channelCount)
{
  if (channelCount == 2)
  {
    T* left = channels[0];
    T* right = channels[1];
    for (long long f = 0; f < count; ++f)
    {
      left[f] = interleaved[2 * f];
      right[f] = interleaved[2 * f + 1];
    }
    return;
  }
  for (int c = 0; c < channelCount; ++c)
    for (long long f = 0; f < count; ++f)
      channels[c][f] = interleaved[f * channelCount + c];
}

// Joins count frames of one buffer per channel into interleaved frames.
template <class T>
void Interleave(const T* const* channels, int channelCount, long long count, T* interleaved)
{
  if (channelCount == 2)
  {
    const T* left = channels[0];
    const T* right = channels[1];
    for (long long f = 0; f < count; ++f)
    {
      interleaved[2 * f] = left[f];
      interleaved[2 * f + 1] = right[f];
    }
    return;
  }
  for (int c = 0; c < channelCount; ++c)
    for (long long f = 0; f < count; ++f)
      interleaved[f * channelCount + c] = channels[c][f];
}

} // namespace varnook_render
