// Kernel-object handles: every object that CloseHandle can close (mutexes,
// threads) derives from KernelObject and is reached through its handle.
#pragma once

#include <windows.h>

namespace win32standin::detail {

// The base of every object behind a kernel handle.
class KernelObject {
 public:
  virtual ~KernelObject() = default;
  // WaitForSingleObject on the object: WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED.
  virtual DWORD Wait(DWORD milliseconds) = 0;
};

// Takes an object over and answers its new handle.
HANDLE OpenHandle(KernelObject* object);
// The object behind an open handle, or null for a handle that is not open.
KernelObject* ObjectOf(HANDLE handle);

}  // namespace win32standin::detail
