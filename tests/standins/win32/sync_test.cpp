// Critical sections, one-time initialisation, thread ids and last errors.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

class CriticalSectionTest : public ::testing::Test {
 protected:
  // Each test gets a freshly initialised section, and it is deleted after the test so no section
  // outlives its fixture.
  void SetUp() override { InitializeCriticalSection(&mSection); }
  void TearDown() override { DeleteCriticalSection(&mSection); }

  // Whether another thread could take the section right now.
  bool FreeForOtherThread() {
    BOOL taken = FALSE;
    std::thread([&] {
      taken = TryEnterCriticalSection(&mSection);
      if (taken) LeaveCriticalSection(&mSection);
    }).join();
    return taken;
  }

  CRITICAL_SECTION mSection;
};

// The owner holds three levels here (Enter, TryEnter, Enter); leaving two still keeps the section
// owned, and only the third Leave frees it for another thread.
TEST_F(CriticalSectionTest, OwnerEntersAgainAndOthersWaitUntilEveryLevelIsLeft) {
  EnterCriticalSection(&mSection);
  ASSERT_TRUE(TryEnterCriticalSection(&mSection));
  EnterCriticalSection(&mSection);
  EXPECT_FALSE(FreeForOtherThread());
  LeaveCriticalSection(&mSection);
  LeaveCriticalSection(&mSection);
  EXPECT_FALSE(FreeForOtherThread());
  LeaveCriticalSection(&mSection);
  EXPECT_TRUE(FreeForOtherThread());
}

// Four threads each add 20000 under the section, so the total is 80000 only if no increment is
// lost to an unguarded race.
TEST_F(CriticalSectionTest, SerialisesUpdatesFromManyThreads) {
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        EnterCriticalSection(&mSection);
        ++counter;
        LeaveCriticalSection(&mSection);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(counter, 80000);
}

TEST(CriticalSection, SpinCountVariantGivesAWorkingSection) {
  CRITICAL_SECTION section;
  // The spin count changes only how a waiter waits; the section must still let its owner enter
  // again and need one Leave per entry.
  ASSERT_TRUE(InitializeCriticalSectionAndSpinCount(&section, 4000));
  EnterCriticalSection(&section);
  EXPECT_TRUE(TryEnterCriticalSection(&section));
  LeaveCriticalSection(&section);
  LeaveCriticalSection(&section);
  DeleteCriticalSection(&section);
}

// Shared between a test and InitProbe: calls counts callback runs, succeed picks the callback's
// return value, and payload's address is the context it hands back.
struct OnceProbe {
  std::atomic<int> calls{0};
  std::atomic<bool> succeed{true};
  int payload = 0;
};

BOOL CALLBACK InitProbe(PINIT_ONCE, PVOID parameter, PVOID* context) {
  auto* probe = static_cast<OnceProbe*>(parameter);
  ++probe->calls;
  // Yielding inside the callback gives other threads time to reach InitOnceExecuteOnce while the
  // first is still initialising, so they must wait rather than run it too.
  std::this_thread::yield();
  *context = &probe->payload;
  return probe->succeed ? TRUE : FALSE;
}

// Succeeds but hands back a context with its low bits set, which InitOnceExecuteOnce is expected
// to reject.
BOOL CALLBACK InitWithReservedBits(PINIT_ONCE, PVOID, PVOID* context) {
  *context = reinterpret_cast<PVOID>(std::uintptr_t{0x1001});
  return TRUE;
}

// Eight threads race on one statically initialised INIT_ONCE; one callback run is allowed, yet
// every caller, including those that only waited, must get the payload address as its context.
TEST(InitOnce, RunsOnceAcrossThreadsAndHandsEveryCallerTheContext) {
  INIT_ONCE once = INIT_ONCE_STATIC_INIT;
  OnceProbe probe;
  std::vector<std::thread> threads;
  std::atomic<int> sawContext{0};
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      PVOID context = nullptr;
      if (InitOnceExecuteOnce(&once, InitProbe, &probe, &context) && context == &probe.payload) ++sawContext;
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(sawContext, 8);
}

// A FALSE return leaves the INIT_ONCE uninitialised, so the second call runs the callback again;
// once that succeeds the third call does not, giving two calls in all.
TEST(InitOnce, FailedInitialisationIsTriedAgainByTheNextCaller) {
  INIT_ONCE once;
  InitOnceInitialize(&once);
  OnceProbe probe;
  probe.succeed = false;
  EXPECT_FALSE(InitOnceExecuteOnce(&once, InitProbe, &probe, nullptr));
  probe.succeed = true;
  EXPECT_TRUE(InitOnceExecuteOnce(&once, InitProbe, &probe, nullptr));
  EXPECT_TRUE(InitOnceExecuteOnce(&once, InitProbe, &probe, nullptr));
  EXPECT_EQ(probe.calls, 2);
}

TEST(InitOnce, ContextUsingReservedBitsFails) {
  INIT_ONCE once = INIT_ONCE_STATIC_INIT;
  // Cleared first so the expected error can only come from this call.
  SetLastError(0);
  EXPECT_FALSE(InitOnceExecuteOnce(&once, InitWithReservedBits, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(Threads, IdsAreStablePerThreadAndDistinctBetweenThreads) {
  const DWORD mine = GetCurrentThreadId();
  EXPECT_NE(mine, 0u);
  EXPECT_EQ(GetCurrentThreadId(), mine);
  DWORD other = 0;
  std::thread([&] { other = GetCurrentThreadId(); }).join();
  EXPECT_NE(other, 0u);
  EXPECT_NE(other, mine);
}

TEST(Threads, LastErrorBelongsToEachThread) {
  SetLastError(ERROR_MOD_NOT_FOUND);
  // Starts at 1, not 0, so the check proves the new thread read and stored ERROR_SUCCESS rather
  // than leaving the value untouched.
  DWORD seenByOther = 1;
  std::thread([&] {
    seenByOther = GetLastError();
    SetLastError(ERROR_INVALID_PARAMETER);
  }).join();
  // A new thread starts with no error, and its own SetLastError does not reach this thread's
  // value.
  EXPECT_EQ(seenByOther, static_cast<DWORD>(ERROR_SUCCESS));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

}  // namespace
