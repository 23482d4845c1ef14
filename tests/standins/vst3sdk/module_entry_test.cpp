// The module entry points: one use counter shared by InitDll/ExitDll and
// ModuleEntry/ModuleExit, the plug-in's init hook on the first entry and its
// de-init hook when the last user leaves, and the module's handle and folder.
#include "ModuleHooks.h"

#include "public.sdk/source/main/moduleentry.h"

#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The four exported entry points that a sequence can call.
enum class Call
{
	kInitDll,
	kExitDll,
	kModuleEntry,
	kModuleExit
};

struct Step
{
	Call call;
	bool expected;
};

// One call sequence: the init hook's answer, each step with its expected answer, and the hook
// calls and use count expected once all steps have run.
struct CountingCase
{
	const char* name;
	bool initModuleResult;
	std::vector<Step> steps;
	int initModuleCalls;
	int deinitModuleCalls;
	Steinberg::int32 useCountAfter;
};

// Test names and failure messages show the case by name.
void PrintTo (const CountingCase& c, std::ostream* os)
{
	*os << c.name;
}

bool Invoke (Call call)
{
	switch (call)
	{
		case Call::kInitDll: return InitDll ();
		case Call::kExitDll: return ExitDll ();
		case Call::kModuleEntry: return ModuleEntry (nullptr);
		case Call::kModuleExit: return ModuleExit ();
	}
	// Not reached for the four listed calls; it only gives the function a return on every path.
	return false;
}

class ModuleEntryFixture : public ::testing::Test
{
protected:
	void SetUp () override
	{
		// Each test must start with the shared counter at 0, which TearDown restores after every
		// test.
		ASSERT_EQ (Steinberg::getModuleUseCount (), 0);
		hooks::Reset ();
	}

	// Brings the counter back to 0 for the next test, whatever this one left.
	void TearDown () override
	{
		hooks::initModuleResult = true;
		// A test may leave the counter below 0 after unmatched exits or above 0 after entries, so
		// it is walked back to 0 from either side.
		while (Steinberg::getModuleUseCount () < 0)
			InitDll ();
		while (Steinberg::getModuleUseCount () > 0)
			ExitDll ();
	}
};

class ModuleEntryCounting : public ModuleEntryFixture,
                            public ::testing::WithParamInterface<CountingCase>
{
};

TEST_P (ModuleEntryCounting, AnswersAndHooksFollowTheSharedCounter)
{
	const CountingCase& c = GetParam ();
	hooks::initModuleResult = c.initModuleResult;
	for (std::size_t i = 0; i < c.steps.size (); ++i)
		EXPECT_EQ (Invoke (c.steps[i].call), c.steps[i].expected) << "step " << i;
	EXPECT_EQ (hooks::initModuleCalls, c.initModuleCalls);
	EXPECT_EQ (hooks::deinitModuleCalls, c.deinitModuleCalls);
	EXPECT_EQ (Steinberg::getModuleUseCount (), c.useCountAfter);
}

// An unmatched exit leaves -1, and the next entry only brings the count back to 0 without running
// the hook. So the third case sees one init call for two entries and ends at 1. A failing init
// hook fails the first entry, yet the count still rises, giving 2 in the last case.
INSTANTIATE_TEST_SUITE_P (
    Sequences, ModuleEntryCounting,
    ::testing::Values (
        CountingCase {"NestedInitDllRunsEachHookOnce", true,
                      {{Call::kInitDll, true}, {Call::kInitDll, true}, {Call::kExitDll, true}, {Call::kExitDll, true}},
                      1, 1, 0},
        CountingCase {"ExitWithoutEntryAnswersFalse", true, {{Call::kExitDll, false}}, 0, 0, -1},
        CountingCase {"EntryAfterAnUnmatchedExitOnlyRestoresTheCount", true,
                      {{Call::kModuleExit, false}, {Call::kModuleEntry, true}, {Call::kModuleEntry, true}},
                      1, 0, 1},
        CountingCase {"LinuxAndWindowsEntriesShareOneCounter", true,
                      {{Call::kModuleEntry, true}, {Call::kInitDll, true}, {Call::kModuleExit, true},
                       {Call::kExitDll, true}, {Call::kExitDll, false}},
                      1, 1, -1},
        CountingCase {"FailingInitHookFailsTheEntry", false,
                      {{Call::kModuleEntry, false}, {Call::kModuleEntry, true}}, 1, 0, 2}),
    [] (const ::testing::TestParamInfo<CountingCase>& info) { return std::string (info.param.name); });

TEST_F (ModuleEntryFixture, RecordsTheFolderAtLoadAndTheHostHandleOnFirstEntry)
{
	char exe[PATH_MAX];
	// The module folder is compared with the folder of the test executable, because the entry code
	// is linked into this program.
	ASSERT_NE (realpath ("/proc/self/exe", exe), nullptr);
	std::string folder (exe);
	// Cuts the path at its last slash, leaving the folder without a trailing slash.
	folder.resize (folder.rfind ('/'));
	EXPECT_EQ (std::string (Steinberg::getModuleFolder ()), folder);

	int firstHost = 0;
	int secondHost = 0;
	// These two entries raise the counter to 2, which TearDown then brings back to 0.
	ASSERT_TRUE (ModuleEntry (&firstHost));
	EXPECT_EQ (Steinberg::getModuleHandle (), &firstHost);
	ASSERT_TRUE (ModuleEntry (&secondHost));
	EXPECT_EQ (Steinberg::getModuleHandle (), &firstHost) << "a nested entry must not replace the handle";
}

} // namespace
