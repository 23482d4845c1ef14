// Per-thread message queues: posting, peeking, waiting and dispatching.
#include <windows.h>

#include <memory>

#include "Clock.h"
#include "MessageState.h"

namespace {

using win32standin::TimerServiceMode;
using win32standin::detail::MessageState;
using win32standin::detail::Messages;
using win32standin::detail::ThreadQueue;

// Windows' limit on posted messages waiting in one queue.
constexpr std::size_t kMaxPosted = 10000;
constexpr std::uint64_t kNanosecondsPerMillisecond = 1'000'000;

// Asks for the thread messages only (those without a window).
const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));

// The calling thread's queue, made on first use and removed when the thread
// ends; in Pump mode the thread's timers end with it, as nobody could deliver them.
class QueueOwner {
 public:
  QueueOwner() : mThread(GetCurrentThreadId()) {
    MessageState& state = Messages();
    std::lock_guard lock(state.mutex);
    state.queues[mThread] = &mQueue;
  }

  ~QueueOwner() {
    MessageState& state = Messages();
    std::lock_guard lock(state.mutex);
    state.queues.erase(mThread);
    if (state.mode != TimerServiceMode::Pump) return;
    std::erase_if(state.timers, [&](const auto& entry) { return entry.second->owner == mThread; });
  }

  ThreadQueue& Queue() { return mQueue; }

 private:
  DWORD mThread;
  ThreadQueue mQueue;
};

}  // namespace

namespace win32standin::detail {

ThreadQueue& CurrentQueue() {
  thread_local QueueOwner owner;
  return owner.Queue();
}

}  // namespace win32standin::detail

namespace {

using win32standin::detail::CurrentQueue;

bool InFilter(UINT message, UINT filterMin, UINT filterMax) {
  return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

// Windows hands out posted messages first, then WM_QUIT, then WM_TIMER
// for due timers. Called with the lock held.
bool TakeMessage(MessageState& state, ThreadQueue& queue, MSG& msg, UINT filterMin, UINT filterMax, bool remove) {
  for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
    if (!InFilter(it->message, filterMin, filterMax)) continue;
    msg = *it;
    if (remove) queue.posted.erase(it);
    return true;
  }
  if (queue.quit) {
    msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, GetTickCount(), {}, 0};
    if (remove) queue.quit = false;
    return true;
  }
  if (state.mode != TimerServiceMode::Pump || !InFilter(WM_TIMER, filterMin, filterMax)) return false;
  const DWORD self = GetCurrentThreadId();
  const auto timer = win32standin::detail::EarliestTimer(state, self, self);
  const std::uint64_t now = win32standin::detail::ClockNow();
  if (!timer || timer->due > now) return false;
  const auto tick = static_cast<DWORD>(now / kNanosecondsPerMillisecond);
  msg = MSG{nullptr, WM_TIMER, timer->id, reinterpret_cast<LPARAM>(timer->proc), tick, {}, 0};
  // A late timer is delivered once, then keeps its period from now.
  if (remove) timer->due = now + timer->period;
  return true;
}

bool ValidWindowFilter(HWND hWnd) { return hWnd == nullptr || hWnd == kThreadMessagesOnly; }

}  // namespace

BOOL PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  if (!lpMsg || !ValidWindowFilter(hWnd)) {
    SetLastError(lpMsg ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ThreadQueue& queue = CurrentQueue();
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  return TakeMessage(state, queue, *lpMsg, wMsgFilterMin, wMsgFilterMax, (wRemoveMsg & PM_REMOVE) != 0) ? TRUE
                                                                                                          : FALSE;
}

BOOL GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  if (!lpMsg || !ValidWindowFilter(hWnd)) {
    SetLastError(lpMsg ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return -1;
  }
  ThreadQueue& queue = CurrentQueue();
  MessageState& state = Messages();
  const DWORD self = GetCurrentThreadId();
  std::unique_lock lock(state.mutex);
  while (!TakeMessage(state, queue, *lpMsg, wMsgFilterMin, wMsgFilterMax, true)) {
    // Only a timer this call may hand out is worth waking for; a due one
    // outside the filter would otherwise turn the wait into a busy loop.
    const bool timersWanted = state.mode == TimerServiceMode::Pump && InFilter(WM_TIMER, wMsgFilterMin, wMsgFilterMax);
    const auto timer = timersWanted ? win32standin::detail::EarliestTimer(state, self, self) : nullptr;
    if (timer && !win32standin::detail::ClockIsManual())
      queue.changed.wait_until(lock, win32standin::detail::SteadyTimeOf(timer->due));
    else
      queue.changed.wait(lock);
  }
  return lpMsg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL TranslateMessage(const MSG*) { return FALSE; }

LRESULT DispatchMessageW(const MSG* lpMsg) {
  if (!lpMsg || lpMsg->message != WM_TIMER || lpMsg->lParam == 0 || lpMsg->hwnd) return 0;
  // Only a live timer with that procedure runs: a message taken before its
  // timer was killed is dropped.
  MessageState& state = Messages();
  const DWORD self = GetCurrentThreadId();
  std::unique_lock lock(state.mutex);
  const auto it = state.timers.find(lpMsg->wParam);
  if (it == state.timers.end()) return 0;
  const auto timer = it->second;
  if (reinterpret_cast<LPARAM>(timer->proc) != lpMsg->lParam || (timer->depth > 0 && timer->runner != self)) return 0;
  win32standin::detail::RunTimer(lock, timer, lpMsg->time);
  return 0;
}

BOOL PostThreadMessageW(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  const auto it = state.queues.find(idThread);
  if (it == state.queues.end()) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  ThreadQueue& queue = *it->second;
  if (queue.posted.size() >= kMaxPosted) {
    SetLastError(ERROR_NOT_ENOUGH_QUOTA);
    return FALSE;
  }
  queue.posted.push_back(MSG{nullptr, Msg, wParam, lParam, GetTickCount(), {}, 0});
  queue.changed.notify_all();
  return TRUE;
}

void PostQuitMessage(int nExitCode) {
  ThreadQueue& queue = CurrentQueue();
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  queue.quit = true;
  queue.quitCode = nExitCode;
}

namespace win32standin {

int PumpMessages() {
  int dispatched = 0;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) && msg.message != WM_QUIT) {
    PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE);
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    ++dispatched;
  }
  return dispatched;
}

}  // namespace win32standin
