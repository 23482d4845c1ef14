#pragma once

#include "AAX.h"
#include "IACFUnknown.h"

class AAX_ICollection;

// The plug-in's description, run once into the host's collection; supplied by the deliverable.
AAX_Result DescribePlugin(AAX_ICollection* collection);

// Runs the description into a collection made on the host's unknown and hands back the
// host's plug-in definition interface; failures are traced and answered as result codes.
AAX_Result AAXRegisterPlugin(IACFUnknown* host, IACFUnknown** definition);
