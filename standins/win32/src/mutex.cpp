// Mutex objects: recursive, owned by one thread at a time, closed by CloseHandle.
#include <synchapi.h>

#include "KernelObjects.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// Ownership is kept under a plain lock; waiters sleep on a condition until the owner lets go.
struct MutexObject : win32standin::detail::KernelObject {
  std::mutex lock;
  std::condition_variable released;
  DWORD owner = 0;  // the owning thread, 0 for none
  int depth = 0;    // ownership levels of the owner
};

MutexObject* Find(HANDLE handle) { return dynamic_cast<MutexObject*>(win32standin::detail::ObjectOf(handle)); }

}  // namespace

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL bInitialOwner, LPCSTR lpName) {
  if (lpName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* object = new MutexObject;
  if (bInitialOwner) {
    object->owner = GetCurrentThreadId();
    object->depth = 1;
  }
  return win32standin::detail::OpenHandle(object);
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds) {
  MutexObject* object = Find(hHandle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  const DWORD self = GetCurrentThreadId();
  std::unique_lock guard(object->lock);
  if (object->owner != self) {
    auto free = [object] { return object->owner == 0; };
    if (dwMilliseconds == INFINITE)
      object->released.wait(guard, free);
    else if (!object->released.wait_for(guard, std::chrono::milliseconds(dwMilliseconds), free))
      return WAIT_TIMEOUT;
    object->owner = self;
  }
  ++object->depth;
  return WAIT_OBJECT_0;
}

BOOL ReleaseMutex(HANDLE hMutex) {
  MutexObject* object = Find(hMutex);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  {
    std::lock_guard guard(object->lock);
    if (object->owner != GetCurrentThreadId() || object->depth == 0) {
      SetLastError(ERROR_NOT_OWNER);
      return FALSE;
    }
    if (--object->depth > 0) return TRUE;
    object->owner = 0;
  }
  object->released.notify_one();
  return TRUE;
}
