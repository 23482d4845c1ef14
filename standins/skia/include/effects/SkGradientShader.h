#pragma once

#include "include/core/SkColor.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkShader.h"
#include "include/core/SkTileMode.h"

// Gradient shaders. Colours are interpolated unpremultiplied between stops, then premultiplied.
// Positions (null: spread evenly) are clamped to 0..1 and made non-decreasing; the first and last
// colours extend to 0 and 1. localMatrix maps the gradient's own space to local drawing space.
// Colours null, count below 1 or non-finite geometry give null.
class SkGradientShader
{
public:
  // Along the line from pts[0] (position 0) to pts[1] (position 1).
  static sk_sp<SkShader> MakeLinear(const SkPoint pts[2], const SkColor colors[], const SkScalar pos[],
                                    int count, SkTileMode mode, uint32_t flags = 0,
                                    const SkMatrix* localMatrix = nullptr);
  // Outwards from center (position 0) to the circle of radius (position 1).
  static sk_sp<SkShader> MakeRadial(const SkPoint& center, SkScalar radius, const SkColor colors[],
                                    const SkScalar pos[], int count, SkTileMode mode,
                                    uint32_t flags = 0, const SkMatrix* localMatrix = nullptr);
  // Around (cx, cy) from startAngle (position 0) to endAngle (position 1), degrees clockwise
  // on screen from +x. Angles outside that range follow mode.
  static sk_sp<SkShader> MakeSweep(SkScalar cx, SkScalar cy, const SkColor colors[], const SkScalar pos[],
                                   int count, SkTileMode mode, SkScalar startAngle, SkScalar endAngle,
                                   uint32_t flags, const SkMatrix* localMatrix);
  // A full turn from +x, clamped.
  static sk_sp<SkShader> MakeSweep(SkScalar cx, SkScalar cy, const SkColor colors[], const SkScalar pos[],
                                   int count, uint32_t flags = 0, const SkMatrix* localMatrix = nullptr)
  {
    return MakeSweep(cx, cy, colors, pos, count, SkTileMode::kClamp, 0, 360, flags, localMatrix);
  }
};
