// The factory of the test gain bundle: vendor information and its three classes.
#include "TestGain.h"

#include "public.sdk/source/main/moduleentry.h"
#include "public.sdk/source/main/pluginfactory.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

namespace Steinberg {

// Vendor information the factory reports to the host, with the kUnicode flag set in its flags.
PFactoryInfo getPluginFactoryInfo ()
{
	return PFactoryInfo ("Varnook Tests", "https://varnook.invalid", "mailto:tests@varnook.invalid",
	                     PFactoryInfo::kUnicode);
}

bool registerPluginClasses (CPluginFactory& factory)
{
	// The single-object effect is registered with version-2 information, so it carries class
	// flags, subcategories, a version and an SDK version string.
	const PClassInfo2 gain (testgain::kTestGainUid, PClassInfo::kManyInstances, kVstAudioEffectClass,
	                        "Test Gain", Vst::kSimpleModeSupported, "Fx|Tools", "", "1.2.3",
	                        kVstVersionString);
	// The processor uses the wide-text information and the controller only the version-1 fields,
	// so one bundle exercises all three registration paths.
	const PClassInfoW processor (testgain::kProcessorUid, PClassInfo::kManyInstances, kVstAudioEffectClass,
	                             u"Test Gain Split", 0, "Fx", u"", u"1.2.3", u"VST 3.8.0");
	const PClassInfo controller (testgain::kControllerUid, PClassInfo::kManyInstances,
	                             kVstComponentControllerClass, "Test Gain Split Controller");
	// The && chain stops at the first failed registration and returns false, and the classes after
	// it are not registered.
	return factory.registerClass (&gain, &testgain::TestGain::Create) &&
	       factory.registerClass (&processor, &testgain::TestGainProcessor::Create) &&
	       factory.registerClass (&controller, &testgain::TestGainController::Create);
}

} // namespace Steinberg
