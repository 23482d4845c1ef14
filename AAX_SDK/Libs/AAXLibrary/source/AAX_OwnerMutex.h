#pragma once

#include <atomic>
#include <cstdint>

// A Windows mutex that remembers the thread owning it, so that the owner can lock
// again without waiting (the outer lock stays in charge). When the mutex cannot be
// created every lock and unlock does nothing.
class OwnerMutex
{
public:
  OwnerMutex();
  // Closes the mutex handle.
  ~OwnerMutex();
  OwnerMutex(const OwnerMutex&) = delete;
  OwnerMutex& operator=(const OwnerMutex&) = delete;

  // Waits for the mutex unless the calling thread owns it; true when this call took it.
  bool Lock();
  // Releases the mutex when the calling thread owns it.
  void Unlock();
  // True when the mutex exists.
  bool Valid() const { return mHandle != nullptr; }

private:
  std::atomic<uint32_t> mOwner{0};
  void* mHandle = nullptr;
};

// Locks an OwnerMutex for a scope; unlocks on exit only when its lock took the mutex.
class OwnerMutexGuard
{
public:
  explicit OwnerMutexGuard(OwnerMutex* mutex) : mMutex(mutex), mTook(mutex && mutex->Lock()) {}
  ~OwnerMutexGuard()
  {
    if (mTook)
      mMutex->Unlock();
  }
  OwnerMutexGuard(const OwnerMutexGuard&) = delete;
  OwnerMutexGuard& operator=(const OwnerMutexGuard&) = delete;

private:
  OwnerMutex* mMutex;
  bool mTook;
};
