/*
 * Unit tests for the small containers and helpers: PtrList of heap pointers, the fixed-capacity
 * RingQueue, the ByteChunk byte buffer, and ParamSourceName. Each test checks ordering and
 * boundary behaviour, such as out-of-range indices, full queues, and reads and appends that go
 * past the data.
 */
#include "ByteChunk.h"
#include "IPlugStructs.h"
#include "ISender.h"
#include "PtrList.h"
#include "RingQueue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <thread>
#include <vector>

namespace
{

using iplug::ByteChunk;

// Each object logs its id into the shared vector when destroyed, so the test can see which items
// were deleted and in what order.
struct Counted
{
  explicit Counted(std::vector<int>& log, int id) : mLog(log), mId(id) {}
  ~Counted() { mLog.push_back(mId); }
  std::vector<int>& mLog;
  int mId;
};

TEST(PtrList, KeepsOrderRemovesAndDeletesLastFirst)
{
  std::vector<int> deleted;
  iplug::PtrList<Counted> list;
  for (int i = 0; i < 4; i++)
    ASSERT_NE(list.Add(new Counted(deleted, i)), nullptr);
  EXPECT_EQ(list.GetSize(), 4);
  EXPECT_EQ(list.Get(-1), nullptr);
  EXPECT_EQ(list.Get(4), nullptr);

  Counted* second = list.Get(1);
  EXPECT_EQ(list.Find(second), 1);
  // Remove takes the pointer out of the list without deleting it, so the test deletes it itself;
  // that is why 1 is logged first.
  list.Remove(1);
  EXPECT_EQ(list.GetSize(), 3);
  EXPECT_EQ(list.Get(1)->mId, 2);
  EXPECT_EQ(list.Find(second), -1);
  delete second;

  // DeleteAll destroys the remaining items from last to first, logging ids 3, 2 and 0.
  list.DeleteAll();
  EXPECT_EQ(deleted, (std::vector<int>{1, 3, 2, 0}));
  EXPECT_EQ(list.GetSize(), 0);
}

TEST(RingQueue, DropsWhenFullAndKeepsOrder)
{
  iplug::RingQueue<int, 4> ring;
  for (int i = 0; i < 4; i++)
    EXPECT_TRUE(ring.Push(i));
  // A RingQueue<int, 4> holds four items, so the fifth push is refused and the contents stay as
  // they were.
  EXPECT_FALSE(ring.Push(4));
  EXPECT_EQ(ring.ElementsAvailable(), 4u);

  int item = -1;
  ASSERT_TRUE(ring.Pop(item));
  EXPECT_EQ(item, 0);
  // One pop frees exactly one place, so one push succeeds and the next fails again.
  EXPECT_TRUE(ring.Push(5));
  EXPECT_FALSE(ring.Push(6));

  std::vector<int> rest;
  while (ring.Pop(item))
    rest.push_back(item);
  EXPECT_EQ(rest, (std::vector<int>{1, 2, 3, 5}));
  EXPECT_EQ(ring.ElementsAvailable(), 0u);
}

TEST(RingQueue, QueueBlocksHaveTheirSizes)
{
  EXPECT_EQ((iplug::RingQueue<iplug::ParamChange, 512>().BufferBytes()), 8208);
  EXPECT_EQ((iplug::RingQueue<iplug::MidiMessage, 32>().BufferBytes()), 264);
  EXPECT_EQ((iplug::RingQueue<iplug::SysexItem, 4>().BufferBytes()), 2600);
  EXPECT_EQ((iplug::RingQueue<iplug::SenderFrame, 64>().BufferBytes()), 67340);
}

TEST(RingQueue, OneProducerOneConsumerDeliverEverythingInOrder)
{
  constexpr int kItems = 200000;
  iplug::RingQueue<iplug::ParamChange, 64> ring;
  // The producer retries each push until it succeeds and the consumer spins on Pop. Even through a
  // 64-place queue, every item must arrive once and in order.
  std::thread producer([&] {
    for (int i = 0; i < kItems;)
      if (ring.Push({i, i * 0.5}))
        i++;
  });
  int expected = 0;
  iplug::ParamChange change;
  while (expected < kItems)
    if (ring.Pop(change))
    {
      ASSERT_EQ(change.paramIdx, expected);
      ASSERT_EQ(change.value, expected * 0.5);
      expected++;
    }
  producer.join();
}

TEST(ByteChunk, ValuesRoundTripLittleEndian)
{
  ByteChunk chunk;
  // PutValue returns the new size (4, then 4 + 8 = 12) and GetValue returns the position after the
  // value it read, so reads can be chained.
  EXPECT_EQ(chunk.PutValue(int32_t{0x01020304}), 4);
  EXPECT_EQ(chunk.PutValue(2.0), 12);
  const uint8_t intBytes[] = {4, 3, 2, 1};
  EXPECT_EQ(std::memcmp(chunk.GetData(), intBytes, 4), 0);

  int32_t i = 0;
  double d = 0;
  int32_t pos = chunk.GetValue(i, 0);
  pos = chunk.GetValue(d, pos);
  EXPECT_EQ(pos, 12);
  EXPECT_EQ(i, 0x01020304);
  EXPECT_EQ(d, 2.0);
  EXPECT_EQ(chunk.GetAllocated(), 4000);
}

TEST(ByteChunk, ReadsOutsideTheChunkFailCleanly)
{
  ByteChunk chunk;
  const std::vector<uint8_t> bytes(40, 7);
  chunk.Put(bytes.data(), 40);
  struct Case
  {
    int32_t n;
    int32_t position;
    int32_t answer;
  };
  // Get returns position + n on success or -1 on failure. Reading 8 at 32 ends exactly at 40,
  // while reading at 33 runs past the end. Zero bytes at the end succeed. Negative sizes, negative
  // positions and sums that overflow int32 all fail, and a failed read leaves the destination
  // untouched.
  const Case cases[] = {
    {8, 32, 40},
    {8, 33, -1},
    {0, 40, 40},
    {8, -8, -1},
    {-8, 16, -1},
    {8, std::numeric_limits<int32_t>::max() - 4, -1},
    {std::numeric_limits<int32_t>::max(), 8, -1},
    {8, -1, -1}, // a failed earlier read stops the chain
  };
  for (const Case& c : cases)
  {
    uint8_t destination[8] = {};
    EXPECT_EQ(chunk.Get(destination, c.n, c.position), c.answer) << c.n << " @" << c.position;
    if (c.answer < 0)
    {
      EXPECT_EQ(destination[0], 0);
    }
  }
}

TEST(ByteChunk, BadAppendsAppendNothing)
{
  ByteChunk chunk;
  const char text[] = "abcd";
  chunk.Put(text, 4);
  // A negative size, a null source or an oversized count appends nothing and returns the unchanged
  // size of 4.
  EXPECT_EQ(chunk.Put(text, -1), 4);
  EXPECT_EQ(chunk.Put(nullptr, 4), 4);
  EXPECT_EQ(chunk.Put(text, std::numeric_limits<int32_t>::max()), 4);
  // Appending from the chunk's own data doubles the contents correctly.
  EXPECT_EQ(chunk.Put(chunk.GetData(), 4), 8); // from itself
  EXPECT_EQ(std::memcmp(chunk.GetData(), "abcdabcd", 8), 0);
  chunk.Clear();
  EXPECT_EQ(chunk.Size(), 0);
}

TEST(ParamSource, Names)
{
  const char* const expected[] = {"Reset", "Host", "Preset", "UI", "Editor Delegate", "Recompile", "Unknown"};
  // Source values 0 to 6 map to these names, and any other value reads as "Unknown".
  for (int i = 0; i < 7; i++)
    EXPECT_STREQ(iplug::ParamSourceName(static_cast<iplug::ParamSource>(i)), expected[i]);
  EXPECT_STREQ(iplug::ParamSourceName(static_cast<iplug::ParamSource>(42)), "Unknown");
}

} // namespace
