#pragma once

#include <win32_standin.h>

#include <gtest/gtest.h>

#include <chrono>

namespace iplug
{

// Runs a test on the stand-in's manual clock with timers serviced by this
// thread's message pump; Tick moves the clock on and pumps.
class ManualClockTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    win32standin::SetClockMode(win32standin::ClockMode::Manual);
    win32standin::SetTimerServiceMode(win32standin::TimerServiceMode::Pump);
  }
  void TearDown() override
  {
    win32standin::SetTimerServiceMode(win32standin::TimerServiceMode::Pump);
    win32standin::SetClockMode(win32standin::ClockMode::Real);
  }

  // Advances the clock by ms milliseconds and runs whatever became due.
  static void Tick(int ms = 20)
  {
    win32standin::AdvanceClock(std::chrono::milliseconds(ms));
    if (win32standin::GetTimerServiceMode() == win32standin::TimerServiceMode::Pump)
      win32standin::PumpMessages();
    else
      win32standin::WaitForTimerService();
  }
};

} // namespace iplug
