#pragma once

#include "WinFont.h"

#include <windows.h>

namespace iplug::igraphics
{

// Holds the installed-font cache's lock and inside it the platform-font
// cache's lock, the order every holder of both keeps.
class WinFontCachesLock
{
public:
  // Takes both locks.
  WinFontCachesLock();
  // Releases them, platform-font lock first.
  ~WinFontCachesLock();
  WinFontCachesLock(const WinFontCachesLock&) = delete;
  WinFontCachesLock& operator=(const WinFontCachesLock&) = delete;
};

// The Windows editor window's font operations: fonts installed from memory,
// files and module resources, system fonts by family, and the text-entry copies.
namespace WinFontLoader
{

// One more editor window using the installed-font and platform-font caches.
void AddCacheUsers();
// One editor window fewer; the last one leaving clears both caches, which
// deletes the text-entry fonts and removes the installed fonts from the process.
void RemoveCacheUsers();

// A font of the family (UTF-8) whose face name Windows reports as exactly that
// family; with mustExist the family must also be enumerated among the installed
// fonts. Null otherwise, and for families that do not fit a face-name field.
HFONT CreateFontByFamily(const char* family, int weight, bool italic, bool underline, BYTE quality, bool mustExist);

// An installed system font of the family and style (0 normal, 1 bold, 2 italic), or null.
WinFont* LoadSystemFont(const char* fontID, const char* fontName, int style);
// Installs the font bytes into the process under the font id and answers a font
// for face 0's family and style, or null (nothing stays installed then).
WinFont* LoadFontFromMemory(const char* fontID, const void* data, int dataSize);
// Installs a font from the module's "ttf" resource of that name, else from the
// file of that path (mapped, not read), or null.
WinFont* LoadFontFromFileOrResource(const char* fontID, const char* fileNameOrResID, HINSTANCE instance);
// Keeps a copy of the platform font's HFONT for text-entry boxes, once per font id.
void CacheTextEntryFont(const char* fontID, const PlatformFont* font);

} // namespace WinFontLoader

} // namespace iplug::igraphics
