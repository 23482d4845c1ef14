#pragma once

#include "include/core/SkPixmap.h"

#include <vector>

// Pixels owned by the bitmap (zero-initialised, so reads that touch nothing leave transparent).
class SkBitmap
{
public:
  // An empty bitmap.
  SkBitmap() = default;

  // Allocates zeroed pixels for info at its minimum row bytes; false (and empty) when the size
  // is not positive or too large, or the format unknown.
  bool tryAllocPixels(const SkImageInfo& info);
  // As tryAllocPixels; a failure leaves the bitmap empty.
  void allocPixels(const SkImageInfo& info) { (void)tryAllocPixels(info); }
  // Native 32-bit premultiplied pixels (opaque alpha type when isOpaque).
  void allocN32Pixels(int width, int height, bool isOpaque = false);

  const SkImageInfo& info() const { return fPixmap.info(); }  // format and size
  int width() const { return fPixmap.width(); }  // width in pixels
  int height() const { return fPixmap.height(); }  // height in pixels
  size_t rowBytes() const { return fPixmap.rowBytes(); }  // bytes from one row to the next
  // The pixels, or null when empty.
  void* getPixels() const { return fPixmap.writable_addr(); }
  // A view of the pixels.
  const SkPixmap& pixmap() const { return fPixmap; }
  // True when no pixels are allocated.
  bool drawsNothing() const { return fStorage.empty(); }
  // The pixel at (x, y) as an unpremultiplied colour (transparent outside).
  SkColor getColor(int x, int y) const { return fPixmap.getColor(x, y); }
  // Fills with a colour.
  void eraseColor(SkColor color) const { (void)fPixmap.erase(color); }

private:
  std::vector<uint8_t> fStorage;
  SkPixmap fPixmap;  // the pixels
};
