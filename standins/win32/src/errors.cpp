// Per-thread last-error codes.
#include <windows.h>

namespace {
// Each thread has its own code, starting as ERROR_SUCCESS, so one thread's failures never show in
// another's.
thread_local DWORD lastError = ERROR_SUCCESS;
}

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD dwErrCode) { lastError = dwErrCode; }
