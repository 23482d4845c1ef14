#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>

namespace iplug
{

// A repeating timer that calls a function on a thread timer of the platform.
// The function runs without any framework lock held, so it may start, cancel
// or delete timers (its own included) and call into the host.
class Timer
{
public:
  // The function a timer calls on every tick, with the timer itself.
  using ITimerFunction = std::function<void(Timer&)>;

  // Starts a timer that calls func every intervalMs milliseconds on the
  // calling thread's timer service. Answers the new timer, owned by the
  // caller, or null when the platform refused to create it.
  static Timer* Start(ITimerFunction func, int32_t intervalMs);

  // Cancels the timer.
  virtual ~Timer() = default;
  // Stops the timer. When it returns, the function is not running on another
  // thread and will not run again; nothing when the timer is not running.
  virtual void Cancel() = 0;
};

// The platform implementation of Timer over SetTimer / KillTimer, with the
// running timers listed in the process-wide timer registry.
class Timer_impl final : public Timer
{
public:
  // A timer that is not running yet.
  explicit Timer_impl(ITimerFunction func);
  // Cancels the timer, then destroys its function. Safe inside its own function.
  ~Timer_impl() override;
  Timer_impl(const Timer_impl&) = delete;
  Timer_impl& operator=(const Timer_impl&) = delete;

  // Stops the timer (see Timer::Cancel).
  void Cancel() override;

  // The platform timer procedure: runs the registered timer with that id.
  static void CALLBACK TimerCallback(HWND hwnd, UINT message, UINT_PTR id, DWORD time);

private:
  friend class Timer;

  UINT_PTR mID = 0; // platform timer id, 0 when not running; guarded by the registry lock
  ITimerFunction mTimerFunc;
};

} // namespace iplug
