/*
 * Wraps the host's description host: both versions are queried straight from the host object, and
 * each feature lookup hands back a new feature-info wrapper that takes its own reference.
 */
#include "AAX_VDescriptionHost.h"

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VFeatureInfo.h"
#include "AAX_VInterfaceRefs.h"

using namespace AAX::InterfaceRefs;

AAX_VDescriptionHost::AAX_VDescriptionHost(IACFUnknown* host)
{
  QueryRef(host, IID_IAAXDescriptionHostV1, mV1);
  QueryRef(host, IID_IAAXDescriptionHostV2, mV2);
}

AAX_VDescriptionHost::~AAX_VDescriptionHost()
{
  ReleaseRef(mV2);
  ReleaseRef(mV1);
}

AAX_IFeatureInfo* AAX_VDescriptionHost::AcquireFeatureProperties(const acfUID& feature) const
{
  IACFUnknown* featureObject = nullptr;
  // A missing version 1, a failed call and a null object all give null.
  if (!mV1 || mV1->AcquireFeatureProperties(feature, &featureObject) != AAX_SUCCESS || !featureObject)
    return nullptr;
  auto* info = new AAX_VFeatureInfo(feature, featureObject);
  featureObject->Release();
  return info;
}
