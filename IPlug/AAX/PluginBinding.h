#pragma once

// The binding that plug-ins built into an AAX module derive from.
#include "IPlugAAX.h"

namespace iplug
{

// The wrapper class of this binding.
using PluginBinding = IPlugAAX;

} // namespace iplug
