#pragma once

#include "AAX.h"
#include "ACFBaseTypes.h"

class AAX_IPropertyMap;

// The library's view of the host's information about a feature.
class AAX_IFeatureInfo
{
public:
  virtual ~AAX_IFeatureInfo() = default;
  // How far the host supports the feature.
  virtual AAX_Result SupportLevel(int32_t* level) const = 0;
  // A new property map of the feature (owned by the caller), or null.
  virtual AAX_IPropertyMap* AcquireProperties() const = 0;
  // The feature id.
  virtual const acfUID* ID() const = 0;
};
