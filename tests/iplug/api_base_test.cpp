#include "ManualClock.h"
#include "TestPlug.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

namespace iplug
{
namespace
{

using ApiBaseTest = ManualClockTest;

TEST_F(ApiBaseTest, ConfigurationIsCopiedWithBoundedNamesAndOrderedLimits)
{
  // The name is longer than the stored limit, so the expected copy keeps only its first 128
  // characters.
  const std::string longName(200, 'n');
  PlugConfig config = TestPlugConfig();
  config.pluginName = longName.c_str();
  // The width limits are given reversed, and the plug is expected to store them in order: 100 to
  // 900.
  config.minWidth = 900;
  config.maxWidth = 100;
  TestPlug plug(kAPIAAX, config);

  EXPECT_EQ(std::string(plug.GetPluginName()), longName.substr(0, 128));
  EXPECT_STREQ(plug.GetMfrName(), "Test Maker");
  // The unique ID comes back as the value TestPlugConfig builds with FourCC.
  EXPECT_EQ(plug.GetUniqueID(), 0x54706C31);
  EXPECT_EQ(plug.GetAPI(), kAPIAAX);
  EXPECT_EQ(plug.GetMinWidth(), 100);
  EXPECT_EQ(plug.GetMaxWidth(), 900);
  EXPECT_EQ(plug.GetEditorWidth(), 600);
  EXPECT_TRUE(plug.HasUI());
}

TEST_F(ApiBaseTest, QueuesHaveTheirCapacities)
{
  TestPlug plug(kAPIAAX);
  // Capacity and BufferBytes are checked for the parameter queue, the two MIDI queues and the two
  // sysex queues, in the order QueueCapacities lists them.
  EXPECT_EQ(plug.QueueCapacities(), (std::vector<int>{512, 32, 32, 4, 4}));
  EXPECT_EQ(plug.QueueBytes(), (std::vector<int32_t>{8208, 264, 264, 2600, 2600}));
}

TEST_F(ApiBaseTest, IdleTickDrainsTheQueuesTowardsTheEditor)
{
  TestPlug plug(kAPIAAX);
  ASSERT_TRUE(plug.timerStarted);
  // The test pushes 513 changes into 512 places, 33 MIDI messages into 32 places and 5 sysex items
  // into 4 places, so the last push of each is refused. The values cycle through 0, -0.1 … -19.9,
  // which stays inside the Gain range of -20 to 0.
  for (int i = 0; i < 513; ++i)
    plug.QueueParamValueForEditor(0, -static_cast<double>(i % 200) / 10.0, false);
  for (int i = 0; i < 33; ++i)
    plug.PushMidiToEditor(MidiMessage{i, 0x90, static_cast<uint8_t>(i), 100});
  for (int i = 0; i < 5; ++i)
  {
    SysexItem item;
    item.size = 3;
    item.data[0] = 0xF0;
    item.data[1] = static_cast<uint8_t>(i);
    item.data[2] = 0xF7;
    plug.PushSysexToEditor(item);
  }

  // One default tick of 20 ms lets the idle timer run once and drain what it handles.
  Tick();
  EXPECT_EQ(plug.idleTicks.load(), 1);

#if VARNOOK_VST3
  // Nothing in the VST3 deliverable fills the parameter queue; its tick leaves it alone.
  EXPECT_TRUE(plug.editorValues.empty());
  EXPECT_EQ(plug.ParamChangesWaiting(), 512u);
#else
  ASSERT_EQ(plug.editorValues.size(), 512u) << "the 513th change was dropped";
  for (int i = 0; i < 512; ++i)
    EXPECT_EQ(plug.editorValues[i], (TestPlug::EditorValue{0, -static_cast<double>(i % 200) / 10.0, false}));
#endif
  // Only the first 32 MIDI pushes were kept, so data1 runs from 0 to 31. The fifth sysex item was
  // refused, which leaves item 3 last.
  ASSERT_EQ(plug.editorMidi.size(), 32u);
  for (int i = 0; i < 32; ++i)
    EXPECT_EQ(plug.editorMidi[i].data1, i);
  ASSERT_EQ(plug.editorSysex.size(), 4u);
  EXPECT_EQ(plug.editorSysex[3], (std::vector<uint8_t>{0xF0, 3, 0xF7}));

  Tick();
  EXPECT_EQ(plug.idleTicks.load(), 2);
  EXPECT_EQ(plug.editorMidi.size(), 32u) << "the next tick has nothing new";
}

TEST_F(ApiBaseTest, NormalisedValuesAreQueuedAsPlainValues)
{
  TestPlug plug(kAPIAAX);
  // A normalised 0.25 on Gain (-20 to 0) is queued as plain -20 + 0.25 * 20 = -15. Index 7 is
  // beyond the two parameters, so it is not queued and only one change waits.
  plug.QueueParamValueForEditor(0, 0.25, true);
  plug.QueueParamValueForEditor(7, 0.5, true); // no such parameter
  EXPECT_EQ(plug.ParamChangesWaiting(), 1u);
#if VARNOOK_AAX
  Tick();
  ASSERT_EQ(plug.editorValues.size(), 1u);
  EXPECT_EQ(plug.editorValues[0], (TestPlug::EditorValue{0, -15.0, false}));
#endif
}

TEST_F(ApiBaseTest, WithoutAnEditorTheTickOnlyCallsTheIdleHook)
{
  TestPlug plug(kAPIAAX, TestPlugConfig(false));
  // With no editor the tick neither drains the parameter queue nor delivers MIDI, so the change is
  // still waiting at the end.
  plug.QueueParamValueForEditor(1, 2.0, false);
  plug.PushMidiToEditor(MidiMessage{0, 0x90, 60, 1});
  Tick();
  Tick();
  EXPECT_EQ(plug.idleTicks.load(), 2);
  EXPECT_TRUE(plug.editorValues.empty());
  EXPECT_TRUE(plug.editorMidi.empty());
  EXPECT_EQ(plug.ParamChangesWaiting(), 1u);
}

TEST_F(ApiBaseTest, ParameterQueueTakesProducersOnSeveralThreads)
{
  TestPlug plug(kAPIAAX);
  // Four producers of 128 values fill the 512-place queue exactly, so no value should be dropped
  // in a round.
  constexpr int kThreads = 4;
  constexpr int kPerThread = 128;
  // Only the AAX deliverable drains the queue, so only it can run more rounds.
#if VARNOOK_AAX
  constexpr int kRounds = 20;
#else
  constexpr int kRounds = 1;
#endif
  for (int round = 0; round < kRounds; ++round)
  {
    // Producer t queues the values -(t * kPerThread + i) / 100 in order, all starting together.
    std::atomic<bool> go{false};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
    {
      // Every thread spins on go, so all four start pushing together and contend for the queue.
      producers.emplace_back([&plug, &go, t] {
        while (!go)
          std::this_thread::yield();
        for (int i = 0; i < kPerThread; ++i)
          plug.QueueParamValueForEditor(0, -(t * kPerThread + i) / 100.0, false);
      });
    }
    go = true;
    for (std::thread& producer : producers)
      producer.join();
    ASSERT_EQ(plug.ParamChangesWaiting(), static_cast<uint64_t>(kThreads * kPerThread));
#if VARNOOK_AAX
    plug.editorValues.clear();
    Tick();
    ASSERT_EQ(plug.editorValues.size(), static_cast<size_t>(kThreads * kPerThread));
    std::vector<int> nextOfProducer(kThreads, 0);
    for (const TestPlug::EditorValue& v : plug.editorValues)
    {
      // The producer and index are recovered from the value. For example, t = 2, i = 5 was queued
      // as -261 / 100 = -2.61; lround gives k = 261, so k / 128 = 2 and k % 128 = 5.
      // nextOfProducer requires each producer's indices to appear as 0, 1, 2 …, while different
      // producers may interleave.
      const int k = static_cast<int>(std::lround(-v.value * 100.0));
      const int t = k / kPerThread;
      ASSERT_TRUE(t >= 0 && t < kThreads) << v.value;
      ASSERT_EQ(k % kPerThread, nextOfProducer[t]++) << "each producer's values arrive whole and in order";
    }
#endif
  }
}

TEST_F(ApiBaseTest, EditorMidiAndSysexReachTheAudioSideBounded)
{
  TestPlug plug(kAPIVST3);
  // Editor MIDI goes into a 32-place queue, so the pop loop sees data1 from 0 to 31 and the 33rd
  // message is gone.
  for (int i = 0; i < 33; ++i)
    plug.SendMidiFromEditor(MidiMessage{0, 0xB0, static_cast<uint8_t>(i), 0});
  MidiMessage midi;
  int received = 0;
  while (plug.PopMidiFromEditor(midi))
    EXPECT_EQ(midi.data1, received++);
  EXPECT_EQ(received, 32);

  std::vector<uint8_t> full(512), tooLong(513);
  for (size_t i = 0; i < full.size(); ++i)
    full[i] = static_cast<uint8_t>(i * 7);
  // Each case sends one sysex and pops at most one item. 512 bytes fits, while 513 bytes or a
  // negative size is not queued. A null data pointer with a size still queues an item whose bytes
  // read as zero.
  const struct
  {
    SysexMessage message;
    bool queued;
  } cases[] = {
    {{5, 512, full.data()}, true},
    {{0, 513, tooLong.data()}, false},
    {{0, -1, full.data()}, false},
    {{2, 16, nullptr}, true},
  };
  for (const auto& c : cases)
  {
    plug.SendSysexFromEditor(c.message);
    SysexItem item;
    ASSERT_EQ(plug.PopSysexFromEditor(item), c.queued) << c.message.size;
    if (!c.queued)
      continue;
    EXPECT_EQ(item.offset, c.message.offset);
    EXPECT_EQ(item.size, c.message.size);
    for (int i = 0; i < item.size; ++i)
      EXPECT_EQ(item.data[i], c.message.data ? c.message.data[i] : 0) << i;
  }
}

TEST_F(ApiBaseTest, EditorGesturesReachTheHostAndTheHooks)
{
  TestPlug plug(kAPIVST3);
  plug.BeginParamEditFromEditor(0);
  // A normalised 0.5 on Gain gives plain -10. The host sees begin, value and end in call order,
  // and the change reaches OnParamChange and OnEditorParamChange with source kUI.
  plug.SetParamValueFromEditor(0, 0.5);
  plug.EndParamEditFromEditor(0);
  EXPECT_EQ(plug.hostCalls, (std::vector<std::string>{"begin 0", "value 0 0.500000", "end 0"}));
  EXPECT_EQ(plug.GetParam(0)->Value(), -10.0);
  EXPECT_EQ(plug.paramChanges, (std::vector<int>{0}));
  EXPECT_EQ(plug.editorParamSources, (std::vector<std::pair<int, ParamSource>>{{0, kUI}}));

  plug.hostCalls.clear();
  // Mode has three values, 0 to 2, so 0.8 * 2 = 1.6 steps to 2, yet the host gets the 0.8 that was
  // sent. PublishAllParamsFromEditor then sends every parameter in index order as a normalised
  // value: 0.5, then 2 / 2 = 1.0.
  plug.SetParamValueFromEditor(1, 0.8);
  EXPECT_EQ(plug.GetParam(1)->Value(), 2.0) << "stepped to the nearest enum value";
  plug.PublishAllParamsFromEditor();
  EXPECT_EQ(plug.hostCalls, (std::vector<std::string>{"value 1 0.800000", "value 0 0.500000", "value 1 1.000000"}));

  plug.hostCalls.clear();
  plug.SendMessageFromEditor(3, 4, 5, nullptr);
  EXPECT_EQ(plug.hostCalls, (std::vector<std::string>{"message 3 4 5"}));
}

TEST_F(ApiBaseTest, ResizeRequestsGoToTheHostOnlyWhenThePlatformMustResize)
{
  TestPlug plug(kAPIVST3);
  plug.hostResizeAnswer = false;
  // Without a platform resize the request succeeds and the host is not asked. With one, the host
  // is asked and its false answer is returned.
  EXPECT_TRUE(plug.RequestEditorResize(800, 400, false));
  EXPECT_TRUE(plug.hostCalls.empty());
  EXPECT_FALSE(plug.RequestEditorResize(800, 400, true));
  EXPECT_EQ(plug.hostCalls, (std::vector<std::string>{"resize 800x400"}));
}

// Counts idle ticks outside the plug-in, so they can be watched after it is gone.
class CountingPlug : public TestPlug
{
public:
  explicit CountingPlug(std::atomic<int>& ticks)
    : TestPlug(kAPIVST3)
    , mTicks(ticks)
  {
  }
  void OnIdleTick() override { mTicks.fetch_add(1); }

private:
  // The counter is owned by the test, so it can still be read after the plug is deleted.
  std::atomic<int>& mTicks;
};

TEST_F(ApiBaseTest, DestroyingAnInstanceStopsItsIdleTimer)
{
  win32standin::SetTimerServiceMode(win32standin::TimerServiceMode::Host);
  std::atomic<int> ticks{0};
  auto* plug = new CountingPlug(ticks);
  Tick();
  Tick();
  EXPECT_EQ(ticks.load(), 2) << "the service thread runs the idle timer of a host that pumps nothing";
  // The destructor stops the idle timer, so the tick after the delete adds nothing.
  delete plug;
  Tick();
  EXPECT_EQ(ticks.load(), 2);
}

} // namespace
} // namespace iplug
