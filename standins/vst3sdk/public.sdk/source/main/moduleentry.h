// The module's entry points and the hooks a plug-in implements for them.
//
// The module exports GetPluginFactory, InitDll / ExitDll and the Linux
// ModuleEntry / ModuleExit. Entry and exit share one use counter: the first
// entry calls InitModule, the exit that brings the counter back to zero calls
// DeinitModule, and an exit without a matching entry answers false.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"

namespace Steinberg {

class CPluginFactory;

/** The handle of this module: the one the host passed to ModuleEntry, else the
one found when the module was loaded; null when neither is known. */
void* getModuleHandle ();

/** The folder holding this module's file, UTF-8 without a trailing slash; empty when unknown. */
const char* getModuleFolder ();

/** Number of entries (InitDll, ModuleEntry) minus exits (ExitDll, ModuleExit). */
int32 getModuleUseCount ();

//---Implemented by the plug-in---------

/** The vendor information of the module's factory. */
PFactoryInfo getPluginFactoryInfo ();

/** Registers the module's classes with its newly made factory; false when that
fails, and the factory is then discarded (the next GetPluginFactory tries again). */
bool registerPluginClasses (CPluginFactory& factory);

} // namespace Steinberg

/** Implemented by the plug-in: runs on the first module entry; its result is the entry's. */
bool InitModule ();

/** Implemented by the plug-in: runs when the last user leaves; its result is the exit's. */
bool DeinitModule ();
