/*
 * Rasterises radial and sweep gradients pixel by pixel into a Cairo ARGB32 image. renderGradient
 * fills the shader's colour table once, then maps each pixel centre into gradient space and turns
 * it into a parameter t, the distance over the radius or the angle in turns against the sweep's
 * range, which the shader's lookup tiles and reads from the table. sweepTurns supplies that angle
 * from a polynomial instead of std::atan2.
 */
#include "src/GradientRaster.h"

#include <cmath>
#include <numbers>

namespace skstandin {

namespace {

// atan2 in turns (0 to 1, clockwise on screen from +x), by a polynomial good to 1e-5 radians.
double sweepTurns(double dy, double dx)
{
  const double ax = std::fabs(dx), ay = std::fabs(dy);
  const double hi = std::max(ax, ay);
  // At the centre itself the angle is undefined and taken as 0.
  if (hi == 0)
    return 0;
  // The polynomial only covers ratios from 0 to 1; the other octants come from the reflections
  // below.
  const double z = std::min(ax, ay) / hi;
  const double z2 = z * z;
  double a = z * (0.99997726 + z2 * (-0.33262347 + z2 * (0.19354346 + z2 * (-0.11643287 + z2 * (0.05265332 + z2 * -0.01172120)))));
  // Example: dx = 0, dy = 1 gives z = 0, a = 0, then π/2, a quarter turn, pointing down the screen
  // since y grows downwards.
  if (ay > ax)
    a = std::numbers::pi / 2 - a;
  if (dx < 0)
    a = std::numbers::pi - a;
  if (dy < 0)
    a = 2 * std::numbers::pi - a;
  const double turns = a / (2 * std::numbers::pi);
  // Rounding can give exactly one turn just below +x; it wraps to 0.
  return turns >= 1.0 ? 0.0 : turns;
}

} // namespace

cairo_surface_t* renderGradient(const GradientShader& shader, const SkMatrix& toGradient, const SkIRect& bounds,
                                double alphaScale)
{
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, bounds.width(), bounds.height());
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS)
  {
    cairo_surface_destroy(image);
    return nullptr;
  }
  // Cairo must flush pending work before its pixels are written directly; mark_dirty below tells
  // it they changed.
  cairo_surface_flush(image);
  uint32_t table[GradientShader::kTableSize];
  shader.fillTable(table, alphaScale);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  const bool sweep = shader.fKind == GradientShader::Kind::kSweep;
  const double cx = shader.fP0.fX, cy = shader.fP0.fY;
  const double invRadius = sweep ? 0.0 : 1.0 / double(shader.fRadius);
  const double start = double(shader.fStartAngle) / 360.0;
  // Example: a sweep from 0 to 180 degrees gives invRange 2, so a quarter turn maps to t = 0.5.
  const double invRange = sweep ? 360.0 / (double(shader.fEndAngle) - double(shader.fStartAngle)) : 0.0;
  // Gradient-space steps per device pixel along x.
  const double stepX = toGradient.getScaleX(), stepY = toGradient.getSkewY();
  for (int y = 0; y < bounds.height(); ++y)
  {
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride));
    // Pixels are sampled at their centres, half a pixel in from the corner.
    const SkPoint first = toGradient.mapXY(SkScalar(bounds.fLeft) + 0.5f, SkScalar(bounds.fTop + y) + 0.5f);
    double gx = double(first.fX) - cx, gy = double(first.fY) - cy;
    for (int x = 0; x < bounds.width(); ++x, gx += stepX, gy += stepY)
    {
      const double t = sweep ? (sweepTurns(gy, gx) - start) * invRange : std::sqrt(gx * gx + gy * gy) * invRadius;
      row[x] = shader.lookup(table, t);
    }
  }
  cairo_surface_mark_dirty(image);
  return image;
}

} // namespace skstandin
