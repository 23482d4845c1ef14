#include "MidiOutputQueue.h"

#include <algorithm>
#include <new>

namespace iplug
{

namespace
{

// Room beyond this many messages is never asked for, however long the blocks:
// a queue nothing drains stops growing there.
constexpr int32_t kMaxRoom = 1 << 20;

// n rounded up to a multiple of the growth step.
int32_t RoundUpToStep(int32_t n)
{
  const int32_t step = MidiOutputQueue::kGrowthStep;
  return n <= 0 ? 0 : ((n - 1) / step + 1) * step;
}

} // namespace

MidiOutputQueue::MidiOutputQueue()
  : mStorage(new (std::nothrow) MidiMessage[kGrowthStep])
{
  mCapacity = mStorage ? kGrowthStep : 0;
  PublishNextRoom();
  mSpare.store(NewRoom(mNextRoom.load()));
}

MidiOutputQueue::~MidiOutputQueue()
{
  delete mSpare.load();
  delete mRetired.load();
}

bool MidiOutputQueue::Add(const MidiMessage& message)
{
  if (mBack >= mCapacity)
  {
    if (mFront > 0)
      Compact();
    else if (!Grow())
      return false;
  }
  if (Empty() || message.offset >= mStorage[mBack - 1].offset)
  {
    mStorage[mBack++] = message;
    return true;
  }
  // The first queued message with a greater offset; the new one goes before it.
  MidiMessage* begin = mStorage.get() + mFront;
  MidiMessage* end = mStorage.get() + mBack;
  MidiMessage* at = std::upper_bound(begin, end, message.offset,
                                     [](int32_t offset, const MidiMessage& queued) { return offset < queued.offset; });
  std::move_backward(at, end, end + 1);
  *at = message;
  ++mBack;
  return true;
}

void MidiOutputQueue::Remove()
{
  if (!Empty())
    ++mFront;
}

void MidiOutputQueue::Flush(int32_t blockSize)
{
  Compact();
  for (int32_t i = 0; i < mBack; ++i)
    mStorage[i].offset = mStorage[i].offset > blockSize ? mStorage[i].offset - blockSize : 0;
}

void MidiOutputQueue::Resize(int32_t maxBlockSize)
{
  Compact();
  mGrowthStep = std::max(kGrowthStep, RoundUpToStep(std::min(maxBlockSize, kMaxRoom)));
  const int32_t capacity = std::max(mGrowthStep, RoundUpToStep(mBack));
  if (capacity != mCapacity)
  {
    if (std::unique_ptr<MidiMessage[]> storage{new (std::nothrow) MidiMessage[capacity]})
    {
      std::copy(mStorage.get(), mStorage.get() + mBack, storage.get());
      mStorage = std::move(storage);
      mCapacity = capacity;
    }
  }
  PublishNextRoom();
  delete mRetired.exchange(nullptr, std::memory_order_acq_rel);
  delete mSpare.exchange(NewRoom(mNextRoom.load(std::memory_order_relaxed)), std::memory_order_acq_rel);
}

void MidiOutputQueue::ReserveGrowth()
{
  if (mSpare.load(std::memory_order_acquire))
    return;
  // Storage the audio thread retired is no longer read; freeing it lets the audio
  // thread retire the storage of its next growth.
  delete mRetired.exchange(nullptr, std::memory_order_acq_rel);
  std::unique_ptr<Room> room(NewRoom(mNextRoom.load(std::memory_order_acquire)));
  Room* empty = nullptr;
  if (room && mSpare.compare_exchange_strong(empty, room.get(), std::memory_order_acq_rel))
    room.release();
}

bool MidiOutputQueue::Grow()
{
  // The room given up in the last growth must be freed first, so that this one's
  // can be handed back.
  if (mRetired.load(std::memory_order_acquire))
    return false;
  Room* room = mSpare.exchange(nullptr, std::memory_order_acq_rel);
  if (!room)
    return false;
  const int32_t capacity = mNextRoom.load(std::memory_order_relaxed);
  if (room->size < capacity)
  {
    // Sized before a resize made the step larger: handed back unused.
    mRetired.store(room, std::memory_order_release);
    return false;
  }
  std::copy(mStorage.get(), mStorage.get() + mBack, room->messages.get());
  std::swap(mStorage, room->messages);
  room->size = mCapacity;
  mCapacity = capacity;
  mRetired.store(room, std::memory_order_release);
  PublishNextRoom();
  return true;
}

void MidiOutputQueue::PublishNextRoom()
{
  mNextRoom.store((mCapacity / mGrowthStep + 1) * mGrowthStep, std::memory_order_release);
}

void MidiOutputQueue::Compact()
{
  if (mFront == 0)
    return;
  std::copy(mStorage.get() + mFront, mStorage.get() + mBack, mStorage.get());
  mBack -= mFront;
  mFront = 0;
}

MidiOutputQueue::Room* MidiOutputQueue::NewRoom(int32_t size)
{
  if (size <= 0 || size > kMaxRoom)
    return nullptr;
  std::unique_ptr<Room> room(new (std::nothrow) Room);
  if (!room)
    return nullptr;
  room->messages.reset(new (std::nothrow) MidiMessage[size]);
  if (!room->messages)
    return nullptr;
  room->size = size;
  return room.release();
}

} // namespace iplug
