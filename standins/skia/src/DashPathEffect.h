#pragma once

#include "include/core/SkPathEffect.h"
#include "include/core/SkTypes.h"

#include <vector>

namespace skstandin {

// A validated dash pattern: on and off lengths and the phase, within 0 .. the pattern's length.
class DashPathEffect final : public SkPathEffect
{
public:
  DashPathEffect(std::vector<double> intervals, double phase) : fIntervals(std::move(intervals)), fPhase(phase) {}

  std::vector<double> fIntervals;
  double fPhase;
};

} // namespace skstandin
