/*
 * Text-entry fonts delete their HFONT on destruction; one function-local static holds their
 * process-wide cache.
 */
#include "PlatformFontCache.h"

namespace iplug::igraphics
{

TextEntryFont::~TextEntryFont()
{
  if (mFont)
    DeleteObject(mFont);
}

ResourceCache<TextEntryFont>& PlatformFontCache()
{
  static ResourceCache<TextEntryFont> cache;
  return cache;
}

} // namespace iplug::igraphics
