/*
 * Loads a PNG through cairo into an image surface and reads its pixels back as straight-alpha
 * components from 0 to 1. Pixels can be read by device pixel, or by an editor-unit point
 * multiplied by mScale. A failed load leaves mSurface null, which At checks and the destructor
 * skips.
 */
#include "PngImage.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

PngImage::PngImage(const std::string& path, int scale)
  : mScale(scale)
{
  cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS)
  {
    // On failure the error surface is freed and mSurface stays null, so Valid() is false and At
    // returns transparent.
    cairo_surface_destroy(s);
    return;
  }
  mSurface = s;
  mWidth = cairo_image_surface_get_width(s);
  mHeight = cairo_image_surface_get_height(s);
}

PngImage::~PngImage()
{
  if (mSurface)
    cairo_surface_destroy(mSurface);
}

Pixel PngImage::At(int x, int y) const
{
  if (!mSurface || x < 0 || y < 0 || x >= mWidth || y >= mHeight)
    return {0, 0, 0, 0};
  // Cairo keeps a pixel as one native-endian 32-bit ARGB word.
  const unsigned char* row = cairo_image_surface_get_data(mSurface) + y * cairo_image_surface_get_stride(mSurface);
  std::uint32_t argb;
  std::memcpy(&argb, row + 4 * x, sizeof argb);
  const double a = (argb >> 24) / 255.0;
  // A fully transparent pixel returns zeros here, so the un-premultiplying below never divides by
  // zero.
  if (a == 0.0)
    return {0, 0, 0, 0};
  // Cairo stores premultiplied alpha.
  return {((argb >> 16) & 0xFF) / 255.0 / a, ((argb >> 8) & 0xFF) / 255.0 / a, (argb & 0xFF) / 255.0 / a, a};
}

Pixel PngImage::AtUnits(double x, double y) const
{
  // Floor, not truncation: -0.2 at scale 2 becomes -1 and is rejected, where truncation would give
  // pixel 0.
  return At(static_cast<int>(std::floor(x * mScale)), static_cast<int>(std::floor(y * mScale)));
}

std::string FileBytes(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  // An unopened stream yields begin equal to end, so the result is empty.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
