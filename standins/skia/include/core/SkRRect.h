#pragma once

#include "include/core/SkRect.h"

// A rectangle with the same elliptical radii at all four corners.
class SkRRect
{
public:
  // An empty rounded rectangle.
  SkRRect() = default;

  // rect with corner radii xRad and yRad (negative or non-finite radii give square corners;
  // radii larger than half the sides are scaled down together).
  static SkRRect MakeRectXY(const SkRect& rect, SkScalar xRad, SkScalar yRad);
  // A plain rectangle.
  static SkRRect MakeRect(const SkRect& rect) { return MakeRectXY(rect, 0, 0); }
  // The ellipse inscribed in oval.
  static SkRRect MakeOval(const SkRect& oval);

  // Sets rect and radii as MakeRectXY does.
  void setRectXY(const SkRect& rect, SkScalar xRad, SkScalar yRad);
  // The bounds (sorted).
  const SkRect& rect() const { return fRect; }
  // The corner radii (x, y).
  SkVector getSimpleRadii() const { return fRadii; }
  // True when the bounds have no area.
  bool isEmpty() const { return fRect.isEmpty(); }

private:
  SkRect fRect;
  SkVector fRadii;
};
