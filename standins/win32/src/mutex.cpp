// Mutex objects: recursive, owned by one thread at a time, closed by CloseHandle.
#include <synchapi.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>

namespace
{

// Ownership is kept under a plain lock; waiters sleep on a condition until the owner lets go.
struct MutexObject
{
  std::mutex lock;
  std::condition_variable released;
  DWORD owner = 0; // the owning thread, 0 for none
  int depth = 0;   // ownership levels of the owner
};

// The open mutex handles, so that a stale or foreign handle is refused.
std::mutex& HandlesLock()
{
  static std::mutex lock;
  return lock;
}

std::set<MutexObject*>& Handles()
{
  static std::set<MutexObject*> handles;
  return handles;
}

MutexObject* Find(HANDLE handle)
{
  std::lock_guard guard(HandlesLock());
  auto* object = static_cast<MutexObject*>(handle);
  return Handles().count(object) ? object : nullptr;
}

} // namespace

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL bInitialOwner, LPCSTR lpName)
{
  if (lpName)
  {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto* object = new MutexObject;
  if (bInitialOwner)
  {
    object->owner = GetCurrentThreadId();
    object->depth = 1;
  }
  std::lock_guard guard(HandlesLock());
  Handles().insert(object);
  return object;
}

DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds)
{
  MutexObject* object = Find(hHandle);
  if (!object)
  {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  const DWORD self = GetCurrentThreadId();
  std::unique_lock guard(object->lock);
  if (object->owner != self)
  {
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

BOOL ReleaseMutex(HANDLE hMutex)
{
  MutexObject* object = Find(hMutex);
  if (!object)
  {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  {
    std::lock_guard guard(object->lock);
    if (object->owner != GetCurrentThreadId() || object->depth == 0)
    {
      SetLastError(ERROR_NOT_OWNER);
      return FALSE;
    }
    if (--object->depth > 0)
      return TRUE;
    object->owner = 0;
  }
  object->released.notify_one();
  return TRUE;
}

BOOL CloseHandle(HANDLE hObject)
{
  std::unique_lock guard(HandlesLock());
  auto* object = static_cast<MutexObject*>(hObject);
  if (!Handles().erase(object))
  {
    guard.unlock();
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  guard.unlock();
  delete object;
  return TRUE;
}
