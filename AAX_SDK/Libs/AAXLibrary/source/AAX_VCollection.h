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
  ~AAX_VCollection() override;
  AAX_VCollection(const AAX_VCollection&) = delete;
  AAX_VCollection& operator=(const AAX_VCollection&) = delete;

  AAX_IEffectDescriptor* CreateEffectDescriptor() override;
  AAX_Result AddEffect(const char* effectId, AAX_IEffectDescriptor* descriptor) override;
  AAX_Result SetMakerName(const char* name) override;
  AAX_Result AddPackageName(const char* name) override;
  AAX_Result SetPackageVersion(uint32_t version) override;
  AAX_IPropertyMap* CreatePropertyMap() override;
  AAX_Result SetProperties(AAX_IPropertyMap* properties) override;
  AAX_Result GetHostVersion(int32_t* version) const override;
  AAX_IDescriptionHost* DescriptionHost() override;
  const AAX_IDescriptionHost* DescriptionHost() const override;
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
