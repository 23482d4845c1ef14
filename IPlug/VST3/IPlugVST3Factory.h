#pragma once

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/base/ipluginbase.h"

#include <atomic>

namespace iplug
{

// The module handle under which the editor window registers its class and
// finds its resources; set by the first module entry.
extern std::atomic<void*> gModuleHandle;

// The module's one class as the factory describes it: id, names, category,
// sub-categories, version and SDK version.
const Steinberg::PClassInfo2& VST3ClassInfo();

// The factory's create function: builds one plug-in object under the
// process-wide creation lock and answers its audio-processor interface, or
// null when it could not be built.
Steinberg::FUnknown* CreateVST3PluginInstance(void* context);

} // namespace iplug
