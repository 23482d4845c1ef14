#pragma once

#include "AAX.h"
#include "IACFUnknown.h"

// The host's automation delegate: parameter registration, value requests and gestures.
class AAX_IACFAutomationDelegate : public IACFUnknown
{
public:
  // Registers a parameter id for automation.
  virtual AAX_Result RegisterParameter(AAX_CParamID id) = 0;
  // Removes a parameter id from automation.
  virtual AAX_Result UnregisterParameter(AAX_CParamID id) = 0;
  // Asks the host to set a normalised value; the host answers with an update.
  virtual AAX_Result PostSetValueRequest(AAX_CParamID id, double normalized) = 0;
  // Tells the host the current normalised value.
  virtual AAX_Result PostCurrentValue(AAX_CParamID id, double normalized) = 0;
  // Starts a gesture.
  virtual AAX_Result PostTouchRequest(AAX_CParamID id) = 0;
  // Ends a gesture.
  virtual AAX_Result PostReleaseRequest(AAX_CParamID id) = 0;
  // Non-zero into touched while a gesture on the id is open.
  virtual AAX_Result GetTouchState(AAX_CParamID id, int64_t* touched) = 0;

protected:
  ~AAX_IACFAutomationDelegate() = default;
};
