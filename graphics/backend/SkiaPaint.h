#pragma once

#include "Pattern.h"

#include "include/core/SkBlendMode.h"
#include "include/core/SkPaint.h"

namespace iplug::igraphics
{

// The most gradient stops handed to Skia; longer patterns keep their first
// seven stops and their last one, so the gradient still ends where it ends.
inline constexpr int kMaxSkiaStops = 8;

// The Skia blend mode of a BlendSpec method (source-over without a BlendSpec, clear for unknown methods).
SkBlendMode SkiaBlendMode(const BlendSpec* blend);
// An alpha scaled by the BlendSpec weight: clamp(truncate(alpha x weight), 0, 255); unchanged without one.
int SkiaWeightedAlpha(int alpha, const BlendSpec* blend);
// An anti-aliased paint of the pattern's colour or gradient with the BlendSpec's mode and weight.
SkPaint SkiaPaint(const Pattern& pattern, const BlendSpec* blend);

} // namespace iplug::igraphics
