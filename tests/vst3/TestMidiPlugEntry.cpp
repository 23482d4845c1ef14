// The test plug-in as a module of its own, over the same binding and factory
// as the effect: what it tells the factory and how the factory creates it.
#include "PluginEntry.h"
#include "TestMidiPlug.h"

#include <new>

const iplug::PluginClassInfo& iplug::GetPluginClassInfo()
{
  static const PluginClassInfo info{varnook_test::TestMidiPlug::Config(), "https://tests.invalid", "tests@tests.invalid",
                                    "Fx|Instrument"};
  return info;
}

iplug::PluginBinding* CreatePluginInstance(const iplug::InstanceInfo&)
{
  return new (std::nothrow) varnook_test::TestMidiPlug;
}
