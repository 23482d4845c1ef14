#pragma once

#include "AAX_IACFAutomationDelegate.h"
#include "AAX_IACFController.h"
#include "AAX_IAutomationDelegate.h"

// The host's automation delegate, with the controller's second version for name-change notifications.
class AAX_VAutomationDelegate : public AAX_IAutomationDelegate
{
public:
  // Queries the automation interface and the controller's second version from the host's unknown.
  explicit AAX_VAutomationDelegate(IACFUnknown* host);
  // Releases both interfaces.
  ~AAX_VAutomationDelegate() override;
  AAX_VAutomationDelegate(const AAX_VAutomationDelegate&) = delete;
  AAX_VAutomationDelegate& operator=(const AAX_VAutomationDelegate&) = delete;

  // Forwards to RegisterParameter of the automation interface; -20004 without it.
  AAX_Result RegisterParameter(AAX_CParamID id) override;
  // Forwards to UnregisterParameter of the automation interface; -20004 without it.
  AAX_Result UnregisterParameter(AAX_CParamID id) override;
  // Forwards to PostSetValueRequest of the automation interface; -20004 without it.
  AAX_Result RequestValue(AAX_CParamID id, double normalized) const override;
  // Forwards to PostCurrentValue of the automation interface; -20004 without it.
  AAX_Result ReportValue(AAX_CParamID id, double normalized) const override;
  // Forwards to PostTouchRequest of the automation interface; -20004 without it.
  AAX_Result TouchParameter(AAX_CParamID id) override;
  // Forwards to PostReleaseRequest of the automation interface; -20004 without it.
  AAX_Result ReleaseParameter(AAX_CParamID id) override;
  // Forwards to GetTouchState of the automation interface; -20004 without it.
  AAX_Result GetTouchState(AAX_CParamID id, int64_t* touched) override;
  // Sends 'AXpn' with the id text and its terminator through the controller's version 2;
  // -20009 without it, -20001 for an empty id or one of 32 bytes or more.
  AAX_Result ParameterNameChanged(AAX_CParamID id) override;

private:
  AAX_IACFAutomationDelegate* mAutomation = nullptr;
  AAX_IACFController_V2* mController = nullptr;
};
