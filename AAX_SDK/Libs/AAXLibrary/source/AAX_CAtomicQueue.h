#pragma once

#include "AAX_IPointerQueue.h"
#include "AAX_OwnerMutex.h"

#include <array>
#include <atomic>
#include <cstdint>

// A ring of N pointer slots (N a power of two) for one consumer and several
// producers. Producers serialise on an owner mutex and claim a slot by
// compare-and-swap; the consumer empties slots by atomic exchange and never waits.
template <class T, int32_t N>
class AAX_CAtomicQueue : public AAX_IPointerQueue<T>
{
  static_assert(N > 0 && (N & (N - 1)) == 0, "the capacity is a power of two");

public:
  using EStatus = typename AAX_IContainer::EStatus;

  AAX_CAtomicQueue()
  {
    for (auto& slot : mSlots)
      slot.store(nullptr);
  }

  void Clear() override
  {
    for (auto& slot : mSlots)
      slot.store(nullptr);
  }

  EStatus Push(T* item) override
  {
    if (!item)
      return AAX_IContainer::eStatus_Unsupported;
    OwnerMutexGuard guard(&mProducerLock);
    const int32_t w = mWrite.fetch_add(1) + 1;
    const int32_t s = w % N;
    T* expected = nullptr;
    if (mSlots[s].compare_exchange_strong(expected, item))
    {
      if (s < w)
      {
        int32_t current = w;
        mWrite.compare_exchange_strong(current, s);
      }
      return AAX_IContainer::eStatus_Success;
    }
    int32_t current = w;
    mWrite.compare_exchange_strong(current, w == 0 ? N : w - 1);
    return AAX_IContainer::eStatus_Overflow;
  }

  T* Pop() override
  {
    const int32_t r = (mRead.load() + 1) % N;
    mRead.store(r);
    T* item = mSlots[r].exchange(nullptr);
    if (!item)
      mRead.store(r - 1);
    return item;
  }

  T* Peek() const override { return mSlots[(mRead.load() + 1) % N].load(); }

private:
  OwnerMutex mProducerLock;
  std::atomic<int32_t> mRead{0};
  std::atomic<int32_t> mWrite{0};
  std::array<std::atomic<T*>, N> mSlots;
};
