// TrackMouseEvent: WM_MOUSELEAVE when the cursor leaves a window and
// WM_MOUSEHOVER when it rests on one for the hover time of the clock.
#include <windows.h>

#include <cstdlib>

#include "Clock.h"
#include "Keyboard.h"
#include "MessageState.h"
#include "WindowGeometry.h"

using namespace win32standin::detail;

namespace {

// The system's hover time and the half-size of the rectangle the cursor may move in meanwhile.
constexpr DWORD kDefaultHoverMs = 400;
// Hover restarts once the cursor moves more than this in x or y: from a hover point of (100,100),
// a move to (102,101) keeps the wait, one to (103,100) restarts it.
constexpr LONG kHoverSlack = 2;
// Hover times are in milliseconds; the clock readings they are added to are in nanoseconds.
constexpr std::uint64_t kNanosecondsPerMillisecond = 1'000'000;

bool Over(MessageState& state, HWND window) {
  // The window found at the cursor must be the tracked window itself, so a child lying over it
  // counts as not over it.
  const Window* under = WindowAt(state, state.cursorPos);
  return under && under->handle == window;
}

void PostLeave(ThreadQueue& queue) {
  // The message goes to the tracked window, read before tracking is reset below.
  queue.posted.push_back(PostedMessage{MSG{queue.tracking.window, WM_MOUSELEAVE, 0, 0, GetTickCount(), {}, 0}, 0});
  queue.changed.notify_all();
  // Leaving ends all tracking the window asked for.
  queue.tracking = MouseTracking{};
}

}  // namespace

namespace win32standin::detail {

// The caller holds the message lock; each thread's queue is checked against the new cursor
// position.
void CursorMoved(MessageState& state, POINT screen) {
  state.cursorPos = screen;
  for (auto& [thread, queue] : state.queues) {
    MouseTracking& tracking = queue->tracking;
    if (!tracking.window) continue;
    if ((tracking.flags & TME_LEAVE) && !Over(state, tracking.window)) {
      PostLeave(*queue);
      // Once a leave is posted the tracking is gone, so the hover check is skipped.
      continue;
    }
    if ((tracking.flags & TME_HOVER) && (std::labs(screen.x - tracking.hoverPoint.x) > kHoverSlack ||
                                         std::labs(screen.y - tracking.hoverPoint.y) > kHoverSlack)) {
      tracking.hoverPoint = screen;
      // Example: a hover time of 400 ms puts the deadline 400,000,000 ns after the current
      // reading.
      tracking.hoverDue = ClockNow() + tracking.hoverTime * kNanosecondsPerMillisecond;
      // A thread waiting on its queue is woken so it can take up the new deadline.
      queue->changed.notify_all();
    }
  }
}

bool TakeHover(MessageState& state, ThreadQueue& queue, MSG& msg, bool remove) {
  MouseTracking& tracking = queue.tracking;
  // Nothing is produced before the deadline or when hover tracking is off.
  if (!(tracking.flags & TME_HOVER) || tracking.hoverDue > ClockNow()) return false;
  const Window* window = FindWindow(state, tracking.window);
  if (!window) return false;
  const POINT origin = ScreenOrigin(state, *window);
  // The lParam holds the cursor in client coordinates and pt holds it in screen coordinates.
  msg = MSG{tracking.window, WM_MOUSEHOVER, MouseKeyFlags(),
            MAKELPARAM(state.cursorPos.x - origin.x, state.cursorPos.y - origin.y), GetTickCount(), state.cursorPos, 0};
  // Removing clears the hover request, so one request gives one WM_MOUSEHOVER, while peeking
  // without removal leaves it pending.
  if (remove) tracking.flags &= ~static_cast<DWORD>(TME_HOVER);
  return true;
}

std::uint64_t HoverDue(const ThreadQueue& queue) {
  // 0 means no hover is pending for this queue.
  return (queue.tracking.flags & TME_HOVER) ? queue.tracking.hoverDue : 0;
}

}  // namespace win32standin::detail

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack) {
  if (!lpEventTrack || lpEventTrack->cbSize != sizeof(TRACKMOUSEEVENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ThreadQueue& queue = CurrentQueue();
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  MouseTracking& tracking = queue.tracking;
  if (lpEventTrack->dwFlags & TME_QUERY) {
    *lpEventTrack = TRACKMOUSEEVENT{sizeof(TRACKMOUSEEVENT), tracking.flags, tracking.window, tracking.hoverTime};
    return TRUE;
  }
  const Window* window = FindWindow(state, lpEventTrack->hwndTrack);
  // Only a window of the calling thread can be tracked.
  if (!window || window->thread != GetCurrentThreadId()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const DWORD asked = lpEventTrack->dwFlags & (TME_LEAVE | TME_HOVER);
  if (lpEventTrack->dwFlags & TME_CANCEL) {
    // Cancelling clears only the asked flags and only when the named window is the one being
    // tracked.
    if (tracking.window == window->handle) tracking.flags &= ~asked;
    return TRUE;
  }
  // Tracking a different window drops everything asked for the previous one.
  if (tracking.window != window->handle) tracking = MouseTracking{window->handle, 0, 0, 0, {}};
  tracking.flags |= asked;
  if (asked & TME_HOVER) {
    // Any value other than HOVER_DEFAULT is taken as given, so 0 makes the hover due at once.
    tracking.hoverTime = lpEventTrack->dwHoverTime == HOVER_DEFAULT ? kDefaultHoverMs : lpEventTrack->dwHoverTime;
    tracking.hoverDue = ClockNow() + tracking.hoverTime * kNanosecondsPerMillisecond;
    tracking.hoverPoint = state.cursorPos;
  }
  // A cursor that is not over the window has already left it.
  if ((asked & TME_LEAVE) && !Over(state, window->handle)) PostLeave(queue);
  // Waiters are woken so a new hover deadline or a posted leave is seen.
  queue.changed.notify_all();
  return TRUE;
}

namespace win32standin {

LRESULT SendMouseMessage(HWND window, UINT message, WPARAM wParam, POINT client, LPARAM extraInfo) {
  detail::MessageState& state = detail::Messages();
  POINT screen{};
  {
    std::lock_guard lock(state.mutex);
    const detail::Window* found = detail::FindWindow(state, window);
    if (!found) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
    const POINT origin = detail::ScreenOrigin(state, *found);
    // Example: a window whose origin is (10,20) and a client point of (5,5) put the cursor at
    // (15,25).
    screen = POINT{origin.x + client.x, origin.y + client.y};
    detail::CursorMoved(state, screen);
    // The extra info is stored on the queue of the thread that owns the window.
    if (const auto it = state.queues.find(found->thread); it != state.queues.end()) it->second->extraInfo = extraInfo;
  }
  // The lock is released before sending so the window procedure can call back in; WM_MOUSEWHEEL
  // carries screen coordinates, other messages client ones.
  const POINT at = message == WM_MOUSEWHEEL ? screen : client;
  return SendMessageW(window, message, wParam, MAKELPARAM(at.x, at.y));
}

}  // namespace win32standin
