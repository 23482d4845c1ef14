// One line of text drawn with a logical font into a block of screen pixels, as
// GDI draws a control's text: antialiased glyphs blended over what is there.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace win32standin::detail {

// 0xFFRRGGBB pixels, row by row, top row first.
struct PixelBlock {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};

// Where and how a line of text is drawn.
struct TextLayout {
  RECT bounds{};                 // the formatting rectangle; nothing is drawn outside it
  DWORD alignment = ES_LEFT;     // ES_LEFT, ES_CENTER or ES_RIGHT within the bounds
  std::size_t caret = 0;         // UTF-16 index kept inside the bounds when the line is wider
  COLORREF colour = 0;           // the text colour
  std::size_t selectionStart = 0;  // UTF-16 indices of a highlighted range; equal for none
  std::size_t selectionEnd = 0;
};

// Draws `text` on one line at the top of the layout's bounds with the font
// (a font handle, or null for the stock system font), clipped to the bounds
// and the block. False when the font maps to no face.
bool DrawTextLine(const PixelBlock& block, HGDIOBJ font, std::u16string_view text, const TextLayout& layout);

}  // namespace win32standin::detail
