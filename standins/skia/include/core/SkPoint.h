#pragma once

#include "include/core/SkTypes.h"

#include <cmath>

// A point of two integers.
struct SkIPoint
{
  int32_t fX = 0;  // x coordinate
  int32_t fY = 0;  // y coordinate

  // A point from its coordinates.
  static constexpr SkIPoint Make(int32_t x, int32_t y) { return {x, y}; }
};

// A point or vector of two scalars.
struct SkPoint
{
  SkScalar fX = 0;  // x coordinate
  SkScalar fY = 0;  // y coordinate

  // A point from its coordinates.
  static constexpr SkPoint Make(SkScalar x, SkScalar y) { return {x, y}; }
  // The x coordinate.
  constexpr SkScalar x() const { return fX; }
  // The y coordinate.
  constexpr SkScalar y() const { return fY; }
  // Sets both coordinates.
  void set(SkScalar x, SkScalar y)
  {
    fX = x;
    fY = y;
  }
  // Distance from the origin.
  SkScalar length() const { return std::hypot(fX, fY); }
  // Distance between two points.
  static SkScalar Distance(const SkPoint& a, const SkPoint& b) { return (a - b).length(); }
  // True when both coordinates are finite.
  bool isFinite() const { return std::isfinite(fX) && std::isfinite(fY); }

  friend constexpr SkPoint operator+(SkPoint a, SkPoint b) { return {a.fX + b.fX, a.fY + b.fY}; }  // sum
  friend constexpr SkPoint operator-(SkPoint a, SkPoint b) { return {a.fX - b.fX, a.fY - b.fY}; }  // difference
  friend constexpr bool operator==(SkPoint a, SkPoint b) { return a.fX == b.fX && a.fY == b.fY; }  // equal in every field
};

// Skia's name for a vector.
using SkVector = SkPoint;
