/*
 * Checks the Win32 editor window: how its screen scale follows the parent's dpi, how it opens as a
 * child at that size, how timer and vertical-blank ticks paint dirty controls, how it follows dpi
 * changes, and how it closes. Each test builds a WindowBench, optionally sets a layout function
 * that attaches controls during Open, then moves time with Advance or by pumping messages. Results
 * are read through Pixel, WindowSize and the host edits the delegate records.
 * WinWindowClass::OpenCount counts editor windows across all benches, so a test that opens two
 * sees 2.
 */
#include "GraphicsBench.h"
#include "WindowBench.h"
#include "platform/WinScale.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>
#include <thread>
#include <vector>

using namespace iplug::igraphics;
using namespace iplug::igraphics::test;

namespace
{

// Opaque colours as Pixel reads them back: a probe, or a shade at value 1, paints white, and a
// shade at value 0 or an area no control covers reads black.
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;

// A window's outer size in pixels.
struct Size
{
  LONG cx;
  LONG cy;
};

// The window's outer size.
Size WindowSize(HWND window)
{
  RECT r{};
  GetWindowRect(window, &r);
  return Size{r.right - r.left, r.bottom - r.top};
}

// Attaches one white probe over (10, 10, 50, 30) units.
void OneProbe(IGraphics* g)
{
  g->AttachControl(new ProbeControl(Rect(10, 10, 50, 30)));
}

} // namespace

TEST(WinWindowTest, ScreenScaleIsTheWholeDpiRatioAndNeverZero)
{
  WindowBench bench;
  // The expected scale is dpi / 96 rounded to the nearest whole number, kept between 1 and 5. So
  // 120 gives 1.25 and then 1, 144 gives 1.5 and then 2, 30 gives 0 raised to 1, and 528 gives 5.5
  // capped to 5. The two largest dpi values check that no overflow gets past the cap.
  const struct
  {
    UINT dpi;
    float scale;
  } cases[] = {{96, 1.0f},  {120, 1.0f}, {144, 2.0f},        {192, 2.0f}, {288, 3.0f},
               {30, 1.0f},  {480, 5.0f}, {528, 5.0f},        {960, 5.0f}, {0x7FFFFFFF, 5.0f},
               {0xFFFFFFFF, 5.0f}};
  for (const auto& c : cases)
  {
    win32standin::SetWindowDpi(bench.host->hwnd, c.dpi);
    EXPECT_EQ(GetScaleForWindow(bench.host->hwnd), c.scale) << c.dpi;
  }
  // No window: the system answers 0 dpi.
  EXPECT_EQ(GetScaleForWindow(nullptr), 1.0f);
}

TEST(WinWindowTest, OpensAsAChildAtTheParentsDpi)
{
  // The outer size is the 600 x 350 editor times the draw scale times the screen scale taken from
  // the parent's dpi. At 96 dpi and draw scale 1.5 that gives 900 x 525, and at 144 dpi the screen
  // scale is 2, giving 1200 x 700.
  const struct
  {
    UINT dpi;
    float drawScale;
    LONG w, h;
    float screenScale;
  } cases[] = {{96, 1.0f, 600, 350, 1.0f}, {144, 1.0f, 1200, 700, 2.0f}, {120, 1.0f, 600, 350, 1.0f},
               {96, 1.5f, 900, 525, 1.0f}, {0xFFFFFFFF, 1.0f, 3000, 1750, 5.0f}};
  for (const auto& c : cases)
  {
    WindowBench bench(false, c.dpi);
    HWND window = bench.Open(60, c.drawScale);
    ASSERT_NE(window, nullptr);
    const Size size = WindowSize(window);
    EXPECT_EQ(size.cx, c.w) << c.dpi;
    EXPECT_EQ(size.cy, c.h) << c.dpi;
    EXPECT_EQ(bench.graphics->GetScreenScale(), c.screenScale);
    EXPECT_EQ(GetParent(window), bench.host->hwnd);
    EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), 0x56000000u);
    EXPECT_STREQ(bench.graphics->GetPlatformName(), "win32");
    EXPECT_NE(bench.graphics->GetPlatformContext(), nullptr);
    EXPECT_TRUE(bench.graphics->IsWindowOpen());
  }
}

TEST(WinWindowTest, ScreenScalesNoScreenHasAreLimited)
{
  WindowBench bench;
  HWND window = bench.Open();
  ASSERT_NE(window, nullptr);
  // Requested scales are clamped to 0.5..5 and NaN falls back to 1. The window becomes 600 x 350
  // times the applied scale with fractions dropped, so 1.25 gives 750 x 437 from 437.5.
  const struct
  {
    float requested;
    float applied;
    LONG w, h;
  } cases[] = {
    {1.5f, 1.5f, 900, 525},
    {1e30f, 5.0f, 3000, 1750},
    {1e-30f, 0.5f, 300, 175},
    {100.0f, 5.0f, 3000, 1750},
    {0.25f, 0.5f, 300, 175},
    {5.0f, 5.0f, 3000, 1750},
    {1.25f, 1.25f, 750, 437},
    {std::numeric_limits<float>::max(), 5.0f, 3000, 1750},
    {std::numeric_limits<float>::quiet_NaN(), 1.0f, 600, 350},
  };
  for (const auto& c : cases)
  {
    // Drops the edits of earlier cases so that each case compares only the single resize its own
    // call reports.
    bench.delegate.Take();
    bench.graphics->SetScreenScale(c.requested);
    EXPECT_EQ(bench.graphics->GetScreenScale(), c.applied) << c.requested;
    EXPECT_EQ(bench.delegate.Take(), std::vector<std::string>{"resize " + std::to_string(c.w) + " " +
                                                             std::to_string(c.h)})
      << c.requested;
    EXPECT_EQ(WindowSize(window).cx, c.w) << c.requested;
    EXPECT_EQ(WindowSize(window).cy, c.h) << c.requested;
  }
}

TEST(WinWindowTest, TimerTicksPaintDirtyControlsAtTheFrameRatesPeriod)
{
  const struct
  {
    int fps;
    // The tick period in milliseconds that the bench's Advance must cover for each frame rate.
    int period;
  } cases[] = {{60, 15}, {50, 20}, {30, 33}};
  for (const auto& c : cases)
  {
    WindowBench bench;
    bench.layout = [](IGraphics* g) { g->AttachControl(new ShadeControl(Rect(10, 10, 50, 30))); };
    ASSERT_NE(bench.Open(c.fps), nullptr);
    EXPECT_FALSE(bench.graphics->IsVerticalBlankMode());
    // The first full period paints the first frame, with the shade still at value 0.
    bench.Advance(c.period);
    EXPECT_EQ(bench.Pixel(30, 20), kBlack) << c.fps;

    IControl* shade = bench.graphics->GetControl(0);
    shade->SetValue(1.0);
    shade->SetDirty(false);
    // The previous tick came at one period, so the next one is due at two. One millisecond short
    // of that nothing has been painted; the last millisecond brings the tick, which repaints and
    // clears the dirty flag.
    bench.Advance(c.period - 1);
    EXPECT_EQ(bench.Pixel(30, 20), kBlack) << c.fps;
    bench.Advance(1);
    EXPECT_EQ(bench.Pixel(30, 20), kWhite) << c.fps;
    EXPECT_FALSE(shade->IsDirty());
  }
}

TEST(WinWindowTest, PaintsInWindowPixelsAtTheBackingScale)
{
  // At 192 dpi the screen scale is 2, so each unit covers two window pixels.
  WindowBench bench(false, 192);
  bench.layout = OneProbe;
  ASSERT_NE(bench.Open(), nullptr);
  bench.Advance(15);
  // (10, 10, 50, 30) units are (20, 20, 100, 60) pixels.
  EXPECT_EQ(bench.Pixel(20, 20), kWhite);
  // The right and bottom edges are exclusive, so 99, 59 is the last pixel inside. Two pixels
  // outside each corner stays black.
  EXPECT_EQ(bench.Pixel(99, 59), kWhite);
  EXPECT_EQ(bench.Pixel(18, 18), kBlack);
  EXPECT_EQ(bench.Pixel(102, 62), kBlack);
}

TEST(WinWindowTest, ClosingStopsTheTickAndTheLastWindowUnregistersTheClass)
{
  WindowBench first;
  WindowBench second;
  first.layout = OneProbe;
  HWND a = first.Open();
  HWND b = second.Open();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(WinWindowClass::OpenCount(), 2);

  // Closing destroys only the first bench's window and drops its controls and platform context, so
  // one editor is still counted.
  first.graphics->CloseWindow();
  EXPECT_FALSE(IsWindow(a));
  EXPECT_EQ(first.graphics->GetWindow(), nullptr);
  EXPECT_EQ(first.graphics->NControls(), 0);
  EXPECT_EQ(first.graphics->GetPlatformContext(), nullptr);
  EXPECT_EQ(WinWindowClass::OpenCount(), 1);
  // Once closed, ticks paint nothing and a second CloseWindow leaves the count unchanged.
  first.Advance(50);
  first.graphics->CloseWindow();
  EXPECT_EQ(WinWindowClass::OpenCount(), 1);

  // The host closing the editor's window through WM_CLOSE closes the editor.
  SendMessageW(b, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(b));
  EXPECT_FALSE(second.graphics->IsWindowOpen());
  EXPECT_EQ(WinWindowClass::OpenCount(), 0);
  // Unregistering again fails because closing the last editor window has already unregistered the
  // class.
  EXPECT_FALSE(UnregisterClassW(WinWindowClass::kName, GetModuleHandleW(nullptr)));
}

TEST(WinWindowTest, AWindowThatCannotBeMadeLeavesTheEditorClosed)
{
  // The failed open must leave the editor closed in both timer mode and vertical-blank mode.
  for (bool verticalBlanks : {false, true})
  {
    WindowBench bench(verticalBlanks);
    // The parent is made and destroyed straight away, so its handle names no window and OpenWindow
    // has to fail.
    HostWindow gone(100, 100);
    HWND parent = gone.hwnd;
    DestroyWindow(parent);
    // The editor is built by hand so that a control is attached before the failing open.
    bench.graphics = std::make_unique<TestWindow>(bench.delegate, 600, 350, 60, 1.0f);
    auto* shade = new ShadeControl(Rect(10, 10, 50, 30));
    bench.graphics->AttachControl(shade);
    EXPECT_EQ(bench.graphics->OpenWindow(parent), nullptr);
    EXPECT_FALSE(bench.graphics->IsWindowOpen());
    EXPECT_EQ(WinWindowClass::OpenCount(), 0);
    // Nothing runs on the window that never opened: a dirty control is not drawn, nothing reaches the
    // host, no window is made, and closing leaves the attached control in place.
    shade->SetDirty(false);
    bench.delegate.edits.clear();
    bench.graphics->OnDisplayTick(0);
    bench.graphics->ResizeNativeWindow(false);
    bench.graphics->CloseWindow();
    EXPECT_EQ(shade->draws, 0);
    EXPECT_TRUE(shade->IsDirty());
    EXPECT_TRUE(bench.delegate.edits.empty());
    EXPECT_EQ(bench.graphics->NControls(), 1);
    EXPECT_EQ(bench.graphics->GetControl(0), shade);
    EXPECT_EQ(bench.graphics->GetWindow(), nullptr);
    EXPECT_EQ(WinWindowClass::OpenCount(), 0);
  }
}

TEST(WinWindowTest, FollowsADpiChangeAtTheNextTickOutsideADrag)
{
  WindowBench bench;
  bench.delegate.hostResizes = false;
  // Host (top level) > frame (child) > editor: the frame and the host grow with the editor.
  HostWindow frame(700, 400, bench.host->hwnd, 0, 0);
  bench.graphics = std::make_unique<TestWindow>(bench.delegate, 600, 350, 60, 1.0f);
  HWND window = static_cast<HWND>(bench.graphics->OpenWindow(frame.hwnd));
  ASSERT_NE(window, nullptr);

  win32standin::SetWindowDpi(bench.host->hwnd, 192);
  // While the editor holds the mouse capture, as it does during a drag, the tick keeps the old
  // scale.
  SetCapture(window);
  bench.Advance(15);
  EXPECT_EQ(bench.graphics->GetScreenScale(), 1.0f);
  ReleaseCapture();
  bench.Advance(15);
  EXPECT_EQ(bench.graphics->GetScreenScale(), 2.0f);
  EXPECT_EQ(WindowSize(window).cx, 1200);
  EXPECT_EQ(WindowSize(window).cy, 700);
  // The frame grows from 700 x 400 to 1300 x 750, and the host from 800 x 600 to 1400 x 950.
  EXPECT_EQ(WindowSize(frame.hwnd).cx, 1300);
  EXPECT_EQ(WindowSize(frame.hwnd).cy, 750);
  EXPECT_EQ(WindowSize(bench.host->hwnd).cx, 1400);
  EXPECT_EQ(WindowSize(bench.host->hwnd).cy, 950);
  // The backing buffer holds 1200 x 700 four-byte pixels plus 40 bytes.
  EXPECT_EQ(bench.graphics->GetPixelBuffer().GetSize(), 40 + 1200 * 700 * 4);

  // A host that resizes its own windows only sees the editor's window change.
  bench.delegate.hostResizes = true;
  win32standin::SetWindowDpi(bench.host->hwnd, 96);
  bench.Advance(15);
  EXPECT_EQ(WindowSize(window).cx, 600);
  EXPECT_EQ(WindowSize(frame.hwnd).cx, 1300);
  // Destroys the editor while its parent frame still exists, since the frame is a local that is
  // destroyed before the bench.
  bench.graphics.reset();
}

TEST(WinWindowTest, ReopeningUnderAnotherParentKeepsTheWindowsSize)
{
  WindowBench bench(false, 192);
  bench.layout = OneProbe;
  ASSERT_NE(bench.Open(), nullptr);
  HostWindow other(500, 500);
  // Opening again while already open moves the same editor under the new parent. Its controls and
  // the open count stay, and its size stays at the 1200 x 700 it got from 192 dpi.
  HWND moved = static_cast<HWND>(bench.graphics->OpenWindow(other.hwnd));
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(GetParent(moved), other.hwnd);
  EXPECT_EQ(WindowSize(moved).cx, 1200);
  EXPECT_EQ(WindowSize(moved).cy, 700);
  EXPECT_EQ(bench.graphics->NControls(), 1);
  EXPECT_EQ(WinWindowClass::OpenCount(), 1);
  // Destroys the editor before its local parent goes away.
  bench.graphics.reset();
}

TEST(WinWindowTest, VerticalBlanksTickTheDisplayWhateverTheDisplayOffers)
{
  using win32standin::VerticalBlankSupport;
  // Ticks must reach the display whether vertical blanks work, are absent, or fail to open.
  for (VerticalBlankSupport support :
       {VerticalBlankSupport::Working, VerticalBlankSupport::Absent, VerticalBlankSupport::OpenFails})
  {
    WindowBench bench(true);
    win32standin::SetVerticalBlankSupport(support);
    bench.layout = OneProbe;
    ASSERT_NE(bench.Open(), nullptr);
    EXPECT_TRUE(bench.graphics->IsVerticalBlankMode());
    // Here ticks arrive from another thread as posted messages, so the test pumps on the real
    // clock for up to five seconds instead of using Advance.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (bench.Pixel(30, 20) != kWhite && std::chrono::steady_clock::now() < deadline)
    {
      win32standin::PumpMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(bench.Pixel(30, 20), kWhite) << static_cast<int>(support);
    bench.graphics->CloseWindow();
    // Posts that were still queued go nowhere.
    win32standin::PumpMessages();
  }
}

TEST(WinWindowTest, VerticalBlankTicksPaintOnTheWindowsThread)
{
  WindowBench bench(true);
  bench.layout = [](IGraphics* g) { g->AttachControl(new ShadeControl(Rect(10, 10, 50, 30))); };
  ASSERT_NE(bench.Open(), nullptr);
  auto* shade = static_cast<ShadeControl*>(bench.graphics->GetControl(0));
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (shade->draws == 0 && std::chrono::steady_clock::now() < deadline)
  {
    win32standin::PumpMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_GT(shade->draws, 0);
  // The draw runs on the thread that pumps the window's messages, which is the test's own thread,
  // and not on the thread that waits for blanks.
  EXPECT_EQ(shade->drawThread, GetCurrentThreadId());
}

TEST(WinWindowTest, ATickRepaintsOnlyTheDirtyControlsAreas)
{
  WindowBench bench;
  bench.layout = [](IGraphics* g) {
    for (float left : {0.0f, 100.0f, 200.0f})
      g->AttachControl(new ShadeControl(Rect(left, 0, left + 50, 50)));
  };
  ASSERT_NE(bench.Open(), nullptr);
  bench.Advance(15);
  auto shade = [&](int i) { return static_cast<ShadeControl*>(bench.graphics->GetControl(i)); };
  // Records the middle shade's draw count after the first full frame, so that any later repaint of
  // it would show.
  const int middleDraws = shade(1)->draws;
  for (int i : {0, 2})
  {
    shade(i)->SetValue(1.0);
    shade(i)->SetDirty(false);
  }
  bench.Advance(15);
  // The clean middle shade is not drawn again, and its area stays black while both dirty
  // neighbours turn white.
  EXPECT_EQ(shade(1)->draws, middleDraws);
  EXPECT_EQ(bench.Pixel(25, 25), kWhite);
  EXPECT_EQ(bench.Pixel(125, 25), kBlack);
  EXPECT_EQ(bench.Pixel(225, 25), kWhite);
}

TEST(WinWindowTest, AVerticalBlankPostThatIsNotTheLatestPaintsNothing)
{
  WindowBench bench(true);
  bench.layout = OneProbe;
  HWND window = bench.Open();
  ASSERT_NE(window, nullptr);
  // A vertical-blank post whose wParam, here -7, is not the latest one paints nothing: the probe
  // stays dirty and its pixel stays black.
  SendMessageW(window, WM_USER + 1, static_cast<WPARAM>(-7), 0);
  EXPECT_TRUE(bench.graphics->GetControl(0)->IsDirty());
  EXPECT_EQ(bench.Pixel(30, 20), kBlack);
}
