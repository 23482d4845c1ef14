// A module that has the Linux entry points but no GetPluginFactory.
#include "pluginterfaces/base/fplatform.h"

extern "C" {

SMTG_EXPORT_SYMBOL bool ModuleEntry (void*)
{
	return true;
}

SMTG_EXPORT_SYMBOL bool ModuleExit ()
{
	return true;
}

} // extern "C"
