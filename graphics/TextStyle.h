#pragma once

#include "Colour.h"

#include <cstdint>
#include <cstring>

namespace iplug::igraphics
{

// How a text is drawn and how a text entry for it looks.
struct TextStyle
{
  // The longest font name, with its NUL.
  static constexpr int kFontNameSize = 64;

  // The default style: "Roboto-Regular" 14, black, entry black on white, centred and middle.
  constexpr TextStyle() = default;
  // The default style at another size and vertical alignment.
  constexpr TextStyle(float textSize, int32_t verticalAlign) : size(textSize), valign(verticalAlign) {}

  // Sets the font name (cut to 63 bytes).
  void SetFont(const char* name)
  {
    std::memset(font, 0, sizeof(font));
    if (name)
      std::strncpy(font, name, sizeof(font) - 1);
  }

  char font[kFontNameSize] = "Roboto-Regular"; // font id as registered with the font cache
  float size = 14.0f;                            // text size in editor units
  Colour colour = COLOR_BLACK;                   // text colour
  Colour entryBackground = COLOR_WHITE;          // background of a text entry
  Colour entryForeground = COLOR_BLACK;          // text colour inside a text entry
  float angle = 0.0f;                            // rotation in degrees
  int32_t align = 1;                             // 0 left, 1 centred, 2 right
  int32_t valign = 1;                            // 0 top, 1 middle, 2 bottom
};

// The default text style every control starts with.
inline constexpr TextStyle DEFAULT_TEXT{};
// The label style: default text at size 19, top-aligned.
inline constexpr TextStyle DEFAULT_LABEL_TEXT{19.0f, 0};
// The value style: default text at size 14, bottom-aligned.
inline constexpr TextStyle DEFAULT_VALUE_TEXT{14.0f, 2};

} // namespace iplug::igraphics
