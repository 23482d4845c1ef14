/*
 * Creates Windows fonts for the editor from installed families, font files or module resources,
 * and feeds two process-wide caches. Font bytes are registered in the installed-font cache under
 * the font id; then the family named in their first face is created through GDI and checked by
 * name. CacheTextEntryFont copies a made font's description into the text-entry cache.
 * WinFontCachesLock takes the installed lock before the text-entry lock and releases them in
 * reverse order; LoadFontFromMemory takes the installed lock again while the file and resource
 * loaders already hold it.
 */
#include "WinFontLoader.h"

#include "InstalledFontCache.h"
#include "ModuleResources.h"
#include "PlatformFontCache.h"
#include "TextConversion.h"
#include "backend/FontFaceInfo.h"

#include <fileapi.h>

#include <climits>
#include <cstring>
#include <memory>

namespace iplug::igraphics
{

namespace
{

// EnumFontFamiliesExW callback: the family exists.
int CALLBACK NoteFamilyFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found)
{
  *reinterpret_cast<bool*>(found) = true;
  // Returning 0 stops the enumeration at the first match.
  return 0;
}

// The number of UTF-16 units of a UTF-8 text.
int32_t Utf16Units(const char* text)
{
  const HeapBuffer units = Utf8ToUtf16Buffer(text);
  // The size is in bytes and includes the terminator: "Arial" gives 12 bytes, so 5 units.
  return units.GetSize() / 2 - 1;
}

// Installs a mapped file's bytes. Installed-font lock held.
WinFont* LoadFontFromFile(const char* fontID, const char* path)
{
  const HeapBuffer path16 = Utf8ToUtf16Buffer(path);
  // Share mode 0 makes the open fail while another handle has the file open.
  HANDLE file = CreateFileW(Utf16Text(path16), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return nullptr;
  WinFont* font = nullptr;
  DWORD high = 0;
  const DWORD size = GetFileSize(file, &high);
  HANDLE mapping = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (mapping)
  {
    const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    // Font files beyond what a byte count of int holds are not fonts this reader takes.
    if (view && size != INVALID_FILE_SIZE && high == 0 && size <= static_cast<DWORD>(INT_MAX))
      font = WinFontLoader::LoadFontFromMemory(fontID, view, static_cast<int>(size));
    if (view)
      UnmapViewOfFile(view);
    CloseHandle(mapping);
  }
  CloseHandle(file);
  return font;
}

} // namespace

WinFontCachesLock::WinFontCachesLock()
{
  InstalledFontCache().Lock();
  PlatformFontCache().Lock();
}

WinFontCachesLock::~WinFontCachesLock()
{
  PlatformFontCache().Unlock();
  InstalledFontCache().Unlock();
}

namespace WinFontLoader
{

void AddCacheUsers()
{
  WinFontCachesLock lock;
  InstalledFontCache().AddUser();
  PlatformFontCache().AddUser();
}

void RemoveCacheUsers()
{
  WinFontCachesLock lock;
  InstalledFontCache().RemoveUser();
  PlatformFontCache().RemoveUser();
}

HFONT CreateFontByFamily(const char* family, int weight, bool italic, bool underline, BYTE quality, bool mustExist)
{
  // A face-name field holds LF_FACESIZE - 1 units and its terminator; a longer
  // family could only be asked for cut, and would never come back as itself.
  if (!family || !family[0] || Utf16Units(family) >= LF_FACESIZE)
    return nullptr;

  LOGFONTW logFont{};
  logFont.lfWeight = weight;
  logFont.lfItalic = italic ? 1 : 0;
  logFont.lfUnderline = underline ? 1 : 0;
  logFont.lfCharSet = DEFAULT_CHARSET;
  logFont.lfOutPrecision = OUT_TT_PRECIS;
  logFont.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  logFont.lfQuality = quality;
  logFont.lfPitchAndFamily = 0;
  Utf8ToUtf16Field(reinterpret_cast<char16_t*>(logFont.lfFaceName), LF_FACESIZE, family);

  HDC screen = GetDC(nullptr);
  if (!screen)
    return nullptr;
  HFONT font = nullptr;
  // Without mustExist, creation always goes ahead and only the face-name check below rejects a
  // substitute.
  bool exists = !mustExist;
  if (mustExist)
    EnumFontFamiliesExW(screen, &logFont, NoteFamilyFound, reinterpret_cast<LPARAM>(&exists), 0);
  if (exists)
    font = CreateFontIndirectW(&logFont);
  if (font)
  {
    HGDIOBJ previous = SelectObject(screen, font);
    WCHAR face[64] = {};
    // GetTextFaceW names the face GDI actually mapped, which differs from the request when GDI
    // substituted another family.
    const bool named = previous && GetTextFaceW(screen, 64, face) > 0;
    if (previous)
      SelectObject(screen, previous);
    HeapString actual;
    Utf16FieldToUtf8(actual, reinterpret_cast<const char16_t*>(face), 64);
    // The match is exact and case-sensitive: asking for "arial" and getting "Arial" is rejected.
    if (!named || std::strcmp(actual.Get(), family) != 0)
    {
      DeleteObject(font);
      font = nullptr;
    }
  }
  ReleaseDC(nullptr, screen);
  return font;
}

WinFont* LoadSystemFont(const char*, const char* fontName, int style)
{
  // Style 1 asks for bold, 2 for italic and any other value for regular; the family must already
  // exist.
  HFONT font = CreateFontByFamily(fontName, style == 1 ? FW_BOLD : FW_NORMAL, style == 2, false, DEFAULT_QUALITY, true);
  if (!font)
    return nullptr;
  return new WinFont(font, style == 1 ? "Bold" : style == 2 ? "Italic" : "Regular", true);
}

WinFont* LoadFontFromMemory(const char* fontID, const void* data, int dataSize)
{
  // The lock is held across the checks, the registration and the creation of the HFONT.
  ResourceCache<InstalledFont>::Guard lock(InstalledFontCache());
  if (!fontID || !data || dataSize <= 0)
    return nullptr;
  auto installed = std::make_unique<InstalledFont>(data, dataSize);
  if (!installed->IsValid())
    return nullptr;
  // Only face 0 supplies the family and the style bits.
  const FontFaceInfo face(static_cast<const uint8_t*>(data), static_cast<size_t>(dataSize), 0);
  if (!face.IsValid())
    return nullptr;
  // Masks 1, 2 and 4 pick bold, italic and underline: a macStyle of 3 asks for FW_BOLD and italic.
  const int16_t macStyle = face.GetMacStyle();
  HFONT font = CreateFontByFamily(face.GetFamily(), (macStyle & 1) ? FW_BOLD : FW_NORMAL, (macStyle & 2) != 0,
                                  (macStyle & 4) != 0, DEFAULT_QUALITY, false);
  if (!font)
    return nullptr;
  // release passes the InstalledFont to Add; if Add refuses it, the HFONT is deleted and nothing
  // is returned.
  if (!InstalledFontCache().Add(installed.release(), fontID, 1.0))
  {
    DeleteObject(font);
    return nullptr;
  }
  return new WinFont(font, "", false);
}

WinFont* LoadFontFromFileOrResource(const char* fontID, const char* fileNameOrResID, HINSTANCE instance)
{
  ResourceCache<InstalledFont>::Guard lock(InstalledFontCache());
  HeapString found;
  // An answer of 1 means found holds a file path and 2 a resource name; any other answer loads
  // nothing.
  switch (FindResourceOrFile(fileNameOrResID, "ttf", found, instance))
  {
    case 1:
      return LoadFontFromFile(fontID, found.Get());
    case 2:
    {
      int size = 0;
      const void* bytes = LoadModuleResource(found.Get(), "ttf", instance, size);
      return bytes ? LoadFontFromMemory(fontID, bytes, size) : nullptr;
    }
    default:
      return nullptr;
  }
}

void CacheTextEntryFont(const char* fontID, const PlatformFont* font)
{
  ResourceCache<TextEntryFont>::Guard lock(PlatformFontCache());
  // The first font cached for an id stays; later ones are ignored.
  if (!fontID || !font || PlatformFontCache().Find(fontID, 1.0))
    return;
  auto* handle = static_cast<HFONT>(font->GetFontHandle());
  LOGFONTW logFont{};
  // Anything short of a whole LOGFONTW leaves nothing cached.
  if (!handle || GetObjectW(handle, sizeof(logFont), &logFont) != static_cast<int>(sizeof(logFont)))
    return;
  // A separate HFONT built from the description lets the cache own its copy apart from the
  // PlatformFont.
  HFONT copy = CreateFontIndirectW(&logFont);
  if (copy)
    PlatformFontCache().Add(new TextEntryFont(copy), fontID, 1.0);
}

} // namespace WinFontLoader

} // namespace iplug::igraphics
