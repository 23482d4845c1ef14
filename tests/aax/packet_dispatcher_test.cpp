// The packet dispatcher and the owner-recording mutex under it.
#include "AAX_Errors.h"
#include "AAX_OwnerMutex.h"
#include "AAX_PacketDispatcher.h"
#include "AAX_VController.h"
#include "HostController.h"
#include "HostFixture.h"
#include "TestEffect.h"

#include <atomic>
#include <thread>

namespace
{

// Writes the packet's first byte and, once, dispatches again from inside.
class ReentrantHandler : public AAX_IPacketHandler
{
public:
  explicit ReentrantHandler(PacketDispatcher& dispatcher) : mDispatcher(dispatcher) {}
  AAX_Result Refresh(AAX_CParamID, AAX_CPacket& packet) override
  {
    packet.data[0] = 42;
    if (!mEntered.exchange(true))
      mDispatcher.Dispatch();
    return AAX_SUCCESS;
  }

private:
  PacketDispatcher& mDispatcher;
  std::atomic<bool> mEntered{false};
};

class Dispatcher : public HostFixture
{
};

TEST_F(Dispatcher, PostsMarkedPacketsAndReentersWithoutBlocking)
{
  AAX_VController controller(host.ControllerUnknown());
  PacketDispatcher dispatcher;
  dispatcher.Initialize(&controller);
  dispatcher.RegisterPacket("1", 25, 8, std::make_unique<ReentrantHandler>(dispatcher));
  EXPECT_EQ(dispatcher.Dispatch(), 0);
  EXPECT_TRUE(host.Controller().Packets().empty());
  EXPECT_EQ(dispatcher.SetDirty("2", true), 0);
  EXPECT_EQ(dispatcher.Dispatch(), 0);
  EXPECT_TRUE(host.Controller().Packets().empty());

  dispatcher.SetDirty("1", true);
  host.SetResult(-7);
  EXPECT_EQ(dispatcher.Dispatch(), -7);
  host.SetResult(0);
  const auto packets = host.Controller().Packets();
  ASSERT_EQ(packets.size(), 2u); // the inner dispatch posts the still-marked packet, then the outer one
  EXPECT_EQ(packets[0].first, 25);
  EXPECT_EQ(packets[0].second.size(), 8u);
  EXPECT_EQ(packets[0].second[0], 42);
}

TEST(OwnerMutex, ReentersForTheOwnerAndExcludesOthers)
{
  OwnerMutex mutex;
  ASSERT_TRUE(mutex.Valid());
  ASSERT_TRUE(mutex.Lock());
  EXPECT_FALSE(mutex.Lock()); // the owner does not wait, and does not take it twice
  std::atomic<bool> entered{false};
  std::thread other([&] {
    OwnerMutexGuard guard(&mutex);
    entered = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(entered.load());
  mutex.Unlock();
  other.join();
  EXPECT_TRUE(entered.load());
  mutex.Unlock(); // not the owner any more: nothing happens
  OwnerMutexGuard none(nullptr);
}

class ConcurrentUpdates : public HostFixture
{
};

TEST_F(ConcurrentUpdates, ChangeCountAndDispatchFromTwoThreads)
{
  auto* effect = new TestEffect;
  effect->AddRef();
  ASSERT_EQ(effect->Initialize(host.ControllerUnknown()), 0);
  std::thread updates([&] {
    for (int i = 0; i < 500; ++i)
      effect->UpdateParameterFromHost("1", (i % 10) / 10.0, 0);
  });
  // Every update changes the value (the default is 1.0 normalised, the first update 0.0),
  // so each one counts, however the postings interleave.
  int32_t changes = 0, seen = 0;
  for (int i = 0; i < 500; ++i)
  {
    effect->GetChangeCount(&changes);
    EXPECT_GE(changes, seen) << "the count never goes back";
    seen = changes;
    EXPECT_EQ(effect->PostStateCounter(), 0);
  }
  updates.join();
  effect->GetChangeCount(&changes);
  EXPECT_EQ(changes, 500);
  effect->Release();
}

} // namespace
