/*
 * Owns a Cairo ARGB image surface sized in device pixels, and a context whose device scale lets
 * callers draw in editor units. Both are made in the constructor and destroyed in the destructor,
 * context first. Free helpers set colours, add gradient stops, blend colours, build
 * rounded-rectangle paths and stroke a recessed edge.
 */
#include "Canvas.h"

#include <cmath>

namespace varnook_assetgen
{

Canvas::Canvas(int width, int height, int scale)
  : mScale(scale)
{
  // 600 x 350 units at scale 2 gives 1200 x 700 pixels; the device scale then maps each unit to 2
  // pixels.
  mSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale, height * scale);
  cairo_surface_set_device_scale(mSurface, scale, scale);
  mCr = cairo_create(mSurface);
  cairo_set_antialias(mCr, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas()
{
  cairo_destroy(mCr);
  cairo_surface_destroy(mSurface);
}

double Canvas::SnapEdge(double x) const
{
  // At scale 2, 10.3 becomes round(20.6) / 2 = 10.5.
  return std::round(x * mScale) / mScale;
}

double Canvas::SnapLine(double x) const
{
  // Scale plays no part: 221.7 becomes 221.5, a pixel centre at scale 1 and an edge between two
  // pixels at higher whole scales.
  return std::floor(x) + 0.5;
}

bool Canvas::WritePng(const std::string& path) const
{
  // The flush lets pending drawing reach the pixels before they are read.
  cairo_surface_flush(mSurface);
  return cairo_surface_write_to_png(mSurface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void SetColour(cairo_t* cr, const Rgba& colour)
{
  cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
}

void AddStop(cairo_pattern_t* pattern, double offset, const Rgba& colour)
{
  cairo_pattern_add_color_stop_rgba(pattern, offset, colour.r, colour.g, colour.b, colour.a);
}

Rgba Mix(const Rgba& a, const Rgba& b, double t)
{
  // Blends every channel, alpha included: red 0.2 mixed toward 1 at t = 0.35 gives 0.48.
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void RoundedRect(cairo_t* cr, double left, double top, double right, double bottom, double radius)
{
  const double quarter = M_PI / 2.0;
  // A new sub-path keeps the first arc from joining a line from any earlier point; the four
  // corners run clockwise from the top right.
  cairo_new_sub_path(cr);
  cairo_arc(cr, right - radius, top + radius, radius, -quarter, 0.0);
  cairo_arc(cr, right - radius, bottom - radius, radius, 0.0, quarter);
  cairo_arc(cr, left + radius, bottom - radius, radius, quarter, 2.0 * quarter);
  cairo_arc(cr, left + radius, top + radius, radius, 2.0 * quarter, 3.0 * quarter);
  cairo_close_path(cr);
}

void StrokeRecessedEdge(cairo_t* cr, double top, double bottom, double shade, double light)
{
  cairo_pattern_t* edge = cairo_pattern_create_linear(0, top, 0, bottom);
  AddStop(edge, 0.0, {0, 0, 0, shade});
  AddStop(edge, 1.0, {1, 1, 1, light});
  cairo_set_source(cr, edge);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  // The context holds its own reference to the source, so the pattern can be released here.
  cairo_pattern_destroy(edge);
}

} // namespace varnook_assetgen
