#pragma once

#include "AAX.h"
#include "IACFUnknown.h"

// A view size: height first, then width.
struct AAX_Point
{
  float vert = 0.0f;
  float horz = 0.0f;
};

// The host's container of the plug-in's editor view, first version.
class AAX_IACFViewContainer : public IACFUnknown
{
public:
  // The kind of native view.
  virtual int32_t GetType() = 0;
  // The native parent window.
  virtual void* GetPtr() = 0;
  // The host's modifier-key bits.
  virtual AAX_Result GetModifiers(uint32_t* modifiers) = 0;
  // Asks the host for a new view size.
  virtual AAX_Result SetViewSize(const AAX_Point& size) = 0;
  // Offers a mouse-down on a parameter control; 0 means the host took it.
  virtual AAX_Result HandleParameterMouseDown(AAX_CParamID id, uint32_t modifiers) = 0;
  // Offers a drag on a parameter control.
  virtual AAX_Result HandleParameterMouseDrag(AAX_CParamID id, uint32_t modifiers) = 0;
  // Offers a mouse-up on a parameter control.
  virtual AAX_Result HandleParameterMouseUp(AAX_CParamID id, uint32_t modifiers) = 0;

protected:
  ~AAX_IACFViewContainer() = default;
};

// View container, second version: clicks on several parameters at once.
class AAX_IACFViewContainer_V2 : public AAX_IACFViewContainer
{
public:
  // Offers a mouse-down on several parameters.
  virtual AAX_Result HandleMultipleParametersMouseDown(const AAX_CParamID* ids, uint32_t count, uint32_t modifiers) = 0;
  // Offers a drag on several parameters.
  virtual AAX_Result HandleMultipleParametersMouseDrag(const AAX_CParamID* ids, uint32_t count, uint32_t modifiers) = 0;
  // Offers a mouse-up on several parameters.
  virtual AAX_Result HandleMultipleParametersMouseUp(const AAX_CParamID* ids, uint32_t count, uint32_t modifiers) = 0;

protected:
  ~AAX_IACFViewContainer_V2() = default;
};

// View container, third version: pointer entering and leaving a parameter control.
class AAX_IACFViewContainer_V3 : public AAX_IACFViewContainer_V2
{
public:
  // The pointer entered a parameter control.
  virtual AAX_Result HandleParameterMouseEnter(AAX_CParamID id, uint32_t modifiers) = 0;
  // The pointer left a parameter control.
  virtual AAX_Result HandleParameterMouseExit(AAX_CParamID id, uint32_t modifiers) = 0;

protected:
  ~AAX_IACFViewContainer_V3() = default;
};
