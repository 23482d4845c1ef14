// The description's helpers and its failures, in-process.
#include "ACFAPI.h"
#include "AAX_UIDs.h"
#include "CACFUnknown.h"
#include "Host.h"
#include "IPlugAAX_Describe.h"
#include "IPlugProcessor.h"

#include <gtest/gtest.h>

namespace
{

// One config string is parsed, then each row checks the stem format for a config, direction and
// bus. Config 0's output, its absent input bus 1 and bus -1 all give the same value, 0xFF9C0000.
TEST(AAXDescription, StemFormatsOfBuses)
{
  iplug::PtrList<iplug::ChannelIOConfig> configs;
  int32_t maxIn = 0, maxOut = 0, maxInBuses = 0, maxOutBuses = 0;
  // The return value counts the space-separated configs, which is 3.
  ASSERT_EQ(iplug::IPlugProcessor::ParseChannelLayout("3-11 2-2.16 1-1", configs, maxIn, maxOut, maxInBuses,
                                                      maxOutBuses),
            3);
  const struct
  {
    int config;
    int direction;
    int bus;
    uint32_t format;
  } rows[] = {{0, 0, 0, 0x00020003}, {0, 1, 0, 0xFF9C0000}, {0, 0, 1, 0xFF9C0000}, {1, 1, 0, 0x00010002},
              {1, 1, 1, 0x00130010}, {2, 0, 0, 0x00000001}, {2, 1, -1, 0xFF9C0000}};
  for (const auto& row : rows)
    EXPECT_EQ(static_cast<uint32_t>(iplug::StemFormatForChannels(*configs.Get(row.config), row.direction, row.bus)),
              row.format)
      << row.config << " " << row.direction << " " << row.bus;

  // A second output bus becomes an aux stem named after its position.
  iplug::PluginSetupInfo setup;
  // Init fills setup with its starting values before DescribeConfig adds to it.
  iplug::PluginSetupInfo::Init(setup);
  iplug::PtrList<iplug::HeapString> names;
  iplug::DescribeConfig(1, *configs.Get(1), 1, 2, setup, names);
  EXPECT_EQ(setup.mNumAuxOutputStems, 1);
  // The stem name counts buses from 1, so bus index 1 becomes "Output 2". Its format matches the
  // row for config 1, output bus 1.
  EXPECT_STREQ(setup.mAuxOutputStemNames[0], "Output 2");
  EXPECT_EQ(static_cast<uint32_t>(setup.mAuxOutputStemFormats[0]), 0x00130010u);
  EXPECT_EQ(setup.mLatency, 5345);
  EXPECT_EQ(setup.mNumMeters, 3);
  EXPECT_TRUE(setup.mNeedsTransport);
  EXPECT_FALSE(setup.mNeedsInputMIDI);
  // DeleteAll frees the heap entries held by both lists.
  names.DeleteAll();
  configs.DeleteAll();
}

// With both descriptor interfaces withheld, registration returns -20004, which the trace names
// AAX_ERROR_NULL_OBJECT. The failure is caught and traced, not thrown out of ACFRegisterPlugin,
// and definition stays null.
TEST(AAXDescription, HostWithoutEffectDescriptors)
{
  aaxhost::Host host;
  ASSERT_EQ(ACFStartup(host.Unknown()), 0);
  host.Withhold(IID_IAAXEffectDescriptorV1);
  host.Withhold(IID_IAAXEffectDescriptorV2);
  IACFUnknown* definition = nullptr;
  EXPECT_EQ(ACFRegisterPlugin(host.Unknown(), &definition), -20004);
  EXPECT_EQ(definition, nullptr);
  const auto traces = host.Traces();
  ASSERT_FALSE(traces.empty());
  EXPECT_EQ(traces.back(), "AAXRegisterPlugin exception caught: AAX_ERROR_NULL_OBJECT (-20004)");
  ACFShutdown(nullptr);
  // A failed registration must not leave the host holding references.
  EXPECT_EQ(host.OutstandingReferences(), 0);
}

TEST(AAXDescription, FailingHostCallsFailTheRegistration)
{
  aaxhost::Host host;
  ASSERT_EQ(ACFStartup(host.Unknown()), 0);
  // Every host call now returns -20039, and registration passes that code back unchanged.
  host.SetResult(-20039);
  IACFUnknown* definition = nullptr;
  EXPECT_EQ(ACFRegisterPlugin(host.Unknown(), &definition), -20039);
  EXPECT_EQ(definition, nullptr);
  // The host is reset before ACFShutdown so shutdown's own host calls succeed.
  host.SetResult(0);
  ACFShutdown(nullptr);
  // Every object created during the failed registration must already be released.
  EXPECT_EQ(CACFUnknown::LiveObjectCount(), 0);
  EXPECT_EQ(host.OutstandingReferences(), 0);
}

} // namespace
