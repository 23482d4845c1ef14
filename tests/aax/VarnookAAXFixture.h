// The built varnook.aaxplugin loaded with dlopen into the simulated AAX host, started
// and registered as a host does; tests create instances from its factory.
#pragma once

#include "Host.h"
#include "HostInstance.h"
#include "PluginModule.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace varnook_aax_test
{

// The library inside the bundle built by this tree.
inline const std::string kModulePath = std::string(VARNOOK_AAX_BUNDLE_PATH) + "/Contents/x86_64-linux/varnook.so";

// The five plain parameter values of a state, in index order.
using ParamValues = std::array<double, 5>;

// A host chunk buffer: the 56-byte header and room for the data.
struct ChunkBuffer
{
  explicit ChunkBuffer(size_t room = 256) : bytes(sizeof(HostChunk) + room, 0xEE) {}
  HostChunk* Get() { return reinterpret_cast<HostChunk*>(bytes.data()); }
  // The doubles of the data area.
  ParamValues Values()
  {
    ParamValues values{};
    std::memcpy(values.data(), Get()->Data(), sizeof(values));
    return values;
  }
  std::vector<unsigned char> bytes;
};

class VarnookAAX : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(module.Loaded()) << module.Error();
    ASSERT_EQ(module.Startup()(host.Unknown()), 0);
    ASSERT_EQ(module.RegisterPlugin()(host.Unknown(), &definition), 0);
  }
  void TearDown() override
  {
    if (definition)
      definition->Release();
    EXPECT_EQ(module.Shutdown()(host.Unknown()), 0);
    EXPECT_EQ(module.CanUnloadNow()(host.Unknown()), 0);
    EXPECT_EQ(host.OutstandingReferences(), 0);
  }

  // The state of an instance, as the host saves it.
  static ParamValues SavedValues(aaxhost::HostInstance& instance)
  {
    ChunkBuffer chunk;
    EXPECT_EQ(instance.Effect()->GetChunk(0x77373936, chunk.Get()), 0);
    return chunk.Values();
  }

  aaxhost::PluginModule module{kModulePath};
  aaxhost::Host host;
  IACFUnknown* definition = nullptr;
};

} // namespace varnook_aax_test
