#pragma once

#include "include/core/SkRefCnt.h"

// Base of the colour sources a paint can use instead of its colour (the gradients here).
class SkShader : public SkRefCnt
{
protected:
  SkShader() = default;  // made by SkGradientShader only
};
