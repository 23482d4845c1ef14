// Destroying an instance while its idle timer ticks on another thread (a host
// whose timers run on a service thread): the tick under way finishes, and no
// other starts, before any part of the plug-in goes.

#include "PluginHarness.h"

#include <win32_standin.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace varnook;

namespace
{

class TeardownTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    win32standin::SetClockMode(win32standin::ClockMode::Manual);
    win32standin::SetTimerServiceMode(win32standin::TimerServiceMode::Host);
  }
  void TearDown() override
  {
    win32standin::SetTimerServiceMode(win32standin::TimerServiceMode::Pump);
    win32standin::SetClockMode(win32standin::ClockMode::Real);
  }
};

TEST_F(TeardownTest, ATickUnderWayFinishesBeforeAnyPartOfThePluginGoes)
{
  std::atomic<bool> entered{false};
  std::atomic<bool> release{false};
  std::atomic<bool> bindingGone{false};
  std::atomic<int> ticks{0};

  auto* plugin = new Varnook(iplug::InstanceInfo());
  plugin->SetIdleProbe([&] {
    ticks.fetch_add(1);
    entered = true;
    while (!release)
      std::this_thread::yield();
  });
  plugin->SetTeardownProbe([&] { bindingGone = true; });
  // Mode asks for another latency, so the plug-in's own idle hook has work to do.
  plugin->GetParam(kMode)->SetValue(kModeClip);
  ASSERT_TRUE(plugin->StartIdleTimer());

  win32standin::AdvanceClock(std::chrono::milliseconds(20));
  while (!entered)
    std::this_thread::yield();

  std::thread deleter([plugin] { delete plugin; });
  // Time for a destruction that does not wait for the tick to take the
  // plug-in apart under it; a correct one waits however long this takes.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const bool goneDuringTick = bindingGone.load();
  release = true;
  deleter.join();

  EXPECT_FALSE(goneDuringTick) << "the plug-in was destroyed while its idle tick ran";
  EXPECT_TRUE(bindingGone.load());
  win32standin::AdvanceClock(std::chrono::milliseconds(100));
  win32standin::WaitForTimerService();
  EXPECT_EQ(ticks.load(), 1) << "no tick after destruction";
}

TEST_F(TeardownTest, InstancesDestroyedWhileTheirTimersTickLeaveNothingBehind)
{
  // Ticks run on the service thread while instances come and go on this one;
  // the sanitizer builds see any tick that touches a destroyed member.
  std::atomic<bool> done{false};
  std::thread clock([&] {
    while (!done)
    {
      win32standin::AdvanceClock(std::chrono::milliseconds(20));
      std::this_thread::yield();
    }
  });
  for (int i = 0; i < 20; ++i)
  {
    auto* plugin = new Varnook(iplug::InstanceInfo());
    plugin->GetParam(kMode)->SetValue(i % 2 ? kModeClip : kModeLimit);
    ASSERT_TRUE(plugin->StartIdleTimer());
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    delete plugin;
  }
  done = true;
  clock.join();
}

} // namespace
