/*
 * Keeps integer and pointer properties in two maps and logs each access. Additions and removals
 * change the maps only when the host's configured result is success. Getters log and then answer
 * from the maps, whatever that result.
 */
#include "HostPropertyMap.h"

#include "AAX_UIDs.h"

namespace aaxhost
{

void* HostPropertyMap::Interface(const acfIID& iid)
{
  if (iid == IID_IACFUnknown || iid == IID_IAAXPropertyMapV1 || iid == IID_IAAXPropertyMapV2 ||
      iid == IID_IAAXPropertyMapV3)
    return static_cast<AAX_IACFPropertyMap_V3*>(this);
  return nullptr;
}

int32_t HostPropertyMap::GetValue(AAX_EProperty id, AAX_CPropertyValue* value)
{
  Call(3, std::to_string(id));
  const auto found = mValues.find(id);
  // Returns 0 for an absent id and 1 for a present one; a null value pointer still reports
  // presence.
  if (found == mValues.end())
    return 0;
  if (value)
    *value = found->second;
  return 1;
}

AAX_Result HostPropertyMap::AddProperty(AAX_EProperty id, AAX_CPropertyValue value)
{
  const AAX_Result result = Call(4, std::to_string(id) + " " + std::to_string(value));
  // Adding an id that is already present overwrites its value.
  if (result == AAX_SUCCESS)
    mValues[id] = value;
  return result;
}

AAX_Result HostPropertyMap::RemoveProperty(AAX_EProperty id)
{
  const AAX_Result result = Call(5, std::to_string(id));
  if (result == AAX_SUCCESS)
    mValues.erase(id);
  return result;
}

// ID arrays are logged with their count but never stored, so GetPropertyWithIDArray always answers
// 0 and writes nothing.
AAX_Result HostPropertyMap::AddPropertyWithIDArray(AAX_EProperty id, const acfUID*, uint32_t count)
{
  return Call(6, std::to_string(id) + " " + std::to_string(count));
}

int32_t HostPropertyMap::GetPropertyWithIDArray(AAX_EProperty id, const acfUID**, uint32_t*)
{
  Call(7, std::to_string(id));
  return 0;
}

int32_t HostPropertyMap::GetPointerValue(AAX_EProperty id, AAX_CPointerPropertyValue* value)
{
  Call(8, std::to_string(id));
  const auto found = mPointers.find(id);
  if (found == mPointers.end())
    return 0;
  if (value)
    *value = found->second;
  return 1;
}

AAX_Result HostPropertyMap::AddPointerProperty(AAX_EProperty id, AAX_CPointerPropertyValue value)
{
  const AAX_Result result = Call(9, std::to_string(id));
  if (result == AAX_SUCCESS)
    mPointers[id] = value;
  return result;
}

} // namespace aaxhost
