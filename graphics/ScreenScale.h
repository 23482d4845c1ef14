#pragma once

// The screen scales the editor takes, and the conversion of sizes computed from
// scales into whole pixels without leaving the integer range.

#include <climits>
#include <cmath>

namespace iplug::igraphics
{

// The least and the greatest screen scale: screens run from 48 dpi (half of
// 96, the least the window's rounding takes to 1) to 480 dpi (500 %), and hosts
// may give any fraction in between.
inline constexpr float kMinScreenScale = 0.5f;
inline constexpr float kMaxScreenScale = 5.0f;

// Whether a scale is one that some screen has.
inline bool IsScreenScale(float scale) { return scale >= kMinScreenScale && scale <= kMaxScreenScale; }

// A scale limited to the screen scales; one that is not a finite number above 0
// (no value at all) gives 1.
inline float LimitScreenScale(float scale)
{
  if (!(scale > 0.0f) || !std::isfinite(scale))
    return 1.0f;
  return std::fmin(std::fmax(scale, kMinScreenScale), kMaxScreenScale);
}

// A pixel size truncated toward zero, limited to the int range; not a number gives 0.
inline int TruncatePixels(float value)
{
  if (std::isnan(value))
    return 0;
  // 2^31 is exact in a float; anything below it (and -2^31 itself) converts.
  if (value >= 2147483648.0f)
    return INT_MAX;
  if (value < -2147483648.0f)
    return INT_MIN;
  return static_cast<int>(value);
}

// truncate(truncate(units x drawScale) x screenScale): an editor size in window pixels.
inline int ScaledPixels(int units, float drawScale, float screenScale)
{
  return TruncatePixels(static_cast<float>(TruncatePixels(static_cast<float>(units) * drawScale)) * screenScale);
}

} // namespace iplug::igraphics
