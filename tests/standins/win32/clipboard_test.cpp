// The clipboard and the global memory it holds.
#include <windows.h>

#include <win32_standin.h>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

using namespace win32standin;

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clearing the clipboard and the allocation-failure switch first means no test sees an owner,
    // data or failing GlobalAlloc left by an earlier one; the popup window's class is registered
    // without an instance, so TearDown unregisters it with a null instance too.
    ResetClipboard();
    SetGlobalAllocFails(false);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.lpszClassName = u"ClipboardTestWindow";
    RegisterClassW(&windowClass);
    mWindow = CreateWindowExW(0, u"ClipboardTestWindow", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                              nullptr);
  }
  void TearDown() override {
    ResetClipboard();
    DestroyWindow(mWindow);
    UnregisterClassW(u"ClipboardTestWindow", nullptr);
  }
  // A block holding the UTF-16 text.
  static HGLOBAL Text(const char16_t* text) {
    // The byte count includes the terminator. For u"copied" that is 6 + 1 = 7 units, or 14 bytes,
    // so a reader can treat the locked block as a terminated string.
    const SIZE_T bytes = (std::char_traits<char16_t>::length(text) + 1) * sizeof(char16_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(block), text, bytes);
    GlobalUnlock(block);
    return block;
  }
  HWND mWindow = nullptr;
};

// The live-block count is taken first so the test checks only its own allocation and not blocks
// held elsewhere.
TEST_F(ClipboardTest, GlobalBlocksAreZeroFilledAndFreedOnce) {
  const std::size_t live = LiveGlobalBlocks();
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 6);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 6u);
  const auto* bytes = static_cast<const unsigned char*>(GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::memcmp(bytes, "\0\0\0\0\0\0", 6), 0);
  EXPECT_EQ(GlobalLock(block), bytes);
  // The block was locked twice, at 304 and 307. The first unlock leaves one lock and answers TRUE;
  // the second drops the count to zero and answers FALSE.
  EXPECT_TRUE(GlobalUnlock(block));
  EXPECT_FALSE(GlobalUnlock(block));
  EXPECT_EQ(LiveGlobalBlocks(), live + 1);
  // A first free answers null. A second free of the same handle answers the handle itself, and
  // afterwards lock and size answer null and zero.
  EXPECT_EQ(GlobalFree(block), nullptr);
  EXPECT_EQ(GlobalFree(block), block);
  EXPECT_EQ(GlobalLock(block), nullptr);
  EXPECT_EQ(GlobalSize(block), 0u);
  // With the failure switch on, even a GHND request answers null and adds no block, so the count
  // at 318 is back where it started.
  SetGlobalAllocFails(true);
  EXPECT_EQ(GlobalAlloc(GHND, 4), nullptr);
  SetGlobalAllocFails(false);
  EXPECT_EQ(LiveGlobalBlocks(), live);
}

TEST_F(ClipboardTest, TheWindowThatEmptiesItOwnsItsData) {
  ASSERT_TRUE(OpenClipboard(mWindow));
  ASSERT_TRUE(EmptyClipboard());
  HGLOBAL block = Text(u"copied");
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), block);
  EXPECT_TRUE(CloseClipboard());
  EXPECT_EQ(GetClipboardOwner(), mWindow);
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_HDROP));
  // Reading needs the clipboard open, even though the format is reported as available.
  EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);  // not open

  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  ASSERT_EQ(data, block);
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(data))), u"copied");
  GlobalUnlock(data);
  EXPECT_TRUE(CloseClipboard());

  const std::size_t live = LiveGlobalBlocks();
  ASSERT_TRUE(OpenClipboard(mWindow));
  ASSERT_TRUE(EmptyClipboard());  // frees what the clipboard held
  CloseClipboard();
  EXPECT_EQ(LiveGlobalBlocks(), live - 1);
  const ClipboardRecord record = GetClipboardRecord();
  // The three opens are at 322, 332 and 340, and the two empties are at 323 and 341. The last open
  // named mWindow.
  EXPECT_EQ(record.opens, 3);
  EXPECT_EQ(record.empties, 2);
  EXPECT_EQ(record.lastOpenedFor, mWindow);
}

TEST_F(ClipboardTest, SettingNeedsAnOwnerThatEmptiedIt) {
  HGLOBAL block = Text(u"x");
  // Opened without a window, emptying leaves no owner and nothing can be set.
  ASSERT_TRUE(OpenClipboard(nullptr));
  // Its result is not checked. The test cares only that SetClipboardData is refused afterwards.
  EmptyClipboard();
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), nullptr);
  CloseClipboard();
  EXPECT_EQ(GetClipboardOwner(), nullptr);
  // Opened for a window but not emptied: refused too.
  ASSERT_TRUE(OpenClipboard(mWindow));
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), nullptr);
  CloseClipboard();
  // Not open at all.
  EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, block), nullptr);
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_FALSE(CloseClipboard());
  // The clipboard never accepted the block, so the test still owns it and frees it here.
  GlobalFree(block);
}

TEST_F(ClipboardTest, OneThreadAtATime) {
  ASSERT_TRUE(OpenClipboard(mWindow));
  EXPECT_TRUE(OpenClipboard(mWindow));  // the same thread may open it again
  bool otherOpened = true;
  std::thread([&] { otherOpened = OpenClipboard(nullptr) != FALSE; }).join();
  EXPECT_FALSE(otherOpened);
  // The clipboard was opened twice on this thread, yet one close lets the other thread open it. A
  // repeated open from the same thread therefore does not nest.
  CloseClipboard();
  std::thread([&] {
    otherOpened = OpenClipboard(nullptr) != FALSE;
    CloseClipboard();
  }).join();
  EXPECT_TRUE(otherOpened);
}

}  // namespace
