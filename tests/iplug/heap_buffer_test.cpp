/*
 * Checks the growable byte block behind HeapBuffer through its public calls. It covers how large a
 * block Resize reserves for a given granularity and size, and when a smaller request gives memory
 * back. It also covers how negative and oversized requests are answered, and that growth and
 * Assign keep or copy the bytes. Each test builds fresh buffers, so no state is shared between
 * tests.
 */
#include "HeapBuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

using iplug::HeapBuffer;

namespace
{

// One row of the growth table: the granularity passed to the constructor, the size asked of a
// fresh buffer, and the block size GetAllocated must then report.
struct GrowthCase
{
  int32_t granularity;
  int32_t size;
  int32_t allocated;
};

class HeapBufferGrowth : public testing::TestWithParam<GrowthCase>
{
};

TEST_P(HeapBufferGrowth, FirstBlockFollowsTheGrowthRule)
{
  const GrowthCase c = GetParam();
  HeapBuffer buffer(c.granularity);
  ASSERT_NE(buffer.Resize(c.size), nullptr);
  EXPECT_EQ(buffer.GetSize(), c.size);
  EXPECT_EQ(buffer.GetAllocated(), c.allocated);
}

// For granularity 128 the two rows trace the rule: 1 byte gets 1 + 128 = 129, and 1000 bytes get
// 1000 + 500 = 1500.
INSTANTIATE_TEST_SUITE_P(Sizes, HeapBufferGrowth,
                         testing::Values(GrowthCase{4096, 8, 4000},        // page-rounded, room kept for the heap
                                         GrowthCase{4096, 8208, 12192},    // the parameter queue's block
                                         GrowthCase{4096, 20000, 24480},   // half the size again, page-rounded
                                         GrowthCase{128, 1, 129},          // granularity step
                                         GrowthCase{128, 1000, 1500}),     // half the size again
                         [](const testing::TestParamInfo<GrowthCase>& info) {
                           // Builds names such as granularity128_size1000, so a failing row can be
                           // told apart in the test output.
                           return "granularity" + std::to_string(info.param.granularity) + "_size" +
                                  std::to_string(info.param.size);
                         });

TEST(HeapBuffer, ShrinksOnlyBelowTheThresholdWhenAllowed)
{
  // 667 + 333 = 1000 bytes allocated, then 100 in use.
  HeapBuffer big(128);
  big.Resize(667);
  // Shrinking with false keeps the 1000-byte block, so the next call starts from a known
  // allocation.
  big.Resize(100, false);
  ASSERT_EQ(big.GetAllocated(), 1000);
  big.Resize(90, true); // threshold max(1, min(500, 488)) = 488
  // The new block is 90 + 128 = 218, the same granularity step a fresh small request gets.
  EXPECT_EQ(big.GetAllocated(), 218);
  EXPECT_EQ(big.GetSize(), 90);

  // 72 + 128 = 200 bytes allocated: the threshold is 1, the block stays.
  HeapBuffer small(128);
  small.Resize(72);
  small.Resize(100, false);
  ASSERT_EQ(small.GetAllocated(), 200);
  // 90 is not below a threshold of 1, so nothing is freed.
  small.Resize(90, true);
  EXPECT_EQ(small.GetAllocated(), 200);

  HeapBuffer kept(128);
  kept.Resize(667);
  // Without the shrink flag, even a drop to 5 bytes keeps the whole block.
  kept.Resize(5, false);
  EXPECT_EQ(kept.GetAllocated(), 1000);
}

TEST(HeapBuffer, NegativeSizeActsAsZero)
{
  HeapBuffer kept(128);
  kept.Resize(10);
  // A negative size is treated as 0: the call answers null and the size reads 0, but the block
  // itself stays because the flag is false.
  EXPECT_EQ(kept.Resize(-5, false), nullptr);
  EXPECT_EQ(kept.GetSize(), 0);
  EXPECT_NE(kept.Get(), nullptr);

  HeapBuffer freed(128);
  freed.Resize(10);
  // With the flag, the same request frees the block, leaving a null pointer and 0 allocated.
  EXPECT_EQ(freed.Resize(-5, true), nullptr);
  EXPECT_EQ(freed.Get(), nullptr);
  EXPECT_EQ(freed.GetAllocated(), 0);
}

TEST(HeapBuffer, GrowthKeepsContents)
{
  HeapBuffer buffer(128);
  uint8_t* data = buffer.Resize(100);
  for (int i = 0; i < 100; i++)
    data[i] = static_cast<uint8_t>(i);
  // The pointer is taken again after growing because the block may move; only the returned pointer
  // is read.
  data = buffer.Resize(5000);
  for (int i = 0; i < 100; i++)
    ASSERT_EQ(data[i], i);
}

TEST(HeapBuffer, AnOversizedRequestAnswersNullAndLeavesTheBuffer)
{
  struct Case
  {
    int32_t granularity;
    int32_t size;
  };
  // The last size fits in 32 bits but its block does not: a 30330 x 17693
  // pixel surface with its 40-byte header.
  for (const Case c : {Case{128, std::numeric_limits<int32_t>::max()}, Case{4096, std::numeric_limits<int32_t>::max()},
                       Case{4096, 30330 * 17693 * 4 + 40}})
  {
    HeapBuffer buffer(c.granularity);
    uint8_t* data = buffer.Resize(3);
    std::memcpy(data, "abc", 3);
    const int32_t allocated = buffer.GetAllocated();
    // A failed Resize answers null, yet the old pointer, size, allocation and first three bytes
    // must all be unchanged.
    EXPECT_EQ(buffer.Resize(c.size), nullptr) << c.size;
    EXPECT_EQ(buffer.Get(), data);
    EXPECT_EQ(buffer.GetSize(), 3);
    EXPECT_EQ(buffer.GetAllocated(), allocated);
    EXPECT_EQ(std::memcmp(buffer.Get(), "abc", 3), 0);
  }
}

TEST(HeapBuffer, AssignCopiesTheOthersBytes)
{
  HeapBuffer source(128);
  std::memcpy(source.Resize(4), "wxyz", 4);
  HeapBuffer copy(4096);
  // The target first holds a 9000-byte block, so the test shows Assign takes the source's size,
  // not its own.
  copy.Resize(9000);
  copy.Assign(source);
  ASSERT_EQ(copy.GetSize(), 4);
  EXPECT_EQ(std::memcmp(copy.Get(), "wxyz", 4), 0);

  HeapBuffer empty(128);
  // Assigning from a buffer that never allocated leaves the copy with size 0 and no block.
  copy.Assign(empty);
  EXPECT_EQ(copy.GetSize(), 0);
  EXPECT_EQ(copy.Get(), nullptr);
}

} // namespace
