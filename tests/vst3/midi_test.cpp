// The MIDI side of the processor: host events and MIDI controller parameters
// in, the sorted output queue and the editor's SysEx out.
#include "TestMidiPlug.h"

#include "ComponentHandler.h"
#include "HostContext.h"
#include "ProcessBlock.h"

#include "MidiOutputQueue.h"
#include "IPlugVST3Parameters.h"

#include "pluginterfaces/vst/ivstmidicontrollers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace varnook_test
{
namespace
{

// Serves both as the maximum block announced in SetUp and as the default length of each processed
// block.
constexpr int32 kBlock = 512;

// Drives TestMidiPlug directly, without a module or factory. SetUp runs initialize,
// setupProcessing, setActive and setProcessing in host order, and TearDown undoes them in reverse
// before the final release.
class MidiTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    plug = new TestMidiPlug;
    context = owned(new vst3host::HostContext("Tests"));
    ASSERT_EQ(plug->initialize(context), kResultOk);
    ProcessSetup setup{kRealtime, kSample32, kBlock, 48000.0};
    ASSERT_EQ(plug->setupProcessing(setup), kResultOk);
    plug->setActive(true);
    plug->setProcessing(true);
  }

  void TearDown() override
  {
    plug->setProcessing(false);
    plug->setActive(false);
    plug->terminate();
    plug->release();
  }

  // Processes one block and answers the events the plug-in sent.
  std::vector<Event> Process(vst3host::ProcessBlock& block, int32 frames = kBlock)
  {
    // Output events are copied out by value after process and before Finish, so the block can be
    // finished and reused.
    EXPECT_EQ(plug->process(block.Prepare(frames)), kResultOk);
    std::vector<Event> sent;
    for (int32 i = 0; i < block.OutputEvents().getEventCount(); ++i)
    {
      Event event{};
      block.OutputEvents().getEvent(i, event);
      sent.push_back(event);
    }
    block.Finish(frames);
    return sent;
  }

  TestMidiPlug* plug = nullptr;
  IPtr<vst3host::HostContext> context;
};

// Packing the three bytes into a tuple lets EXPECT_EQ compare a whole message and print it on
// failure.
std::tuple<int, int, int> Bytes(const iplug::MidiMessage& m)
{
  return {m.status, m.data1, m.data2};
}

// Ids counted from kMIDICCParamStartIdx become channel-1 messages. +1 and +7 become controllers 1
// and 7, +128 becomes channel pressure, and +129 becomes pitch bend, with data1 the low and data2
// the high seven bits. So 0.5 gives controller value 63 and bend bytes 0, 64, that is 64 times 128
// = 8192. NaN gives 0, and 4.0 is held at 127.
TEST_F(MidiTest, ControllerParametersBecomeMidiMessages)
{
  struct Case
  {
    ParamID id;
    double value;
    std::tuple<int, int, int> expected;
  };
  const Case cases[] = {
    {iplug::kMIDICCParamStartIdx + 7, 1.0, {0xB0, 7, 127}},
    {iplug::kMIDICCParamStartIdx + 1, 0.5, {0xB0, 1, 63}},
    {iplug::kMIDICCParamStartIdx + 128, 1.0, {0xD0, 127, 0}},
    {iplug::kMIDICCParamStartIdx + 129, 0.5, {0xE0, 0, 64}},
    {iplug::kMIDICCParamStartIdx + 129, 0.0, {0xE0, 0, 0}},
    {iplug::kMIDICCParamStartIdx + 129, 1.0, {0xE0, 127, 127}},
    {iplug::kMIDICCParamStartIdx + 129, std::nan(""), {0xE0, 0, 0}},
    {iplug::kMIDICCParamStartIdx + 7, 4.0, {0xB0, 7, 127}},
  };
  vst3host::ProcessBlock block(kSample32, {2}, {2}, kBlock);
  for (const Case& c : cases)
  {
    plug->midiReceived.clear();
    // Each change sits at sample 17, and the resulting message must keep that offset.
    block.AddParameterChange(c.id, 17, c.value);
    Process(block);
    ASSERT_EQ(plug->midiReceived.size(), 1u) << c.id;
    EXPECT_EQ(Bytes(plug->midiReceived[0]), c.expected) << c.id << " at " << c.value;
    EXPECT_EQ(plug->midiReceived[0].offset, 17);
  }
  // Ids beyond channel 1's controllers are no MIDI controllers.
  plug->midiReceived.clear();
  // Both changes arrive in the same block, and neither may produce a message.
  block.AddParameterChange(iplug::kMIDICCParamStartIdx + 130 + 7, 0, 1.0);
  block.AddParameterChange(iplug::kMIDICCParamStartIdx + 5000, 0, 1.0);
  Process(block);
  EXPECT_TRUE(plug->midiReceived.empty());
}

// Of the five host events, the note on, note off and poly pressure become MIDI messages in that
// order. The SysEx data event goes to sysexReceived, and the chord event produces nothing.
TEST_F(MidiTest, HostEventsBecomeMessagesAndSysex)
{
  vst3host::ProcessBlock block(kSample32, {2}, {2}, kBlock);
  Event on{};
  on.type = Event::kNoteOnEvent;
  on.sampleOffset = 3;
  // The fields are channel, pitch, tuning, velocity, length and note id. Channel 3 with velocity
  // 1.0 gives status 0x93 and data2 127.
  on.noteOn = {3, 60, 0.0f, 1.0f, 0, -1};
  Event off{};
  off.type = Event::kNoteOffEvent;
  off.sampleOffset = 9;
  // Channel 17 and pitch 200 are out of MIDI range. Masking turns them into status 0x81 and pitch
  // 72, and the expected data2 is 0 despite velocity 0.8.
  off.noteOff = {17, 200, 0.8f, -1, 0.0f};
  Event pressure{};
  pressure.type = Event::kPolyPressureEvent;
  pressure.polyPressure = {0, 64, 0.5f, -1};
  const uint8 sysexBytes[] = {0xF0, 0x7E, 0x01, 0xF7};
  Event data{};
  data.type = Event::kDataEvent;
  data.sampleOffset = 5;
  data.data = {sizeof sysexBytes, DataEvent::kMidiSysEx, sysexBytes};
  Event chord{};
  chord.type = Event::kChordEvent;
  for (Event* event : {&on, &off, &pressure, &data, &chord})
    block.InputEvents().addEvent(*event);
  Process(block);
  ASSERT_EQ(plug->midiReceived.size(), 3u);
  EXPECT_EQ(Bytes(plug->midiReceived[0]), std::make_tuple(0x93, 60, 127));
  EXPECT_EQ(plug->midiReceived[0].offset, 3);
  EXPECT_EQ(Bytes(plug->midiReceived[1]), std::make_tuple(0x81, 200 & 0x7F, 0)) << "channel and pitch masked";
  EXPECT_EQ(Bytes(plug->midiReceived[2]), std::make_tuple(0xA0, 64, 63));
  ASSERT_EQ(plug->sysexReceived.size(), 1u);
  EXPECT_EQ(plug->sysexReceived[0], std::vector<uint8_t>(sysexBytes, sysexBytes + 4));
}

TEST_F(MidiTest, QueuedMessagesLeaveSortedAsHostEvents)
{
  vst3host::ProcessBlock block(kSample32, {2}, {2}, kBlock);
  // Offsets 10, 5, 5 and kBlock + 88 = 600 are queued out of order. The first block sends the
  // three inside it sorted by offset, with the two at offset 5 in queue order, channel 1 before
  // channel 2.
  plug->SendMidiToHost({10, 0x90, 60, 100});
  plug->SendMidiToHost({5, 0x91, 61, 101});
  plug->SendMidiToHost({5, 0x92, 62, 102});
  plug->SendMidiToHost({kBlock + 88, 0x93, 63, 103});
  std::vector<Event> sent = Process(block);
  ASSERT_EQ(sent.size(), 3u);
  const int expectedChannels[] = {1, 2, 0};
  const int expectedOffsets[] = {5, 5, 10};
  for (int i = 0; i < 3; ++i)
  {
    EXPECT_EQ(sent[i].type, Event::kNoteOnEvent);
    EXPECT_EQ(sent[i].noteOn.channel, expectedChannels[i]);
    EXPECT_EQ(sent[i].sampleOffset, expectedOffsets[i]);
  }
  // The message at 600 leaves in the next block at offset 600 - 512 = 88.
  sent = Process(block);
  ASSERT_EQ(sent.size(), 1u) << "a message beyond the block waits for the next one";
  EXPECT_EQ(sent[0].sampleOffset, 88);
}

TEST_F(MidiTest, MessagesLeaveInTheirHostForms)
{
  struct Case
  {
    iplug::MidiMessage message;
    uint16 type;
    int controlNumber; // legacy events
    int value;
    int value2;
  };
  // Note on and off stay note events with velocity value / 127. Every other channel message
  // becomes a legacy MIDI CC out event whose control number names its kind. In the last case, data
  // bytes 200 and 255 are masked to 72 and 127.
  const Case cases[] = {
    {{0, 0x93, 60, 127}, Event::kNoteOnEvent, -1, 60, 127},
    {{0, 0x82, 61, 64}, Event::kNoteOffEvent, -1, 61, 64},
    {{0, 0xA1, 60, 33}, Event::kLegacyMIDICCOutEvent, kCtrlPolyPressure, 60, 33},
    {{0, 0xB0, 7, 99}, Event::kLegacyMIDICCOutEvent, 7, 99, 0},
    {{0, 0xC4, 5, 0}, Event::kLegacyMIDICCOutEvent, kCtrlProgramChange, 5, 0},
    {{0, 0xD0, 40, 0}, Event::kLegacyMIDICCOutEvent, kAfterTouch, 40, 0},
    {{0, 0xE0, 0, 64}, Event::kLegacyMIDICCOutEvent, kPitchBend, 0, 64},
    {{0, 0xE0, 127, 127}, Event::kLegacyMIDICCOutEvent, kPitchBend, 127, 127},
    {{0, 0xB0, 200, 255}, Event::kLegacyMIDICCOutEvent, 200 & 0x7F, 127, 0},
  };
  vst3host::ProcessBlock block(kSample32, {2}, {2}, kBlock);
  for (const Case& c : cases)
  {
    plug->SendMidiToHost(c.message);
    // Each block also queues a system clock status and a lone data byte at offset 1. Neither may
    // leave as an event.
    plug->SendMidiToHost({1, 0xF8, 0, 0});
    plug->SendMidiToHost({1, 0x40, 0, 0});
    const std::vector<Event> sent = Process(block);
    ASSERT_EQ(sent.size(), 1u) << "system and data bytes are not sent";
    const Event& e = sent[0];
    EXPECT_EQ(e.type, c.type);
    EXPECT_EQ(e.busIndex, 0);
    if (c.type == Event::kNoteOnEvent)
    {
      EXPECT_EQ(e.noteOn.channel, c.message.status & 0x0F);
      EXPECT_EQ(e.noteOn.pitch, c.value);
      EXPECT_EQ(e.noteOn.velocity, static_cast<float>(c.value2) * (1.0f / 127.0f));
    }
    else if (c.type == Event::kNoteOffEvent)
    {
      EXPECT_EQ(e.noteOff.pitch, c.value);
      EXPECT_EQ(e.noteOff.velocity, static_cast<float>(c.value2) * (1.0f / 127.0f));
    }
    else
    {
      EXPECT_EQ(e.midiCCOut.controlNumber, c.controlNumber);
      EXPECT_EQ(e.midiCCOut.channel, c.message.status & 0x0F);
      EXPECT_EQ(e.midiCCOut.value, c.value);
      EXPECT_EQ(e.midiCCOut.value2, c.value2);
    }
  }
}

TEST_F(MidiTest, EachSysexEventKeepsItsOwnBytes)
{
  const uint8_t first[] = {0xF0, 0x01, 0x02, 0xF7};
  const uint8_t second[] = {0xF0, 0x0A, 0x0B, 0x0C, 0xF7};
  // Two SysEx messages at offsets 3 and 7. Each output data event must carry its own message's
  // size and bytes.
  plug->SendSysexFromEditor({3, sizeof first, first});
  plug->SendSysexFromEditor({7, sizeof second, second});
  vst3host::ProcessBlock block(kSample32, {2}, {2}, kBlock);
  // process is called directly rather than through Process, so the event bytes are compared before
  // Finish.
  EXPECT_EQ(plug->process(block.Prepare(kBlock)), kResultOk);
  ASSERT_EQ(block.OutputEvents().getEventCount(), 2);
  const uint8_t* expected[] = {first, second};
  const uint32 sizes[] = {sizeof first, sizeof second};
  for (int32 i = 0; i < 2; ++i)
  {
    Event event{};
    block.OutputEvents().getEvent(i, event);
    EXPECT_EQ(event.type, Event::kDataEvent);
    ASSERT_EQ(event.data.size, sizes[i]);
    EXPECT_EQ(std::vector<uint8_t>(event.data.bytes, event.data.bytes + event.data.size),
              std::vector<uint8_t>(expected[i], expected[i] + sizes[i]));
  }
  block.Finish(kBlock);
}

TEST_F(MidiTest, MapsMidiControllersOfTheFirstChannelOnly)
{
  struct Case
  {
    int32 bus;
    int16 channel;
    CtrlNumber controller;
    tresult result;
    ParamID id;
  };
  // Only bus 0, channel 0 maps. Controllers 7 and 0 giving 65545 and 65538 place controller n at
  // 65538 + n, and pitch bend at 65538 + 129 = 65667. Program change, -1, 4000, and any other bus
  // or channel are refused.
  const Case cases[] = {
    {0, 0, 7, kResultOk, 65545},        {0, 0, 0, kResultOk, 65538},     {0, 0, kPitchBend, kResultOk, 65667},
    {0, 1, 7, kResultFalse, 0},         {1, 0, 7, kResultFalse, 0},      {0, 0, kCtrlProgramChange, kResultFalse, 0},
    {0, 0, -1, kResultFalse, 0},        {0, 0, 4000, kResultFalse, 0},
  };
  for (const Case& c : cases)
  {
    // The id is only compared when the mapping succeeds.
    ParamID id = 0;
    EXPECT_EQ(plug->getMidiControllerAssignment(c.bus, c.channel, c.controller, id), c.result) << c.controller;
    if (c.result == kResultOk)
    {
      EXPECT_EQ(id, c.id);
    }
  }
}

TEST(MidiOutputQueueTest, SizesItsRoomForTheBlockAndDropsWhenFull)
{
  // A new queue holds 512 messages. Resize(1000) then sets both the growth step and the capacity
  // to 1024.
  iplug::MidiOutputQueue queue;
  EXPECT_EQ(queue.Capacity(), 512);
  queue.Resize(1000);
  EXPECT_EQ(queue.GrowthStep(), 1024);
  EXPECT_EQ(queue.Capacity(), 1024);
  // All 2048 additions succeed as the queue grows once, by its step, from 1024 to 2048. The next
  // Add fails rather than grow again.
  for (int i = 0; i < 2048; ++i)
    ASSERT_TRUE(queue.Add({i, 0x90, 60, 1})) << "grows once by the step into room the setup prepared";
  EXPECT_EQ(queue.Capacity(), 2048);
  EXPECT_FALSE(queue.Add({0, 0x90, 61, 1})) << "never allocates while processing";
  // After Remove, compacting makes room, and Size reads 2048 again once the message at 3000 is
  // added.
  queue.Remove();
  EXPECT_TRUE(queue.Add({3000, 0x90, 62, 1})) << "room is made by compacting";
  EXPECT_EQ(queue.Size(), 2048);
  queue.Resize(100);
  EXPECT_EQ(queue.Capacity(), 2048) << "never below what waits";
}

} // namespace
} // namespace varnook_test
