/*
 * Paint setters that clamp alpha into 0 to 1, with NaN becoming 0, and ignore negative or
 * non-finite stroke widths and miter limits.
 */
#include "include/core/SkPaint.h"

#include <algorithm>
#include <cmath>

void SkPaint::setAlphaf(float a)
{
  const float clamped = std::isnan(a) ? 0.0f : std::clamp(a, 0.0f, 1.0f);
  setAlpha(U8CPU(std::lround(clamped * 255.0f)));
}

void SkPaint::setStrokeWidth(SkScalar width)
{
  if (std::isfinite(width) && width >= 0)
    fStrokeWidth = width;
}

void SkPaint::setStrokeMiter(SkScalar miter)
{
  if (std::isfinite(miter) && miter >= 0)
    fMiterLimit = miter;
}
