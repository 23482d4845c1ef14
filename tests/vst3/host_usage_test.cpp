// What a VST3 validator asks of a plug-in: every call order a host may use,
// process calls without samples or buffers, blocks longer than announced,
// buses with more or fewer channels than declared, repeated activation and
// re-initialisation.
#include "VarnookHarness.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <cmath>
#include <functional>
#include <numbers>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace varnook_test
{
namespace
{

using HostUsageTest = VarnookHost;

// Fills both input channels of a block with a +6 dB sine starting at sample `first`.
void FillLoud(vst3host::ProcessBlock& block, int32 frames, int64 first)
{
  // The phase uses the absolute sample index first + s, so a run of blocks carries one continuous
  // sine whatever the block lengths. Amplitude 2.0 drives the input beyond ±1. Channel 1 is
  // shifted by one radian against channel 0.
  for (int32 c = 0; c < 2; ++c)
    for (int32 s = 0; s < frames; ++s)
      block.Input32(0, c)[s] = static_cast<float>(2.0 * std::sin(0.05 * static_cast<double>(first + s) + c));
}

// True when every output sample of the block is finite and within +-1.
bool OutputSane(vst3host::ProcessBlock& block, int32 frames)
{
  // Returns false at the first NaN, infinity or sample beyond ±1 on either channel of output bus
  // 0. Since FillLoud drives the input to ±2, a pass means the output stayed within full scale.
  for (int32 c = 0; c < 2; ++c)
    for (int32 s = 0; s < frames; ++s)
      if (!std::isfinite(block.Output32(0, c)[s]) || std::abs(block.Output32(0, c)[s]) > 1.0f)
        return false;
  return true;
}

// Each order starts from a freshly loaded instance and runs its host calls. It must then process
// eight 200-frame blocks of loud input without an error or an out-of-range sample.
TEST_F(HostUsageTest, ProcessesAfterEveryCallOrderAHostMayUse)
{
  using Step = std::function<void(vst3host::PluginInstance&)>;
  // The steps use EXPECT rather than ASSERT, so a refused call is reported and the order still
  // goes on to processing. setupOther changes both the maximum block size and the sample rate.
  const Step setup = [](vst3host::PluginInstance& p) { EXPECT_TRUE(p.Setup(kSample32, 256, 44100.0)) << p.Error(); };
  const Step setupOther = [](vst3host::PluginInstance& p) { EXPECT_TRUE(p.Setup(kSample32, 1024, 96000.0)) << p.Error(); };
  const Step activate = [](vst3host::PluginInstance& p) { EXPECT_TRUE(p.SetActive(true)); };
  const Step deactivate = [](vst3host::PluginInstance& p) { EXPECT_TRUE(p.SetActive(false)); };
  const Step start = [](vst3host::PluginInstance& p) { EXPECT_TRUE(p.SetProcessing(true)); };
  const Step stop = [](vst3host::PluginInstance& p) { EXPECT_TRUE(p.SetProcessing(false)); };
  const Step mono = [](vst3host::PluginInstance& p) { EXPECT_TRUE(p.SetBusArrangements({SpeakerArr::kMono}, {SpeakerArr::kMono})); };
  const Step stereo = [](vst3host::PluginInstance& p) { EXPECT_TRUE(p.SetBusArrangements({SpeakerArr::kStereo}, {SpeakerArr::kStereo})); };
  const Step state = [](vst3host::PluginInstance& p) {
    EXPECT_TRUE(p.SetState(StateBytes({-3, -1, 2, 0, 1}, 0))) << p.Error();
  };
  struct Order
  {
    const char* name;
    std::vector<Step> steps;
  };
  // Several orders leave out calls a host usually makes, such as setupProcessing or
  // setProcessing(true), or repeat them. Processing must still succeed after each.
  const Order orders[] = {
    {"the usual order", {setup, activate, start}},
    {"activated without a setup", {activate, start}},
    {"processing without setProcessing", {setup, activate}},
    {"arranged mono then back to stereo", {mono, stereo, setup, activate, start}},
    {"state restored while active", {setup, activate, state, start}},
    {"set up again between activations", {setup, activate, start, stop, deactivate, setupOther, activate, start}},
    {"activated repeatedly", {setup, activate, deactivate, activate, deactivate, activate, start, stop, start}},
    {"processing stopped twice", {setup, activate, start, stop, stop, start}},
  };
  for (const Order& order : orders)
  {
    SCOPED_TRACE(order.name);
    // Reloading for each order keeps the activation, arrangement and restored state of one order
    // out of the next.
    Load("Varnook Tests");
    for (const Step& step : order.steps)
      step(*instance);
    vst3host::ProcessBlock block(kSample32, {2}, {2}, 2048);
    for (int b = 0; b < 8; ++b)
    {
      // b * 200 continues the sine from the previous block: block 3 starts at sample 600.
      FillLoud(block, 200, b * 200);
      ASSERT_TRUE(instance->Process(block, 200)) << instance->Error();
      ASSERT_TRUE(OutputSane(block, 200));
    }
  }
}

TEST_F(HostUsageTest, RestartsAfterTerminate)
{
  StartProcessing(kSample32, 512);
  instance->Handler().Clear();
  ASSERT_EQ(Component()->setActive(false), kResultOk);
  ASSERT_EQ(Component()->terminate(), kResultOk);
  // After terminate, the controller reports no parameters and setState without a stream is
  // refused. initialize with the same context then brings back all seven parameters and the output
  // bus.
  EXPECT_EQ(Controller()->getParameterCount(), 0);
  EXPECT_EQ(Component()->setState(nullptr), kResultFalse);
  ASSERT_EQ(Component()->initialize(&instance->Context()), kResultOk);
  EXPECT_EQ(Controller()->getParameterCount(), 7);
  EXPECT_EQ(Component()->getBusCount(kAudio, kOutput), 1);
  // owned() adopts the stream's creation reference, so the stream is released with the IPtr. After
  // this state is loaded, the test expects bypass to read 1.0.
  auto stream = owned(new vst3host::StateStream(StateBytes({-3, -1, 2, 0, 1}, 1)));
  EXPECT_EQ(Component()->setState(stream), kResultOk);
  EXPECT_EQ(Controller()->getParamNormalized(kBypassId), 1.0);
}

TEST_F(HostUsageTest, InitialisesOnceEvenWithoutAHostContext)
{
  // The component comes straight from the factory, outside the harness instance, so the test owns
  // that reference and releases it at the end.
  IComponent* component = nullptr;
  ASSERT_EQ(module->Factory()->createInstance(module->Classes()[0].cid, IComponent::iid,
                                              reinterpret_cast<void**>(&component)),
            kResultOk);
  EXPECT_EQ(component->initialize(nullptr), kResultOk);
  // A second initialize without terminate is refused. Terminate followed by initialize works again
  // and brings back the input bus.
  EXPECT_EQ(component->initialize(nullptr), kResultFalse);
  EXPECT_EQ(component->getBusCount(kAudio, kInput), 1);
  EXPECT_EQ(component->terminate(), kResultOk);
  EXPECT_EQ(component->initialize(nullptr), kResultOk);
  EXPECT_EQ(component->getBusCount(kAudio, kInput), 1);
  component->terminate();
  component->release();
}

TEST_F(HostUsageTest, ZeroSampleCallsCarryParametersWithoutBuffers)
{
  StartProcessing(kSample32, 512);
  // Sample size 7 is neither 32 nor 64 bits. With no samples and no buffers, every one of these
  // calls must still return kResultOk.
  for (const int32 sampleSize : {int32(kSample32), int32(kSample64), int32(7)})
  {
    vst3host::ProcessBlock block(kSample32, {2}, {2}, 512);
    block.AddParameterChange(kSoftClipId, 0, 0.5);
    // Prepare(0) fills the ProcessData for a zero-frame call, including the queued parameter
    // change. The lines after strip buses, buffers and the process context from it.
    ProcessData& data = block.Prepare(0);
    data.symbolicSampleSize = sampleSize;
    data.numInputs = 0;
    data.numOutputs = 0;
    data.inputs = nullptr;
    data.outputs = nullptr;
    data.processContext = nullptr;
    EXPECT_EQ(Processor()->process(data), kResultOk);
    block.Finish(0);
  }
  // The values are checked only after all three calls, so they show what the zero-sample calls did
  // with the parameter changes they carried.
  ExpectValues(Values(), {0, -0.2, 3.0, 2, 0});
}

// Every pattern totals 4096 frames, for example 1 + 511 + 513 + 1000 + 2071. Lengths such as 513,
// 2071 and 3000 exceed the 512 announced to setupProcessing. Only output channel 0 is collected,
// and it is compared exactly against the first pattern's output.
TEST_F(HostUsageTest, BlocksOfAnyLengthGiveTheSameAudio)
{
  // The same sine in blocks of different lengths, some beyond the announced maximum.
  const std::vector<std::vector<int32>> patterns = {
    {512, 512, 512, 512, 512, 512, 512, 512},
    {4096},
    {1, 511, 513, 1000, 2071},
    {3000, 1, 1095},
  };
  std::vector<std::vector<float>> outputs;
  for (const auto& pattern : patterns)
  {
    // A fresh instance per pattern starts every run from the same internal state, which exact
    // float equality needs. The 4096-frame block below holds the longest single block of any
    // pattern.
    Load("Varnook Tests");
    StartProcessing(kSample32, 512);
    vst3host::ProcessBlock block(kSample32, {2}, {2}, 4096);
    std::vector<float> out;
    int64 first = 0;
    for (int32 frames : pattern)
    {
      FillLoud(block, frames, first);
      ASSERT_TRUE(instance->Process(block, frames));
      out.insert(out.end(), block.Output32(0, 0), block.Output32(0, 0) + frames);
      first += frames;
    }
    outputs.push_back(out);
  }
  for (size_t p = 1; p < outputs.size(); ++p)
    EXPECT_EQ(outputs[p], outputs[0]) << "pattern " << p;
}

TEST_F(HostUsageTest, BusesThatDoNotMatchTheDeclarationStayInBounds)
{
  StartProcessing(kSample32, 256);
  // Each case alters a correctly prepared ProcessData before process, which must return kResultOk
  // for every one.
  struct Case
  {
    const char* name;
    std::function<void(ProcessData&, vst3host::ProcessBlock&)> change;
  };
  const Case cases[] = {
    {"more channels than declared", [](ProcessData&, vst3host::ProcessBlock&) {}},
    {"no channel buffers", [](ProcessData& d, vst3host::ProcessBlock&) {
       d.inputs[0].channelBuffers32 = nullptr;
       d.outputs[0].channelBuffers32 = nullptr;
     }},
    {"one channel's buffer missing", [](ProcessData& d, vst3host::ProcessBlock&) {
       d.inputs[0].channelBuffers32[1] = nullptr;
       d.outputs[0].channelBuffers32[0] = nullptr;
     }},
    {"input list missing", [](ProcessData& d, vst3host::ProcessBlock&) { d.inputs = nullptr; }},
    {"more buses than declared", [](ProcessData& d, vst3host::ProcessBlock&) {
       d.numInputs = 1;
       d.numOutputs = 2;
     }},
    {"fewer channels than declared", [](ProcessData& d, vst3host::ProcessBlock&) {
       d.inputs[0].numChannels = 1;
       d.outputs[0].numChannels = 1;
     }},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Four channels per bus and a second output bus, more than the plug-in declares.
    vst3host::ProcessBlock block(kSample32, {4}, {4, 2}, 256);
    // All four output channels are first set to 99. The check below can then see that channels 2
    // and 3, beyond the declared two, were written with silence.
    for (int32 ch = 0; ch < 4; ++ch)
      for (int32 s = 0; s < 256; ++s)
        block.Output32(0, ch)[s] = 99.0f;
    ProcessData& data = block.Prepare(256);
    // The block has a second output bus, but numOutputs 1 hides it. Only the "more buses than
    // declared" case reports both.
    data.numOutputs = 1;
    c.change(data, block);
    EXPECT_EQ(Processor()->process(data), kResultOk);
    block.Finish(256);
    // Only the unchanged case is checked for silence, and only at sample 17.
    if (std::string(c.name) == "more channels than declared")
    {
      for (int32 ch = 2; ch < 4; ++ch)
        EXPECT_EQ(block.Output32(0, ch)[17], 0.0f) << "channels nothing serves are silenced";
    }
  }
}

TEST_F(HostUsageTest, ReleasedWithoutTerminate)
{
  IAudioProcessor* processor = nullptr;
  ASSERT_EQ(module->Factory()->createInstance(module->Classes()[0].cid, IAudioProcessor::iid,
                                              reinterpret_cast<void**>(&processor)),
            kResultOk);
  // FUnknownPtr queries the processor for IComponent and holds a reference of its own, which
  // clearing the pointer drops again.
  FUnknownPtr<IComponent> component(processor);
  ASSERT_TRUE(component);
  EXPECT_EQ(component->initialize(&instance->Context()), kResultOk);
  EXPECT_EQ(component->initialize(&instance->Context()), kResultFalse) << "already initialised";
  ProcessSetup setup{kRealtime, kSample64, 128, 44100.0};
  EXPECT_EQ(processor->setupProcessing(setup), kResultOk);
  EXPECT_EQ(component->setActive(true), kResultOk);
  // Once component is cleared, the creation reference is the last one. release must return 0,
  // destroying the processor while it is still initialised and active, without setActive(false) or
  // terminate.
  component = nullptr;
  EXPECT_EQ(processor->release(), 0u);
}

} // namespace
} // namespace varnook_test
