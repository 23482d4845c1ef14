#include "Timer.h"

#include "PtrList.h"

#include <algorithm>
#include <condition_variable>
#include <new>
#include <utility>

namespace iplug
{

namespace
{

// A timer function running on some thread; lives on that thread's stack while it runs.
struct RunningTimer
{
  const Timer_impl* timer;
  DWORD thread;
  RunningTimer* next;
};

// The process-wide list of running timers, created when the library loads and
// destroyed when it unloads. Its critical section guards the list and the
// running records; no timer function is ever called with it held.
class TimerRegistry
{
public:
  TimerRegistry() { InitializeCriticalSection(&mLock); }
  ~TimerRegistry() { DeleteCriticalSection(&mLock); }

  // BasicLockable over the critical section, for the condition variable.
  void lock() { EnterCriticalSection(&mLock); }
  void unlock() { LeaveCriticalSection(&mLock); }

  PtrList<Timer_impl> timers;     // running timers, not owned
  RunningTimer* running = nullptr; // functions being run now
  std::condition_variable_any finished; // signalled whenever a function returns

  // True when timer's function runs on a thread other than the caller's.
  bool RunsElsewhere(const Timer_impl* timer) const
  {
    const DWORD self = GetCurrentThreadId();
    for (const RunningTimer* r = running; r; r = r->next)
    {
      if (r->timer == timer && r->thread != self)
        return true;
    }
    return false;
  }

private:
  CRITICAL_SECTION mLock;
};

TimerRegistry sTimerRegistry;

} // namespace

Timer* Timer::Start(ITimerFunction func, int32_t intervalMs)
{
  Timer_impl* timer = new (std::nothrow) Timer_impl(std::move(func));
  if (!timer)
    return nullptr;

  // Created outside the registry lock: the platform may wait for a timer
  // procedure, which takes that lock.
  const UINT_PTR id = SetTimer(nullptr, 0, static_cast<UINT>(std::max(intervalMs, 0)), &Timer_impl::TimerCallback);
  if (id == 0)
  {
    delete timer;
    return nullptr;
  }

  bool registered;
  {
    std::lock_guard lock(sTimerRegistry);
    timer->mID = id;
    registered = sTimerRegistry.timers.Add(timer) != nullptr;
    if (!registered)
      timer->mID = 0;
  }
  if (!registered)
  {
    KillTimer(nullptr, id);
    delete timer;
    return nullptr;
  }
  return timer;
}

Timer_impl::Timer_impl(ITimerFunction func)
  : mTimerFunc(std::move(func))
{
}

Timer_impl::~Timer_impl()
{
  Cancel();
}

void Timer_impl::Cancel()
{
  UINT_PTR id;
  {
    std::lock_guard lock(sTimerRegistry);
    id = std::exchange(mID, 0);
    if (id)
      sTimerRegistry.timers.Remove(sTimerRegistry.timers.Find(this));
  }
  if (id)
    KillTimer(nullptr, id);

  // Even a timer that was stopped already (say by its own function) may still
  // be running its function elsewhere: wait for that to return.
  std::unique_lock lock(sTimerRegistry);
  sTimerRegistry.finished.wait(lock, [this] { return !sTimerRegistry.RunsElsewhere(this); });
}

void CALLBACK Timer_impl::TimerCallback(HWND, UINT, UINT_PTR id, DWORD)
{
  ITimerFunction func;
  Timer_impl* timer = nullptr;
  RunningTimer running{nullptr, GetCurrentThreadId(), nullptr};
  {
    std::lock_guard lock(sTimerRegistry);
    for (int32_t i = 0; i < sTimerRegistry.timers.GetSize(); ++i)
    {
      Timer_impl* candidate = sTimerRegistry.timers.Get(i);
      if (candidate->mID == id)
      {
        timer = candidate;
        break;
      }
    }
    if (!timer)
      return;
    // A copy runs, so that the function may delete its own timer.
    func = timer->mTimerFunc;
    running.timer = timer;
    running.next = sTimerRegistry.running;
    sTimerRegistry.running = &running;
  }

  if (func)
    func(*timer);

  // The timer may be gone by now: only the running record is touched.
  std::lock_guard lock(sTimerRegistry);
  for (RunningTimer** link = &sTimerRegistry.running; *link; link = &(*link)->next)
  {
    if (*link == &running)
    {
      *link = running.next;
      break;
    }
  }
  sTimerRegistry.finished.notify_all();
}

} // namespace iplug
