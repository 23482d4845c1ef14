#pragma once

#include "ScreenScale.h"

#include <windows.h>

namespace iplug::igraphics
{

// The screen scale of a window: its DPI over 96, rounded to a whole number, at
// most the greatest screen scale. A system without GetDpiForWindow, or a DPI
// below 48 (0 for no window), gives 1.
float GetScaleForWindow(HWND window);

} // namespace iplug::igraphics
