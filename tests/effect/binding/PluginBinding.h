#pragma once

// The binding that the effect derives from in tests and tools.
#include "IPlugTestBinding.h"

namespace iplug
{

// The wrapper class of this binding.
using PluginBinding = IPlugTestBinding;

} // namespace iplug
