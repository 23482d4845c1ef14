// DPI per window, the version check, run-time lookups in the system
// libraries and the vertical-blank calls.
#include <windows.h>

#include <d3dkmthk.h>
#include <win32_standin.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "MessageRecorder.h"

namespace {

using namespace std::chrono_literals;
using win32test::MessageRecorder;

// Each test gets a 640 by 480 top-level window with one child; MessageRecorder is cleared first so
// only this test's messages are seen.
class SystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MessageRecorder::Get().Clear();
    mHost = win32test::MakeHostWindow(640, 480, 0, 0);
    mEditor = win32test::MakeChildWindow(mHost, 0, 0, 600, 350);
  }
  void TearDown() override {
    DestroyWindow(mHost);
    win32standin::SetSystemLibraryAvailable("user32.dll", true);
    win32standin::SetSystemFunctionAvailable("user32.dll", "GetDpiForWindow", true);
    win32standin::SetVerticalBlankSupport(win32standin::VerticalBlankSupport::Working);
    win32standin::SetWindowsVersion(10, 0, 19045, 0);
    win32standin::SetClockMode(win32standin::ClockMode::Real);
  }

  // Answers null when the library does not load, otherwise whatever GetProcAddress gives, cast to
  // the caller's function type.
  template <typename Function>
  static Function Lookup(const char* library, const char* name) {
    const HMODULE module = LoadLibraryA(library);
    return module ? reinterpret_cast<Function>(GetProcAddress(module, name)) : nullptr;
  }

  HWND mHost = nullptr;
  HWND mEditor = nullptr;
};

// DPI is held per top-level window: setting it through the child changes the host too, and the one
// WM_DPICHANGED goes to the host with the new DPI in both words of wParam.
TEST_F(SystemTest, ChildrenShareTheirTopLevelWindowsDpiAndAChangeIsAnnounced) {
  EXPECT_EQ(GetDpiForWindow(mEditor), 96u);
  win32standin::SetWindowDpi(mEditor, 144);
  EXPECT_EQ(GetDpiForWindow(mEditor), 144u);
  EXPECT_EQ(GetDpiForWindow(mHost), 144u);
  const auto changes = MessageRecorder::Get().Of(nullptr, {WM_DPICHANGED});
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].hwnd, mHost);
  EXPECT_EQ(changes[0].wParam, MAKEWPARAM(144, 144));
  // Setting the DPI the window already has sends no message.
  win32standin::SetWindowDpi(mHost, 144);
  EXPECT_EQ(MessageRecorder::Get().Of(nullptr, {WM_DPICHANGED}).size(), 1u) << "no change, no message";
  // A handle that names no window gets 0.
  EXPECT_EQ(GetDpiForWindow(reinterpret_cast<HWND>(0x99)), 0u);
}

// The host is 640 by 480 at 96 DPI, so at 120 DPI the suggested rectangle is 640*120/96 = 800 wide
// and 480*120/96 = 600 high.
TEST_F(SystemTest, SuggestedRectangleOfADpiChangeIsTheScaledWindow) {
  RECT suggested{};
  // Copies the RECT that lParam points to while the message is being handled.
  MessageRecorder::Get().hook = [&](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT&) {
    if (message == WM_DPICHANGED) suggested = *reinterpret_cast<const RECT*>(lParam);
    return false;
  };
  win32standin::SetWindowDpi(mHost, 120);
  // Cleared so the lambda, which captures a local by reference, cannot be called after this test
  // returns.
  MessageRecorder::Get().hook = nullptr;
  EXPECT_EQ(suggested.right - suggested.left, 800);
  EXPECT_EQ(suggested.bottom - suggested.top, 600);
}

TEST_F(SystemTest, FunctionsAreLookedUpInTheSystemLibrariesAndCanBeMissing) {
  using GetDpi = UINT(WINAPI*)(HWND);
  const auto getDpi = Lookup<GetDpi>("user32.dll", "GetDpiForWindow");
  ASSERT_NE(getDpi, nullptr);
  EXPECT_EQ(getDpi(mEditor), 96u);
  // A full path in wide characters, in another case and without the extension, yields the same
  // module handle as the short name.
  EXPECT_EQ(LoadLibraryW(u"C:\\Windows\\System32\\USER32"), LoadLibraryA("user32.dll"));
  EXPECT_EQ(Lookup<GetDpi>("user32.dll", "NoSuchFunction"), nullptr);
  EXPECT_EQ(LoadLibraryA("nosuch.dll"), nullptr);

  // With the function marked unavailable the library still loads but lookup fails with
  // ERROR_PROC_NOT_FOUND; with the library marked unavailable loading itself fails with
  // ERROR_MOD_NOT_FOUND. TearDown restores both.
  win32standin::SetSystemFunctionAvailable("user32.dll", "GetDpiForWindow", false);
  SetLastError(0);
  EXPECT_EQ(Lookup<GetDpi>("user32.dll", "GetDpiForWindow"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  win32standin::SetSystemLibraryAvailable("user32.dll", false);
  SetLastError(0);
  EXPECT_EQ(LoadLibraryA("user32.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  // Other libraries stay loadable, and FreeLibrary accepts the handle.
  EXPECT_TRUE(FreeLibrary(LoadLibraryA("gdi32.dll")));
}

TEST_F(SystemTest, OleFileDropsAndThreadPriorityAreKeptPerThreadAndWindow) {
  // A second OleInitialize on the same thread answers S_FALSE and still needs its own
  // OleUninitialize; only after both does the next call answer S_OK again.
  EXPECT_EQ(OleInitialize(nullptr), S_OK);
  EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
  OleUninitialize();
  OleUninitialize();
  EXPECT_EQ(OleInitialize(nullptr), S_OK);
  OleUninitialize();

  // DragAcceptFiles works by setting or clearing WS_EX_ACCEPTFILES in the window's extended style.
  DragAcceptFiles(mEditor, TRUE);
  EXPECT_NE(GetWindowLongW(mEditor, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
  DragAcceptFiles(mEditor, FALSE);
  EXPECT_EQ(GetWindowLongW(mEditor, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);

  // Priority belongs to the thread: a new thread starts at normal, 7 is refused, and this thread
  // is set back to normal so later tests do not run time-critical.
  ASSERT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL));
  EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_TIME_CRITICAL);
  std::thread([] { EXPECT_EQ(GetThreadPriority(GetCurrentThread()), THREAD_PRIORITY_NORMAL); }).join();
  EXPECT_FALSE(SetThreadPriority(GetCurrentThread(), 7));
  EXPECT_TRUE(SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL));
}

// The wanted version is 6.2 with service pack 0, all three fields compared under one condition;
// 6.3 passes greater-or-equal, 6.1 fails it, 10.0 fails equal, and each FALSE must leave
// ERROR_OLD_WIN_VERSION.
TEST_F(SystemTest, VersionChecksCompareMajorMinorAndServicePackAsOneVersion) {
  struct Case {
    DWORD major, minor, build;
    BYTE condition;
    BOOL result;
  } cases[] = {
      {10, 0, 19045, VER_GREATER_EQUAL, TRUE}, {6, 3, 9600, VER_GREATER_EQUAL, TRUE},
      {6, 2, 9200, VER_GREATER_EQUAL, TRUE},   {6, 1, 7601, VER_GREATER_EQUAL, FALSE},
      {6, 2, 9200, VER_EQUAL, TRUE},           {10, 0, 19045, VER_EQUAL, FALSE},
  };
  for (const Case& c : cases) {
    win32standin::SetWindowsVersion(c.major, c.minor, c.build, 0);
    OSVERSIONINFOEXW wanted{};
    wanted.dwOSVersionInfoSize = sizeof(wanted);
    wanted.dwMajorVersion = 6;
    wanted.dwMinorVersion = 2;
    ULONGLONG mask = 0;
    mask = VerSetConditionMask(mask, VER_MAJORVERSION, c.condition);
    mask = VerSetConditionMask(mask, VER_MINORVERSION, c.condition);
    mask = VerSetConditionMask(mask, VER_SERVICEPACKMAJOR, c.condition);
    // Cleared so a stale error cannot satisfy the ERROR_OLD_WIN_VERSION check.
    SetLastError(0);
    EXPECT_EQ(VerifyVersionInfoW(&wanted, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR, mask), c.result)
        << c.major << "." << c.minor << " condition " << int{c.condition};
    if (!c.result) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_OLD_WIN_VERSION));
    }
  }
}

// The three kernel display calls, as a program finds them.
struct Display {
  PFND3DKMT_OPENADAPTERFROMHDC open = nullptr;
  PFND3DKMT_CLOSEADAPTER close = nullptr;
  PFND3DKMT_WAITFORVERTICALBLANKEVENT wait = nullptr;

  // Looks the three calls up in gdi32.dll at run time; every field is overwritten on each call, so
  // a failed lookup leaves that field null, and it answers true only when all three were found.
  bool Find() {
    const HMODULE gdi = LoadLibraryA("gdi32.dll");
    open = reinterpret_cast<PFND3DKMT_OPENADAPTERFROMHDC>(GetProcAddress(gdi, "D3DKMTOpenAdapterFromHdc"));
    close = reinterpret_cast<PFND3DKMT_CLOSEADAPTER>(GetProcAddress(gdi, "D3DKMTCloseAdapter"));
    wait = reinterpret_cast<PFND3DKMT_WAITFORVERTICALBLANKEVENT>(GetProcAddress(gdi, "D3DKMTWaitForVerticalBlankEvent"));
    return open && close && wait;
  }
};

// Multiplies the performance counter by 100, taking each tick as 100 ns; it does not ask
// QueryPerformanceFrequency.
std::uint64_t ClockNanoseconds() {
  LARGE_INTEGER count;
  QueryPerformanceCounter(&count);
  return static_cast<std::uint64_t>(count.QuadPart) * 100;
}

// Frames are counted as nanoseconds * 60 / 1e9, so a wait ending at 20 ms lies in frame 1
// (20e6*60/1e9 = 1.2) and one ending at 35 ms in frame 2.
TEST_F(SystemTest, VerticalBlankWaitsEndOncePerSixtiethOfTheClock) {
  win32standin::SetClockMode(win32standin::ClockMode::Manual);
  Display display;
  ASSERT_TRUE(display.Find());
  D3DKMT_OPENADAPTERFROMHDC adapter{};
  adapter.hDc = GetDC(mEditor);
  ASSERT_EQ(display.open(&adapter), STATUS_SUCCESS);
  // The adapter stays open after the DC is released; only its handle and source id are used below.
  ReleaseDC(mEditor, adapter.hDc);

  // A thread waits for blanks while this one moves the clock in 1 ms steps.
  std::vector<std::uint64_t> blanks;
  std::atomic<int> count{0};
  // blanks is written only by this thread and read only after join; count is atomic because the
  // main loop polls it.
  std::thread waiter([&] {
    const D3DKMT_WAITFORVERTICALBLANKEVENT wait{adapter.hAdapter, 0, adapter.VidPnSourceId};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(display.wait(&wait), STATUS_SUCCESS);
      blanks.push_back(ClockNanoseconds());
      ++count;
    }
  });
  // The clock moves 1 ms per step and the short sleep lets the waiter stamp its blank before the
  // clock moves on, so each stamp falls in the frame where that wait ended.
  while (count < 3) {
    win32standin::AdvanceClock(1ms);
    std::this_thread::sleep_for(200us);
  }
  waiter.join();
  // Each wait ended in a later 1/60 s frame than the one before.
  for (std::size_t i = 1; i < blanks.size(); ++i) EXPECT_GT(blanks[i] * 60 / 1'000'000'000, blanks[i - 1] * 60 / 1'000'000'000);
  const D3DKMT_CLOSEADAPTER close{adapter.hAdapter};
  EXPECT_EQ(display.close(&close), STATUS_SUCCESS);
  // A closed adapter is forgotten, so closing it again gives STATUS_INVALID_PARAMETER.
  EXPECT_EQ(display.close(&close), STATUS_INVALID_PARAMETER);
}

// Two rounds end a pending wait in different ways, by closing the adapter from this thread or by
// switching support to OpenFails; either must make the wait fail.
TEST_F(SystemTest, AWaitEndsInAFailureWhenItsAdapterGoesAway) {
  win32standin::SetClockMode(win32standin::ClockMode::Manual);
  Display display;
  ASSERT_TRUE(display.Find());
  for (const bool displayLost : {false, true}) {
    win32standin::SetVerticalBlankSupport(win32standin::VerticalBlankSupport::Working);
    D3DKMT_OPENADAPTERFROMHDC adapter{GetDC(mEditor), 0, {}, 0};
    ASSERT_EQ(display.open(&adapter), STATUS_SUCCESS);
    NTSTATUS status = STATUS_SUCCESS;
    std::atomic<bool> started{false};
    std::thread waiter([&] {
      const D3DKMT_WAITFORVERTICALBLANKEVENT wait{adapter.hAdapter, 0, 0};
      // started only shows the thread is about to call wait; the manual clock is never advanced,
      // so no blank can end the wait and only the adapter going away can.
      started = true;
      status = display.wait(&wait);
    });
    while (!started) std::this_thread::yield();
    const D3DKMT_CLOSEADAPTER close{adapter.hAdapter};
    if (displayLost)
      win32standin::SetVerticalBlankSupport(win32standin::VerticalBlankSupport::OpenFails);
    else
      display.close(&close);
    waiter.join();
    EXPECT_NE(status, STATUS_SUCCESS);
    // When the display was lost the adapter is still open and closes normally.
    if (displayLost) {
      EXPECT_EQ(display.close(&close), STATUS_SUCCESS);
    }
  }
  // Support is still OpenFails from the last round, so opening fails with STATUS_UNSUCCESSFUL; a
  // handle that is not a device context gives STATUS_INVALID_PARAMETER.
  D3DKMT_OPENADAPTERFROMHDC adapter{GetDC(mEditor), 0, {}, 0};
  EXPECT_EQ(display.open(&adapter), STATUS_UNSUCCESSFUL);
  adapter.hDc = reinterpret_cast<HDC>(0x42);
  EXPECT_EQ(display.open(&adapter), STATUS_INVALID_PARAMETER);
}

// With support Absent, Find fails and leaves the fields null; once support is restored a second
// Find on the same object fills them again.
TEST_F(SystemTest, VerticalBlankCallsCanBeAbsent) {
  win32standin::SetVerticalBlankSupport(win32standin::VerticalBlankSupport::Absent);
  Display display;
  EXPECT_FALSE(display.Find());
  EXPECT_EQ(display.open, nullptr);
  win32standin::SetVerticalBlankSupport(win32standin::VerticalBlankSupport::Working);
  EXPECT_TRUE(display.Find());
}

// Under the real clock, two blanks in a row must span at least one 1/60 s frame boundary.
TEST_F(SystemTest, VerticalBlankWaitFollowsTheRealClock) {
  Display display;
  ASSERT_TRUE(display.Find());
  D3DKMT_OPENADAPTERFROMHDC adapter{GetDC(mEditor), 0, {}, 0};
  ASSERT_EQ(display.open(&adapter), STATUS_SUCCESS);
  const D3DKMT_WAITFORVERTICALBLANKEVENT wait{adapter.hAdapter, 0, 0};
  const std::uint64_t before = ClockNanoseconds();
  EXPECT_EQ(display.wait(&wait), STATUS_SUCCESS);
  EXPECT_EQ(display.wait(&wait), STATUS_SUCCESS);
  EXPECT_GT(ClockNanoseconds() * 60 / 1'000'000'000, before * 60 / 1'000'000'000);
  const D3DKMT_CLOSEADAPTER close{adapter.hAdapter};
  display.close(&close);
}

// A Frozen display opens but never produces a blank.
TEST_F(SystemTest, AFrozenDisplaysWaitEndsOnlyWhenAnotherThreadClosesItsAdapter) {
  Display display;
  ASSERT_TRUE(display.Find());
  win32standin::SetVerticalBlankSupport(win32standin::VerticalBlankSupport::Frozen);
  D3DKMT_OPENADAPTERFROMHDC adapter{GetDC(mEditor), 0, {}, 0};
  ASSERT_EQ(display.open(&adapter), STATUS_SUCCESS);
  std::atomic<bool> ended{false};
  NTSTATUS status = STATUS_SUCCESS;
  std::thread waiter([&] {
    const D3DKMT_WAITFORVERTICALBLANKEVENT wait{adapter.hAdapter, 0, 0};
    status = display.wait(&wait);
    ended = true;
  });
  // Six blanks' time passes without one.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(ended);
  const D3DKMT_CLOSEADAPTER close{adapter.hAdapter};
  // Closing the adapter from this thread ends the wait with a failure status.
  EXPECT_EQ(display.close(&close), STATUS_SUCCESS);
  waiter.join();
  EXPECT_NE(status, STATUS_SUCCESS);
  // Also restored in TearDown.
  win32standin::SetVerticalBlankSupport(win32standin::VerticalBlankSupport::Working);
}

}  // namespace
