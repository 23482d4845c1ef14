#pragma once

#include "ResourceCache.h"

#include <windows.h>

namespace iplug::igraphics
{

// A copy of a Windows font kept for the text-entry box; owns its HFONT.
class TextEntryFont
{
public:
  // Takes the font over.
  explicit TextEntryFont(HFONT font) : mFont(font) {}
  // Deletes the HFONT.
  ~TextEntryFont();
  TextEntryFont(const TextEntryFont&) = delete;
  TextEntryFont& operator=(const TextEntryFont&) = delete;

  // The HFONT.
  HFONT Get() const { return mFont; }

private:
  HFONT mFont;
};

// The process-wide cache of text-entry fonts by font id, shared by every editor window.
// Locked after the installed-font cache when both are held.
ResourceCache<TextEntryFont>& PlatformFontCache();

} // namespace iplug::igraphics
