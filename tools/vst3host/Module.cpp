/*
 * Opens a VST3 module binary, runs its entry point and copies its plug-in factory's information
 * into plain structures. Load resolves a bundle folder to its Linux binary with BinaryPathOf and
 * opens it with dlopen. It then checks the three required exports and calls ModuleEntry and
 * GetPluginFactory, after which ReadFactory copies vendor and class information into UTF-8
 * strings. The destructor undoes these steps in reverse, guided by the handle, entered and factory
 * members that Open sets as it goes.
 */
#include "Module.h"

#include "Utf16.h"

#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <system_error>

namespace vst3host {

using namespace Steinberg;

namespace {

using ModuleEntryFunc = bool (*) (void*);
using ModuleExitFunc = bool (*) ();
using GetFactoryFunc = IPluginFactory* (*) ();

constexpr std::string_view kBundleSuffix = ".vst3";

// A fixed-size 8-bit field as a string: up to its terminator or its size.
std::string FieldText (const char8* field, std::size_t size)
{
	// strnlen stops at size when the field has no terminator, so a full field is read without
	// running past it.
	return std::string (field, strnlen (field, size));
}

// A fixed-size UTF-16 field as UTF-8.
std::string FieldText (const char16* field, std::size_t size)
{
	return ToUtf8 (field, size);
}

// The fields every version of class information has, 8-bit or UTF-16.
template <typename Info>
ClassInfo FromInfo (const Info& info)
{
	ClassInfo c;
	std::memcpy (c.cid, info.cid, sizeof (TUID));
	c.cardinality = info.cardinality;
	c.category = FieldText (info.category, PClassInfo::kCategorySize);
	c.name = FieldText (info.name, PClassInfo::kNameSize);
	return c;
}

// Version-2 information, 8-bit (PClassInfo2) or UTF-16 (PClassInfoW).
template <typename Info>
ClassInfo FromInfo2 (const Info& info)
{
	ClassInfo c = FromInfo (info);
	c.classFlags = info.classFlags;
	// The sizes are taken from Info so that one template serves both PClassInfo2 and PClassInfoW.
	c.subCategories = FieldText (info.subCategories, Info::kSubCategoriesSize);
	c.vendor = FieldText (info.vendor, Info::kVendorSize);
	c.version = FieldText (info.version, Info::kVersionSize);
	c.sdkVersion = FieldText (info.sdkVersion, Info::kVersionSize);
	return c;
}

} // namespace

std::string Module::BinaryPathOf (std::string_view bundlePath)
{
	std::string bundle (bundlePath);
	while (bundle.size () > 1 && bundle.back () == '/')
		bundle.pop_back ();
	std::string name = std::filesystem::path (bundle).filename ().string ();
	// "/x/Gain.vst3/" is trimmed to "/x/Gain.vst3", the name becomes "Gain", and the result is
	// "/x/Gain.vst3/Contents/x86_64-linux/Gain.so". Because the size test is strict, a name that
	// is only ".vst3" keeps its suffix.
	if (name.size () > kBundleSuffix.size () && name.ends_with (kBundleSuffix))
		name.resize (name.size () - kBundleSuffix.size ());
	return bundle + "/Contents/x86_64-linux/" + name + ".so";
}

std::unique_ptr<Module> Module::Load (const std::string& path, std::string& error)
{
	error.clear ();
	std::unique_ptr<Module> module (new Module);
	// On failure the half-opened module is destroyed here, and its destructor undoes whatever Open
	// had already done.
	if (!module->Open (path, error))
		return nullptr;
	return module;
}

bool Module::Open (const std::string& path, std::string& error)
{
	namespace fs = std::filesystem;
	std::error_code ec;
	// The error_code form keeps fs::status from throwing; a failed status counts as not existing.
	const fs::file_status status = fs::status (path, ec);
	if (!fs::exists (status))
	{
		error = "VST3 bundle not found: " + path;
		return false;
	}
	if (fs::is_directory (status))
	{
		std::string bundle = path;
		while (bundle.size () > 1 && bundle.back () == '/')
			bundle.pop_back ();
		if (!bundle.ends_with (kBundleSuffix))
		{
			error = "not a VST3 bundle (the folder name must end in .vst3): " + path;
			return false;
		}
		binaryPath = BinaryPathOf (bundle);
		if (!fs::is_regular_file (binaryPath, ec))
		{
			error = "VST3 bundle " + path + " has no Linux binary: " + binaryPath + " not found";
			return false;
		}
	}
	else
		binaryPath = path;

	// This clears any earlier error, so the dlerror after a failed dlopen reports this load.
	dlerror ();
	// RTLD_NOW resolves every symbol at load time, so missing ones fail here rather than mid-run.
	// RTLD_LOCAL keeps the module's symbols out of lookups made for other libraries.
	handle = dlopen (binaryPath.c_str (), RTLD_NOW | RTLD_LOCAL);
	if (handle == nullptr)
	{
		const char* reason = dlerror ();
		error = "cannot load " + binaryPath + ": " + (reason ? reason : "unknown reason");
		return false;
	}

	auto entry = reinterpret_cast<ModuleEntryFunc> (Symbol ("ModuleEntry"));
	moduleExit = reinterpret_cast<ModuleExitFunc> (Symbol ("ModuleExit"));
	auto getFactory = reinterpret_cast<GetFactoryFunc> (Symbol ("GetPluginFactory"));
	for (auto [symbol, name] : {std::pair<void*, const char*> {reinterpret_cast<void*> (entry), "ModuleEntry"},
	                            {reinterpret_cast<void*> (moduleExit), "ModuleExit"},
	                            {reinterpret_cast<void*> (getFactory), "GetPluginFactory"}})
	{
		if (symbol == nullptr)
		{
			error = binaryPath + " is not a VST3 module: it does not export " + name;
			return false;
		}
	}

	if (!entry (handle))
	{
		error = "ModuleEntry of " + binaryPath + " failed";
		return false;
	}
	// Set only after ModuleEntry succeeds, so the destructor calls ModuleExit only for entered
	// modules.
	entered = true;

	IPluginFactory* madeFactory = getFactory ();
	if (madeFactory == nullptr)
	{
		error = "GetPluginFactory of " + binaryPath + " returned no factory";
		return false;
	}
	// owned takes over the reference GetPluginFactory returned without adding one.
	factory = owned (madeFactory);
	ReadFactory ();
	return true;
}

void Module::ReadFactory ()
{
	PFactoryInfo info;
	if (factory->getFactoryInfo (&info) == kResultOk)
	{
		factoryInfo.vendor = FieldText (info.vendor, PFactoryInfo::kNameSize);
		factoryInfo.url = FieldText (info.url, PFactoryInfo::kURLSize);
		factoryInfo.email = FieldText (info.email, PFactoryInfo::kEmailSize);
		factoryInfo.flags = info.flags;
	}

	FUnknownPtr<IPluginFactory2> factory2 (factory.get ());
	FUnknownPtr<IPluginFactory3> factory3 (factory.get ());
	// A class for which every form of getClassInfo fails is skipped, so a position in classes need
	// not match the factory's index.
	const int32 count = factory->countClasses ();
	for (int32 i = 0; i < count; ++i)
	{
		PClassInfoW infoW;
		PClassInfo2 info2;
		PClassInfo info1;
		// The richest information is tried first: UTF-16 version 3, then 8-bit version 2, then
		// version 1.
		if (factory3 && factory3->getClassInfoUnicode (i, &infoW) == kResultOk)
			classes.push_back (FromInfo2 (infoW));
		else if (factory2 && factory2->getClassInfo2 (i, &info2) == kResultOk)
			classes.push_back (FromInfo2 (info2));
		else if (factory->getClassInfo (i, &info1) == kResultOk)
			classes.push_back (FromInfo (info1));
	}
}

Module::~Module ()
{
	classes.clear ();
	// The factory is released while the binary is still loaded and before ModuleExit, because its
	// release runs the module's own code.
	factory = nullptr;
	if (entered && moduleExit)
		moduleExit ();
	if (handle)
		dlclose (handle);
}

const ClassInfo* Module::FindClass (std::string_view category) const
{
	for (const ClassInfo& info : classes)
	{
		// The category is compared as an exact string, and the returned pointer lives as long as
		// the module.
		if (info.category == category)
			return &info;
	}
	return nullptr;
}

void* Module::Symbol (const char* name) const
{
	return handle ? dlsym (handle, name) : nullptr;
}

} // namespace vst3host
