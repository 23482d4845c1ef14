#include "WinFont.h"

#include <climits>

namespace iplug::igraphics
{

namespace
{

// GDI names a table by its four tag bytes in file order read as a little-endian DWORD.
constexpr DWORD kCollectionTag = ('f' << 24) | ('c' << 16) | ('t' << 8) | 't';

// Reads table (0: the whole face) of the DC's font into bytes; false unless all of it was read.
bool ReadFontBytes(HDC dc, DWORD table, HeapBuffer& bytes)
{
  const DWORD size = GetFontData(dc, table, 0, nullptr, 0);
  if (size == GDI_ERROR || size == 0 || size > static_cast<DWORD>(INT32_MAX))
    return false;
  uint8_t* data = bytes.Resize(static_cast<int32_t>(size));
  if (!data)
    return false;
  return GetFontData(dc, table, 0, data, size) == size;
}

} // namespace

WinFont::WinFont(HFONT font, const char* style, bool isSystem) : PlatformFont(isSystem), mFont(font)
{
  mStyle.Set(style ? style : "");
}

WinFont::~WinFont()
{
  if (mFont)
    DeleteObject(mFont);
}

std::unique_ptr<FontFaceData> WinFont::GetFontData() const
{
  auto data = std::make_unique<FontFaceData>();
  HDC dc = CreateCompatibleDC(nullptr);
  if (!dc)
    return data;
  HGDIOBJ previous = SelectObject(dc, mFont);
  if (previous)
  {
    // A face of a collection is read with the whole collection, whose start its
    // table offsets count from; a single font is read whole.
    const bool read = ReadFontBytes(dc, kCollectionTag, data->bytes) || ReadFontBytes(dc, 0, data->bytes);
    if (read)
      data->FindFace(mStyle.Get());
    else
      data->bytes.Resize(0);
    SelectObject(dc, previous);
  }
  DeleteDC(dc);
  return data;
}

} // namespace iplug::igraphics
