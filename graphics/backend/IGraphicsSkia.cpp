/*
 * Draws on Skia into a raster surface that wraps a pixel buffer prefixed with a bitmap header.
 * Layers draw into their own raster surfaces. Paths are built in device space: points are mapped
 * by the user matrix when they are added, while the canvas carries the final matrix, which
 * combines the backing scale, the layer offset and the user matrix. SetClipRect relies on the
 * surface canvas having exactly one saved state, which ResizeDrawSurface and CreateLayerBitmap set
 * up. Bitmaps are decoded at load time into raster images. The constructor and destructor register
 * and unregister this object with the shared font cache under its lock.
 */
#include "IGraphicsSkia.h"

#include "BackendFontCache.h"
#include "SkiaPaint.h"

#include "ModuleResources.h"

#include "include/core/SkCanvas.h"
#include "include/core/SkData.h"
#include "include/core/SkMaskFilter.h"
#include "include/core/SkRRect.h"
#include "include/effects/SkDashPathEffect.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

namespace iplug::igraphics
{

namespace
{

SkRect ToSkRect(const Rect& r) { return SkRect::MakeLTRB(r.L, r.T, r.R, r.B); }

SkMatrix ToSkMatrix(const Transform2D& t)
{
  // SkMatrix::MakeAll takes its values row by row, so the first row is xx, xy, tx and the second
  // is yx, yy, ty.
  return SkMatrix::MakeAll(static_cast<float>(t.xx), static_cast<float>(t.xy), static_cast<float>(t.tx),
                           static_cast<float>(t.yx), static_cast<float>(t.yy), static_cast<float>(t.ty), 0.0f, 0.0f,
                           1.0f);
}

// Writes v in little-endian order, least significant byte first.
void PutLE32(uint8_t* p, uint32_t v)
{
  for (int i = 0; i < 4; i++)
    p[i] = static_cast<uint8_t>(v >> (8 * i));
}

constexpr SkSamplingOptions kLinearSampling{SkFilterMode::kLinear, SkMipmapMode::kNone};

// A bitmap of the encoded bytes decoded now into a raster image, so that drawing never decodes; null
// when they cannot be decoded.
APIBitmap* DecodeBitmap(sk_sp<SkData> encoded, int scale)
{
  // The deferred image is turned into a raster image at once, so drawing never waits on decoding,
  // and the encoded bytes are not needed afterwards.
  sk_sp<SkImage> lazy = SkImages::DeferredFromEncodedData(std::move(encoded));
  sk_sp<SkImage> image = lazy ? lazy->makeRasterImage() : nullptr;
  return image ? new IGraphicsSkia::Bitmap(std::move(image), scale) : nullptr;
}

} // namespace

IGraphicsSkia::Bitmap::Bitmap(sk_sp<SkImage> image, int scale)
  : APIBitmap(nullptr, image->width(), image->height(), static_cast<float>(scale), 1.0f)
{
  // APIBitmap is given the address of mStorage, so a Bitmap must stay where it is while it is in
  // use.
  mStorage.image = std::move(image);
  SetBitmap(&mStorage);
}

IGraphicsSkia::Bitmap::Bitmap(sk_sp<SkSurface> surface, int width, int height, float scale, float drawScale)
  : APIBitmap(nullptr, width, height, scale, drawScale)
{
  mStorage.isSurface = true;
  mStorage.surface = std::move(surface);
  SetBitmap(&mStorage);
}

IGraphicsSkia::Bitmap::~Bitmap()
{
  mStorage.surface.reset();
  mStorage.image.reset();
}

IGraphicsSkia::IGraphicsSkia(IGEditorDelegate& dlg, int w, int h, int fps, float scale)
  : IGraphics(dlg, w, h, fps, scale)
{
  mMainPath.setIsVolatile(true);
  // The user count of the shared cache is changed only while its guard is held, because several
  // graphics objects may share the cache.
  ResourceCache<BackendFont>::Guard lock(BackendFontCache());
  BackendFontCache().AddUser();
}

IGraphicsSkia::~IGraphicsSkia()
{
  {
    ResourceCache<BackendFont>::Guard lock(BackendFontCache());
    BackendFontCache().RemoveUser();
  }
  // The canvas belongs to the surface, so the pointer is cleared before the surface is released.
  mCanvas = nullptr;
  mSurface.reset();
}

void IGraphicsSkia::BeginFrame() { IGraphics::BeginFrame(); }

void IGraphicsSkia::OnViewReady() { ResizeDrawSurface(); }

void IGraphicsSkia::OnViewDestroyed() { RemoveAllControls(); }

void IGraphicsSkia::GetPresentSize(int& width, int& height) const
{
  // For example, a width of 301 at draw scale 1.5 gives trunc(451.5) = 451, which at screen scale
  // 1.25 gives trunc(563.75) = 563.
  width = static_cast<int>(std::trunc(std::trunc(Width() * GetDrawScale()) * ScreenScale()));
  height = static_cast<int>(std::trunc(std::trunc(Height() * GetDrawScale()) * ScreenScale()));
}

void IGraphicsSkia::ResizeDrawSurface()
{
  ActivateContext();
  // Unlike GetPresentSize, the outer rounding here goes up, so the surface is never smaller than
  // the presented size.
  const double w = std::ceil(std::trunc(Width() * GetDrawScale()) * ScreenScale());
  const double h = std::ceil(std::trunc(Height() * GetDrawScale()) * ScreenScale());
  mCanvas = nullptr;
  mSurface.reset();

  // A surface that is empty or whose buffer cannot be sized stays null and its
  // buffer empty: nothing is drawn and nothing is presented.
  const double bytes = w * h * 4.0 + kBitmapHeaderSize;
  if (w >= 1.0 && h >= 1.0 && bytes <= static_cast<double>(std::numeric_limits<int32_t>::max()))
  {
    const int pw = static_cast<int>(w);
    const int ph = static_cast<int>(h);
    if (uint8_t* buffer = mPixelBuffer.Resize(static_cast<int32_t>(bytes)))
    {
      // A rebuilt surface starts transparent rather than showing what the buffer held before.
      std::memset(buffer, 0, static_cast<size_t>(bytes));
      // The header fields follow the Windows DIB header layout: size, width, height, planes and
      // bit count. A negative height marks rows stored top to bottom.
      PutLE32(buffer, kBitmapHeaderSize);
      PutLE32(buffer + 4, static_cast<uint32_t>(pw));
      PutLE32(buffer + 8, static_cast<uint32_t>(-ph));
      buffer[12] = 1;  // planes
      buffer[14] = 32; // bits per pixel
      const SkImageInfo info = SkImageInfo::Make(pw, ph, kBGRA_8888_SkColorType, kPremul_SkAlphaType);
      // Rows are packed at 4 bytes per pixel with no padding, so the pixels take exactly w * h * 4
      // bytes after the header.
      mSurface = SkSurfaces::WrapPixels(info, buffer + kBitmapHeaderSize, static_cast<size_t>(pw) * 4);
    }
  }
  if (mSurface)
  {
    mCanvas = mSurface->getCanvas();
    // This single saved state is what SetClipRect restores to and saves again for each clip.
    mCanvas->save();
  }
  else
    mPixelBuffer.Resize(0);
  // The current transform is reapplied, because the new canvas starts with the identity matrix.
  PathSetTransform(mTransform);
  DeactivateContext();
}

void IGraphicsSkia::SelectDrawTarget()
{
  if (mLayers.empty())
  {
    mCanvas = mSurface ? mSurface->getCanvas() : nullptr;
    return;
  }
  // Drawing goes to the innermost layer. A layer without a surface leaves no canvas, so draws are
  // skipped.
  const auto* bitmap = static_cast<const Bitmap*>(mLayers.back()->GetAPIBitmap());
  mCanvas = bitmap && bitmap->GetStorage().surface ? bitmap->GetStorage().surface->getCanvas() : nullptr;
}

void IGraphicsSkia::PathSetTransform(const Transform2D& transform)
{
  mMatrix = ToSkMatrix(transform);
  const float b = GetBackingScale();
  float left = 0.0f, top = 0.0f;
  if (!mLayers.empty())
  {
    left = mLayers.back()->Bounds().L;
    top = mLayers.back()->Bounds().T;
  }
  // Clips are set in editor units scaled to backing pixels and shifted by the layer's origin,
  // without the user transform.
  mClipMatrix = SkMatrix::Scale(b, b);
  mClipMatrix.preTranslate(-left, -top);
  mFinalMatrix = SkMatrix::Concat(mClipMatrix, mMatrix);
  if (mCanvas)
    mCanvas->setMatrix(mFinalMatrix);
}

void IGraphicsSkia::SetClipRect(const Rect& r)
{
  if (!mCanvas)
    return;
  // Returning to the single base save drops the previous clip, so clips replace each other instead
  // of intersecting.
  mCanvas->restoreToCount(1);
  mCanvas->save();
  mCanvas->setMatrix(mClipMatrix);
  mCanvas->clipRect(ToSkRect(r), false);
  mCanvas->setMatrix(mFinalMatrix);
}

void IGraphicsSkia::PathClear() { mMainPath.rewind(); }

void IGraphicsSkia::PathClose() { mMainPath.close(); }

// Points are mapped by the user matrix as they are added, so a path keeps its shape if the
// transform changes before it is drawn.
void IGraphicsSkia::PathMoveTo(float x, float y) { mMainPath.moveTo(mMatrix.mapXY(x, y)); }

void IGraphicsSkia::PathLineTo(float x, float y) { mMainPath.lineTo(mMatrix.mapXY(x, y)); }

void IGraphicsSkia::PathCubicTo(float c1x, float c1y, float c2x, float c2y, float x2, float y2)
{
  const SkPoint c1 = mMatrix.mapXY(c1x, c1y);
  const SkPoint c2 = mMatrix.mapXY(c2x, c2y);
  const SkPoint end = mMatrix.mapXY(x2, y2);
  mMainPath.cubicTo(c1.fX, c1.fY, c2.fX, c2.fY, end.fX, end.fY);
}

void IGraphicsSkia::PathQuadTo(float cx, float cy, float x2, float y2)
{
  const SkPoint c = mMatrix.mapXY(cx, cy);
  const SkPoint end = mMatrix.mapXY(x2, y2);
  mMainPath.quadTo(c.fX, c.fY, end.fX, end.fY);
}

void IGraphicsSkia::PathArc(float cx, float cy, float r, float a1, float a2, int winding)
{
  SkPath arc;
  const float span = a2 - a1;
  // A span of a full turn or more becomes a circle appended as a new contour, without joining the
  // current point.
  if (span >= 360.0f || span <= -360.0f)
  {
    arc.addCircle(cx, cy, r, SkPathDirection::kCW);
    mMainPath.addPath(arc, mMatrix, SkPath::kAppend_AddPathMode);
    return;
  }
  float sweep = span;
  // A non-zero winding forces a negative sweep, and zero forces a positive one. For example, a1 =
  // 0, a2 = 90 with winding 1 gives 90 - 360 = -270.
  if (winding != 0)
    while (sweep > 0.0f)
      sweep -= 360.0f;
  else
    while (sweep < 0.0f)
      sweep += 360.0f;
  // Subtracting 90 degrees makes angle 0 point up instead of along Skia's positive x axis.
  arc.addArc(SkRect::MakeLTRB(cx - r, cy - r, cx + r, cy + r), a1 - 90.0f, sweep);
  // Extend mode joins the arc to the path's current point with a line.
  mMainPath.addPath(arc, mMatrix, SkPath::kExtend_AddPathMode);
}

void IGraphicsSkia::DrawPath(const SkPaint& paint, bool preserve)
{
  if (mCanvas)
  {
    SkMatrix inverse;
    // The path already holds points mapped by mMatrix, and the canvas applies it again through
    // mFinalMatrix, so the inverse is applied first. A matrix that cannot be inverted draws the
    // path as stored.
    if (!mMatrix.isIdentity() && mMatrix.invert(&inverse))
      mCanvas->drawPath(mMainPath.makeTransform(inverse), paint);
    else
      mCanvas->drawPath(mMainPath, paint);
  }
  if (!preserve)
    mMainPath.rewind();
}

void IGraphicsSkia::PathFill(const Pattern& pattern, const FillOptions& options, const BlendSpec* blend)
{
  SkPaint paint = SkiaPaint(pattern, blend);
  paint.setStyle(SkPaint::kFill_Style);
  // A non-zero fill rule selects even-odd filling. Zero selects non-zero winding.
  mMainPath.setFillType(options.fillRule != 0 ? SkPathFillType::kEvenOdd : SkPathFillType::kWinding);
  DrawPath(paint, options.preserve);
}

void IGraphicsSkia::PathStroke(const Pattern& pattern, float thickness, const StrokeOptions& options,
                               const BlendSpec* blend)
{
  SkPaint paint = SkiaPaint(pattern, blend);
  paint.setStyle(SkPaint::kStroke_Style);
  switch (options.cap)
  {
    case 0: paint.setStrokeCap(SkPaint::kButt_Cap); break;
    case 1: paint.setStrokeCap(SkPaint::kRound_Cap); break;
    case 2: paint.setStrokeCap(SkPaint::kSquare_Cap); break;
    default: break;
  }
  switch (options.join)
  {
    case 0: paint.setStrokeJoin(SkPaint::kMiter_Join); break;
    case 1: paint.setStrokeJoin(SkPaint::kRound_Join); break;
    case 2: paint.setStrokeJoin(SkPaint::kBevel_Join); break;
    default: break;
  }
  paint.setStrokeWidth(thickness);
  paint.setStrokeMiter(options.miterLimit);

  // At most 8 dash entries are used. An odd count is doubled, so 16 slots always suffice, for
  // example {4, 2, 1} becomes 4, 2, 1, 4, 2, 1.
  const int n = std::clamp(options.dash.count, 0, 8);
  if (n > 0)
  {
    // An odd pattern is repeated once so that dashes and gaps alternate.
    SkScalar intervals[16];
    const int count = (n % 2 == 1) ? 2 * n : n;
    for (int i = 0; i < count; i++)
      intervals[i] = options.dash.array[i % n];
    paint.setPathEffect(SkDashPathEffect::Make(intervals, count, options.dash.offset));
  }
  DrawPath(paint, options.preserve);
}

void IGraphicsSkia::DrawBitmap(const BitmapRef& bitmap, const Rect& dest, int srcX, int srcY, const BlendSpec* blend)
{
  const auto* backend = static_cast<const Bitmap*>(bitmap.bitmap);
  if (!backend || !mCanvas)
    return;
  SkPaint paint;
  paint.setAntiAlias(true);
  paint.setBlendMode(SkiaBlendMode(blend));
  paint.setAlpha(static_cast<U8CPU>(SkiaWeightedAlpha(255, blend)));

  // c converts editor units to the bitmap's pixels. The canvas is scaled down by c and then
  // shifted by the source offset in pixels.
  const float c = backend->GetScale() * backend->GetDrawScale();
  mCanvas->save();
  mCanvas->clipRect(ToSkRect(dest), false);
  mCanvas->translate(dest.L, dest.T);
  mCanvas->scale(1.0f / c, 1.0f / c);
  mCanvas->translate(-static_cast<float>(srcX) * c, -static_cast<float>(srcY) * c);
  const Bitmap::Storage& storage = backend->GetStorage();
  if (storage.isSurface && storage.surface)
    storage.surface->draw(mCanvas, 0.0f, 0.0f, kLinearSampling, &paint);
  else if (storage.image)
  {
    // Only the image's part behind dest is sampled, so that a frame of a filmstrip drawn at another
    // scale never shows the edge of its neighbour.
    const SkRect part = SkRect::MakeXYWH(static_cast<float>(srcX) * c, static_cast<float>(srcY) * c, dest.W() * c,
                                         dest.H() * c);
    // The strict constraint keeps linear filtering from reading pixels outside the part.
    mCanvas->drawImageRect(storage.image, part, part, kLinearSampling, &paint, SkCanvas::kStrict_SrcRectConstraint);
  }
  mCanvas->restore();
}

Colour IGraphicsSkia::GetPixel(int x, int y)
{
  // Pixels outside the current target are transparent; they are never read.
  const SkSurface* target = mSurface.get();
  // Inside a layer, pixels come from the layer's surface, so the bounds check uses the layer's
  // size.
  if (!mLayers.empty())
  {
    const auto* bitmap = static_cast<const Bitmap*>(mLayers.back()->GetAPIBitmap());
    target = bitmap ? bitmap->GetStorage().surface.get() : nullptr;
  }
  uint32_t pixel = 0;
  if (!mCanvas || !target || x < 0 || y < 0 || x >= target->width() || y >= target->height() ||
      !mCanvas->readPixels(SkImageInfo::MakeN32Premul(1, 1), &pixel, sizeof(pixel), x, y))
    return COLOR_TRANSPARENT;
  // The stored pixel is premultiplied and is converted back to straight alpha.
  const SkColor c = SkUnPreMultiply(pixel);
  return Colour{static_cast<int32_t>(SkColorGetA(c)), static_cast<int32_t>(SkColorGetR(c)),
                static_cast<int32_t>(SkColorGetG(c)), static_cast<int32_t>(SkColorGetB(c))};
}

bool IGraphicsSkia::IsBitmapExtensionSupported(const char* ext)
{
  if (!ext)
    return false;
  // The lower-cased copy holds at most 31 characters.
  char lower[32] = {};
  // Only the first 31 characters are compared, and the buffer stays NUL-terminated.
  for (size_t i = 0; i < sizeof(lower) - 1 && ext[i] != '\0'; i++)
    lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(ext[i])));
  // A substring test, so any extension containing one of these names is accepted.
  return std::strstr(lower, "png") || std::strstr(lower, "jpg") || std::strstr(lower, "jpeg");
}

void IGraphicsSkia::DrawFastDropShadow(const Rect& innerBounds, const Rect& /*outerBounds*/, float xyDrop,
                                       float roundness, float blur, const BlendSpec* blend)
{
  if (!mCanvas)
    return;
  // Only the inner bounds, shifted by the drop on both axes, shape the shadow.
  const Rect moved{innerBounds.L + xyDrop, innerBounds.T + xyDrop, innerBounds.R + xyDrop, innerBounds.B + xyDrop};
  // The shadow is black at alpha 128, before the blend's weighting.
  SkPaint paint = SkiaPaint(Pattern(Colour{128, 0, 0, 0}), blend);
  paint.setStyle(SkPaint::kFill_Style);
  // The blur is halved to give the mask filter's sigma. A blur of 0 or less draws a hard-edged
  // shadow.
  const float sigma = blur * 0.5f;
  if (sigma > 0.0f)
    paint.setMaskFilter(SkMaskFilter::MakeBlur(kSolid_SkBlurStyle, sigma, true));
  mCanvas->drawRRect(SkRRect::MakeRectXY(ToSkRect(moved), roundness, roundness), paint);
}

void IGraphicsSkia::GetLayerPixels(Layer& layer, HeapBuffer& data)
{
  const auto* bitmap = static_cast<const Bitmap*>(layer.GetAPIBitmap());
  if (!bitmap || !bitmap->GetStorage().surface)
    return;
  const int width = bitmap->GetWidth();
  const int height = bitmap->GetHeight();
  // Rows are padded to a multiple of 8 pixels. For example, a width of 10 gives 16 * 4 = 64 bytes
  // per row.
  const int64_t rowBytes = static_cast<int64_t>((width + 7) & ~7) * 4;
  const int64_t size = rowBytes * height;
  if (width <= 0 || height <= 0 || size > std::numeric_limits<int32_t>::max())
    return;
  if (!data.Resize(static_cast<int32_t>(size)))
    return;
  bitmap->GetStorage().surface->readPixels(SkImageInfo::MakeN32Premul(width, height), data.Get(),
                                           static_cast<size_t>(rowBytes), 0, 0);
}

void IGraphicsSkia::DrawLayerShadow(const Layer& layer, const HeapBuffer& mask, const ShadowSpec& shadow)
{
  const auto* bitmap = static_cast<const Bitmap*>(layer.GetAPIBitmap());
  if (!bitmap || !bitmap->GetStorage().surface)
    return;
  SkSurface& surface = *bitmap->GetStorage().surface;
  SkCanvas* canvas = surface.getCanvas();
  const float c = bitmap->GetScale() * bitmap->GetDrawScale();
  const int width = bitmap->GetWidth();
  const size_t rowBytes = static_cast<size_t>((width + 7) & ~7) * 4;
  // The mask is read with the same padded row length that GetLayerPixels writes.
  const SkPixmap maskPixels(SkImageInfo::MakeN32Premul(width, bitmap->GetHeight()), mask.Get(), rowBytes);
  // A mask buffer smaller than this layer's padded pixels is rejected before any drawing.
  if (static_cast<size_t>(mask.GetSize()) < maskPixels.info().computeByteSize(rowBytes))
    return;
  sk_sp<SkImage> maskImage = SkImages::RasterFromPixmap(maskPixels, nullptr, nullptr);
  if (!maskImage)
    return;

  // The layer's content is snapshotted before it is cleared, so it can be drawn back over the
  // shadow.
  sk_sp<SkImage> foreground = shadow.drawForeground ? surface.makeImageSnapshot() : nullptr;
  canvas->clear(SK_ColorTRANSPARENT);
  canvas->setMatrix(SkMatrix::I());
  // The mask is placed in pixel space, with the offset converted from editor units by c.
  canvas->drawImage(maskImage, shadow.xOffset * c, shadow.yOffset * c, SkSamplingOptions());
  SkMatrix m = SkMatrix::Scale(c, c);
  m.preTranslate(-layer.Bounds().L, -layer.Bounds().T);
  // The pattern is painted in the layer's editor coordinates.
  canvas->setMatrix(m);

  const BlendSpec weight{kBlendDefault, std::clamp(shadow.opacity, 0.0f, 1.0f)};
  SkPaint paint = SkiaPaint(shadow.pattern, &weight);
  // SrcIn keeps the pattern only where the mask has alpha, which tints the mask with the shadow
  // pattern.
  paint.setBlendMode(SkBlendMode::kSrcIn);
  canvas->drawPaint(paint);
  if (foreground)
  {
    canvas->setMatrix(SkMatrix::I());
    canvas->drawImage(foreground, 0.0f, 0.0f, SkSamplingOptions());
  }
}

APIBitmap* IGraphicsSkia::CreateLayerBitmap(int width, int height, float scale, double drawScale, bool /*cacheable*/)
{
  // Layers are plain raster surfaces, and the cacheable flag is not used.
  sk_sp<SkSurface> surface = SkSurfaces::Raster(SkImageInfo::MakeN32Premul(width, height));
  if (!surface)
    return nullptr;
  // This save gives a layer canvas the base state that SetClipRect restores to.
  surface->getCanvas()->save();
  return new Bitmap(std::move(surface), width, height, scale, static_cast<float>(drawScale));
}

APIBitmap* IGraphicsSkia::CreateBitmapFromMemory(const char* /*name*/, const void* data, int dataSize, int scale)
{
  if (!data || dataSize <= 0)
    return nullptr;
  // The bytes are wrapped without copying, which works because DecodeBitmap finishes decoding
  // before returning.
  return DecodeBitmap(SkData::MakeWithoutCopy(data, static_cast<size_t>(dataSize)), scale);
}

APIBitmap* IGraphicsSkia::CreateBitmapFromLocation(const char* fileNameOrResID, int scale,
                                                   EResourceLocation location, const char* ext)
{
  if (!fileNameOrResID)
    return nullptr;
  // Resource images are loaded from the module's embedded resources, using the extension as the
  // resource type.
  if (location == kWinBinary)
  {
    int size = 0;
    const void* bytes = LoadModuleResource(fileNameOrResID, ext ? ext : "",
                                           static_cast<HMODULE>(GetInstanceHandle()), size);
    return CreateBitmapFromMemory(fileNameOrResID, bytes, size, scale);
  }
  // Any other location is read as a file path.
  sk_sp<SkData> data = SkData::MakeFromFileName(fileNameOrResID);
  return data ? DecodeBitmap(std::move(data), scale) : nullptr;
}

} // namespace iplug::igraphics
