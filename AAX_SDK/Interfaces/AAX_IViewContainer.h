#pragma once

#include "AAX.h"
#include "AAX_IACFViewContainer.h"

// The library's view of the host's view container.
class AAX_IViewContainer
{
public:
  virtual ~AAX_IViewContainer() = default;
  // The kind of native view.
  virtual int32_t GetType() = 0;
  // The native parent window, or null.
  virtual void* GetNativeWindow() = 0;
  // The host's modifier-key bits.
  virtual AAX_Result GetModifierKeys(uint32_t* modifiers) = 0;
  // Asks the host for a new view size (height first).
  virtual AAX_Result RequestViewSize(const AAX_Point& size) = 0;
  // Offers a mouse-down on a parameter control; 0 means the host took it.
  virtual AAX_Result RequestParameterMouseDown(AAX_CParamID id, uint32_t modifiers) = 0;
  // Offers a drag on a parameter control.
  virtual AAX_Result RequestParameterMouseDrag(AAX_CParamID id, uint32_t modifiers) = 0;
  // Offers a mouse-up on a parameter control.
  virtual AAX_Result RequestParameterMouseUp(AAX_CParamID id, uint32_t modifiers) = 0;
  // The pointer entered a parameter control.
  virtual AAX_Result RequestParameterMouseEnter(AAX_CParamID id, uint32_t modifiers) = 0;
  // The pointer left a parameter control.
  virtual AAX_Result RequestParameterMouseExit(AAX_CParamID id, uint32_t modifiers) = 0;
  // Offers a mouse-down on several parameters.
  virtual AAX_Result RequestMultipleParametersMouseDown(const AAX_CParamID* ids, uint32_t count, uint32_t modifiers) = 0;
  // Offers a drag on several parameters.
  virtual AAX_Result RequestMultipleParametersMouseDrag(const AAX_CParamID* ids, uint32_t count, uint32_t modifiers) = 0;
  // Offers a mouse-up on several parameters.
  virtual AAX_Result RequestMultipleParametersMouseUp(const AAX_CParamID* ids, uint32_t count, uint32_t modifiers) = 0;
};
