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

  // The premultiplied native pixel at gradient parameter t (tile mode applied), with every
  // stop's alpha scaled by alphaScale; transparent outside the range in decal mode.
  uint32_t colorAt(double t, double alphaScale) const;
};

} // namespace skstandin
