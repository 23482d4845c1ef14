#pragma once
// The effect's editor open in a host's top-level window on the Windows stand-in,
// with the user's input and the host's edits as a host sees them.
#include "EditorFixture.h"
#include "PluginHarness.h"

#include <win32_standin.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace varnook::testing
{

inline constexpr const WCHAR* kHostClass = u"VarnookEditorHost";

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

  // The normalised values the host heard for a parameter, in order.
  std::vector<double> Performs(int paramIdx)
  {
    std::vector<double> values;
    const std::string prefix = "perform " + std::to_string(paramIdx) + " ";
    for (const std::string& edit : harness.Plugin().hostEdits)
      if (edit.rfind(prefix, 0) == 0)
        values.push_back(std::stod(edit.substr(prefix.size())));
    return values;
  }

  TemporaryAppData appData;
  PluginHarness harness;
  HWND host = nullptr;
  HWND editor = nullptr;
};

} // namespace varnook::testing
