// A loaded VST3 module: the bundle's Linux binary opened with dlopen, entered
// through ModuleEntry, with its factory and the information of its classes.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/base/smartpointer.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vst3host {

/** The factory's vendor information, as UTF-8. */
struct FactoryInfo
{
	std::string vendor;         ///< e.g. "Marlpit Audio"
	std::string url;            ///< the vendor's web address
	std::string email;          ///< the vendor's contact address
	Steinberg::int32 flags {0}; ///< PFactoryInfo::FactoryFlags (16: UTF-16 class information)
};

/** One class of a factory, from the richest class information the factory offers. */
struct ClassInfo
{
	Steinberg::TUID cid {};          ///< the 16 class-ID bytes
	Steinberg::int32 cardinality {0}; ///< how many instances may exist (0x7FFFFFFF: any number)
	std::string category;            ///< e.g. "Audio Module Class"
	std::string name;                ///< the name shown to users
	Steinberg::uint32 classFlags {0}; ///< version 2 and later
	std::string subCategories;       ///< version 2 and later, e.g. "Fx|Dynamics"
	std::string vendor;              ///< version 2 and later; empty means the factory's
	std::string version;             ///< version 2 and later
	std::string sdkVersion;          ///< version 2 and later
};

/** A VST3 module loaded as a Linux host loads it. Destroying it releases the
factory, calls ModuleExit and unloads the binary. */
class Module
{
public:
	/** Loads a bundle (`<x>.vst3` folder; its `Contents/x86_64-linux/<x>.so` is opened)
	or a module binary given directly. On failure returns null and says why in `error`. */
	static std::unique_ptr<Module> Load (const std::string& path, std::string& error);

	/** The path of a bundle's Linux binary: `<bundle>/Contents/x86_64-linux/<name>.so`. */
	static std::string BinaryPathOf (std::string_view bundlePath);

	~Module ();
	Module (const Module&) = delete;
	Module& operator= (const Module&) = delete;

	/** The binary that was opened. */
	const std::string& BinaryPath () const { return binaryPath; }
	/** The module's factory (the reference GetPluginFactory handed over). */
	Steinberg::IPluginFactory* Factory () const { return factory; }
	/** The factory's vendor information. */
	const FactoryInfo& Info () const { return factoryInfo; }
	/** Every class of the factory, in factory order. */
	const std::vector<ClassInfo>& Classes () const { return classes; }
	/** The first class of a category (e.g. kVstAudioEffectClass); null when there is none. */
	const ClassInfo* FindClass (std::string_view category) const;
	/** An exported symbol of the binary; null when it has none. */
	void* Symbol (const char* name) const;

private:
	Module () = default;
	bool Open (const std::string& path, std::string& error);
	void ReadFactory ();

	std::string binaryPath;
	void* handle {nullptr};
	bool (*moduleExit) () {nullptr};
	bool entered {false};
	Steinberg::IPtr<Steinberg::IPluginFactory> factory;
	FactoryInfo factoryInfo;
	std::vector<ClassInfo> classes;
};

} // namespace vst3host
