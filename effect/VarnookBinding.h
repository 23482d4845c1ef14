#pragma once

// Chooses the binding wrapper Varnook derives from. The effect's sources are
// compiled once per deliverable; each binding header provides its wrapper
// class and the instance information (iplug::InstanceInfo) its factory passes on.
#if defined(VARNOOK_TEST_BINDING)
#include "IPlugTestBinding.h"
using VarnookBinding = iplug::IPlugTestBinding;
#elif VARNOOK_VST3
#include "IPlugVST3.h"
using VarnookBinding = iplug::IPlugVST3;
#elif VARNOOK_AAX
#include "IPlugAAX.h"
using VarnookBinding = iplug::IPlugAAX;
#else
#error "Build the effect with VARNOOK_VST3 or VARNOOK_AAX (and VARNOOK_TEST_BINDING for tests)"
#endif
