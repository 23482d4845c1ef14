#pragma once

// The seam between a binding's module entry and the plug-in it serves. A
// binding's factory describes the plug-in's class and creates instances only
// through what is declared here; the plug-in defines both functions. The
// binding of the build provides PluginBinding.h (found on the include path):
// its wrapper class as iplug::PluginBinding and the instance information
// iplug::InstanceInfo that its factory passes on.
#include "PluginBinding.h"
#include "PlugConfig.h"

namespace iplug
{

// What a binding's factory tells hosts about the plug-in's class before any
// instance exists.
struct PluginClassInfo
{
  PlugConfig config;                // the configuration every instance is built with (names, codes, version)
  const char* vendorUrl = "";       // the maker's web address
  const char* vendorEmail = "";     // the maker's contact address
  const char* subCategories = "";   // "|"-separated VST3 sub-categories, e.g. "Fx|Dynamics"
};

// The plug-in's class information. Defined by the plug-in.
const PluginClassInfo& GetPluginClassInfo();

} // namespace iplug

// Creates one plug-in instance, derived from the binding's wrapper, under a
// process-wide lock; null when it cannot be built. Defined by the plug-in.
iplug::PluginBinding* CreatePluginInstance(const iplug::InstanceInfo& info);
