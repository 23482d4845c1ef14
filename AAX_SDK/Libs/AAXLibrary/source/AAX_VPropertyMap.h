#pragma once

#include "AAX_IACFDescriptionHost.h"
#include "AAX_IACFPropertyMap.h"
#include "AAX_IPropertyMap.h"

#include <map>
#include <memory>

// A host property map, versions 1 to 3. Without version 3, pointer properties of
// the process procedures are kept in a local table; without a description host,
// stem formats that an old host cannot read are refused.
class AAX_VPropertyMap : public AAX_IPropertyMap
{
public:
  // A new map made through the host's component factory, or null without a factory.
  static std::unique_ptr<AAX_VPropertyMap> Create(IACFUnknown* host);
  // A map over an existing host object: every version and the description host queried from it.
  static std::unique_ptr<AAX_VPropertyMap> Acquire(IACFUnknown* mapObject);
  // Releases every version, newest first, and the description host.
  ~AAX_VPropertyMap() override;
  AAX_VPropertyMap(const AAX_VPropertyMap&) = delete;
  AAX_VPropertyMap& operator=(const AAX_VPropertyMap&) = delete;

  // Forwards to GetValue of version 1; false without it.
  bool GetProperty(AAX_EProperty id, AAX_CPropertyValue* value) const override;
  // Forwards to GetPointerValue of version 3; without it the local table's entry.
  bool GetPointer(AAX_EProperty id, const void** value) const override;
  // Forwards to AddProperty of version 1 after the stem-format check; -20004 without it.
  AAX_Result AddProperty(AAX_EProperty id, AAX_CPropertyValue value) override;
  // The same as the pointer form.
  AAX_Result AddPointer(AAX_EProperty id, const char* value) override;
  // Forwards to AddPointerProperty of version 3; without it ids 36 to 42 go to the local table, others -20009.
  AAX_Result AddPointer(AAX_EProperty id, const void* value) override;
  // Forwards to RemoveProperty of version 1; -20004 without it.
  AAX_Result RemoveProperty(AAX_EProperty id) override;
  // Forwards to AddPropertyWithIDArray of version 2; -20009 without it.
  AAX_Result AddPropertyWithIDArray(AAX_EProperty id, const acfUID* ids, uint32_t count) override;
  // Forwards to GetPropertyWithIDArray of version 2; false without it.
  bool GetPropertyWithIDArray(AAX_EProperty id, const acfUID** ids, uint32_t* count) const override;
  // Version 3, else 2, else 1.
  IACFUnknown* GetNewestInterface() const override;

private:
  AAX_VPropertyMap() = default;

  AAX_IACFPropertyMap* mV1 = nullptr;
  AAX_IACFPropertyMap_V2* mV2 = nullptr;
  AAX_IACFPropertyMap_V3* mV3 = nullptr;
  AAX_IACFDescriptionHost* mDescriptionHost = nullptr;
  std::map<AAX_EProperty, const void*> mLocalPointers;
};
