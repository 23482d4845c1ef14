// Per-thread message queues: posting, sending across threads, peeking,
// waiting and dispatching, with WM_PAINT, WM_MOUSEHOVER and WM_TIMER made
// when the queue holds nothing else.
#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Clock.h"
#include "MessageState.h"

namespace {

using namespace win32standin::detail;

// Windows' limit on posted messages waiting in one queue.
constexpr std::size_t kMaxPosted = 10000;
// ClockNow counts nanoseconds; dividing by this gives the millisecond tick placed in MSG::time.
constexpr std::uint64_t kNanosecondsPerMillisecond = 1'000'000;

// Asks for the thread messages only (those without a window).
const HWND kThreadMessagesOnly = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));

// The calling thread's queue, made on first use and removed when the thread
// ends, with the thread's windows and the timers only its pump could deliver.
class QueueOwner {
 public:
  // Registers this thread's queue in the shared state, keyed by thread id, so other threads can
  // post or send to it.
  QueueOwner() : mThread(GetCurrentThreadId()) {
    MessageState& state = Messages();
    std::lock_guard lock(state.mutex);
    state.queues[mThread] = &mQueue;
  }

  // Runs at thread exit under the state lock. Each sender still waiting on this thread is released
  // with its result as it was (0 from SendMessageW). Timers only this thread could pump are
  // dropped, and the thread's windows are discarded.
  ~QueueOwner() {
    MessageState& state = Messages();
    std::lock_guard lock(state.mutex);
    state.queues.erase(mThread);
    for (SentMessage* sent : mQueue.sent) {
      sent->done = true;
      sent->sender->changed.notify_all();
    }
    // Only timers owned here that Pumped accepts are erased. Any other timer owned by this thread
    // stays.
    std::erase_if(state.timers,
                  [&](const auto& entry) { return entry.second->owner == mThread && Pumped(state, *entry.second); });
    std::vector<HWND> own;
    for (const auto& [handle, window] : state.windows) {
      if (window->thread == mThread) own.push_back(handle);
    }
    for (HWND handle : own) DiscardWindow(state, handle);
  }

  ThreadQueue& Queue() { return mQueue; }

 private:
  DWORD mThread;
  ThreadQueue mQueue;
};

bool InFilter(UINT message, UINT filterMin, UINT filterMax) {
  // A range of 0 to 0 means no filter. Otherwise both ends are inclusive.
  return (filterMin == 0 && filterMax == 0) || (message >= filterMin && message <= filterMax);
}

// Whether a message for `hwnd` passes the window filter of Peek/GetMessage.
bool WindowMatches(MessageState& state, HWND filter, HWND hwnd) {
  // No window filter matches everything, thread messages included. The -1 filter matches only
  // thread messages, and a handle matches that window and its descendants.
  if (!filter) return true;
  if (filter == kThreadMessagesOnly) return hwnd == nullptr;
  return hwnd && IsSelfOrDescendant(state, filter, hwnd);
}

bool IsVisible(MessageState& state, const Window& window) {
  // Walks up through the parents. A parent no longer in state ends the walk as if it were the top.
  for (const Window* w = &window; w; w = w->parent ? FindWindow(state, w->parent) : nullptr) {
    if (!(w->style & WS_VISIBLE)) return false;
  }
  return true;
}

struct Filter {
  HWND hwnd;
  UINT min;
  UINT max;
};

// Windows hands out posted messages first, then WM_QUIT, WM_PAINT,
// WM_MOUSEHOVER (a system timer) and WM_TIMER for due timers. Lock held.
bool TakeMessage(MessageState& state, ThreadQueue& queue, MSG& msg, const Filter& filter, bool remove) {
  // Takes the first posted message that passes both filters, in posting order. extraInfo is
  // updated even when the message is only peeked.
  for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
    if (!InFilter(it->msg.message, filter.min, filter.max) || !WindowMatches(state, filter.hwnd, it->msg.hwnd))
      continue;
    msg = it->msg;
    queue.extraInfo = it->extraInfo;
    if (remove) queue.posted.erase(it);
    return true;
  }
  // WM_QUIT comes only once no posted message passes the filters. Neither filter is applied to it.
  if (queue.quit) {
    msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, GetTickCount(), {}, 0};
    if (remove) queue.quit = false;
    return true;
  }
  const DWORD self = GetCurrentThreadId();
  // Picks the first visible window of this thread, in map order, whose update region is not empty.
  // The message is handed out but never removed here, even with `remove`.
  if (InFilter(WM_PAINT, filter.min, filter.max)) {
    for (const auto& [handle, window] : state.windows) {
      if (window->thread != self || window->update.Empty() || !IsVisible(state, *window) ||
          !WindowMatches(state, filter.hwnd, handle))
        continue;
      // WM_PAINT stays until the update region is validated.
      msg = MSG{handle, WM_PAINT, 0, 0, GetTickCount(), {}, 0};
      return true;
    }
  }
  // Hover is considered only when the tracked window passes the window filter. TakeHover decides
  // whether one is due.
  if (InFilter(WM_MOUSEHOVER, filter.min, filter.max) && WindowMatches(state, filter.hwnd, queue.tracking.window) &&
      TakeHover(state, queue, msg, remove))
    return true;
  if (!InFilter(WM_TIMER, filter.min, filter.max)) return false;
  const std::uint64_t now = ClockNow();
  std::shared_ptr<Timer> due;
  // Picks the earliest due timer this thread pumps. It skips timers another thread is running
  // nested, and a strict `<` keeps the first in map order on ties.
  for (const auto& [key, timer] : state.timers) {
    if (timer->owner != self || !Pumped(state, *timer) || timer->due > now) continue;
    if (timer->depth > 0 && timer->runner != self) continue;
    if (!WindowMatches(state, filter.hwnd, timer->window)) continue;
    if (!due || timer->due < due->due) due = timer;
  }
  if (!due) return false;
  // Truncated to a DWORD, so the tick wraps like GetTickCount.
  const auto tick = static_cast<DWORD>(now / kNanosecondsPerMillisecond);
  msg = MSG{due->window, WM_TIMER, due->id, reinterpret_cast<LPARAM>(due->proc), tick, {}, 0};
  // A late timer is delivered once, then keeps its period from now.
  if (remove) due->due = now + due->period;
  return true;
}

bool ValidWindowFilter(HWND hWnd) {
  // Null and -1 need no lookup. Any other handle must name a live window.
  if (hWnd == nullptr || hWnd == kThreadMessagesOnly) return true;
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  return FindWindow(state, hWnd) != nullptr;
}

// The caller holds the state lock. The target thread must already have a queue, which exists only
// after that thread has used CurrentQueue.
BOOL PostTo(MessageState& state, DWORD thread, const MSG& msg) {
  const auto it = state.queues.find(thread);
  if (it == state.queues.end()) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  ThreadQueue& queue = *it->second;
  // At 10000 waiting messages further posts fail with ERROR_NOT_ENOUGH_QUOTA.
  if (queue.posted.size() >= kMaxPosted) {
    SetLastError(ERROR_NOT_ENOUGH_QUOTA);
    return FALSE;
  }
  queue.posted.push_back(PostedMessage{msg, 0});
  queue.changed.notify_all();
  return TRUE;
}

}  // namespace

namespace win32standin::detail {

ThreadQueue& CurrentQueue() {
  // Built on a thread's first call and destroyed when that thread ends.
  thread_local QueueOwner owner;
  return owner.Queue();
}

// The procedure is looked up under the lock but called without it. It may therefore re-enter these
// functions without deadlocking on the non-recursive mutex. An unknown window gives 0.
LRESULT CallProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC proc = nullptr;
  {
    MessageState& state = Messages();
    std::lock_guard lock(state.mutex);
    if (const Window* window = FindWindow(state, hwnd)) proc = window->proc;
  }
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

void DeliverSentMessages(ThreadQueue& queue) {
  MessageState& state = Messages();
  std::unique_lock lock(state.mutex);
  while (!queue.sent.empty()) {
    SentMessage* sent = queue.sent.front();
    queue.sent.pop_front();
    // The lock is released around each procedure call. The sender is woken on its own queue's
    // condition variable once the result is stored.
    lock.unlock();
    const LRESULT result = CallProcedure(sent->hwnd, sent->message, sent->wParam, sent->lParam);
    lock.lock();
    sent->result = result;
    sent->done = true;
    sent->sender->changed.notify_all();
  }
}

void WakeThread(MessageState& state, DWORD thread) {
  const auto it = state.queues.find(thread);
  // Does nothing for a thread with no queue.
  if (it != state.queues.end()) it->second->changed.notify_all();
}

}  // namespace win32standin::detail

BOOL PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  // A null MSG is an invalid parameter. An unknown window filter is an invalid window handle.
  if (!lpMsg || !ValidWindowFilter(hWnd)) {
    SetLastError(lpMsg ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ThreadQueue& queue = CurrentQueue();
  // Sent messages are delivered before the queue is examined, and this happens even when nothing
  // is returned.
  DeliverSentMessages(queue);
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  return TakeMessage(state, queue, *lpMsg, Filter{hWnd, wMsgFilterMin, wMsgFilterMax}, (wRemoveMsg & PM_REMOVE) != 0)
             ? TRUE
             : FALSE;
}

BOOL GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax) {
  // Bad arguments return -1, unlike PeekMessageW's FALSE.
  if (!lpMsg || !ValidWindowFilter(hWnd)) {
    SetLastError(lpMsg ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return -1;
  }
  ThreadQueue& queue = CurrentQueue();
  MessageState& state = Messages();
  const DWORD self = GetCurrentThreadId();
  const Filter filter{hWnd, wMsgFilterMin, wMsgFilterMax};
  std::unique_lock lock(state.mutex);
  for (;;) {
    // Sent messages are handled before each attempt. The loop then retries, since their procedures
    // may have posted something.
    if (!queue.sent.empty()) {
      lock.unlock();
      DeliverSentMessages(queue);
      lock.lock();
      continue;
    }
    if (TakeMessage(state, queue, *lpMsg, filter, true)) break;
    // Only a timer or hover this call may hand out is worth waking for; a due
    // one outside the filter would otherwise turn the wait into a busy loop.
    std::uint64_t wake = 0;
    if (InFilter(WM_TIMER, wMsgFilterMin, wMsgFilterMax)) {
      if (const auto timer = EarliestTimer(state, self, true)) wake = timer->due;
    }
    if (const std::uint64_t hover = HoverDue(queue); hover && InFilter(WM_MOUSEHOVER, wMsgFilterMin, wMsgFilterMax))
      wake = wake ? std::min(wake, hover) : hover;
    // With a manual clock the wait lasts until the queue's condition variable is notified,
    // whatever wake time was found.
    if (wake && !ClockIsManual())
      queue.changed.wait_until(lock, SteadyTimeOf(wake));
    else
      queue.changed.wait(lock);
  }
  return lpMsg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL TranslateMessage(const MSG* lpMsg) {
  // Only WM_KEYDOWN and WM_SYSKEYDOWN are translated. Other messages return FALSE.
  if (!lpMsg || (lpMsg->message != WM_KEYDOWN && lpMsg->message != WM_SYSKEYDOWN)) return FALSE;
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  WCHAR chars[4] = {};
  // The scan code is bits 16 to 23 of the key message's lParam.
  const UINT scanCode = (static_cast<DWORD>(lpMsg->lParam) >> 16) & 0xFF;
  const int count = ToUnicode(static_cast<UINT>(lpMsg->wParam), scanCode, keys, chars, 4, 0);
  // A key that yields no character still counts as translated.
  if (count == 0) return TRUE;
  const bool system = lpMsg->message == WM_SYSKEYDOWN;
  // A negative count means a dead key, which posts a single dead-character message with chars[0].
  const UINT charMessage = count < 0 ? (system ? WM_SYSDEADCHAR : WM_DEADCHAR) : (system ? WM_SYSCHAR : WM_CHAR);
  // The characters come next, before anything posted after the key.
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  const Window* window = lpMsg->hwnd ? FindWindow(state, lpMsg->hwnd) : nullptr;
  // Characters go to the window's thread, or to the calling thread when the key message has no
  // window.
  const auto it = state.queues.find(window ? window->thread : GetCurrentThreadId());
  if (it == state.queues.end()) return TRUE;
  auto& posted = it->second->posted;
  const int n = count < 0 ? 1 : count;
  for (int i = 0; i < n; ++i) {
    const MSG msg{lpMsg->hwnd, charMessage, chars[i], lpMsg->lParam, lpMsg->time, lpMsg->pt, 0};
    // Inserting at positions 0 to n-1 puts the characters at the very front, in their own order.
    posted.insert(posted.begin() + i, PostedMessage{msg, 0});
  }
  it->second->changed.notify_all();
  return TRUE;
}

LRESULT DispatchMessageW(const MSG* lpMsg) {
  if (!lpMsg) return 0;
  MessageState& state = Messages();
  const DWORD self = GetCurrentThreadId();
  // A WM_TIMER carrying a procedure in lParam runs that timer. With lParam 0 it goes to the window
  // procedure like any other message.
  if (lpMsg->message == WM_TIMER && lpMsg->lParam != 0) {
    // Only a live timer with that procedure runs: a message taken before its
    // timer was killed is dropped.
    std::unique_lock lock(state.mutex);
    const auto it = state.timers.find({lpMsg->hwnd, lpMsg->wParam});
    if (it == state.timers.end()) return 0;
    const auto timer = it->second;
    // The procedure must still match, and a timer another thread is running nested is skipped.
    if (reinterpret_cast<LPARAM>(timer->proc) != lpMsg->lParam || (timer->depth > 0 && timer->runner != self)) return 0;
    RunTimer(lock, timer, lpMsg->time);
    return 0;
  }
  // Thread messages without a window are not dispatched and return 0.
  if (!lpMsg->hwnd) return 0;
  {
    std::lock_guard lock(state.mutex);
    const Window* window = FindWindow(state, lpMsg->hwnd);
    // Only windows owned by the calling thread are dispatched to.
    if (!window || window->thread != self) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return 0;
    }
  }
  return CallProcedure(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

BOOL PostThreadMessageW(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  // Fails if the target thread has no queue yet or its queue is full.
  return PostTo(state, idThread, MSG{nullptr, Msg, wParam, lParam, GetTickCount(), {}, 0});
}

BOOL PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  // A null window posts a thread message to the calling thread.
  if (!hWnd) return PostThreadMessageW(GetCurrentThreadId(), Msg, wParam, lParam);
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  const Window* window = FindWindowOrFail(state, hWnd);
  // An unknown window returns FALSE.
  if (!window) return FALSE;
  return PostTo(state, window->thread, MSG{hWnd, Msg, wParam, lParam, GetTickCount(), {}, 0});
}

LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  MessageState& state = Messages();
  const DWORD self = GetCurrentThreadId();
  DWORD target = 0;
  {
    std::lock_guard lock(state.mutex);
    const Window* window = FindWindowOrFail(state, hWnd);
    if (!window) return 0;
    target = window->thread;
  }
  // A window on the calling thread gets a direct call with no queueing.
  if (target == self) return CallProcedure(hWnd, Msg, wParam, lParam);

  // Another thread's window: its pump delivers the message while this thread
  // waits, delivering what others send to it meanwhile (so two threads
  // sending to each other do not lock up).
  ThreadQueue& own = CurrentQueue();
  // `sent` lives on this stack. The target holds only a pointer to it, so this frame must not
  // return before `done` is set.
  SentMessage sent{hWnd, Msg, wParam, lParam, 0, false, &own};
  std::unique_lock lock(state.mutex);
  const auto it = state.queues.find(target);
  // A target thread with no queue yields 0 without waiting.
  if (it == state.queues.end()) return 0;
  it->second->sent.push_back(&sent);
  it->second->changed.notify_all();
  // Waits on this thread's own queue. Both DeliverSentMessages on the target and the target's
  // QueueOwner destructor notify it.
  while (!sent.done) {
    if (!own.sent.empty()) {
      lock.unlock();
      DeliverSentMessages(own);
      lock.lock();
      continue;
    }
    own.changed.wait(lock);
  }
  return sent.result;
}

LPARAM GetMessageExtraInfo() {
  ThreadQueue& queue = CurrentQueue();
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  // Returns the extraInfo of the last posted message taken or peeked, or the value set by
  // SetMessageExtraInfo.
  return queue.extraInfo;
}

LPARAM SetMessageExtraInfo(LPARAM lParam) {
  ThreadQueue& queue = CurrentQueue();
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  // Returns the previous value.
  return std::exchange(queue.extraInfo, lParam);
}

void PostQuitMessage(int nExitCode) {
  ThreadQueue& queue = CurrentQueue();
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  // Only a flag is set, so repeated calls keep the last code and yield one WM_QUIT. It is handed
  // out only after posted messages.
  queue.quit = true;
  queue.quitCode = nExitCode;
}

namespace win32standin {

// Each message is peeked before it is removed, so WM_QUIT is left queued for a later GetMessageW.
// Returns how many messages were dispatched.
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
