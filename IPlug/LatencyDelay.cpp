/*
 * Delays each channel by a set number of samples, with one ring per channel laid out back to back
 * in one buffer. Reserve allocates and must run off the audio thread. SetLength and Clear only
 * post requests through atomics, which Process applies at the start of its next block. Applying a
 * length change or a clear rewinds the position and zeroes the rings.
 */
#include "LatencyDelay.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace iplug
{

LatencyDelayLine::LatencyDelayLine(int32_t nChannels)
  : mNChannels(std::max(nChannels, 0))
{
}

bool LatencyDelayLine::Reserve(int32_t maxLength)
{
  if (maxLength <= Capacity())
    return true;
  // Computed in 64 bits: two channels of 200000000 samples need 3.2e9 bytes, more than int32
  // holds, so the reservation fails instead of wrapping.
  const int64_t bytes = int64_t{maxLength} * std::max(mNChannels, 1) * int64_t{sizeof(double)};
  if (bytes > std::numeric_limits<int32_t>::max())
    return false;
  mBuffer.Resize(static_cast<int32_t>(bytes), false);
  if (mBuffer.GetSize() != bytes)
    return false;
  mCapacity.store(maxLength, std::memory_order_relaxed);
  return true;
}

void LatencyDelayLine::SetLength(int32_t length)
{
  mRequestedLength.store(std::max(length, 0), std::memory_order_relaxed);
  mLengthRequested.store(true, std::memory_order_release);
}

void LatencyDelayLine::Clear()
{
  mClearRequested.store(true, std::memory_order_release);
}

void LatencyDelayLine::ApplyRequests()
{
  const bool clear = mClearRequested.exchange(false, std::memory_order_acquire);
  if (mLengthRequested.exchange(false, std::memory_order_acquire))
    mLength = std::min(mRequestedLength.load(std::memory_order_relaxed), Capacity());
  else if (!clear)
    return;
  mPosition = 0;
  if (mLength > 0)
    std::memset(mBuffer.Get(), 0, sizeof(double) * static_cast<size_t>(mLength) * static_cast<size_t>(mNChannels));
}

bool LatencyDelayLine::Process(const double* const* inputs, double* const* outputs, int32_t nFrames)
{
  ApplyRequests();
  if (mLength == 0)
    return false;

  double* rings = reinterpret_cast<double*>(mBuffer.Get());
  int32_t position = mPosition;
  for (int32_t c = 0; c < mNChannels; ++c)
  {
    double* ring = rings + static_cast<size_t>(c) * static_cast<size_t>(mLength);
    const double* in = inputs[c];
    double* out = outputs ? outputs[c] : nullptr;
    // Every channel starts at the same saved position, so all rings advance together.
    position = mPosition;
    for (int32_t s = 0; s < nFrames; ++s)
    {
      // Read the input before writing the output: they may share memory.
      const double x = in[s];
      if (out)
        out[s] = ring[position];
      ring[position] = x;
      if (++position == mLength)
        position = 0;
    }
  }
  mPosition = position;
  return true;
}

bool LatencyDelayLine::Write(const double* const* inputs, int32_t nFrames)
{
  return Process(inputs, nullptr, nFrames);
}

} // namespace iplug
