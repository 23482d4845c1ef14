// aaxhost: loads an AAX plug-in library into the simulated AAX host, registers it
// and prints what it described; when it registered an effect-parameters factory and a
// process procedure, renders one second of a test signal through an instance and prints
// the latency and meters it reported; then shuts it down and checks that it may unload.
#include "Host.h"
#include "HostController.h"
#include "HostInstance.h"
#include "PluginModule.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{

// Renders one second of a stereo test signal at 48 kHz in 512-frame blocks; false when no instance could be made.
bool RenderOneSecond(aaxhost::Host& host)
{
  aaxhost::HostInstance instance(host);
  if (!instance.Valid())
    return false;
  constexpr int kFrames = 512;
  std::vector<float> left(kFrames), right(kFrames), outLeft(kFrames), outRight(kFrames);
  float* in[2] = {left.data(), right.data()};
  float* out[2] = {outLeft.data(), outRight.data()};
  for (int block = 0; block < 48000 / kFrames; ++block)
  {
    for (int i = 0; i < kFrames; ++i)
    {
      const double t = static_cast<double>(block * kFrames + i) / 48000.0;
      left[static_cast<size_t>(i)] = static_cast<float>(1.5 * std::sin(2.0 * M_PI * 220.0 * t));
      right[static_cast<size_t>(i)] = static_cast<float>(0.5 * std::sin(2.0 * M_PI * 330.0 * t));
    }
    instance.Render(in, 2, out, 2, kFrames);
  }
  std::printf("rendered 1 s: latency %d, meters input %.4f output %.4f gain reduction %.4f\n",
              host.Controller().Latency(), instance.Meter(0), instance.Meter(1), instance.Meter(2));
  return true;
}

} // namespace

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
  bool rendered = true;
  if (registered == 0 && host.FactoryProc(0) && host.ProcessProc())
    rendered = RenderOneSecond(host);
  if (definition)
    definition->Release();
  module.Shutdown()(host.Unknown());
  const ACFRESULT live = module.CanUnloadNow()(host.Unknown());
  std::printf("live objects: %d, outstanding host references: %d\n", live, host.OutstandingReferences());
  return registered == 0 && rendered && live == 0 && host.OutstandingReferences() == 0 ? 0 : 1;
}
