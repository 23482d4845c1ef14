/*
 * Copies the LOGFONT of the text-entry font cached under the id, or describes the fallback family,
 * then sets the requested height and creates a new HFONT from that description.
 */
#include "TextEntryBoxFont.h"

#include "PlatformFontCache.h"

#include <algorithm>
#include <iterator>

namespace iplug::igraphics
{

HFONT CreateTextEntryBoxFont(const char* fontID, int height)
{
  LOGFONTW font{};
  bool described = false;
  {
    ResourceCache<TextEntryFont>::Guard lock(PlatformFontCache());
    if (const TextEntryFont* cached = fontID ? PlatformFontCache().Find(fontID, 1.0) : nullptr)
      described = GetObjectW(cached->Get(), sizeof(font), &font) == static_cast<int>(sizeof(font));
  }
  if (!described)
  {
    // Reset so nothing a failed GetObjectW wrote into font mixes into the fallback description.
    font = LOGFONTW{};
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_TT_PRECIS;
    std::copy(std::begin(kTextEntryFallbackFamily), std::end(kTextEntryFallbackFamily), font.lfFaceName);
  }
  font.lfHeight = height;
  return CreateFontIndirectW(&font);
}

} // namespace iplug::igraphics
