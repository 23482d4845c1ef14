// The effect's editor in its own window on the Windows stand-in, with the host's
// values and the user's wheel turns arriving in the middle of other input.
#include "EditorHostWindow.h"
#include "VarnookIds.h"

#include "platform/IGraphicsWin.h"

#include <win32_standin.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace varnook::testing
{
namespace
{

using EditorInputTest = EditorInHostWindow;

TEST_F(EditorInputTest, AWheelNotchInTheMiddleOfAKnobDragMakesItJumpNowhere)
{
  // The host has put "Threshold" half way; the knob shows it.
  harness.Plugin().PushParamValueToEditor(kThreshold, 0.5, true);
  win32standin::SendMouseMessage(editor, WM_LBUTTONDOWN, MK_LBUTTON, POINT{129, 108});
  win32standin::SendMouseMessage(editor, WM_MOUSEWHEEL, MAKEWPARAM(MK_LBUTTON, WHEEL_DELTA), POINT{129, 108});
  win32standin::SendMouseMessage(editor, WM_MOUSEMOVE, MK_LBUTTON, POINT{129, 107});
  win32standin::SendMouseMessage(editor, WM_LBUTTONUP, 0, POINT{129, 107});
  const std::vector<double> values = Performs(kThreshold);
  ASSERT_EQ(values.size(), 2u);
  // The wheel's notch, then one pixel up from where the press began: a small step, no jump.
  EXPECT_GT(values[0], 0.5);
  EXPECT_GT(values[1], 0.5);
  EXPECT_LT(values[1], 0.51);
}

#if VARNOOK_AAX
// Only the AAX binding queues the host's values for the editor.
TEST_F(EditorInputTest, HostValuesQueuedWhileTheUserTypesAllReachTheControls)
{
  Varnook& plugin = harness.Plugin();
  // A double click on "Threshold" opens its value entry.
  OpenPrompt(129, 108);
  HWND box = GetFocus();
  ASSERT_NE(box, editor);
  ASSERT_EQ(GetParent(box), editor);

  // Automation moves every parameter each round from the host's thread, and the idle timer
  // fires on a thread of its own; the host's message loop runs between rounds while the user
  // types. 300 rounds of every parameter are more than the 512 values the queue holds.
  constexpr int kRounds = 300;
  const UINT keys[] = {VK_OEM_MINUS, '9'};
  for (int round = 0; round < kRounds; round++)
  {
    const double value = round == kRounds - 1 ? 1.0 : (round % 2) * 0.5;
    std::thread hostThread([&] {
      for (int p = 0; p < kNumParams; p++)
        plugin.QueueParamValueForEditor(p, value, true);
    });
    hostThread.join();
    std::thread timer([&] { plugin.OnIdleTimer(); });
    timer.join();
    if (round < 2)
      PostMessageW(GetFocus(), WM_KEYDOWN, keys[round], 1);
    Tick();
  }
  ASSERT_EQ(GetFocus(), box);
  PostMessageW(box, WM_KEYDOWN, VK_RETURN, 1);
  Tick();
  Tick();
  EXPECT_FALSE(IsWindow(box));

  // "Threshold" takes what was typed; every other control shows the host's last value.
  EXPECT_DOUBLE_EQ(plugin.GetParam(kThreshold)->Value(), -9.0);
  iplug::igraphics::IGraphics& g = *plugin.GetGraphics();
  int bound = 0;
  for (int c = 0; c < g.NControls(); c++)
  {
    iplug::igraphics::IControl& control = *g.GetControl(c);
    for (int v = 0; v < control.NVals(); v++)
    {
      const int p = control.GetParamIndex(v);
      if (p < 0 || p == kThreshold)
        continue;
      bound++;
      EXPECT_DOUBLE_EQ(control.GetValue(v), 1.0)
        << "control " << c << " parameter " << p;
    }
  }
  EXPECT_GT(bound, 2);
}
#endif

} // namespace
} // namespace varnook::testing
