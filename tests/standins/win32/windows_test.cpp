// Window classes and windows: creation and destruction messages, window
// values, subclassing, family and rectangles.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "MessageRecorder.h"

namespace {

using win32test::Ids;
using win32test::MessageRecorder;

// Tracks windows to destroy at the end; children are not kept because destroying their host takes
// them along.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { MessageRecorder::Get().Clear(); }
  void TearDown() override {
    MessageRecorder::Get().hook = nullptr;
    for (HWND window : mWindows) {
      // Checked with IsWindow because a test may already have destroyed the window.
      if (IsWindow(window)) DestroyWindow(window);
    }
  }
  HWND Keep(HWND window) {
    mWindows.push_back(window);
    return window;
  }
  std::vector<HWND> mWindows;
};

TEST_F(WindowTest, CreationSendsNcCreateAndCreateWithTheParameterBeforeReturning) {
  win32test::RegisterRecordingClass();
  int marker = 0;
  void* seen = nullptr;
  // Inspects the CREATESTRUCTW of WM_CREATE: lpCreateParams is the last argument of
  // CreateWindowExW, and cx, cy and style echo the call.
  MessageRecorder::Get().hook = [&](HWND hwnd, UINT message, WPARAM, LPARAM lParam, LRESULT&) {
    if (message == WM_CREATE) {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      seen = create->lpCreateParams;
      EXPECT_EQ(create->cx, 300);
      EXPECT_EQ(create->cy, 200);
      EXPECT_EQ(static_cast<DWORD>(create->style), static_cast<DWORD>(WS_POPUP));
      EXPECT_TRUE(IsWindow(hwnd));
    }
    return false;
  };
  const HWND window = Keep(CreateWindowExW(0, win32test::kRecordingClass, u"Title", WS_POPUP, 10, 20, 300, 200,
                                           nullptr, nullptr, GetModuleHandleW(nullptr), &marker));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(seen, &marker);
  // All four messages arrive before CreateWindowExW returns; WM_SIZE and WM_MOVE report the first
  // placement.
  EXPECT_EQ(Ids(MessageRecorder::Get().Of(window)),
            (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE}));
  WCHAR title[16] = {};
  // WM_GETTEXT answers the count of characters copied, without the terminator: 5 for "Title".
  EXPECT_EQ(SendMessageW(window, WM_GETTEXT, 16, reinterpret_cast<LPARAM>(title)), 5);
  EXPECT_EQ(std::u16string(title), u"Title");
}

TEST_F(WindowTest, CreateAnsweringMinusOneFailsAndDestroysTheWindow) {
  win32test::RegisterRecordingClass();
  // -1 is set for every message but claimed only for WM_CREATE; the rest go on to default
  // handling.
  MessageRecorder::Get().hook = [](HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
    result = -1;
    return message == WM_CREATE;
  };
  EXPECT_EQ(CreateWindowExW(0, win32test::kRecordingClass, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            GetModuleHandleW(nullptr), nullptr),
            nullptr);
  // No handle was returned, so Of(nullptr) reads the messages of every window; the failed window
  // still receives WM_DESTROY and WM_NCDESTROY.
  EXPECT_EQ(Ids(MessageRecorder::Get().Of(nullptr)),
            (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(WindowTest, CreationErrors) {
  win32test::RegisterRecordingClass();
  struct Case {
    const WCHAR* className;
    DWORD style;
    HWND parent;
    DWORD error;
  } cases[] = {
      {u"NoSuchClass", WS_POPUP, nullptr, ERROR_CANNOT_FIND_WND_CLASS},
      {win32test::kRecordingClass, WS_CHILD, nullptr, ERROR_TLW_WITH_WSCHILD},
      {win32test::kRecordingClass, WS_CHILD, reinterpret_cast<HWND>(0x4242), ERROR_INVALID_WINDOW_HANDLE},
  };
  // An unknown class, a child style with no parent, and a child whose parent handle names no
  // window each fail with their own error.
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(CreateWindowExW(0, c.className, u"", c.style, 0, 0, 1, 1, c.parent, nullptr, GetModuleHandleW(nullptr),
                              nullptr),
              nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
}

TEST_F(WindowTest, DestroyTellsTheParentFirstAndFinishesWithTheChildren) {
  const HWND host = win32test::MakeHostWindow();
  const HWND child = win32test::MakeChildWindow(host, 0, 0, 10, 10);
  const HWND grandchild = win32test::MakeChildWindow(child, 0, 0, 5, 5);
  MessageRecorder::Get().Clear();
  ASSERT_TRUE(DestroyWindow(host));
  std::vector<std::pair<HWND, UINT>> order;
  for (const auto& d : MessageRecorder::Get().Of(nullptr, {WM_DESTROY, WM_NCDESTROY})) order.emplace_back(d.hwnd, d.message);
  // WM_DESTROY goes from the parent down to the deepest child, and WM_NCDESTROY comes back up from
  // the deepest child to the parent.
  EXPECT_EQ(order, (std::vector<std::pair<HWND, UINT>>{{host, WM_DESTROY},
                                                       {child, WM_DESTROY},
                                                       {grandchild, WM_DESTROY},
                                                       {grandchild, WM_NCDESTROY},
                                                       {child, WM_NCDESTROY},
                                                       {host, WM_NCDESTROY}}));
  for (HWND window : {host, child, grandchild}) EXPECT_FALSE(IsWindow(window));
  SetLastError(0);
  // The handle is gone, so a second destroy fails.
  EXPECT_FALSE(DestroyWindow(host));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

// Hands every message to the default procedure, so windows of this class work without the
// recorder.
LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(WindowTest, AClassIsPerModuleInstanceAndStaysWhileItHasWindows) {
  // Two distinct instance values show that class names are kept apart per instance.
  const auto module = reinterpret_cast<HINSTANCE>(0x5000);
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = PlainProc;
  windowClass.hInstance = module;
  windowClass.lpszClassName = u"PerModule";
  ASSERT_NE(RegisterClassW(&windowClass), 0);
  SetLastError(0);
  // Registering the same name for the same instance a second time fails.
  EXPECT_EQ(RegisterClassW(&windowClass), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  // Another instance may register the same name.
  windowClass.hInstance = reinterpret_cast<HINSTANCE>(0x6000);
  ASSERT_NE(RegisterClassW(&windowClass), 0);
  // Unregistering takes the same pair of name and instance.
  EXPECT_TRUE(UnregisterClassW(u"PerModule", windowClass.hInstance));

  // The lower-case name still finds the class, because class names match without regard to case.
  const HWND window = CreateWindowExW(0, u"permodule", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, module, nullptr);
  ASSERT_NE(window, nullptr);
  SetLastError(0);
  // A class cannot be unregistered while any of its windows exists.
  EXPECT_FALSE(UnregisterClassW(u"PerModule", module));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_HAS_WINDOWS));
  DestroyWindow(window);
  EXPECT_TRUE(UnregisterClassW(u"PerModule", module));
  SetLastError(0);
  EXPECT_FALSE(UnregisterClassW(u"PerModule", module));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));
}

// Holds the procedure that Subclass replaced; it must be set before Subclass handles any message,
// because every message is forwarded to it.
WNDPROC gPrevious = nullptr;
LRESULT CALLBACK Subclass(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Adds 7 to the previous procedure's answer, so with the hook's 100 the send reads 107.
  if (message == WM_USER) return 7 + CallWindowProcW(gPrevious, hwnd, message, wParam, lParam);
  return CallWindowProcW(gPrevious, hwnd, message, wParam, lParam);
}

TEST_F(WindowTest, UserDataAndSubclassing) {
  const HWND window = Keep(win32test::MakeHostWindow());
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_USERDATA), 0);
  // SetWindowLongPtrW answers the old value, here the initial 0.
  EXPECT_EQ(SetWindowLongPtrW(window, GWLP_USERDATA, 0x1234), 0);
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_USERDATA), 0x1234);

  MessageRecorder::Get().hook = [](HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
    result = 100;
    return message == WM_USER;
  };
  gPrevious = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass)));
  // The host used the recorder's procedure, so the swap hands that one back.
  EXPECT_EQ(gPrevious, &MessageRecorder::RecordingProc);
  EXPECT_EQ(GetWindowLongPtrW(window, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&Subclass));
  EXPECT_EQ(SendMessageW(window, WM_USER, 0, 0), 107);
  // Putting gPrevious back removes the subclass, and the send then reads only the hook's 100.
  SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(gPrevious));
  EXPECT_EQ(SendMessageW(window, WM_USER, 0, 0), 100);
  EXPECT_EQ(GetWindowLongW(window, GWL_STYLE), static_cast<LONG>(WS_OVERLAPPEDWINDOW | WS_VISIBLE));
}

TEST_F(WindowTest, FamilyAndCoordinates) {
  const HWND host = Keep(win32test::MakeHostWindow(640, 480, 100, 50));
  const HWND child = win32test::MakeChildWindow(host, 20, 30, 200, 100);
  const HWND grandchild = win32test::MakeChildWindow(child, 5, 6, 50, 40);
  // A popup created under a child is owned by that child's top-level window.
  const HWND popup = Keep(CreateWindowExW(0, win32test::kRecordingClass, u"", WS_POPUP, 0, 0, 10, 10, grandchild,
                                          nullptr, GetModuleHandleW(nullptr), nullptr));
  EXPECT_EQ(GetParent(grandchild), child);
  EXPECT_EQ(GetParent(host), nullptr);
  EXPECT_EQ(GetParent(popup), host) << "a popup's parent is its owner, the top-level window";
  EXPECT_EQ(GetAncestor(grandchild, GA_ROOT), host);
  EXPECT_EQ(GetAncestor(grandchild, GA_PARENT), child);
  EXPECT_EQ(GetAncestor(host, GA_ROOT), host);
  EXPECT_EQ(GetWindow(host, GW_CHILD), child);
  EXPECT_EQ(GetWindow(grandchild, GW_CHILD), nullptr);
  const HWND sibling = win32test::MakeChildWindow(host, 0, 0, 10, 10);
  // A new child goes to the top of the order, so GW_CHILD now finds it.
  EXPECT_EQ(GetWindow(host, GW_CHILD), sibling) << "the child at the top";
  DestroyWindow(sibling);

  RECT rect{};
  ASSERT_TRUE(GetWindowRect(grandchild, &rect));
  // Offsets add up through the family: left 100 + 20 + 5 = 125 and top 50 + 30 + 6 = 86; the 50 by
  // 40 size then gives right 175 and bottom 126.
  EXPECT_EQ(rect.left, 125);
  EXPECT_EQ(rect.top, 86);
  EXPECT_EQ(rect.right, 175);
  EXPECT_EQ(rect.bottom, 126);
  // The client rectangle is relative to the window itself, so right and bottom hold the size.
  ASSERT_TRUE(GetClientRect(grandchild, &rect));
  EXPECT_EQ(rect.right, 50);
  EXPECT_EQ(rect.bottom, 40);
  POINT point{1, 2};
  ASSERT_TRUE(ClientToScreen(grandchild, &point));
  // (1, 2) in the grandchild's client area lands at 125 + 1 = 126 and 86 + 2 = 88.
  EXPECT_EQ(point.x, 126);
  EXPECT_EQ(point.y, 88);
  ASSERT_TRUE(ScreenToClient(child, &point));
  // The child sits at (120, 80) on screen, so the same point is (6, 8) in its client area.
  EXPECT_EQ(point.x, 6);
  EXPECT_EQ(point.y, 8);
}

TEST_F(WindowTest, SizeChangesSendWmSizeAndMovesWmMove) {
  const HWND host = Keep(win32test::MakeHostWindow());
  const HWND child = win32test::MakeChildWindow(host, 0, 0, 100, 50);
  MessageRecorder::Get().Clear();
  ASSERT_TRUE(SetWindowPos(child, nullptr, 0, 0, 120, 60, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE));
  // Repeats the same size, which must send no second WM_SIZE.
  ASSERT_TRUE(SetWindowPos(child, nullptr, 0, 0, 120, 60, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE));
  // Keeps the size and changes only the position, so only WM_MOVE follows.
  ASSERT_TRUE(MoveWindow(child, 7, 8, 120, 60, TRUE));
  const auto messages = MessageRecorder::Get().Of(child, {WM_SIZE, WM_MOVE});
  ASSERT_EQ(messages.size(), 2u) << "an unchanged size sends nothing";
  EXPECT_EQ(messages[0].message, static_cast<UINT>(WM_SIZE));
  EXPECT_EQ(messages[0].lParam, MAKELPARAM(120, 60));
  EXPECT_EQ(messages[1].message, static_cast<UINT>(WM_MOVE));
  EXPECT_EQ(messages[1].lParam, MAKELPARAM(7, 8));
  RECT rect{};
  GetWindowRect(child, &rect);
  RECT hostRect{};
  GetWindowRect(host, &hostRect);
  EXPECT_EQ(rect.left - hostRect.left, 7);
  EXPECT_EQ(rect.right - rect.left, 120);
}

TEST_F(WindowTest, SizesAreLimitedToWhatWmSizeCarries) {
  const HWND host = Keep(win32test::MakeHostWindow());
  // Asks for an x near the int limit, a width of 100000 and a negative height.
  const HWND child = win32test::MakeChildWindow(host, 0x7FFFFFF0, 0, 100000, -5);
  ASSERT_NE(child, nullptr);
  RECT rect{};
  GetClientRect(child, &rect);
  // The width is clamped to 0x7FFF, the largest positive signed 16-bit word that WM_SIZE carries,
  // and the negative height is clamped to 0.
  EXPECT_EQ(rect.right, 0x7FFF);
  EXPECT_EQ(rect.bottom, 0);
  ASSERT_TRUE(SetWindowPos(child, nullptr, 0, 0, 70000, 3, SWP_NOZORDER | SWP_NOMOVE));
  GetClientRect(child, &rect);
  // A width of 70000 is clamped the same way, while the height of 3 fits and stays.
  EXPECT_EQ(rect.right, 0x7FFF);
  EXPECT_EQ(rect.bottom, 3);
}

TEST_F(WindowTest, DefaultProcedureClosesAndHandsWheelsToTheParent) {
  const HWND host = Keep(win32test::MakeHostWindow());
  const HWND child = win32test::MakeChildWindow(host, 0, 0, 10, 10);
  MessageRecorder::Get().Clear();
  // The child's default procedure passes the unhandled wheel message to its parent, where the
  // recorder sees it once.
  SendMessageW(child, WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  EXPECT_EQ(MessageRecorder::Get().Of(host, {WM_MOUSEWHEEL}).size(), 1u);
  // Default handling of WM_CLOSE destroys the child only.
  SendMessageW(child, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(child));
  EXPECT_TRUE(IsWindow(host));
}

}  // namespace
