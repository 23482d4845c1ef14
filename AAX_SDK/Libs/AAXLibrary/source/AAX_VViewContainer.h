#pragma once

#include "AAX_IACFViewContainer.h"
#include "AAX_IViewContainer.h"

// The host's view container, versions 1 to 3.
class AAX_VViewContainer : public AAX_IViewContainer
{
public:
  // Queries every version from the host's view-container object.
  explicit AAX_VViewContainer(IACFUnknown* viewContainer);
  // Lets go of every version without releasing it: the host owns its view container.
  ~AAX_VViewContainer() override;
  AAX_VViewContainer(const AAX_VViewContainer&) = delete;
  AAX_VViewContainer& operator=(const AAX_VViewContainer&) = delete;

  // Forwards to GetType of version 1; 0 without it.
  int32_t GetType() override;
  // Forwards to GetPtr of version 1; null without it.
  void* GetNativeWindow() override;
  // Forwards to GetModifiers of version 1; -20009 without it.
  AAX_Result GetModifierKeys(uint32_t* modifiers) override;
  // Forwards to SetViewSize of version 1; 0 without it.
  AAX_Result RequestViewSize(const AAX_Point& size) override;
  // Forwards to HandleParameterMouseDown of version 1; -20009 without it.
  AAX_Result RequestParameterMouseDown(AAX_CParamID id, uint32_t modifiers) override;
  // Forwards to HandleParameterMouseDrag of version 1; -20009 without it.
  AAX_Result RequestParameterMouseDrag(AAX_CParamID id, uint32_t modifiers) override;
  // Forwards to HandleParameterMouseUp of version 1; -20009 without it.
  AAX_Result RequestParameterMouseUp(AAX_CParamID id, uint32_t modifiers) override;
  // Forwards to HandleParameterMouseEnter of version 3; -20009 without it.
  AAX_Result RequestParameterMouseEnter(AAX_CParamID id, uint32_t modifiers) override;
  // Forwards to HandleParameterMouseExit of version 3; -20009 without it.
  AAX_Result RequestParameterMouseExit(AAX_CParamID id, uint32_t modifiers) override;
  // Forwards to HandleMultipleParametersMouseDown of version 2; -20009 without it.
  AAX_Result RequestMultipleParametersMouseDown(const AAX_CParamID* ids, uint32_t count, uint32_t modifiers) override;
  // Forwards to HandleMultipleParametersMouseDrag of version 2; -20009 without it.
  AAX_Result RequestMultipleParametersMouseDrag(const AAX_CParamID* ids, uint32_t count, uint32_t modifiers) override;
  // Forwards to HandleMultipleParametersMouseUp of version 2; -20009 without it.
  AAX_Result RequestMultipleParametersMouseUp(const AAX_CParamID* ids, uint32_t count, uint32_t modifiers) override;

private:
  AAX_IACFViewContainer* mV1 = nullptr;
  AAX_IACFViewContainer_V2* mV2 = nullptr;
  AAX_IACFViewContainer_V3* mV3 = nullptr;
};
