#pragma once

#include "include/core/SkData.h"
#include "include/core/SkPixmap.h"

// An immutable raster image in the native 32-bit premultiplied format.
class SkImage : public SkRefCnt
{
public:
  int width() const { return fPixmap.width(); }  // width in pixels
  int height() const { return fPixmap.height(); }  // height in pixels
  // The pixel format and size.
  const SkImageInfo& imageInfo() const { return fPixmap.info(); }
  // The bounds at the origin.
  SkIRect bounds() const { return fPixmap.info().bounds(); }
  // The alpha type.
  SkAlphaType alphaType() const { return fPixmap.alphaType(); }
  // Views the pixels; always possible for these raster images.
  bool peekPixels(SkPixmap* pixmap) const;
  // Copies the pixels that overlap dst from (srcX, srcY); false when nothing overlaps.
  bool readPixels(const SkPixmap& dst, int srcX, int srcY) const { return fPixmap.readPixels(dst, srcX, srcY); }
  // True for images made from encoded data, which Skia may decode again whenever they are drawn.
  bool isLazyGenerated() const { return fLazyGenerated; }
  // A raster version of the image: the image itself when it is raster, else a raster image of its pixels.
  sk_sp<SkImage> makeRasterImage() const;

protected:
  explicit SkImage(const SkPixmap& pixmap) : fPixmap(pixmap) {}  // an image of pixmap's pixels

  SkPixmap fPixmap;              // the pixels
  bool fLazyGenerated = false;   // made from encoded data
};

// Ways of making images.
namespace SkImages {

// Called when the pixels of a wrapped pixmap are no longer needed.
using RasterReleaseProc = void(const void* pixels, void* context);

// An image over pixmap's pixels without copying them (they must outlive the image; releaseProc,
// when not null, runs when the image goes). Null for an empty pixmap or a format other than
// native 32-bit with premultiplied or opaque alpha.
sk_sp<SkImage> RasterFromPixmap(const SkPixmap& pixmap, RasterReleaseProc releaseProc, void* releaseContext);
// An image with a copy of pixmap's pixels (converted to native premultiplied from the 32-bit
// formats); null for an empty or unsupported pixmap.
sk_sp<SkImage> RasterFromPixmapCopy(const SkPixmap& pixmap);
// An image over data's bytes, kept alive by the image; null when they are too few for info
// at rowBytes or the format is unsupported.
sk_sp<SkImage> RasterFromData(const SkImageInfo& info, sk_sp<SkData> pixels, size_t rowBytes);
// A lazily generated image of PNG or JPEG bytes; null for other or damaged data. Here the bytes
// are decoded at once, but the image is lazy as Skia's is: makeRasterImage gives the raster one.
sk_sp<SkImage> DeferredFromEncodedData(sk_sp<SkData> encoded);

} // namespace SkImages
