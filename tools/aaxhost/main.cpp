// aaxhost: loads an AAX plug-in library into the simulated AAX host, registers it
// and prints what it described, then shuts it down and checks that it may unload.
#include "Host.h"
#include "PluginModule.h"

#include <cinttypes>
#include <cstdio>

int main(int argc, char** argv)
{
  if (argc != 2)
  {
    std::fprintf(stderr, "usage: aaxhost <plug-in library>\n");
    return 2;
  }
  aaxhost::PluginModule module(argv[1]);
  if (!module.Loaded())
  {
    std::fprintf(stderr, "aaxhost: %s\n", module.Error().c_str());
    return 1;
  }
  aaxhost::Host host;
  uint64_t version = 0;
  module.GetSDKVersion()(&version);
  std::printf("SDK version 0x%016" PRIX64 "\n", version);
  module.Startup()(host.Unknown());
  IACFUnknown* definition = nullptr;
  const ACFRESULT registered = module.RegisterPlugin()(host.Unknown(), &definition);
  std::printf("register: %d\n", registered);
  for (const aaxhost::HostCall& call : host.Calls())
    if (call.family != "Context" && call.family != "HostServices")
      std::printf("  %s op%d %s\n", call.family.c_str(), call.op, call.detail.c_str());
  for (const std::string& trace : host.Traces())
    std::printf("trace: %s\n", trace.c_str());
  if (definition)
    definition->Release();
  module.Shutdown()(host.Unknown());
  const ACFRESULT live = module.CanUnloadNow()(host.Unknown());
  std::printf("live objects: %d, outstanding host references: %d\n", live, host.OutstandingReferences());
  return registered == 0 && live == 0 && host.OutstandingReferences() == 0 ? 0 : 1;
}
