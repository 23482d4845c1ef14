/*
 * Reads 32-bit pixels as premultiplied channels, finds the bounds of inked pixels, and builds the
 * per-test raster that owns a surface, a view of its pixels and a watcher that dumps them when the
 * test fails.
 */
#include "PixelProbe.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace skiatest {

std::ostream& operator<<(std::ostream& os, const Premul& p)
{
  return os << "{a " << p.a << ", r " << p.r << ", g " << p.g << ", b " << p.b << "}";
}

bool Near(const Premul& a, const Premul& b, int tolerance)
{
  return std::abs(a.a - b.a) <= tolerance && std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

Premul PixelAt(const SkPixmap& pixels, int x, int y)
{
  // No pixels or a point outside the pixmap answers the transparent pixel instead of reading
  // memory.
  if (!pixels.addr() || x < 0 || y < 0 || x >= pixels.width() || y >= pixels.height())
    return {};
  uint32_t p;
  std::memcpy(&p, pixels.addr(x, y), 4);
  // Alpha comes from the top byte of the 32-bit value, then red, green and blue, so 0xFF800000
  // gives {255, 128, 0, 0}.
  return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
}

SkIRect InkBounds(const SkPixmap& pixels, int threshold)
{
  // Starts inverted so the first inked pixel sets every edge; one inked pixel at (3, 2) ends as
  // {3, 2, 4, 3}, and none leaves it empty.
  SkIRect r{pixels.width(), pixels.height(), 0, 0};
  for (int y = 0; y < pixels.height(); ++y)
    for (int x = 0; x < pixels.width(); ++x)
      if (PixelAt(pixels, x, y).a > threshold)
      {
        r.fLeft = std::min(r.fLeft, x);
        r.fTop = std::min(r.fTop, y);
        r.fRight = std::max(r.fRight, x + 1);
        r.fBottom = std::max(r.fBottom, y + 1);
      }
  return r.isEmpty() ? SkIRect{} : r;
}

namespace {

sk_sp<SkSurface> makeSurface(int width, int height)
{
  sk_sp<SkSurface> surface = SkSurfaces::Raster(SkImageInfo::MakeN32Premul(width, height));
  // Aborts instead of returning null, since every caller dereferences the surface.
  if (!surface)
    std::abort();
  return surface;
}

SkPixmap pixelsOf(SkSurface& surface)
{
  SkPixmap pixmap;
  surface.peekPixels(&pixmap);
  return pixmap;
}

} // namespace

// Relies on the members' declaration order: the pixels come from the surface and the watcher from
// the pixels, and the watcher, declared last, goes first while the pixels are still live.
TestRaster::TestRaster(int width, int height, std::string tag)
  : fSurface(makeSurface(width, height)), fPixels(pixelsOf(*fSurface)), fDump(fPixels, std::move(tag))
{
}

} // namespace skiatest
