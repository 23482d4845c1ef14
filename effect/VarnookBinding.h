#pragma once

// The binding wrapper Varnook derives from. The effect's sources are compiled
// once per deliverable, and each build puts one binding's PluginBinding.h on
// the include path: the VST3 or AAX wrapper for a deliverable, a test binding
// for tests and tools.
#include "PluginBinding.h"

using VarnookBinding = iplug::PluginBinding;
