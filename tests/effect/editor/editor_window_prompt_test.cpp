// The effect's editor in its own window (the Win32 window over Skia, as the
// deliverables make it) on the Windows stand-in: the knobs' and switches'
// value prompts, typed into or chosen from, reach the host.
#include "EditorFixture.h"
#include "PluginHarness.h"
#include "VarnookIds.h"

#include "platform/IGraphicsWin.h"

#include <win32_standin.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace varnook::testing
{
namespace
{

constexpr const WCHAR* kHostClass = u"VarnookEditorPromptHost";

// A host's top-level window with the editor open in it; the editor ticks from its timer on a manual clock.
class EditorInHostWindow : public ::testing::Test
{
protected:
  void SetUp() override
  {
    win32standin::ResetKeyboard();
    win32standin::ResetMenus();
    win32standin::SetWindowsVersion(6, 1, 7601, 1);
    win32standin::SetClockMode(win32standin::ClockMode::Manual);
    WNDCLASSW wc{};
    wc.lpfnWndProc = &DefWindowProcW;
    wc.lpszClassName = kHostClass;
    RegisterClassW(&wc);
    host = CreateWindowExW(0, kHostClass, u"Host", WS_POPUP | WS_VISIBLE, 100, 50, 800, 600, nullptr, nullptr,
                           nullptr, nullptr);
    ASSERT_NE(host, nullptr);
    editor = static_cast<HWND>(harness.Plugin().OpenEditor(host));
    ASSERT_NE(editor, nullptr);
    harness.Plugin().hostEdits.clear();
  }

  void TearDown() override
  {
    harness.Plugin().CloseEditor();
    DestroyWindow(host);
    win32standin::PumpMessages();
    UnregisterClassW(kHostClass, nullptr);
    win32standin::ResetMenus();
    win32standin::SetClockMode(win32standin::ClockMode::Real);
    win32standin::SetWindowsVersion(10, 0, 19045, 0);
  }

  // One display tick.
  static void Tick()
  {
    win32standin::AdvanceClock(std::chrono::milliseconds(16));
    win32standin::PumpMessages();
  }

  // Opens the value prompt of the control under the point as the deliverable does:
  // a shift click in the VST3 deliverable, a double click in the AAX one.
  void OpenPrompt(LONG x, LONG y)
  {
#if VARNOOK_VST3
    win32standin::SendMouseMessage(editor, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, POINT{x, y});
    win32standin::SendMouseMessage(editor, WM_LBUTTONUP, MK_SHIFT, POINT{x, y});
#else
    win32standin::SendMouseMessage(editor, WM_LBUTTONDOWN, MK_LBUTTON, POINT{x, y});
    win32standin::SendMouseMessage(editor, WM_LBUTTONUP, 0, POINT{x, y});
    win32standin::SendMouseMessage(editor, WM_LBUTTONDBLCLK, MK_LBUTTON, POINT{x, y});
    win32standin::SendMouseMessage(editor, WM_LBUTTONUP, 0, POINT{x, y});
#endif
  }

  // Posts key presses to the focus window and pumps, as a user typing.
  static void Type(std::initializer_list<UINT> keys)
  {
    for (UINT key : keys)
    {
      PostMessageW(GetFocus(), WM_KEYDOWN, key, 1);
      PostMessageW(GetFocus(), WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    }
    win32standin::PumpMessages();
  }

  // Every begin has its end and every perform lies inside a begin and end of its parameter.
  static bool Balanced(const std::vector<std::string>& edits)
  {
    std::map<int, int> open;
    for (const std::string& edit : edits)
    {
      std::istringstream in(edit);
      std::string kind;
      int param = -1;
      in >> kind >> param;
      if (kind == "begin")
        open[param]++;
      else if (kind == "end" && --open[param] < 0)
        return false;
      else if (kind == "perform" && open[param] == 0)
        return false;
    }
    return std::all_of(open.begin(), open.end(), [](const auto& entry) { return entry.second == 0; });
  }

  TemporaryAppData appData;
  PluginHarness harness;
  HWND host = nullptr;
  HWND editor = nullptr;
};

TEST_F(EditorInHostWindow, TypingIntoTheThresholdPromptSetsTheThresholdThroughTheHost)
{
  // The middle of the Threshold knob's hit rectangle.
  OpenPrompt(129, 108);
  HWND box = GetFocus();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box, editor);
  EXPECT_EQ(GetParent(box), editor);
  // The box sits at the knob's entry origin, 40 x 16 units (one pixel more each way).
  RECT boxRect{};
  RECT editorRect{};
  GetWindowRect(box, &boxRect);
  GetWindowRect(editor, &editorRect);
  EXPECT_EQ(boxRect.left - editorRect.left, 111);
  EXPECT_EQ(boxRect.top - editorRect.top, 102);
  EXPECT_EQ(boxRect.right - boxRect.left, 41);
  EXPECT_EQ(boxRect.bottom - boxRect.top, 17);

  Type({VK_OEM_MINUS, '6'});
  // What was typed shows in the box's pixels, in the text colour the editor chose.
  win32standin::EditControlState state;
  ASSERT_TRUE(win32standin::GetEditControlState(box, state));
  win32standin::PixelImage pixels;
  ASSERT_TRUE(win32standin::ReadWindowPixels(box, pixels));
  const auto nearText = [&](std::uint32_t p) {
    const auto near = [](std::uint32_t a, unsigned b) { return (a > b ? a - b : b - a) < 40; };
    return near((p >> 16) & 0xFF, GetRValue(state.textColour)) && near((p >> 8) & 0xFF, GetGValue(state.textColour)) &&
           near(p & 0xFF, GetBValue(state.textColour));
  };
  EXPECT_GT(std::count_if(pixels.pixels.begin(), pixels.pixels.end(), nearText), 5);
  Type({VK_RETURN});
  Tick();
  EXPECT_FALSE(IsWindow(box));
  EXPECT_DOUBLE_EQ(harness.Plugin().GetParam(kThreshold)->Value(), -6.0);
  const std::vector<std::string>& edits = harness.Plugin().hostEdits;
  ASSERT_GE(edits.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(edits.end() - 3, edits.end()),
            (std::vector<std::string>{"begin 0", "perform 0 0.7", "end 0"}));
  EXPECT_TRUE(Balanced(edits));
}

#if VARNOOK_VST3
// In the AAX deliverable a double click on a switch steps it again: it has no value prompt there.
TEST_F(EditorInHostWindow, ChoosingLimitFromTheModePromptSwitchesModeAndReportsTheLatency)
{
  // The host switches to Clip; the editor hears of it as the binding tells it.
  harness.SwitchTo(kModeClip);
  harness.Plugin().PushParamValueToEditor(kMode, kModeClip, false);
  const int reports = harness.Plugin().LatencyReportCount();
  harness.Plugin().hostEdits.clear();

  win32standin::ScriptMenuChoice(2);
  OpenPrompt(300, 272);
  const auto shown = win32standin::ShownMenus();
  ASSERT_EQ(shown.size(), 1u);
  ASSERT_EQ(shown[0].items.size(), 3u);
  EXPECT_EQ(shown[0].items[0].text, u"Clip");
  EXPECT_EQ(shown[0].items[0].flags, static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(shown[0].items[2].text, u"Limit");
  EXPECT_EQ(harness.Plugin().GetParam(kMode)->Value(), static_cast<double>(kModeLimit));
  const std::vector<std::string>& edits = harness.Plugin().hostEdits;
  EXPECT_NE(std::find(edits.begin(), edits.end(), "perform 3 1"), edits.end());
  EXPECT_TRUE(Balanced(edits));

  harness.Settle();
  EXPECT_GT(harness.Plugin().LatencyReportCount(), reports);
  EXPECT_EQ(harness.Plugin().LastLatencyReport(), 2048);
}
#endif

} // namespace
} // namespace varnook::testing
