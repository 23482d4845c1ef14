// The effect's editor in its own window (the Win32 window over Skia, as the
// deliverables make it) on the Windows stand-in: the knobs' and switches'
// value prompts, typed into or chosen from, reach the host.
#include "EditorHostWindow.h"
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
