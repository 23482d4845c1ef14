// Thread objects: start, wait with and without a time limit, exit codes.
#include <windows.h>
#include <processthreadsapi.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// release holds the thread inside HoldThenExit until the test sets it; a nonzero seenId shows the
// thread has started and which id it saw for itself.
struct HeldThread {
  std::atomic<bool> release{false};
  std::atomic<DWORD> seenId{0};
};

DWORD WINAPI HoldThenExit(LPVOID parameter) {
  auto* run = static_cast<HeldThread*>(parameter);
  run->seenId = GetCurrentThreadId();
  // The atomic wait blocks while release is false and is woken by notify_all.
  run->release.wait(false);
  return 42;
}

TEST(Win32Thread, HandleIsSignalledWhenTheEntryReturns) {
  HeldThread run;
  DWORD id = 0;
  const HANDLE thread = CreateThread(nullptr, 0, HoldThenExit, &run, 0, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_NE(id, GetCurrentThreadId());
  // While the entry blocks, a 20 ms wait times out and the exit code reads STILL_ACTIVE.
  EXPECT_EQ(WaitForSingleObject(thread, 20), static_cast<DWORD>(WAIT_TIMEOUT));
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));

  run.release = true;
  run.release.notify_all();
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_EQ(run.seenId.load(), id);
  // The handle stays signalled after the thread ends, so a zero-time wait succeeds again.
  EXPECT_EQ(WaitForSingleObject(thread, 0), static_cast<DWORD>(WAIT_OBJECT_0)) << "an ended thread stays signalled";
  ASSERT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, 42u);
  EXPECT_TRUE(CloseHandle(thread));
  // After CloseHandle the handle names nothing, so waiting on it fails.
  EXPECT_EQ(WaitForSingleObject(thread, 0), static_cast<DWORD>(WAIT_FAILED));
}

TEST(Win32Thread, ClosingTheHandleLeavesTheThreadRunning) {
  // Static: the thread may still be finishing when the test returns.
  static HeldThread run;
  const HANDLE thread = CreateThread(nullptr, 0, HoldThenExit, &run, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  EXPECT_TRUE(CloseHandle(thread));
  while (run.seenId == 0) std::this_thread::yield();
  // The thread still runs and ends on its own.
  run.release = true;
  run.release.notify_all();
  SetLastError(0);
  // CREATE_SUSPENDED is refused with ERROR_INVALID_PARAMETER, and a null entry point is refused as
  // well.
  EXPECT_EQ(CreateThread(nullptr, 0, HoldThenExit, &run, CREATE_SUSPENDED, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
}

}  // namespace
