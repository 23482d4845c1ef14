#include "ManualClock.h"
#include "Timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace iplug
{
namespace
{

using TimerTest = ManualClockTest;

TEST_F(TimerTest, FiresEveryIntervalUntilCancelled)
{
  int ticks = 0;
  Timer* seen = nullptr;
  std::unique_ptr<Timer> timer(Timer::Start(
    [&](Timer& t) {
      ++ticks;
      seen = &t;
    },
    20));
  ASSERT_NE(timer, nullptr);

  Tick(10);
  EXPECT_EQ(ticks, 0);
  Tick(10);
  Tick(20);
  EXPECT_EQ(ticks, 2);
  EXPECT_EQ(seen, timer.get());

  timer->Cancel();
  timer->Cancel(); // not running: nothing happens
  Tick(20);
  EXPECT_EQ(ticks, 2);
}

TEST_F(TimerTest, FunctionMayDeleteItsOwnTimerAndStartAnother)
{
  int firstTicks = 0;
  int secondTicks = 0;
  Timer* second = nullptr;
  Timer* first = Timer::Start(
    [&](Timer& self) {
      ++firstTicks;
      second = Timer::Start([&](Timer&) { ++secondTicks; }, 20);
      delete &self;
    },
    20);
  ASSERT_NE(first, nullptr);

  Tick();
  Tick();
  Tick();
  EXPECT_EQ(firstTicks, 1);
  EXPECT_EQ(secondTicks, 2);
  delete second;
}

// With a lock held around the function, another thread starting a timer
// while the function waits for it would never finish.
TEST_F(TimerTest, FunctionRunsWithoutTheRegistryLock)
{
  bool otherThreadDone = false;
  std::unique_ptr<Timer> timer(Timer::Start(
    [&](Timer&) {
      std::thread other([&] {
        delete Timer::Start([](Timer&) {}, 50);
        otherThreadDone = true;
      });
      other.join();
    },
    20));
  Tick();
  EXPECT_TRUE(otherThreadDone);
}

// A timer whose function stopped it and is still running on the service
// thread: deleting it from another thread waits until the function returned.
TEST_F(TimerTest, DeletingWaitsForAFunctionRunningElsewhere)
{
  win32standin::SetTimerServiceMode(win32standin::TimerServiceMode::Host);
  std::atomic<bool> entered{false}, release{false}, returned{false};
  Timer* timer = Timer::Start(
    [&](Timer& self) {
      self.Cancel();
      entered = true;
      while (!release)
        std::this_thread::yield();
      returned = true;
    },
    20);
  ASSERT_NE(timer, nullptr);
  win32standin::AdvanceClock(std::chrono::milliseconds(20));
  while (!entered)
    std::this_thread::yield();

  bool returnedWhenDeleted = false;
  std::thread deleter([&] {
    delete timer;
    returnedWhenDeleted = returned;
  });
  // Gives a deletion that does not wait the chance to finish early; a
  // correct one waits however long this takes.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  release = true;
  deleter.join();
  EXPECT_TRUE(returnedWhenDeleted);
}

} // namespace
} // namespace iplug
