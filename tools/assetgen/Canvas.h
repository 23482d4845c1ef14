// An image being drawn: a Cairo raster surface whose pixels are the editor
// units times the image's scale, drawn on in editor units.
#pragma once

#include "Palette.h"

#include <cairo.h>

#include <string>

namespace varnook_assetgen
{

// One ARGB image at a whole-number scale.
class Canvas
{
public:
  // A transparent image of width x height editor units at the given scale.
  Canvas(int width, int height, int scale);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // The context, in editor units.
  cairo_t* Context() const { return mCr; }
  // Device pixels per editor unit.
  int Scale() const { return mScale; }

  // Moves x to the nearest device-pixel edge.
  double SnapEdge(double x) const;
  // Moves x to the nearest device-pixel centre at scale 1 (half units), so a
  // line one unit wide covers whole pixels at every scale.
  double SnapLine(double x) const;

  // Writes the image as PNG; false when that failed.
  bool WritePng(const std::string& path) const;

private:
  int mScale;
  cairo_surface_t* mSurface = nullptr;
  cairo_t* mCr = nullptr;
};

// Sets a solid colour as the source.
void SetColour(cairo_t* cr, const Rgba& colour);
// Adds a colour stop to a gradient.
void AddStop(cairo_pattern_t* pattern, double offset, const Rgba& colour);
// Mixes two colours: t = 0 gives a, t = 1 gives b.
Rgba Mix(const Rgba& a, const Rgba& b, double t);
// Adds a rounded rectangle to the current path.
void RoundedRect(cairo_t* cr, double left, double top, double right, double bottom, double radius);
// Strokes the current path one unit wide, dark at top and light at bottom, so that the shape
// reads as set into the panel; shade and light are the two ends' opacities.
void StrokeRecessedEdge(cairo_t* cr, double top, double bottom, double shade, double light);

} // namespace varnook_assetgen
