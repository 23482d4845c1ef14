#pragma once

#include <string_view>

namespace nsvg {

// Packs red, green, blue and alpha (0..255 each) as 0xAABBGGRR.
constexpr unsigned int PackColour(unsigned int r, unsigned int g, unsigned int b, unsigned int a)
{
  return r | (g << 8) | (b << 16) | (a << 24);
}

// Parses a CSS colour: #rgb, #rrggbb, rgb() and rgba() with numbers or percentages, the CSS
// colour names, "transparent", and "currentColor" (which answers currentColour). The result is
// 0xAABBGGRR, alpha 255 unless rgba() or "transparent" says otherwise.
bool ParseColour(std::string_view text, unsigned int currentColour, unsigned int& colour);

// Whether the text is the keyword currentColor (any case).
bool IsCurrentColour(std::string_view text);

} // namespace nsvg
