#pragma once

#include "AAX.h"

class AAX_IDescriptionHost;
class AAX_IEffectDescriptor;
class AAX_IPropertyMap;
class IACFUnknown;

// The library's view of the host's description collection.
class AAX_ICollection
{
public:
  virtual ~AAX_ICollection() = default;
  // A new effect descriptor owned by the collection.
  virtual AAX_IEffectDescriptor* CreateEffectDescriptor() = 0;
  // Registers an effect under its reverse-domain id.
  virtual AAX_Result AddEffect(const char* effectId, AAX_IEffectDescriptor* descriptor) = 0;
  // Sets the maker's name.
  virtual AAX_Result SetMakerName(const char* name) = 0;
  // Adds one product name.
  virtual AAX_Result AddPackageName(const char* name) = 0;
  // Sets the package version.
  virtual AAX_Result SetPackageVersion(uint32_t version) = 0;
  // A new property map owned by the collection, or null.
  virtual AAX_IPropertyMap* CreatePropertyMap() = 0;
  // Sets the package's properties.
  virtual AAX_Result SetProperties(AAX_IPropertyMap* properties) = 0;
  // The host's version number.
  virtual AAX_Result GetHostVersion(int32_t* version) const = 0;
  // The description host, or null when it lacks its first version.
  virtual AAX_IDescriptionHost* DescriptionHost() = 0;
  // The description host, or null when it lacks its first version.
  virtual const AAX_IDescriptionHost* DescriptionHost() const = 0;
  // The description host's second-version interface itself.
  virtual IACFUnknown* HostDefinition() const = 0;
};
