#pragma once

#include "AAX.h"
#include "IACFUnknown.h"

// The host's information about one feature.
class AAX_IACFFeatureInfo : public IACFUnknown
{
public:
  // How far the host supports the feature.
  virtual AAX_Result SupportLevel(int32_t* level) = 0;
  // Hands out the feature's property map object.
  virtual AAX_Result AcquireProperties(IACFUnknown** propertyMap) = 0;

protected:
  ~AAX_IACFFeatureInfo() = default;
};
