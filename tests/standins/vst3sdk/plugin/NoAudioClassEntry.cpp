// The factory of a bundle that offers a controller class but no audio module.
#include "TestGain.h"

#include "public.sdk/source/main/moduleentry.h"
#include "public.sdk/source/main/pluginfactory.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

namespace Steinberg {

PFactoryInfo getPluginFactoryInfo ()
{
	return PFactoryInfo ("Varnook Tests", "", "", PFactoryInfo::kUnicode);
}

bool registerPluginClasses (CPluginFactory& factory)
{
	const PClassInfo controller (testgain::kControllerUid, PClassInfo::kManyInstances,
	                             kVstComponentControllerClass, "Lonely Controller");
	return factory.registerClass (&controller, &testgain::TestGainController::Create);
}

} // namespace Steinberg
