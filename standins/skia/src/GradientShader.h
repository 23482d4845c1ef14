#pragma once

#include "include/core/SkColor.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkShader.h"
#include "include/core/SkTileMode.h"

#include <vector>

namespace skstandin {

// The shaders SkGradientShader makes: a gradient, or what a degenerate gradient becomes (a plain
// colour or nothing at all).
class GradientShader final : public SkShader
{
public:
  enum class Kind
  {
    kLinear, // from fP0 to fP1
    kRadial, // from fP0 outwards to radius fRadius
    kSweep,  // around fP0 from fStartAngle to fEndAngle
    kColor,  // fColors[0] everywhere
    kEmpty,  // draws nothing
  };

  Kind fKind = Kind::kEmpty;
  SkPoint fP0;
  SkPoint fP1;
  SkScalar fRadius = 0;
  SkScalar fStartAngle = 0;
  SkScalar fEndAngle = 360;
  // Stops with positions from 0 to 1, non-decreasing, first at 0 and last at 1.
  std::vector<SkColor> fColors;
  std::vector<SkScalar> fPositions;
  SkTileMode fTileMode = SkTileMode::kClamp;
  // Maps gradient space to local drawing space (invertible).
  SkMatrix fLocalMatrix;

  // Entries of a colour table: one per 1/255 of the gradient's range.
  static constexpr int kTableSize = 256;

  // The gradient parameter t brought into 0..1 by the tile mode; -1 outside the range in decal
  // mode.
  double tile(double t) const;
  // The premultiplied native pixel at t (0..1), with every stop's alpha scaled by alphaScale.
  uint32_t colorAt(double t, double alphaScale) const;
  // Fills table with the colours at t = i / (kTableSize - 1).
  void fillTable(uint32_t table[kTableSize], double alphaScale) const;
  // The colour at gradient parameter t from a filled table (tile mode applied).
  uint32_t lookup(const uint32_t table[kTableSize], double t) const
  {
    t = tile(t);
    return t < 0 ? 0 : table[int(t * (kTableSize - 1) + 0.5)];
  }
};

} // namespace skstandin
