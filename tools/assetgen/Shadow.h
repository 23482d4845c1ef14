// Soft shadows: a shape drawn into an alpha mask, blurred, and painted in a colour.
#pragma once

#include "DrawingGeometry.h"
#include "Palette.h"

#include <cairo.h>

#include <functional>

namespace varnook_assetgen
{

// A blurred shadow of one shape.
class Shadow
{
public:
  // Draws `shape` (a path in editor units, filled) into a mask covering `area`,
  // moved by (dx, dy) and blurred over about `blur` units at the given scale.
  Shadow(const Box& area, int scale, const std::function<void(cairo_t*)>& shape, double dx, double dy, double blur);
  ~Shadow();
  Shadow(const Shadow&) = delete;
  Shadow& operator=(const Shadow&) = delete;

  // Paints the shadow in a colour, with its area moved by (x, y) units.
  void Paint(cairo_t* cr, const Rgba& colour, double x = 0.0, double y = 0.0) const;

private:
  Box mArea;
  cairo_surface_t* mMask = nullptr;
};

} // namespace varnook_assetgen
