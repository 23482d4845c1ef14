#pragma once

#include "AAX.h"

// The library's view of the host's automation delegate.
class AAX_IAutomationDelegate
{
public:
  virtual ~AAX_IAutomationDelegate() = default;
  // Registers a parameter id.
  virtual AAX_Result RegisterParameter(AAX_CParamID id) = 0;
  // Unregisters a parameter id.
  virtual AAX_Result UnregisterParameter(AAX_CParamID id) = 0;
  // Posts a request for a new normalised value.
  virtual AAX_Result RequestValue(AAX_CParamID id, double normalized) const = 0;
  // Posts the current normalised value.
  virtual AAX_Result ReportValue(AAX_CParamID id, double normalized) const = 0;
  // Starts a gesture.
  virtual AAX_Result TouchParameter(AAX_CParamID id) = 0;
  // Ends a gesture.
  virtual AAX_Result ReleaseParameter(AAX_CParamID id) = 0;
  // Non-zero into touched while a gesture on the id is open.
  virtual AAX_Result GetTouchState(AAX_CParamID id, int64_t* touched) = 0;
  // Tells the host that a parameter's name changed ('AXpn' with the id text).
  virtual AAX_Result ParameterNameChanged(AAX_CParamID id) = 0;
};
