#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace varnook
{

// A record shared between threads without a lock: two slots and an index that
// names the current one. A writer fills the slot the index does not name and
// then stores the index; a reader copies the slot the index names.
//
// Each slot carries a sequence number (odd while it is being written) and its
// bytes live in atomic words, so a reader that a writer laps sees the change
// and copies again instead of reading a half-written record: no data race, no
// torn record, and neither side ever blocks the other.
template <class T>
class DoubleBufferedRecord
{
  static_assert(std::is_trivially_copyable_v<T>, "records are copied as bytes");
  static constexpr size_t kWords = (sizeof(T) + sizeof(uint64_t) - 1) / sizeof(uint64_t);

public:
  // Both slots hold initial; slot 0 is current.
  explicit DoubleBufferedRecord(const T& initial = T())
  {
    Store(mSlots[0], initial);
    Store(mSlots[1], initial);
  }
  DoubleBufferedRecord(const DoubleBufferedRecord&) = delete;
  DoubleBufferedRecord& operator=(const DoubleBufferedRecord&) = delete;

  // A consistent copy of the current slot; any thread.
  T Read() const
  {
    for (;;)
    {
      const Slot& slot = mSlots[mIndex.load(std::memory_order_acquire)];
      const uint32_t before = slot.sequence.load(std::memory_order_acquire);
      if (before & 1u)
        continue;
      uint64_t words[kWords];
      for (size_t i = 0; i < kWords; ++i)
        words[i] = slot.words[i].load(std::memory_order_relaxed);
      std::atomic_thread_fence(std::memory_order_acquire);
      if (slot.sequence.load(std::memory_order_relaxed) == before)
      {
        T value;
        std::memcpy(&value, words, sizeof(T));
        return value;
      }
    }
  }

  // The index of the current slot, 0 or 1.
  int CurrentIndex() const { return mIndex.load(std::memory_order_acquire); }

  // Fills the other slot with value and makes it current. For one writer at a time.
  void Write(const T& value)
  {
    const int next = 1 - mIndex.load(std::memory_order_relaxed);
    Store(mSlots[next], value);
    mIndex.store(next, std::memory_order_release);
  }

  // Copies the current slot, lets change edit the copy and writes it. For one writer at a time.
  template <class Change>
  void Update(Change&& change)
  {
    T copy = Read();
    change(copy);
    Write(copy);
  }

  // Writes compute() from any number of threads at once without waiting: a
  // writer that finds another one busy leaves its request to it, and the busy
  // writer computes again until every request made before it finished is
  // served. compute must read its inputs afresh each time (e.g. from atomics
  // stored before the call), so the last record written reflects the newest inputs.
  template <class Compute>
  void Publish(Compute&& compute)
  {
    mRequests.fetch_add(1);
    while (mRequests.load() != mServed.load())
    {
      if (mWriting.exchange(true))
        return;
      for (uint64_t target = mRequests.load(); target != mServed.load(); target = mRequests.load())
      {
        Write(compute());
        mServed.store(target);
      }
      mWriting.store(false);
    }
  }

private:
  struct Slot
  {
    std::atomic<uint32_t> sequence{0};
    std::array<std::atomic<uint64_t>, kWords> words{};
  };

  static void Store(Slot& slot, const T& value)
  {
    uint64_t words[kWords] = {};
    std::memcpy(words, &value, sizeof(T));
    const uint32_t sequence = slot.sequence.load(std::memory_order_relaxed);
    slot.sequence.store(sequence + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    for (size_t i = 0; i < kWords; ++i)
      slot.words[i].store(words[i], std::memory_order_relaxed);
    slot.sequence.store(sequence + 2, std::memory_order_release);
  }

  Slot mSlots[2];
  std::atomic<int> mIndex{0};
  std::atomic<uint64_t> mRequests{0};
  std::atomic<uint64_t> mServed{0};
  std::atomic<bool> mWriting{false};
};

} // namespace varnook
