// The coefficient queues: the lock-free ring, state-counter postings and private data.
#include "AAX_CAtomicQueue.h"
#include "AAX_Errors.h"
#include "AAX_CParameterValue.h"
#include "AAX_IParameterValue.h"
#include "HostController.h"
#include "HostFixture.h"
#include "IPlugAAX_Parameters.h"
#include "IPlugAAX_RenderInfo.h"
#include "TestEffect.h"

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{

// The queue stores pointers into items and never copies the ints. A null push is refused, so a
// null Pop or Peek can only mean the queue is empty.
TEST(AtomicQueue, FillsWrapsAndRefusesWhenFull)
{
  AAX_CAtomicQueue<int, 256> queue;
  // 258 items: 256 fill the ring, items[256] is the refused 257th push, and items[257] goes into
  // the slot freed by one pop.
  std::vector<int> items(258);
  EXPECT_EQ(queue.Peek(), nullptr);
  EXPECT_EQ(queue.Pop(), nullptr); // an empty pop leaves the queue usable
  EXPECT_EQ(queue.Push(nullptr), AAX_IContainer::eStatus_Unsupported);
  for (int i = 0; i < 256; ++i)
    ASSERT_EQ(queue.Push(&items[i]), AAX_IContainer::eStatus_Success) << i;
  // With all 256 slots taken, a push reports Overflow and items[256] never enters the queue.
  EXPECT_EQ(queue.Push(&items[256]), AAX_IContainer::eStatus_Overflow);
  EXPECT_EQ(queue.Peek(), &items[0]);
  EXPECT_EQ(queue.Pop(), &items[0]);
  // The freed slot takes items[257], which comes out after items[1] through items[255]. The ring
  // wraps and still keeps first-in, first-out order.
  EXPECT_EQ(queue.Push(&items[257]), AAX_IContainer::eStatus_Success);
  for (int i = 1; i < 256; ++i)
    ASSERT_EQ(queue.Pop(), &items[i]) << i;
  EXPECT_EQ(queue.Pop(), &items[257]);
  EXPECT_EQ(queue.Pop(), nullptr);
  queue.Push(&items[0]);
  // Clear drops the queued pointer without touching items, so the next Pop finds nothing.
  queue.Clear();
  EXPECT_EQ(queue.Pop(), nullptr);
}

// 2000 pushes through a 512-slot ring force both producers to hit Overflow and retry. Each item
// counts only once it is pushed with Success, so the consumer's loop ends only if all 2000 arrive.
// The final null Pop shows that no extra entry slipped in.
TEST(AtomicQueue, ProducersOnTwoThreadsOneConsumer)
{
  AAX_CAtomicQueue<int, 512> queue;
  std::vector<int> items(2000);
  std::atomic<int> pushed{0};
  auto produce = [&](int first) {
    for (int i = first; i < first + 1000; ++i)
      while (queue.Push(&items[i]) != AAX_IContainer::eStatus_Success)
        std::this_thread::yield();
    pushed.fetch_add(1000);
  };
  std::thread a(produce, 0), b(produce, 1000);
  int received = 0;
  while (received < 2000)
    if (queue.Pop())
      ++received;
    else
      std::this_thread::yield();
  a.join();
  b.join();
  EXPECT_EQ(pushed.load(), 2000);
  EXPECT_EQ(queue.Pop(), nullptr);
}

// The render only records how many synchronised values each block got, so a test can count
// deliveries without any audio.
class SyncedEffect : public iplug::AAX_CIPlugParameters
{
public:
  void RenderBlock(iplug::IPlugRenderInfo*, const iplug::SyncedValue* const*, int32_t count) override
  {
    renderedCounts.push_back(count);
  }
  std::vector<int32_t> renderedCounts;
  AAX_Result InitEffect() override
  {
    // Parameter "1" maps a normalised value linearly onto -20 to 0, with a default of 0.
    mParameterManager.Add(new AAX_CParameter<double>("1", AAX_CString("Threshold"), 0.0,
                                                     AAX_CLinearTaperDelegate<double, 1000>(-20.0, 0.0),
                                                     AAX_CNumberDisplayDelegate<double, 2, 0>(), true));
    return 0;
  }
};

class CoefficientQueues : public HostFixture
{
protected:
  // AddRef before Initialize gives the fixture its own reference, which TearDown releases.
  void SetUp() override
  {
    HostFixture::SetUp();
    effect = new SyncedEffect;
    effect->AddRef();
    ASSERT_EQ(effect->Initialize(host.ControllerUnknown()), 0);
  }
  void TearDown() override
  {
    effect->Release();
    HostFixture::TearDown();
  }
  SyncedEffect* effect = nullptr;
};

// Each post sends packet 25 with 8 bytes holding the counter's value before it is raised, so the
// values read back are 0, 1, 2.
TEST_F(CoefficientQueues, CounterPostsBeforeItsIncrement)
{
  for (int64_t expected = 0; expected < 3; ++expected)
  {
    EXPECT_EQ(effect->PostStateCounter(), 0);
    const auto packet = host.Controller().Packets().back();
    EXPECT_EQ(packet.first, 25);
    ASSERT_EQ(packet.second.size(), 8u);
    int64_t posted = -1;
    // memcpy reads the 8 bytes whatever the alignment of the packet's storage.
    std::memcpy(&posted, packet.second.data(), 8);
    EXPECT_EQ(posted, expected);
  }
  effect->UpdateParameterFromHost("1", 0.5, 0); // not synchronised: nothing queued
  effect->PostStateCounter();
  EXPECT_EQ(effect->mPendingLists.Peek(), nullptr);
  // The host's failure code passes straight back out of PostStateCounter.
  host.SetResult(-9);
  EXPECT_EQ(effect->PostStateCounter(), -9);
}

TEST_F(CoefficientQueues, SynchronisedChangesTravelAndAreFreed)
{
  // Only parameters registered here are collected into state lists.
  effect->AddSynchronizedParameter("1");
  effect->UpdateParameterFromHost("1", 0.5, 0);
  effect->UpdateParameterFromHost("1", 0.25, 0);
  effect->PostStateCounter();
  iplug::numberedStateList* list = effect->mPendingLists.Pop();
  ASSERT_NE(list, nullptr);
  // The list carries number 0, the counter value at the first post.
  EXPECT_EQ(list->number, 0);
  // Two updates before one post leave a single entry holding the later value.
  ASSERT_EQ(list->values.size(), 1u);
  double value = 0;
  EXPECT_STREQ(list->values.front()->identifier, "1");
  EXPECT_TRUE(list->values.front()->snapshot->AsType(&value));
  // 0.25 normalised on the -20 to 0 taper: -20 + 0.25 * 20 = -15.
  EXPECT_EQ(value, -15.0);

  // What the render does with a list: the values go one way, the emptied list the other.
  for (iplug::SyncedValue* synced : list->values)
    EXPECT_EQ(effect->mConsumedValues.Push(synced), AAX_IContainer::eStatus_Success);
  list->values.clear();
  EXPECT_EQ(effect->mConsumedLists.Push(list), AAX_IContainer::eStatus_Success);
  // FreeConsumedChanges drains both consumed queues and returns 0, so the next check finds
  // mConsumedValues empty.
  EXPECT_EQ(effect->FreeConsumedChanges(), 0);
  EXPECT_EQ(effect->mConsumedValues.Peek(), nullptr);

  // A list still pending at the end is freed with the object.
  effect->UpdateParameterFromHost("1", 0.75, 0);
  effect->PostStateCounter();
  EXPECT_NE(effect->mPendingLists.Peek(), nullptr);
}

// More than 128 due changes in one block: the first 128 are delivered, the rest are
// dropped with the array's own assertion texts under the parameters' source name.
TEST_F(CoefficientQueues, ABlockTakesAtMost128Changes)
{
  // Two pending lists of 100 values give 200 changes for one block.
  for (int list = 0; list < 2; ++list)
  {
    auto* pending = new iplug::numberedStateList;
    for (int i = 0; i < 100; ++i)
      pending->values.push_back(new iplug::SyncedValue("1", new AAX_CParameterValue<double>("1", -1.0)));
    ASSERT_EQ(effect->mPendingLists.Push(pending), AAX_IContainer::eStatus_Success);
  }
  // RenderCallback finds the effect through the private data, so it must hold the effect's
  // address.
  iplug::AAX_SIPlugPrivateData privateData{effect};
  int64_t posted = 0;
  iplug::IPlugRenderInfo info{};
  info.mPrivateData = &privateData;
  info.mCurrentStateNum = &posted;
  iplug::IPlugRenderInfo* const instances[] = {&info};
  // Calls made before the render are cleared, so the checks below see only the render's own calls.
  host.ClearCalls();
  iplug::AAX_CIPlugParameters::RenderCallback(instances, instances + 1);

  EXPECT_EQ(effect->renderedCounts, std::vector<int32_t>{128});
  std::vector<std::string> expected{"sCap >= mSize + (int64_t)inOther.size()"};
  // The first 100 fill the empty 128-slot array. Appending the second 100 at once fails the
  // capacity check a single time. They are then added one by one: 28 fit and 72 fail "sCap >
  // mSize", so 100 + 28 = 128 are delivered.
  expected.insert(expected.end(), 72, "sCap > mSize");
  EXPECT_EQ(host.Asserts(), expected);
  for (const aaxhost::HostCall& call : host.Calls())
    if (call.op == 6)
      EXPECT_EQ(call.detail.rfind("IPlugAAX_Parameters:", 0), 0u) << call.detail;
  // Both lists were taken off the pending queue, including the dropped values, and
  // FreeConsumedChanges then empties the consumed lists.
  EXPECT_EQ(effect->mPendingLists.Peek(), nullptr);
  EXPECT_EQ(effect->FreeConsumedChanges(), 0);
  EXPECT_EQ(effect->mConsumedLists.Peek(), nullptr);
}

// With 8 bytes no assertion fires, so the expected size is 8. For 16 bytes the address fills the
// first 8 and the rest is zeroed. For 4 bytes the size assertion fires and the field is zeroed
// instead.
TEST_F(CoefficientQueues, PrivateDataHoldsTheObject)
{
  const struct
  {
    uint32_t size;
    bool asserts;
    bool address;
  } cases[] = {{8, false, true}, {16, true, true}, {4, true, false}};
  for (const auto& c : cases)
  {
    // Four extra 0xAB bytes catch any write past the given size.
    std::vector<unsigned char> data(c.size + 4, 0xAB);
    const size_t asserts = host.Asserts().size();
    EXPECT_EQ(effect->SetPrivateData(23, data.data(), c.size), 0);
    EXPECT_EQ(host.Asserts().size(), asserts + (c.asserts ? 1 : 0)) << c.size;
    if (c.asserts)
    {
      EXPECT_EQ(host.Asserts().back(), "iDataSize == sizeof(AAX_SIPlugPrivateData)");
    }
    void* stored = nullptr;
    // For size 4 only four bytes are copied, so the upper half of stored keeps its null
    // initializer. nullptr then means those four bytes were zeroed.
    std::memcpy(&stored, data.data(), std::min<size_t>(c.size, 8));
    EXPECT_EQ(stored, c.address ? static_cast<void*>(effect) : nullptr) << c.size;
    for (uint32_t i = 8; i < c.size; ++i)
      EXPECT_EQ(data[i], 0);
    EXPECT_EQ(data[c.size], 0xAB); // nothing written past the field
  }
  EXPECT_EQ(effect->SetPrivateData(23, nullptr, 8), AAX_ERROR_NULL_ARGUMENT);
  unsigned char other[4] = {1, 2, 3, 4};
  // Another field id of 4 bytes also returns 0, and at least its last byte is zeroed.
  EXPECT_EQ(effect->SetPrivateData(3, other, 4), 0);
  EXPECT_EQ(other[3], 0);
}

} // namespace
