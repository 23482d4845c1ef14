// Controls of the Windows stand-in that Windows itself does not have: the
// clock's manual mode, the way timers are serviced, and the registration of
// a module's resource table. Tests and generated resource code use these.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstddef>

namespace win32standin {

// Where the one clock behind GetTickCount, the performance counter and the
// timers takes its time from.
enum class ClockMode {
  Real,   // the system's monotonic clock
  Manual  // stands still until AdvanceClock moves it
};

// Switches the clock; it carries on from its current reading, never backwards.
void SetClockMode(ClockMode mode);
// The clock's current mode.
ClockMode GetClockMode();
// Moves the manual clock forward and wakes everything waiting on it; ignored in real mode.
void AdvanceClock(std::chrono::nanoseconds delta);

// Who calls the procedures of due thread timers.
enum class TimerServiceMode {
  Pump,  // the owning thread's message pump, as on Windows (WM_TIMER messages)
  Host   // a service thread of the stand-in, for modules loaded by a host that pumps nothing of ours
};

// Chooses who services thread timers; the default is Pump in the main
// executable and Host in a shared library.
void SetTimerServiceMode(TimerServiceMode mode);
// The current timer service mode.
TimerServiceMode GetTimerServiceMode();
// In Host mode, waits until the service thread has called every timer that is
// due at the clock's current reading and is idle; returns at once in Pump mode.
void WaitForTimerService();

// Takes and dispatches every message of the calling thread's queue, due
// timers included, until none is left or WM_QUIT is next (WM_QUIT stays
// queued); answers how many were dispatched.
int PumpMessages();

// One compiled-in resource; type and name are texts or MAKEINTRESOURCEW ids.
struct ResourceEntry {
  LPCWSTR type;
  LPCWSTR name;
  const void* data;
  DWORD size;
};

// Adds a resource table to the module that holds `entries` (found from the
// table's own address); the table must outlive the module. Generated
// resource code calls this from a static initialiser.
bool RegisterResourceTable(const ResourceEntry* entries, std::size_t count);

}  // namespace win32standin
