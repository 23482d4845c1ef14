/*
 * Maps a plain value to a 0-to-1 position along the line from mMinimum to mMaximum and back, so a
 * range given high-to-low runs downward; every conversion first treats equal ends as one fixed
 * value.
 */
#pragma once

#include "AAX_ITaperDelegate.h"

#include <algorithm>
#include <cmath>

// A linear taper between a minimum and a maximum (kept as given, unsorted); plain
// values are rounded to 1 / Precision.
template <class T, int Precision>
class AAX_CLinearTaperDelegate : public AAX_ITaperDelegate<T>
{
public:
  AAX_CLinearTaperDelegate(T minimum, T maximum) : mMinimum(minimum), mMaximum(maximum) {}

  AAX_CLinearTaperDelegate* Copy() const override { return new AAX_CLinearTaperDelegate(*this); }
  T Maximum() const override { return mMaximum; }
  T Minimum() const override { return mMinimum; }
  T Constrain(T value) const override
  {
    if (mMinimum == mMaximum)
      return mMinimum;
    return std::clamp(value, std::min(mMinimum, mMaximum), std::max(mMinimum, mMaximum));
  }
  T PlainFromNormalized(double normalized) const override
  {
    if (mMinimum == mMaximum || std::isnan(normalized))
      return mMinimum;
    const double plain = (static_cast<double>(mMaximum) - mMinimum) * normalized + mMinimum;
    // Example with range 0 to 10 and Precision 10: normalized 0.333 gives plain 3.33, then 33.3 +
    // 0.5 floors to 33, giving 3.3; adding 0.5 before floor rounds halves upward.
    const double rounded = std::floor(plain * Precision + 0.5) / Precision;
    const double low = std::min<double>(mMinimum, mMaximum);
    const double high = std::max<double>(mMinimum, mMaximum);
    return static_cast<T>(std::clamp(rounded, low, high));
  }
  double NormalizedFromPlain(T value) const override
  {
    // Equal ends leave no slope to divide by, so the midpoint is answered.
    if (mMinimum == mMaximum)
      return 0.5;
    return (static_cast<double>(Constrain(value)) - mMinimum) / (static_cast<double>(mMaximum) - mMinimum);
  }

private:
  T mMinimum;
  T mMaximum;
};
