// The plug-in class: configuration, parameters, presets, state, creation and
// the engine set up at construction.

#include "PluginHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

using namespace varnook;
using namespace varnook::testing;

namespace
{

TEST(VarnookPlugin, IdentifiesItselfAsConfigured)
{
  PluginHarness h;
  Varnook& p = h.Plugin();
  // These strings and IDs must match the configuration.
  EXPECT_STREQ(p.GetPluginName(), "Varnook");
  EXPECT_STREQ(p.GetProductName(), "Varnook");
  EXPECT_STREQ(p.GetMfrName(), "Marlpit Audio");
  EXPECT_EQ(p.GetUniqueID(), 0x77373936); // 'w796'
  EXPECT_EQ(p.GetMfrID(), 0x4D727074);    // 'Mrpt'
  EXPECT_EQ(p.GetPluginVersion(), 0x40100);
  EXPECT_EQ(p.NParams(), 5);
  // The five presets are the default plus four factory ones, as the preset test lists.
  EXPECT_EQ(p.NPresets(), 5);
  EXPECT_EQ(p.NIOConfigs(), 2);
  EXPECT_TRUE(p.HasUI());
  // This is why the bypass tests expect a delayed dry signal from the plug-in itself rather than
  // from the host.
  EXPECT_TRUE(p.ProcessesBypassItself());
}

// One expected parameter definition, with the range, default and step given as plain values.
struct ParamRow
{
  int index;
  const char* name;
  iplug::ParamType type;
  double min, max, defaultValue, step;
  const char* label;
  int32_t flags;
  int precision;
};

TEST(VarnookPlugin, DefinesTheFiveParameters)
{
  // The two switches must be stepped and not automatable. The three dB controls carry no flags.
  const int32_t switchFlags = iplug::kFlagCannotAutomate | iplug::kFlagStepped;
  const ParamRow rows[] = {
    {kThreshold, "Threshold", iplug::kTypeDouble, -20, 0, 0, 0.1, "dB", 0, 1},
    {kCeiling, "Ceiling", iplug::kTypeDouble, -20, 0, -0.2, 0.1, "dB", 0, 1},
    {kSoftClip, "Soft Clip", iplug::kTypeDouble, 0, 6, 0, 0.1, "dB", 0, 1},
    {kMode, "Mode", iplug::kTypeEnum, 0, 2, 2, 1, "", switchFlags, 0},
    {kOversample, "Oversample", iplug::kTypeEnum, 0, 1, 0, 1, "", switchFlags, 0},
  };
  PluginHarness h;
  for (const ParamRow& row : rows)
  {
    SCOPED_TRACE(row.name);
    const iplug::IParam* param = h.Plugin().GetParam(row.index);
    EXPECT_STREQ(param->Name(), row.name);
    EXPECT_EQ(param->Type(), row.type);
    EXPECT_EQ(param->Min(), row.min);
    EXPECT_EQ(param->Max(), row.max);
    EXPECT_EQ(param->DefaultValue(), row.defaultValue);
    EXPECT_EQ(param->Value(), row.defaultValue);
    EXPECT_EQ(param->Step(), row.step);
    EXPECT_STREQ(param->Label(), row.label);
    EXPECT_EQ(param->Flags(), row.flags);
    EXPECT_EQ(param->Precision(), row.precision);
    // Every parameter shares the same unit code and the empty group.
    EXPECT_EQ(param->Unit(), 21);
    EXPECT_STREQ(param->GroupName(), "");
  }
}

TEST(VarnookPlugin, SwitchParametersShowAndParseTheirTexts)
{
  PluginHarness h;
  const iplug::IParam* mode = h.Plugin().GetParam(kMode);
  const iplug::IParam* oversample = h.Plugin().GetParam(kOversample);
  ASSERT_EQ(mode->DisplayTextCount(), 3);
  EXPECT_STREQ(mode->DisplayTextAt(0), "Clip");
  // Mode value 2 is Limit, which is why the default of 2 starts an instance in Limit.
  EXPECT_STREQ(mode->DisplayTextAt(1), "Off");
  EXPECT_STREQ(mode->DisplayTextAt(2), "Limit");
  ASSERT_EQ(oversample->DisplayTextCount(), 2);
  EXPECT_STREQ(oversample->DisplayTextAt(0), "Off");
  EXPECT_STREQ(oversample->DisplayTextAt(1), "On");

  iplug::HeapString text;
  mode->FormatDisplay(2.0, false, text);
  EXPECT_STREQ(text.Get(), "Limit");
  EXPECT_EQ(mode->ParseDisplayText("Clip"), 0.0);
  EXPECT_EQ(oversample->ParseDisplayText("On"), 1.0);

  h.Plugin().GetParam(kThreshold)->FormatDisplay(-7.35, false, text);
  // With precision 1, -7.35 shows as -7.3, because the nearest double to -7.35 lies just above it.
  EXPECT_STREQ(text.Get(), "-7.3");
  EXPECT_STREQ(h.Plugin().GetParam(kThreshold)->UnitLabel(), "dB");
}

struct PresetRow
{
  const char* name;
  double values[5];
};

TEST(VarnookPlugin, OffersTheDefaultAndFourFactoryPresets)
{
  // The values are in parameter index order 0 to 4. Only Soft Clip and Mode differ between the
  // presets.
  const PresetRow rows[] = {
    {"Empty", {0, -0.2, 0, 2, 0}},   {"Clipper", {0, -0.2, 0, 0, 0}},     {"Limiter", {0, -0.2, 0, 2, 0}},
    {"Analog Warmth", {0, -0.2, 1.5, 2, 0}}, {"Driven HARD", {0, -0.2, 4.5, 0, 0}},
  };
  PluginHarness h;
  Varnook& p = h.Plugin();
  for (int i = 0; i < 5; ++i)
  {
    SCOPED_TRACE(rows[i].name);
    EXPECT_STREQ(p.PresetNameAt(i), rows[i].name);
    // Threshold is moved away before each load, so a load that failed to restore it would show.
    h.Set(kThreshold, -12.0);
    ASSERT_TRUE(p.LoadPresetByIndex(i));
    for (int k = 0; k < 5; ++k)
      EXPECT_EQ(p.GetParam(k)->Value(), rows[i].values[k]) << "parameter " << k;
  }
  // Index 5 is past the five presets, so the load fails.
  EXPECT_FALSE(p.LoadPresetByIndex(5));
}

TEST(VarnookPlugin, ANewInstanceSerialisesItsDefaults)
{
  PluginHarness h;
  iplug::ByteChunk chunk;
  ASSERT_TRUE(h.Plugin().SerializeParams(chunk));
  // 40 bytes are five 8-byte doubles, the plain values in parameter index order.
  ASSERT_EQ(chunk.Size(), 40);
  const double expected[5] = {0.0, -0.2, 0.0, 2.0, 0.0};
  double values[5];
  std::memcpy(values, chunk.GetData(), sizeof(values));
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(values[k], expected[k]);
}

TEST(VarnookPlugin, ANewInstancePlaysAtTheDriveOfItsParameters)
{
  PluginHarness h;
  const GainCoefficients g = h.Plugin().Coefficients();
  // Drive follows Ceiling: -0.2 dB gives 10^(-0.01), about 0.977.
  EXPECT_DOUBLE_EQ(g.driveGain, std::pow(10.0, -0.2 / 20.0));
  EXPECT_DOUBLE_EQ(g.ceilingGain, std::pow(10.0, -0.2 / 20.0));
  EXPECT_EQ(g.thresholdGain, 1.0);

  std::vector<double> impulse = Constant(2100, 0.0);
  impulse[0] = 0.5;
  const std::vector<double> out = h.Mono(impulse);
  // The impulse at frame 0 comes out 2048 frames later, the Limit lookahead. The 2100 frames are
  // enough to reach it.
  EXPECT_DOUBLE_EQ(out[2048], 0.5 * std::pow(10.0, -0.2 / 20.0));
}

TEST(VarnookPlugin, StartsInLimitWithTheLookaheadAsItsLatency)
{
  {
    PluginHarness vst3(iplug::kAPIVST3);
    const EngineSettings s = vst3.Plugin().Settings();
    EXPECT_EQ(s.mode, kModeLimit);
    EXPECT_FALSE(s.oversampling);
    EXPECT_EQ(s.latency, 2048);
    // This work length is the one the block-splitting test cuts long blocks at.
    EXPECT_EQ(vst3.Plugin().WorkLength(), 8192);
    // Reported at once.
    EXPECT_EQ(vst3.Plugin().GetLatency(), 2048);
    EXPECT_EQ(vst3.Plugin().LatencyReportCount(), 1);
  }
  {
    PluginHarness aax(iplug::kAPIAAX);
    EXPECT_EQ(aax.Plugin().Settings().latency, 2048);
    // Reported by the first block; until then the configuration's value stands.
    EXPECT_EQ(aax.Plugin().GetLatency(), 5345);
    EXPECT_EQ(aax.Plugin().LatencyReportCount(), 0);
    aax.Mono(Constant(64, 0.0));
    // The first block replaces the configuration's value with the engine latency and counts
    // exactly one report.
    EXPECT_EQ(aax.Plugin().GetLatency(), 2048);
    EXPECT_EQ(aax.Plugin().LatencyReportCount(), 1);
  }
}

TEST(VarnookPlugin, CreationGivesAnAlignedInstanceThatAnyBaseCanDelete)
{
  VarnookBinding* created = CreatePluginInstance(iplug::InstanceInfo());
  ASSERT_NE(created, nullptr);
  // The Varnook object that creation returns must sit on a 64-byte boundary.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(dynamic_cast<Varnook*>(created)) % 64, 0u);
  // The created pointer converts to both base types. Each of the two instances is deleted through
  // a different base.
  iplug::IPlugProcessor* processor = created;
  delete processor;

  iplug::IEditorDelegate* delegate = CreatePluginInstance(iplug::InstanceInfo());
  ASSERT_NE(delegate, nullptr);
  delete delegate;
}

} // namespace
