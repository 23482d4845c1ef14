/*
 * Creates raster images over 32-bit premultiplied or opaque pixels, each wrapping a cairo ARGB32
 * image surface that draws directly from the same memory. The SkImages factories check or copy a
 * pixmap and pick the RasterImage constructor that matches who keeps the bytes alive: an owned
 * buffer, a ref-counted SkData, a caller release callback, or another image. Encoded PNG or JPEG
 * data is decoded at once by its signature, and the result is marked with setLazyGenerated. That
 * mark makes makeRasterImage wrap the image in a fresh RasterImage that shares its pixels, instead
 * of returning the same object.
 */
#include "include/core/SkImage.h"

#include "src/ImageDecoder.h"
#include "src/RasterImage.h"

#include <cstring>

namespace skstandin {

// Accepts only pixels cairo can wrap as ARGB32 without conversion: N32, premultiplied or opaque,
// within kMaxSide on each side, and with a row stride that fits the int stride cairo takes.
bool isDrawablePixmap(const SkPixmap& pixmap)
{
  const SkImageInfo& info = pixmap.info();
  return pixmap.addr() && !info.isEmpty() && info.colorType() == kN32_SkColorType &&
         (info.alphaType() == kPremul_SkAlphaType || info.alphaType() == kOpaque_SkAlphaType) &&
         info.validRowBytes(pixmap.rowBytes()) && info.width() <= kMaxSide && info.height() <= kMaxSide &&
         pixmap.rowBytes() <= size_t(INT32_MAX);
}

cairo_surface_t* makeCairoSurface(const SkPixmap& pixmap)
{
  // cairo does not copy the data, so the memory behind the pixmap must outlive the surface; the
  // constructors below hold that memory's owner or its release callback.
  return cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixmap.writable_addr()),
                                             CAIRO_FORMAT_ARGB32, pixmap.width(), pixmap.height(),
                                             int(pixmap.rowBytes()));
}

RasterImage::RasterImage(const SkPixmap& pixmap, std::unique_ptr<uint8_t[]> storage)
  : SkImage(pixmap), fStorage(std::move(storage)), fSurface(makeCairoSurface(pixmap))
{
}

RasterImage::RasterImage(const SkPixmap& pixmap, sk_sp<SkData> data)
  : SkImage(pixmap), fData(std::move(data)), fSurface(makeCairoSurface(pixmap))
{
}

RasterImage::RasterImage(const SkPixmap& pixmap, SkImages::RasterReleaseProc* proc, void* context)
  : SkImage(pixmap), fReleaseProc(proc), fReleaseContext(context), fSurface(makeCairoSurface(pixmap))
{
}

// Requires lazy to be a RasterImage; holding it in fLazy keeps its pixels alive for the shared
// pixmap.
RasterImage::RasterImage(sk_sp<SkImage> lazy)
  : SkImage(static_cast<const RasterImage&>(*lazy).fPixmap), fLazy(std::move(lazy)), fSurface(makeCairoSurface(fPixmap))
{
}

RasterImage::~RasterImage()
{
  // The surface is destroyed before the release callback runs, so cairo no longer references the
  // pixels when the caller frees them.
  cairo_surface_destroy(fSurface);
  if (fReleaseProc)
    fReleaseProc(fPixmap.addr(), fReleaseContext);
}

} // namespace skstandin

bool SkImage::peekPixels(SkPixmap* pixmap) const
{
  if (pixmap)
    *pixmap = fPixmap;
  return true;
}

sk_sp<SkImage> SkImage::makeRasterImage() const
{
  sk_sp<SkImage> self = sk_ref_sp(const_cast<SkImage*>(this));
  if (!fLazyGenerated)
    return self;
  return sk_make_sp<skstandin::RasterImage>(std::move(self));
}

namespace SkImages {

sk_sp<SkImage> RasterFromPixmap(const SkPixmap& pixmap, RasterReleaseProc releaseProc, void* releaseContext)
{
  if (!skstandin::isDrawablePixmap(pixmap))
    return nullptr;
  return sk_make_sp<skstandin::RasterImage>(pixmap, releaseProc, releaseContext);
}

sk_sp<SkImage> RasterFromPixmapCopy(const SkPixmap& pixmap)
{
  const SkImageInfo& from = pixmap.info();
  if (!pixmap.addr() || from.isEmpty() || from.width() > skstandin::kMaxSide || from.height() > skstandin::kMaxSide)
    return nullptr;
  const SkAlphaType at = from.alphaType() == kOpaque_SkAlphaType ? kOpaque_SkAlphaType : kPremul_SkAlphaType;
  const SkImageInfo info = SkImageInfo::Make(from.width(), from.height(), kN32_SkColorType, at);
  // A failed allocation returns null rather than throwing.
  std::unique_ptr<uint8_t[]> storage(new (std::nothrow) uint8_t[info.computeMinByteSize()]);
  if (!storage)
    return nullptr;
  const SkPixmap copy(info, storage.get(), info.minRowBytes());
  if (!pixmap.readPixels(copy, 0, 0))
    return nullptr;
  return sk_make_sp<skstandin::RasterImage>(copy, std::move(storage));
}

sk_sp<SkImage> RasterFromData(const SkImageInfo& info, sk_sp<SkData> pixels, size_t rowBytes)
{
  if (!pixels || !info.validRowBytes(rowBytes) || pixels->size() < info.computeByteSize(rowBytes))
    return nullptr;
  const SkPixmap pixmap(info, pixels->data(), rowBytes);
  if (!skstandin::isDrawablePixmap(pixmap))
    return nullptr;
  return sk_make_sp<skstandin::RasterImage>(pixmap, std::move(pixels));
}

sk_sp<SkImage> DeferredFromEncodedData(sk_sp<SkData> encoded)
{
  if (!encoded || encoded->size() < 4)
    return nullptr;
  const uint8_t* b = encoded->bytes();
  static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  sk_sp<SkImage> image;
  if (encoded->size() >= 8 && std::memcmp(b, kPngSignature, 8) == 0)
    image = skstandin::decodePng(b, encoded->size());
  else if (b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF)
    image = skstandin::decodeJpeg(b, encoded->size());
  if (image)
    static_cast<skstandin::RasterImage&>(*image).setLazyGenerated();
  return image;
}

} // namespace SkImages
