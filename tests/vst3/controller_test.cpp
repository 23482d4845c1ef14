// What the controller shows a host: parameters, units, the preset list,
// display texts, and preset loading through the program-change parameter.
#include "VarnookHarness.h"

#include "Utf16.h"

#include "pluginterfaces/vst/ivstchannelcontextinfo.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"

#include <cmath>
#include <limits>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace varnook_test
{
namespace
{

using ControllerTest = VarnookHost;

// Converts up to 128 UTF-16 units, a String128, to UTF-8.
std::string Text(const TChar* text)
{
  return vst3host::ToUtf8(text, 128);
}

TEST_F(ControllerTest, ListsPresetBypassAndTheFiveParametersInOrder)
{
  struct Expected
  {
    ParamID id;
    const char* title;
    const char* units;
    int32 stepCount;
    int32 flags;
    double defaultNormalized;
  };
  // Preset and bypass come first, then the five in index order. Preset steps 4 means 5 presets.
  // Mode's default 1.0 is its third option, Limit.
  const Expected expected[] = {
    {kPresetId, "Preset", "", 4, ParameterInfo::kIsProgramChange, 0.0},
    {kBypassId, "Bypass", "", 1, ParameterInfo::kCanAutomate | ParameterInfo::kIsList | ParameterInfo::kIsBypass, 0.0},
    {kThresholdId, "Threshold", "dB", 0, ParameterInfo::kCanAutomate, 1.0},
    {kCeilingId, "Ceiling", "dB", 0, ParameterInfo::kCanAutomate, 0.99},
    {kSoftClipId, "Soft Clip", "dB", 0, ParameterInfo::kCanAutomate, 0.0},
    {kModeId, "Mode", "", 2, ParameterInfo::kIsList, 1.0},
    {kOversampleId, "Oversample", "", 1, ParameterInfo::kIsList, 0.0},
  };
  ASSERT_EQ(Controller()->getParameterCount(), 7);
  for (int32 i = 0; i < 7; ++i)
  {
    SCOPED_TRACE(expected[i].title);
    ParameterInfo info{};
    ASSERT_EQ(Controller()->getParameterInfo(i, info), kResultOk);
    EXPECT_EQ(info.id, expected[i].id);
    EXPECT_EQ(Text(info.title), expected[i].title);
    EXPECT_EQ(Text(info.units), expected[i].units);
    EXPECT_EQ(Text(info.shortTitle), "");
    EXPECT_EQ(info.stepCount, expected[i].stepCount);
    EXPECT_EQ(info.flags, expected[i].flags);
    EXPECT_NEAR(info.defaultNormalizedValue, expected[i].defaultNormalized, 1e-12);
    // There are no groups, so every parameter is in the root unit.
    EXPECT_EQ(info.unitId, kRootUnitId);
    EXPECT_NEAR(Controller()->getParamNormalized(info.id), expected[i].defaultNormalized, 1e-12);
  }
  ParameterInfo info{};
  // Only indices 0..6 exist; -1 and 7 are refused.
  EXPECT_EQ(Controller()->getParameterInfo(-1, info), kResultFalse);
  EXPECT_EQ(Controller()->getParameterInfo(7, info), kResultFalse);
}

TEST_F(ControllerTest, OffersTheRootUnitAndTheFactoryPresetList)
{
  auto units = UnitInfo();
  ASSERT_TRUE(units);
  ASSERT_EQ(units->getUnitCount(), 1);
  Vst::UnitInfo unit{};
  ASSERT_EQ(units->getUnitInfo(0, unit), kResultOk);
  EXPECT_EQ(unit.id, kRootUnitId);
  EXPECT_EQ(unit.parentUnitId, kNoParentUnitId);
  EXPECT_EQ(Text(unit.name), "Root");
  // The root unit names the program list, whose id is the preset parameter's id.
  EXPECT_EQ(unit.programListId, static_cast<ProgramListID>(kPresetId));
  EXPECT_EQ(units->getUnitInfo(1, unit), kResultFalse);

  ASSERT_EQ(units->getProgramListCount(), 1);
  ProgramListInfo list{};
  ASSERT_EQ(units->getProgramListInfo(0, list), kResultOk);
  EXPECT_EQ(list.id, static_cast<ProgramListID>(kPresetId));
  EXPECT_EQ(Text(list.name), "Factory Presets");
  EXPECT_EQ(list.programCount, 5);
  EXPECT_EQ(units->getProgramListInfo(1, list), kResultFalse);

  // Index 5 is past the five presets, yet it still answers kResultOk with an empty name.
  const char* names[] = {"Empty", "Clipper", "Limiter", "Analog Warmth", "Driven HARD", ""};
  for (int32 i = 0; i < 6; ++i)
  {
    String128 name{};
    EXPECT_EQ(units->getProgramName(kPresetId, i, name), kResultOk);
    EXPECT_EQ(Text(name), names[i]);
  }
  String128 name{};
  // List id 0 is not a program list, so the call is refused.
  EXPECT_EQ(units->getProgramName(0, 0, name), kResultFalse);
}

TEST_F(ControllerTest, ConvertsValuesAndTextsThroughTheParameters)
{
  struct Case
  {
    ParamID id;
    double normalized;
    const char* text;
  };
  // Threshold is linear on -20..0 dB (0.5 gives -10.0) and soft clip on 0..6 (0.25 gives 1.5).
  // Bypass -5 is held to off, and a NaN for Mode falls to its first option, Clip.
  const Case cases[] = {
    {kModeId, 0.0, "Clip"},      {kModeId, 0.5, "Off"},         {kModeId, 1.0, "Limit"},
    {kOversampleId, 1.0, "On"},  {kThresholdId, 0.5, "-10.0"},  {kSoftClipId, 0.25, "1.5"},
    {kBypassId, 1.0, "on"},      {kBypassId, -5.0, "off"},       {kModeId, std::nan(""), "Clip"},
  };
  for (const Case& c : cases)
  {
    String128 text{};
    EXPECT_EQ(Controller()->getParamStringByValue(c.id, c.normalized, text), kResultOk);
    EXPECT_EQ(Text(text), c.text) << c.id << " at " << c.normalized;
  }
  struct Parse
  {
    ParamID id;
    const char16_t* text;
    double normalized;
  };
  // "-6" on -20..0 is (-6 + 20) / 20 = 0.7.
  const Parse parses[] = {{kModeId, u"Clip", 0.0}, {kOversampleId, u"On", 1.0}, {kThresholdId, u"-6", 0.7}};
  for (const Parse& p : parses)
  {
    ParamValue value = -1.0;
    EXPECT_EQ(Controller()->getParamValueByString(p.id, const_cast<TChar*>(p.text), value), kResultOk);
    EXPECT_NEAR(value, p.normalized, 1e-12);
  }
  // The preset parameter takes normalized * 4 and rounds: 0.125 gives 0.5, which rounds to 1; 3
  // back to normalized is 3 / 4 = 0.75.
  EXPECT_EQ(Controller()->normalizedParamToPlain(kPresetId, 0.125), 1.0);
  EXPECT_EQ(Controller()->plainParamToNormalized(kPresetId, 3.0), 0.75);
  EXPECT_EQ(Controller()->normalizedParamToPlain(kModeId, 0.5), 1.0);
  // Ceiling shares the -20..0 range, so 0.5 gives -10 and its default 0.99 gives -0.2.
  EXPECT_NEAR(Controller()->normalizedParamToPlain(kCeilingId, 0.5), -10.0, 1e-12);
}

TEST_F(ControllerTest, LoadsPresetsThroughTheProgramChangeParameter)
{
  struct Case
  {
    double normalized;
    ParamValues values;
  };
  // Each case gives threshold, ceiling, soft clip, mode and oversample. The preset index is
  // normalized * 4 rounded: 0.5 gives 2, 0.625 gives 2.5 and so 3, 1.0 gives 4, and 0.25 gives 1.
  // 7.0 is held to 4 and NaN gives 0.
  const Case cases[] = {
    {0.5, {0, -0.2, 0, 2, 0}},     // preset 2 "Limiter"
    {0.625, {0, -0.2, 1.5, 2, 0}}, // 2.5 rounds to preset 3 "Analog Warmth"
    {1.0, {0, -0.2, 4.5, 0, 0}},   // preset 4 "Driven HARD"
    {0.25, {0, -0.2, 0, 0, 0}},    // preset 1 "Clipper"
    {7.0, {0, -0.2, 4.5, 0, 0}},   // held to the last preset
    {std::numeric_limits<double>::quiet_NaN(), {0, -0.2, 0, 2, 0}}, // NaN: preset 0
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.normalized);
    // Clearing first means WaitForRestart sees only this case's request.
    instance->Handler().Clear();
    EXPECT_EQ(Controller()->setParamNormalized(kPresetId, c.normalized), kResultOk);
    ExpectValues(Values(), c.values);
    // The controller's parameters and the host follow the preset.
    EXPECT_NEAR(Controller()->getParamNormalized(kSoftClipId), c.values[2] / 6.0, 1e-12);
    EXPECT_NEAR(Controller()->getParamNormalized(kModeId), c.values[3] / 2.0, 1e-12);
    // The host hears of it from the idle timer, never from inside its own call.
    EXPECT_TRUE(WaitForRestart(kParamValuesChanged));
  }
}

TEST_F(ControllerTest, SetsPluginParametersAndRefusesUnknownIds)
{
  EXPECT_EQ(Controller()->setParamNormalized(kThresholdId, 0.7), kResultOk);
  EXPECT_EQ(Controller()->setParamNormalized(kModeId, 0.0), kResultOk);
  EXPECT_EQ(Controller()->setParamNormalized(kCeilingId, std::nan("")), kResultOk);
  // Threshold 0.7 is -6, Mode 0 is Clip (plain 0), and a NaN ceiling lands at -20, which reads
  // back as normalized 0.
  ExpectValues(Values(), {-6.0, -20.0, 0, 0, 0});
  EXPECT_EQ(Controller()->getParamNormalized(kCeilingId), 0.0);
  // Bypass changes only the controller's parameter; the processor follows the host's process call.
  EXPECT_EQ(Controller()->setParamNormalized(kBypassId, 1.0), kResultOk);
  EXPECT_EQ(Controller()->getParamNormalized(kBypassId), 1.0);
  // Byte 40 is the first byte of the bypass flag after the five doubles, and it stays 0.
  EXPECT_EQ(State()[40], 0);
  // An unknown id is refused on set and reads back 0.
  EXPECT_EQ(Controller()->setParamNormalized(77, 0.5), kResultFalse);
  EXPECT_EQ(Controller()->getParamNormalized(77), 0.0);
}

TEST_F(ControllerTest, AnswersTheOptionalInterfaces)
{
  FUnknownPtr<IMidiMapping> mapping(Component());
  ASSERT_TRUE(mapping);
  ParamID id = 12345;
  // Every controller number is refused, including pitch bend and -1, because the plug-in takes no
  // MIDI.
  for (CtrlNumber controller : {CtrlNumber(0), CtrlNumber(7), CtrlNumber(kPitchBend), CtrlNumber(-1)})
    EXPECT_EQ(mapping->getMidiControllerAssignment(0, 0, controller, id), kResultFalse) << "no MIDI input";
  FUnknownPtr<ChannelContext::IInfoListener> listener(Component());
  ASSERT_TRUE(listener);
  EXPECT_EQ(listener->setChannelContextInfos(nullptr), kResultFalse);
  // A null state stream is accepted with kResultOk.
  EXPECT_EQ(Controller()->setComponentState(nullptr), kResultOk);
}

} // namespace
} // namespace varnook_test
