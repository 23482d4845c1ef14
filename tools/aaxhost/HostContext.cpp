/*
 * Acts as the host's component factory and description host. It builds host objects by class id,
 * hands out feature info and answers the client-version attribute. Each description-host call
 * first passes through Call.
 */
#include "HostContext.h"

#include "AAX_UIDs.h"
#include "HostCollection.h"
#include "HostComponentDescriptor.h"
#include "HostEffectDescriptor.h"
#include "HostFeatureInfo.h"
#include "HostPageTable.h"
#include "HostPropertyMap.h"
#include "HostServices.h"

#include <cstring>

namespace aaxhost
{

void* HostContext::Interface(const acfIID& iid)
{
  if (iid == IID_IACFUnknown || iid == IID_IAAXDescriptionHostV1 || iid == IID_IAAXDescriptionHostV2)
    return static_cast<AAX_IACFDescriptionHost_V2*>(this);
  return nullptr;
}

ACFRESULT HostContext::CreateComponent(const acfCLSID& clsid, IACFUnknown*, const acfIID& iid, void** out)
{
  // A null out fails at once; otherwise out is cleared next, so every later failure leaves it
  // null.
  if (!out)
    return ACF_E_POINTER;
  *out = nullptr;
  HostObjectBase* object = nullptr;
  if (clsid == CLSID_AAXHostServices)
    object = new HostServices(mHost);
  else if (clsid == CLSID_AAXCollection)
    object = new HostCollection(mHost);
  else if (clsid == CLSID_AAXEffectDescriptor)
    object = new HostEffectDescriptor(mHost);
  else if (clsid == CLSID_AAXComponentDescriptor)
    object = new HostComponentDescriptor(mHost);
  else if (clsid == CLSID_AAXPropertyMap)
    object = new HostPropertyMap(mHost);
  else if (clsid == CLSID_AAXPageTable)
    object = new HostPageTable(mHost);
  if (!object)
    return ACF_E_NOINTERFACE;
  // The host can withhold an interface id even when the object would answer it. Either refusal
  // deletes the new object, since nothing else holds it.
  void* found = mHost.Offers(iid) ? object->Interface(iid) : nullptr;
  if (!found)
  {
    delete object;
    return ACF_E_NOINTERFACE;
  }
  *out = found;
  return ACF_OK;
}

AAX_Result HostContext::AcquireFeatureProperties(const acfUID&, IACFUnknown** featureInfo)
{
  // Call runs before the null check, and a new feature-info object is made only when Call
  // succeeded.
  const AAX_Result result = Call(3);
  if (!featureInfo)
    return AAX_ERROR_NULL_ARGUMENT;
  *featureInfo = result == AAX_SUCCESS ? static_cast<AAX_IACFFeatureInfo*>(new HostFeatureInfo(mHost)) : nullptr;
  return result;
}

AAX_Result HostContext::GetAttributeSize(const acfUID& id, uint32_t* size)
{
  const AAX_Result result = Call(4);
  if (result != AAX_SUCCESS)
    return result;
  // Only the client-version attribute is known, and a Call failure is returned before the id is
  // checked.
  if (!(id == AAXATTR_Client_Version))
    return AAX_ERROR_UNKNOWN_ID;
  if (size)
    *size = mHost.HostVersionSize();
  return AAX_SUCCESS;
}

AAX_Result HostContext::GetAttribute(const acfUID& id, uint32_t size, void* data)
{
  const AAX_Result result = Call(5);
  if (result != AAX_SUCCESS)
    return result;
  // The buffer must be exactly the size of an int32_t; memcpy writes it without assuming that data
  // is aligned.
  if (!(id == AAXATTR_Client_Version) || size != sizeof(int32_t) || !data)
    return AAX_ERROR_INVALID_ARGUMENT;
  const int32_t version = mHost.HostVersion();
  std::memcpy(data, &version, sizeof(version));
  return AAX_SUCCESS;
}

} // namespace aaxhost
