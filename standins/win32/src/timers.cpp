// Thread timers: created and killed from any thread, fired by the owning
// thread's pump (Pump mode) or by the stand-in's service thread (Host mode).
#include <windows.h>

#include <new>
#include <thread>

#include "Clock.h"
#include "MessageState.h"
#include "Modules.h"

namespace win32standin::detail {

namespace {

constexpr std::uint64_t kNanosecondsPerMillisecond = 1'000'000;

DWORD TickOf(std::uint64_t reading) { return static_cast<DWORD>(reading / kNanosecondsPerMillisecond); }

// The service thread of Host mode; stopped and joined when the module
// unloads, so no code of an unloaded library keeps running.
struct Service {
  std::thread thread;
  bool stop = false;
  bool busy = false;  // a procedure is running on the service thread (guarded by the state's lock)

  ~Service() {
    MessageState& state = Messages();
    {
      std::lock_guard lock(state.mutex);
      stop = true;
    }
    state.serviceWake.notify_all();
    state.callbackFinished.notify_all();
    if (!thread.joinable()) return;
    if (thread.get_id() == std::this_thread::get_id())
      thread.detach();
    else
      thread.join();
  }
};

Service& GetService() {
  // The state is made first, so it is still there when the service is destroyed.
  Messages();
  static Service service;
  return service;
}

bool AnyTimerDue(MessageState& state, std::uint64_t now) {
  for (const auto& [id, timer] : state.timers) {
    if (timer->depth == 0 && timer->due <= now) return true;
  }
  return false;
}

void ServiceLoop() {
  MessageState& state = Messages();
  Service& service = GetService();
  const DWORD self = GetCurrentThreadId();
  std::unique_lock lock(state.mutex);
  while (!service.stop) {
    const auto next = state.mode == TimerServiceMode::Host ? EarliestTimer(state, self, 0) : nullptr;
    const std::uint64_t now = ClockNow();
    if (next && next->due <= now) {
      // Late timers fire once and then keep their period from now, as on Windows.
      next->due = now + next->period;
      // Busy for the whole call: the procedure may kill its own timer, which
      // then no longer shows that it is running.
      service.busy = true;
      RunTimer(lock, next, TickOf(now));
      service.busy = false;
    } else if (next && !ClockIsManual()) {
      state.serviceWake.wait_until(lock, SteadyTimeOf(next->due));
    } else {
      state.serviceWake.wait(lock);
    }
  }
}

// Starts the service thread if it is not there; answers false when it cannot run.
bool EnsureService(MessageState& state) {
  Service& service = GetService();
  if (service.thread.joinable() || service.stop) return true;
  try {
    service.thread = std::thread(ServiceLoop);
  } catch (...) {
    return false;
  }
  state.serviceWake.notify_all();
  return true;
}

// The main executable pumps its own timers; a library in someone else's process does not get pumped.
TimerServiceMode DefaultMode() {
  return ModuleContaining(reinterpret_cast<const void*>(&DefaultMode)) == MainModule() ? TimerServiceMode::Pump
                                                                                       : TimerServiceMode::Host;
}

}  // namespace

MessageState& Messages() {
  // Static storage rather than the heap: once its containers are empty it
  // holds no memory, so unloading a library leaves nothing behind.
  alignas(MessageState) static unsigned char storage[sizeof(MessageState)];
  static MessageState* state = [] {
    auto* s = new (storage) MessageState;
    s->mode = DefaultMode();
    return s;
  }();
  return *state;
}

std::shared_ptr<ThreadTimer> EarliestTimer(MessageState& state, DWORD thread, DWORD owner) {
  std::shared_ptr<ThreadTimer> best;
  for (const auto& [id, timer] : state.timers) {
    if (owner != 0 && timer->owner != owner) continue;
    if (timer->depth > 0 && timer->runner != thread) continue;
    if (!best || timer->due < best->due) best = timer;
  }
  return best;
}

void RunTimer(std::unique_lock<std::mutex>& lock, const std::shared_ptr<ThreadTimer>& timer, DWORD time) {
  MessageState& state = Messages();
  timer->runner = GetCurrentThreadId();
  ++timer->depth;
  const TIMERPROC proc = timer->proc;
  const UINT_PTR id = timer->id;
  lock.unlock();
  if (proc) proc(nullptr, WM_TIMER, id, time);
  lock.lock();
  if (--timer->depth == 0) timer->runner = 0;
  state.callbackFinished.notify_all();
  state.serviceWake.notify_all();
}

void WakeClockWaiters() {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  state.serviceWake.notify_all();
  for (auto& [thread, queue] : state.queues) queue->changed.notify_all();
}

}  // namespace win32standin::detail

namespace win32standin {

void SetTimerServiceMode(TimerServiceMode mode) {
  detail::MessageState& state = detail::Messages();
  std::lock_guard lock(state.mutex);
  state.mode = mode;
  if (mode == TimerServiceMode::Host && !state.timers.empty()) detail::EnsureService(state);
  state.serviceWake.notify_all();
  state.callbackFinished.notify_all();
  for (auto& [thread, queue] : state.queues) queue->changed.notify_all();
}

TimerServiceMode GetTimerServiceMode() {
  detail::MessageState& state = detail::Messages();
  std::lock_guard lock(state.mutex);
  return state.mode;
}

void WaitForTimerService() {
  detail::MessageState& state = detail::Messages();
  detail::Service& service = detail::GetService();
  std::unique_lock lock(state.mutex);
  if (state.mode != TimerServiceMode::Host || !service.thread.joinable() ||
      service.thread.get_id() == std::this_thread::get_id())
    return;
  state.callbackFinished.wait(lock, [&] {
    if (service.stop || state.mode != TimerServiceMode::Host) return true;
    if (service.busy) return false;
    for (const auto& [id, timer] : state.timers) {
      if (timer->depth > 0 && timer->runner != 0) return false;
    }
    return !detail::AnyTimerDue(state, detail::ClockNow());
  });
}

}  // namespace win32standin

using win32standin::detail::MessageState;
using win32standin::detail::Messages;
using win32standin::GetTimerServiceMode;
using win32standin::TimerServiceMode;
using win32standin::detail::ThreadTimer;

UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
  if (hWnd) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  const UINT elapse = uElapse < USER_TIMER_MINIMUM   ? USER_TIMER_MINIMUM
                      : uElapse > USER_TIMER_MAXIMUM ? USER_TIMER_MAXIMUM
                                                     : uElapse;
  const DWORD self = GetCurrentThreadId();
  MessageState& state = Messages();
  // In Pump mode the creating thread gets a queue, whose end ends the timer.
  if (GetTimerServiceMode() == TimerServiceMode::Pump) win32standin::detail::CurrentQueue();
  std::lock_guard lock(state.mutex);
  if (state.mode == TimerServiceMode::Host && !win32standin::detail::EnsureService(state)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  // An id naming one of this thread's timers replaces that timer; any other id is ignored.
  std::shared_ptr<ThreadTimer> timer;
  if (const auto it = state.timers.find(nIDEvent); nIDEvent != 0 && it != state.timers.end() && it->second->owner == self) {
    timer = it->second;
  } else {
    while (state.nextId == 0 || state.timers.count(state.nextId) != 0) ++state.nextId;
    // Not make_shared: its type tag is a unique symbol, which would keep a
    // loaded library from ever being unloaded.
    timer = std::shared_ptr<ThreadTimer>(new ThreadTimer);
    timer->id = state.nextId++;
    timer->owner = self;
    state.timers.emplace(timer->id, timer);
  }
  timer->period = std::uint64_t{elapse} * win32standin::detail::kNanosecondsPerMillisecond;
  timer->proc = lpTimerFunc;
  timer->due = win32standin::detail::ClockNow() + timer->period;
  state.serviceWake.notify_all();
  return timer->id;
}

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
  if (hWnd) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const DWORD self = GetCurrentThreadId();
  MessageState& state = Messages();
  std::unique_lock lock(state.mutex);
  const auto it = state.timers.find(uIDEvent);
  if (it == state.timers.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::shared_ptr<ThreadTimer> timer = it->second;
  state.timers.erase(it);
  // A procedure running elsewhere finishes before the timer is gone; one that
  // kills its own timer is not waited for.
  state.callbackFinished.wait(lock, [&] { return timer->depth == 0 || timer->runner == self; });
  return TRUE;
}
