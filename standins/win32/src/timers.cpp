// Timers: thread timers, fired by the owning thread's pump (Pump mode) or by
// the stand-in's service thread (Host mode), and window timers, which always
// reach the window's thread as WM_TIMER.
#include <windows.h>

#include <new>
#include <thread>

#include "Clock.h"
#include "MessageState.h"
#include "ModuleTimers.h"
#include "Modules.h"

namespace win32standin::detail {

namespace {

constexpr std::uint64_t kNanosecondsPerMillisecond = 1'000'000;

DWORD TickOf(std::uint64_t reading) { return static_cast<DWORD>(reading / kNanosecondsPerMillisecond); }

// The service thread of Host mode; stopped and joined when the stand-in
// unloads, so none of its code keeps running.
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

bool AnyHostTimerDue(MessageState& state, std::uint64_t now) {
  for (const auto& [key, timer] : state.timers) {
    if (!Pumped(state, *timer) && timer->depth == 0 && timer->due <= now) return true;
  }
  return false;
}

void ServiceLoop() {
  MessageState& state = Messages();
  Service& service = GetService();
  const DWORD self = GetCurrentThreadId();
  std::unique_lock lock(state.mutex);
  while (!service.stop) {
    const auto next = EarliestTimer(state, self, false);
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

void WakeAll(MessageState& state) {
  state.serviceWake.notify_all();
  state.callbackFinished.notify_all();
  for (auto& [thread, queue] : state.queues) queue->changed.notify_all();
}

}  // namespace

MessageState& Messages() {
  // Static storage rather than the heap: once its containers are empty it
  // holds no memory, so unloading the library leaves nothing behind.
  alignas(MessageState) static unsigned char storage[sizeof(MessageState)];
  static MessageState* state = new (storage) MessageState;
  return *state;
}

TimerServiceMode ModeOf(MessageState& state, HMODULE module) {
  const auto it = state.modes.find(module);
  if (it != state.modes.end()) return it->second;
  // The main executable pumps its own timers; a library in someone else's
  // process does not get pumped.
  static const HMODULE main = MainModule();
  return module == main ? TimerServiceMode::Pump : TimerServiceMode::Host;
}

bool Pumped(MessageState& state, const Timer& timer) {
  return timer.window || ModeOf(state, timer.module) == TimerServiceMode::Pump;
}

std::shared_ptr<Timer> EarliestTimer(MessageState& state, DWORD thread, bool pumpOwner) {
  std::shared_ptr<Timer> best;
  for (const auto& [key, timer] : state.timers) {
    if (Pumped(state, *timer) != pumpOwner || (pumpOwner && timer->owner != thread)) continue;
    if (timer->depth > 0 && timer->runner != thread) continue;
    if (!best || timer->due < best->due) best = timer;
  }
  return best;
}

void RunTimer(std::unique_lock<std::mutex>& lock, const std::shared_ptr<Timer>& timer, DWORD time) {
  MessageState& state = Messages();
  timer->runner = GetCurrentThreadId();
  ++timer->depth;
  const TIMERPROC proc = timer->proc;
  const HWND window = timer->window;
  const UINT_PTR id = timer->id;
  lock.unlock();
  if (proc) proc(window, WM_TIMER, id, time);
  lock.lock();
  if (--timer->depth == 0) timer->runner = 0;
  state.callbackFinished.notify_all();
  state.serviceWake.notify_all();
}

void KillWindowTimers(MessageState& state, HWND window) {
  std::erase_if(state.timers, [&](const auto& entry) { return entry.first.first == window; });
}

void WakeClockWaiters() {
  {
    MessageState& state = Messages();
    std::lock_guard lock(state.mutex);
    state.serviceWake.notify_all();
    for (auto& [thread, queue] : state.queues) queue->changed.notify_all();
  }
  WakeVerticalBlankWaiters();
}

UINT_PTR SetTimerFor(HMODULE module, HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
  const UINT elapse = uElapse < USER_TIMER_MINIMUM   ? USER_TIMER_MINIMUM
                      : uElapse > USER_TIMER_MAXIMUM ? USER_TIMER_MAXIMUM
                                                     : uElapse;
  const DWORD self = GetCurrentThreadId();
  MessageState& state = Messages();
  // A pumped timer's thread gets a queue, whose end ends the timer.
  CurrentQueue();
  std::lock_guard lock(state.mutex);
  DWORD owner = self;
  if (hWnd) {
    const Window* window = FindWindowOrFail(state, hWnd);
    if (!window) return 0;
    owner = window->thread;
  } else if (ModeOf(state, module) == TimerServiceMode::Host && !EnsureService(state)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  std::shared_ptr<Timer> timer;
  if (hWnd) {
    // A window timer is named by its window and id; setting it again replaces it.
    auto& slot = state.timers[{hWnd, nIDEvent}];
    if (!slot) slot = std::shared_ptr<Timer>(new Timer);
    timer = slot;
    timer->window = hWnd;
    timer->id = nIDEvent;
  } else if (const auto it = state.timers.find({nullptr, nIDEvent});
             nIDEvent != 0 && it != state.timers.end() && it->second->owner == self) {
    // An id naming one of this thread's timers replaces that timer; any other id is ignored.
    timer = it->second;
  } else {
    while (state.nextId == 0 || state.timers.count({nullptr, state.nextId}) != 0) ++state.nextId;
    // Not make_shared: its type tag is a unique symbol, which would keep the
    // library from ever being unloaded.
    timer = std::shared_ptr<Timer>(new Timer);
    timer->id = state.nextId++;
    state.timers.emplace(TimerKey{nullptr, timer->id}, timer);
  }
  timer->module = module;
  timer->owner = owner;
  timer->period = std::uint64_t{elapse} * kNanosecondsPerMillisecond;
  timer->proc = lpTimerFunc;
  timer->due = ClockNow() + timer->period;
  state.serviceWake.notify_all();
  WakeThread(state, owner);
  return hWnd && nIDEvent == 0 ? 1 : timer->id;
}

void SetModuleTimerMode(HMODULE module, TimerServiceMode mode) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  state.modes[module] = mode;
  if (mode == TimerServiceMode::Host) {
    for (const auto& [key, timer] : state.timers) {
      if (timer->module == module && !timer->window) {
        EnsureService(state);
        break;
      }
    }
  }
  WakeAll(state);
}

TimerServiceMode ModuleTimerMode(HMODULE module) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  return ModeOf(state, module);
}

void ForgetModuleTimers(HMODULE module) {
  MessageState& state = Messages();
  const DWORD self = GetCurrentThreadId();
  std::unique_lock lock(state.mutex);
  std::vector<std::shared_ptr<Timer>> removed;
  std::erase_if(state.timers, [&](const auto& entry) {
    if (entry.second->module != module || entry.second->window) return false;
    removed.push_back(entry.second);
    return true;
  });
  state.modes.erase(module);
  for (const auto& timer : removed)
    state.callbackFinished.wait(lock, [&] { return timer->depth == 0 || timer->runner == self; });
}

}  // namespace win32standin::detail

namespace win32standin {

void WaitForTimerService() {
  detail::MessageState& state = detail::Messages();
  detail::Service& service = detail::GetService();
  std::unique_lock lock(state.mutex);
  if (!service.thread.joinable() || service.thread.get_id() == std::this_thread::get_id()) return;
  state.callbackFinished.wait(lock, [&] {
    if (service.stop) return true;
    if (service.busy) return false;
    for (const auto& [key, timer] : state.timers) {
      if (!detail::Pumped(state, *timer) && timer->depth > 0 && timer->runner != 0) return false;
    }
    return !detail::AnyHostTimerDue(state, detail::ClockNow());
  });
}

}  // namespace win32standin

BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
  using namespace win32standin::detail;
  const DWORD self = GetCurrentThreadId();
  MessageState& state = Messages();
  std::unique_lock lock(state.mutex);
  if (hWnd && !FindWindow(state, hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  const auto it = state.timers.find({hWnd, uIDEvent});
  if (it == state.timers.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::shared_ptr<Timer> timer = it->second;
  state.timers.erase(it);
  // A procedure running elsewhere finishes before the timer is gone; one that
  // kills its own timer is not waited for.
  state.callbackFinished.wait(lock, [&] { return timer->depth == 0 || timer->runner == self; });
  return TRUE;
}
