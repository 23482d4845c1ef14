/*
 * Each InstalledFont installs fonts from memory with AddFontMemResourceEx and removes them on
 * destruction; InstalledFontCache returns one process-wide cache created on first call.
 */
#include "InstalledFontCache.h"

namespace iplug::igraphics
{

InstalledFont::InstalledFont(const void* data, int size)
{
  if (!data || size <= 0)
    return;
  DWORD fonts = 0;
  mHandle = AddFontMemResourceEx(const_cast<void*>(data), static_cast<DWORD>(size), nullptr, &fonts);
}

InstalledFont::~InstalledFont()
{
  if (mHandle)
    RemoveFontMemResourceEx(mHandle);
}

ResourceCache<InstalledFont>& InstalledFontCache()
{
  static ResourceCache<InstalledFont> cache;
  return cache;
}

} // namespace iplug::igraphics
