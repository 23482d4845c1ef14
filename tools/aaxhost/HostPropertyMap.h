/*
 * Declares the host's property map, which keeps ordered maps keyed by property id for integer and
 * pointer values.
 */
#pragma once

#include "AAX_IACFPropertyMap.h"
#include "HostObject.h"

#include <map>
#include <mutex>

namespace aaxhost
{

// A host property map holding integer and pointer properties.
class HostPropertyMap final : public HostObject<AAX_IACFPropertyMap_V3>
{
public:
  // No host-held references: the creator's single reference ends the map on its last Release.
  explicit HostPropertyMap(Host& host) : HostObject(host, "PropertyMap", 0) {}

  void* Interface(const acfIID& iid) override;
  int32_t GetValue(AAX_EProperty id, AAX_CPropertyValue* value) override;
  AAX_Result AddProperty(AAX_EProperty id, AAX_CPropertyValue value) override;
  AAX_Result RemoveProperty(AAX_EProperty id) override;
  AAX_Result AddPropertyWithIDArray(AAX_EProperty id, const acfUID* ids, uint32_t count) override;
  int32_t GetPropertyWithIDArray(AAX_EProperty id, const acfUID** ids, uint32_t* count) override;
  int32_t GetPointerValue(AAX_EProperty id, AAX_CPointerPropertyValue* value) override;
  AAX_Result AddPointerProperty(AAX_EProperty id, AAX_CPointerPropertyValue value) override;

private:
  // One value per id; ID-array properties have no storage here.
  std::map<AAX_EProperty, AAX_CPropertyValue> mValues;
  // Pointer properties are kept apart from integer ones, so the same id can hold one of each.
  std::map<AAX_EProperty, AAX_CPointerPropertyValue> mPointers;
};

} // namespace aaxhost
