/*
 * Logs feature-info queries and answers them with a fixed support level and, after a successful
 * call, a fresh property map.
 */
#include "HostFeatureInfo.h"

#include "AAX_UIDs.h"
#include "HostPropertyMap.h"

namespace aaxhost
{

void* HostFeatureInfo::Interface(const acfIID& iid)
{
  if (iid == IID_IACFUnknown || iid == IID_IAAXFeatureInfoV1)
    return static_cast<AAX_IACFFeatureInfo*>(this);
  return nullptr;
}

AAX_Result HostFeatureInfo::SupportLevel(int32_t* level)
{
  const AAX_Result result = Call(3);
  // The level is written as 1 even when the configured result is a failure.
  if (level)
    *level = 1;
  return result;
}

AAX_Result HostFeatureInfo::AcquireProperties(IACFUnknown** propertyMap)
{
  const AAX_Result result = Call(4);
  if (!propertyMap)
    return AAX_ERROR_NULL_ARGUMENT;
  *propertyMap = result == AAX_SUCCESS ? static_cast<AAX_IACFPropertyMap_V3*>(new HostPropertyMap(mHost)) : nullptr;
  return result;
}

} // namespace aaxhost
