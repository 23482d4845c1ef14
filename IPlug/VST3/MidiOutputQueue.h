#pragma once

#include "IPlugStructs.h"

#include <cstdint>
#include <memory>

namespace iplug
{

// MIDI messages waiting to leave the plug-in, kept sorted by sample offset
// (equal offsets keep their arrival order). Only the audio thread adds and
// takes messages, and it never allocates: the room is sized off the audio
// thread by Resize, and a message that finds the queue full is dropped.
class MidiOutputQueue
{
public:
  // Room is counted in steps of this many messages.
  static constexpr int32_t kGrowthStep = 512;

  // A queue with room for kGrowthStep messages (none when that allocation fails).
  MidiOutputQueue();
  MidiOutputQueue(const MidiOutputQueue&) = delete;
  MidiOutputQueue& operator=(const MidiOutputQueue&) = delete;

  // Inserts a message after every queued message whose offset is not greater
  // than its own; answers false when the queue is full and the message was dropped.
  bool Add(const MidiMessage& message);
  // Messages waiting.
  int32_t Size() const { return mBack - mFront; }
  // True when nothing waits.
  bool Empty() const { return mBack == mFront; }
  // The oldest (lowest-offset) message; only valid when not empty.
  const MidiMessage& Peek() const { return mStorage[mFront]; }
  // Takes the oldest message off the queue.
  void Remove();
  // Ends a block of blockSize samples: compacts the queue and moves the offsets
  // of the messages still waiting into the next block.
  void Flush(int32_t blockSize);
  // Sizes the room for blocks of up to maxBlockSize samples (a multiple of the
  // step, never less than the messages waiting); may allocate, so it is called
  // from the host's setup, never while processing. Keeps the old room when the
  // new one cannot be had.
  void Resize(int32_t maxBlockSize);
  // Messages the queue can hold.
  int32_t Capacity() const { return mCapacity; }
  // The step by which the room is counted for the current maximum block size.
  int32_t GrowthStep() const { return mGrowthStep; }

private:
  // Moves the waiting messages to the start of the storage.
  void Compact();

  std::unique_ptr<MidiMessage[]> mStorage;
  int32_t mCapacity = 0;
  int32_t mGrowthStep = kGrowthStep;
  int32_t mFront = 0;
  int32_t mBack = 0;
};

} // namespace iplug
