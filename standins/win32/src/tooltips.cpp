// The common controls' tooltip window: it records its tools and their texts
// so tests can read what the program told it.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <mutex>

#include "SystemClasses.h"
#include "SystemLibraries.h"

namespace {

using win32standin::TooltipState;
using win32standin::TooltipTool;

// One mutex guards the recorded state of every tooltip window, keyed by window handle.
struct Tooltips {
  std::mutex mutex;
  std::map<HWND, TooltipState> windows;
};

Tooltips& All() {
  static Tooltips tooltips;
  return tooltips;
}

// The smallest TOOLINFOW callers may pass: up to and including lpszText.
constexpr UINT kToolInfoMinimumSize = offsetof(TOOLINFOW, lParam);
// Text given as this callback marker or as a resource id is recorded as an empty string.
const LPWSTR kTextCallback = reinterpret_cast<LPWSTR>(static_cast<LONG_PTR>(-1));

std::u16string TextOf(LPCWSTR text) {
  if (!text || text == kTextCallback || IS_INTRESOURCE(text)) return {};
  return text;
}

}  // namespace

namespace win32standin::detail {

LRESULT CALLBACK TooltipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Tooltips& tooltips = All();
  // Only the tool messages carry a TOOLINFOW.
  const auto* info = reinterpret_cast<const TOOLINFOW*>(lParam);
  // Callers that pass a smaller structure are accepted, as long as it reaches lpszText; no field
  // after it is read.
  const auto validInfo = [info] { return info && info->cbSize >= kToolInfoMinimumSize; };
  // The lock covers every recorded case and is released before DefWindowProcW, so default handling
  // never runs while holding it.
  std::unique_lock lock(tooltips.mutex);
  switch (message) {
    case WM_NCCREATE:
      // Creation resets any earlier record for this handle, then falls through to default
      // processing.
      tooltips.windows[hwnd] = TooltipState{};
      break;
    case WM_NCDESTROY:
      tooltips.windows.erase(hwnd);
      break;
    case TTM_ADDTOOLW: {
      if (!validInfo()) return FALSE;
      // operator[] makes an empty record for a window not yet seen; a tool with an id already
      // added is appended again, not replaced.
      auto& tools = tooltips.windows[hwnd].tools;
      tools.push_back(TooltipTool{info->hwnd, info->uId, info->uFlags, TextOf(info->lpszText)});
      return TRUE;
    }
    case TTM_DELTOOLW:
    case TTM_UPDATETIPTEXTW: {
      if (!validInfo()) return 0;
      auto& tools = tooltips.windows[hwnd].tools;
      // Only the first tool whose window and id both match is deleted or updated; unknown tools
      // are silently ignored.
      const auto tool = std::find_if(tools.begin(), tools.end(),
                                     [&](const TooltipTool& t) { return t.window == info->hwnd && t.id == info->uId; });
      if (tool == tools.end()) return 0;
      if (message == TTM_DELTOOLW)
        tools.erase(tool);
      else
        tool->text = TextOf(info->lpszText);
      return 0;
    }
    case TTM_GETTOOLCOUNT:
      return static_cast<LRESULT>(tooltips.windows[hwnd].tools.size());
    case TTM_SETMAXTIPWIDTH:
      // Answers the previous width, as the message requires.
      return std::exchange(tooltips.windows[hwnd].maxTipWidth, static_cast<int>(lParam));
    case TTM_GETMAXTIPWIDTH:
      return tooltips.windows[hwnd].maxTipWidth;
    case TTM_ACTIVATE:
      tooltips.windows[hwnd].active = wParam != 0;
      return 0;
    default:
      break;
  }
  lock.unlock();
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace win32standin::detail

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce) {
  // The classes exist from the start; only the request and the library are checked.
  return picce && picce->dwSize == sizeof(INITCOMMONCONTROLSEX) &&
                 win32standin::detail::SystemLibraryAvailable("comctl32.dll")
             ? TRUE
             : FALSE;
}

namespace win32standin {

bool GetTooltipState(HWND tooltip, TooltipState& state) {
  Tooltips& tooltips = All();
  std::lock_guard lock(tooltips.mutex);
  const auto it = tooltips.windows.find(tooltip);
  if (it == tooltips.windows.end()) return false;
  // Copied out under the lock, so the caller gets a snapshot that later messages do not change.
  state = it->second;
  return true;
}

}  // namespace win32standin
