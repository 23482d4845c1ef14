#pragma once

#include "AAX_IACFEffectGUI.h"

// The library's effect-GUI interface: the host-facing one.
class AAX_IEffectGUI : public AAX_IACFEffectGUI
{
public:
  virtual ~AAX_IEffectGUI() = default;
};
