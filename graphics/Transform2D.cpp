/*
 * Composes, rotates and applies 2-D affine transforms. Every operation right-multiplies the
 * matrix, so the newest operation acts on a point first.
 */
#include "Transform2D.h"

#include <cmath>

namespace iplug::igraphics
{

Transform2D& Transform2D::Multiply(const Transform2D& o)
{
  // The old values are copied first, because every new entry reads entries that have already been
  // overwritten.
  const Transform2D t = *this;
  xx = t.xx * o.xx + t.xy * o.yx;
  yx = t.yx * o.xx + t.yy * o.yx;
  xy = t.xx * o.xy + t.xy * o.yy;
  yy = t.yx * o.xy + t.yy * o.yy;
  // The other matrix's translation is mapped by this matrix's linear part and then added to this
  // matrix's own offset.
  tx = t.xx * o.tx + t.xy * o.ty + t.tx;
  ty = t.yx * o.tx + t.yy * o.ty + t.ty;
  return *this;
}

Transform2D& Transform2D::Rotate(float degrees)
{
  const float radians = degrees / 180.0f * 3.1415927f;
  const double c = std::cos(static_cast<double>(radians));
  const double s = std::sin(static_cast<double>(radians));
  return Multiply({c, s, -s, c, 0.0, 0.0});
}

void Transform2D::TransformPoint(double& x, double& y) const
{
  const double px = x;
  x = xx * px + xy * y + tx;
  y = yx * px + yy * y + ty;
}

} // namespace iplug::igraphics
