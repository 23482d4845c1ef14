#pragma once

#include "include/core/SkPathEffect.h"
#include "include/core/SkTypes.h"

// Dashed strokes.
class SkDashPathEffect
{
public:
  // Alternating on and off lengths (count even and at least 2, none negative or non-finite, sum
  // above 0), started phase into the pattern. Null for intervals that break these rules.
  static sk_sp<SkPathEffect> Make(const SkScalar intervals[], int count, SkScalar phase);
};
