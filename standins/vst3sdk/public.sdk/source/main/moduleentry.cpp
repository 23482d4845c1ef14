#include "public.sdk/source/main/moduleentry.h"

#include "public.sdk/source/main/pluginfactory.h"

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <new>

namespace {

// Serialises entries and exits, so InitModule and DeinitModule never overlap.
std::mutex entryMutex;
std::atomic<Steinberg::int32> useCount {0};
std::atomic<void*> moduleHandle {nullptr};
char moduleFolder[PATH_MAX] = {};

// Runs when the module is loaded, before any entry point: records the module's
// handle and folder, as the system entry point does on other platforms.
__attribute__ ((constructor)) void recordModule ()
{
	Dl_info info {};
	if (dladdr (reinterpret_cast<void*> (&recordModule), &info) == 0 || info.dli_fname == nullptr)
		return;
	// The module is loaded already: this only looks up its handle, and the extra
	// reference taken by the lookup is returned at once.
	if (void* handle = dlopen (info.dli_fname, RTLD_LAZY | RTLD_NOLOAD))
	{
		moduleHandle = handle;
		dlclose (handle);
	}
	char path[PATH_MAX];
	if (realpath (info.dli_fname, path) == nullptr)
		return;
	if (char* slash = std::strrchr (path, '/'))
	{
		*slash = 0;
		std::memcpy (moduleFolder, path, static_cast<size_t> (slash - path) + 1);
	}
}

bool enterModule (void* handle)
{
	std::lock_guard<std::mutex> lock (entryMutex);
	if (useCount++ != 0)
		return true;
	if (handle)
		moduleHandle = handle;
	return InitModule ();
}

bool leaveModule ()
{
	std::lock_guard<std::mutex> lock (entryMutex);
	const Steinberg::int32 count = --useCount;
	if (count == 0)
		return DeinitModule ();
	return count > 0;
}

// Makes the module's factory through the plug-in's hooks; null when that fails.
Steinberg::CPluginFactory* buildFactory ()
{
	auto* factory = new (std::nothrow) Steinberg::CPluginFactory (Steinberg::getPluginFactoryInfo ());
	if (factory && !Steinberg::registerPluginClasses (*factory))
	{
		factory->release ();
		return nullptr;
	}
	return factory;
}

} // namespace

namespace Steinberg {

void* getModuleHandle ()
{
	return moduleHandle;
}

const char* getModuleFolder ()
{
	return moduleFolder;
}

int32 getModuleUseCount ()
{
	return useCount;
}

} // namespace Steinberg

extern "C" {

/** The module's class factory; each call hands the caller one reference. */
SMTG_EXPORT_SYMBOL Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory ()
{
	return Steinberg::CPluginFactory::getModuleFactory (&buildFactory);
}

/** Module entry of hosts that follow the Windows convention. */
SMTG_EXPORT_SYMBOL bool InitDll ()
{
	return enterModule (nullptr);
}

/** Module exit of hosts that follow the Windows convention. */
SMTG_EXPORT_SYMBOL bool ExitDll ()
{
	return leaveModule ();
}

/** Module entry of Linux hosts, with the handle they loaded the module under. */
SMTG_EXPORT_SYMBOL bool ModuleEntry (void* sharedLibraryHandle)
{
	return enterModule (sharedLibraryHandle);
}

/** Module exit of Linux hosts. */
SMTG_EXPORT_SYMBOL bool ModuleExit ()
{
	return leaveModule ();
}

} // extern "C"
