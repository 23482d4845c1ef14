#pragma once

// The binding that plug-ins built into a VST3 module derive from.
#include "IPlugVST3.h"

namespace iplug
{

// The wrapper class of this binding.
using PluginBinding = IPlugVST3;

} // namespace iplug
