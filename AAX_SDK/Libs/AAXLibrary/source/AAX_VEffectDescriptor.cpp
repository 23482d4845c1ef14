/*
 * Builds one effect description on the host: the descriptor object comes from the host's component
 * factory, component descriptors and property maps are made on the same host object and kept alive
 * here, and each Add call forwards to version 1 (version 2 for MIDI nodes) with the wrapped
 * objects' host interfaces.
 */
#include "AAX_VEffectDescriptor.h"

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VComponentDescriptor.h"
#include "AAX_VInterfaceRefs.h"
#include "AAX_VPropertyMap.h"

using namespace AAX::InterfaceRefs;

namespace
{

IACFUnknown* NewestOf(AAX_IPropertyMap* map) { return map ? map->GetNewestInterface() : nullptr; }

} // namespace

AAX_VEffectDescriptor::AAX_VEffectDescriptor(IACFUnknown* host)
{
  // The factory is queried before the host reference is taken, so a throw from QueryFactory leaves
  // nothing to release.
  AAX_IACFComponentFactory* factory = QueryFactory(host);
  mHost = host;
  if (mHost)
    mHost->AddRef();
  CreateRef(factory, CLSID_AAXEffectDescriptor, IID_IAAXEffectDescriptorV1, mV1);
  QueryRef(mV1, IID_IAAXEffectDescriptorV2, mV2);
  // Only the descriptor interfaces are kept; the factory reference is not held past construction.
  ReleaseRef(factory);
}

AAX_VEffectDescriptor::~AAX_VEffectDescriptor()
{
  // Children made on mHost are destroyed first, while the host reference is still held.
  mComponents.clear();
  mPropertyMaps.clear();
  ReleaseRef(mV2);
  ReleaseRef(mV1);
  ReleaseRef(mHost);
}

AAX_IComponentDescriptor* AAX_VEffectDescriptor::CreateComponentDescriptor()
{
  mComponents.push_back(std::make_unique<AAX_VComponentDescriptor>(mHost));
  // Each wrapper lives in its own heap block, so the returned pointer stays valid as the vector
  // grows, until this descriptor is destroyed.
  return mComponents.back().get();
}

AAX_Result AAX_VEffectDescriptor::AddComponent(AAX_IComponentDescriptor* component)
{
  if (!mV1)
    return AAX_ERROR_NULL_OBJECT;
  // A component that is not an AAX_VComponentDescriptor is passed to the host as null.
  auto* wrapped = dynamic_cast<AAX_VComponentDescriptor*>(component);
  return mV1->AddComponent(wrapped ? wrapped->GetIUnknown() : nullptr);
}

AAX_Result AAX_VEffectDescriptor::AddName(const char* name)
{
  return mV1 ? mV1->AddName(name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddCategory(uint32_t category)
{
  return mV1 ? mV1->AddCategory(category) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddCategoryBypassParameter(int64_t* value)
{
  return mV1 ? mV1->AddCategoryBypassParameter(value) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddFactoryProc(void* proc, int32_t procId)
{
  return mV1 ? mV1->AddProcPtr(proc, procId) : AAX_ERROR_NULL_OBJECT;
}

AAX_IPropertyMap* AAX_VEffectDescriptor::CreatePropertyMap()
{
  auto map = AAX_VPropertyMap::Create(mHost);
  // Nothing is stored when the host has no component factory.
  if (!map)
    return nullptr;
  mPropertyMaps.push_back(std::move(map));
  return mPropertyMaps.back().get();
}

AAX_Result AAX_VEffectDescriptor::SetProperties(AAX_IPropertyMap* properties)
{
  return mV1 ? mV1->SetProperties(NewestOf(properties)) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddResourceInfo(int64_t* value)
{
  return mV1 ? mV1->AddResourceInfo(value) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddMeter(AAX_CTypeID id, const char* name, AAX_IPropertyMap* properties)
{
  return mV1 ? mV1->AddMeterDescription(id, name, NewestOf(properties)) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddControlMIDINode(int64_t* value)
{
  return mV2 ? mV2->AddControlMIDINode(value) : AAX_ERROR_UNIMPLEMENTED;
}
