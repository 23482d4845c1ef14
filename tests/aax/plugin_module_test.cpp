// A plug-in library loaded through its seven exports, as the simulated host's program does.
#include "Host.h"
#include "PluginModule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

// Takes a copy of the host's call log and reports whether any call matches all three of family, op
// and detail exactly.
bool Called(const aaxhost::Host& host, const std::string& family, int op, const std::string& detail)
{
  const auto calls = host.Calls();
  return std::any_of(calls.begin(), calls.end(), [&](const aaxhost::HostCall& call) {
    return call.family == family && call.op == op && call.detail == detail;
  });
}

TEST(PluginModule, RegistersThroughItsExports)
{
  // AAX_TEST_PLUGIN is the library path supplied by the build. If loading fails, Error says why,
  // and the test stops before calling any export.
  aaxhost::PluginModule module(AAX_TEST_PLUGIN);
  ASSERT_TRUE(module.Loaded()) << module.Error();
  aaxhost::Host host;
  uint64_t version = 0;
  // Each accessor returns the export as a callable, and 0 means success.
  EXPECT_EQ(module.GetSDKVersion()(&version), 0);
  EXPECT_EQ(version, 0x0000020601345598ull);
  EXPECT_EQ(module.Startup()(host.Unknown()), 0);

  IACFUnknown* definition = nullptr;
  // The definition returned by registration is released right away; the final reference count
  // checks that this happened.
  ASSERT_EQ(module.RegisterPlugin()(host.Unknown(), &definition), 0);
  ASSERT_NE(definition, nullptr);
  definition->Release();
  EXPECT_TRUE(Called(host, "Collection", 7, "com.example.aax.testeffect descriptor"));
  EXPECT_TRUE(Called(host, "EffectDescriptor", 4, "Test Effect"));
  EXPECT_TRUE(Called(host, "EffectDescriptor", 10, "1836347977 Input map"));
  EXPECT_TRUE(Called(host, "ComponentDescriptor", 6, "1"));
  EXPECT_TRUE(Called(host, "PropertyMap", 4, "51 327682"));

  // The factory pointer starts non-null. -20009 is the code named AAX_ERROR_UNIMPLEMENTED in the
  // result-code tests.
  void* factory = &version;
  EXPECT_EQ(module.GetClassFactory()(host.Unknown(), {}, {}, &factory), -20009);
  // Shutdown comes before CanUnloadNow, and afterwards the host must hold no outstanding
  // references.
  EXPECT_EQ(module.Shutdown()(host.Unknown()), 0);
  EXPECT_EQ(module.CanUnloadNow()(host.Unknown()), 0);
  EXPECT_EQ(host.OutstandingReferences(), 0);
}

TEST(PluginModule, MissingLibrary)
{
  // A missing path leaves the module unloaded with a non-empty error text.
  aaxhost::PluginModule module("/nonexistent/varnook.so");
  EXPECT_FALSE(module.Loaded());
  EXPECT_FALSE(module.Error().empty());
}

} // namespace
