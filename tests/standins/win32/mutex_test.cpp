// Mutex objects of the Windows stand-in.
#include <windows.h>
#include <synchapi.h>
#include <handleapi.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Release before any wait fails with ERROR_NOT_OWNER. The creator then enters twice, which leaves
// a count of two. So exactly two releases succeed and a third fails, just as the first one did.
TEST(Win32Mutex, OwnershipIsRecursiveAndPerThread) {
  HANDLE mutex = CreateMutexA(nullptr, FALSE, nullptr);
  ASSERT_NE(mutex, nullptr);
  EXPECT_EQ(ReleaseMutex(mutex), FALSE);  // not owned yet
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
  EXPECT_EQ(WaitForSingleObject(mutex, INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(WaitForSingleObject(mutex, 0), static_cast<DWORD>(WAIT_OBJECT_0));  // the owner enters again

  DWORD otherWait = 0;
  BOOL otherRelease = TRUE;
  // The other thread writes its results into captured locals, and they are read only after join.
  // The join orders those writes before the checks.
  std::thread([&] {
    // This thread still holds both entries, so a non-owner's 10 ms wait must time out. Its release
    // must then fail because it never acquired the mutex.
    otherWait = WaitForSingleObject(mutex, 10);
    otherRelease = ReleaseMutex(mutex);
  }).join();
  EXPECT_EQ(otherWait, static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_EQ(otherRelease, FALSE);

  EXPECT_EQ(ReleaseMutex(mutex), TRUE);
  EXPECT_EQ(ReleaseMutex(mutex), TRUE);
  EXPECT_EQ(ReleaseMutex(mutex), FALSE);
  // After three releases the mutex is free. A zero-timeout wait from a new thread succeeds at
  // once, and that thread may release what it took.
  std::thread([&] {
    otherWait = WaitForSingleObject(mutex, 0);
    otherRelease = ReleaseMutex(mutex);
  }).join();
  EXPECT_EQ(otherWait, static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(otherRelease, TRUE);
  EXPECT_EQ(CloseHandle(mutex), TRUE);
}

TEST(Win32Mutex, HandlesAndNames) {
  EXPECT_EQ(CreateMutexA(nullptr, FALSE, "named"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  HANDLE owned = CreateMutexA(nullptr, TRUE, nullptr);
  EXPECT_EQ(ReleaseMutex(owned), TRUE);
  EXPECT_EQ(CloseHandle(owned), TRUE);
  EXPECT_EQ(CloseHandle(owned), FALSE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(WaitForSingleObject(owned, 0), static_cast<DWORD>(WAIT_FAILED));
  EXPECT_EQ(ReleaseMutex(nullptr), FALSE);
}

// Each of two threads takes and releases the mutex 2000 times. `inside` counts the threads inside
// the guarded block, so a fetch_add that sees a nonzero value means both were inside at once. The
// counter reaches 2 × 2000 = 4000 only if no increment was lost.
TEST(Win32Mutex, ExcludesOtherThreads) {
  HANDLE mutex = CreateMutexA(nullptr, FALSE, nullptr);
  int counter = 0;  // guarded by the mutex only
  std::atomic<bool> overlap{false};
  std::atomic<int> inside{0};
  auto work = [&] {
    for (int i = 0; i < 2000; ++i) {
      WaitForSingleObject(mutex, INFINITE);
      if (inside.fetch_add(1) != 0) overlap = true;
      ++counter;
      inside.fetch_sub(1);
      ReleaseMutex(mutex);
    }
  };
  std::thread a(work), b(work);
  a.join();
  b.join();
  EXPECT_FALSE(overlap.load());
  EXPECT_EQ(counter, 4000);
  CloseHandle(mutex);
}

}  // namespace
