// Records timer procedure calls for the timer and message tests.
#pragma once

#include <windows.h>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace win32test {

struct TimerCall {
  HWND hwnd;
  UINT message;
  UINT_PTR id;
  DWORD time;
  DWORD thread;
};

// Every call of RecordTimer, from any thread.
class TimerRecorder {
 public:
  static TimerRecorder& Get() {
    static TimerRecorder recorder;
    return recorder;
  }

  void Add(const TimerCall& call) {
    std::lock_guard lock(mMutex);
    mCalls.push_back(call);
    mChanged.notify_all();
  }

  std::vector<TimerCall> Calls() {
    std::lock_guard lock(mMutex);
    return mCalls;
  }

  std::size_t Count() {
    std::lock_guard lock(mMutex);
    return mCalls.size();
  }

  void Clear() {
    std::lock_guard lock(mMutex);
    mCalls.clear();
  }

  // Blocks until at least `count` calls were recorded.
  void WaitFor(std::size_t count) {
    std::unique_lock lock(mMutex);
    mChanged.wait(lock, [&] { return mCalls.size() >= count; });
  }

 private:
  std::mutex mMutex;
  std::condition_variable mChanged;
  std::vector<TimerCall> mCalls;
};

inline void CALLBACK RecordTimer(HWND hwnd, UINT message, UINT_PTR id, DWORD time) {
  TimerRecorder::Get().Add({hwnd, message, id, time, GetCurrentThreadId()});
}

}  // namespace win32test
