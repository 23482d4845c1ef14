// State shared by the message queues, the timers and the windows, under one
// lock. There is one per process: every module reaches it through the
// stand-in's shared library.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "Window.h"
#include "win32_standin.h"

namespace win32standin::detail {

// A timer: a thread timer (no window) or a window's.
struct Timer {
  HWND window = nullptr;
  UINT_PTR id = 0;
  HMODULE module = nullptr;  // the module that made a thread timer, whose mode applies
  DWORD owner = 0;           // the thread whose pump delivers it
  std::uint64_t period = 0;  // nanoseconds
  TIMERPROC proc = nullptr;
  std::uint64_t due = 0;     // clock reading at which it next fires
  DWORD runner = 0;          // the thread running its procedure, 0 when none
  int depth = 0;             // nested runs on that thread
};

// Timers by window (null for thread timers) and id.
using TimerKey = std::pair<HWND, UINT_PTR>;

// A posted message with the extra information of the input that made it.
struct PostedMessage {
  MSG msg;
  LPARAM extraInfo = 0;
};

struct ThreadQueue;

// A message sent to a window of another thread; the sender waits for `done`.
struct SentMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  LRESULT result = 0;
  bool done = false;
  ThreadQueue* sender = nullptr;
};

// Mouse tracking armed with TrackMouseEvent.
struct MouseTracking {
  HWND window = nullptr;
  DWORD flags = 0;           // TME_LEAVE | TME_HOVER still armed
  DWORD hoverTime = 0;       // milliseconds
  std::uint64_t hoverDue = 0;
  POINT hoverPoint{};        // screen position the hover rectangle is centred on
};

// One thread's queue and input state.
struct ThreadQueue {
  std::deque<PostedMessage> posted;
  std::deque<SentMessage*> sent;
  bool quit = false;
  int quitCode = 0;
  std::condition_variable changed;
  HWND focus = nullptr;
  HWND capture = nullptr;
  LPARAM extraInfo = 0;
  MouseTracking tracking;
};

struct MessageState {
  std::mutex mutex;                                     // guards everything below
  std::map<TimerKey, std::shared_ptr<Timer>> timers;    // live timers
  std::map<DWORD, ThreadQueue*> queues;                 // each thread's queue, by thread id
  std::map<HMODULE, TimerServiceMode> modes;            // modules whose timer mode was set
  UINT_PTR nextId = 1;                                  // next thread timer id to hand out
  std::condition_variable callbackFinished;             // a timer procedure returned
  std::condition_variable serviceWake;                  // the service thread has something to look at
  std::map<HWND, std::shared_ptr<Window>> windows;      // live windows
  std::vector<std::shared_ptr<WindowClass>> classes;    // registered classes
  std::map<HDC, std::unique_ptr<DeviceContext>> dcs;    // live device contexts
  std::uintptr_t nextHandle = 0x10010;                  // next window or DC handle value
  ATOM nextAtom = 0xC000;                               // next class atom
  POINT cursorPos{};                                    // the mouse cursor, screen coordinates
  bool cursorMovable = true;                            // SetCursorPos works
};

// The process's state. It is never destroyed, so threads ending late and
// static destructors that kill their timers can still use it.
MessageState& Messages();

// The calling thread's message queue, made on first use. Call without the lock.
ThreadQueue& CurrentQueue();

// The timer mode of a module (its default when never set). Lock held.
TimerServiceMode ModeOf(MessageState& state, HMODULE module);
// Whether the pump of the timer's owner delivers it. Lock held.
bool Pumped(MessageState& state, const Timer& timer);

// The earliest-due timer that `thread` may run now: with `pumpOwner`, one that
// thread's pump delivers; else a Host-mode thread timer. Lock held.
std::shared_ptr<Timer> EarliestTimer(MessageState& state, DWORD thread, bool pumpOwner);

// Runs a timer's procedure on the calling thread with the lock released;
// the lock is held on entry and on return.
void RunTimer(std::unique_lock<std::mutex>& lock, const std::shared_ptr<Timer>& timer, DWORD time);

// Removes a window's timers. Lock held.
void KillWindowTimers(MessageState& state, HWND window);

// The live window of a handle, or null. Lock held.
Window* FindWindow(MessageState& state, HWND handle);
// The live window of a handle, or null with the last error set to
// ERROR_INVALID_WINDOW_HANDLE. Lock held.
Window* FindWindowOrFail(MessageState& state, HWND handle);

// Whether `window` is `ancestor` or one of its descendants. Lock held.
bool IsSelfOrDescendant(MessageState& state, HWND ancestor, HWND window);
// Removes a window's record and everything that refers to it, sending
// nothing. Lock held.
void DiscardWindow(MessageState& state, HWND handle);

// Calls the window's procedure on the calling thread (lock not held).
LRESULT CallProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Delivers the messages other threads sent to the calling thread. Call without the lock.
void DeliverSentMessages(ThreadQueue& queue);

// Wakes the queue of a thread if it has one. Lock held.
void WakeThread(MessageState& state, DWORD thread);

// Mouse tracking: the cursor moved to `screen`. Lock held.
void CursorMoved(MessageState& state, POINT screen);
// A posted WM_MOUSEHOVER if the calling thread's hover is due. Lock held.
bool TakeHover(MessageState& state, ThreadQueue& queue, MSG& msg, bool remove);
// The earliest clock reading at which the thread's hover is due, or 0. Lock held.
std::uint64_t HoverDue(const ThreadQueue& queue);

}  // namespace win32standin::detail
