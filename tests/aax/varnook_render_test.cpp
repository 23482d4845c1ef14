// Blocks rendered through the deliverable's process procedure: meters, latency
// reports, the master bypass, and the same samples as the VST3 deliverable.
#include "HostController.h"
#include "Module.h"
#include "PluginInstance.h"
#include "ProcessBlock.h"
#include "VarnookAAXFixture.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace varnook_aax_test
{
namespace
{

constexpr AAX_CTypeID kChunkId = 0x77373936; // 'w796'

// Sets the plug-in's five values through a state chunk, as a host restoring a project does.
void Restore(aaxhost::HostInstance& instance, const ParamValues& values)
{
  ChunkBuffer chunk;
  chunk.Get()->fSize = sizeof(values);
  std::memcpy(chunk.Get()->Data(), values.data(), sizeof(values));
  ASSERT_EQ(instance.Effect()->SetChunk(kChunkId, chunk.Get()), 0);
}

// Renders a stereo signal in blocks; both channels carry the same samples.
std::vector<float> RenderStereo(aaxhost::HostInstance& instance, const std::vector<float>& input, int block)
{
  std::vector<float> left(input), right(input), outLeft(input.size()), outRight(input.size());
  for (size_t start = 0; start < input.size(); start += static_cast<size_t>(block))
  {
    const int n = static_cast<int>(std::min<size_t>(static_cast<size_t>(block), input.size() - start));
    float* in[2] = {left.data() + start, right.data() + start};
    float* out[2] = {outLeft.data() + start, outRight.data() + start};
    instance.Render(in, 2, out, 2, n);
  }
  for (size_t i = 0; i < input.size(); ++i)
    EXPECT_EQ(outLeft[i], outRight[i]) << i;
  return outLeft;
}

TEST_F(VarnookAAX, MetersAndGainReduction)
{
  aaxhost::HostInstance instance(host);
  ASSERT_TRUE(instance.Valid());
  // Clip with drive 1 and a ceiling of 0 dB; then Off.
  Restore(instance, {0.0, 0.0, 0.0, 0.0, 0.0});
  const std::vector<float> silence(4800, 0.0f);
  RenderStereo(instance, silence, 480); // the Mode ramp to Clip
  // Both modes hold the output at the ceiling; only Clip reports a gain reduction.
  const struct
  {
    double mode;
    float output;
    float reduction;
  } rows[] = {{0.0, 1.0f, 0.5f}, {1.0, 1.0f, 0.0f}};
  for (const auto& row : rows)
  {
    Restore(instance, {0.0, 0.0, 0.0, row.mode, 0.0});
    RenderStereo(instance, silence, 480);
    instance.ClearMeters();
    std::vector<float> peak(256, 0.25f);
    peak[100] = 2.0f;
    const std::vector<float> out = RenderStereo(instance, peak, 256);
    EXPECT_EQ(instance.Meter(0), 2.0f) << row.mode;
    EXPECT_EQ(instance.Meter(1), row.output) << row.mode;
    EXPECT_EQ(instance.Meter(2), row.reduction) << row.mode;
  }
}

TEST_F(VarnookAAX, LatencyReachesTheHostAtTheNextBlock)
{
  aaxhost::HostInstance instance(host);
  ASSERT_TRUE(instance.Valid());
  EXPECT_EQ(host.Controller().LatencyReports(), 0) << "nothing is reported before a block";
  const std::vector<float> silence(512, 0.0f);
  RenderStereo(instance, silence, 512);
  EXPECT_EQ(host.Controller().Latency(), 2048);
  const int reports = host.Controller().LatencyReports();
  RenderStereo(instance, silence, 512);
  EXPECT_EQ(host.Controller().LatencyReports(), reports) << "an unchanged latency is not reported again";
  // Clip needs no lookahead: the change is reported from the audio thread once the Mode ramp allows.
  Restore(instance, {0.0, -0.2, 0.0, 0.0, 0.0});
  RenderStereo(instance, std::vector<float>(4800, 0.0f), 480);
  EXPECT_EQ(host.Controller().Latency(), 0);
}

TEST_F(VarnookAAX, MasterBypassDelaysTheDrySignalByTheLatency)
{
  // Up to the largest latency the effect reports (Limit with oversampling), the
  // bypassed signal is the input delayed by exactly the latency the host was told.
  struct Case
  {
    ParamValues values;
    int latency;
  };
  const Case cases[] = {{{0.0, -0.2, 0.0, 2.0, 0.0}, 2048}, {{0.0, -0.2, 0.0, 2.0, 1.0}, 2055}, {{0.0, -0.2, 0.0, 0.0, 1.0}, 7}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.latency);
    aaxhost::HostInstance instance(host);
    ASSERT_TRUE(instance.Valid());
    Restore(instance, c.values);
    // The restored Mode and Oversample ramp in over silence first.
    RenderStereo(instance, std::vector<float>(9600, 0.0f), 480);
    ASSERT_EQ(host.Controller().Latency(), c.latency);
    ASSERT_EQ(instance.Effect()->UpdateParameterFromHost("MasterBypassID", 1.0, 0), 0);
    std::vector<float> input(6000, 0.0f);
    input[10] = 0.75f;
    input[11] = -0.5f;
    const std::vector<float> out = RenderStereo(instance, input, 500);
    for (size_t i = 0; i < out.size(); ++i)
      ASSERT_EQ(out[i], i >= static_cast<size_t>(c.latency) ? input[i - static_cast<size_t>(c.latency)] : 0.0f) << i;
  }
}

// The VST3 deliverable's output for the same signal and values, with its latency.
std::vector<float> RenderThroughVst3(const ParamValues& values, const std::vector<float>& input, int block,
                                     uint32_t expectedLatency, uint32_t& latency)
{
  std::string error;
  auto module = vst3host::Module::Load(VARNOOK_VST3_BUNDLE_PATH, error);
  EXPECT_TRUE(module) << error;
  if (!module)
    return {};
  auto instance = vst3host::PluginInstance::CreateAudioModule(*module, "AAX comparison", error);
  EXPECT_TRUE(instance) << error;
  if (!instance)
    return {};
  EXPECT_TRUE(instance->Setup(Steinberg::Vst::kSample32, block, 48000.0)) << instance->Error();
  EXPECT_TRUE(instance->SetActive(true));
  EXPECT_TRUE(instance->SetProcessing(true));
  vst3host::ProcessBlock buffers(Steinberg::Vst::kSample32, {2}, {2}, block);
  // The values arrive with the first block, as the AAX instance's restored state does:
  // both start from the defaults and move to the values from the same sample.
  const double ranges[5][2] = {{-20.0, 0.0}, {-20.0, 0.0}, {0.0, 6.0}, {0.0, 2.0}, {0.0, 1.0}};
  for (Steinberg::Vst::ParamID id = 0; id < 5; ++id)
    EXPECT_TRUE(buffers.AddParameterChange(id, 0, (values[id] - ranges[id][0]) / (ranges[id][1] - ranges[id][0])));
  std::vector<float> out(input.size());
  for (size_t start = 0; start < input.size(); start += static_cast<size_t>(block))
  {
    const int n = static_cast<int>(std::min<size_t>(static_cast<size_t>(block), input.size() - start));
    for (int ch = 0; ch < 2; ++ch)
      std::copy_n(input.data() + start, n, buffers.Input32(0, ch));
    EXPECT_TRUE(instance->Process(buffers, n));
    buffers.InputParameterChanges().clearQueue();
    std::copy_n(buffers.Output32(0, 0), n, out.data() + start);
  }
  // The VST3 deliverable reports a latency change from its 20 ms idle tick.
  for (int wait = 0; wait < 200 && instance->LatencySamples() != expectedLatency; ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  latency = instance->LatencySamples();
  instance->SetProcessing(false);
  instance->SetActive(false);
  instance.reset();
  return out;
}

TEST_F(VarnookAAX, SameSamplesAsTheVst3Deliverable)
{
  std::vector<float> input(24000);
  for (size_t i = 0; i < input.size(); ++i)
    input[i] = static_cast<float>(1.6 * std::sin(0.013 * static_cast<double>(i)) * std::sin(0.0007 * static_cast<double>(i)) +
                                  0.2 * std::sin(0.31 * static_cast<double>(i)));
  const ParamValues cases[] = {{-6.0, -1.0, 1.5, 2.0, 0.0}, {-3.0, -0.5, 0.0, 2.0, 1.0}, {-9.0, -2.0, 3.0, 0.0, 1.0},
                               {0.0, -0.2, 6.0, 1.0, 0.0}};
  for (const ParamValues& values : cases)
  {
    SCOPED_TRACE(values[0]);
    aaxhost::HostInstance instance(host);
    ASSERT_TRUE(instance.Valid());
    Restore(instance, values);
    const std::vector<float> aax = RenderStereo(instance, input, 512);
    uint32_t vst3Latency = 0;
    const std::vector<float> vst3 = RenderThroughVst3(values, input, 512, static_cast<uint32_t>(host.Controller().Latency()), vst3Latency);
    ASSERT_EQ(vst3.size(), aax.size());
    EXPECT_EQ(static_cast<uint32_t>(host.Controller().Latency()), vst3Latency);
    size_t differing = 0;
    for (size_t i = 0; i < aax.size(); ++i)
      differing += aax[i] != vst3[i];
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(std::fabs(aax[aax.size() - 100]), 0.0f) << "the comparison saw audio";
  }
}

} // namespace
} // namespace varnook_aax_test
