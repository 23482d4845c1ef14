/*
 * Wraps the host's object for one feature, keeping the id locally and forwarding support and
 * property queries to the feature interface.
 */
#include "AAX_VFeatureInfo.h"

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VInterfaceRefs.h"
#include "AAX_VPropertyMap.h"

using namespace AAX::InterfaceRefs;

AAX_VFeatureInfo::AAX_VFeatureInfo(const acfUID& feature, IACFUnknown* featureObject) : mFeature(feature)
{
  QueryRef(featureObject, IID_IAAXFeatureInfoV1, mInfo);
}

AAX_VFeatureInfo::~AAX_VFeatureInfo() { ReleaseRef(mInfo); }

AAX_Result AAX_VFeatureInfo::SupportLevel(int32_t* level) const
{
  return mInfo ? mInfo->SupportLevel(level) : AAX_ERROR_NULL_OBJECT;
}

AAX_IPropertyMap* AAX_VFeatureInfo::AcquireProperties() const
{
  IACFUnknown* mapObject = nullptr;
  if (!mInfo || mInfo->AcquireProperties(&mapObject) != AAX_SUCCESS || !mapObject)
    return nullptr;
  // The map wrapper queries its own references, so the one returned by the host is released
  // afterwards; Acquire never gives null here.
  auto map = AAX_VPropertyMap::Acquire(mapObject);
  mapObject->Release();
  return map.release();
}
