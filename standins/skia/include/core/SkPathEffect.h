#pragma once

#include "include/core/SkRefCnt.h"

// Base of the effects that change a path's geometry before it is drawn (dashing here).
class SkPathEffect : public SkRefCnt
{
protected:
  SkPathEffect() = default;  // made by SkDashPathEffect only
};
