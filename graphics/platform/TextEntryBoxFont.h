#pragma once

#include <windows.h>

namespace iplug::igraphics
{

// The family the text-entry box falls back to when its style's font was never
// cached for text entry: the family of the default text style.
inline constexpr WCHAR kTextEntryFallbackFamily[] = u"Roboto";

// A new font for a text-entry box: the font cached for text entry under fontID
// (read under the platform-font cache's lock), else the fallback family, at
// height pixels. The caller deletes it; null when no font could be made.
HFONT CreateTextEntryBoxFont(const char* fontID, int height);

} // namespace iplug::igraphics
