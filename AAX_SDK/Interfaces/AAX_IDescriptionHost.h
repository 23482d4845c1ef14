#pragma once

#include "ACFBaseTypes.h"

class AAX_IFeatureInfo;

// The library's view of the description host.
class AAX_IDescriptionHost
{
public:
  virtual ~AAX_IDescriptionHost() = default;
  // New information about a feature (owned by the caller), or null.
  virtual AAX_IFeatureInfo* AcquireFeatureProperties(const acfUID& feature) const = 0;
};
