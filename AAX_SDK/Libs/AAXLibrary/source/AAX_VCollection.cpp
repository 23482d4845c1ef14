/*
 * Wraps the host's description collection for one registration. The constructor gets a component
 * factory, creates the collection and keeps a reference to the host, which it passes to every
 * effect descriptor and property map it makes. It owns those wrappers and deletes them before
 * releasing its own interfaces. Setters forward to the collection interface, while the host
 * version and definition come from the description host built on the same unknown.
 */
#include "AAX_VCollection.h"

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VEffectDescriptor.h"
#include "AAX_VInterfaceRefs.h"
#include "AAX_VPropertyMap.h"

using namespace AAX::InterfaceRefs;

AAX_VCollection::AAX_VCollection(IACFUnknown* host) : mDescriptionHost(host)
{
  AAX_IACFComponentFactory* factory = QueryFactory(host);
  mHost = host;
  if (mHost)
    mHost->AddRef();
  CreateRef(factory, CLSID_AAXCollection, IID_IAAXCollectionV1, mCollection);
  ReleaseRef(factory);
}

AAX_VCollection::~AAX_VCollection()
{
  mEffects.clear();
  mPropertyMaps.clear();
  ReleaseRef(mCollection);
  ReleaseRef(mHost);
}

AAX_IEffectDescriptor* AAX_VCollection::CreateEffectDescriptor()
{
  mEffects.push_back(std::make_unique<AAX_VEffectDescriptor>(mHost));
  return mEffects.back().get();
}

AAX_Result AAX_VCollection::AddEffect(const char* effectId, AAX_IEffectDescriptor* descriptor)
{
  // Only descriptors made by a wrapper of this kind carry a host interface, so any other
  // implementation is refused with -20004.
  auto* wrapped = dynamic_cast<AAX_VEffectDescriptor*>(descriptor);
  if (!mCollection || !wrapped)
    return AAX_ERROR_NULL_OBJECT;
  return mCollection->AddEffect(effectId, wrapped->GetIUnknown());
}

AAX_Result AAX_VCollection::SetMakerName(const char* name)
{
  return mCollection ? mCollection->SetManufacturerName(name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VCollection::AddPackageName(const char* name)
{
  return mCollection ? mCollection->AddPackageName(name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VCollection::SetPackageVersion(uint32_t version)
{
  return mCollection ? mCollection->SetPackageVersion(version) : AAX_ERROR_NULL_OBJECT;
}

AAX_IPropertyMap* AAX_VCollection::CreatePropertyMap()
{
  auto map = AAX_VPropertyMap::Create(mHost);
  if (!map)
    return nullptr;
  mPropertyMaps.push_back(std::move(map));
  return mPropertyMaps.back().get();
}

AAX_Result AAX_VCollection::SetProperties(AAX_IPropertyMap* properties)
{
  if (!mCollection)
    return AAX_ERROR_NULL_OBJECT;
  // A null map is passed on to the host as a null interface rather than refused.
  return mCollection->SetProperties(properties ? properties->GetNewestInterface() : nullptr);
}

AAX_Result AAX_VCollection::GetHostVersion(int32_t* version) const
{
  if (!version)
    return AAX_ERROR_NULL_ARGUMENT;
  AAX_IACFDescriptionHost_V2* host = mDescriptionHost.V2();
  if (!host)
    return AAX_ERROR_NULL_OBJECT;
  uint32_t size = 0;
  if (const AAX_Result result = host->GetAttributeSize(AAXATTR_Client_Version, &size); result != AAX_SUCCESS)
    return result;
  // The attribute is read straight into a 4-byte int, so any other reported size is refused before
  // GetAttribute could write past it.
  if (size != sizeof(int32_t))
    return AAX_ERROR_INVALID_ARGUMENT;
  int32_t value = 0;
  if (const AAX_Result result = host->GetAttribute(AAXATTR_Client_Version, size, &value); result != AAX_SUCCESS)
    return result;
  *version = value;
  return AAX_SUCCESS;
}

AAX_IDescriptionHost* AAX_VCollection::DescriptionHost()
{
  return mDescriptionHost.Supported() ? &mDescriptionHost : nullptr;
}

const AAX_IDescriptionHost* AAX_VCollection::DescriptionHost() const
{
  return mDescriptionHost.Supported() ? &mDescriptionHost : nullptr;
}

IACFUnknown* AAX_VCollection::HostDefinition() const { return mDescriptionHost.V2(); }
