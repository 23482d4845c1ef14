#pragma once

namespace iplug::igraphics
{

// A 2-D affine matrix: (x, y) maps to (xx x + xy y + tx, yx x + yy y + ty).
struct Transform2D
{
  double xx = 1.0;
  double yx = 0.0;
  double xy = 0.0;
  double yy = 1.0;
  double tx = 0.0;
  double ty = 0.0;

  // This becomes this x other: other acts on a point first.
  Transform2D& Multiply(const Transform2D& other);
  // Multiplies by a rotation of degrees (the angle formed in single precision).
  Transform2D& Rotate(float degrees);
  // Multiplies by a translation.
  Transform2D& Translate(double x, double y) { return Multiply({1.0, 0.0, 0.0, 1.0, x, y}); }
  // Multiplies by a scale.
  Transform2D& Scale(double x, double y) { return Multiply({x, 0.0, 0.0, y, 0.0, 0.0}); }
  // The image of a point.
  void TransformPoint(double& x, double& y) const;

  bool operator==(const Transform2D&) const = default;
};

} // namespace iplug::igraphics
