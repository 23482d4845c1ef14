// Messages to windows: posting and sending across threads, WM_PAINT and
// window timers from the pump, and the extra information of input messages.
#include <windows.h>

#include <win32_standin.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "MessageRecorder.h"

namespace {

using namespace std::chrono_literals;
using win32test::Ids;
using win32test::MessageRecorder;

// A thread that owns a window and pumps its messages until WM_QUIT.
class WindowThread {
 public:
  // The window is created on the new thread, so that thread owns it and receives its messages; the
  // constructor waits until the window exists, so Window() never answers null.
  WindowThread()
      : mThread([this] {
          mWindow = win32test::MakeHostWindow();
          mReady = true;
          mReady.notify_all();
          MSG msg;
          while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
          // Destroyed on the thread that created it, as Win32 requires.
          DestroyWindow(mWindow);
        }) {
    // C++20 atomic wait: blocks for as long as mReady is still false.
    mReady.wait(false);
  }
  ~WindowThread() {
    // The posted WM_QUIT ends the pump loop; join then waits for the window's destruction.
    PostMessageW(mWindow, WM_QUIT, 0, 0);
    mThread.join();
  }
  HWND Window() const { return mWindow; }

 private:
  HWND mWindow = nullptr;
  std::atomic<bool> mReady{false};
  // Declared last, so mWindow and mReady are initialized before the thread started by this
  // member's initializer touches them.
  std::thread mThread;
};

class WindowMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override { MessageRecorder::Get().Clear(); }
  // The recorder is shared by every test, so the hook is cleared and the real clock restored to
  // keep one test's setup out of the next.
  void TearDown() override {
    MessageRecorder::Get().hook = nullptr;
    win32standin::SetClockMode(win32standin::ClockMode::Real);
  }
};

TEST_F(WindowMessagesTest, SendToAnotherThreadsWindowRunsOnThatThreadAndAnswers) {
  // Returning true claims the message with result, so 21 comes back as 42.
  MessageRecorder::Get().hook = [](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    result = static_cast<LRESULT>(wParam * 2);
    return message == WM_USER;
  };
  WindowThread owner;
  EXPECT_EQ(SendMessageW(owner.Window(), WM_USER, 21, 0), 42);
  const auto delivered = MessageRecorder::Get().Of(owner.Window(), {WM_USER});
  ASSERT_EQ(delivered.size(), 1u);
  // The procedure ran on the owner's thread, not on the sender's.
  EXPECT_NE(delivered[0].thread, GetCurrentThreadId());
  EXPECT_EQ(delivered[0].thread, GetWindowThreadProcessId(owner.Window(), nullptr));
}

TEST_F(WindowMessagesTest, ThreadsSendingToEachOtherDoNotLockUp) {
  const HWND mine = win32test::MakeHostWindow();
  // The other thread's procedure sends back to this thread's window while this thread waits for it.
  MessageRecorder::Get().hook = [mine](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT& result) {
    if (message != WM_USER + 1) return false;
    // The owner's window forwards to mine and adds 1; mine answers 5, so the test reads 6. This
    // finishes only if the test thread, blocked in its own SendMessageW, still handles messages
    // sent to its windows.
    result = hwnd == mine ? 5 : 1 + SendMessageW(mine, WM_USER + 1, 0, 0);
    return true;
  };
  WindowThread owner;
  EXPECT_EQ(SendMessageW(owner.Window(), WM_USER + 1, 0, 0), 6);
  DestroyWindow(mine);
}

TEST_F(WindowMessagesTest, PostsFromManyThreadsArriveInEachSendersOrder) {
  WindowThread owner;
  constexpr int kThreads = 4, kEach = 200;
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    // Each poster sends its index as wParam and a running count as lParam.
    posters.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) EXPECT_TRUE(PostMessageW(owner.Window(), WM_APP, t, i));
    });
  }
  for (auto& poster : posters) poster.join();
  SendMessageW(owner.Window(), WM_NULL, 0, 0);
  // The send is delivered before posted messages; a second round trip after a post flushes them.
  PostMessageW(owner.Window(), WM_APP + 1, 0, 0);
  while (MessageRecorder::Get().Of(owner.Window(), {WM_APP + 1}).empty()) std::this_thread::yield();
  // next[t] is the lParam expected next from thread t. Each record must match it and then advance
  // it, which proves per-sender order, and each entry must end at 200.
  std::vector<LPARAM> next(kThreads, 0);
  for (const auto& d : MessageRecorder::Get().Of(owner.Window(), {WM_APP})) EXPECT_EQ(d.lParam, next[d.wParam]++);
  for (LPARAM count : next) EXPECT_EQ(count, kEach);
}

TEST_F(WindowMessagesTest, PostingToNoWindowFails) {
  SetLastError(0);
  // 0x99 names no window.
  EXPECT_FALSE(PostMessageW(reinterpret_cast<HWND>(0x99), WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(SendMessageW(reinterpret_cast<HWND>(0x99), WM_USER, 0, 0), 0);
}

TEST_F(WindowMessagesTest, PumpOrderIsPostedThenPaintThenTimers) {
  win32standin::SetClockMode(win32standin::ClockMode::Manual);
  const HWND window = win32test::MakeHostWindow();
  // Given a window, SetTimer answers the id it was passed.
  ASSERT_EQ(SetTimer(window, 2, 15, nullptr), 2u);
  // The manual clock makes the 15 ms timer due exactly now.
  win32standin::AdvanceClock(15ms);
  PostMessageW(window, WM_USER, 0, 0);
  MessageRecorder::Get().Clear();
  // The new visible window needs painting; the default procedure validates it.
  EXPECT_EQ(win32standin::PumpMessages(), 3);
  // WM_ERASEBKGND is recorded between WM_PAINT and WM_TIMER, within the painting, while the pump
  // reports 3 for the four messages recorded.
  EXPECT_EQ(Ids(MessageRecorder::Get().Of(window, {WM_USER, WM_PAINT, WM_TIMER, WM_ERASEBKGND})),
            (std::vector<UINT>{WM_USER, WM_PAINT, WM_ERASEBKGND, WM_TIMER}));
  EXPECT_EQ(MessageRecorder::Get().Of(window, {WM_TIMER})[0].wParam, 2u);

  // Destroying the window ends its timer.
  DestroyWindow(window);
  // Advancing well past the interval shows that no timer is left to fire.
  win32standin::AdvanceClock(100ms);
  MessageRecorder::Get().Clear();
  EXPECT_EQ(win32standin::PumpMessages(), 0);
}

TEST_F(WindowMessagesTest, WindowTimersAreNamedByWindowAndIdAndKilledThatWay) {
  win32standin::SetClockMode(win32standin::ClockMode::Manual);
  const HWND first = win32test::MakeHostWindow();
  const HWND second = win32test::MakeHostWindow();
  // Pumps the creation paints first, so the later pumps carry only timers.
  win32standin::PumpMessages();
  ASSERT_NE(SetTimer(first, 7, 10, nullptr), 0u);
  ASSERT_NE(SetTimer(second, 7, 20, nullptr), 0u);
  MessageRecorder::Get().Clear();
  // After 20 ms the 10 ms timer has passed twice, yet the first window gets a single WM_TIMER: a
  // due timer yields one message, not one per interval.
  win32standin::AdvanceClock(20ms);
  win32standin::PumpMessages();
  EXPECT_EQ(MessageRecorder::Get().Of(first, {WM_TIMER}).size(), 1u);
  EXPECT_EQ(MessageRecorder::Get().Of(second, {WM_TIMER}).size(), 1u);
  EXPECT_TRUE(KillTimer(first, 7));
  // That window and id pair is already gone, so a second kill fails.
  EXPECT_FALSE(KillTimer(first, 7));
  win32standin::AdvanceClock(20ms);
  // Only second, keyed by its own window and the same id, keeps firing.
  win32standin::PumpMessages();
  EXPECT_EQ(MessageRecorder::Get().Of(first, {WM_TIMER}).size(), 1u);
  EXPECT_EQ(MessageRecorder::Get().Of(second, {WM_TIMER}).size(), 2u);
  DestroyWindow(first);
  DestroyWindow(second);
}

TEST_F(WindowMessagesTest, GetMessageOfAnotherThreadWakesForAPostAndForInvalidation) {
  WindowThread owner;
  PostMessageW(owner.Window(), WM_USER + 3, 0, 0);
  RECT area{0, 0, 5, 5};
  while (MessageRecorder::Get().Of(owner.Window(), {WM_USER + 3}).empty()) std::this_thread::yield();
  const std::size_t paints = MessageRecorder::Get().Of(owner.Window(), {WM_PAINT}).size();
  // Nothing is posted now, so the loop below ends only if invalidation alone wakes the owner's
  // pump into WM_PAINT.
  InvalidateRect(owner.Window(), &area, FALSE);
  while (MessageRecorder::Get().Of(owner.Window(), {WM_PAINT}).size() == paints) std::this_thread::yield();
}

TEST_F(WindowMessagesTest, ExtraInformationTravelsWithTheMessage) {
  const HWND window = win32test::MakeHostWindow();
  LPARAM seen = 0;
  MessageRecorder::Get().hook = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
    // GetMessageExtraInfo is read while the message is handled, which is when it holds that
    // message's value.
    if (message == WM_LBUTTONDOWN) seen = GetMessageExtraInfo();
    return false;
  };
  win32standin::SendMouseMessage(window, WM_LBUTTONDOWN, MK_LBUTTON, POINT{3, 4}, static_cast<LPARAM>(0xFF515780));
  EXPECT_EQ(seen, static_cast<LPARAM>(0xFF515780));
  // The point travels in lParam, with x in the low word and y in the high word.
  EXPECT_EQ(MessageRecorder::Get().Of(window, {WM_LBUTTONDOWN})[0].lParam, MAKELPARAM(3, 4));
  // A message taken from the queue brings its own (none).
  PostMessageW(window, WM_LBUTTONDOWN, 0, 0);
  win32standin::PumpMessages();
  EXPECT_EQ(seen, 0);
  DestroyWindow(window);
}

}  // namespace
