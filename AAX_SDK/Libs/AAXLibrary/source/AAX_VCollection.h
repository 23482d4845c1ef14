#pragma once

#include "AAX_IACFCollection.h"
#include "AAX_ICollection.h"
#include "AAX_VDescriptionHost.h"

#include <memory>
#include <vector>

class AAX_VEffectDescriptor;
class AAX_VPropertyMap;

// The host's description collection for one registration, with the effect
// descriptors and property maps made for it.
class AAX_VCollection : public AAX_ICollection
{
public:
  // Creates the collection through the host's component factory; keeps a reference to the host object.
  explicit AAX_VCollection(IACFUnknown* host);
  // Deletes the descriptors and maps it made, then releases the host interfaces.
  ~AAX_VCollection() override;
  AAX_VCollection(const AAX_VCollection&) = delete;
  AAX_VCollection& operator=(const AAX_VCollection&) = delete;

  // A new effect descriptor on the same host object, owned by the collection.
  AAX_IEffectDescriptor* CreateEffectDescriptor() override;
  // Forwards to AddEffect with the descriptor's first-version interface; -20004 without the collection or a descriptor.
  AAX_Result AddEffect(const char* effectId, AAX_IEffectDescriptor* descriptor) override;
  // Forwards to SetManufacturerName of the collection interface; -20004 without it.
  AAX_Result SetMakerName(const char* name) override;
  // Forwards to AddPackageName of the collection interface; -20004 without it.
  AAX_Result AddPackageName(const char* name) override;
  // Forwards to SetPackageVersion of the collection interface; -20004 without it.
  AAX_Result SetPackageVersion(uint32_t version) override;
  // A new property map owned by the collection, or null without a component factory.
  AAX_IPropertyMap* CreatePropertyMap() override;
  // Forwards to SetProperties with the map's newest interface; -20004 without the collection.
  AAX_Result SetProperties(AAX_IPropertyMap* properties) override;
  // The 4-byte host version attribute of the description host's version 2; -20044 for a null
  // out, -20004 without it, -20043 for another size.
  AAX_Result GetHostVersion(int32_t* version) const override;
  // The description host, or null without its version 1.
  AAX_IDescriptionHost* DescriptionHost() override;
  // The description host, or null without its version 1.
  const AAX_IDescriptionHost* DescriptionHost() const override;
  // The description host's version-2 interface, or null.
  IACFUnknown* HostDefinition() const override;

  // The host's collection interface, or null.
  IACFUnknown* GetIUnknown() const { return mCollection; }

private:
  IACFUnknown* mHost = nullptr;
  AAX_IACFCollection* mCollection = nullptr;
  AAX_VDescriptionHost mDescriptionHost;
  std::vector<std::unique_ptr<AAX_VEffectDescriptor>> mEffects;
  std::vector<std::unique_ptr<AAX_VPropertyMap>> mPropertyMaps;
};
