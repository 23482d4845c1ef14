#pragma once

#include "ResourceCache.h"

#include <windows.h>

namespace iplug::igraphics
{

// Fonts installed into the process from memory; deleting one removes its fonts from the process.
class InstalledFont
{
public:
  // Installs the fonts in size bytes (GDI keeps its own copy).
  InstalledFont(const void* data, int size);
  // Removes the fonts again.
  ~InstalledFont();
  InstalledFont(const InstalledFont&) = delete;
  InstalledFont& operator=(const InstalledFont&) = delete;

  // True when the fonts were installed.
  bool IsValid() const { return mHandle != nullptr; }

private:
  HANDLE mHandle = nullptr;
};

// The process-wide cache that keeps fonts installed from memory while an editor exists.
// Locked before the platform-font cache when both are held.
ResourceCache<InstalledFont>& InstalledFontCache();

} // namespace iplug::igraphics
