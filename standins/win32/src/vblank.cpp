// Vertical blanks at 60 Hz of the stand-in clock, behind gdi32's kernel display calls.
#include "VerticalBlank.h"

#include <condition_variable>
#include <mutex>
#include <set>

#include "Clock.h"
#include "MessageState.h"

namespace win32standin::detail {

namespace {

constexpr std::uint64_t kNanosecondsPerSecond = 1'000'000'000;
constexpr std::uint64_t kRefreshRate = 60;

struct Display {
  std::mutex mutex;
  std::condition_variable changed;
  // Working and Frozen allow adapters to open; any other state but Absent fails waits with
  // STATUS_DEVICE_REMOVED.
  VerticalBlankSupport support = VerticalBlankSupport::Working;
  // Handles of open adapters; waits on any other handle fail.
  std::set<D3DKMT_HANDLE> adapters;
  // Adapter handles start at 1 and are never reused.
  D3DKMT_HANDLE next = 1;
};

Display& GetDisplay() {
  static Display display;
  return display;
}

// The clock reading of the first vertical blank after `now`.
std::uint64_t NextBlank(std::uint64_t now) {
  const std::uint64_t index = now * kRefreshRate / kNanosecondsPerSecond + 1;
  // The blank times are rounded up to whole nanoseconds: from now 0 the index is 1 and the blank
  // is at 16,666,667; from 16,666,667 the index is 2 and the blank is at 33,333,334.
  return (index * kNanosecondsPerSecond + kRefreshRate - 1) / kRefreshRate;
}

bool IsWindowDc(HDC dc) {
  MessageState& state = Messages();
  // Takes the message lock, which is released before the display lock is taken in
  // D3DKMTOpenAdapterFromHdc.
  std::lock_guard lock(state.mutex);
  return dc && state.dcs.count(dc) != 0;
}

}  // namespace

NTSTATUS APIENTRY D3DKMTOpenAdapterFromHdc(D3DKMT_OPENADAPTERFROMHDC* open) {
  // Only a DC recorded in the message state opens an adapter.
  if (!open || !IsWindowDc(open->hDc)) return STATUS_INVALID_PARAMETER;
  Display& display = GetDisplay();
  std::lock_guard lock(display.mutex);
  if (display.support != VerticalBlankSupport::Working && display.support != VerticalBlankSupport::Frozen)
    return STATUS_UNSUCCESSFUL;
  open->hAdapter = display.next++;
  open->AdapterLuid = LUID{0x1234, 0};
  open->VidPnSourceId = 0;
  display.adapters.insert(open->hAdapter);
  return STATUS_SUCCESS;
}

NTSTATUS APIENTRY D3DKMTCloseAdapter(const D3DKMT_CLOSEADAPTER* close) {
  if (!close) return STATUS_INVALID_PARAMETER;
  Display& display = GetDisplay();
  {
    std::lock_guard lock(display.mutex);
    if (display.adapters.erase(close->hAdapter) == 0) return STATUS_INVALID_PARAMETER;
  }
  // Waiters on the closed adapter wake and return STATUS_INVALID_PARAMETER.
  display.changed.notify_all();
  return STATUS_SUCCESS;
}

NTSTATUS APIENTRY D3DKMTWaitForVerticalBlankEvent(const D3DKMT_WAITFORVERTICALBLANKEVENT* wait) {
  if (!wait) return STATUS_INVALID_PARAMETER;
  Display& display = GetDisplay();
  std::unique_lock lock(display.mutex);
  // The target blank is fixed on entry, so spurious or early wakeups do not move it.
  const std::uint64_t blank = NextBlank(ClockNow());
  for (;;) {
    if (display.adapters.count(wait->hAdapter) == 0) return STATUS_INVALID_PARAMETER;
    // A display that is off sends no blank: the wait ends only when its adapter closes.
    if (display.support == VerticalBlankSupport::Frozen) {
      display.changed.wait(lock);
      continue;
    }
    // An adapter that stopped working (the display went away) fails its waits.
    if (display.support != VerticalBlankSupport::Working) return STATUS_DEVICE_REMOVED;
    if (ClockNow() >= blank) return STATUS_SUCCESS;
    // A manual clock does not advance on its own, so the wait has no deadline and ends on a
    // notification.
    if (ClockIsManual())
      display.changed.wait(lock);
    else
      display.changed.wait_until(lock, SteadyTimeOf(blank));
  }
}

bool VerticalBlankExported() {
  Display& display = GetDisplay();
  std::lock_guard lock(display.mutex);
  return display.support != VerticalBlankSupport::Absent;
}

void WakeVerticalBlankWaiters() {
  Display& display = GetDisplay();
  { std::lock_guard lock(display.mutex); }
  display.changed.notify_all();
}

}  // namespace win32standin::detail

namespace win32standin {

void SetVerticalBlankSupport(VerticalBlankSupport support) {
  detail::Display& display = detail::GetDisplay();
  {
    std::lock_guard lock(display.mutex);
    display.support = support;
  }
  // Frozen waiters wake to see a new state, whether that releases or fails them.
  display.changed.notify_all();
}

}  // namespace win32standin
