// Per-window DPI: a top-level window's, shared by its children.
#include <windows.h>

#include "MessageState.h"

using namespace win32standin::detail;

namespace {

// The top-level window of a window. Lock held.
Window* Root(MessageState& state, Window* window) {
  while (window && (window->style & WS_CHILD) && window->parent) window = FindWindow(state, window->parent);
  return window;
}

}  // namespace

UINT GetDpiForWindow(HWND hwnd) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  const Window* root = Root(state, FindWindow(state, hwnd));
  return root ? root->dpi : 0;
}

namespace win32standin {

void SetWindowDpi(HWND window, UINT dpi) {
  MessageState& state = Messages();
  HWND root = nullptr;
  RECT suggested{};
  {
    std::lock_guard lock(state.mutex);
    Window* found = Root(state, FindWindow(state, window));
    if (!found || dpi == 0 || found->dpi == dpi) return;
    // The suggested rectangle keeps the window's top left and scales its size.
    const UINT old = found->dpi;
    found->dpi = dpi;
    root = found->handle;
    suggested = RECT{found->rect.left, found->rect.top,
                     found->rect.left + static_cast<LONG>(static_cast<long long>(found->Width()) * dpi / old),
                     found->rect.top + static_cast<LONG>(static_cast<long long>(found->Height()) * dpi / old)};
  }
  SendMessageW(root, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

}  // namespace win32standin
