// Window positions and update regions, shared by the window, painting and
// input code. All functions take the state's lock held.
#pragma once

#include <windows.h>

#include "MessageState.h"

namespace win32standin::detail {

// The screen position of the window's client origin.
POINT ScreenOrigin(MessageState& state, const Window& window);
// The window's client area, (0, 0) at its top left.
RECT ClientRect(const Window& window);
// Adds a client rectangle (all of it for null) to the update region and
// wakes the window's thread so its pump makes WM_PAINT.
void InvalidateClient(MessageState& state, Window& window, bool erase, const RECT* rect = nullptr);
// The visible window whose client area holds the screen point (the deepest
// child of the topmost such window), or null.
Window* WindowAt(MessageState& state, POINT screen);

}  // namespace win32standin::detail
