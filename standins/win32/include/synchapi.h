// Mutex objects of the Windows stand-in: CreateMutexA, WaitForSingleObject and
// ReleaseMutex (CloseHandle is in <handleapi.h>, included here). Included on its
// own, after <windows.h>, by code that uses Windows mutexes.
#pragma once

#include <windows.h>
#include <handleapi.h>

// Security attributes of a new kernel object; the stand-in ignores them.
struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// The calling thread does not own the mutex it tries to release.
#ifndef ERROR_NOT_OWNER
#define ERROR_NOT_OWNER 288L
#endif

#define WAIT_OBJECT_0 0x00000000L
#define WAIT_ABANDONED 0x00000080L
#define WAIT_TIMEOUT 0x00000102L
#define WAIT_FAILED 0xFFFFFFFF

// A new unnamed mutex, owned by the calling thread when bInitialOwner is TRUE; null on
// failure. Names are not supported: a non-null name fails with ERROR_INVALID_PARAMETER.
HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES lpMutexAttributes, BOOL bInitialOwner, LPCSTR lpName);
// Waits up to the given milliseconds (INFINITE for no limit) to own a mutex; the owner
// may wait again without blocking. WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED.
DWORD WaitForSingleObject(HANDLE hHandle, DWORD dwMilliseconds);
// Gives up one level of ownership; FALSE when the calling thread does not own the mutex.
BOOL ReleaseMutex(HANDLE hMutex);
