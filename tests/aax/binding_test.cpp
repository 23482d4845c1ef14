// The AAX binding in-process: the effect registered through the library's own exports,
// and a small test plug-in for the paths the effect does not take.
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CParameter.h"
#include "AAX_IParameterValue.h"
#include "AAX_RegisterPlugin.h"
#include "AAX_UIDs.h"
#include "ACFAPI.h"
#include "CACFUnknown.h"
#include "HostController.h"
#include "HostEditor.h"
#include "HostInstance.h"
#include "HostString.h"
#include "HostWindow.h"
#include "IPlugAAX_Describe.h"
#include "IPlugAAX_Parameters.h"
#include "TestAAXPlug.h"
#include "Varnook.h"
#include "win32_standin.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace
{

class AAXBinding : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_EQ(ACFStartup(host.Unknown()), 0);
    ASSERT_EQ(ACFRegisterPlugin(host.Unknown(), &definition), 0);
  }
  void TearDown() override
  {
    if (definition)
      definition->Release();
    ACFShutdown(nullptr);
    EXPECT_EQ(CACFUnknown::LiveObjectCount(), 0);
    EXPECT_EQ(host.OutstandingReferences(), 0);
  }

  // The Varnook behind an instance.
  static Varnook& PluginOf(aaxhost::HostInstance& instance)
  {
    return dynamic_cast<Varnook&>(*static_cast<iplug::AAX_CIPlugParameters*>(
      static_cast<AAX_IEffectParameters*>(instance.Effect())));
  }
  // The automation calls the host received (touch 7, value 5, release 8), as "op id".
  std::vector<std::string> AutomationCalls() const
  {
    std::vector<std::string> calls;
    for (const aaxhost::HostCall& call : host.Calls())
      if (call.family == "Automation" && (call.op == 5 || call.op == 7 || call.op == 8))
        calls.push_back(std::to_string(call.op) + " " + call.detail);
    return calls;
  }

  aaxhost::Host host;
  IACFUnknown* definition = nullptr;
};

TEST_F(AAXBinding, EditorGesturesReachTheHostBalanced)
{
  aaxhost::HostInstance instance(host);
  ASSERT_TRUE(instance.Valid());
  Varnook& plugin = PluginOf(instance);
  host.ClearCalls();
  plugin.BeginParamEditFromEditor(2);
  plugin.SetParamValueFromEditor(2, 0.5);
  plugin.SetParamValueFromEditor(2, 0.75);
  plugin.EndParamEditFromEditor(2);
  plugin.BeginParamEditFromEditor(0);
  plugin.EndParamEditFromEditor(0);
  // Indices without a parameter reach nobody.
  plugin.BeginParamEditFromEditor(5);
  plugin.EndParamEditFromEditor(-1);
  // Each value request is bracketed by the parameter itself; every touch has its release.
  const std::vector<std::string> expected = {"7 3", "7 3", "5 3", "8 3", "7 3", "5 3", "8 3", "8 3", "7 1", "8 1"};
  EXPECT_EQ(AutomationCalls(), expected);
  const auto requests = host.Controller().Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].second, 0.75);
  // The host's answer sets the plug-in's parameter.
  instance.ApplyRequests();
  EXPECT_DOUBLE_EQ(plugin.GetParam(2)->Value(), 4.5);
}

TEST_F(AAXBinding, LatencyAndSampleRateBeforeAndAfterTheHost)
{
  // Before Initialize there is no controller to tell.
  IACFUnknown* object = CreateEffectParameters();
  ASSERT_NE(object, nullptr);
  object->AddRef();
  auto& plugin = dynamic_cast<Varnook&>(*static_cast<iplug::AAX_CIPlugParameters*>(
    static_cast<AAX_IEffectParameters*>(object)));
  plugin.ChangeLatency(100);
  EXPECT_EQ(plugin.GetLatency(), 100);
  EXPECT_EQ(host.Controller().LatencyReports(), 0);
  object->Release();

  // The host's sample rate is taken only when the host answers.
  const struct
  {
    float rate;
    AAX_Result answer;
    double expected;
  } rows[] = {{44100.0f, 0, 44100.0}, {96000.0f, -20009, 48000.0}, {-1.0f, 0, 48000.0}};
  for (const auto& row : rows)
  {
    host.SetSampleRate(row.rate);
    host.SetResult(row.answer);
    {
      aaxhost::HostInstance instance(host);
      host.SetResult(0);
      ASSERT_NE(instance.Effect(), nullptr);
      EXPECT_EQ(PluginOf(instance).GetSampleRate(), row.expected) << row.rate;
    }
  }
  host.SetSampleRate(48000.0f);
}

TEST_F(AAXBinding, BlockAfterUninitializeReadsNoDeletedParameter)
{
  aaxhost::HostInstance instance(host);
  ASSERT_TRUE(instance.Valid());
  ASSERT_EQ(instance.Effect()->UpdateParameterFromHost("MasterBypassID", 1.0, 0), 0);
  std::vector<float> buffer(64, 0.5f);
  float* channels[2] = {buffer.data(), buffer.data()};
  instance.Render(channels, 2, channels, 2, 64);
  EXPECT_TRUE(PluginOf(instance).GetBypassed());
  ASSERT_EQ(instance.Effect()->Uninitialize(), 0);
  instance.Render(channels, 2, channels, 2, 64);
  EXPECT_FALSE(PluginOf(instance).GetBypassed()) << "without its parameter the bypass is off";
}

TEST_F(AAXBinding, PrivateDataHoldsTheAddressOnlyWhenItFits)
{
  aaxhost::HostInstance instance(host);
  ASSERT_TRUE(instance.Valid());
  void* self = static_cast<iplug::AAX_CIPlugParameters*>(static_cast<AAX_IEffectParameters*>(instance.Effect()));
  for (uint32_t size : {4u, 8u, 16u})
  {
    std::vector<unsigned char> field(size, 0xAB);
    EXPECT_EQ(instance.Effect()->SetPrivateData(23, field.data(), size), 0);
    void* written = nullptr;
    if (size >= sizeof(void*))
      std::memcpy(&written, field.data(), sizeof(written));
    EXPECT_EQ(written, size >= 8 ? self : nullptr) << size;
    EXPECT_TRUE(std::all_of(field.begin() + std::min<size_t>(size, 8), field.end(), [](unsigned char b) { return b == 0; }));
  }
  EXPECT_EQ(instance.Effect()->SetPrivateData(23, nullptr, 8), -20044);
}

// Renders on one thread, host updates and chunk round trips on another, while the idle timer
// ticks on a third: the values and samples are checked here, the threads' sharing by the
// sanitizer builds.
TEST_F(AAXBinding, RenderHostUpdatesAndIdleTicksOnTheirOwnThreads)
{
  win32standin::SetTimerServiceMode(win32standin::TimerServiceMode::Host);
  for (int round = 0; round < 3; ++round)
  {
    aaxhost::HostInstance instance(host);
    ASSERT_TRUE(instance.Valid());
    std::atomic<bool> rendering{true};
    int blocks = 0;
    bool finite = true;
    std::thread audio([&] {
      std::vector<float> l(256), r(256), ol(256), orr(256);
      for (size_t i = 0; i < l.size(); ++i)
        l[i] = r[i] = static_cast<float>((i % 50) / 25.0 - 1.0) * 1.5f;
      float* in[2] = {l.data(), r.data()};
      float* out[2] = {ol.data(), orr.data()};
      while (rendering || blocks == 0)
      {
        instance.Render(in, 2, out, 2, 256);
        ++blocks;
        for (size_t i = 0; i < ol.size(); ++i)
          finite = finite && std::isfinite(ol[i]) && std::isfinite(orr[i]);
      }
    });
    const char* ids[] = {"1", "2", "3", "4", "5", "MasterBypassID"};
    double last[6] = {};
    for (int i = 0; i < 300; ++i)
    {
      EXPECT_EQ(instance.Effect()->UpdateParameterFromHost(ids[i % 6], (i % 7) / 6.0, 0), 0);
      last[i % 6] = (i % 7) / 6.0;
      if (i % 50 == 0)
      {
        std::vector<unsigned char> chunk(sizeof(HostChunk) + 64);
        auto* header = reinterpret_cast<HostChunk*>(chunk.data());
        EXPECT_EQ(instance.Effect()->GetChunk(0x77373936, header), 0);
        EXPECT_EQ(instance.Effect()->SetChunk(0x77373936, header), 0);
      }
    }
    // The instance goes while its idle timer runs; the render has stopped, as a host's does.
    std::this_thread::sleep_for(std::chrono::milliseconds(45));
    rendering = false;
    audio.join();
    EXPECT_GT(blocks, 0);
    EXPECT_TRUE(finite) << "every block rendered finite samples";
    // Every parameter holds the last value the host sent, whatever the render did meanwhile.
    for (int p = 0; p < 6; ++p)
    {
      aaxhost::HostString expected, held;
      EXPECT_EQ(instance.Effect()->GetParameterStringFromValue(ids[p], last[p], &expected, 32), 0);
      EXPECT_EQ(instance.Effect()->GetParameterValueString(ids[p], &held, 32), 0);
      EXPECT_STREQ(held.Get(), expected.Get()) << ids[p];
    }
  }
  win32standin::SetTimerServiceMode(win32standin::TimerServiceMode::Pump);
}

TEST_F(AAXBinding, AnInstanceReleasedWithoutUninitializeStopsItsIdleTimerFirst)
{
  // A host that never uninitialises: the last release destroys the plug-in while its
  // 20 ms idle ticks run on the timer service; the timer stops before the effect's
  // own members go.
  win32standin::SetTimerServiceMode(win32standin::TimerServiceMode::Host);
  auto factory = reinterpret_cast<IACFUnknown* (*)()>(host.FactoryProc(0));
  ASSERT_NE(factory, nullptr);
  for (int round = 0; round < 4; ++round)
  {
    IACFUnknown* object = factory();
    ASSERT_NE(object, nullptr);
    object->AddRef();
    void* effect = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_IAAXEffectParametersV4, &effect), 0);
    object->Release();
    auto* parameters = static_cast<AAX_IACFEffectParameters_V4*>(effect);
    ASSERT_EQ(parameters->Initialize(host.ControllerUnknown()), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(45 + 5 * round));
    parameters->Release();
  }

  // The same with a plug-in that counts its ticks: they run on the timer service, without
  // a pump, and none comes after the release.
  for (int round = 0; round < 2; ++round)
  {
    IACFUnknown* unknown = static_cast<iplug::AAX_CIPlugParameters*>(new TestAAXPlug);
    unknown->AddRef();
    void* effect = nullptr;
    ASSERT_EQ(unknown->QueryInterface(IID_IAAXEffectParametersV4, &effect), 0);
    unknown->Release();
    auto* object = static_cast<AAX_IACFEffectParameters_V4*>(effect);
    ASSERT_EQ(object->Initialize(host.ControllerUnknown()), 0);
    const int before = TestAAXPlug::idleTicks.load();
    for (int wait = 0; wait < 100 && TestAAXPlug::idleTicks.load() < before + 2; ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GE(TestAAXPlug::idleTicks.load(), before + 2) << "the idle timer ticks without a pump";
    object->Release();
    const int afterRelease = TestAAXPlug::idleTicks.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(70));
    EXPECT_EQ(TestAAXPlug::idleTicks.load(), afterRelease) << "no tick after the release";
  }
  win32standin::SetTimerServiceMode(win32standin::TimerServiceMode::Pump);
}

TEST_F(AAXBinding, AGuiThatLetGoOfItsEffectParametersHasNoPlugin)
{
  // The GUI object lets go of the effect parameters when it is uninitialised or its
  // initialisation fails; the host may then end the instance, and every later GUI call
  // must find no plug-in rather than the instance that was.
  const struct
  {
    const char* name;
    std::function<AAX_Result(AAX_IACFEffectGUI&)> letGo;
    AAX_Result result;
  } cases[] = {
    {"uninitialised", [](AAX_IACFEffectGUI& gui) { return gui.Uninitialize(); }, 0},
    {"initialised again without a host", [](AAX_IACFEffectGUI& gui) { return gui.Initialize(nullptr); }, -20011},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    auto instance = std::make_unique<aaxhost::HostInstance>(host);
    ASSERT_TRUE(instance->Valid());
    aaxhost::HostEditor editor(host, *instance);
    ASSERT_TRUE(editor.Valid());
    EXPECT_EQ(c.letGo(*editor.GUI()), c.result);
    instance.reset();

    AAX_Point size{1.0f, 2.0f};
    EXPECT_EQ(editor.Size(size), 0);
    EXPECT_EQ(size.vert, 1.0f) << "no plug-in, no size";
    EXPECT_EQ(size.horz, 2.0f);
    EXPECT_EQ(editor.Highlight("3", true, 2), -20001);
    EXPECT_EQ(editor.Open(), 0);
    EXPECT_EQ(GetWindow(editor.Window()->Handle(), GW_CHILD), nullptr) << "no editor opens";
    EXPECT_EQ(editor.Close(), 0);
  }
}

// An effect-parameters object of the framework's base with one synchronised parameter;
// its render hook records the changes it is handed.
class SyncEffect : public iplug::AAX_CIPlugParameters
{
public:
  AAX_Result InitEffect() override
  {
    for (const char* id : {"1", "2"})
      mParameterManager.Add(new AAX_CParameter<double>(id, AAX_CString(id), 0.0,
                                                       AAX_CLinearTaperDelegate<double, 1000>(0.0, 1.0),
                                                       AAX_CNumberDisplayDelegate<double, 2, 0>(), true));
    AddSynchronizedParameter("2");
    return AAX_SUCCESS;
  }
  void RenderBlock(iplug::IPlugRenderInfo*, const iplug::SyncedValue* const* values, int32_t count) override
  {
    seen = count;
    if (count > 0)
      values[0]->snapshot->AsType(&first);
  }
  int32_t seen = -1;
  double first = -1.0;
};

// The host plays the data-port side of each block: the instance posts its state
// counter, the host routes the posted value into the render record, and the consumed
// changes are freed after the block.
TEST_F(AAXBinding, SynchronizedChangesArriveWithTheirCounterAndAreFreed)
{
  auto* effect = new SyncEffect;
  aaxhost::HostInstance instance(host, effect);
  ASSERT_TRUE(instance.Valid());
  std::vector<float> buffer(32, 0.0f);
  float* channels[1] = {buffer.data()};
  auto postedCounters = [&] {
    std::vector<int64_t> counters;
    for (const auto& [field, bytes] : host.Controller().Packets())
      if (field == 25 && bytes.size() == 8)
      {
        int64_t counter = 0;
        std::memcpy(&counter, bytes.data(), 8);
        counters.push_back(counter);
      }
    return counters;
  };

  // A change of the synchronised "2" arrives with the block after it; "1" is not synchronised.
  ASSERT_EQ(instance.Effect()->UpdateParameterFromHost("2", 0.7, 0), 0);
  instance.Render(channels, 1, channels, 1, 32);
  EXPECT_EQ(postedCounters(), std::vector<int64_t>{0});
  EXPECT_EQ(instance.PostedCounter(), 0);
  EXPECT_EQ(effect->seen, 1);
  EXPECT_DOUBLE_EQ(effect->first, 0.7);
  EXPECT_EQ(effect->mConsumedLists.Peek(), nullptr) << "the host frees what the block consumed";
  ASSERT_EQ(instance.Effect()->UpdateParameterFromHost("1", 0.2, 0), 0);
  instance.Render(channels, 1, channels, 1, 32);
  EXPECT_EQ(effect->seen, 0) << "a list is delivered once";
  EXPECT_EQ(instance.PostedCounter(), 1);

  // A posting the host has not routed yet: its list waits for the block that carries its number.
  ASSERT_EQ(instance.Effect()->UpdateParameterFromHost("2", 0.4, 0), 0);
  ASSERT_EQ(instance.Effect()->PostStateCounter(), 0);
  instance.Process(channels, 1, channels, 1, 32);
  EXPECT_EQ(effect->seen, 0) << "a list numbered above the posted counter waits";
  instance.Render(channels, 1, channels, 1, 32);
  EXPECT_EQ(instance.PostedCounter(), 3);
  EXPECT_EQ(effect->seen, 1);
  EXPECT_DOUBLE_EQ(effect->first, 0.4);

  // A posting the host refuses is not routed: the record keeps the last counter.
  host.SetResultFor("Controller", 12, -9);
  instance.Render(channels, 1, channels, 1, 32);
  EXPECT_EQ(instance.PostedCounter(), 3);
  host.SetResultFor("Controller", 12, 0);

  // A pending list goes with the object.
  ASSERT_EQ(instance.Effect()->UpdateParameterFromHost("2", 0.1, 0), 0);
  ASSERT_EQ(instance.Effect()->PostStateCounter(), 0);
}

// The test plug-in held as the host holds an instance.
class AAXTestPlug : public AAXBinding
{
protected:
  void SetUp() override
  {
    AAXBinding::SetUp();
    plug = new TestAAXPlug;
    instance = std::make_unique<aaxhost::HostInstance>(host, static_cast<iplug::AAX_CIPlugParameters*>(plug));
    ASSERT_TRUE(instance->Valid());
  }
  void TearDown() override
  {
    instance.reset();
    AAXBinding::TearDown();
  }
  // Renders n stereo frames of a constant value; answers the left output.
  std::vector<float> Render(int n, float value = 1.0f)
  {
    left.assign(static_cast<size_t>(n), value);
    right.assign(static_cast<size_t>(n), value);
    outLeft.assign(static_cast<size_t>(n), -9.0f);
    outRight.assign(static_cast<size_t>(n), -9.0f);
    float* in[2] = {left.data(), right.data()};
    float* out[2] = {outLeft.data(), outRight.data()};
    instance->Render(in, 2, out, 2, n);
    return outLeft;
  }

  TestAAXPlug* plug = nullptr;
  std::unique_ptr<aaxhost::HostInstance> instance;
  std::vector<float> left, right, outLeft, outRight;
};

TEST_F(AAXTestPlug, ParameterKinds)
{
  const struct
  {
    const char* id;
    int32_t steps;
    int32_t kind;
    const char* text;
  } rows[] = {{"1", 128, 1, "0.00dB"}, {"2", 128, 1, "3st"}, {"3", 128, 0, "String Not Found"}};
  for (const auto& row : rows)
  {
    int32_t steps = 0, kind = -1;
    instance->Effect()->GetParameterStepCount(row.id, &steps);
    instance->Effect()->GetParameterType(row.id, &kind);
    EXPECT_EQ(steps, row.steps) << row.id;
    EXPECT_EQ(kind, row.kind) << row.id;
    aaxhost::HostString text;
    instance->Effect()->GetParameterValueString(row.id, &text, 32);
    EXPECT_STREQ(text.Get(), row.text) << row.id;
  }
}

TEST_F(AAXTestPlug, TransportReachesTheBlock)
{
  aaxhost::HostTransport& transport = instance->Transport();
  transport.tempo = 97.5;
  transport.meter = 7 * 256 + 8;
  transport.playing = 1;
  transport.sampleLocation = 123456;
  const struct
  {
    int64_t ticks;
    double ppq;
  } rows[] = {{-5, 0.0}, {960000 * 3, 3.0}, {480000, 0.5}, {1, 1.0 / 960000.0}};
  for (const auto& row : rows)
  {
    transport.ticks = row.ticks;
    Render(64);
    EXPECT_EQ(plug->timeInfo.ppqPos, row.ppq) << row.ticks;
  }
  EXPECT_EQ(plug->timeInfo.tempo, 97.5);
  EXPECT_EQ(plug->timeInfo.numerator, 7);
  EXPECT_EQ(plug->timeInfo.denominator, 8);
  EXPECT_TRUE(plug->timeInfo.transportIsRunning);
  EXPECT_EQ(plug->timeInfo.samplePos, 123456.0);
  EXPECT_EQ(plug->timeInfo.lastBar, -1.0);
  EXPECT_FALSE(plug->timeInfo.transportLoopEnabled);
  EXPECT_EQ(plug->timeInfo.cycleStart, 0.0) << "the host's loop, inactive, from 0 to 0";
  EXPECT_EQ(plug->timeInfo.cycleEnd, 0.0);

  // A host loop from bar 3 to bar 5 in 4/4 (quarter 8 to 16), and one starting before the project.
  const struct
  {
    int64_t start, end;
    double cycleStart, cycleEnd;
  } loops[] = {{960000 * 8, 960000 * 16, 8.0, 16.0}, {-480000, 240000, -0.5, 0.25}};
  transport.looping = true;
  for (const auto& loop : loops)
  {
    transport.loopStart = loop.start;
    transport.loopEnd = loop.end;
    Render(64);
    EXPECT_TRUE(plug->timeInfo.transportLoopEnabled);
    EXPECT_EQ(plug->timeInfo.cycleStart, loop.cycleStart);
    EXPECT_EQ(plug->timeInfo.cycleEnd, loop.cycleEnd);
  }
  transport.tempo = -3.0;
  Render(64);
  EXPECT_EQ(plug->timeInfo.tempo, 120.0) << "a tempo that is no tempo keeps the default";
}

TEST_F(AAXTestPlug, MidiInAndOut)
{
  // Incoming packets go to the plug-in, which sends them on; the plug-in's own
  // messages leave in offset order at the end of the block.
  instance->InputNode().SetIncoming({{20, 3, {0x90, 60, 100, 0}, true, {}}, {10, 3, {0x80, 61, 0, 0}, true, {}}});
  plug->SendMidiToHost({5, 0xB0, 7, 1});
  plug->SendMidiToHost({5, 0xB0, 7, 2});
  const uint8_t sysex[10] = {0xF0, 1, 2, 3, 4, 5, 6, 7, 8, 0xF7};
  plug->SendSysexFromEditor({3, 10, sysex});
  Render(64);
  const auto& posted = instance->OutputNode().Posted();
  ASSERT_EQ(posted.size(), 7u);
  const struct
  {
    uint32_t timestamp;
    uint32_t length;
    std::array<unsigned char, 4> data;
  } expected[] = {{5, 3, {0xB0, 7, 1, 0}},   {5, 3, {0xB0, 7, 2, 0}},   {10, 3, {0x80, 61, 0, 0}},
                  {20, 3, {0x90, 60, 100, 0}}, {3, 4, {0xF0, 1, 2, 3}}, {3, 4, {4, 5, 6, 7}},
                  {3, 2, {8, 0xF7, 0, 0}}};
  for (size_t i = 0; i < posted.size(); ++i)
  {
    EXPECT_EQ(posted[i].mTimestamp, expected[i].timestamp) << i;
    EXPECT_EQ(posted[i].mLength, expected[i].length) << i;
    EXPECT_EQ(std::memcmp(posted[i].mData, expected[i].data.data(), expected[i].length), 0) << i;
    EXPECT_TRUE(posted[i].mIsImmediate);
  }
  instance->InputNode().SetIncoming({});
  Render(64);
  EXPECT_EQ(instance->OutputNode().Posted().size(), 7u) << "nothing is posted twice";
}

// More messages in a block than the queue holds: it grows by 512 on the audio thread
// into room prepared off it, and the idle tick prepares the room for the next growth.
TEST_F(AAXTestPlug, MidiOutputGrowsInsteadOfDropping)
{
  for (const int count : {513, 1025})
  {
    SCOPED_TRACE(count);
    plug->OnBindingIdle();
    const size_t before = instance->OutputNode().Posted().size();
    for (int i = 0; i < count; ++i)
      plug->SendMidiToHost({count - i, 0xB0, 7, 1});
    Render(64);
    const auto& posted = instance->OutputNode().Posted();
    ASSERT_EQ(posted.size(), before + static_cast<size_t>(count));
    EXPECT_EQ(posted[before].mTimestamp, 1u);
    EXPECT_EQ(posted.back().mTimestamp, static_cast<uint32_t>(count));
  }
}

TEST_F(AAXTestPlug, BlockSizeGrowsOnceAndMonoLeavesTheSecondChannel)
{
  const int resets = plug->resets;
  Render(1024);
  EXPECT_EQ(plug->resets, resets + 1);
  EXPECT_EQ(plug->GetBlockSize(), 1024);
  Render(64);
  EXPECT_EQ(plug->resets, resets + 1);
  EXPECT_EQ(plug->GetBlockSize(), 1024);

  host.SetStemFormats(0x00000001, 0x00000001);
  instance->ClearMeters();
  left.assign(64, 0.5f);
  right.assign(64, 0.9f); // not the host's: a mono stem has one channel
  outLeft.assign(64, 0.0f);
  outRight.assign(64, 7.0f);
  float* in[2] = {left.data(), right.data()};
  float* out[2] = {outLeft.data(), outRight.data()};
  instance->Render(in, 2, out, 2, 64);
  EXPECT_FALSE(plug->IsChannelConnected(iplug::kInput, 1));
  EXPECT_FALSE(plug->IsChannelConnected(iplug::kOutput, 1));
  EXPECT_EQ(outLeft[0], 0.25f);
  EXPECT_EQ(outRight[0], 7.0f) << "an unconnected output is not written";
  EXPECT_EQ(instance->Meter(0), 0.5f);
  EXPECT_EQ(instance->Meter(1), 0.25f);
  EXPECT_EQ(instance->Meter(2), 0.25f);
  host.SetStemFormats(0x00010002, 0x00010002);
}

TEST_F(AAXTestPlug, BypassCrossfadesOverTenMilliseconds)
{
  Render(256);
  ASSERT_EQ(instance->Effect()->UpdateParameterFromHost("MasterBypassID", 1.0, 0), 0);
  std::vector<float> out = Render(256);
  EXPECT_TRUE(plug->Fade().active);
  EXPECT_EQ(plug->Fade().length, 480);
  // Sample j of the fade: weight j / 480 on the dry input (1), the rest on the processed 0.5.
  for (int j : {0, 1, 100, 255})
    EXPECT_EQ(out[static_cast<size_t>(j)], static_cast<float>(j / 480.0 + (1.0 - j / 480.0) * 0.5)) << j;
  out = Render(256);
  EXPECT_FALSE(plug->Fade().active) << "480 samples end in the second block";
  EXPECT_EQ(out[255], 1.0f);
  EXPECT_TRUE(plug->GetBypassed());
  const int bypassed = plug->bypassedBlocks;
  instance->ClearMeters();
  out = Render(256);
  EXPECT_EQ(plug->bypassedBlocks, bypassed + 1);
  EXPECT_EQ(out[0], 1.0f);
  EXPECT_EQ(instance->Meter(2), 0.0f) << "no gain reduction while bypassed";
}

// A sample rate whose ten milliseconds an int cannot count gives the longest fade.
TEST_F(AAXTestPlug, AFadeTooLongToCountIsTheLongest)
{
  plug->SetSampleRate(3.0e38);
  Render(64);
  ASSERT_EQ(instance->Effect()->UpdateParameterFromHost("MasterBypassID", 1.0, 0), 0);
  Render(64);
  EXPECT_TRUE(plug->Fade().active);
  EXPECT_EQ(plug->Fade().length, std::numeric_limits<int32_t>::max());
}

TEST_F(AAXTestPlug, BypassedSignalIsDelayedByExactlyTheLatency)
{
  // A plug-in that does not bypass itself: once the crossfade is over, the binding's
  // pass-through puts out the input of exactly the reported latency before, whether
  // the processed blocks before the bypass had fed the delay line or not.
  ASSERT_TRUE(plug->ReserveLatency(64));
  plug->ChangeLatency(40);
  constexpr int kBlock = 256;
  long long next = 0;
  // Renders one block of the running count (input sample k is k + 1); answers the left output.
  auto renderRamp = [&] {
    for (int i = 0; i < kBlock; ++i)
      left[static_cast<size_t>(i)] = right[static_cast<size_t>(i)] = static_cast<float>(next + i + 1);
    next += kBlock;
    float* in[2] = {left.data(), right.data()};
    float* out[2] = {outLeft.data(), outRight.data()};
    instance->Render(in, 2, out, 2, kBlock);
    return outLeft;
  };
  left.assign(kBlock, 0.0f);
  right.assign(kBlock, 0.0f);
  outLeft.assign(kBlock, 0.0f);
  outRight.assign(kBlock, 0.0f);
  for (int b = 0; b < 3; ++b)
    renderRamp();
  ASSERT_EQ(instance->Effect()->UpdateParameterFromHost("MasterBypassID", 1.0, 0), 0);
  // The fade's dry half is the delayed input from its first sample on.
  const long long fadeStart = next;
  const std::vector<float> fading = renderRamp();
  for (int j = 0; j < 48; ++j)
  {
    const double w = j / 480.0;
    const double dry = static_cast<double>(fadeStart + j + 1 - 40);
    const double processed = 0.5 * static_cast<double>(fadeStart + j + 1);
    ASSERT_EQ(fading[static_cast<size_t>(j)], static_cast<float>(w * dry + (1.0 - w) * processed)) << j;
  }
  renderRamp();
  ASSERT_FALSE(plug->Fade().active);
  for (int b = 0; b < 3; ++b)
  {
    const long long first = next;
    const std::vector<float> out = renderRamp();
    for (int i = 0; i < kBlock; i += 17)
      ASSERT_EQ(out[static_cast<size_t>(i)], static_cast<float>(first + i + 1 - 40)) << "block " << b << " sample " << i;
  }
}

TEST_F(AAXTestPlug, MeterPeaksIgnoreNaN)
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const struct
  {
    int frames;
    int at;         // where the loudest sample sits
    float loudest;  // its value
    float expected; // the input meter
  } rows[] = {{64, 3, nan, 0.125f}, {67, 66, -0.75f, 0.75f}, {67, 65, nan, 0.125f}, {5, 4, -inf, inf},
              {1, 0, -1e-40f, 1e-40f}, {64, 9, 3.5f, 3.5f}};
  for (const auto& row : rows)
  {
    instance->ClearMeters();
    left.assign(static_cast<size_t>(row.frames), 0.125f);
    left[static_cast<size_t>(row.at)] = row.loudest;
    right.assign(static_cast<size_t>(row.frames), 0.0f);
    outLeft.assign(static_cast<size_t>(row.frames), 0.0f);
    outRight.assign(static_cast<size_t>(row.frames), 0.0f);
    float* in[2] = {left.data(), right.data()};
    float* out[2] = {outLeft.data(), outRight.data()};
    instance->Render(in, 2, out, 2, row.frames);
    EXPECT_EQ(instance->Meter(0), row.expected) << row.frames << " " << row.at;
    EXPECT_FALSE(std::isnan(instance->Meter(1)));
  }
}

TEST_F(AAXTestPlug, TrackNameAndOfflineNotifications)
{
  aaxhost::HostString name("Drums");
  EXPECT_EQ(instance->Effect()->NotificationReceived(AAX_FourCC("AXtn"), &name, 0), 0);
  EXPECT_EQ(instance->Effect()->NotificationReceived(AAX_FourCC("AXtn"), nullptr, 0), 0);
  iplug::HeapString out;
  plug->GetHostChannelName(out);
  EXPECT_STREQ(out.Get(), "Drums");
  instance->Effect()->NotificationReceived(AAX_FourCC("AXof"), nullptr, 0);
  EXPECT_TRUE(plug->GetRenderingOffline());
  instance->Effect()->NotificationReceived(AAX_FourCC("AXox"), nullptr, 0);
  EXPECT_FALSE(plug->GetRenderingOffline());
}

} // namespace
