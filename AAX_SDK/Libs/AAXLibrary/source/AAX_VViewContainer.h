#pragma once

#include "AAX_IACFViewContainer.h"
#include "AAX_IViewContainer.h"

// The host's view container, versions 1 to 3.
class AAX_VViewContainer : public AAX_IViewContainer
{
public:
  // Queries every version from the host's view-container object.
  explicit AAX_VViewContainer(IACFUnknown* viewContainer);
  ~AAX_VViewContainer() override;
  AAX_VViewContainer(const AAX_VViewContainer&) = delete;
  AAX_VViewContainer& operator=(const AAX_VViewContainer&) = delete;

  int32_t GetType() override;
  void* GetNativeWindow() override;
  AAX_Result GetModifierKeys(uint32_t* modifiers) override;
  AAX_Result RequestViewSize(const AAX_Point& size) override;
  AAX_Result RequestParameterMouseDown(AAX_CParamID id, uint32_t modifiers) override;
  AAX_Result RequestParameterMouseDrag(AAX_CParamID id, uint32_t modifiers) override;
  AAX_Result RequestParameterMouseUp(AAX_CParamID id, uint32_t modifiers) override;
  AAX_Result RequestParameterMouseEnter(AAX_CParamID id, uint32_t modifiers) override;
  AAX_Result RequestParameterMouseExit(AAX_CParamID id, uint32_t modifiers) override;
  AAX_Result RequestMultipleParametersMouseDown(const AAX_CParamID* ids, uint32_t count, uint32_t modifiers) override;
  AAX_Result RequestMultipleParametersMouseDrag(const AAX_CParamID* ids, uint32_t count, uint32_t modifiers) override;
  AAX_Result RequestMultipleParametersMouseUp(const AAX_CParamID* ids, uint32_t count, uint32_t modifiers) override;

private:
  AAX_IACFViewContainer* mV1 = nullptr;
  AAX_IACFViewContainer_V2* mV2 = nullptr;
  AAX_IACFViewContainer_V3* mV3 = nullptr;
};
