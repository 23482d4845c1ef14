// Each module's own SetTimer and timer-mode calls: they pass the module's
// handle to the shared stand-in, which decides per module who services thread
// timers, and kill the module's timers when it unloads.
#include <windows.h>

#include "../ModuleTimers.h"

namespace {

HMODULE ThisModule() {
  static const HMODULE module = [] {
    HMODULE found = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &found);
    return found;
  }();
  return module;
}

// No procedure of an unloaded module may run: its timers end with it.
struct ModuleTimersGuard {
  ~ModuleTimersGuard() { win32standin::detail::ForgetModuleTimers(ThisModule()); }
} gGuard;

}  // namespace

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
  return win32standin::detail::SetTimerFor(ThisModule(), hWnd, nIDEvent, uElapse, lpTimerFunc);
}

namespace win32standin {

void SetTimerServiceMode(TimerServiceMode mode) { detail::SetModuleTimerMode(ThisModule(), mode); }

TimerServiceMode GetTimerServiceMode() { return detail::ModuleTimerMode(ThisModule()); }

}  // namespace win32standin
