#pragma once

#include "AAX_CBinaryDisplayDelegate.h"
#include "AAX_CBinaryTaperDelegate.h"
#include "AAX_CEffectParameters.h"
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CParameter.h"
#include "AAX_CStringDisplayDelegate.h"
#include "AAX_CUnitDisplayDelegateDecorator.h"

#include <functional>

// A small effect: a double "1" (-20 to 0 dB), an int "2" with three named values, a
// bool "3", and the master bypass. Extra parameters can be added by a test.
class TestEffect : public AAX_CEffectParameters
{
public:
  AAX_Result InitEffect() override
  {
    Add(new AAX_CParameter<double>("1", AAX_CString("Threshold\nThresh\nThr"), 0.0,
                                   AAX_CLinearTaperDelegate<double, 1000000000>(-20.0, 0.0),
                                   AAX_CUnitDisplayDelegateDecorator<double>(AAX_CNumberDisplayDelegate<double, 2, 0>(), "dB"),
                                   true));
    Add(new AAX_CParameter<int>("2", AAX_CString("Mode"), 1, AAX_CLinearTaperDelegate<int, 1>(0, 2),
                                AAX_CStringDisplayDelegate<int>({{0, "Clip"}, {1, "Off"}, {2, "Limit"}}), true));
    Add(new AAX_CParameter<bool>("3", AAX_CString("Oversample"), false, AAX_CBinaryTaperDelegate<bool>(),
                                 AAX_CBinaryDisplayDelegate<bool>("Off", "On"), true));
    Add(new AAX_CParameter<bool>("MasterBypassID", AAX_CString("Master Bypass"), false,
                                 AAX_CBinaryTaperDelegate<bool>(), AAX_CBinaryDisplayDelegate<bool>("off", "on"), true));
    if (extra)
      extra(*this);
    return initResult;
  }

  // Adds a parameter to the manager (duplicates are refused and deleted).
  bool Add(AAX_IParameter* parameter) { return mParameterManager.Add(parameter); }

  std::function<void(TestEffect&)> extra;
  AAX_Result initResult = 0;
};
