#pragma once

#include "AAX.h"
#include "IACFUnknown.h"

// The description host, first version: feature information.
class AAX_IACFDescriptionHost : public IACFUnknown
{
public:
  // Hands out the host's information object about a feature.
  virtual AAX_Result AcquireFeatureProperties(const acfUID& feature, IACFUnknown** featureInfo) = 0;

protected:
  ~AAX_IACFDescriptionHost() = default;
};

// The description host, second version: host attributes by id.
class AAX_IACFDescriptionHost_V2 : public AAX_IACFDescriptionHost
{
public:
  // The size in bytes of an attribute's value.
  virtual AAX_Result GetAttributeSize(const acfUID& id, uint32_t* size) = 0;
  // Copies size bytes of an attribute's value into data.
  virtual AAX_Result GetAttribute(const acfUID& id, uint32_t size, void* data) = 0;

protected:
  ~AAX_IACFDescriptionHost_V2() = default;
};
