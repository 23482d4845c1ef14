/*
 * Answers the unknown, V1 and V2 effect-descriptor ids with the V2 view of this object, and any
 * other id with null.
 */
#include "HostEffectDescriptor.h"

#include "AAX_UIDs.h"

namespace aaxhost
{

void* HostEffectDescriptor::Interface(const acfIID& iid)
{
  if (iid == IID_IACFUnknown || iid == IID_IAAXEffectDescriptorV1 || iid == IID_IAAXEffectDescriptorV2)
    return static_cast<AAX_IACFEffectDescriptor_V2*>(this);
  return nullptr;
}

} // namespace aaxhost
