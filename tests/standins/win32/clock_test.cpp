// The one clock behind tick counts and the performance counter.
#include <windows.h>

#include <win32_standin.h>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// Every test of this fixture runs on the manual clock, and TearDown puts the real clock back so
// tests outside it, such as RealClock, find the Real mode.
class ManualClockTest : public ::testing::Test {
 protected:
  void SetUp() override { win32standin::SetClockMode(win32standin::ClockMode::Manual); }
  void TearDown() override { win32standin::SetClockMode(win32standin::ClockMode::Real); }

  static LONGLONG Counter() {
    LARGE_INTEGER value;
    QueryPerformanceCounter(&value);
    return value.QuadPart;
  }
};

TEST_F(ManualClockTest, AllReadingsStandStillAndAdvanceTogether) {
  const ULONGLONG ticks = GetTickCount64();
  const LONGLONG counts = Counter();
  EXPECT_EQ(GetTickCount64(), ticks);
  EXPECT_EQ(Counter(), counts);

  LARGE_INTEGER frequency;
  ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
  // At 10,000,000 counts a second, 1500 ms must move the counter by 15,000,000.
  EXPECT_EQ(frequency.QuadPart, 10'000'000);

  win32standin::AdvanceClock(1500ms);
  EXPECT_EQ(GetTickCount64(), ticks + 1500);
  EXPECT_EQ(Counter(), counts + 15'000'000);
  // GetTickCount is the 64-bit reading cut to 32 bits.
  EXPECT_EQ(GetTickCount(), static_cast<DWORD>(ticks + 1500));
  // A negative advance leaves the clock where it was, so readings never go back.
  win32standin::AdvanceClock(-5s);
  EXPECT_EQ(GetTickCount64(), ticks + 1500);
}

TEST_F(ManualClockTest, TickCountWrapsAfterTwoToThe32Milliseconds) {
  const ULONGLONG start = GetTickCount64();
  const DWORD before = GetTickCount();
  // After 2^32 + 7 ms, the 64-bit reading moves by the whole amount. The 32-bit reading moves by
  // only 7 because the 2^32 part falls off.
  win32standin::AdvanceClock(std::chrono::milliseconds(0x1'0000'0000LL + 7));
  EXPECT_EQ(GetTickCount64(), start + 0x1'0000'0000ULL + 7);
  EXPECT_EQ(GetTickCount(), static_cast<DWORD>(before + 7));
}

TEST_F(ManualClockTest, ReturningToTheRealClockNeverGoesBack) {
  // The manual clock is pushed about 400 days ahead, past any real reading, so the test shows that
  // returning to Real keeps the higher value.
  win32standin::AdvanceClock(std::chrono::hours(24 * 400));
  const ULONGLONG manual = GetTickCount64();
  win32standin::SetClockMode(win32standin::ClockMode::Real);
  EXPECT_EQ(win32standin::GetClockMode(), win32standin::ClockMode::Real);
  EXPECT_GE(GetTickCount64(), manual);
}

TEST(RealClock, NeverRunsBackwards) {
  // This test has no fixture, so it relies on the manual-clock fixture's TearDown having restored
  // Real.
  ASSERT_EQ(win32standin::GetClockMode(), win32standin::ClockMode::Real);
  LARGE_INTEGER previous;
  QueryPerformanceCounter(&previous);
  for (int i = 0; i < 10000; ++i) {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    ASSERT_GE(now.QuadPart, previous.QuadPart);
    previous = now;
  }
  // A null output pointer makes both queries answer FALSE.
  EXPECT_FALSE(QueryPerformanceCounter(nullptr));
  EXPECT_FALSE(QueryPerformanceFrequency(nullptr));
}

}  // namespace
