// A line of text laid out with FreeType advances and drawn as antialiased
// coverage; a line wider than its bounds scrolls so the caret stays inside.
#include "TextDraw.h"

#include "Fonts.h"

#include <algorithm>
#include <vector>

namespace win32standin::detail {
namespace {

// The system's highlight colours (COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT).
constexpr COLORREF kHighlight = RGB(0, 120, 215);
constexpr COLORREF kHighlightText = RGB(255, 255, 255);

// One code point of the line and the UTF-16 index it starts at.
struct Glyph {
  char32_t code = 0;
  std::size_t index = 0;
  FT_Pos x = 0;  // pen position from the line's start, 26.6 pixels
};

// The line's code points; unpaired surrogates are drawn as they are.
std::vector<Glyph> Decode(std::u16string_view text) {
  std::vector<Glyph> glyphs;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t code = text[i];
    const std::size_t start = i;
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
      ++i;
    }
    // Control characters (a multiline control's line breaks) take no room.
    if (code >= 0x20) glyphs.push_back(Glyph{code, start, 0});
  }
  return glyphs;
}

// Blends `coverage` (0-255) of `colour` into a pixel.
void Blend(std::uint32_t& pixel, COLORREF colour, unsigned coverage) {
  const auto mix = [coverage](unsigned under, unsigned over) { return (over * coverage + under * (255 - coverage) + 127) / 255; };
  const unsigned r = mix((pixel >> 16) & 0xFF, GetRValue(colour));
  const unsigned g = mix((pixel >> 8) & 0xFF, GetGValue(colour));
  const unsigned b = mix(pixel & 0xFF, GetBValue(colour));
  pixel = 0xFF000000u | (r << 16) | (g << 8) | b;
}

// Draws one rendered glyph bitmap with its top left at (left, top), inside `clip`.
void DrawBitmap(const PixelBlock& block, const FT_Bitmap& bitmap, int left, int top, const RECT& clip, COLORREF colour) {
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const int y = top + static_cast<int>(row);
    if (y < clip.top || y >= clip.bottom) continue;
    const unsigned char* line = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    for (unsigned column = 0; column < bitmap.width; ++column) {
      const int x = left + static_cast<int>(column);
      if (x < clip.left || x >= clip.right || line[column] == 0) continue;
      Blend(block.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(block.width) + static_cast<std::size_t>(x)],
            colour, line[column]);
    }
  }
}

}  // namespace

bool DrawTextLine(const PixelBlock& block, HGDIOBJ font, std::u16string_view text, const TextLayout& layout) {
  const RECT clip{std::max<LONG>(layout.bounds.left, 0), std::max<LONG>(layout.bounds.top, 0),
                  std::min<LONG>(layout.bounds.right, block.width), std::min<LONG>(layout.bounds.bottom, block.height)};
  std::vector<Glyph> glyphs = Decode(text);
  return WithFontFace(font, [&](FT_Face face) {
    // Pen positions from the advances; the line's width is the last pen position.
    FT_Pos pen = 0;
    for (Glyph& glyph : glyphs) {
      glyph.x = pen;
      if (FT_Load_Char(face, glyph.code, FT_LOAD_DEFAULT) == 0) pen += face->glyph->advance.x;
    }
    const FT_Pos lineWidth = pen;
    const auto penAt = [&](std::size_t index) {
      const auto it = std::lower_bound(glyphs.begin(), glyphs.end(), index,
                                       [](const Glyph& g, std::size_t i) { return g.index < i; });
      return it == glyphs.end() ? lineWidth : it->x;
    };
    const FT_Pos boundsWidth = static_cast<FT_Pos>(layout.bounds.right - layout.bounds.left) * 64;
    FT_Pos origin = static_cast<FT_Pos>(layout.bounds.left) * 64;
    if (lineWidth > boundsWidth) {
      // Too wide: start at the left and scroll just far enough to show the caret.
      origin -= std::max<FT_Pos>(0, penAt(layout.caret) - boundsWidth);
    } else if (layout.alignment & ES_CENTER) {
      origin += (boundsWidth - lineWidth) / 2;
    } else if (layout.alignment & ES_RIGHT) {
      origin += boundsWidth - lineWidth;
    }
    origin = (origin + 32) & ~FT_Pos{63};
    const int baseline = static_cast<int>(layout.bounds.top + ((face->size->metrics.ascender + 32) >> 6));

    const std::size_t selectionStart = std::min(layout.selectionStart, layout.selectionEnd);
    const std::size_t selectionEnd = std::max(layout.selectionStart, layout.selectionEnd);
    if (selectionStart < selectionEnd && clip.left < clip.right) {
      const auto fromX = static_cast<LONG>((origin + penAt(selectionStart)) >> 6);
      const auto toX = static_cast<LONG>((origin + penAt(selectionEnd)) >> 6);
      const auto lineBottom = static_cast<LONG>(baseline - (face->size->metrics.descender >> 6));
      for (LONG y = clip.top; y < std::min(clip.bottom, lineBottom); ++y)
        for (LONG x = std::max(clip.left, fromX); x < std::min(clip.right, toX); ++x)
          block.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(block.width) + static_cast<std::size_t>(x)] =
              0xFF000000u | (GetRValue(kHighlight) << 16) | (GetGValue(kHighlight) << 8) | GetBValue(kHighlight);
    }
    for (const Glyph& glyph : glyphs) {
      if (FT_Load_Char(face, glyph.code, FT_LOAD_RENDER) != 0) continue;
      const FT_GlyphSlot slot = face->glyph;
      if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) continue;
      const bool selected = glyph.index >= selectionStart && glyph.index < selectionEnd;
      const int left = static_cast<int>((origin + glyph.x) >> 6) + slot->bitmap_left;
      DrawBitmap(block, slot->bitmap, left, baseline - slot->bitmap_top, clip, selected ? kHighlightText : layout.colour);
    }
  });
}

}  // namespace win32standin::detail
