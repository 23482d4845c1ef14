#pragma once

#include "include/core/SkColor.h"
#include "include/core/SkImageInfo.h"

// A view of pixels owned elsewhere: format, address and row stride.
class SkPixmap
{
public:
  // An empty view.
  SkPixmap() = default;
  // A view of addr with the given format and row stride.
  SkPixmap(const SkImageInfo& info, const void* addr, size_t rowBytes)
    : fInfo(info), fAddr(addr), fRowBytes(rowBytes)
  {
  }

  // Views other pixels.
  void reset(const SkImageInfo& info, const void* addr, size_t rowBytes)
  {
    fInfo = info;
    fAddr = addr;
    fRowBytes = rowBytes;
  }
  // Becomes empty.
  void reset() { *this = SkPixmap(); }

  const SkImageInfo& info() const { return fInfo; }  // format and size
  size_t rowBytes() const { return fRowBytes; }  // bytes from one row to the next
  const void* addr() const { return fAddr; }  // the first pixel
  int width() const { return fInfo.width(); }  // width in pixels
  int height() const { return fInfo.height(); }  // height in pixels
  SkColorType colorType() const { return fInfo.colorType(); }  // pixel format
  SkAlphaType alphaType() const { return fInfo.alphaType(); }  // how alpha relates to colour
  // Writable address of the pixels.
  void* writable_addr() const { return const_cast<void*>(fAddr); }
  // Address of the pixel (x, y) (no check).
  const void* addr(int x, int y) const
  {
    return static_cast<const char*>(fAddr) + size_t(y) * fRowBytes + size_t(x) * size_t(fInfo.bytesPerPixel());
  }
  // Address of a native 32-bit pixel (no check).
  const uint32_t* addr32(int x, int y) const { return static_cast<const uint32_t*>(addr(x, y)); }
  // The pixel at (x, y) as an unpremultiplied colour (transparent outside the pixels).
  SkColor getColor(int x, int y) const;

  // Copies into dst the pixels from (srcX, srcY) that overlap it, converting between the
  // 32-bit formats; answers false (dst untouched) when nothing overlaps or a format is unsupported.
  bool readPixels(const SkPixmap& dst, int srcX, int srcY) const;
  // Fills the pixels with a colour; false for an empty or unsupported pixmap.
  bool erase(SkColor color) const;

private:
  SkImageInfo fInfo;
  const void* fAddr = nullptr;
  size_t fRowBytes = 0;
};
