#pragma once

#include "HeapBuffer.h"

#include <atomic>
#include <cstdint>

namespace iplug
{

// Delays a set of channels by the plug-in's latency, for passing audio
// through while bypassed. Memory is reserved up front (Reserve, off the audio
// thread); a length change only re-lengths the rings inside that room, so
// the audio thread never allocates. Works in place (input and output of a
// channel may be the same memory).
class LatencyDelayLine
{
public:
  // A delay line for nChannels channels with no room and length 0.
  explicit LatencyDelayLine(int32_t nChannels);

  // Makes room for rings of up to maxLength samples; allocates, so only call it
  // while no block is processed. Answers false (room unchanged) when the memory
  // cannot be had; a smaller maxLength than the current room keeps the room.
  bool Reserve(int32_t maxLength);
  // Samples per ring the line can hold without allocating.
  int32_t Capacity() const { return mCapacity.load(std::memory_order_relaxed); }
  // Channels delayed.
  int32_t NChannels() const { return mNChannels; }

  // Asks for a new length from any thread. The next Process takes it: the
  // length is held to the room, the rings are zeroed and the position reset.
  void SetLength(int32_t length);
  // Asks for silent rings from any thread; the next Process zeroes them and
  // resets the position, keeping the length.
  void Clear();

  // Writes each input delayed by the length to the output of the same index,
  // for channels 0 to NChannels - 1. Answers false, writing nothing, when the
  // length is 0.
  bool Process(const double* const* inputs, double* const* outputs, int32_t nFrames);
  // Takes the inputs into the rings without reading them out, so that a pass-through
  // that starts later continues from the recent input; false when the length is 0.
  bool Write(const double* const* inputs, int32_t nFrames);

private:
  // Takes a length asked for by SetLength or a clearing asked for by Clear, if any.
  void ApplyRequests();

  HeapBuffer mBuffer{4096};
  const int32_t mNChannels;
  std::atomic<int32_t> mCapacity{0}; // read by latency changes from other threads
  int32_t mLength = 0;
  int32_t mPosition = 0;
  std::atomic<int32_t> mRequestedLength{0};
  std::atomic<bool> mLengthRequested{false};
  std::atomic<bool> mClearRequested{false};
};

} // namespace iplug
