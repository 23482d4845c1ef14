#pragma once

#include "include/core/SkCanvas.h"
#include "include/core/SkSurface.h"

#include "PngDump.h"

#include <ostream>
#include <string>

namespace skiatest {

// A premultiplied pixel's channels, 0 to 255.
struct Premul
{
  int a = 0;
  int r = 0;
  int g = 0;
  int b = 0;

  friend bool operator==(const Premul&, const Premul&) = default;
};

std::ostream& operator<<(std::ostream& os, const Premul& p);

// True when every channel of a and b differs by at most tolerance.
bool Near(const Premul& a, const Premul& b, int tolerance);

// The premultiplied pixel at (x, y) of native 32-bit pixels (transparent outside).
Premul PixelAt(const SkPixmap& pixels, int x, int y);

// The bounds of the pixels whose alpha is above threshold (empty when there are none).
SkIRect InkBounds(const SkPixmap& pixels, int threshold = 0);

// A transparent raster surface of the given size for one test, with its canvas and pixels;
// the pixels are written as a PNG when the test fails (tagged, when a test has several).
class TestRaster
{
public:
  TestRaster(int width, int height, std::string tag = {});

  SkCanvas& canvas() { return *fSurface->getCanvas(); }
  SkSurface& surface() { return *fSurface; }
  const SkPixmap& pixels() const { return fPixels; }
  // The premultiplied pixel at (x, y).
  Premul at(int x, int y) const { return PixelAt(fPixels, x, y); }
  // The alpha at (x, y).
  int alphaAt(int x, int y) const { return at(x, y).a; }

private:
  sk_sp<SkSurface> fSurface;
  SkPixmap fPixels;
  DumpOnFailure fDump;
};

} // namespace skiatest
