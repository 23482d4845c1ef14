#pragma once

#include "AAX_IACFEffectDescriptor.h"
#include "AAX_IEffectDescriptor.h"

#include <memory>
#include <vector>

class AAX_VComponentDescriptor;
class AAX_VPropertyMap;

// A host effect descriptor, versions 1 and 2, with the component descriptors and
// property maps made for it.
class AAX_VEffectDescriptor : public AAX_IEffectDescriptor
{
public:
  // Creates the descriptor through the host's component factory; keeps a reference to the host object.
  explicit AAX_VEffectDescriptor(IACFUnknown* host);
  // Deletes the component descriptors and maps it made, then releases the host interfaces.
  ~AAX_VEffectDescriptor() override;
  AAX_VEffectDescriptor(const AAX_VEffectDescriptor&) = delete;
  AAX_VEffectDescriptor& operator=(const AAX_VEffectDescriptor&) = delete;

  // A new component descriptor on the same host object, owned by this descriptor.
  AAX_IComponentDescriptor* CreateComponentDescriptor() override;
  // Forwards to AddComponent of version 1 with the component's first-version interface; -20004 without it.
  AAX_Result AddComponent(AAX_IComponentDescriptor* component) override;
  // Forwards to AddName of version 1; -20004 without it.
  AAX_Result AddName(const char* name) override;
  // Forwards to AddCategory of version 1; -20004 without it.
  AAX_Result AddCategory(uint32_t category) override;
  // Forwards to AddCategoryBypassParameter of version 1; -20004 without it.
  AAX_Result AddCategoryBypassParameter(int64_t* value) override;
  // Forwards to AddProcPtr of version 1; -20004 without it.
  AAX_Result AddFactoryProc(void* proc, int32_t procId) override;
  // A new property map owned by this descriptor, or null without a component factory.
  AAX_IPropertyMap* CreatePropertyMap() override;
  // Forwards to SetProperties of version 1; -20004 without it.
  AAX_Result SetProperties(AAX_IPropertyMap* properties) override;
  // Forwards to AddResourceInfo of version 1; -20004 without it.
  AAX_Result AddResourceInfo(int64_t* value) override;
  // Forwards to AddMeterDescription of version 1; -20004 without it.
  AAX_Result AddMeter(AAX_CTypeID id, const char* name, AAX_IPropertyMap* properties) override;
  // Forwards to AddControlMIDINode of version 2; -20009 without it.
  AAX_Result AddControlMIDINode(int64_t* value) override;

  // The first-version interface handed to the host when the effect is added, or null.
  IACFUnknown* GetIUnknown() const { return mV1; }

private:
  IACFUnknown* mHost = nullptr;
  AAX_IACFEffectDescriptor* mV1 = nullptr;
  AAX_IACFEffectDescriptor_V2* mV2 = nullptr;
  std::vector<std::unique_ptr<AAX_VComponentDescriptor>> mComponents;
  std::vector<std::unique_ptr<AAX_VPropertyMap>> mPropertyMaps;
};
