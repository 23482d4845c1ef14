// Kernel-object handles: every object that CloseHandle can close (mutexes so far)
// derives from KernelObject and is reached through its handle.
#pragma once

#include <windows.h>

namespace win32standin::detail {

// The base of every object behind a kernel handle.
class KernelObject {
 public:
  virtual ~KernelObject() = default;
};

// Takes an object over and answers its new handle.
HANDLE OpenHandle(KernelObject* object);
// The object behind an open handle, or null for a handle that is not open.
KernelObject* ObjectOf(HANDLE handle);

}  // namespace win32standin::detail
