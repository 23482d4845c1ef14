// Enumerating top-level windows, class names and the process id.
#include <windows.h>

#include <processthreadsapi.h>

#include <string>
#include <vector>

#include <unistd.h>

#include "MessageState.h"

using namespace win32standin::detail;

BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam) {
  if (!lpEnumFunc) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Handles are copied under the lock, in the map's handle order.
  std::vector<HWND> topLevel;
  {
    MessageState& state = Messages();
    std::lock_guard lock(state.mutex);
    for (const auto& [handle, window] : state.windows) {
      // Child windows and windows being destroyed are left out.
      if (!(window->style & WS_CHILD) && !window->destroying) topLevel.push_back(handle);
    }
  }
  // The callback runs without the lock, so it may call any window function.
  for (HWND window : topLevel) {
    // A callback may have destroyed a later window, so each handle is checked again.
    if (!IsWindow(window)) continue;
    // Stopping early returns FALSE without setting a last error.
    if (!lpEnumFunc(window, lParam)) return FALSE;
  }
  return TRUE;
}

int GetClassNameW(HWND hWnd, LPWSTR lpClassName, int nMaxCount) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  const Window* window = FindWindowOrFail(state, hWnd);
  if (!window) return 0;
  if (!lpClassName || nMaxCount <= 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  const std::u16string& name = window->windowClass->name;
  // Example: a name of six units with nMaxCount 4 copies three units plus the 0 and returns 3.
  const std::size_t units = std::min(name.size(), static_cast<std::size_t>(nMaxCount - 1));
  name.copy(lpClassName, units);
  lpClassName[units] = 0;
  return static_cast<int>(units);
}

// Process id from getpid, the same one GetWindowThreadProcessId reports.
DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }
