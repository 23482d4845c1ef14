/*
 * Wraps a Windows mutex handle and records the owning thread's id, so a nested lock on the owning
 * thread returns at once.
 */
#include "AAX_OwnerMutex.h"

#include <windows.h>
#include <synchapi.h>

OwnerMutex::OwnerMutex() : mHandle(CreateMutexA(nullptr, FALSE, nullptr)) {}

OwnerMutex::~OwnerMutex()
{
  if (mHandle)
    CloseHandle(mHandle);
}

bool OwnerMutex::Lock()
{
  if (!mHandle)
    return false;
  const DWORD self = GetCurrentThreadId();
  // False tells the guard not to unlock; the outer lock releases.
  if (mOwner.load() == self)
    return false;
  // Any wait result other than a clean acquire counts as failure.
  if (WaitForSingleObject(mHandle, INFINITE) != WAIT_OBJECT_0)
    return false;
  mOwner.store(self);
  return true;
}

void OwnerMutex::Unlock()
{
  if (!mHandle || mOwner.load() != GetCurrentThreadId())
    return;
  mOwner.store(0);
  ReleaseMutex(mHandle);
}
