/*
 * Checks the dash intervals and phase and builds a dash effect from the lengths plus the phase
 * folded into one cycle; bad input gives null.
 */
#include "include/effects/SkDashPathEffect.h"

#include "src/DashPathEffect.h"

#include <cmath>

sk_sp<SkPathEffect> SkDashPathEffect::Make(const SkScalar intervals[], int count, SkScalar phase)
{
  if (!intervals || count < 2 || count % 2 != 0 || !std::isfinite(phase))
    return nullptr;
  std::vector<double> lengths;
  double length = 0;
  for (int i = 0; i < count; ++i)
  {
    if (!std::isfinite(intervals[i]) || intervals[i] < 0)
      return nullptr;
    lengths.push_back(double(intervals[i]));
    length += double(intervals[i]);
  }
  if (!(length > 0) || !std::isfinite(length))
    return nullptr;
  // fmod keeps the phase's sign, so intervals {10, 5} with phase -3 give -3, which is shifted up
  // to a start of 12.
  double start = std::fmod(double(phase), length);
  if (start < 0)
    start += length;
  return sk_make_sp<skstandin::DashPathEffect>(std::move(lengths), start);
}
