// Loading modules as a Linux host does: the bundle layout, the module entry,
// the factory and its class information, and a clear error for every way a
// bundle can be missing or broken.
#include "Module.h"
#include "PluginInstance.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace Steinberg;

// Folder of the prebuilt test bundles, set by the build.
const std::string kBundles = VARNOOK_TEST_BUNDLES;

// Path of a test bundle by name; for example, Bundle ("testgain") is kBundles followed by
// "/testgain.vst3".
std::string Bundle (const std::string& name)
{
	return kBundles + "/" + name + ".vst3";
}

TEST (ModuleLoad, ReadsTheFactoryAndEveryClassInformationVersion)
{
	std::string error;
	auto module = vst3host::Module::Load (Bundle ("testgain"), error);
	ASSERT_TRUE (module) << error;
	// The binary is at Contents/x86_64-linux/<bundle name>.so inside the bundle.
	EXPECT_EQ (module->BinaryPath (), Bundle ("testgain") + "/Contents/x86_64-linux/testgain.so");
	EXPECT_EQ (module->Info ().vendor, "Varnook Tests");
	EXPECT_EQ (module->Info ().url, "https://varnook.invalid");
	EXPECT_EQ (module->Info ().flags, PFactoryInfo::kUnicode);

	const auto& classes = module->Classes ();
	// Three classes: the single-object gain, the gain with a separate controller, and that
	// controller. Only the first two carry version-2 information.
	ASSERT_EQ (classes.size (), 3u);
	const vst3host::ClassInfo& gain = classes[0];
	EXPECT_EQ (gain.name, "Test Gain");
	EXPECT_EQ (gain.category, kVstAudioEffectClass);
	EXPECT_EQ (gain.subCategories, "Fx|Tools");
	EXPECT_EQ (gain.version, "1.2.3");
	EXPECT_EQ (gain.sdkVersion, "VST 3.8.0");
	EXPECT_EQ (gain.cardinality, PClassInfo::kManyInstances);
	EXPECT_EQ (gain.classFlags, static_cast<uint32> (Vst::kSimpleModeSupported));
	// The gain class's 16-byte class id as the factory reports it, compared one byte at a time.
	const unsigned char expectedCid[16] = {0x3A, 0x0B, 0x7F, 0x21, 0x5C, 0x6D, 0x4E, 0x8F,
	                                       0x9A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F, 0x60, 0x71};
	for (int i = 0; i < 16; ++i)
		EXPECT_EQ (static_cast<unsigned char> (gain.cid[i]), expectedCid[i]) << "byte " << i;

	EXPECT_EQ (classes[1].name, "Test Gain Split");
	EXPECT_EQ (classes[1].sdkVersion, "VST 3.8.0");
	EXPECT_EQ (classes[2].category, kVstComponentControllerClass);
	EXPECT_EQ (classes[2].version, "") << "registered with version-1 information";

	// FindClass returns a pointer into Classes for the first class of the category, and null when
	// no class has it.
	EXPECT_EQ (module->FindClass (kVstAudioEffectClass), &classes[0]);
	EXPECT_EQ (module->FindClass ("Service"), nullptr);
}

TEST (ModuleLoad, EntryAndExitExportsShareTheUseCount)
{
	std::string error;
	auto module = vst3host::Module::Load (Bundle ("testgain"), error);
	ASSERT_TRUE (module) << error;
	auto initDll = reinterpret_cast<bool (*) ()> (module->Symbol ("InitDll"));
	auto exitDll = reinterpret_cast<bool (*) ()> (module->Symbol ("ExitDll"));
	auto moduleEntry = reinterpret_cast<bool (*) (void*)> (module->Symbol ("ModuleEntry"));
	auto moduleExit = reinterpret_cast<bool (*) ()> (module->Symbol ("ModuleExit"));
	ASSERT_TRUE (initDll && exitDll && moduleEntry && moduleExit);

	// Loading entered once.
	EXPECT_TRUE (moduleEntry (nullptr));
	// Loading already entered once, so the count is 2 after moduleEntry; moduleExit brings it to 1
	// and the first exitDll to 0.
	EXPECT_TRUE (moduleExit ());
	EXPECT_TRUE (exitDll ()) << "the load's entry is left: the count reaches 0";
	EXPECT_FALSE (exitDll ()) << "one exit too many";
	// The surplus exit left the count at -1, so this InitDll only brings it to 0 and the next one
	// brings it to 1.
	EXPECT_TRUE (initDll ());
	EXPECT_TRUE (initDll ()) << "back to one user, which the module's unload leaves";
}

TEST (ModuleLoad, BinaryPathFollowsTheBundleLayout)
{
	// The binary takes the bundle folder's name without .vst3, and a trailing slash on the bundle
	// path makes no difference.
	EXPECT_EQ (vst3host::Module::BinaryPathOf ("/p/Any Name.vst3/"), "/p/Any Name.vst3/Contents/x86_64-linux/Any Name.so");
}

// One broken bundle: prepare builds it under the scratch folder and returns the path to load, and
// message is text the error must contain.
struct BrokenCase
{
	const char* name;
	std::string (*prepare) (const fs::path& scratch);
	const char* message;
};

// Test names and failure messages show the case by name.
void PrintTo (const BrokenCase& c, std::ostream* os)
{
	*os << c.name;
}

class ModuleLoadFailure : public ::testing::TestWithParam<BrokenCase>
{
protected:
	void SetUp () override
	{
		// Each case gets its own folder, named after the case and the process id, so no case finds
		// another's files.
		scratch = fs::path (::testing::TempDir ()) /
		          ("vst3host_" + std::string (GetParam ().name) + "_" + std::to_string (::getpid ()));
		fs::create_directories (scratch);
	}
	void TearDown () override { fs::remove_all (scratch); }

	fs::path scratch;
};

TEST_P (ModuleLoadFailure, ReturnsNoModuleAndSaysWhy)
{
	const std::string path = GetParam ().prepare (scratch);
	std::string error;
	EXPECT_EQ (vst3host::Module::Load (path, error), nullptr);
	EXPECT_NE (error.find (GetParam ().message), std::string::npos) << error;
	// The error must name the bundle. The path is cut at .vst3 so the check holds whether the
	// message shows the bundle or a file inside it; for NotABundle there is no .vst3 and substr
	// keeps the whole path.
	EXPECT_NE (error.find (path.substr (0, path.find (".vst3"))), std::string::npos)
	    << "the message names the bundle: " << error;
}

INSTANTIATE_TEST_SUITE_P (
    Bundles, ModuleLoadFailure,
    ::testing::Values (
        BrokenCase {"Missing", [] (const fs::path& s) { return (s / "absent.vst3").string (); },
                    "VST3 bundle not found"},
        BrokenCase {"NoBinary",
                    [] (const fs::path& s) {
	                    fs::create_directories (s / "empty.vst3" / "Contents");
	                    return (s / "empty.vst3").string ();
                    },
                    "has no Linux binary"},
        BrokenCase {"NotABundle",
                    [] (const fs::path& s) {
	                    fs::create_directories (s / "folder");
	                    return (s / "folder").string ();
                    },
                    "not a VST3 bundle"},
        BrokenCase {"BrokenBinary",
                    [] (const fs::path& s) {
	                    const fs::path dir = s / "broken.vst3" / "Contents" / "x86_64-linux";
	                    fs::create_directories (dir);
	                    // The binary exists under the right name but is plain text, so it cannot
	                    // be loaded as a shared library.
	                    std::ofstream (dir / "broken.so") << "this is not a shared library\n";
	                    return (s / "broken.vst3").string ();
                    },
                    "cannot load"},
        BrokenCase {"NoFactoryExport", [] (const fs::path&) { return Bundle ("nofactory"); },
                    "does not export GetPluginFactory"}),
    [] (const ::testing::TestParamInfo<BrokenCase>& info) { return std::string (info.param.name); });

TEST (ModuleLoad, AFactoryWithoutAnAudioModuleGivesNoInstance)
{
	std::string error;
	auto module = vst3host::Module::Load (Bundle ("noaudio"), error);
	ASSERT_TRUE (module) << error;
	// The only class is a controller, so loading succeeds but creating an audio module fails with
	// its own message.
	EXPECT_EQ (module->Classes ().size (), 1u);
	EXPECT_EQ (vst3host::PluginInstance::CreateAudioModule (*module, "Varnook Render", error), nullptr);
	EXPECT_NE (error.find ("has no audio-module class"), std::string::npos) << error;
}

} // namespace
