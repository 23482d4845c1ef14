// Thread message queues: posting, filtering, WM_QUIT and blocking waits.
#include <windows.h>

#include <win32_standin.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "TimerRecorder.h"

namespace {

using namespace std::chrono_literals;

// A thread running a GetMessageW loop until WM_QUIT, recording what it got.
class MessageLoopThread {
 public:
  // The constructor blocks until the loop thread has published its id, so Id() is valid and the
  // queue exists before any post.
  MessageLoopThread() : mThread([this] { Run(); }) { mReady.wait(0); }
  ~MessageLoopThread() {
    if (mThread.joinable()) mThread.join();
  }

  DWORD Id() const { return mReady; }

  // Waits for the loop to end; answers the WM_QUIT exit code.
  int Join() {
    mThread.join();
    return mExitCode;
  }

  std::vector<MSG> received;

 private:
  void Run() {
    MSG msg;
    // Creates the thread's queue before its id is published, because posting to a thread without a
    // queue fails.
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    mReady = GetCurrentThreadId();
    mReady.notify_all();
    BOOL result;
    while ((result = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
      received.push_back(msg);
      // The WM_APP message is itself recorded, and its wParam becomes the exit code of the WM_QUIT
      // that follows.
      if (msg.message == WM_APP) PostQuitMessage(static_cast<int>(msg.wParam));
      DispatchMessageW(&msg);
    }
    // GetMessageW answers 0 only for WM_QUIT; anything else counts as an error, and -1 is kept.
    mExitCode = result == 0 && msg.message == WM_QUIT ? static_cast<int>(msg.wParam) : -1;
  }

  std::atomic<DWORD> mReady{0};
  int mExitCode = -1;
  // Declared last so that mReady and mExitCode are constructed before the thread starts using
  // them.
  std::thread mThread;
};

TEST(Messages, PostedMessagesArriveInOrderAndWmQuitEndsTheLoop) {
  MessageLoopThread loop;
  // Negative lParam values check that the sign survives the queue.
  for (UINT i = 1; i <= 3; ++i) ASSERT_TRUE(PostThreadMessageW(loop.Id(), WM_USER + i, i * 10, -static_cast<LPARAM>(i)));
  ASSERT_TRUE(PostThreadMessageW(loop.Id(), WM_APP, 7, 0));
  EXPECT_EQ(loop.Join(), 7);
  // Three WM_USER messages plus WM_APP; WM_QUIT ends the loop and is never recorded.
  ASSERT_EQ(loop.received.size(), 4u);
  for (UINT i = 1; i <= 3; ++i) {
    const MSG& msg = loop.received[i - 1];
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_EQ(msg.message, WM_USER + i);
    EXPECT_EQ(msg.wParam, i * 10);
    EXPECT_EQ(msg.lParam, -static_cast<LPARAM>(i));
  }
}

TEST(Messages, PeekFiltersByRangeAndLeavesMessagesWhenAsked) {
  const DWORD self = GetCurrentThreadId();
  MSG msg{};
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
  ASSERT_TRUE(PostThreadMessageW(self, WM_USER + 1, 1, 0));
  ASSERT_TRUE(PostThreadMessageW(self, WM_USER + 5, 5, 0));
  // The range skips WM_USER + 1, which stays at the front of the queue.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_USER + 5, WM_USER + 9, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 5));
  // A window of -1 matches only thread messages, which have a null hwnd.
  ASSERT_TRUE(PeekMessageW(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));

  SetLastError(0);
  // A handle that names no window makes PeekMessageW fail with ERROR_INVALID_WINDOW_HANDLE, and
  // makes GetMessageW answer -1.
  EXPECT_FALSE(PeekMessageW(&msg, reinterpret_cast<HWND>(0x1234), 0, 0, PM_REMOVE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(GetMessageW(&msg, reinterpret_cast<HWND>(0x1234), 0, 0), -1);
}

TEST(Messages, WmQuitComesAfterPostedMessagesAndBeforeTimers) {
  win32standin::SetClockMode(win32standin::ClockMode::Manual);
  win32test::TimerRecorder::Get().Clear();
  // The timer is due once the clock reaches 10 ms, before any message is pumped.
  const UINT_PTR timer = SetTimer(nullptr, 0, 10, win32test::RecordTimer);
  win32standin::AdvanceClock(10ms);
  ASSERT_TRUE(PostThreadMessageW(GetCurrentThreadId(), WM_USER, 0, 0));
  PostQuitMessage(3);

  EXPECT_EQ(win32standin::PumpMessages(), 1);
  MSG msg{};
  // After the first pump WM_QUIT is still queued and no timer has fired. The WM_USER-only filter
  // still yields WM_QUIT, with exit code 3.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 3u);
  EXPECT_EQ(win32test::TimerRecorder::Get().Count(), 0u);
  // Only the next pump runs the due timer.
  EXPECT_EQ(win32standin::PumpMessages(), 1);
  EXPECT_EQ(win32test::TimerRecorder::Get().Count(), 1u);
  KillTimer(nullptr, timer);
  win32standin::SetClockMode(win32standin::ClockMode::Real);
}

TEST(Messages, PostingFailsWithoutAQueueOrWhenTheQueueIsFull) {
  DWORD ended = 0;
  std::thread([&] {
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
    ended = GetCurrentThreadId();
  }).join();
  // Thread id 0 and a thread that has ended both fail with ERROR_INVALID_THREAD_ID.
  for (DWORD thread : {DWORD{0}, ended}) {
    SetLastError(0);
    EXPECT_FALSE(PostThreadMessageW(thread, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));
  }

  const DWORD self = GetCurrentThreadId();
  MSG msg;
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);
  int posted = 0;
  while (PostThreadMessageW(self, WM_USER, 0, 0)) ++posted;
  EXPECT_EQ(posted, 10000);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_QUOTA));
  // Drained so that later tests on this thread start with an empty queue.
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
}

void CALLBACK QuitOnTimer(HWND, UINT, UINT_PTR id, DWORD) {
  // The timer is killed first so it fires only once, then the quit ends the waiting GetMessageW
  // loop.
  KillTimer(nullptr, id);
  PostQuitMessage(0);
}

// A thread that starts a timer and waits in GetMessageW until the timer ends the loop.
void WaitForOwnTimer(std::atomic<bool>& started) {
  SetTimer(nullptr, 0, 20, QuitOnTimer);
  // Signalled only after SetTimer, so the clock cannot be advanced before the timer exists.
  started = true;
  started.notify_all();
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
}

TEST(Messages, GetMessageWakesWhenTheManualClockMakesATimerDue) {
  win32standin::SetClockMode(win32standin::ClockMode::Manual);
  std::atomic<bool> started{false};
  std::thread waiter([&] { WaitForOwnTimer(started); });
  started.wait(false);
  // 20 ms makes the timer exactly due. The test passes when join returns; a wake that never comes
  // hangs it.
  win32standin::AdvanceClock(20ms);
  waiter.join();
  win32standin::SetClockMode(win32standin::ClockMode::Real);
}

TEST(Messages, GetMessageWakesForATimerOnTheRealClock) {
  std::atomic<bool> started{false};
  std::thread waiter([&] { WaitForOwnTimer(started); });
  waiter.join();
}

}  // namespace
