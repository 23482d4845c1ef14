/*
 * Forwards the editor's requests to the wrapped AAX view container and passes its result codes
 * back unchanged.
 */
#include "AAXViewContainerAdapter.h"

#include "AAX_IViewContainer.h"

namespace iplug
{

int32_t AAXViewContainerAdapter::GetModifiers(uint32_t* modifiers) { return mContainer.GetModifierKeys(modifiers); }

int32_t AAXViewContainerAdapter::HandleParameterMouseDown(const char* paramID, uint32_t modifiers)
{
  return mContainer.RequestParameterMouseDown(paramID, modifiers);
}

int32_t AAXViewContainerAdapter::RequestViewSize(float height, float width)
{
  // The height goes to vert and the width to horz.
  AAX_Point size;
  size.vert = height;
  size.horz = width;
  return mContainer.RequestViewSize(size);
}

} // namespace iplug
