/*
 * Wraps a host property map, versions 1 to 3: Create makes a new one through the host's factory
 * and looks for a description host, Acquire wraps a map the host returned, and without version 3 a
 * few pointer properties are kept in a local table. Stem-format values are screened before
 * reaching the host when no description host was found.
 */
#include "AAX_VPropertyMap.h"

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VInterfaceRefs.h"

using namespace AAX::InterfaceRefs;

namespace
{

// Property ids that AddProperty screens with IsRefusedStemFormat.
constexpr AAX_EProperty kInputStemFormat = 51;
constexpr AAX_EProperty kOutputStemFormat = 52;

// The pointer properties kept locally when the host lacks version 3: the process procedures 36 to 42.
bool IsLocalPointerProperty(AAX_EProperty id)
{
  return id >= 36 && id <= 42;
}

// Stem formats that a host without a description host cannot read.
bool IsRefusedStemFormat(AAX_CPropertyValue value)
{
  const auto bits = static_cast<uint32_t>(value);
  if (bits == 0xFFFF0000u || bits == 0xFF9C0000u)
    return false;
  // Apart from the two exact values above, any negative value or any value whose top 16 bits are
  // 13 or more is refused: 0x000D0002 gives 13 and is refused, 0x00020002 gives 2 and passes.
  return value < 0 || (bits >> 16) >= 13;
}

} // namespace

std::unique_ptr<AAX_VPropertyMap> AAX_VPropertyMap::Create(IACFUnknown* host)
{
  AAX_IACFComponentFactory* factory = QueryFactory(host);
  if (!factory)
    return nullptr;
  std::unique_ptr<AAX_VPropertyMap> map(new AAX_VPropertyMap);
  CreateRef(factory, CLSID_AAXPropertyMap, IID_IAAXPropertyMapV1, map->mV1);
  QueryRef(map->mV1, IID_IAAXPropertyMapV2, map->mV2);
  QueryRef(map->mV1, IID_IAAXPropertyMapV3, map->mV3);
  // The first source that answers the description-host query wins; the map's own interfaces are
  // tried last.
  for (IACFUnknown* source : {host, static_cast<IACFUnknown*>(factory), static_cast<IACFUnknown*>(map->mV2),
                              static_cast<IACFUnknown*>(map->mV3), static_cast<IACFUnknown*>(map->mV1)})
  {
    QueryRef(source, IID_IAAXDescriptionHostV1, map->mDescriptionHost);
    if (map->mDescriptionHost)
      break;
  }
  // A failed creation still returns a map, with every version null.
  ReleaseRef(factory);
  return map;
}

std::unique_ptr<AAX_VPropertyMap> AAX_VPropertyMap::Acquire(IACFUnknown* mapObject)
{
  std::unique_ptr<AAX_VPropertyMap> map(new AAX_VPropertyMap);
  QueryRef(mapObject, IID_IAAXPropertyMapV1, map->mV1);
  QueryRef(mapObject, IID_IAAXPropertyMapV2, map->mV2);
  QueryRef(mapObject, IID_IAAXPropertyMapV3, map->mV3);
  QueryRef(mapObject, IID_IAAXDescriptionHostV1, map->mDescriptionHost);
  return map;
}

AAX_VPropertyMap::~AAX_VPropertyMap()
{
  ReleaseRef(mV3);
  ReleaseRef(mV2);
  ReleaseRef(mV1);
  ReleaseRef(mDescriptionHost);
}

bool AAX_VPropertyMap::GetProperty(AAX_EProperty id, AAX_CPropertyValue* value) const
{
  return mV1 && mV1->GetValue(id, value) != 0;
}

bool AAX_VPropertyMap::GetPointer(AAX_EProperty id, const void** value) const
{
  // With version 3 the host answers alone; the local table serves only maps without it, and there
  // a null value pointer gives false.
  if (mV3)
    return mV3->GetPointerValue(id, value) != 0;
  const auto found = mLocalPointers.find(id);
  if (!value || found == mLocalPointers.end())
    return false;
  *value = found->second;
  return true;
}

AAX_Result AAX_VPropertyMap::AddProperty(AAX_EProperty id, AAX_CPropertyValue value)
{
  // Only stem formats are screened, and only when no description host was found.
  if ((id == kInputStemFormat || id == kOutputStemFormat) && !mDescriptionHost && IsRefusedStemFormat(value))
    return AAX_ERROR_PROPERTY_UNDEFINED;
  return mV1 ? mV1->AddProperty(id, value) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VPropertyMap::AddPointer(AAX_EProperty id, const char* value)
{
  return AddPointer(id, static_cast<const void*>(value));
}

AAX_Result AAX_VPropertyMap::AddPointer(AAX_EProperty id, const void* value)
{
  if (mV3)
    return mV3->AddPointerProperty(id, value);
  if (!IsLocalPointerProperty(id))
    return AAX_ERROR_UNIMPLEMENTED;
  // A second add for the same id replaces the stored pointer.
  mLocalPointers[id] = value;
  return AAX_SUCCESS;
}

AAX_Result AAX_VPropertyMap::RemoveProperty(AAX_EProperty id)
{
  return mV1 ? mV1->RemoveProperty(id) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VPropertyMap::AddPropertyWithIDArray(AAX_EProperty id, const acfUID* ids, uint32_t count)
{
  return mV2 ? mV2->AddPropertyWithIDArray(id, ids, count) : AAX_ERROR_UNIMPLEMENTED;
}

bool AAX_VPropertyMap::GetPropertyWithIDArray(AAX_EProperty id, const acfUID** ids, uint32_t* count) const
{
  return mV2 && mV2->GetPropertyWithIDArray(id, ids, count) != 0;
}

IACFUnknown* AAX_VPropertyMap::GetNewestInterface() const
{
  // SetProperties and AddMeter of the effect descriptor hand this to the host, so it is the newest
  // version the map holds.
  if (mV3)
    return mV3;
  if (mV2)
    return mV2;
  return mV1;
}
