// A PNG file read back for inspection, with its pixels in editor units.
#pragma once

#include <cairo.h>

#include <string>

// One straight-alpha pixel, components 0 to 1.
struct Pixel
{
  double r, g, b, a;
};

// A decoded PNG at a known scale (device pixels per editor unit).
class PngImage
{
public:
  // Reads the file; Valid() tells whether it was a PNG.
  PngImage(const std::string& path, int scale);
  ~PngImage();
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;

  // True when the file was read.
  bool Valid() const { return mSurface != nullptr; }
  // Width in device pixels.
  int PixelWidth() const { return mWidth; }
  // Height in device pixels.
  int PixelHeight() const { return mHeight; }
  // Device pixels per editor unit.
  int Scale() const { return mScale; }
  // The pixel at device-pixel coordinates.
  Pixel At(int x, int y) const;
  // The pixel covering the editor-unit point (x, y).
  Pixel AtUnits(double x, double y) const;

private:
  cairo_surface_t* mSurface = nullptr;
  int mWidth = 0;
  int mHeight = 0;
  int mScale;
};

// Reads a whole file as bytes; empty when it cannot be read.
std::string FileBytes(const std::string& path);
