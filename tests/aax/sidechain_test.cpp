// A module of its own for the description and render paths that Varnook does not take:
// a side-chain input, a names list whose second line is empty, and meters whose
// property maps the host cannot make.
#include "AAXDescriptionConfig.h"
#include "ACFAPI.h"
#include "CACFUnknown.h"
#include "Host.h"
#include "HostInstance.h"
#include "IPlugAAX.h"
#include "PluginEntry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

namespace
{

// Stereo in and out with a mono side chain ("2.1-2"); its block passes the main inputs
// through and keeps what it sees on the side-chain channel.
class SideChainPlug final : public iplug::IPlugAAX
{
public:
  // One parameter and no presets. The second channel configuration is the one with the side chain.
  static iplug::PlugConfig Config()
  {
    iplug::PlugConfig config;
    config.nParams = 1;
    config.nPresets = 0;
    config.channelIO = "2-2 2.1-2";
    config.pluginName = "Side";
    config.productName = "Side";
    config.makerName = "Example";
    config.version = 0x10000;
    config.uniqueId = iplug::FourCC("sid1");
    config.makerId = iplug::FourCC("Exmp");
    return config;
  }

  SideChainPlug() : IPlugAAX(iplug::InstanceInfo{}, Config())
  {
    // The only parameter, index 0, ranges from -12 to 12 dB.
    GetParam(0)->DefineDouble("Gain", 0.0, -12.0, 12.0, 0.5, "dB");
  }
  ~SideChainPlug() override { StopIdleTimer(); }

  // The first side-chain sample is read only when channel 2 is connected and the block is
  // non-empty, so an empty or absent buffer is never read. The two main inputs are copied to the
  // outputs unchanged.
  void RenderBlock(double** inputs, double** outputs, int32_t nFrames) override
  {
    sideChainConnected = IsChannelConnected(iplug::kInput, 2);
    sideChain = sideChainConnected && nFrames > 0 ? inputs[2][0] : 0.0;
    for (int c = 0; c < 2; ++c)
      std::copy(inputs[c], inputs[c] + nFrames, outputs[c]);
  }

  bool sideChainConnected = false;
  double sideChain = 0.0;
};

constexpr AAX_CTypeID kNativeIds[] = {AAX_FourCC("SDN1")};
constexpr AAX_CTypeID kAudioSuiteIds[] = {AAX_FourCC("SDA1")};

} // namespace

const iplug::AAXDescriptionConfig& iplug::GetAAXDescriptionConfig()
{
  // The names string breaks at an empty line, and the tests expect "Hidden" after it never to be
  // described.
  static const AAXDescriptionConfig config{"Side\n\nHidden", 2, kNativeIds, kAudioSuiteIds, 1, "example.side", "Side Midi"};
  return config;
}

const iplug::PluginClassInfo& iplug::GetPluginClassInfo()
{
  // Class info is built from the same Config as each instance.
  static const PluginClassInfo info{SideChainPlug::Config()};
  return info;
}

iplug::PluginBinding* CreatePluginInstance(const iplug::InstanceInfo&)
{
  // The nothrow new returns null instead of throwing when allocation fails.
  return new (std::nothrow) SideChainPlug;
}

namespace
{

class SideChainModule : public ::testing::Test
{
protected:
  // An ASSERT in SetUp aborts the test before its body runs.
  void SetUp() override { ASSERT_EQ(ACFStartup(host.Unknown()), 0); }
  // The definition is released before shutdown; afterwards no library objects and no host
  // references may remain.
  void TearDown() override
  {
    if (definition)
      definition->Release();
    ACFShutdown(nullptr);
    EXPECT_EQ(CACFUnknown::LiveObjectCount(), 0);
    EXPECT_EQ(host.OutstandingReferences(), 0);
  }
  // The description calls of one family, as "opN detail".
  std::vector<std::string> CallsOf(const std::string& family) const
  {
    // Formats each call as "op<number> <detail>" for matching with Has.
    std::vector<std::string> calls;
    for (const aaxhost::HostCall& call : host.Calls())
      if (call.family == family)
        calls.push_back("op" + std::to_string(call.op) + " " + call.detail);
    return calls;
  }
  static bool Has(const std::vector<std::string>& calls, const std::string& call)
  {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }

  aaxhost::Host host;
  IACFUnknown* definition = nullptr;
};

TEST_F(SideChainModule, DescribesOneSideChainComponentAndTheNamesBeforeTheEmptyLine)
{
  // Exactly one name line must be described, so both the empty line and the name after it are
  // skipped. The collection gets four calls and one component.
  ASSERT_EQ(ACFRegisterPlugin(host.Unknown(), &definition), 0);
  const auto effect = CallsOf("EffectDescriptor");
  EXPECT_TRUE(Has(effect, "op4 Side"));
  EXPECT_FALSE(Has(effect, "op4 Hidden")) << "the names end at the empty line";
  EXPECT_FALSE(Has(effect, "op4 "));
  EXPECT_EQ(std::count_if(effect.begin(), effect.end(), [](const std::string& c) { return c.rfind("op4 ", 0) == 0; }), 1);
  EXPECT_EQ(CallsOf("Collection").size(), 4u) << "one package name, the effect, the maker, the version";
  EXPECT_EQ(std::count(effect.begin(), effect.end(), "op3 component"), 1) << "only the one-bus configuration";

  const auto component = CallsOf("ComponentDescriptor");
  EXPECT_TRUE(Has(component, "op10 26")) << "the side-chain field";
  const auto properties = CallsOf("PropertyMap");
  EXPECT_TRUE(Has(properties, "op4 116 1"));
  EXPECT_TRUE(Has(properties, "op4 51 " + std::to_string(0x00010002)));
  // The description must finish without any assertion firing.
  EXPECT_TRUE(host.Asserts().empty());
}

// The meters' property maps are the description's last three; a host that cannot make
// the last one loses the GR meter, and the registration answers -20004.
TEST_F(SideChainModule, AMissingMeterPropertyMapLeavesTheMeterOutAndFails)
{
  // A throwaway host counts how many factory queries a full registration makes. Allowing one fewer
  // makes only the last query fail, which is the GR meter's property map.
  int32_t registrationQueries = 0;
  {
    // A registration on a second host (the library's services stay this test's host's).
    aaxhost::Host counting;
    IACFUnknown* counted = nullptr;
    ASSERT_EQ(ACFRegisterPlugin(counting.Unknown(), &counted), 0);
    registrationQueries = counting.FactoryQueries();
    counted->Release();
  }
  host.SetFactoryQueriesLeft(registrationQueries - 1);
  // -20004 is the code named AAX_ERROR_NULL_OBJECT, and no definition is returned.
  EXPECT_EQ(ACFRegisterPlugin(host.Unknown(), &definition), -20004);
  EXPECT_EQ(definition, nullptr);
  const auto effect = CallsOf("EffectDescriptor");
  EXPECT_TRUE(Has(effect, "op10 1836347977 Input map"));
  EXPECT_TRUE(Has(effect, "op10 1836347983 Output map"));
  EXPECT_FALSE(Has(effect, "op10 1836347975 GR map"));
  EXPECT_EQ(CallsOf("Collection").size(), 3u) << "the effect is not added; maker and version still are";
  EXPECT_EQ(host.Asserts(), std::vector<std::string>{"err == AAX_SUCCESS"});
}

TEST_F(SideChainModule, TheSideChainChannelNamedByTheHostReachesTheBlock)
{
  ASSERT_EQ(ACFRegisterPlugin(host.Unknown(), &definition), 0);
  aaxhost::HostInstance instance(host, true);
  ASSERT_TRUE(instance.Valid());
  // The effect is cast down through its parameter interfaces. Because this dynamic_cast is on a
  // reference, it throws if the object is not a SideChainPlug.
  auto& plug = dynamic_cast<SideChainPlug&>(
    *static_cast<iplug::AAX_CIPlugParameters*>(static_cast<AAX_IEffectParameters*>(instance.Effect())));
  std::vector<float> left(32, 0.5f), right(32, -0.5f), key(32, 0.75f), outLeft(32), outRight(32);
  float* in[3] = {left.data(), right.data(), key.data()};
  float* out[2] = {outLeft.data(), outRight.data()};

  // No side-chain channel has been set yet, so the block sees none and only passes the main inputs
  // through.
  instance.Render(in, 3, out, 2, 32);
  EXPECT_FALSE(plug.sideChainConnected) << "channel 0 names no side chain";
  EXPECT_EQ(outLeft[0], 0.5f);

  instance.SetSideChainChannel(2);
  // Once the host names channel 2, the key's 0.75 reaches the block exactly, since 0.75 is exact
  // in float.
  instance.Render(in, 3, out, 2, 32);
  EXPECT_TRUE(plug.sideChainConnected);
  EXPECT_EQ(plug.sideChain, 0.75);
  EXPECT_EQ(outRight[31], -0.5f);
}

} // namespace
