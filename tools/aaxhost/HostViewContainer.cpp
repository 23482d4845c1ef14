/*
 * Answers view-container interface lookups, reports modifiers and passes size requests on to the
 * window.
 */
#include "HostViewContainer.h"

#include "AAX_UIDs.h"

namespace aaxhost
{

void* HostViewContainer::Interface(const acfIID& iid)
{
  if (iid == IID_IACFUnknown || iid == IID_IAAXViewContainerV1 || iid == IID_IAAXViewContainerV2 ||
      iid == IID_IAAXViewContainerV3)
    return static_cast<AAX_IACFViewContainer_V3*>(this);
  return nullptr;
}

AAX_Result HostViewContainer::GetModifiers(uint32_t* modifiers)
{
  const AAX_Result result = Call(5);
  // Always reports no modifiers, whatever the configured result.
  if (modifiers)
    *modifiers = 0;
  return result;
}

AAX_Result HostViewContainer::SetViewSize(const AAX_Point& size)
{
  const AAX_Result result =
    Call(6, std::to_string(static_cast<int>(size.vert)) + "x" + std::to_string(static_cast<int>(size.horz)));
  if (result == AAX_SUCCESS && mWindow)
    mWindow->Resize(static_cast<int>(size.horz), static_cast<int>(size.vert));
  return result;
}

} // namespace aaxhost
