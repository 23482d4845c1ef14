// The table of open kernel-object handles and CloseHandle.
#include <handleapi.h>

#include "KernelObjects.h"

#include <mutex>
#include <set>

namespace win32standin::detail {
namespace {

std::mutex& TableLock() {
  static std::mutex lock;
  return lock;
}

std::set<KernelObject*>& Table() {
  static std::set<KernelObject*> table;
  return table;
}

}  // namespace

// The handle is the object's own address. Opening it twice is harmless because the table is a set.
HANDLE OpenHandle(KernelObject* object) {
  std::lock_guard guard(TableLock());
  Table().insert(object);
  return object;
}

// Returns null for any pointer not in the table, including closed handles.
KernelObject* ObjectOf(HANDLE handle) {
  std::lock_guard guard(TableLock());
  auto* object = static_cast<KernelObject*>(handle);
  return Table().count(object) ? object : nullptr;
}

}  // namespace win32standin::detail

BOOL CloseHandle(HANDLE hObject) {
  using namespace win32standin::detail;
  KernelObject* object = nullptr;
  {
    std::lock_guard guard(TableLock());
    auto* found = static_cast<KernelObject*>(hObject);
    // Only the caller whose erase succeeds gets the object, so a second CloseHandle on the same
    // handle fails instead of deleting the object again.
    if (Table().erase(found)) object = found;
  }
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The delete runs after the table lock is released.
  delete object;
  return TRUE;
}
