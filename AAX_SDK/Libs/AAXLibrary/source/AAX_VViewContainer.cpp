/*
 * Wraps the host's view container: the constructor queries three interface versions from the
 * container object, and each call forwards to the version that has its method. When that pointer
 * is null the call answers a fallback instead. Single-parameter mouse events and window queries
 * use version 1, multi-parameter events version 2, and enter and exit events version 3, each
 * checked on its own. The fallback differs per call, as noted below.
 */
#include "AAX_VViewContainer.h"

#include "AAX_Errors.h"
#include "AAX_UIDs.h"
#include "AAX_VInterfaceRefs.h"

using namespace AAX::InterfaceRefs;

AAX_VViewContainer::AAX_VViewContainer(IACFUnknown* viewContainer)
{
  QueryRef(viewContainer, IID_IAAXViewContainerV1, mV1);
  QueryRef(viewContainer, IID_IAAXViewContainerV2, mV2);
  QueryRef(viewContainer, IID_IAAXViewContainerV3, mV3);
}

// Unlike every other wrapper this one gives nothing back: the host keeps ownership of
// its view container and does not expect the references its queries handed out.
AAX_VViewContainer::~AAX_VViewContainer() = default;

// Without version 1 the type answers 0 and the window null, so a caller must check for null before
// using the window.
int32_t AAX_VViewContainer::GetType() { return mV1 ? mV1->GetType() : 0; }

void* AAX_VViewContainer::GetNativeWindow() { return mV1 ? mV1->GetPtr() : nullptr; }

AAX_Result AAX_VViewContainer::GetModifierKeys(uint32_t* modifiers)
{
  return mV1 ? mV1->GetModifiers(modifiers) : AAX_ERROR_UNIMPLEMENTED;
}

// A missing version 1 makes a size request a no-op that still answers success, unlike the other
// requests, which answer unimplemented.
AAX_Result AAX_VViewContainer::RequestViewSize(const AAX_Point& size)
{
  return mV1 ? mV1->SetViewSize(size) : AAX_SUCCESS;
}

AAX_Result AAX_VViewContainer::RequestParameterMouseDown(AAX_CParamID id, uint32_t modifiers)
{
  return mV1 ? mV1->HandleParameterMouseDown(id, modifiers) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VViewContainer::RequestParameterMouseDrag(AAX_CParamID id, uint32_t modifiers)
{
  return mV1 ? mV1->HandleParameterMouseDrag(id, modifiers) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VViewContainer::RequestParameterMouseUp(AAX_CParamID id, uint32_t modifiers)
{
  return mV1 ? mV1->HandleParameterMouseUp(id, modifiers) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VViewContainer::RequestParameterMouseEnter(AAX_CParamID id, uint32_t modifiers)
{
  return mV3 ? mV3->HandleParameterMouseEnter(id, modifiers) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VViewContainer::RequestParameterMouseExit(AAX_CParamID id, uint32_t modifiers)
{
  return mV3 ? mV3->HandleParameterMouseExit(id, modifiers) : AAX_ERROR_UNIMPLEMENTED;
}

// The id array and its count go through unchanged; a host with version 3 but not version 2 still
// handles enter and exit while these answer unimplemented.
AAX_Result AAX_VViewContainer::RequestMultipleParametersMouseDown(const AAX_CParamID* ids, uint32_t count,
                                                                  uint32_t modifiers)
{
  return mV2 ? mV2->HandleMultipleParametersMouseDown(ids, count, modifiers) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VViewContainer::RequestMultipleParametersMouseDrag(const AAX_CParamID* ids, uint32_t count,
                                                                  uint32_t modifiers)
{
  return mV2 ? mV2->HandleMultipleParametersMouseDrag(ids, count, modifiers) : AAX_ERROR_UNIMPLEMENTED;
}

AAX_Result AAX_VViewContainer::RequestMultipleParametersMouseUp(const AAX_CParamID* ids, uint32_t count,
                                                                uint32_t modifiers)
{
  return mV2 ? mV2->HandleMultipleParametersMouseUp(ids, count, modifiers) : AAX_ERROR_UNIMPLEMENTED;
}
