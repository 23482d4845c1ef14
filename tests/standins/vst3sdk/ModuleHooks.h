// The module hooks of the in-process SDK tests: they count their calls and can
// be told to fail, so the module entry points can be checked from outside.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"

#include <atomic>

extern "C" {
Steinberg::IPluginFactory* GetPluginFactory ();
bool InitDll ();
bool ExitDll ();
bool ModuleEntry (void* sharedLibraryHandle);
bool ModuleExit ();
}

namespace hooks {

/** Calls of InitModule. */
extern std::atomic<int> initModuleCalls;
/** Calls of DeinitModule. */
extern std::atomic<int> deinitModuleCalls;
/** What InitModule answers. */
extern std::atomic<bool> initModuleResult;
/** Calls of registerPluginClasses. */
extern std::atomic<int> registerCalls;
/** What registerPluginClasses answers (it registers the test gain class first). */
extern std::atomic<bool> registerResult;

/** Back to the start values. */
void Reset ();

} // namespace hooks
