// The one clock behind tick counts, the performance counter, timers and
// vertical blanks.
#pragma once

#include <chrono>
#include <cstdint>

namespace win32standin::detail {

// The clock's reading in nanoseconds.
std::uint64_t ClockNow();
// Whether the clock is manual (moves only when advanced).
bool ClockIsManual();
// The system steady-clock time at which the real clock reads `reading`.
std::chrono::steady_clock::time_point SteadyTimeOf(std::uint64_t reading);
// Wakes every thread waiting for the clock to reach a time (implemented with the timers).
void WakeClockWaiters();
// Wakes the threads waiting for a vertical blank.
void WakeVerticalBlankWaiters();

}  // namespace win32standin::detail
