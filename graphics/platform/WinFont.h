#pragma once

#include "PlatformFont.h"

#include "HeapString.h"

#include <windows.h>

#include <memory>

namespace iplug::igraphics
{

// A Windows font with the style name its bytes are searched for; owns its HFONT.
class WinFont : public PlatformFont
{
public:
  // Takes the font over; style is "Bold", "Italic", "Regular" or empty (any style).
  WinFont(HFONT font, const char* style, bool isSystem);
  // Deletes the HFONT.
  ~WinFont() override;

  // The HFONT.
  void* GetFontHandle() const override { return mFont; }
  // The bytes of the font file or collection behind the HFONT, with the face of the wanted style.
  std::unique_ptr<FontFaceData> GetFontData() const override;
  // The wanted style name.
  const char* GetStyleName() const { return mStyle.Get(); }

private:
  HFONT mFont;
  HeapString mStyle;
};

} // namespace iplug::igraphics
