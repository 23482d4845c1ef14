// The stand-in's clock: the system's monotonic clock, or a manual one for tests.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "Clock.h"
#include "win32_standin.h"

namespace {

using Steady = std::chrono::steady_clock;

// Nanoseconds since the steady clock's epoch, signed so that the offset arithmetic can go below
// zero.
std::int64_t SteadyNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch()).count();
}

// The real reading is the steady clock plus an offset, which grows when the
// clock returns from a manual reading ahead of it, so time never runs backwards.
struct ClockState {
  // modeMutex orders mode switches and advances against each other; readers take no lock and rely
  // on the atomics alone.
  std::mutex modeMutex;
  std::atomic<bool> manual{false};
  std::atomic<std::uint64_t> manualReading{0};
  std::atomic<std::int64_t> offset{0};
};

ClockState& State() {
  static ClockState state;
  return state;
}

// One tick is 1 ms and one counter step is 100 ns. For example, a reading of 2,500,000,000 ns
// gives GetTickCount64 2500 and QueryPerformanceCounter 25,000,000.
constexpr std::uint64_t kNanosecondsPerTick = 1'000'000;
constexpr std::uint64_t kNanosecondsPerCount = 100;
constexpr LONGLONG kCountsPerSecond = 10'000'000;

}  // namespace

namespace win32standin::detail {

std::uint64_t ClockNow() {
  ClockState& state = State();
  if (state.manual.load(std::memory_order_acquire)) return state.manualReading.load(std::memory_order_acquire);
  return static_cast<std::uint64_t>(SteadyNow() + state.offset.load(std::memory_order_acquire));
}

bool ClockIsManual() { return State().manual.load(std::memory_order_acquire); }

// This undoes the offset so a reading can be waited on with the steady clock.
Steady::time_point SteadyTimeOf(std::uint64_t reading) {
  const std::int64_t steady = static_cast<std::int64_t>(reading) - State().offset.load(std::memory_order_acquire);
  return Steady::time_point(std::chrono::nanoseconds(steady));
}

}  // namespace win32standin::detail

namespace win32standin {

void SetClockMode(ClockMode mode) {
  ClockState& state = State();
  {
    std::lock_guard lock(state.modeMutex);
    const bool manual = mode == ClockMode::Manual;
    if (manual == state.manual.load()) return;
    if (manual) {
      // Entering manual mode freezes the reading at the current real reading.
      state.manualReading.store(detail::ClockNow());
    } else {
      // This is the offset that would make the real reading equal the manual one right now. For
      // example, with a manual reading of 5e9 ns, steady at 3e9 and an offset of 0, the offset
      // becomes 2e9; max stops the offset from ever shrinking.
      const std::int64_t needed = static_cast<std::int64_t>(state.manualReading.load()) - SteadyNow();
      state.offset.store(std::max(state.offset.load(), needed));
    }
    // The mode is stored last, with release, so a reader that sees the new mode also sees the
    // reading or offset stored before it.
    state.manual.store(manual, std::memory_order_release);
  }
  // Waiters are woken after the lock is released.
  detail::WakeClockWaiters();
}

ClockMode GetClockMode() { return detail::ClockIsManual() ? ClockMode::Manual : ClockMode::Real; }

void AdvanceClock(std::chrono::nanoseconds delta) {
  ClockState& state = State();
  {
    std::lock_guard lock(state.modeMutex);
    // Advances are ignored in real mode, and so are zero or negative deltas.
    if (!state.manual.load() || delta.count() <= 0) return;
    state.manualReading.fetch_add(static_cast<std::uint64_t>(delta.count()), std::memory_order_acq_rel);
  }
  detail::WakeClockWaiters();
}

}  // namespace win32standin

// The result is truncated to 32 bits, so it wraps after 2^32 ms.
DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

ULONGLONG GetTickCount64() { return win32standin::detail::ClockNow() / kNanosecondsPerTick; }

BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount) {
  if (!lpPerformanceCount) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  lpPerformanceCount->QuadPart = static_cast<LONGLONG>(win32standin::detail::ClockNow() / kNanosecondsPerCount);
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency) {
  if (!lpFrequency) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  lpFrequency->QuadPart = kCountsPerSecond;
  return TRUE;
}
