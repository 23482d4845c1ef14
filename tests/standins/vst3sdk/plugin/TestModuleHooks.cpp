// Module hooks the test bundles share: there is nothing to set up or tear down.
#include "public.sdk/source/main/moduleentry.h"

bool InitModule ()
{
	return true;
}

bool DeinitModule ()
{
	return true;
}
