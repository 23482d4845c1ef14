// The editor in a host whose timers run on a service thread of ours, as in a
// real host on this platform, and in one that pumps our queue: the host's
// user-interface thread opens the editor, pumps its queue, drags a knob and
// closes the editor, while an audio thread processes loud blocks and the idle
// timer ticks on the service thread (or on the pumping thread). Whatever
// reaches the editor's controls, its drawing and its input must run on the
// user-interface thread; the thread sanitizer tree sees any other touch.

#include "EditorFixture.h"

#include "IBitmapMeterControl.h"
#include "backend/IGraphicsSkia.h"
#include "platform/IGraphicsWin.h"

#include <win32_standin.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

using namespace iplug::igraphics;
using varnook::testing::TemporaryAppData;

namespace
{

// What paces the editor window's display tick.
enum class TickSource
{
  WindowTimer,        // Windows 7: the window's own timer
  VerticalBlanks,     // Windows 10: the vertical-blank thread waiting for blanks
  SleepingBlankThread // Windows 10 without the kernel's blank calls: the thread sleeps between posts
};

struct TickCase
{
  const char* name;
  TickSource source;
  bool hostPumps; // the host pumps our queue: timers fire on the thread that started them
};

void PrintTo(const TickCase& tickCase, std::ostream* out)
{
  *out << tickCase.name;
}

// Which threads did what; written wherever it happens, read once the threads are done.
struct ThreadLog
{
  std::atomic<DWORD> uiThread{0};
  std::atomic<int> idleTicks{0};
  std::atomic<int> idleTicksOnUi{0};
  std::atomic<int> editorShares{0};
  std::atomic<int> editorSharesElsewhere{0};
  std::atomic<int> frames{0};
  std::atomic<int> framesElsewhere{0};
};

// The deliverables' editor window, noting the thread of every frame it paints.
class LoggingEditorWindow final : public IGraphicsWin<IGraphicsSkia>
{
public:
  LoggingEditorWindow(ThreadLog& log, IGEditorDelegate& dlg, int w, int h, int fps, float scale)
    : IGraphicsWin(dlg, w, h, fps, scale)
    , mLog(log)
  {
  }

  // Notes the frame's thread, then copies the frame to the window.
  void EndFrame() override
  {
    mLog.frames.fetch_add(1);
    if (GetCurrentThreadId() != mLog.uiThread.load())
      mLog.framesElsewhere.fetch_add(1);
    IGraphicsWin::EndFrame();
  }

private:
  ThreadLog& mLog;
};

LRESULT CALLBACK HostWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// The host's top-level window that the editor opens in, made on the calling thread.
HWND MakeHostWindow()
{
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &HostWindowProc;
    wc.lpszClassName = u"VarnookThreadsHost";
    return RegisterClassW(&wc) != 0;
  }();
  if (!registered)
    return nullptr;
  return CreateWindowExW(0, u"VarnookThreadsHost", u"Host", WS_POPUP | WS_VISIBLE, 100, 50, 800, 600, nullptr,
                         nullptr, nullptr, nullptr);
}

// What the user-interface thread saw of the open editor.
struct EditorSighting
{
  bool timerStarted = false;
  bool opened = false;
  double inputMeter = 0.0;
  double outputMeter = 0.0;
  double knobBefore = -1.0;
  double knobAfter = -1.0;
  double ceilingKnob = -1.0;
  int framesAfterDrag = 0;
};

class EditorThreadsTest : public ::testing::TestWithParam<TickCase>
{
protected:
  static constexpr auto kPatience = std::chrono::seconds(20);
  // The plain "Ceiling" value a host thread sets while the editor is open (AAX).
  static constexpr double kHostCeiling = -6.0;

  TemporaryAppData appData;
  ThreadLog log;
  std::unique_ptr<Varnook> plugin;

  void SetUp() override
  {
    win32standin::SetClockMode(win32standin::ClockMode::Real);
    win32standin::SetTimerServiceMode(GetParam().hostPumps ? win32standin::TimerServiceMode::Pump
                                                           : win32standin::TimerServiceMode::Host);
    const TickSource source = GetParam().source;
    if (source == TickSource::WindowTimer)
      win32standin::SetWindowsVersion(6, 1, 7601, 1);
    else
      win32standin::SetWindowsVersion(10, 0, 19045, 0);
    win32standin::SetVerticalBlankSupport(source == TickSource::SleepingBlankThread
                                            ? win32standin::VerticalBlankSupport::Absent
                                            : win32standin::VerticalBlankSupport::Working);
    plugin = std::make_unique<Varnook>(
      iplug::InstanceInfo{}, varnook::MakeR8bResampler,
      [this](IGEditorDelegate& delegate, int w, int h, int fps, float scale) {
        return new LoggingEditorWindow(log, delegate, w, h, fps, scale);
      });
    plugin->SetIdleProbe([this] {
      log.idleTicks.fetch_add(1);
      if (GetCurrentThreadId() == log.uiThread.load())
        log.idleTicksOnUi.fetch_add(1);
    });
    // The share reads the editor pointer only where the editor's thread allows it.
    plugin->SetEditorIdleProbe([this] {
      if (!plugin->GetGraphics())
        return;
      log.editorShares.fetch_add(1);
      if (GetCurrentThreadId() != log.uiThread.load())
        log.editorSharesElsewhere.fetch_add(1);
    });
  }

  void TearDown() override
  {
    plugin.reset();
    win32standin::SetTimerServiceMode(win32standin::TimerServiceMode::Pump);
    win32standin::SetWindowsVersion(10, 0, 19045, 0);
    win32standin::SetVerticalBlankSupport(win32standin::VerticalBlankSupport::Working);
  }

  // One stereo block of a sine at a quarter of the sample rate with peaks of 0.9.
  void LoudBlock(std::vector<double>& left, std::vector<double>& right)
  {
    const double cycle[] = {0.9, 0.0, -0.9, 0.0};
    for (size_t i = 0; i < left.size(); ++i)
      left[i] = right[i] = cycle[i % 4];
    double* channels[] = {left.data(), right.data()};
    plugin->ProcessBlock(channels, 2, channels, 2, static_cast<int>(left.size()));
  }

  // Pumps the calling thread's queue until done() holds or patience runs out; answers done().
  template <class Done>
  static bool PumpUntil(Done done)
  {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!done() && std::chrono::steady_clock::now() < deadline)
    {
      win32standin::PumpMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  // The host's user-interface thread: opens the editor, waits for the meters,
  // drags the "Threshold" knob, waits for the host's "Ceiling" (AAX), closes.
  // A host that pumps our queue starts the idle timer here, on its own thread.
  void RunHost(EditorSighting& seen, std::atomic<bool>& setCeiling)
  {
    log.uiThread.store(GetCurrentThreadId());
    if (GetParam().hostPumps)
      seen.timerStarted = plugin->StartIdleTimer();
    HWND host = MakeHostWindow();
    HWND editor = host ? static_cast<HWND>(plugin->OpenEditor(host)) : nullptr;
    seen.opened = editor != nullptr;
    if (editor)
    {
      IGraphics& g = *plugin->GetGraphics();
      IControl& input = *g.GetControlWithTag(kCtrlTagInputMeter);
      IControl& output = *g.GetControlWithTag(kCtrlTagOutputMeter);
      IControl& knob = *g.GetControlWithTag(kCtrlTagThresholdKnob);
      PumpUntil([&] { return input.GetValue() > 0.9 && output.GetValue() > 0.9 && log.frames.load() > 2; });
      seen.inputMeter = input.GetValue();
      seen.outputMeter = output.GetValue();

      seen.knobBefore = knob.GetValue();
      // "Threshold" starts at its top (0 dB): the drag goes down.
      win32standin::SendMouseMessage(editor, WM_LBUTTONDOWN, MK_LBUTTON, POINT{130, 110});
      for (int y = 120; y <= 160; y += 10)
        win32standin::SendMouseMessage(editor, WM_MOUSEMOVE, MK_LBUTTON, POINT{130, y});
      win32standin::SendMouseMessage(editor, WM_LBUTTONUP, 0, POINT{130, 160});
      seen.knobAfter = knob.GetValue();
      const int framesAtDrag = log.frames.load();
      PumpUntil([&] { return log.frames.load() > framesAtDrag; });
      seen.framesAfterDrag = log.frames.load() - framesAtDrag;

#if VARNOOK_AAX
      IControl& ceiling = *g.GetControlWithTag(kCtrlTagCeilingKnob);
      const double expected = plugin->GetParam(kCeiling)->NormalizeValue(kHostCeiling);
      setCeiling.store(true);
      PumpUntil([&] { return ceiling.GetValue() == expected; });
      seen.ceilingKnob = ceiling.GetValue();
#endif
      plugin->CloseEditor();
    }
    (void)setCeiling;
    if (host)
      DestroyWindow(host);
    plugin->StopIdleTimer();
  }
};

TEST_P(EditorThreadsTest, EditorWorkRunsOnTheHostsInterfaceThreadWhereverTheIdleTimerTicks)
{
  std::vector<double> left(512), right(512);
  LoudBlock(left, right); // the first block sizes the processor, as the host's set-up would
  if (!GetParam().hostPumps)
  {
    ASSERT_TRUE(plugin->StartIdleTimer());
  }

  std::atomic<bool> stop{false};
  std::thread audio([&] {
    std::vector<double> l(512), r(512);
    while (!stop.load())
    {
      LoudBlock(l, r);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });

  EditorSighting seen;
  std::atomic<bool> setCeiling{false};
  std::atomic<bool> uiDone{false};
  std::thread ui([&] {
    RunHost(seen, setCeiling);
    uiDone.store(true);
  });
  // This thread stands for the host thread that sets parameters (the AAX binding queues them for the editor).
  while (!uiDone.load() && !setCeiling.load())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
#if VARNOOK_AAX
  if (setCeiling.load())
    plugin->QueueParamValueForEditor(kCeiling, kHostCeiling, false);
#endif
  ui.join();
  stop.store(true);
  audio.join();
  plugin->StopIdleTimer();

  EXPECT_TRUE(seen.timerStarted || !GetParam().hostPumps);
  ASSERT_TRUE(seen.opened);
  EXPECT_GT(log.idleTicks.load(), 0);
  const int expectedOnUi = GetParam().hostPumps ? log.idleTicks.load() : 0;
  EXPECT_EQ(log.idleTicksOnUi.load(), expectedOnUi) << "the idle timer ticks on the pumping or the service thread";
  EXPECT_GT(log.editorShares.load(), 0);
  EXPECT_EQ(log.editorSharesElsewhere.load(), 0) << "the editor share ran away from the editor's thread";
  EXPECT_GT(log.frames.load(), 0);
  EXPECT_EQ(log.framesElsewhere.load(), 0) << "a frame was painted away from the editor's thread";
  EXPECT_GT(seen.inputMeter, 0.9);
  EXPECT_GT(seen.outputMeter, 0.9);
  EXPECT_NE(seen.knobAfter, seen.knobBefore) << "the drag moved the knob";
  EXPECT_NE(plugin->GetParam(kThreshold)->Value(), plugin->GetParam(kThreshold)->DefaultValue())
    << "the drag reached the parameter";
  EXPECT_GT(seen.framesAfterDrag, 0);
#if VARNOOK_AAX
  EXPECT_DOUBLE_EQ(seen.ceilingKnob, plugin->GetParam(kCeiling)->NormalizeValue(kHostCeiling));
#endif
  EXPECT_EQ(plugin->GetGraphics(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(TickSources, EditorThreadsTest,
                         ::testing::Values(TickCase{"WindowTimer", TickSource::WindowTimer, false},
                                           TickCase{"VerticalBlanks", TickSource::VerticalBlanks, false},
                                           TickCase{"SleepingBlankThread", TickSource::SleepingBlankThread, false},
                                           TickCase{"PumpingHost", TickSource::VerticalBlanks, true}),
                         [](const ::testing::TestParamInfo<TickCase>& info) { return info.param.name; });

} // namespace
