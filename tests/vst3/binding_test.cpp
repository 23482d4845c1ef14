// The binding object in-process: controller layout for groups and MIDI
// controllers, type queries, host track information, the editor's roads to
// the host, transport and tail, and its storage.
#include "TestMidiPlug.h"

#include "ComponentHandler.h"
#include "HostContext.h"
#include "ProcessBlock.h"
#include "Utf16.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"
#include "pluginterfaces/vst/ivstchannelcontextinfo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace varnook_test
{
namespace
{

using Call = vst3host::ComponentHandler::Call;
using CallType = vst3host::ComponentHandler::CallType;

// Makes a TestMidiPlug directly and initialises it with a host context named "Tests" and a
// recording component handler. TearDown terminates it and checks that release drops the last
// reference.
class BindingTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The object's count starts at one from new; TearDown expects release to bring it to 0, so
    // nothing else may still hold it.
    plug = new TestMidiPlug;
    context = owned(new vst3host::HostContext("Tests"));
    ASSERT_EQ(plug->initialize(context), kResultOk);
    handler = owned(new vst3host::ComponentHandler);
    // With the handler set, every edit and restart call the plug-in makes is recorded in handler.
    plug->setComponentHandler(handler);
  }

  void TearDown() override
  {
    plug->terminate();
    EXPECT_EQ(plug->release(), 0u);
  }

  std::string Title(int32 index)
  {
    ParameterInfo info{};
    plug->getParameterInfo(index, info);
    // Looks the parameter up by list index, not by id; the result of getParameterInfo is not
    // checked.
    return vst3host::ToUtf8(info.title, 128);
  }

  TestMidiPlug* plug = nullptr;
  IPtr<vst3host::HostContext> context;
  IPtr<vst3host::ComponentHandler> handler;
};

TEST_F(BindingTest, LaysOutGroupsAndMidiControllersAsUnits)
{
  struct ExpectedUnit
  {
    UnitID id;
    UnitID parent;
    const char* name;
  };
  // Root 0, the groups Amp 1 and Other 2, then MIDI CCs 4 with channel CH1 5 under it; no unit has
  // id 3.
  const ExpectedUnit units[] = {{0, -1, "Root"}, {1, 0, "Amp"}, {2, 0, "Other"}, {4, 0, "MIDI CCs"}, {5, 4, "CH1"}};
  // Twice: a second initialize after terminate finds the same layout.
  for (int round = 0; round < 2; ++round)
  {
    SCOPED_TRACE(round);
    ASSERT_EQ(plug->getUnitCount(), 5);
    for (int32 i = 0; i < 5; ++i)
    {
      UnitInfo info{};
      ASSERT_EQ(plug->getUnitInfo(i, info), kResultOk);
      EXPECT_EQ(info.id, units[i].id);
      EXPECT_EQ(info.parentUnitId, units[i].parent);
      EXPECT_EQ(vst3host::ToUtf8(info.name, 128), units[i].name);
    }
    UnitInfo none{};
    EXPECT_EQ(plug->getUnitInfo(5, none), kResultFalse);
    EXPECT_EQ(plug->getUnitInfo(-1, none), kResultFalse);
    // Two parameters for bypass and preset, the plug-in's four, and 130 MIDI ones.
    ASSERT_EQ(plug->getParameterCount(), 2 + TestMidiPlug::kNumParams + 130);
    // List index 2 + 4 + 66 = 72 is controller 66, so the MIDI parameters follow the plug-in's own
    // in controller order.
    EXPECT_EQ(Title(2 + TestMidiPlug::kNumParams + 66), "Sostenuto ");
    EXPECT_EQ(Title(2 + TestMidiPlug::kNumParams + 128), "Channel Aftertouch");
    // Id 65667 is 65538 + 129, the last of the 130 MIDI parameters.
    EXPECT_EQ(plug->getParamNormalized(65667), 0.5) << "pitch bend rests in the middle";
    // Terminating and initialising again must rebuild the same layout, with no duplicates.
    plug->terminate();
    ASSERT_EQ(plug->initialize(context), kResultOk);
  }
}

TEST_F(BindingTest, DescribesParametersByKind)
{
  struct Case
  {
    ParamID id;
    int32 stepCount;
    int32 flags;
    UnitID unit;
  };
  // Step counts are options minus one for enums (3 gives 2, 2 gives 1) and the span for the int
  // (0..8 gives 8); the double has 0. kCannotAutomate clears kCanAutomate. Id 65538 + 7 is MIDI
  // controller 7, which sits in unit 5.
  const Case cases[] = {
    {TestMidiPlug::kGain, 0, ParameterInfo::kCanAutomate, 1},
    {TestMidiPlug::kShape, 2, ParameterInfo::kCanAutomate | ParameterInfo::kIsList, 1},
    {TestMidiPlug::kSteps, 8, 0, 2},
    {TestMidiPlug::kSwitch, 1, ParameterInfo::kIsList, 0},
    {65538 + 7, 0, 0, 5},
  };
  for (const Case& c : cases)
  {
    ParameterInfo info{};
    ASSERT_EQ(plug->getParameterInfoByTag(c.id, info), kResultOk) << c.id;
    EXPECT_EQ(info.stepCount, c.stepCount) << c.id;
    EXPECT_EQ(info.flags, c.flags) << c.id;
    EXPECT_EQ(info.unitId, c.unit) << c.id;
  }
}

TEST_F(BindingTest, AnswersTypeQueriesForItsClassChain)
{
  struct Case
  {
    const char* name;
    bool askBase;
    bool answer;
  };
  // With askBase false only the object's own class name matches; with true the whole chain up to
  // FObject matches, and null never does.
  const Case cases[] = {
    {"IPlugVST3", false, true},           {"IPlugVST3", true, true},
    {"EditController", false, false},     {"EditController", true, true},
    {"SingleComponentEffect", true, true}, {"EditControllerEx1", true, true},
    {"ComponentBase", true, true},        {"FObject", true, true},
    {"Parameter", true, false},           {nullptr, true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(plug->isTypeOf(c.name, c.askBase), c.answer) << (c.name ? c.name : "null") << " " << c.askBase;
  // isA compares with the most-derived name only.
  EXPECT_TRUE(plug->isA("IPlugVST3"));
  EXPECT_FALSE(plug->isA("FObject"));
}

TEST_F(BindingTest, ParametersAnswerTypeQueriesToo)
{
  struct Case
  {
    ParamID id;
    const char* own;
    const char* base;
  };
  // Preset and bypass have classes of their own; the bypass one sits on StringListParameter.
  const Case cases[] = {{TestMidiPlug::kGain, "IPlugVST3Parameter", "Parameter"},
                        {65537, "IPlugVST3PresetParameter", "Parameter"},
                        {65536, "IPlugVST3BypassParameter", "StringListParameter"}};
  for (const Case& c : cases)
  {
    Parameter* parameter = plug->getParameterObject(c.id);
    ASSERT_NE(parameter, nullptr);
    EXPECT_TRUE(parameter->isA(c.own));
    EXPECT_FALSE(parameter->isTypeOf(c.base, false));
    EXPECT_TRUE(parameter->isTypeOf(c.base, true));
    EXPECT_TRUE(parameter->isTypeOf("FObject", true));
    EXPECT_FALSE(parameter->isTypeOf(nullptr, true));
  }
}

TEST_F(BindingTest, KeepsTheHostTrackInformation)
{
  auto list = owned(new HostAttributeList);
  list->setString(ChannelContext::kChannelNameKey, u"Bassline");
  // The length keys are shorter than the strings: name length 3 keeps "Bas", and namespace length
  // 7 keeps all of "Mixer é".
  list->setInt(ChannelContext::kChannelNameLengthKey, 3);
  list->setString(ChannelContext::kChannelUIDKey, u"uid-7");
  list->setInt(ChannelContext::kChannelUIDLengthKey, 5);
  // The colour's bytes below the top one, FF, 80 and 40, come back as red 255, green 128 and blue
  // 64.
  list->setInt(ChannelContext::kChannelColorKey, 0x80FF8040);
  list->setInt(ChannelContext::kChannelIndexKey, 3);
  list->setString(ChannelContext::kChannelIndexNamespaceKey, u"Mixer \u00e9");
  list->setInt(ChannelContext::kChannelIndexNamespaceLengthKey, 7);
  list->setInt(ChannelContext::kChannelIndexNamespaceOrderKey, 2);
  ASSERT_EQ(plug->setChannelContextInfos(list), kResultOk);
  int red = 0, green = 0, blue = 0;
  plug->GetHostChannelColour(red, green, blue);
  EXPECT_EQ(red, 255);
  EXPECT_EQ(green, 128);
  EXPECT_EQ(blue, 64);
  iplug::HeapString text;
  plug->GetHostChannelName(text);
  EXPECT_STREQ(text.Get(), "Bas") << "held to the length the host gives";
  plug->GetHostChannelNamespace(text);
  // é comes back as its two UTF-8 bytes.
  EXPECT_STREQ(text.Get(), "Mixer \xc3\xa9");
  EXPECT_EQ(plug->GetHostChannelIndex(), 3);
  EXPECT_EQ(plug->GetHostChannelNamespaceOrder(), 2);

  // A later list without some keys leaves those fields as they were.
  auto partial = owned(new HostAttributeList);
  partial->setInt(ChannelContext::kChannelIndexKey, 9);
  ASSERT_EQ(plug->setChannelContextInfos(partial), kResultOk);
  plug->GetHostChannelName(text);
  EXPECT_STREQ(text.Get(), "Bas");
  EXPECT_EQ(plug->GetHostChannelIndex(), 9);
  // A null list is refused with kResultFalse.
  EXPECT_EQ(plug->setChannelContextInfos(nullptr), kResultFalse);
}

TEST_F(BindingTest, EditorGesturesReachTheHost)
{
  plug->BeginParamEditFromEditor(TestMidiPlug::kGain);
  // 0.75 normalized on -12..12 dB is -12 + 0.75 * 24 = 6 dB.
  plug->SetParamValueFromEditor(TestMidiPlug::kGain, 0.75);
  plug->EndParamEditFromEditor(TestMidiPlug::kGain);
  // Begin, set and end each become exactly one handler call, in that order.
  std::vector<Call> calls = handler->Calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].type, CallType::kBeginEdit);
  EXPECT_EQ(calls[1].type, CallType::kPerformEdit);
  EXPECT_EQ(calls[1].value, 0.75);
  EXPECT_EQ(calls[2].type, CallType::kEndEdit);
  EXPECT_DOUBLE_EQ(plug->GetParam(TestMidiPlug::kGain)->Value(), 6.0);
  EXPECT_EQ(plug->getParamNormalized(TestMidiPlug::kGain), 0.75);

  handler->Clear();
  plug->PublishAllParamsFromEditor();
  calls = handler->Calls();
  // Start, one perform per plug-in parameter (4), then finish; bypass, preset and MIDI parameters
  // are not published.
  ASSERT_EQ(calls.size(), 2u + TestMidiPlug::kNumParams);
  EXPECT_EQ(calls.front().type, CallType::kStartGroupEdit);
  EXPECT_EQ(calls.back().type, CallType::kFinishGroupEdit);
  EXPECT_EQ(calls[1].id, 0u);
  EXPECT_EQ(calls[1].value, 0.75);

  handler->Clear();
  plug->NotifyHostParamInfoChanged();
  plug->ChangeLatency(77);
  // The handler ORs the restart flags together since Clear, so both requests show at once.
  EXPECT_EQ(handler->RestartFlags(), kParamTitlesChanged | kLatencyChanged);
  EXPECT_EQ(plug->getLatencySamples(), 77u);
}

TEST_F(BindingTest, ReportsTransportFromTheLastContext)
{
  // Offline mode, 64-bit samples, 64-sample blocks, 48 kHz.
  ProcessSetup setup{kOffline, kSample64, 64, 48000.0};
  ASSERT_EQ(plug->setupProcessing(setup), kResultOk);
  vst3host::ProcessBlock block(kSample64, {2}, {2}, 64);
  ProcessData& first = block.Prepare(64, kOffline);
  // Without any context yet, the time info keeps tempo 0 and sample position -1.
  first.processContext = nullptr;
  plug->process(first);
  block.Finish(64);
  EXPECT_EQ(plug->GetTimeInfo().tempo, 0.0) << "no context received yet";
  EXPECT_EQ(plug->GetTimeInfo().samplePos, -1.0);
  EXPECT_TRUE(plug->GetRenderingOffline());

  block.Context().tempo = 90.0;
  block.Context().projectTimeSamples = 1000;
  block.Context().projectTimeMusic = 2.5;
  block.Context().state = ProcessContext::kPlaying | ProcessContext::kProjectTimeMusicValid | ProcessContext::kCycleActive;
  plug->process(block.Prepare(64, kOffline));
  block.Finish(64);
  // A later block without a context leaves the values from the last one that had a context.
  ProcessData& later = block.Prepare(64, kOffline);
  later.processContext = nullptr;
  plug->process(later);
  block.Finish(64);
  const iplug::TimeInfo& time = plug->GetTimeInfo();
  EXPECT_EQ(time.tempo, 90.0);
  EXPECT_EQ(time.samplePos, 1000.0);
  EXPECT_EQ(time.ppqPos, 2.5);
  EXPECT_TRUE(time.transportIsRunning);
  EXPECT_TRUE(time.transportLoopEnabled);
}

TEST_F(BindingTest, ReportsAnEndlessTailAsTheInfiniteTail)
{
  // 0x7FFFFFFF, the largest int32, is reported as kInfiniteTail; any other length, such as 4800,
  // passes through as it is.
  plug->SetTailLength(0x7FFFFFFF);
  EXPECT_EQ(plug->getTailSamples(), kInfiniteTail);
  plug->SetTailLength(4800);
  EXPECT_EQ(plug->getTailSamples(), 4800u);
}

TEST_F(BindingTest, LivesIn64ByteAlignedStorageAndKeepsHostTextsTerminated)
{
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(plug) % 64, 0u);
  String128 name;
  // Filling with '#' proves the binding wrote the terminator itself.
  std::fill(std::begin(name), std::end(name), u'#');
  // List 65537 is the preset parameter; program 1 has the 200-x name, cut to 127 characters plus
  // the terminator.
  ASSERT_EQ(plug->getProgramName(65537, 1, name), kResultOk);
  EXPECT_EQ(name[127], 0);
  EXPECT_EQ(vst3host::ToUtf8(name, 128), std::string(127, 'x'));
}

} // namespace
} // namespace varnook_test
