/*
 * Tests the sender that queues frames during processing and later delivers each of them to the
 * plug as a control message. PushFrame puts a frame into a fixed ring, and DeliverFrames drains
 * the ring in push order, running PrepareFrame on each frame before handing it over. TestPlug
 * records each message's tags, size and bytes, and ReadAt pulls typed values out of those bytes at
 * fixed offsets.
 */
#include "ISender.h"
#include "TestPlug.h"

#include <gtest/gtest.h>

#include <cstring>

namespace iplug
{
namespace
{

// Only sample 0 of channels 0 and 1 is set; every other field keeps its default.
SenderFrame MakeFrame(int32_t tag, float left, float right)
{
  SenderFrame frame;
  frame.ctrlTag = tag;
  frame.vals[0][0] = left;
  frame.vals[1][0] = right;
  return frame;
}

template <class T>
T ReadAt(const std::vector<uint8_t>& bytes, size_t offset)
{
  T value;
  // memcpy reads the value without depending on the alignment of the byte vector.
  std::memcpy(&value, bytes.data() + offset, sizeof(T));
  return value;
}

TEST(Sender, DeliversFramesByTagAsTheFixedLayout)
{
  TestPlug plug(kAPIAAX);
  ISender<> sender;
  SenderFrame frame = MakeFrame(1, 0.25f, 0.5f);
  frame.nChans = 1;
  frame.vals[1][127] = -3.0f;
  ASSERT_TRUE(sender.PushFrame(frame));
  sender.DeliverFrames(plug);

  ASSERT_EQ(plug.controlMessages.size(), 1u);
  const TestPlug::ControlMessage& message = plug.controlMessages[0];
  EXPECT_EQ(message.ctrlTag, 1);
  EXPECT_EQ(message.msgTag, 0);
  // 1036 bytes = three 4-byte ints + 2 channels × 128 floats × 4 bytes. Channel 0 starts at offset
  // 12, channel 1 at 12 + 512 = 524, and channel 1's last sample sits at 524 + 127 × 4 = 1032. The
  // whole layout is sent even though nChans is 1.
  EXPECT_EQ(message.dataSize, 1036);
  EXPECT_EQ(ReadAt<int32_t>(message.bytes, 0), 1);
  EXPECT_EQ(ReadAt<int32_t>(message.bytes, 4), 1);
  EXPECT_EQ(ReadAt<int32_t>(message.bytes, 8), 0);
  EXPECT_EQ(ReadAt<float>(message.bytes, 12), 0.25f);
  EXPECT_EQ(ReadAt<float>(message.bytes, 524), 0.5f);
  EXPECT_EQ(ReadAt<float>(message.bytes, 1032), -3.0f);
}

TEST(Sender, AFullRingDropsNewFramesAndATickDeliversAllInOrder)
{
  TestPlug plug(kAPIAAX);
  ISender<> sender;
  sender.DeliverFrames(plug);
  EXPECT_TRUE(plug.controlMessages.empty()) << "a tick with no waiting frames calls nothing";

  // The ring holds 64 frames, so the 65th push is refused. The refused frame is not delivered
  // later either.
  for (int i = 0; i < 65; ++i)
    EXPECT_EQ(sender.PushFrame(MakeFrame(i % 2, static_cast<float>(i), 0.0f)), i < 64);
  sender.DeliverFrames(plug);
  ASSERT_EQ(plug.controlMessages.size(), 64u);
  for (int i = 0; i < 64; ++i)
  {
    EXPECT_EQ(plug.controlMessages[i].ctrlTag, i % 2);
    EXPECT_EQ(ReadAt<float>(plug.controlMessages[i].bytes, 12), static_cast<float>(i));
  }

  // The ring was drained by the previous tick, so this tick adds no messages.
  sender.DeliverFrames(plug);
  EXPECT_EQ(plug.controlMessages.size(), 64u);
}

// PrepareFrame sees each frame just before delivery.
class ScalingSender : public ISender<>
{
public:
  void PrepareFrame(Frame& frame) override { frame.vals[0][0] *= 2.0f; }
};

TEST(Sender, PrepareFrameRunsBeforeDelivery)
{
  TestPlug plug(kAPIAAX);
  ScalingSender sender;
  sender.PushFrame(MakeFrame(0, 1.5f, 0.0f));
  sender.DeliverFrames(plug);
  ASSERT_EQ(plug.controlMessages.size(), 1u);
  EXPECT_EQ(ReadAt<float>(plug.controlMessages[0].bytes, 12), 3.0f);
}

TEST(Sender, BufferSenderStoresItsThresholdAsGain)
{
  // The threshold is stored as a gain, 10^(dB/20): −6 dB gives about 0.501187. At −100 dB and −180
  // dB, −1 marks that there is no threshold.
  const IBufferSender<> meter(-180.0, 128);
  EXPECT_EQ(meter.GetThreshold(), -1.0f) << "at or below the floor there is no threshold";
  EXPECT_EQ(meter.GetBufferSize(), 128);
  EXPECT_EQ(IBufferSender<>(-100.0, 128).GetThreshold(), -1.0f);
  EXPECT_NEAR(IBufferSender<>(-6.0, 128).GetThreshold(), 0.501187f, 1e-6f);
}

} // namespace
} // namespace iplug
