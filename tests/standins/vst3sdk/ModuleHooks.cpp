/*
 * Test versions of the module's init and de-init hooks and of the factory's class registration.
 * Each counts its calls in the hooks counters and answers with the configured result, so tests can
 * drive the module entry points and see which hooks ran. Reset sets every count back to 0 and
 * every answer back to success, for use between tests.
 */
#include "ModuleHooks.h"

#include "plugin/TestGain.h"
#include "public.sdk/source/main/moduleentry.h"
#include "public.sdk/source/main/pluginfactory.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"

namespace hooks {

std::atomic<int> initModuleCalls {0};
std::atomic<int> deinitModuleCalls {0};
std::atomic<bool> initModuleResult {true};
std::atomic<int> registerCalls {0};
std::atomic<bool> registerResult {true};

void Reset ()
{
	initModuleCalls = 0;
	deinitModuleCalls = 0;
	initModuleResult = true;
	registerCalls = 0;
	registerResult = true;
}

} // namespace hooks

bool InitModule ()
{
	++hooks::initModuleCalls;
	return hooks::initModuleResult;
}

bool DeinitModule ()
{
	++hooks::deinitModuleCalls;
	return true;
}

namespace Steinberg {

PFactoryInfo getPluginFactoryInfo ()
{
	return PFactoryInfo ("Varnook Tests", "", "", PFactoryInfo::kUnicode);
}

bool registerPluginClasses (CPluginFactory& factory)
{
	++hooks::registerCalls;
	const PClassInfo2 gain (testgain::kTestGainUid, PClassInfo::kManyInstances, kVstAudioEffectClass,
	                        "Test Gain", 0, "Fx", "", "1.0.0", kVstVersionString);
	// The class is registered before registerResult is read, so a configured failure still leaves
	// the test gain class in the factory.
	return factory.registerClass (&gain, &testgain::TestGain::Create) && hooks::registerResult;
}

} // namespace Steinberg
