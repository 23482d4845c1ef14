#pragma once

#include "include/core/SkImage.h"
#include "include/core/SkSamplingOptions.h"

#include <cstdlib>
#include <memory>

class SkBitmap;
class SkCanvas;
class SkPaint;

// A raster drawing target: pixels and the canvas that draws into them.
class SkSurface : public SkRefCnt
{
public:
  ~SkSurface() override;  // releases the canvas, then owned pixels

  int width() const { return fPixmap.width(); }  // width in pixels
  int height() const { return fPixmap.height(); }  // height in pixels
  // The pixel format and size.
  const SkImageInfo& imageInfo() const { return fPixmap.info(); }
  // The canvas that draws into the surface (owned by the surface).
  SkCanvas* getCanvas();
  // An image of the current pixels (a copy: later drawing does not change it).
  sk_sp<SkImage> makeImageSnapshot();
  // Views the pixels.
  bool peekPixels(SkPixmap* pixmap);
  // Copies the pixels that overlap dst from (srcX, srcY); false when nothing overlaps.
  bool readPixels(const SkPixmap& dst, int srcX, int srcY);
  // Copies into dstPixels (format dstInfo, stride dstRowBytes) from (srcX, srcY).
  bool readPixels(const SkImageInfo& dstInfo, void* dstPixels, size_t dstRowBytes, int srcX, int srcY);
  // Copies into the bitmap's pixels from (srcX, srcY).
  bool readPixels(const SkBitmap& dst, int srcX, int srcY);
  // Draws the surface's pixels on canvas with their top-left at (x, y), as drawImage does.
  void draw(SkCanvas* canvas, SkScalar x, SkScalar y, const SkSamplingOptions& sampling,
            const SkPaint* paint);

  // Implementation: frees pixels that came from the C heap.
  struct FreePixels
  {
    void operator()(uint8_t* pixels) const { std::free(pixels); }
  };
  // Implementation: the surface over pixels that stay valid while it lives (owned when storage holds them).
  SkSurface(const SkPixmap& pixmap, std::unique_ptr<uint8_t[], FreePixels> storage);

private:
  SkPixmap fPixmap;  // the pixels
  std::unique_ptr<uint8_t[], FreePixels> fStorage;
  std::unique_ptr<SkCanvas> fCanvas;
};

// Ways of making surfaces.
namespace SkSurfaces {

// A surface with its own zeroed (transparent) pixels; null for an empty size, more pixel bytes
// than 2^31 - 1 (Skia's limit), a side above 32767 (Cairo's), a format other than native 32-bit
// premultiplied, or when the memory cannot be had.
sk_sp<SkSurface> Raster(const SkImageInfo& info);
// A surface drawing into the caller's pixels, which must outlive it; null when pixels is null,
// the size is empty, rowBytes cannot hold a row (or is not a whole number of pixels) or the
// format is not native 32-bit premultiplied.
sk_sp<SkSurface> WrapPixels(const SkImageInfo& info, void* pixels, size_t rowBytes);

} // namespace SkSurfaces
