/*
 * Reads, converts and fills 32-bit pixels in BGRA or RGBA order, premultiplied or not, and
 * allocates owned pixels for SkBitmap. convert reorders a pixel to BGRA, changes premultiplication
 * only when the two alpha types differ, then reorders it to the target. getColor, readPixels and
 * erase check their inputs with readable first. Each of them uses convert, with a one-pixel
 * unpremultiplied BGRA info where an SkColor is involved.
 */
#include "include/core/SkBitmap.h"
#include "include/core/SkPixmap.h"

#include "src/PixelUtils.h"

#include <algorithm>
#include <cstring>

SkPMColor SkPreMultiplyColor(SkColor c) { return skstandin::premultiply(c); }

SkColor SkUnPreMultiply(SkPMColor c) { return skstandin::unpremultiply(c); }

namespace {

bool is32Bit(SkColorType ct) { return ct == kBGRA_8888_SkColorType || ct == kRGBA_8888_SkColorType; }

bool readable(const SkPixmap& pm)
{
  // An unknown alpha type is refused, since convert could not tell whether to premultiply.
  return pm.addr() && !pm.info().isEmpty() && pm.info().validRowBytes(pm.rowBytes()) &&
         pm.alphaType() != kUnknown_SkAlphaType;
}

// Converts a pixel between two 32-bit formats through an unpremultiplied colour when needed.
uint32_t convert(uint32_t p, const SkImageInfo& from, const SkImageInfo& to)
{
  // Swaps the lowest and third bytes: 0x11223344 becomes 0x11443322.
  auto swapRB = [](uint32_t v) { return (v & 0xFF00FF00u) | ((v >> 16) & 0xFF) | ((v & 0xFF) << 16); };
  if (from.colorType() == kRGBA_8888_SkColorType)
    p = swapRB(p);
  // Only unpremul is treated as unpremultiplied; opaque counts as premultiplied.
  const bool fromPremul = from.alphaType() != kUnpremul_SkAlphaType;
  const bool toPremul = to.alphaType() != kUnpremul_SkAlphaType;
  if (fromPremul && !toPremul)
    p = skstandin::unpremultiply(p);
  else if (!fromPremul && toPremul)
    p = skstandin::premultiply(p);
  if (to.colorType() == kRGBA_8888_SkColorType)
    p = swapRB(p);
  return p;
}

} // namespace

SkColor SkPixmap::getColor(int x, int y) const
{
  if (!readable(*this) || x < 0 || y < 0 || x >= width() || y >= height())
    return SK_ColorTRANSPARENT;
  // Alpha-only pixels return their alpha with black colour channels.
  if (colorType() == kAlpha_8_SkColorType)
    return SkColorSetARGB(*static_cast<const uint8_t*>(addr(x, y)), 0, 0, 0);
  SkImageInfo unpremulBGRA = SkImageInfo::Make(1, 1, kBGRA_8888_SkColorType, kUnpremul_SkAlphaType);
  uint32_t p;
  std::memcpy(&p, addr(x, y), 4);
  return convert(p, fInfo, unpremulBGRA);
}

bool SkPixmap::readPixels(const SkPixmap& dst, int srcX, int srcY) const
{
  if (!readable(*this) || !readable(dst) || !is32Bit(colorType()) || !is32Bit(dst.colorType()))
    return false;
  // The source window is dst's size placed at (srcX, srcY) and clipped; with srcX = -2, copying
  // starts at source column 0 and writes into dst column 2.
  SkIRect src = SkIRect::MakeXYWH(srcX, srcY, dst.width(), dst.height());
  if (!src.intersect(fInfo.bounds()))
    return false;
  // When the order is the same and the alpha matches, or either side is opaque, rows are copied as
  // raw bytes.
  const bool same = fInfo.colorType() == dst.colorType() &&
                    (fInfo.alphaType() == dst.alphaType() || fInfo.alphaType() == kOpaque_SkAlphaType ||
                     dst.alphaType() == kOpaque_SkAlphaType);
  for (int y = src.fTop; y < src.fBottom; ++y)
  {
    const auto* from = static_cast<const uint8_t*>(addr(src.fLeft, y));
    auto* to = static_cast<uint8_t*>(dst.writable_addr()) + size_t(y - srcY) * dst.rowBytes() +
               size_t(src.fLeft - srcX) * 4;
    if (same)
    {
      std::memcpy(to, from, size_t(src.width()) * 4);
      continue;
    }
    for (int x = 0; x < src.width(); ++x)
    {
      uint32_t p;
      std::memcpy(&p, from + size_t(x) * 4, 4);
      p = convert(p, fInfo, dst.info());
      std::memcpy(to + size_t(x) * 4, &p, 4);
    }
  }
  return true;
}

bool SkPixmap::erase(SkColor color) const
{
  if (!readable(*this) || !is32Bit(colorType()))
    return false;
  SkImageInfo unpremulBGRA = SkImageInfo::Make(1, 1, kBGRA_8888_SkColorType, kUnpremul_SkAlphaType);
  // The colour is converted once, and the same word is written to every pixel.
  const uint32_t p = convert(color, unpremulBGRA, fInfo);
  for (int y = 0; y < height(); ++y)
  {
    auto* row = static_cast<uint8_t*>(writable_addr()) + size_t(y) * fRowBytes;
    for (int x = 0; x < width(); ++x)
      std::memcpy(row + size_t(x) * 4, &p, 4);
  }
  return true;
}

bool SkBitmap::tryAllocPixels(const SkImageInfo& info)
{
  fStorage.clear();
  // Cleared first so that any failure leaves the bitmap without pixels.
  fPixmap.reset();
  // Refuse sizes whose pixel count could not be addressed sensibly (over 2^28 pixels).
  constexpr int64_t kMaxPixels = int64_t(1) << 28;
  // 20000 by 20000 is 400,000,000 pixels, above 2^28 = 268,435,456, so it is refused.
  if (info.isEmpty() || info.bytesPerPixel() == 0 || int64_t(info.width()) * info.height() > kMaxPixels)
    return false;
  // New pixels start zeroed, which is transparent in every 32-bit format here.
  fStorage.assign(info.computeMinByteSize(), 0);
  fPixmap.reset(info, fStorage.data(), info.minRowBytes());
  return true;
}

void SkBitmap::allocN32Pixels(int width, int height, bool isOpaque)
{
  allocPixels(SkImageInfo::Make(width, height, kN32_SkColorType, isOpaque ? kOpaque_SkAlphaType : kPremul_SkAlphaType));
}
