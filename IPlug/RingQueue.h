#pragma once

#include "HeapBuffer.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace iplug
{

// A fixed-capacity ring for exactly one producer thread and one consumer
// thread, lock-free and allocation-free after construction. It has N usable
// places; a push into a full ring drops the item.
template <class T, int N>
class RingQueue
{
  static_assert(std::is_trivially_copyable_v<T>, "items are copied as bytes");
  static_assert(N > 0, "a ring needs at least one usable place");
  static constexpr uint64_t kPlaces = static_cast<uint64_t>(N) + 1;

public:
  // Allocates the (N + 1) places once.
  RingQueue() { mBuffer.Resize(static_cast<int32_t>(kPlaces * sizeof(T)), false); }
  RingQueue(const RingQueue&) = delete;
  RingQueue& operator=(const RingQueue&) = delete;

  // Producer side: copies item in; answers false when the ring is full and the item was dropped.
  bool Push(const T& item)
  {
    if (!Ready())
      return false;
    const uint64_t write = mWrite.load(std::memory_order_relaxed);
    const uint64_t next = (write + 1) % kPlaces;
    if (next == mRead.load(std::memory_order_acquire))
      return false;
    std::memcpy(Places() + write, &item, sizeof(T));
    mWrite.store(next, std::memory_order_release);
    return true;
  }

  // Consumer side: copies the oldest item out; answers false when the ring is empty.
  bool Pop(T& item)
  {
    if (!Ready())
      return false;
    const uint64_t read = mRead.load(std::memory_order_relaxed);
    if (read == mWrite.load(std::memory_order_acquire))
      return false;
    std::memcpy(&item, Places() + read, sizeof(T));
    mRead.store((read + 1) % kPlaces, std::memory_order_release);
    return true;
  }

  // The number of items waiting.
  uint64_t ElementsAvailable() const
  {
    const uint64_t write = mWrite.load(std::memory_order_acquire);
    const uint64_t read = mRead.load(std::memory_order_acquire);
    return write >= read ? write - read : write + kPlaces - read;
  }

  // Usable places.
  static constexpr int Capacity() { return N; }
  // Bytes of the ring's block; 0 when its allocation failed (the ring then drops everything).
  int32_t BufferBytes() const { return mBuffer.GetSize(); }

private:
  bool Ready() const { return mBuffer.GetSize() == static_cast<int32_t>(kPlaces * sizeof(T)); }
  T* Places() const { return reinterpret_cast<T*>(mBuffer.Get()); }

  HeapBuffer mBuffer{4096};
  std::atomic<uint64_t> mWrite{0};
  std::atomic<uint64_t> mRead{0};
};

} // namespace iplug
