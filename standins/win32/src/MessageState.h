// State shared by the message queues and the thread timers, under one lock.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

#include "win32_standin.h"

namespace win32standin::detail {

// A thread timer without a window.
struct ThreadTimer {
  UINT_PTR id = 0;
  DWORD owner = 0;          // the creating thread, whose pump delivers it in Pump mode
  std::uint64_t period = 0; // nanoseconds
  TIMERPROC proc = nullptr;
  std::uint64_t due = 0;    // clock reading at which it next fires
  DWORD runner = 0;         // the thread running its procedure, 0 when none
  int depth = 0;            // nested runs on that thread
};

// One thread's queue of posted messages.
struct ThreadQueue {
  std::deque<MSG> posted;
  bool quit = false;
  int quitCode = 0;
  std::condition_variable changed;
};

struct MessageState {
  std::mutex mutex;                                          // guards everything below
  std::map<UINT_PTR, std::shared_ptr<ThreadTimer>> timers;  // live timers by id
  std::map<DWORD, ThreadQueue*> queues;                      // each thread's queue, by thread id
  UINT_PTR nextId = 1;                                       // next timer id to hand out
  TimerServiceMode mode = TimerServiceMode::Pump;            // who calls due timers
  std::condition_variable callbackFinished;                  // a timer procedure returned
  std::condition_variable serviceWake;                       // the service thread has something to look at
};

// The module's state. It is never destroyed, so threads ending late and
// static destructors that kill their timers can still use it.
MessageState& Messages();

// The calling thread's message queue, made on first use. Call without the lock.
ThreadQueue& CurrentQueue();

// The earliest-due timer that `thread` may run now (owned by it when `owner`
// is non-zero), or null.
std::shared_ptr<ThreadTimer> EarliestTimer(MessageState& state, DWORD thread, DWORD owner);

// Runs a timer's procedure on the calling thread with the lock released;
// the lock is held on entry and on return.
void RunTimer(std::unique_lock<std::mutex>& lock, const std::shared_ptr<ThreadTimer>& timer, DWORD time);

}  // namespace win32standin::detail
