#pragma once

#include "include/core/SkImage.h"

#include <cairo.h>

#include <memory>

namespace skstandin {

// The one kind of SkImage here: native premultiplied pixels, held by the image (storage or data)
// or borrowed with a release procedure, and the Cairo surface over them made once for drawing.
class RasterImage final : public SkImage
{
public:
  // Takes owned storage holding pixmap's pixels.
  RasterImage(const SkPixmap& pixmap, std::unique_ptr<uint8_t[]> storage);
  // Keeps data alive, which holds pixmap's pixels.
  RasterImage(const SkPixmap& pixmap, sk_sp<SkData> data);
  // Borrows pixmap's pixels; proc (when not null) runs with context when the image goes.
  RasterImage(const SkPixmap& pixmap, SkImages::RasterReleaseProc* proc, void* context);
  // A raster image over the pixels of a lazily generated one, which it keeps alive.
  explicit RasterImage(sk_sp<SkImage> lazy);
  ~RasterImage() override;

  // Marks the image as generated from encoded data.
  void setLazyGenerated() { fLazyGenerated = true; }

  // The Cairo surface over the pixels, for use as a drawing source.
  cairo_surface_t* cairoSurface() const { return fSurface; }

private:
  std::unique_ptr<uint8_t[]> fStorage;
  sk_sp<SkData> fData;
  sk_sp<SkImage> fLazy;
  SkImages::RasterReleaseProc* fReleaseProc = nullptr;
  void* fReleaseContext = nullptr;
  cairo_surface_t* fSurface;
};

// True for pixmaps that Cairo can use directly: native 32-bit, premultiplied or opaque, with a
// row stride of whole pixels, within Cairo's size limit.
bool isDrawablePixmap(const SkPixmap& pixmap);

// A Cairo surface over pixmap's pixels (pixmap must be drawable).
cairo_surface_t* makeCairoSurface(const SkPixmap& pixmap);

// Largest side Cairo's image surfaces accept.
constexpr int kMaxSide = 32767;

} // namespace skstandin
