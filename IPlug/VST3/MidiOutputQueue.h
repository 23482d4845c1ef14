#pragma once

#include "IPlugStructs.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace iplug
{

// MIDI messages waiting to leave the plug-in, kept sorted by sample offset
// (equal offsets keep their arrival order). Only the audio thread adds and
// takes messages, and it never allocates or frees: a full queue grows by one
// step into spare room that was allocated off the audio thread (by the
// constructor, by Resize, or by ReserveGrowth from a non-audio thread), and the
// room it leaves is freed there too. A message that finds the queue full with
// no spare room ready is dropped.
class MidiOutputQueue
{
public:
  // Room is counted in steps of this many messages.
  static constexpr int32_t kGrowthStep = 512;

  // A queue with room for kGrowthStep messages (none when that allocation fails)
  // and spare room for its first growth.
  MidiOutputQueue();
  ~MidiOutputQueue();
  MidiOutputQueue(const MidiOutputQueue&) = delete;
  MidiOutputQueue& operator=(const MidiOutputQueue&) = delete;

  // Inserts a message after every queued message whose offset is not greater
  // than its own; when the queue is full and nothing was taken from its front it
  // first grows by the step into the spare room. Answers false when there was no
  // room to grow into and the message was dropped.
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
  // step, never less than the messages waiting) and prepares spare room for the
  // next growth; allocates, so it runs where the audio side may allocate (the
  // host's setup). Keeps the old room when the new one cannot be had.
  void Resize(int32_t maxBlockSize);
  // Off the audio thread, from one thread at a time (the idle timer): frees the
  // room the last growth left and, when the spare room was used, allocates the
  // spare for the next growth. Safe while the audio thread adds messages.
  void ReserveGrowth();
  // Messages the queue can hold.
  int32_t Capacity() const { return mCapacity; }
  // The step by which the room is counted for the current maximum block size.
  int32_t GrowthStep() const { return mGrowthStep; }

private:
  // Storage handed between the audio thread and the thread that allocates.
  struct Room
  {
    std::unique_ptr<MidiMessage[]> messages;
    int32_t size = 0;
  };

  // Moves the waiting messages to the start of the storage.
  void Compact();
  // Takes the spare room for a full queue: no allocation, no freeing.
  bool Grow();
  // Tells the allocating side how large the next growth will be.
  void PublishNextRoom();
  // A room of size messages, or null when it cannot be had.
  static Room* NewRoom(int32_t size);

  std::unique_ptr<MidiMessage[]> mStorage;
  int32_t mCapacity = 0;
  int32_t mGrowthStep = kGrowthStep;
  int32_t mFront = 0;
  int32_t mBack = 0;
  // Room for the next growth, put here off the audio thread and taken by it.
  std::atomic<Room*> mSpare{nullptr};
  // Storage the audio thread gave up in a growth, freed off the audio thread.
  std::atomic<Room*> mRetired{nullptr};
  // The capacity the next growth needs.
  std::atomic<int32_t> mNextRoom{0};
};

} // namespace iplug
