#pragma once

#include "AAX_IACFEffectParameters.h"

// The library's effect-parameters interface: the host-facing chain.
class AAX_IEffectParameters : public AAX_IACFEffectParameters_V4
{
public:
  virtual ~AAX_IEffectParameters() = default;
};
