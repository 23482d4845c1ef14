#pragma once

#include <string_view>

namespace nsvg {

// A 2-D affine transform: x' = a x + c y + e, y' = b x + d y + f (SVG's matrix(a b c d e f)).
struct Affine
{
  double a = 1.0, b = 0.0, c = 0.0, d = 1.0, e = 0.0, f = 0.0; // the six coefficients

  // A translation by (tx, ty).
  static Affine Translate(double tx, double ty);
  // A scale by (sx, sy) about the origin.
  static Affine Scale(double sx, double sy);
  // A rotation by degrees about the origin (positive turns +x towards +y).
  static Affine Rotate(double degrees);
  // A skew along x by degrees.
  static Affine SkewX(double degrees);
  // A skew along y by degrees.
  static Affine SkewY(double degrees);

  // The transform that applies other first, then this.
  Affine operator*(const Affine& other) const;
  // Maps the point (x, y) in place.
  void Apply(double& x, double& y) const;
  // The inverse; false when this is singular or not finite.
  bool Inverse(Affine& inverse) const;
  // The geometric mean of the lengths the two axes map to: how widths scale.
  double AverageScale() const;
};

// Parses an SVG transform list (matrix, translate, scale, rotate with optional centre, skewX,
// skewY, separated by white space or commas) into the one transform it makes. Fails on any
// syntax error or wrong argument count, leaving transform alone.
bool ParseTransform(std::string_view text, Affine& transform);

} // namespace nsvg
