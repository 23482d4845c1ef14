#include "MidiOutputQueue.h"

#include <algorithm>
#include <new>

namespace iplug
{

namespace
{

// Room beyond this many messages is never asked for, however long the blocks.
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
}

bool MidiOutputQueue::Add(const MidiMessage& message)
{
  if (mBack >= mCapacity)
  {
    if (mFront == 0)
      return false;
    Compact();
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
  if (capacity == mCapacity)
    return;
  std::unique_ptr<MidiMessage[]> storage(new (std::nothrow) MidiMessage[capacity]);
  if (!storage)
    return;
  std::copy(mStorage.get(), mStorage.get() + mBack, storage.get());
  mStorage = std::move(storage);
  mCapacity = capacity;
}

void MidiOutputQueue::Compact()
{
  if (mFront == 0)
    return;
  std::copy(mStorage.get() + mFront, mStorage.get() + mBack, mStorage.get());
  mBack -= mFront;
  mFront = 0;
}

} // namespace iplug
