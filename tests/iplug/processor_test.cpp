/*
 * Tests the processor's host-facing paths: pass-through with a latency delay, splitting long host
 * blocks into pieces no longer than the block size, mapping host buffers onto connected channels,
 * and handing MIDI to the host. TestProcessor records the length of each RenderBlock call in
 * pieces, optionally doubles its inputs, and records every MIDI status it is asked to send.
 * HostBlock attaches one mono float buffer for input and one for output, then runs either the
 * pass-through or the processing path. Buffers are always attached before the block call, because
 * that call reads and writes through them.
 */
#include "IPlugProcessor.h"

#include <gtest/gtest.h>

#include <vector>

namespace iplug
{
namespace
{

// A processor over a channel I/O text, with every channel connected and a
// block size; RenderBlock doubles each input into its output when asked to.
class TestProcessor : public IPlugProcessor
{
public:
  // Connects all channels, sets the block size and creates the latency delay, so every test starts
  // with a ready processor. The channel counts come from the channelIO text: "1-2" gives one input
  // and two outputs, as the test below relies on.
  TestProcessor(const char* channelIO, int32_t blockSize, int32_t latency = 0)
    : IPlugProcessor(MakeConfig(channelIO, latency))
  {
    SetChannelsConnected(kInput, 0, NChannels(kInput), true);
    SetChannelsConnected(kOutput, 0, NChannels(kOutput), true);
    ChangeBlockSize(blockSize);
    CreateLatencyDelay();
  }

  // Every call is recorded before any work is done, so a test can see how a long host block was
  // split. When doubling is off, the base RenderBlock runs, which the tests show copying each
  // input to its output and silencing any output without an input.
  void RenderBlock(double** inputs, double** outputs, int32_t nFrames) override
  {
    pieces.push_back(nFrames);
    if (!doubleInputs)
    {
      IPlugProcessor::RenderBlock(inputs, outputs, nFrames);
      return;
    }
    // Inputs are indexed by output channel, so doubling is switched on only in tests with equal
    // counts such as "1-1".
    for (int32_t c = 0; c < NChannels(kOutput); ++c)
      for (int32_t s = 0; s < nFrames; ++s)
        outputs[c][s] = 2.0 * inputs[c][s];
  }

  // The status is recorded before the answer, so a failing message still shows up in sent. Only
  // failingStatus is refused; no status used in these tests is 0.
  bool SendMidiToHost(const MidiMessage& message) override
  {
    sent.push_back(message.status);
    return message.status != failingStatus;
  }

  bool doubleInputs = false;
  std::vector<int32_t> pieces;
  std::vector<uint8_t> sent;
  uint8_t failingStatus = 0;

private:
  // This is static so it can build the config in the member initializer list, before the base is
  // constructed.
  static PlugConfig MakeConfig(const char* channelIO, int32_t latency)
  {
    PlugConfig config;
    config.channelIO = channelIO;
    config.latency = latency;
    return config;
  }
};

// Runs one mono block through the single-precision host path.
std::vector<float> HostBlock(TestProcessor& p, std::vector<float> input, bool passThrough)
{
  // The output is pre-filled with -99 so that any sample the processor leaves unwritten shows up
  // in the comparison.
  std::vector<float> output(input.size(), -99.0f);
  float* in = input.data();
  float* out = output.data();
  const int32_t n = static_cast<int32_t>(input.size());
  p.AttachHostBuffers(kInput, 0, 1, &in, n);
  p.AttachHostBuffers(kOutput, 0, 1, &out, n);
  if (passThrough)
    p.PassThroughHostBlock(n);
  else
    p.ProcessHostBlock(n);
  return output;
}

// With latency 3, the block 1..5 yields three zeros and then 1, 2. The values 3, 4, 5 stay in the
// line and come out ahead of 6, 7, 8 in the next block.
TEST(ProcessorPassThrough, LatencyDelaysAcrossBlocks)
{
  TestProcessor p("1-1", 16, 3);
  EXPECT_EQ(HostBlock(p, {1, 2, 3, 4, 5}, true), (std::vector<float>{0, 0, 0, 1, 2}));
  EXPECT_EQ(HostBlock(p, {6, 7, 8}, true), (std::vector<float>{3, 4, 5}));
}

// In place: the host hands the same memory as input and output.
TEST(ProcessorPassThrough, InPlaceBuffersAreDelayedCorrectly)
{
  // The same pointers serve as input and output, so each input sample has to be read into the
  // delay before its slot is overwritten. With latency 2, {1,2,3,4} becomes {0,0,1,2}.
  for (bool doublePrecision : {false, true})
  {
    SCOPED_TRACE(doublePrecision ? "double" : "float");
    TestProcessor p("2-2", 16, 2);
    std::vector<double> left{1, 2, 3, 4}, right{10, 20, 30, 40};
    // Float copies are used for the single-precision path. They are copied back afterwards so that
    // both branches check the same double vectors.
    std::vector<float> leftF(left.begin(), left.end()), rightF(right.begin(), right.end());
    if (doublePrecision)
    {
      double* buffers[] = {left.data(), right.data()};
      p.AttachHostDoubleBuffers(kInput, 0, 2, buffers);
      p.AttachHostDoubleBuffers(kOutput, 0, 2, buffers);
      p.PassThroughBlock(4);
    }
    else
    {
      float* buffers[] = {leftF.data(), rightF.data()};
      p.AttachHostBuffers(kInput, 0, 2, buffers, 4);
      p.AttachHostBuffers(kOutput, 0, 2, buffers, 4);
      p.PassThroughHostBlock(4);
      left.assign(leftF.begin(), leftF.end());
      right.assign(rightF.begin(), rightF.end());
    }
    EXPECT_EQ(left, (std::vector<double>{0, 0, 1, 2}));
    EXPECT_EQ(right, (std::vector<double>{0, 0, 10, 20}));
  }
}

// The one input feeds only the left output; the right output is silenced in all four combinations.
// Only pass-through applies the latency, so processing with latency 2 still copies the input
// undelayed.
TEST(ProcessorPassThrough, WithoutLatencyCopiesAndSilencesOutputsWithoutInput)
{
  // The base block processor behaves the same way.
  for (bool passThrough : {true, false})
  {
    for (int32_t latency : {0, 2})
    {
      SCOPED_TRACE(testing::Message() << "pass-through " << passThrough << " latency " << latency);
      TestProcessor p("1-2", 8, latency);
      std::vector<float> in{1, 2, 3}, left(3, -9.0f), right(3, -9.0f);
      float* inputs[] = {in.data()};
      float* outputs[] = {left.data(), right.data()};
      p.AttachHostBuffers(kInput, 0, 1, inputs, 3);
      p.AttachHostBuffers(kOutput, 0, 2, outputs, 3);
      passThrough ? p.PassThroughHostBlock(3) : p.ProcessHostBlock(3);
      if (passThrough && latency)
        EXPECT_EQ(left, (std::vector<float>{0, 0, 1}));
      else
        EXPECT_EQ(left, in);
      EXPECT_EQ(right, (std::vector<float>{0, 0, 0}));
    }
  }
}

// Room for 4 samples is reserved up front. Later latency changes re-length the line inside that
// room.
TEST(ProcessorPassThrough, LatencyChangesReLengthInsideTheReservation)
{
  TestProcessor p("1-1", 16, 3);
  p.ReserveLatency(4);

  p.ChangeLatency(0);
  EXPECT_EQ(HostBlock(p, {1, 2, 3}, true), (std::vector<float>{1, 2, 3})) << "length 0 copies";

  p.ChangeLatency(4);
  EXPECT_EQ(HostBlock(p, {1, 2, 3, 4, 5, 6}, true), (std::vector<float>{0, 0, 0, 0, 1, 2}));

  // Beyond the reserved room the line delays by the room and allocates nothing.
  p.ChangeLatency(6);
  EXPECT_EQ(p.GetLatency(), 6);
  EXPECT_EQ(HostBlock(p, {1, 2, 3, 4, 5, 6}, true), (std::vector<float>{0, 0, 0, 0, 1, 2}));

  p.ChangeLatency(1);
  // After the block at length 6, the line still held 3..6. Because the change clears it, the
  // output starts with a 0 and not with a leftover value.
  EXPECT_EQ(HostBlock(p, {7, 8, 9}, true), (std::vector<float>{0, 7, 8})) << "a change clears the line";
}

// With block size 4, ten frames render as pieces 4, 4, 2, each doubled. Pass-through does not
// render, so its output is undoubled and only shifted by the one-sample latency.
TEST(ProcessorBlocks, LongHostBlockIsProcessedInPieces)
{
  for (bool passThrough : {false, true})
  {
    SCOPED_TRACE(passThrough ? "pass-through" : "render");
    TestProcessor p("1-1", 4, passThrough ? 1 : 0);
    p.doubleInputs = true;
    std::vector<float> input{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    const std::vector<float> output = HostBlock(p, input, passThrough);
    if (passThrough)
      EXPECT_EQ(output, (std::vector<float>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    else
    {
      EXPECT_EQ(output, (std::vector<float>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20}));
      EXPECT_EQ(p.pieces, (std::vector<int32_t>{4, 4, 2}));
    }
  }
}

TEST(ProcessorBlocks, LongDoubleBlockIsProcessedInPieces)
{
  TestProcessor p("1-1", 4);
  p.doubleInputs = true;
  std::vector<double> in{1, 2, 3, 4, 5, 6, 7}, out(7, 0.0);
  double* inputs[] = {in.data()};
  double* outputs[] = {out.data()};
  p.AttachHostDoubleBuffers(kInput, 0, 1, inputs);
  p.AttachHostDoubleBuffers(kOutput, 0, 1, outputs);
  // Seven frames with block size 4 give pieces 4 and 3.
  p.ProcessScratchBlock(7);
  EXPECT_EQ(out, (std::vector<double>{2, 4, 6, 8, 10, 12, 14}));
  EXPECT_EQ(p.pieces, (std::vector<int32_t>{4, 3}));

  // The arrays point at the start of the host buffers again afterwards.
  p.pieces.clear();
  // If the arrays were left offset by the earlier pieces, out[0] would not be written here.
  p.ProcessScratchBlock(2);
  EXPECT_EQ(out[0], 2.0);
  EXPECT_EQ(p.pieces, (std::vector<int32_t>{2}));
}

TEST(ProcessorBlocks, WithoutBlockSizeOutputsAreSilenced)
{
  // With block size 0, RenderBlock is never called, yet the outputs are zeroed rather than left at
  // -99.
  TestProcessor p("1-1", 0);
  EXPECT_EQ(HostBlock(p, {1, 2, 3}, false), (std::vector<float>{0, 0, 0}));
  EXPECT_TRUE(p.pieces.empty());
}

// The host pointers go to connected channels in order, so inputs[0] lands on channel 1.
// Disconnected channel 0 processes its own silent buffer, which the base copies to the left output
// as zeros.
TEST(ProcessorChannels, OnlyConnectedChannelsTakeHostBuffers)
{
  TestProcessor p("2-2", 4);
  p.SetChannelsConnected(kInput, 0, 1, false);
  // Channels 5..7 lie beyond the two outputs, so the call changes nothing and both outputs stay
  // connected.
  p.SetChannelsConnected(kOutput, 5, 3, false); // beyond the channels: skipped
  EXPECT_EQ(p.ConnectedChannelCount(kInput), 1);
  EXPECT_EQ(p.ConnectedChannelCount(kOutput), 2);

  std::vector<float> in{5, 6}, left(2, -1.0f), right(2, -1.0f);
  float* inputs[] = {in.data()};
  float* outputs[] = {left.data(), right.data()};
  p.AttachHostBuffers(kInput, 0, 2, inputs, 2);
  p.AttachHostBuffers(kOutput, 0, 2, outputs, 2);
  p.ProcessHostBlock(2);
  EXPECT_EQ(left, (std::vector<float>{0, 0})) << "unconnected input 0 processes its own (silent) buffer";
  EXPECT_EQ(right, in) << "the one host input went to the connected channel 1";
}

// The first list succeeds. The second fails on 0x80 but still sends 0xB0 afterwards, so all six
// statuses are recorded.
TEST(ProcessorMidi, ListSendsEveryMessageAndReportsAnyFailure)
{
  TestProcessor p("1-1", 4);
  const MidiMessage messages[] = {{0, 0x90, 60, 100}, {0, 0x80, 60, 0}, {0, 0xB0, 1, 2}};
  EXPECT_TRUE(p.SendMidiListToHost(messages, 3));
  p.failingStatus = 0x80;
  EXPECT_FALSE(p.SendMidiListToHost(messages, 3));
  EXPECT_EQ(p.sent, (std::vector<uint8_t>{0x90, 0x80, 0xB0, 0x90, 0x80, 0xB0}));

  p.HandleMidiMsg(messages[2]);
  EXPECT_EQ(p.sent.back(), 0xB0) << "the base hands MIDI on to the host";
}

} // namespace
} // namespace iplug
