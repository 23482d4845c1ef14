// The MIDI output queue grows on the audio thread without allocating: into spare room
// prepared off that thread, which the idle thread renews while messages are added.
#include "AllocationCounter.h"
#include "VST3/MidiOutputQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{

using varnook::testing::CountAllocations;

TEST(MidiOutputGrowth, GrowsByAStepIntoSpareRoomWithoutAllocating)
{
  iplug::MidiOutputQueue queue;
  int added = 0;
  EXPECT_EQ(CountAllocations([&] {
              for (int i = 0; i < 513; ++i)
                added += queue.Add({i, 0x90, 60, 1}) ? 1 : 0;
            }),
            0);
  EXPECT_EQ(added, 513) << "the 513th message grows the queue";
  EXPECT_EQ(queue.Capacity(), 1024);

  for (int i = 513; i < 1024; ++i)
    ASSERT_TRUE(queue.Add({i, 0x90, 60, 1}));
  EXPECT_FALSE(queue.Add({1024, 0x90, 60, 1})) << "no spare room until the idle thread prepares it";
  queue.ReserveGrowth();
  EXPECT_EQ(CountAllocations([&] { EXPECT_TRUE(queue.Add({1024, 0x90, 60, 1})); }), 0);
  EXPECT_EQ(queue.Capacity(), 1536);
  EXPECT_EQ(queue.Size(), 1025);
  for (int i = 0; i < 1025; ++i, queue.Remove())
    ASSERT_EQ(queue.Peek().offset, i);
}

// One thread adds and drains as a render does; another renews the spare room as the
// idle timer does. Every accepted message leaves once, in offset order.
TEST(MidiOutputGrowth, IdleThreadRenewsRoomWhileMessagesAreAdded)
{
  iplug::MidiOutputQueue queue;
  std::atomic<bool> done{false};
  std::thread idle([&] {
    while (!done.load())
    {
      queue.ReserveGrowth();
      std::this_thread::yield();
    }
  });
  int accepted = 0, drained = 0;
  for (int block = 0; block < 40; ++block)
  {
    const int count = 300 * (block % 7 + 1);
    for (int i = 0; i < count; ++i)
      accepted += queue.Add({count - i, 0x90, 60, 1}) ? 1 : 0;
    int last = -1;
    for (; !queue.Empty(); queue.Remove(), ++drained)
    {
      ASSERT_GE(queue.Peek().offset, last);
      last = queue.Peek().offset;
    }
    queue.Flush(64);
  }
  done = true;
  idle.join();
  EXPECT_EQ(drained, accepted);
  EXPECT_GE(queue.Capacity(), 1024) << "at least the growth the constructor prepared";
  EXPECT_LE(queue.Capacity(), 2560) << "never more than the largest block needs";
}

} // namespace
