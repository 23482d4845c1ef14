/*
 * A raster drawing surface: a pixmap over pixel memory, a canvas that draws into that pixmap, and
 * operations to snapshot, read back and draw the pixels into another canvas. SkSurfaces::Raster
 * allocates zeroed memory that the surface owns and frees through FreePixels. WrapPixels points
 * the surface at caller memory that it does not own. Both accept only a non-empty N32
 * premultiplied info with each side within kMaxSide and at most INT32_MAX bytes. Snapshot, peek
 * and draw first pass the canvas through SkCanvasPriv::target; reads are answered by the canvas.
 */
#include "include/core/SkSurface.h"

#include "include/core/SkBitmap.h"
#include "include/core/SkCanvas.h"

#include "src/RasterImage.h"
#include "src/SkCanvasPriv.h"

#include <cstdint>
#include <cstdlib>

// The canvas is built over the same pixmap, so its drawing changes fPixmap's memory; fStorage is
// null when the pixels are wrapped.
SkSurface::SkSurface(const SkPixmap& pixmap, std::unique_ptr<uint8_t[], FreePixels> storage)
  : fPixmap(pixmap), fStorage(std::move(storage)), fCanvas(new SkCanvas(pixmap))
{
}

SkSurface::~SkSurface() = default;

SkCanvas* SkSurface::getCanvas() { return fCanvas.get(); }

sk_sp<SkImage> SkSurface::makeImageSnapshot()
{
  SkCanvasPriv::target(*fCanvas);
  // The image gets its own copy of the pixels, so drawing on the surface afterwards leaves the
  // snapshot unchanged.
  return SkImages::RasterFromPixmapCopy(fPixmap);
}

bool SkSurface::peekPixels(SkPixmap* pixmap)
{
  SkCanvasPriv::target(*fCanvas);
  // A null pixmap is allowed, and the answer is true either way.
  if (pixmap)
    *pixmap = fPixmap;
  return true;
}

bool SkSurface::readPixels(const SkPixmap& dst, int srcX, int srcY) { return fCanvas->readPixels(dst, srcX, srcY); }

bool SkSurface::readPixels(const SkImageInfo& dstInfo, void* dstPixels, size_t dstRowBytes, int srcX, int srcY)
{
  return fCanvas->readPixels(dstInfo, dstPixels, dstRowBytes, srcX, srcY);
}

bool SkSurface::readPixels(const SkBitmap& dst, int srcX, int srcY) { return fCanvas->readPixels(dst, srcX, srcY); }

void SkSurface::draw(SkCanvas* canvas, SkScalar x, SkScalar y, const SkSamplingOptions& sampling, const SkPaint* paint)
{
  if (!canvas)
    return;
  if (canvas == fCanvas.get())
  {
    // Drawing a surface into itself reads a copy.
    canvas->drawImage(makeImageSnapshot(), x, y, sampling, paint);
    return;
  }
  SkCanvasPriv::drawRaster(*canvas, SkCanvasPriv::target(*fCanvas), width(), height(), x, y, sampling, paint);
}

namespace SkSurfaces {

namespace {

bool isSurfaceInfo(const SkImageInfo& info)
{
  return !info.isEmpty() && info.colorType() == kN32_SkColorType && info.alphaType() == kPremul_SkAlphaType &&
         info.width() <= skstandin::kMaxSide && info.height() <= skstandin::kMaxSide;
}

} // namespace

sk_sp<SkSurface> Raster(const SkImageInfo& info)
{
  // Example: a 1000 x 1000 N32 info needs 4,000,000 bytes and passes, while a size over INT32_MAX
  // bytes is refused before anything is allocated.
  if (!isSurfaceInfo(info) || info.computeMinByteSize() > size_t(INT32_MAX))
    return nullptr;
  // Zeroed by the heap: large blocks come as untouched zero pages.
  std::unique_ptr<uint8_t[], SkSurface::FreePixels> storage(
    static_cast<uint8_t*>(std::calloc(info.computeMinByteSize(), 1)));
  if (!storage)
    return nullptr;
  const SkPixmap pixmap(info, storage.get(), info.minRowBytes());
  return sk_make_sp<SkSurface>(pixmap, std::move(storage));
}

sk_sp<SkSurface> WrapPixels(const SkImageInfo& info, void* pixels, size_t rowBytes)
{
  // rowBytes must suit the info's width, and the byte count is computed with the caller's row
  // stride rather than the minimum.
  if (!pixels || !isSurfaceInfo(info) || !info.validRowBytes(rowBytes) ||
      info.computeByteSize(rowBytes) > size_t(INT32_MAX))
    return nullptr;
  // No storage is passed, so the caller keeps ownership and must keep the pixels alive while the
  // surface uses them.
  return sk_make_sp<SkSurface>(SkPixmap(info, pixels, rowBytes), nullptr);
}

} // namespace SkSurfaces
