#include "WindowBench.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace iplug;
using namespace iplug::igraphics;
using namespace iplug::igraphics::test;

namespace
{

// A background, a knob on "Gain" and a text sink.
void Scene(IGraphics* g)
{
  g->AttachControl(new ShadeControl(Rect(0, 0, 600, 350)));
  g->AttachControl(new ShadeKnob(Rect(100, 100, 200, 200), 0));
  g->AttachControl(new EntrySink(Rect(300, 100, 400, 150)));
}

// Pumps the window's queue for a while on the real clock, as a host's message loop does.
void PumpFor(std::chrono::milliseconds time)
{
  const auto end = std::chrono::steady_clock::now() + time;
  while (std::chrono::steady_clock::now() < end)
  {
    win32standin::PumpMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

} // namespace

TEST(WinWindowLifetimeTest, ClosingWhileTheDisplaySendsNoBlankEndsWithinASecond)
{
  WindowBench bench(true);
  bench.layout = Scene;
  ASSERT_NE(bench.Open(), nullptr);
  PumpFor(std::chrono::milliseconds(50));
  // The display goes off: the thread's wait for the next blank never returns by itself.
  win32standin::SetVerticalBlankSupport(win32standin::VerticalBlankSupport::Frozen);
  PumpFor(std::chrono::milliseconds(50));

  // Should closing hang, the display comes back after three seconds so the test ends.
  std::atomic<bool> closed{false};
  std::thread watchdog([&closed] {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!closed.load() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    win32standin::SetVerticalBlankSupport(win32standin::VerticalBlankSupport::Working);
  });
  const auto start = std::chrono::steady_clock::now();
  bench.graphics->CloseWindow();
  const auto took = std::chrono::steady_clock::now() - start;
  closed.store(true);
  watchdog.join();
  EXPECT_LT(took, std::chrono::seconds(1));
  EXPECT_FALSE(bench.graphics->IsVerticalBlankThreadRunning());
  EXPECT_FALSE(bench.graphics->IsWindowOpen());
}

TEST(WinWindowLifetimeTest, TheWindowGoingAwayWhileTheBoxHasTheFocusClosesTheEditor)
{
  const struct
  {
    const char* name;
    void (*end)(WindowBench& bench, HWND editor);
  } cases[] = {
    {"a close request", [](WindowBench&, HWND editor) { SendMessageW(editor, WM_CLOSE, 0, 0); }},
    {"the host destroying its own window", [](WindowBench& bench, HWND) { DestroyWindow(bench.host->hwnd); }},
  };
  for (const auto& c : cases)
  {
    WindowBench bench(true);
    bench.layout = Scene;
    HWND editor = bench.Open();
    ASSERT_NE(editor, nullptr);
    // A press on the knob holds its gesture while the value entry is open.
    win32standin::SendMouseMessage(editor, WM_LBUTTONDOWN, MK_LBUTTON, POINT{150, 150});
    bench.graphics->CreateTextEntry(*bench.graphics->GetControl(2), DEFAULT_TEXT, Rect(300, 100, 360, 116), "5", -1);
    HWND box = bench.graphics->GetTextEntryWindow();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(bench.graphics->GetTextEntryState(), TextEntryState::kFocused);
    bench.delegate.Take();

    c.end(bench, editor);
    EXPECT_FALSE(IsWindow(editor)) << c.name;
    EXPECT_FALSE(IsWindow(box)) << c.name;
    EXPECT_FALSE(bench.graphics->IsWindowOpen()) << c.name;
    EXPECT_EQ(bench.graphics->GetWindow(), nullptr) << c.name;
    EXPECT_EQ(bench.graphics->GetTextEntryWindow(), nullptr) << c.name;
    EXPECT_EQ(bench.graphics->GetTextEntryState(), TextEntryState::kNone) << c.name;
    EXPECT_EQ(bench.graphics->GetTextEntryOwner(), nullptr) << c.name;
    EXPECT_FALSE(bench.graphics->IsVerticalBlankThreadRunning()) << c.name;
    EXPECT_EQ(bench.graphics->NControls(), 0) << c.name;
    EXPECT_EQ(bench.delegate.Take(), std::vector<std::string>{}) << c.name;

    // The host's own close afterwards finds a closed editor, and the editor opens again.
    bench.graphics->CloseWindow();
    EXPECT_EQ(WinWindowClass::OpenCount(), 0) << c.name;
    bench.host = std::make_unique<HostWindow>(800, 600);
    EXPECT_NE(bench.graphics->OpenWindow(bench.host->hwnd), nullptr) << c.name;
    EXPECT_EQ(WinWindowClass::OpenCount(), 1) << c.name;
  }
}
