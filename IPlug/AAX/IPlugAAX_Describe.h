#pragma once

#include "AAX.h"
#include "IACFUnknown.h"
#include "ChannelIOConfig.h"
#include "HeapString.h"
#include "IPlugAAX_PluginSetupInfo.h"

class AAX_IEffectParameters;

namespace iplug
{

// The stem format of bus busIdx of a direction (0 input, 1 output) of a configuration;
// AAX_eStemFormat_None for a bus that does not exist or a channel count without one.
int32_t StemFormatForChannels(const ChannelIOConfig& config, int direction, int busIdx);

// Fills the setup record of one channel configuration; the aux stem names are kept in
// auxNames, which must outlive the component's description.
void DescribeConfig(int configIdx, const ChannelIOConfig& config, AAX_CTypeID nativeId, AAX_CTypeID audioSuiteId,
                    PluginSetupInfo& setupInfo, PtrList<HeapString>& auxNames);

} // namespace iplug

// The effect-parameters factory: a new plug-in's effect-parameters part, or null.
AAX_IEffectParameters* CreateEffectParameters();
// The GUI factory: a new editor GUI object, or null.
IACFUnknown* CreateEffectGUI();
