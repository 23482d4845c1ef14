// The meters' audio side: the delayed input ring, one frame per meter and
// block, the stall frames of the idle tick and reading a meter message.

#include "LevelMeter.h"
#include "MeterMessage.h"
#include "PluginHarness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace varnook;
using namespace varnook::testing;

namespace
{

// Records the frames the meters deliver.
class RecordingDelegate : public iplug::IEditorDelegate
{
public:
  struct Message
  {
    int ctrlTag;
    int msgTag;
    int size;
    iplug::SenderFrame frame;
  };

  RecordingDelegate() : iplug::IEditorDelegate(0) {}
  void BeginParamEditFromEditor(int) override {}
  void EndParamEditFromEditor(int) override {}
  void PushControlMsgToEditor(int ctrlTag, int msgTag, int dataSize, const void* data) override
  {
    Message message{ctrlTag, msgTag, dataSize, {}};
    std::memcpy(&message.frame, data, sizeof(message.frame));
    messages.push_back(message);
  }

  std::vector<Message> messages;
};

EngineSettings WithLatency(int32_t latency, bool oversampling = false, bool pending = false)
{
  EngineSettings s;
  s.latency = latency;
  s.oversampling = oversampling;
  s.pendingOversampling = pending;
  return s;
}

TEST(LevelMeter, TheRingSpansTheLatencyAndSixtyFourSamplesMore)
{
  EXPECT_EQ(LevelMeter::RingLength(WithLatency(2048), 40), 2112);
  EXPECT_EQ(LevelMeter::RingLength(WithLatency(0), 40), 256);
  EXPECT_EQ(LevelMeter::RingLength(WithLatency(2048, false, true), 40), 2152);
  EXPECT_EQ(LevelMeter::RingLength(WithLatency(2088, true), 40), 2192);
  EXPECT_EQ(LevelMeter::RingLength(WithLatency(40000), 0), LevelMeter::kRingCapacity);
}

TEST(LevelMeter, TheInputMeterReadsTheLatencyBehindAndBothMetersSendOneFramePerBlock)
{
  LevelMeter meter(0.0);
  const int32_t len = 2112;
  // A ramp makes every position's value tell where it was written.
  std::vector<double> ramp(3000);
  for (int i = 0; i < 3000; ++i)
    ramp[i] = i / 4096.0;
  const double* in[2] = {ramp.data(), nullptr};
  meter.FeedInput(in, false, 3000, len);
  std::vector<double> out = Constant(600, 0.0);
  out[7] = -0.75;
  const double* outs[2] = {out.data(), nullptr};
  meter.PushFrames(outs, false, 600, len, 2048, 1.0);

  RecordingDelegate delegate;
  meter.DeliverFrames(delegate, 1.0, 48000.0);
  ASSERT_EQ(delegate.messages.size(), 2u);
  const auto& input = delegate.messages[0];
  const auto& output = delegate.messages[1];
  EXPECT_EQ(input.ctrlTag, kCtrlTagInputMeter);
  EXPECT_EQ(output.ctrlTag, kCtrlTagOutputMeter);
  for (const auto* message : {&input, &output})
  {
    EXPECT_EQ(message->msgTag, 0);
    EXPECT_EQ(message->size, 1036);
    EXPECT_EQ(message->frame.nChans, 1);
    EXPECT_EQ(message->frame.chanOffset, 0);
    EXPECT_EQ(message->frame.vals[0][0], message->frame.vals[1][0]);
    EXPECT_EQ(message->frame.vals[0][1], 0.0f);
  }
  // 512 samples from 2048 behind the write position: the last written is
  // sample 2999, so the window holds samples 952 .. 1463.
  EXPECT_EQ(input.frame.vals[0][0], static_cast<float>(1463 / 4096.0));
  EXPECT_EQ(output.frame.vals[0][0], 0.75f);
  EXPECT_EQ(meter.LastBlockLength(), 600);
}

TEST(LevelMeter, WritePositionsStayInsideWhenTheRingShrinks)
{
  LevelMeter meter(0.0);
  const std::vector<double> block = Constant(2000, 0.5);
  const double* in[2] = {block.data(), block.data()};
  meter.FeedInput(in, true, 2000, 2112);
  ASSERT_EQ(meter.WritePosition(), 2000);
  meter.FeedInput(in, true, 300, 256);
  EXPECT_LT(meter.WritePosition(), 256);
  meter.FeedBypassed(in, true, 2000, 256, 100);
  EXPECT_LT(meter.WritePosition(), 256);
}

// A meter sized for shorter rings than asked for wraps at its own size and reads inside it.
TEST(LevelMeter, ARingLengthBeyondTheSizeIsHeldToIt)
{
  LevelMeter meter(0.0, 300);
  std::vector<double> ramp(1000);
  for (int i = 0; i < 1000; ++i)
    ramp[i] = i / 4096.0;
  const double* in[2] = {ramp.data(), nullptr};
  meter.FeedInput(in, false, 1000, 2112);
  EXPECT_EQ(meter.WritePosition(), 1000 % 300);
  meter.FeedBypassed(in, false, 10, 2112, 5000);
  EXPECT_LT(meter.WritePosition(), 300);
  const std::vector<double> out = Constant(16, 0.0);
  const double* outs[2] = {out.data(), nullptr};
  meter.PushFrames(outs, false, 16, 2112, 2048, 1.0);
  EXPECT_LT(meter.WritePosition(), 300);
}

TEST(LevelMeter, ABypassedBlockIsWrittenTheLatencyBehindTheWritePosition)
{
  LevelMeter meter(0.0);
  const std::vector<double> block = Constant(10, 0.5);
  const double* in[2] = {block.data(), nullptr};
  meter.FeedInput(in, false, 0, 2112);
  meter.FeedBypassed(in, false, 10, 2112, 100);
  EXPECT_EQ(meter.WritePosition(), 10);
  EXPECT_EQ(meter.RingSample(0, 2112 - 100), 0.5);
  EXPECT_EQ(meter.RingSample(0, 2112 - 91), 0.5);
  EXPECT_EQ(meter.RingSample(0, 2112 - 90), 0.0);
  EXPECT_EQ(meter.RingSample(0, 0), 0.0);
}

TEST(LevelMeter, StallFramesFollowTwiceTheLastBlockAndTenMilliseconds)
{
  LevelMeter meter(100.0);
  RecordingDelegate delegate;
  // Before any block: 0.1 s plus 10 ms after construction.
  meter.DeliverFrames(delegate, 100.109, 48000.0);
  EXPECT_TRUE(delegate.messages.empty());
  meter.DeliverFrames(delegate, 100.111, 48000.0);
  ASSERT_EQ(delegate.messages.size(), 2u);

  // A block of 64 frames at 48 kHz: 2 x 64 / 48000 + 0.01 s = 12.67 ms.
  delegate.messages.clear();
  const std::vector<double> block = Constant(64, 0.0);
  const double* io[2] = {block.data(), nullptr};
  meter.FeedInput(io, false, 64, 256);
  meter.PushFrames(io, false, 64, 256, 0, 200.0);
  meter.DeliverFrames(delegate, 200.0126, 48000.0);
  EXPECT_EQ(delegate.messages.size(), 2u) << "only the block's own frames";
  delegate.messages.clear();
  meter.DeliverFrames(delegate, 200.0127, 48000.0);
  ASSERT_EQ(delegate.messages.size(), 2u);
  for (const auto& message : delegate.messages)
  {
    EXPECT_EQ(message.frame.nChans, 2);
    for (const auto& channel : message.frame.vals)
      for (float value : channel)
        ASSERT_EQ(value, 1e-9f);
  }
  EXPECT_EQ(delegate.messages[0].ctrlTag, kCtrlTagInputMeter);
  EXPECT_EQ(delegate.messages[1].ctrlTag, kCtrlTagOutputMeter);
}

TEST(LevelMeter, StallFramesBypassTheQueuesTheAudioThreadFills)
{
  LevelMeter meter(0.0);
  const std::vector<double> block = Constant(64, 0.25);
  const double* io[2] = {block.data(), nullptr};
  for (int i = 0; i < 70; ++i)
    meter.PushFrames(io, false, 64, 256, 0, 0.0);
  RecordingDelegate delegate;
  meter.DeliverFrames(delegate, 10.0, 48000.0);
  // 64 queued frames per meter (the rest dropped), then a stall frame each, in order.
  ASSERT_EQ(delegate.messages.size(), 130u);
  EXPECT_EQ(delegate.messages[63].ctrlTag, kCtrlTagInputMeter);
  EXPECT_EQ(delegate.messages[63].frame.vals[0][0], 0.0f);
  EXPECT_EQ(delegate.messages[64].frame.vals[0][0], 1e-9f);
  EXPECT_EQ(delegate.messages[64].ctrlTag, kCtrlTagInputMeter);
  EXPECT_EQ(delegate.messages[128].ctrlTag, kCtrlTagOutputMeter);
  EXPECT_EQ(delegate.messages[128].frame.vals[0][0], 0.25f);
  EXPECT_EQ(delegate.messages[129].frame.vals[0][0], 1e-9f);
  EXPECT_EQ(delegate.messages[129].ctrlTag, kCtrlTagOutputMeter);
}

TEST(VarnookMeters, AStereoBlockSendsTheLouderChannelWithinThePeakWindow)
{
  // Clip at unity drive: no latency, so the input meter reads the 256-entry
  // ring from the write position on (the block's last 256 frames), while the
  // output meter reads the block's first 512 frames.
  struct Row
  {
    int frames;
    int spikeChannel;
    int spikeFrame;
    double spike;
    float expectedInput;
    float expectedOutput;
  };
  const Row rows[] = {
    {256, 1, 3, -0.5, 0.5f, 0.5f},        // the right channel is the louder one
    {1024, 0, 511, 0.75, 0.25f, 0.75f},   // the output window's last frame counts
    {1024, 0, 900, 0.9, 0.9f, 0.25f},     // a frame past the output window does not
  };
  for (const Row& row : rows)
  {
    PluginHarness h;
    h.Set(kCeiling, 0.0);
    h.SwitchTo(kModeClip);
    std::vector<double> in[2] = {Constant(row.frames, 0.125), Constant(row.frames, -0.25)};
    in[row.spikeChannel][row.spikeFrame] = row.spike;
    h.Stereo(in[0], in[1]);
    RecordingDelegate delegate;
    h.Plugin().Meter().DeliverFrames(delegate, h.Plugin().Meter().LastBlockTime(), 48000.0);
    ASSERT_GE(delegate.messages.size(), 2u);
    const auto& input = delegate.messages[delegate.messages.size() / 2 - 1];
    const auto& output = delegate.messages.back();
    ASSERT_EQ(input.ctrlTag, kCtrlTagInputMeter);
    ASSERT_EQ(output.ctrlTag, kCtrlTagOutputMeter);
    EXPECT_EQ(input.frame.nChans, 2);
    EXPECT_EQ(input.frame.vals[0][0], row.expectedInput) << "spike at frame " << row.spikeFrame;
    EXPECT_EQ(output.frame.vals[0][0], row.expectedOutput) << "spike at frame " << row.spikeFrame;
  }

  // Limit: the input meter reads the ring the lookahead behind, where the spike of the louder channel is.
  PluginHarness h;
  h.Stereo(Constant(256, 0.125), Constant(256, 0.0));
  std::vector<double> louder = Constant(2048, 0.0);
  louder[3] = -0.5;
  h.Stereo(Constant(2048, 0.125), louder);
  RecordingDelegate delegate;
  h.Plugin().Meter().DeliverFrames(delegate, h.Plugin().Meter().LastBlockTime(), 48000.0);
  ASSERT_EQ(delegate.messages.size(), 4u);
  EXPECT_EQ(delegate.messages[1].frame.vals[0][0], 0.5f);
}

// The longest ring an instance uses, Limit with oversampling: the input meter reads the whole
// latency behind, through the rings the instance sized for it.
TEST(VarnookMeters, WithLimitAndOversamplingTheInputMeterReadsTheWholeLatencyBehind)
{
  PluginHarness h;
  h.SwitchTo(kModeLimit, true);
  const int32_t latency = h.Plugin().Settings().latency;
  ASSERT_EQ(latency, 2048 + h.Plugin().OversamplerLatency());
  RecordingDelegate delegate;
  h.Plugin().Meter().DeliverFrames(delegate, h.Plugin().Meter().LastBlockTime(), 48000.0);
  delegate.messages.clear();
  std::vector<double> ramp(4000);
  for (int i = 0; i < 4000; ++i)
    ramp[i] = i / 8192.0;
  h.Mono(ramp);
  h.Plugin().Meter().DeliverFrames(delegate, h.Plugin().Meter().LastBlockTime(), 48000.0);
  ASSERT_EQ(delegate.messages.size(), 2u);
  // The 512 samples read start the latency behind the end of the block.
  EXPECT_EQ(delegate.messages[0].frame.vals[0][0], static_cast<float>((4000 - latency + 511) / 8192.0));
}

iplug::SenderFrame FrameWith(int nChans, int offset)
{
  iplug::SenderFrame frame;
  frame.ctrlTag = 0;
  frame.nChans = nChans;
  frame.chanOffset = offset;
  for (int i = 0; i < 128; ++i)
    frame.vals[0][i] = 0.5f + i;
  return frame;
}

TEST(MeterMessage, TheChannelOffsetIsCheckedBeforeItIsRead)
{
  const double floor = 1e-9;
  struct Row
  {
    int nChans;
    int offset;
    int size;
    double expected;
  };
  const Row rows[] = {
    {2, 0, 1036, 0.5},  {1, 1, 1036, 1.5},   {2, 127, 1036, 127.5}, {2, 0, 20, 0.5},
    {2, 1, 20, 1.5},    {2, 2, 20, floor},   {2, -1, 1036, floor},  {2, 128, 1036, floor},
    {2, 1 << 30, 1036, floor}, {0, 0, 1036, floor}, {2, 0, 19, 0.0},
  };
  for (const Row& row : rows)
  {
    const iplug::SenderFrame frame = FrameWith(row.nChans, row.offset);
    EXPECT_EQ(ReadMeterLevel(row.size, &frame, floor), row.expected)
      << "channels " << row.nChans << ", offset " << row.offset << ", size " << row.size;
  }
  EXPECT_EQ(ReadMeterLevel(1036, nullptr, floor), 0.0);
}

} // namespace
