// Thread timers in both service modes, driven by the manual clock.
#include <windows.h>

#include <win32_standin.h>

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "TimerRecorder.h"

namespace win32standin {
// Names the mode in test output.
void PrintTo(TimerServiceMode mode, std::ostream* out) { *out << (mode == TimerServiceMode::Pump ? "Pump" : "Host"); }
}  // namespace win32standin

namespace {

using namespace std::chrono_literals;
using win32standin::AdvanceClock;
using win32standin::PumpMessages;
using win32standin::TimerServiceMode;
using win32test::RecordTimer;
using win32test::TimerRecorder;

// Each test runs once per service mode under the manual clock, so timers fall due only when the
// test advances time.
class TimerTest : public ::testing::TestWithParam<TimerServiceMode> {
 protected:
  void SetUp() override {
    win32standin::SetClockMode(win32standin::ClockMode::Manual);
    win32standin::SetTimerServiceMode(GetParam());
    TimerRecorder::Get().Clear();
  }

  // Kills every timer started through Start, then restores Pump mode and the real clock for later
  // tests.
  void TearDown() override {
    for (UINT_PTR id : mTimers) KillTimer(nullptr, id);
    win32standin::SetTimerServiceMode(TimerServiceMode::Pump);
    win32standin::SetClockMode(win32standin::ClockMode::Real);
  }

  // A null window and id 0 let SetTimer pick the id; keeping it lets TearDown kill the timer even
  // when an assertion ends the test early.
  UINT_PTR Start(UINT elapse, TIMERPROC proc = RecordTimer) {
    const UINT_PTR id = SetTimer(nullptr, 0, elapse, proc);
    mTimers.push_back(id);
    return id;
  }

  // Lets whoever services timers in this mode call the due ones.
  static void Service() {
    // In Pump mode due timers run only when this thread pumps; in Host mode another thread calls
    // them, and waiting for it makes the count final.
    if (GetParam() == TimerServiceMode::Pump)
      PumpMessages();
    else
      win32standin::WaitForTimerService();
  }

  // Advances the clock, services timers and answers how many calls that made.
  static std::size_t AdvanceAndCount(std::chrono::milliseconds delta) {
    // Counts only calls made by this step, since the recorder keeps earlier ones.
    const std::size_t before = TimerRecorder::Get().Count();
    AdvanceClock(delta);
    Service();
    return TimerRecorder::Get().Count() - before;
  }

  std::vector<UINT_PTR> mTimers;
};

// A 20 ms timer fires at 20 ms; advancing 100 ms at once gives a single call, not five, and the
// next is due 20 ms after that call.
TEST_P(TimerTest, FiresOncePerElapsedPeriodAndOnceWhenLate) {
  const UINT_PTR id = Start(20);
  ASSERT_NE(id, 0u);
  EXPECT_EQ(AdvanceAndCount(19ms), 0u);
  EXPECT_EQ(AdvanceAndCount(1ms), 1u);
  const auto call = TimerRecorder::Get().Calls().back();
  EXPECT_EQ(call.hwnd, nullptr);
  EXPECT_EQ(call.message, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(call.id, id);
  // The time passed to the procedure must match the tick count at the moment of the call.
  EXPECT_EQ(call.time, GetTickCount());
  // Late by several periods: one call, and the period restarts from it.
  EXPECT_EQ(AdvanceAndCount(100ms), 1u);
  EXPECT_EQ(AdvanceAndCount(19ms), 0u);
  EXPECT_EQ(AdvanceAndCount(1ms), 1u);
}

// An elapse of 0 is raised to 10 ms: the fast timer fires at 10 and 20 ms, and the 25 ms timer is
// the only call of the last step.
TEST_P(TimerTest, TimersAreIndependentAndShortElapsesAreRaisedToTheMinimum) {
  const UINT_PTR fast = Start(0);
  const UINT_PTR slow = Start(25);
  ASSERT_NE(fast, slow);
  EXPECT_EQ(AdvanceAndCount(9ms), 0u);
  EXPECT_EQ(AdvanceAndCount(1ms), 1u);
  EXPECT_EQ(AdvanceAndCount(10ms), 1u);
  EXPECT_EQ(AdvanceAndCount(5ms), 1u);
  EXPECT_EQ(TimerRecorder::Get().Calls().back().id, slow);
}

TEST_P(TimerTest, KilledTimerNeverFiresAgain) {
  const UINT_PTR id = Start(10);
  EXPECT_EQ(AdvanceAndCount(10ms), 1u);
  // Killing the same id twice fails the second time with ERROR_INVALID_PARAMETER.
  ASSERT_TRUE(KillTimer(nullptr, id));
  EXPECT_EQ(AdvanceAndCount(50ms), 0u);
  SetLastError(0);
  EXPECT_FALSE(KillTimer(nullptr, id));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_P(TimerTest, SettingAnExistingIdReplacesThatTimer) {
  // SetTimer with an existing id keeps that id and replaces both elapse and procedure, so the
  // failing lambda must never run.
  const UINT_PTR id = Start(50, [](HWND, UINT, UINT_PTR, DWORD) { FAIL() << "replaced procedure ran"; });
  EXPECT_EQ(SetTimer(nullptr, id, 30, RecordTimer), id);
  EXPECT_EQ(AdvanceAndCount(30ms), 1u);
  EXPECT_EQ(TimerRecorder::Get().Calls().back().id, id);
  // An id that names no timer is ignored and a new one is made.
  const UINT_PTR fresh = SetTimer(nullptr, 424242, 30, RecordTimer);
  mTimers.push_back(fresh);
  EXPECT_NE(fresh, 0u);
  EXPECT_NE(fresh, 424242u);
}

// A procedure that kills its own timer and starts another in its place.
std::atomic<UINT_PTR> gSuccessor{0};
// Kills the timer it runs for and starts a 40 ms successor; it records nothing, so its own call
// counts as 0.
void CALLBACK HandOver(HWND, UINT, UINT_PTR id, DWORD) {
  EXPECT_TRUE(KillTimer(nullptr, id));
  gSuccessor = SetTimer(nullptr, 0, 40, RecordTimer);
}

TEST_P(TimerTest, ProcedureMayKillItsOwnTimerAndStartAnother) {
  gSuccessor = 0;
  Start(10, HandOver);
  EXPECT_EQ(AdvanceAndCount(10ms), 0u);
  ASSERT_NE(gSuccessor.load(), 0u);
  mTimers.push_back(gSuccessor);
  // The successor starts at 10 ms and is due at 50 ms: nothing by 40 ms, one call at 50 ms.
  EXPECT_EQ(AdvanceAndCount(30ms), 0u);
  EXPECT_EQ(AdvanceAndCount(10ms), 1u);
  EXPECT_EQ(TimerRecorder::Get().Calls().back().id, gSuccessor.load());
}

TEST_P(TimerTest, WindowTimersAreRefused) {
  SetLastError(0);
  // A window handle is refused with ERROR_INVALID_WINDOW_HANDLE, and KillTimer with a window
  // handle does not find the thread timer.
  EXPECT_EQ(SetTimer(reinterpret_cast<HWND>(0x10), 1, 10, RecordTimer), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  const UINT_PTR id = Start(10);
  EXPECT_FALSE(KillTimer(reinterpret_cast<HWND>(0x10), id));
}

// The name generator gives the two instantiations readable names.
INSTANTIATE_TEST_SUITE_P(Modes, TimerTest, ::testing::Values(TimerServiceMode::Pump, TimerServiceMode::Host),
                         [](const auto& info) { return info.param == TimerServiceMode::Pump ? "Pump" : "Host"; });

class PumpTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win32standin::SetClockMode(win32standin::ClockMode::Manual);
    TimerRecorder::Get().Clear();
  }
  void TearDown() override { win32standin::SetClockMode(win32standin::ClockMode::Real); }
};

TEST_F(PumpTimerTest, AnExecutablePumpsItsOwnTimers) {
  EXPECT_EQ(win32standin::GetTimerServiceMode(), TimerServiceMode::Pump);
}

// The due timer becomes a WM_TIMER on the creating thread's queue only: another thread's pump
// finds nothing, and the procedure runs only when the message is dispatched.
TEST_F(PumpTimerTest, DueTimerIsAWmTimerMessageOnTheOwnersQueueOnly) {
  const UINT_PTR id = SetTimer(nullptr, 0, 20, RecordTimer);
  AdvanceClock(20ms);
  std::thread([] { EXPECT_EQ(PumpMessages(), 0); }).join();

  MSG msg{};
  // A WM_USER-only filter skips the message; it carries the id in wParam and the procedure's
  // address in lParam, and removing it leaves the queue empty.
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_USER, WM_USER, PM_REMOVE));
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(msg.wParam, id);
  EXPECT_EQ(msg.lParam, reinterpret_cast<LPARAM>(&RecordTimer));
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(TimerRecorder::Get().Count(), 0u);
  DispatchMessageW(&msg);
  EXPECT_EQ(TimerRecorder::Get().Count(), 1u);
  KillTimer(nullptr, id);
}

// Dispatching a WM_TIMER taken before KillTimer calls nothing, since its timer no longer exists.
TEST_F(PumpTimerTest, MessageTakenBeforeKillTimerIsDropped) {
  const UINT_PTR id = SetTimer(nullptr, 0, 10, RecordTimer);
  AdvanceClock(10ms);
  MSG msg{};
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  ASSERT_TRUE(KillTimer(nullptr, id));
  DispatchMessageW(&msg);
  EXPECT_EQ(TimerRecorder::Get().Count(), 0u);
}

// A timer made on a thread that has ended cannot be killed from another thread.
TEST_F(PumpTimerTest, ThreadTimersEndWithTheirThread) {
  UINT_PTR id = 0;
  std::thread([&] { id = SetTimer(nullptr, 0, 10, RecordTimer); }).join();
  ASSERT_NE(id, 0u);
  EXPECT_FALSE(KillTimer(nullptr, id));
}

class HostTimerTest : public PumpTimerTest {
 protected:
  // Base SetUp first so the manual clock is set before timers move to the service thread; TearDown
  // undoes the two in reverse order.
  void SetUp() override {
    PumpTimerTest::SetUp();
    win32standin::SetTimerServiceMode(TimerServiceMode::Host);
  }
  void TearDown() override {
    win32standin::SetTimerServiceMode(TimerServiceMode::Pump);
    PumpTimerTest::TearDown();
  }
};

// The call is recorded on a thread other than this one, and nothing is left on this thread's queue
// to pump.
TEST_F(HostTimerTest, ServiceThreadCallsTimersThatNobodyPumps) {
  const UINT_PTR id = SetTimer(nullptr, 0, 20, RecordTimer);
  AdvanceClock(20ms);
  win32standin::WaitForTimerService();
  ASSERT_EQ(TimerRecorder::Get().Count(), 1u);
  EXPECT_NE(TimerRecorder::Get().Calls()[0].thread, GetCurrentThreadId());
  EXPECT_EQ(PumpMessages(), 0);
  KillTimer(nullptr, id);
}

TEST_F(HostTimerTest, ServiceFollowsTheRealClockToo) {
  win32standin::SetClockMode(win32standin::ClockMode::Real);
  const UINT_PTR id = SetTimer(nullptr, 0, 10, RecordTimer);
  // Under the real clock WaitFor blocks until two calls of the 10 ms timer have been recorded.
  TimerRecorder::Get().WaitFor(2);
  KillTimer(nullptr, id);
}

// Holds the procedure inside its call until another thread is in KillTimer.
struct Handshake {
  // entered tells the test the procedure is running, killing tells the procedure KillTimer is
  // about to be called, and finished marks the end of the call.
  std::atomic<bool> entered{false};
  std::atomic<bool> killing{false};
  std::atomic<bool> finished{false};
};
Handshake gHandshake;

void CALLBACK SlowProcedure(HWND, UINT, UINT_PTR, DWORD) {
  gHandshake.entered = true;
  gHandshake.entered.notify_all();
  gHandshake.killing.wait(false);
  // Give KillTimer time to get to its wait; a KillTimer that does not wait
  // returns during this sleep and sees the procedure unfinished.
  Sleep(50);
  gHandshake.finished = true;
}

// KillTimer from another thread must not return while the procedure is still running, so finished
// must already be true when it returns.
TEST_F(HostTimerTest, KillTimerFromAnotherThreadWaitsForTheRunningProcedure) {
  const UINT_PTR id = SetTimer(nullptr, 0, 10, SlowProcedure);
  AdvanceClock(10ms);
  gHandshake.entered.wait(false);
  bool finishedWhenKilled = false;
  std::thread killer([&] {
    gHandshake.killing = true;
    gHandshake.killing.notify_all();
    EXPECT_TRUE(KillTimer(nullptr, id));
    finishedWhenKilled = gHandshake.finished;
  });
  killer.join();
  EXPECT_TRUE(finishedWhenKilled);
  AdvanceClock(100ms);
  win32standin::WaitForTimerService();
  // After the kill, further time brings no recorded calls.
  EXPECT_EQ(TimerRecorder::Get().Count(), 0u);
}

// True once the thread is asleep in the kernel (waiting, not running).
bool ThreadIsAsleep(DWORD thread) {
  // Reads the kernel's stat line for this task, using the id as a Linux task id.
  std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The state letter follows ") " after the command name, found with rfind since the name itself
  // may contain ')'; 'S' is an interruptible sleep.
  const auto end = line.rfind(')');
  return end != std::string::npos && end + 2 < line.size() && line[end + 2] == 'S';
}

// A procedure that kills its own timer, then stays inside its call until released.
struct SelfKill {
  std::atomic<bool> killed{false};
  std::atomic<bool> release{false};
  std::atomic<bool> finished{false};
};
SelfKill gSelfKill;

// Calls KillTimer from inside its own procedure, and that call returns while the procedure is
// still running.
void CALLBACK KillSelfThenHold(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  gSelfKill.killed = true;
  gSelfKill.killed.notify_all();
  gSelfKill.release.wait(false);
  gSelfKill.finished = true;
}

// The timer is already killed, yet its procedure is still running, and WaitForTimerService must
// wait for it to finish.
TEST_F(HostTimerTest, WaitForTimerServiceWaitsForAProcedureThatKilledItsOwnTimer) {
  SetTimer(nullptr, 0, 10, KillSelfThenHold);
  AdvanceClock(10ms);
  gSelfKill.killed.wait(false);

  std::atomic<DWORD> waiterId{0};
  std::atomic<bool> returned{false};
  bool finishedWhenReturned = false;
  std::thread waiter([&] {
    waiterId = GetCurrentThreadId();
    win32standin::WaitForTimerService();
    finishedWhenReturned = gSelfKill.finished;
    returned = true;
  });
  while (waiterId == 0 || (!returned && !ThreadIsAsleep(waiterId))) std::this_thread::yield();
  gSelfKill.release = true;
  gSelfKill.release.notify_all();
  waiter.join();
  EXPECT_TRUE(finishedWhenReturned);
}

}  // namespace
