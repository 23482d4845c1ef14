// Thread priorities. They are recorded, not applied: an ordinary process may
// not raise its threads' scheduling priority on Linux.
#include <windows.h>

namespace {

// The pseudo handle Windows uses for the calling thread.
const HANDLE kCurrentThread = reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-2));

thread_local int tPriority = THREAD_PRIORITY_NORMAL;

bool ValidPriority(int priority) { return (priority >= -2 && priority <= 2) || priority == -15 || priority == 15; }

}  // namespace

HANDLE GetCurrentThread() { return kCurrentThread; }

BOOL SetThreadPriority(HANDLE hThread, int nPriority) {
  if (hThread != kCurrentThread) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!ValidPriority(nPriority)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  tPriority = nPriority;
  return TRUE;
}

int GetThreadPriority(HANDLE hThread) {
  if (hThread != kCurrentThread) {
    SetLastError(ERROR_INVALID_HANDLE);
    return THREAD_PRIORITY_ERROR_RETURN;
  }
  return tPriority;
}
