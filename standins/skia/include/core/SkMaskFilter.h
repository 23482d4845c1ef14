#pragma once

#include "include/core/SkBlurTypes.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkTypes.h"

// A filter applied to a shape's coverage mask before it is drawn (the Gaussian blur here).
class SkMaskFilter : public SkRefCnt
{
public:
  // A Gaussian blur of standard deviation sigma; with respectCTM sigma is in local units and
  // scales with the canvas matrix, else it is in device pixels. Null when sigma is not above 0 or
  // not finite.
  static sk_sp<SkMaskFilter> MakeBlur(SkBlurStyle style, SkScalar sigma, bool respectCTM = true);

protected:
  SkMaskFilter() = default;  // made by MakeBlur only
};
