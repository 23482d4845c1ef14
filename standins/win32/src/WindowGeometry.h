// Window positions and update regions, shared by the window, painting and
// input code. All functions take the state's lock held.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "MessageState.h"

namespace win32standin::detail {

// Window sizes go up to what the 16-bit size of WM_SIZE can carry.
constexpr int kMaximumSize = 0x7FFF;
// The colour of pixels nothing has drawn.
constexpr std::uint32_t kBlack = 0xFF000000;

// A window size limited to 0 .. kMaximumSize.
int LimitSize(int size);
// A window position limited so that its rectangle's arithmetic cannot overflow.
int LimitPosition(int position);
// Makes black pixels for a client area; false when there is no memory for them.
bool AllocatePixels(std::vector<std::uint32_t>& pixels, LONG width, LONG height);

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
