// The checks a VST3 validation suite runs against a plug-in, in its own order:
// bus scanning and arrangements, parameter scanning and text round trips,
// units and program lists, process calls of every shape in both sample sizes,
// silence, suspend/resume and terminate/initialize cycles, state handed
// between instances, MIDI mapping, interfaces and the processor's answers.
#include "VarnookHarness.h"

#include "Utf16.h"

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/vst/ivstchannelcontextinfo.h"
#include "pluginterfaces/vst/ivstmessage.h"
#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <bit>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>
#include <set>
#include <thread>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace varnook_test
{
namespace
{

using ValidatorTest = VarnookHost;

// The maximum block size passed to setup, and the capacity of every ProcessBlock below.
constexpr int32 kMaxBlock = 1024;

std::string Text(const TChar* text)
{
  // 128 UTF-16 units, the size of a String128, bound the conversion.
  return vst3host::ToUtf8(text, 128);
}

// Fills both inputs with a +6 dB sine from sample n onwards.
void FillLoud(vst3host::ProcessBlock& block, int32 frames, int64 n)
{
  // Amplitude 2.0 peaks at twice full scale. The per-channel phase offset c makes the two inputs
  // differ. Passing n = b * kMaxBlock for block b continues the sine without a jump between
  // blocks.
  for (int32 c = 0; c < 2; ++c)
    for (int32 s = 0; s < frames; ++s)
      SetInput(block, c, s, 2.0 * std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(n + s) / 44100.0 + c));
}

void FillSilence(vst3host::ProcessBlock& block, int32 frames)
{
  // Writes exact zeros into both inputs for the first frames.
  for (int32 c = 0; c < 2; ++c)
    for (int32 s = 0; s < frames; ++s)
      SetInput(block, c, s, 0.0);
}

// True when every output sample of the first `frames` is finite and within +-limit
// (1 while the plug-in limits, 2, the input's peak, when it may be bypassed).
bool OutputBounded(vst3host::ProcessBlock& block, int32 frames, double limit = 1.0)
{
  // Returns false at the first NaN, infinity or sample beyond the limit, checking only the first
  // frames of each channel.
  for (int32 c = 0; c < 2; ++c)
    for (int32 s = 0; s < frames; ++s)
      if (!std::isfinite(Output(block, c, s)) || std::abs(Output(block, c, s)) > limit)
        return false;
  return true;
}

// Every parameter's information, by index.
std::vector<ParameterInfo> ScanParameters(IEditController* controller)
{
  std::vector<ParameterInfo> infos;
  for (int32 i = 0; i < controller->getParameterCount(); ++i)
  {
    ParameterInfo info{};
    // EXPECT rather than ASSERT, so an index that fails is still pushed as a zeroed info and the
    // scan goes on.
    EXPECT_EQ(controller->getParameterInfo(i, info), kResultOk) << "index " << i;
    infos.push_back(info);
  }
  return infos;
}

TEST_F(ValidatorTest, BusesDescribeThemselvesConsistentlyAndRefuseBadIndices)
{
  // kNumMediaTypes is one past the valid types and must report no buses.
  const MediaType types[] = {kAudio, kEvent, kNumMediaTypes};
  for (const MediaType type : types)
  {
    for (const BusDirection direction : {BusDirection(kInput), BusDirection(kOutput)})
    {
      SCOPED_TRACE(testing::Message() << "media " << type << " direction " << direction);
      const int32 count = Component()->getBusCount(type, direction);
      // One audio bus in each direction and no event buses.
      EXPECT_EQ(count, type == kAudio ? 1 : 0);
      for (int32 i = 0; i < count; ++i)
      {
        BusInfo first{};
        BusInfo again{};
        ASSERT_EQ(Component()->getBusInfo(type, direction, i, first), kResultTrue);
        ASSERT_EQ(Component()->getBusInfo(type, direction, i, again), kResultTrue);
        // Both structs start zeroed, so comparing raw bytes also catches fields filled differently
        // on the second call.
        EXPECT_EQ(std::memcmp(&first, &again, sizeof first), 0) << "the same answer twice";
        EXPECT_EQ(first.mediaType, type);
        EXPECT_EQ(first.direction, direction);
        EXPECT_FALSE(Text(first.name).empty());
        // The first bus of a direction is main and any later one aux.
        EXPECT_EQ(first.busType, i == 0 ? kMain : kAux);
        SpeakerArrangement arrangement = 0;
        ASSERT_EQ(Processor()->getBusArrangement(direction, i, arrangement), kResultTrue);
        // channelCount must match the number of speaker bits set in the arrangement; stereo has
        // two bits and gives 2.
        EXPECT_EQ(first.channelCount, std::popcount(static_cast<uint64>(arrangement)));
        EXPECT_EQ(Component()->activateBus(type, direction, i, false), kResultTrue);
        // Reactivated right away, so the bus is active for the rest of the test.
        EXPECT_EQ(Component()->activateBus(type, direction, i, true), kResultTrue);
      }
      // Negative values, the first and second indices past the end, and both integer extremes.
      for (const int32 bad : {-1, count, count + 1, INT32_MAX, INT32_MIN})
      {
        BusInfo info;
        // The 0x5A fill lets any partial write by a refused call show up in the memcmp.
        std::memset(&info, 0x5A, sizeof info);
        BusInfo untouched = info;
        EXPECT_NE(Component()->getBusInfo(type, direction, bad, info), kResultTrue) << bad;
        EXPECT_EQ(std::memcmp(&info, &untouched, sizeof info), 0) << "index " << bad << " wrote the info";
        EXPECT_NE(Component()->activateBus(type, direction, bad, true), kResultTrue) << bad;
        SpeakerArrangement arrangement = 12345;
        // getBusArrangement takes no media type, so only the audio pass asks it. The sentinel
        // 12345 must survive a refused index.
        if (type == kAudio)
        {
          EXPECT_NE(Processor()->getBusArrangement(direction, bad, arrangement), kResultTrue) << bad;
          EXPECT_EQ(arrangement, 12345u);
        }
      }
    }
  }
  RoutingInfo in{};
  RoutingInfo out{};
  // The processor offers no routing information.
  EXPECT_NE(Component()->getRoutingInfo(in, out), kResultTrue);
}

TEST_F(ValidatorTest, UnsupportedArrangementsLeaveASupportedOneInPlace)
{
  struct Case
  {
    const char* name;
    std::vector<SpeakerArrangement> inputs;
    std::vector<SpeakerArrangement> outputs;
    bool accepted;
  };
  // The order matters because current carries over between cases. Mono is accepted first, so the
  // refusals that follow must leave mono in place. Stereo is accepted later, and the last refusal
  // must leave stereo for the processing step.
  const Case cases[] = {
    {"mono", {SpeakerArr::kMono}, {SpeakerArr::kMono}, true},
    {"stereo in, mono out", {SpeakerArr::kStereo}, {SpeakerArr::kMono}, false},
    {"5.1", {SpeakerArr::k51}, {SpeakerArr::k51}, false},
    {"empty", {SpeakerArr::kEmpty}, {SpeakerArr::kEmpty}, false},
    {"no buses", {}, {}, false},
    {"two buses each", {SpeakerArr::kStereo, SpeakerArr::kStereo}, {SpeakerArr::kStereo, SpeakerArr::kStereo}, false},
    {"stereo", {SpeakerArr::kStereo}, {SpeakerArr::kStereo}, true},
    {"7.1", {SpeakerArr::k71CineSideFill}, {SpeakerArr::k71CineSideFill}, false},
    {"third-order ambisonics", {SpeakerArr::kAmbi3rdOrderACN}, {SpeakerArr::kAmbi3rdOrderACN}, false},
    {"mono in, stereo out", {SpeakerArr::kMono}, {SpeakerArr::kStereo}, false},
  };
  // Stereo is the arrangement in place before the first call.
  SpeakerArrangement current = SpeakerArr::kStereo;
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Copies, because setBusArrangements takes non-const pointers.
    std::vector<SpeakerArrangement> inputs = c.inputs;
    std::vector<SpeakerArrangement> outputs = c.outputs;
    const tresult result = Processor()->setBusArrangements(inputs.data(), static_cast<int32>(inputs.size()),
                                                           outputs.data(), static_cast<int32>(outputs.size()));
    EXPECT_EQ(result, c.accepted ? kResultTrue : kResultFalse);
    // Each accepted case has the same arrangement in and out, so inputs[0] stands for both
    // directions.
    if (c.accepted)
      current = c.inputs[0];
    for (const BusDirection direction : {BusDirection(kInput), BusDirection(kOutput)})
    {
      ASSERT_EQ(Component()->getBusCount(kAudio, direction), 1);
      SpeakerArrangement arrangement = 0;
      EXPECT_EQ(Processor()->getBusArrangement(direction, 0, arrangement), kResultTrue);
      EXPECT_EQ(arrangement, current);
      BusInfo info{};
      EXPECT_EQ(Component()->getBusInfo(kAudio, direction, 0, info), kResultTrue);
      // BusInfo follows the arrangement: 1 channel for mono, 2 for stereo.
      EXPECT_EQ(info.channelCount, SpeakerArr::getChannelCount(current));
    }
  }
  // Null arrays with a count of 1 are refused.
  EXPECT_EQ(Processor()->setBusArrangements(nullptr, 1, nullptr, 1), kResultFalse);

  // What stays in place processes: a host that was refused keeps processing the stereo buses.
  StartProcessing(kSample32, kMaxBlock);
  vst3host::ProcessBlock block(kSample32, {2}, {2}, kMaxBlock);
  for (int b = 0; b < 4; ++b)
  {
    FillLoud(block, kMaxBlock, b * kMaxBlock);
    ASSERT_TRUE(instance->Process(block, kMaxBlock)) << instance->Error();
    EXPECT_TRUE(OutputBounded(block, kMaxBlock));
  }
}

TEST_F(ValidatorTest, ParametersScanCleanly)
{
  auto units = UnitInfo();
  ASSERT_TRUE(units);
  std::set<UnitID> unitIds;
  // Collects every listed unit id, so each parameter's unitId can be checked against it.
  for (int32 u = 0; u < units->getUnitCount(); ++u)
  {
    Vst::UnitInfo unit{};
    ASSERT_EQ(units->getUnitInfo(u, unit), kResultTrue);
    unitIds.insert(unit.id);
  }
  const std::vector<ParameterInfo> infos = ScanParameters(Controller());
  ASSERT_FALSE(infos.empty());
  std::set<ParamID> ids;
  int bypasses = 0;
  int programChanges = 0;
  for (const ParameterInfo& info : infos)
  {
    SCOPED_TRACE(Text(info.title));
    // insert returns false on a repeated id.
    EXPECT_TRUE(ids.insert(info.id).second) << "id " << info.id << " used twice";
    EXPECT_GE(static_cast<int32>(info.id), 0);
    EXPECT_FALSE(Text(info.title).empty());
    EXPECT_GE(info.stepCount, 0);
    EXPECT_GE(info.defaultNormalizedValue, 0.0);
    EXPECT_LE(info.defaultNormalizedValue, 1.0);
    EXPECT_TRUE(unitIds.count(info.unitId)) << "unit " << info.unitId << " is not listed";
    // A parameter may be automatable or read-only, but not both.
    EXPECT_FALSE((info.flags & ParameterInfo::kCanAutomate) && (info.flags & ParameterInfo::kIsReadOnly));
    const ParamValue value = Controller()->getParamNormalized(info.id);
    EXPECT_GE(value, 0.0);
    EXPECT_LE(value, 1.0);
    if (info.flags & ParameterInfo::kIsBypass)
    {
      ++bypasses;
      EXPECT_EQ(info.stepCount, 1) << "a bypass is a switch";
    }
    if (info.flags & ParameterInfo::kIsProgramChange)
    {
      ++programChanges;
      // The program list of its unit holds one program per step.
      Vst::UnitInfo unit{};
      for (int32 u = 0; u < units->getUnitCount(); ++u)
        if (units->getUnitInfo(u, unit) == kResultTrue && unit.id == info.unitId)
          break;
      ProgramListInfo list{};
      // Only program list 0 is compared, and its id must be the unit's list.
      ASSERT_EQ(units->getProgramListInfo(0, list), kResultTrue);
      EXPECT_EQ(list.id, unit.programListId);
      // One program per step position, counting both ends: stepCount steps make stepCount + 1
      // programs.
      EXPECT_EQ(list.programCount, info.stepCount + 1);
    }
  }
  // Exactly one bypass and one program-change parameter.
  EXPECT_EQ(bypasses, 1);
  EXPECT_EQ(programChanges, 1);
}

TEST_F(ValidatorTest, TextsAndPlainValuesRoundTripAtEveryStep)
{
  for (const ParameterInfo& info : ScanParameters(Controller()))
  {
    SCOPED_TRACE(Text(info.title));
    std::vector<double> points;
    // Stepped parameters are tried at every step; stepCount 2 gives 0, 0.5 and 1. Continuous ones
    // get seven fixed points.
    if (info.stepCount > 0)
      for (int32 k = 0; k <= info.stepCount; ++k)
        points.push_back(static_cast<double>(k) / info.stepCount);
    else
      points = {0.0, 0.1, 0.25, 0.5, 0.75, 0.9, 1.0};
    for (const double normalized : points)
    {
      SCOPED_TRACE(normalized);
      String128 text{};
      ASSERT_EQ(Controller()->getParamStringByValue(info.id, normalized, text), kResultTrue);
      EXPECT_FALSE(Text(text).empty());
      ParamValue parsed = -1.0;
      ASSERT_EQ(Controller()->getParamValueByString(info.id, text, parsed), kResultTrue);
      // A stepped value must parse back to its exact step.
      if (info.stepCount > 0)
      {
        EXPECT_NEAR(parsed, normalized, 1e-9) << Text(text);
      }
      else
      {
        // A continuous value comes back as the value its display text names.
        String128 again{};
        // Display text rounds a continuous value, so the parsed value must only format to the same
        // text.
        ASSERT_EQ(Controller()->getParamStringByValue(info.id, parsed, again), kResultTrue);
        EXPECT_EQ(Text(again), Text(text));
      }
      const ParamValue plain = Controller()->normalizedParamToPlain(info.id, normalized);
      EXPECT_TRUE(std::isfinite(plain));
      // Plain values must convert back to the same normalised value within 1e-9.
      EXPECT_NEAR(Controller()->plainParamToNormalized(info.id, plain), normalized, 1e-9);
    }
  }
}

TEST_F(ValidatorTest, UnitsAndProgramListsAnswerInRangeAndRefuseTheRest)
{
  auto units = UnitInfo();
  ASSERT_TRUE(units);
  // The ids of offered lists, against which each unit's programListId is checked below.
  std::set<ProgramListID> lists;
  for (int32 l = 0; l < units->getProgramListCount(); ++l)
  {
    ProgramListInfo list{};
    ASSERT_EQ(units->getProgramListInfo(l, list), kResultTrue);
    lists.insert(list.id);
    for (int32 p = 0; p < list.programCount; ++p)
    {
      String128 name{};
      EXPECT_EQ(units->getProgramName(list.id, p, name), kResultTrue);
      EXPECT_FALSE(Text(name).empty()) << "program " << p;
      // Programs carry no pitch names and no MusicalInstrument attribute.
      EXPECT_EQ(units->hasProgramPitchNames(list.id, p), kResultFalse);
      String128 pitch{};
      EXPECT_EQ(units->getProgramPitchName(list.id, p, 60, pitch), kResultFalse);
      String128 attribute{};
      EXPECT_NE(units->getProgramInfo(list.id, p, "MusicalInstrument", attribute), kResultTrue);
    }
  }
  for (int32 u = 0; u < units->getUnitCount(); ++u)
  {
    Vst::UnitInfo unit{};
    ASSERT_EQ(units->getUnitInfo(u, unit), kResultTrue);
    EXPECT_FALSE(Text(unit.name).empty());
    if (unit.programListId != kNoProgramListId)
    {
      EXPECT_TRUE(lists.count(unit.programListId)) << "unit " << unit.id << " names a list that is not offered";
    }
  }
  // The root unit is selected.
  EXPECT_EQ(units->getSelectedUnit(), kRootUnitId);

  Vst::UnitInfo unit{};
  ProgramListInfo list{};
  String128 name{};
  // Every unit and list index outside its range is refused, extremes included.
  for (const int32 bad : {-1, units->getUnitCount(), INT32_MAX, INT32_MIN})
    EXPECT_EQ(units->getUnitInfo(bad, unit), kResultFalse) << bad;
  for (const int32 bad : {-1, units->getProgramListCount(), INT32_MAX})
    EXPECT_EQ(units->getProgramListInfo(bad, list), kResultFalse) << bad;
  // Program list ids that are not offered: -1, 0, the bypass id and kPresetId + 1. kPresetId is
  // used as a list id just below.
  for (const ProgramListID badList : {ProgramListID(-1), ProgramListID(0), ProgramListID(kBypassId), ProgramListID(kPresetId + 1)})
  {
    EXPECT_EQ(units->getProgramName(badList, 0, name), kResultFalse) << badList;
    EXPECT_EQ(units->hasProgramPitchNames(badList, 0), kResultFalse) << badList;
  }
  for (const int32 badProgram : {-1, 5, INT32_MAX})
    EXPECT_EQ(units->getProgramPitchName(kPresetId, badProgram, 60, name), kResultFalse) << badProgram;
  UnitID byBus = 99;
  // The audio bus is tied to no unit.
  EXPECT_NE(units->getUnitByBus(kAudio, kInput, 0, 0, byBus), kResultTrue);
}

// One block shape a validator sends, applied to prepared process data.
struct BlockShape
{
  // Appears in SCOPED_TRACE output.
  const char* name;
  // The frame count passed to Prepare and Finish, and checked by OutputBounded.
  int32 frames;
  // Runs after Prepare and before process, to edit the ProcessData or add parameter changes to the
  // block.
  std::function<void(ProcessData&, vst3host::ProcessBlock&)> change;
};

TEST_F(ValidatorTest, ProcessesEveryBlockShapeInBothSampleSizes)
{
  const BlockShape shapes[] = {
    {"full block", kMaxBlock, [](ProcessData&, vst3host::ProcessBlock&) {}},
    {"zero frames with buffers", 0, [](ProcessData&, vst3host::ProcessBlock&) {}},
    {"flush: zero frames, no buses", 0,
     [](ProcessData& d, vst3host::ProcessBlock&) {
       // A flush call: no frames and no audio buses at all.
       d.numInputs = d.numOutputs = 0;
       d.inputs = d.outputs = nullptr;
     }},
    {"one frame", 1, [](ProcessData&, vst3host::ProcessBlock&) {}},
    {"odd length", 333, [](ProcessData&, vst3host::ProcessBlock&) {}},
    {"inputs flagged silent", kMaxBlock,
     [](ProcessData& d, vst3host::ProcessBlock&) { d.inputs[0].silenceFlags = 0x3; }},
    {"no events, no parameter lists, no context", kMaxBlock,
     [](ProcessData& d, vst3host::ProcessBlock&) {
       // Every optional pointer is null, and the processor must not touch them.
       d.inputEvents = d.outputEvents = nullptr;
       d.inputParameterChanges = d.outputParameterChanges = nullptr;
       d.processContext = nullptr;
     }},
    {"a point per sample on every parameter", kMaxBlock,
     [](ProcessData&, vst3host::ProcessBlock& b) {
       // Ids 77 and 70000 belong to no parameter. Each point's value, (s * 7 + id) % 101 / 100,
       // stays within 0 to 1.
       const ParamID ids[] = {kThresholdId, kCeilingId, kSoftClipId, kModeId, kOversampleId,
                              kBypassId,    kPresetId,  77,          70000};
       for (const ParamID id : ids)
         for (int32 s = 0; s < kMaxBlock; ++s)
           b.AddParameterChange(id, s, static_cast<double>((s * 7 + id) % 101) / 100.0);
     }},
    {"points out of range and out of order", 64,
     [](ProcessData&, vst3host::ProcessBlock& b) {
       // The offsets 5000 and -3 fall outside the 64-frame block, and the values 2.0 and -1.0 fall
       // outside 0 to 1.
       b.AddParameterChange(kThresholdId, 5000, 2.0);
       b.AddParameterChange(kThresholdId, -3, -1.0);
       // A NaN value must not reach the output either.
       b.AddParameterChange(kCeilingId, 10, std::numeric_limits<double>::quiet_NaN());
     }},
  };
  for (const int32 sampleSize : {int32(kSample32), int32(kSample64)})
  {
    // Each sample size starts from a freshly loaded instance.
    Load("Varnook Tests");
    ASSERT_EQ(Processor()->canProcessSampleSize(sampleSize), kResultTrue);
    StartProcessing(sampleSize, kMaxBlock);
    // n carries the sine's phase from shape to shape. Zero-frame shapes add nothing.
    int64 n = 0;
    for (const BlockShape& shape : shapes)
    {
      SCOPED_TRACE(testing::Message() << shape.name << (sampleSize == kSample32 ? " (32-bit)" : " (64-bit)"));
      vst3host::ProcessBlock block(sampleSize, {2}, {2}, kMaxBlock);
      // The whole buffer is filled even when the shape processes fewer frames.
      FillLoud(block, kMaxBlock, n);
      ProcessData& data = block.Prepare(shape.frames);
      shape.change(data, block);
      ASSERT_EQ(Processor()->process(data), kResultOk);
      block.Finish(shape.frames);
      // The limit is 2, the input's peak, because the per-sample automation can switch bypass on.
      EXPECT_TRUE(OutputBounded(block, shape.frames, 2.0));
      n += shape.frames;
    }
  }
}

TEST_F(ValidatorTest, OutputSilenceFlagsNeverHideSound)
{
  for (const int32 sampleSize : {int32(kSample32), int32(kSample64)})
  {
    SCOPED_TRACE(sampleSize);
    Load("Varnook Tests");
    StartProcessing(sampleSize, kMaxBlock);
    vst3host::ProcessBlock block(sampleSize, {2}, {2}, kMaxBlock);
    for (int b = 0; b < 4; ++b)
    {
      // The host hands in outputs marked silent, as a validator does after silent input.
      FillLoud(block, kMaxBlock, b * kMaxBlock);
      ProcessData& data = block.Prepare(kMaxBlock);
      // 0x3 marks both output channels silent before the call.
      data.outputs[0].silenceFlags = 0x3;
      ASSERT_EQ(Processor()->process(data), kResultOk);
      block.Finish(kMaxBlock);
      for (int32 c = 0; c < 2; ++c)
      {
        bool silent = true;
        for (int32 s = 0; s < kMaxBlock; ++s)
          silent = silent && Output(block, c, s) == 0.0;
        if (!silent)
        {
          // Only one direction is checked: a channel holding any nonzero sample must have its flag
          // cleared.
          EXPECT_EQ(data.outputs[0].silenceFlags & (uint64(1) << c), 0u) << "block " << b << " channel " << c;
        }
      }
    }
  }
}

TEST_F(ValidatorTest, OutputSilenceFlagsMarkTheChannelsThatHoldOnlyZeros)
{
  struct Case
  {
    const char* name;
    int32 sampleSize;
    bool bypassed;
  };
  const Case cases[] = {
    {"32-bit", kSample32, false},
    {"64-bit", kSample64, false},
    {"32-bit bypassed", kSample32, true},
    {"64-bit bypassed", kSample64, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    Load("Varnook Tests");
    StartProcessing(c.sampleSize, kMaxBlock);
    vst3host::ProcessBlock block(c.sampleSize, {2}, {2}, kMaxBlock);
    block.AddParameterChange(kBypassId, 0, c.bypassed ? 1.0 : 0.0);
    // Sound on the left for four blocks, never on the right; then silence until the left is quiet too.
    bool leftFlagged = false;
    // Four loud blocks, then twenty silent ones in which the left output has to decay to exact
    // zeros.
    for (int b = 0; b < 24; ++b)
    {
      for (int32 s = 0; s < kMaxBlock; ++s)
      {
        // A 0.5-amplitude sine advancing 0.05 radians per sample, continuous across the loud
        // blocks.
        SetInput(block, 0, s, b < 4 ? 0.5 * std::sin(0.05 * (b * kMaxBlock + s)) : 0.0);
        SetInput(block, 1, s, 0.0);
      }
      ProcessData& data = block.Prepare(kMaxBlock);
      // The host hands in flags that say the opposite.
      data.outputs[0].silenceFlags = 0x2;
      ASSERT_EQ(Processor()->process(data), kResultOk);
      block.Finish(kMaxBlock);
      for (int32 ch = 0; ch < 2; ++ch)
      {
        bool silent = true;
        for (int32 s = 0; s < kMaxBlock; ++s)
          silent = silent && Output(block, ch, s) == 0.0;
        // The flag must match the channel's contents both ways: set when it holds only zeros,
        // clear otherwise.
        EXPECT_EQ((data.outputs[0].silenceFlags >> ch) & 1, silent ? 1u : 0u) << "block " << b << " channel " << ch;
        // The right channel never gets input and must stay all zeros.
        EXPECT_TRUE(ch == 0 || silent) << "block " << b;
      }
      leftFlagged = leftFlagged || (data.outputs[0].silenceFlags & 1) != 0;
    }
    // Bypassed or not, the left channel has to reach exact zeros within the silent blocks.
    EXPECT_TRUE(leftFlagged) << "the left output never fell silent";
  }
}

TEST_F(ValidatorTest, SilenceInGivesSilenceOut)
{
  struct Case
  {
    const char* name;
    // Normalised Mode value: 0 clips, 0.5 is off, 1 limits.
    double mode;
    double oversample;
    bool latencyChanges; // from the default mode's, limiting without oversampling
    bool silentAfterLatency; // exactly silent once latency and tail have passed
  };
  const Case cases[] = {
    {"clip", 0.0, 0.0, true, true},
    {"off", 0.5, 0.0, true, true},
    {"limit", 1.0, 0.0, false, true},
    {"limit oversampled", 1.0, 1.0, true, false},
    {"clip oversampled", 0.0, 1.0, true, false},
  };
  // The number of blocks of silence fed after the loud input.
  constexpr int kSilentBlocks = 16;
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    Load("Varnook Tests");
    StartProcessing(kSample64, kMaxBlock);
    vst3host::ProcessBlock block(kSample64, {2}, {2}, kMaxBlock);
    block.AddParameterChange(kModeId, 0, c.mode);
    block.AddParameterChange(kOversampleId, 0, c.oversample);
    FillSilence(block, kMaxBlock);
    // The first block is silent and carries the mode and oversample changes.
    ASSERT_TRUE(instance->Process(block, kMaxBlock));
    for (int b = 0; b < 8; ++b)
    {
      FillLoud(block, kMaxBlock, b * kMaxBlock);
      ASSERT_TRUE(instance->Process(block, kMaxBlock));
    }
    // The idle timer publishes the mode's latency.
    if (c.latencyChanges)
    {
      ASSERT_TRUE(WaitForRestart(kLatencyChanged));
    }
    // A finite tail is needed to compute a point where silence must begin.
    ASSERT_NE(instance->TailSamples(), kInfiniteTail);
    // When exact silence is expected, it must start once latency plus tail samples have passed.
    // Otherwise the last half of the silent blocks must be zero: from sample 8 * 1024 = 8192.
    const int64 quiet = c.silentAfterLatency ? static_cast<int64>(instance->LatencySamples()) + instance->TailSamples()
                                             : (kSilentBlocks / 2) * kMaxBlock;
    int64 n = 0;
    for (int b = 0; b < kSilentBlocks; ++b)
    {
      FillSilence(block, kMaxBlock);
      ASSERT_TRUE(instance->Process(block, kMaxBlock));
      // n counts samples since the input stopped, across blocks.
      for (int32 s = 0; s < kMaxBlock; ++s, ++n)
        for (int32 ch = 0; ch < 2; ++ch)
          if (n >= quiet)
          {
            ASSERT_EQ(Output(block, ch, s), 0.0) << "sample " << n << " after the input stopped";
          }
    }
  }
}

TEST_F(ValidatorTest, SuspendResumeAndTerminateInitializeCycles)
{
  vst3host::PluginInstance& plug = *instance;
  ASSERT_EQ(Controller()->setParamNormalized(kThresholdId, 0.7), kResultOk);
  // Set through the controller; after each terminate/initialize the values read back must still
  // equal this snapshot.
  const ParamValues set = Values();
  for (int cycle = 0; cycle < 4; ++cycle)
  {
    SCOPED_TRACE(cycle);
    const int32 sampleSize = cycle % 2 == 0 ? kSample32 : kSample64;
    // Cycles alternate between 32-bit at 44.1 kHz and 64-bit at 96 kHz, so setup changes size and
    // rate every time.
    ProcessSetup setup{kRealtime, sampleSize, kMaxBlock, cycle % 2 == 0 ? 44100.0 : 96000.0};
    ASSERT_EQ(Processor()->setupProcessing(setup), kResultTrue);
    // Three activate, process, deactivate rounds under each setup, with processing switched off
    // before deactivation.
    for (int resume = 0; resume < 3; ++resume)
    {
      ASSERT_EQ(Component()->setActive(true), kResultTrue);
      ASSERT_EQ(Processor()->setProcessing(true), kResultTrue);
      vst3host::ProcessBlock block(sampleSize, {2}, {2}, kMaxBlock);
      FillLoud(block, 256, 0);
      ProcessData& data = block.Prepare(256);
      ASSERT_EQ(Processor()->process(data), kResultOk);
      block.Finish(256);
      EXPECT_TRUE(OutputBounded(block, 256));
      ASSERT_EQ(Processor()->setProcessing(false), kResultTrue);
      ASSERT_EQ(Component()->setActive(false), kResultTrue);
    }
    // A second initialize while already initialised is refused.
    EXPECT_EQ(Component()->initialize(&plug.Context()), kResultFalse) << "initialised twice";
    ASSERT_EQ(Component()->terminate(), kResultTrue);
    ASSERT_EQ(Component()->initialize(&plug.Context()), kResultTrue);
    // The seven parameters and the audio bus are back after re-initialising.
    ASSERT_EQ(Controller()->getParameterCount(), 7);
    ASSERT_EQ(Component()->getBusCount(kAudio, kInput), 1);
    // The controller shows what the processor keeps across the cycle.
    ExpectValues(Values(), set);
    EXPECT_NEAR(Controller()->getParamNormalized(kThresholdId), 0.7, 1e-12);
  }
}

TEST_F(ValidatorTest, StateMovesBetweenInstancesWithItsBypass)
{
  StartProcessing(kSample32, kMaxBlock);
  // The host automates the instance, bypass included, through the process call.
  vst3host::ProcessBlock block(kSample32, {2}, {2}, kMaxBlock);
  // Threshold 0.25 normalised is saved as -15 in plain units, as the expected bytes show.
  block.AddParameterChange(kThresholdId, 0, 0.25);
  block.AddParameterChange(kModeId, 0, 0.0);
  block.AddParameterChange(kBypassId, 0, 1.0);
  ASSERT_TRUE(instance->Process(block, kMaxBlock));
  const std::vector<std::uint8_t> saved = State();
  // The bypass set by automation reaches the saved flag.
  EXPECT_EQ(saved, StateBytes({-15.0, -0.2, 0.0, 0.0, 0.0}, 1));

  auto other = CreateInstance();
  ASSERT_TRUE(other);
  auto stream = owned(new vst3host::StateStream(saved));
  ASSERT_EQ(other->Component()->setState(stream), kResultTrue);
  // The component's read left the stream at its end. It is rewound so the controller reads the
  // same bytes.
  stream->seek(0, IBStream::kIBSeekSet, nullptr);
  EXPECT_EQ(other->Controller()->setComponentState(stream), kResultTrue);
  EXPECT_NEAR(other->Controller()->getParamNormalized(kThresholdId), 0.25, 1e-12);
  EXPECT_EQ(other->Controller()->getParamNormalized(kModeId), 0.0);
  EXPECT_EQ(other->Controller()->getParamNormalized(kBypassId), 1.0);
  // Saved again before any block ran, the restored instance keeps everything, bypass too.
  std::vector<std::uint8_t> resaved;
  // The state is saved before any block has run on the new instance.
  ASSERT_TRUE(other->GetState(resaved));
  EXPECT_EQ(resaved, saved);

  // And it sounds bypassed: the input comes out delayed by the latency, unclipped.
  ASSERT_TRUE(other->Setup(kSample32, kMaxBlock, 48000.0));
  ASSERT_TRUE(other->SetActive(true));
  ASSERT_TRUE(other->SetProcessing(true));
  vst3host::ProcessBlock through(kSample32, {2}, {2}, kMaxBlock);
  double peak = 0.0;
  for (int b = 0; b < 4; ++b)
  {
    FillLoud(through, kMaxBlock, b * kMaxBlock);
    ASSERT_TRUE(other->Process(through, kMaxBlock));
    for (int32 s = 0; s < kMaxBlock; ++s)
      peak = std::max(peak, std::abs(static_cast<double>(through.Output32(0, 0)[s])));
  }
  // An output held within 1 could not pass 1.5, while the bypassed input peaks at 2.
  EXPECT_GT(peak, 1.5) << "a bypassed instance passes the +6 dB input";
}

TEST_F(ValidatorTest, MapsNoMidiControllerWithoutMidiInput)
{
  // The controller offers IMidiMapping but must refuse every assignment.
  FUnknownPtr<IMidiMapping> mapping(Controller());
  ASSERT_TRUE(mapping);
  EXPECT_EQ(Component()->getBusCount(kEvent, kInput), 0);
  // Buses, channels and controller numbers are each tried one past both ends of their ranges.
  for (const int32 bus : {0, 1, -1})
    for (int16 channel = -1; channel <= 16; ++channel)
      for (int32 controller = -1; controller <= kCountCtrlNumber + 1; ++controller)
      {
        ParamID id = 4242;
        EXPECT_EQ(mapping->getMidiControllerAssignment(bus, channel, static_cast<CtrlNumber>(controller), id),
                  kResultFalse);
        // The sentinel 4242 shows that a refused call leaves the id alone.
        EXPECT_EQ(id, 4242u);
      }
}

TEST_F(ValidatorTest, WorksWithoutAComponentHandlerAndMakesNoUnknownViews)
{
  EXPECT_EQ(Controller()->setComponentHandler(nullptr), kResultTrue);
  // Recorded restart flags are cleared, so the check below sees only calls made while detached.
  instance->Handler().Clear();
  StartProcessing(kSample32, kMaxBlock);
  vst3host::ProcessBlock block(kSample32, {2}, {2}, kMaxBlock);
  // Clip mode, which has no latency.
  block.AddParameterChange(kModeId, 0, 0.0);
  ASSERT_TRUE(instance->Process(block, kMaxBlock));
  EXPECT_EQ(Controller()->setParamNormalized(kPresetId, 1.0), kResultTrue);
  EXPECT_EQ(Controller()->setParamNormalized(kSoftClipId, 0.5), kResultTrue);
  // The latency report finds no handler and is still taken.
  for (int i = 0; i < 200 && instance->LatencySamples() != 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(instance->LatencySamples(), 0u) << "clip mode has no latency";
  EXPECT_EQ(instance->Handler().RestartFlags(), 0) << "the detached handler is not called";

  // Once the handler is reattached, switching to limit mode must be reported as a latency change.
  EXPECT_EQ(Controller()->setComponentHandler(&instance->Handler()), kResultTrue);
  block.AddParameterChange(kModeId, 0, 1.0);
  ASSERT_TRUE(instance->Process(block, kMaxBlock));
  EXPECT_TRUE(WaitForRestart(kLatencyChanged));

  // Null, empty and unknown view names each give no view.
  for (const FIDString name : {FIDString(nullptr), FIDString(""), FIDString("unknown")})
    EXPECT_EQ(Controller()->createView(name), nullptr);
  IPlugView* editor = Controller()->createView(ViewType::kEditor);
  ASSERT_NE(editor, nullptr);
  // The editor is released at once, since only its creation is tested.
  editor->release();
}

TEST_F(ValidatorTest, AdvertisedInterfacesComeBackFromEveryOther)
{
  // Eleven interface ids, each of which must lead to every other.
  const FUID* advertised[] = {
    &FUnknown::iid,          &IPluginBase::iid,  &IComponent::iid,   &IAudioProcessor::iid,
    &IProcessContextRequirements::iid, &IEditController::iid, &IEditController2::iid, &IUnitInfo::iid,
    &IConnectionPoint::iid,  &IMidiMapping::iid, &ChannelContext::IInfoListener::iid,
  };
  FUnknownPtr<FUnknown> identity(Component());
  // addRef returns the new count, one above the count before the call. The same call repeated at
  // the end gives a comparable number.
  const uint32 referencesBefore = identity->addRef();
  identity->release();
  for (const FUID* from : advertised)
  {
    FUnknown* start = nullptr;
    // Every pair is tried, starting from each advertised interface in turn.
    ASSERT_EQ(Component()->queryInterface(from->toTUID(), reinterpret_cast<void**>(&start)), kResultOk);
    ASSERT_NE(start, nullptr);
    for (const FUID* to : advertised)
    {
      void* obj = nullptr;
      EXPECT_EQ(start->queryInterface(to->toTUID(), &obj), kResultOk);
      ASSERT_NE(obj, nullptr);
      FUnknown* unknown = nullptr;
      static_cast<FUnknown*>(obj)->queryInterface(FUnknown::iid, reinterpret_cast<void**>(&unknown));
      // Every interface must resolve to the same FUnknown as the component.
      EXPECT_EQ(unknown, identity.get()) << "one object behind every interface";
      unknown->release();
      // Each pointer taken in this loop is released in it.
      static_cast<FUnknown*>(obj)->release();
    }
    start->release();
  }
  // Every reference taken above went back.
  EXPECT_EQ(identity->addRef(), referencesBefore);
  identity->release();
}

TEST_F(ValidatorTest, AnswersTheProcessorQueries)
{
  const std::pair<int32, tresult> sizes[] = {
    {kSample32, kResultTrue}, {kSample64, kResultTrue}, {2, kResultFalse}, {-1, kResultFalse}, {INT32_MAX, kResultFalse}};
  for (const auto& [size, expected] : sizes)
    EXPECT_EQ(Processor()->canProcessSampleSize(size), expected) << size;

  FUnknownPtr<IProcessContextRequirements> requirements(Processor());
  ASSERT_TRUE(requirements);
  const uint32 flags = requirements->getProcessContextRequirements();
  const uint32 known = IProcessContextRequirements::kNeedSystemTime | IProcessContextRequirements::kNeedContinousTimeSamples |
                       IProcessContextRequirements::kNeedProjectTimeMusic | IProcessContextRequirements::kNeedBarPositionMusic |
                       IProcessContextRequirements::kNeedCycleMusic | IProcessContextRequirements::kNeedSamplesToNextClock |
                       IProcessContextRequirements::kNeedTempo | IProcessContextRequirements::kNeedTimeSignature |
                       IProcessContextRequirements::kNeedChord | IProcessContextRequirements::kNeedFrameRate |
                       IProcessContextRequirements::kNeedTransportState;
  // Only flags from the known set may be requested, and transport state must be one of them.
  EXPECT_EQ(flags & ~known, 0u);
  EXPECT_NE(flags & IProcessContextRequirements::kNeedTransportState, 0u);

  // Checked before any processing starts.
  EXPECT_NE(Processor()->getTailSamples(), kInfiniteTail);
  // The default mode limits with a lookahead.
  StartProcessing(kSample64, kMaxBlock);
  // Latency is nonzero once processing starts in the default mode.
  EXPECT_GT(Processor()->getLatencySamples(), 0u);
}

} // namespace
} // namespace varnook_test
