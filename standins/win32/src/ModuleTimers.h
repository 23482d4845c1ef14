// The shared library's side of the per-module timer calls: each module's own
// SetTimer and timer-mode calls pass its handle through these.
#pragma once

#include <windows.h>

#include "win32_standin.h"

namespace win32standin::detail {

// SetTimer on behalf of a module.
UINT_PTR SetTimerFor(HMODULE module, HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
// Sets who services the module's thread timers.
void SetModuleTimerMode(HMODULE module, TimerServiceMode mode);
// Who services the module's thread timers.
TimerServiceMode ModuleTimerMode(HMODULE module);
// Kills the module's thread timers (waiting for running procedures of other
// threads) and forgets its mode: the module is being unloaded.
void ForgetModuleTimers(HMODULE module);

}  // namespace win32standin::detail
