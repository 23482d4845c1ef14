#pragma once

#include "include/core/SkMaskFilter.h"

#include <cstddef>

namespace skstandin {

// A Gaussian blur of a shape's coverage.
class BlurMaskFilter final : public SkMaskFilter
{
public:
  BlurMaskFilter(SkBlurStyle style, SkScalar sigma, bool respectCTM)
    : fStyle(style), fSigma(sigma), fRespectCTM(respectCTM)
  {
  }

  SkBlurStyle fStyle;
  SkScalar fSigma;
  bool fRespectCTM;
};

// Largest blur sigma in device pixels; larger ones are reduced to it.
constexpr double kMaxBlurSigma = 128.0;

// How far a blur of sigma spreads (the mask must have this much room around the shape).
int blurMargin(double sigma);

// Blurs an 8-bit coverage mask of width x height (stride bytes a row) in place with a Gaussian
// of the given sigma: an exact kernel for small sigmas, three box blurs for larger ones.
void blurMask(uint8_t* mask, int width, int height, size_t stride, double sigma);

} // namespace skstandin
