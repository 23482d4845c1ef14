#pragma once

#include "AAX.h"
#include "IACFUnknown.h"

// The host's description collection: the package and its effects.
class AAX_IACFCollection : public IACFUnknown
{
public:
  // The number of effects added so far.
  virtual AAX_Result GetEffectCount(int64_t* count) = 0;
  // The number of package names added so far.
  virtual AAX_Result GetPackageNameCount(int64_t* count) = 0;
  // The package version set so far.
  virtual AAX_Result GetPackageVersion(int64_t* version) = 0;
  // Non-zero once a maker name is set.
  virtual AAX_Result HasManufacturerName(int64_t* present) = 0;
  // Adds an effect under its reverse-domain id with its descriptor.
  virtual AAX_Result AddEffect(const char* effectId, IACFUnknown* effectDescriptor) = 0;
  // Sets the maker's name.
  virtual AAX_Result SetManufacturerName(const char* name) = 0;
  // Adds one product name.
  virtual AAX_Result AddPackageName(const char* name) = 0;
  // Sets the package version.
  virtual AAX_Result SetPackageVersion(uint32_t version) = 0;
  // Sets the package's properties.
  virtual AAX_Result SetProperties(IACFUnknown* propertyMap) = 0;

protected:
  ~AAX_IACFCollection() = default;
};
