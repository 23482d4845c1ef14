// Input: focus and capture, the cursor, keys, mouse tracking, touch and tooltips.
#include <windows.h>

#include <commctrl.h>
#include <win32_standin.h>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "MessageRecorder.h"

namespace {

using namespace std::chrono_literals;
using win32test::Ids;
using win32test::MessageRecorder;

// The sizes callers pass in cbSize fields.
static_assert(sizeof(TRACKMOUSEEVENT) == 24);
static_assert(sizeof(TOUCHINPUT) == 48);
static_assert(TTTOOLINFOW_V2_SIZE == 64);

// Each test gets a host window with two child windows, mFirst and mSecond. The recorder is cleared
// only after the creation messages are pumped, so a test sees just the messages its own calls
// cause.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mHost = win32test::MakeHostWindow(640, 480, 100, 50);
    mFirst = win32test::MakeChildWindow(mHost, 0, 0, 200, 100);
    mSecond = win32test::MakeChildWindow(mHost, 300, 0, 200, 100);
    win32standin::PumpMessages();
    MessageRecorder::Get().Clear();
  }
  // Restores the shared settings these tests change, so that a failing test does not carry them
  // into the next one: the recorder hook, key states, keyboard layout, cursor movability and clock
  // mode.
  void TearDown() override {
    // Cleared before any window is destroyed because a test's hook lambda may capture that test's
    // locals, which no longer exist once TearDown runs.
    MessageRecorder::Get().hook = nullptr;
    DestroyWindow(mHost);
    win32standin::ResetKeyboard();
    win32standin::SetKeyboardLayout(win32standin::KeyboardLayout::US);
    win32standin::SetCursorMovable(true);
    win32standin::SetClockMode(win32standin::ClockMode::Real);
  }
  HWND mHost = nullptr;
  HWND mFirst = nullptr;
  HWND mSecond = nullptr;
};

// SetFocus answers the window that held focus before, so the first call answers nullptr and the
// second answers mFirst.
TEST_F(InputTest, FocusMovesWithKillFocusToTheOldWindowFirst) {
  EXPECT_EQ(SetFocus(mFirst), nullptr);
  EXPECT_EQ(SetFocus(mSecond), mFirst);
  EXPECT_EQ(GetFocus(), mSecond);
  // A null window makes Of match messages sent to any window, which is why the three entries below
  // can name different hwnds.
  const auto messages = MessageRecorder::Get().Of(nullptr, {WM_SETFOCUS, WM_KILLFOCUS});
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].hwnd, mFirst);
  EXPECT_EQ(messages[0].message, static_cast<UINT>(WM_SETFOCUS));
  EXPECT_EQ(messages[1].hwnd, mFirst);
  EXPECT_EQ(messages[1].message, static_cast<UINT>(WM_KILLFOCUS));
  // WM_KILLFOCUS names the window gaining focus in wParam, and the later WM_SETFOCUS names the
  // window that lost it.
  EXPECT_EQ(messages[1].wParam, reinterpret_cast<WPARAM>(mSecond));
  EXPECT_EQ(messages[2].hwnd, mSecond);
  EXPECT_EQ(messages[2].message, static_cast<UINT>(WM_SETFOCUS));
  EXPECT_EQ(messages[2].wParam, reinterpret_cast<WPARAM>(mFirst));
  // Focusing the focused window again says nothing.
  EXPECT_EQ(SetFocus(mSecond), mSecond);
  // The count stays at 3, so refocusing the same window produced no new messages.
  EXPECT_EQ(MessageRecorder::Get().Of(nullptr, {WM_SETFOCUS, WM_KILLFOCUS}).size(), 3u);
  // Destroying the window that has focus leaves no window focused.
  DestroyWindow(mSecond);
  EXPECT_EQ(GetFocus(), nullptr);
  // A handle that names no window is refused, and SetFocus answers nullptr.
  EXPECT_EQ(SetFocus(reinterpret_cast<HWND>(0x99)), nullptr);
}

TEST_F(InputTest, CaptureChangesAreAnnouncedToTheWindowLosingIt) {
  EXPECT_EQ(SetCapture(mFirst), nullptr);
  // SetCapture answers the window that held capture before.
  EXPECT_EQ(SetCapture(mSecond), mFirst);
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), nullptr);
  // Only the window losing capture hears of it. lParam names the new capture window, or is 0 when
  // ReleaseCapture leaves no capture.
  const auto changes = MessageRecorder::Get().Of(nullptr, {WM_CAPTURECHANGED});
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0].hwnd, mFirst);
  EXPECT_EQ(changes[0].lParam, reinterpret_cast<LPARAM>(mSecond));
  EXPECT_EQ(changes[1].hwnd, mSecond);
  EXPECT_EQ(changes[1].lParam, 0);
  // Capture belongs to the thread.
  SetCapture(mFirst);
  // Starts as a non-null value, so reading nullptr afterwards proves that the other thread
  // actually wrote it.
  HWND elsewhere = reinterpret_cast<HWND>(1);
  std::thread([&] { elsewhere = GetCapture(); }).join();
  EXPECT_EQ(elsewhere, nullptr);
  // Released so that capture does not outlive this test.
  ReleaseCapture();
}

TEST_F(InputTest, CursorShapesDisplayCounterAndPosition) {
  const LPCWSTR ids[] = {IDC_ARROW,  IDC_IBEAM,   IDC_WAIT, IDC_CROSS, IDC_UPARROW, IDC_SIZENWSE,    IDC_SIZENESW,
                         IDC_SIZEWE, IDC_SIZENS, IDC_SIZEALL, IDC_NO,  IDC_HAND,    IDC_APPSTARTING, IDC_HELP};
  std::vector<HCURSOR> cursors;
  // Each system cursor id must load to a non-null handle, load to the same handle a second time,
  // and differ from every handle loaded before it.
  for (LPCWSTR id : ids) {
    const HCURSOR cursor = LoadCursorW(nullptr, id);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(LoadCursorW(nullptr, id), cursor);
    EXPECT_EQ(std::count(cursors.begin(), cursors.end(), cursor), 0);
    cursors.push_back(cursor);
  }
  // An integer id outside the list, or the IDC_ARROW id asked of the executable's own module
  // rather than of the system, finds no cursor.
  EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(1)), nullptr);
  EXPECT_EQ(LoadCursorW(GetModuleHandleW(nullptr), IDC_ARROW), nullptr);
  SetCursor(cursors[0]);
  // SetCursor answers the cursor it replaces; index 11 of ids is IDC_HAND.
  EXPECT_EQ(SetCursor(cursors[11]), cursors[0]);
  EXPECT_EQ(GetCursor(), cursors[11]);

  // ShowCursor answers the new display counter. The start value is read rather than assumed, so
  // hiding gives shown - 1 and showing again gives shown back.
  const int shown = win32standin::CursorDisplayCount();
  EXPECT_EQ(ShowCursor(FALSE), shown - 1);
  EXPECT_EQ(ShowCursor(TRUE), shown);

  ASSERT_TRUE(SetCursorPos(150, 70));
  POINT point{};
  GetCursorPos(&point);
  EXPECT_EQ(point.x, 150);
  EXPECT_EQ(point.y, 70);
  // While moves are disabled, SetCursorPos fails and the position stays at 150,70. TearDown
  // enables moves again.
  win32standin::SetCursorMovable(false);
  EXPECT_FALSE(SetCursorPos(1, 1));
  GetCursorPos(&point);
  EXPECT_EQ(point.x, 150);
}

TEST_F(InputTest, KeyStates) {
  win32standin::SetKeyDown(VK_MENU, true);
  win32standin::SetKeyToggled(VK_CAPITAL, true);
  // A down key sets the high bit, so GetKeyState's SHORT is negative. A toggled key sets bit 0, so
  // caps lock alone reads 1. GetKeyboardState gives each of these as 0x80 or 0x01 in its byte.
  EXPECT_LT(GetKeyState(VK_MENU), 0);
  EXPECT_EQ(GetAsyncKeyState(VK_MENU) & 0x8000, 0x8000);
  EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);
  EXPECT_EQ(GetKeyState(VK_SHIFT), 0);
  BYTE keys[256] = {};
  ASSERT_TRUE(GetKeyboardState(keys));
  EXPECT_EQ(keys[VK_MENU], 0x80);
  EXPECT_EQ(keys[VK_CAPITAL], 0x01);
}

TEST_F(InputTest, ToAsciiTranslatesWithTheUsLayout) {
  // count is ToAscii's return value: 1 when it writes one character, 0 for keys that make none,
  // such as VK_LEFT, VK_F1 or Ctrl+1.
  struct Case {
    UINT vk;
    bool shift;
    bool control;
    bool caps;
    int count;
    WORD character;
  } cases[] = {
      {'A', false, false, false, 1, 'a'},        {'A', true, false, false, 1, 'A'},
      {'A', false, false, true, 1, 'A'},         {'A', true, false, true, 1, 'a'},
      {'S', false, true, false, 1, 0x13},        {'1', true, false, false, 1, '!'},
      {'1', false, true, false, 0, 0},           {VK_OEM_MINUS, false, false, false, 1, '-'},
      {VK_OEM_PERIOD, false, false, false, 1, '.'}, {VK_DECIMAL, false, false, false, 1, '.'},
      {VK_NUMPAD0 + 7, false, false, false, 1, '7'}, {VK_RETURN, false, false, false, 1, '\r'},
      {VK_LEFT, false, false, false, 0, 0},      {VK_F1, false, false, false, 0, 0},
  };
  // Each case builds a fresh state that holds only shift, control and caps lock. For example,
  // shift with caps gives 'a' because the two cancel, and Ctrl+S gives 0x13, S being the 19th
  // letter.
  for (const Case& c : cases) {
    BYTE keys[256] = {};
    keys[VK_SHIFT] = c.shift ? 0x80 : 0;
    keys[VK_CONTROL] = c.control ? 0x80 : 0;
    keys[VK_CAPITAL] = c.caps ? 0x01 : 0;
    WORD out[2] = {};
    EXPECT_EQ(ToAscii(c.vk, 0, keys, out, 0), c.count) << c.vk;
    // Only a count of 1 has a character to compare.
    if (c.count == 1) {
      EXPECT_EQ(out[0], c.character) << c.vk;
    }
  }
}

// VkKeyScanExA packs the virtual key into the low byte and the shift state into the high byte:
// 0x100 is shift and 0x200 is control. So '&' is 0x100 | '7' (Shift+7), '\x01' is Ctrl+A, and a
// character no key produces answers -1.
TEST_F(InputTest, VkKeyScanFindsTheKeyAndShiftStateOfACharacter) {
  const HKL layout = GetKeyboardLayout(0);
  struct Case {
    char character;
    SHORT expected;
  } cases[] = {{'a', 'A'},           {'A', 0x100 | 'A'},        {'7', '7'},           {'&', 0x100 | '7'},
               {'.', VK_OEM_PERIOD}, {'*', 0x100 | '8'},        {'+', 0x100 | VK_OEM_PLUS}, {' ', VK_SPACE},
               {'\r', VK_RETURN},    {'\x01', 0x200 | 'A'},     {'\x80', -1}};
  // int{c.character} prints the character as a number, so control characters stay readable in a
  // failure message.
  for (const Case& c : cases) EXPECT_EQ(VkKeyScanExA(c.character, layout), c.expected) << int{c.character};
}

TEST_F(InputTest, DeadKeysOfTheInternationalLayout) {
  win32standin::SetKeyboardLayout(win32standin::KeyboardLayout::USInternational);
  // An all-zero state means no modifier is held.
  const BYTE keys[256] = {};
  WORD out[2] = {};
  // On this layout VK_OEM_7 is a dead key. ToAscii answers -1 and holds the accent for the next
  // key.
  EXPECT_EQ(ToAscii(VK_OEM_7, 0, keys, out, 0), -1);
  // E combines with the held accent into the single character 0xE9.
  EXPECT_EQ(ToAscii('E', 0, keys, out, 0), 1);
  EXPECT_EQ(out[0], 0xE9);
  EXPECT_EQ(ToAscii(VK_OEM_7, 0, keys, out, 0), -1);
  // X has no combination with the accent, so both characters come back, the accent first, and the
  // count is 2.
  EXPECT_EQ(ToAscii('X', 0, keys, out, 0), 2);
  EXPECT_EQ(out[0], '\'');
  EXPECT_EQ(out[1], 'x');
  WCHAR wide[2] = {};
  // ToUnicode keeps the same dead-key rule. VK_OEM_3 is held, and a following space yields the
  // bare accent.
  EXPECT_EQ(ToUnicode(VK_OEM_3, 0, keys, wide, 2, 0), -1);
  EXPECT_EQ(ToUnicode(VK_SPACE, 0, keys, wide, 2, 0), 1);
  EXPECT_EQ(wide[0], u'`');
}

TEST_F(InputTest, HoverComesAfterTheHoverTimeAndLeaveWhenTheCursorGoes) {
  // In manual mode time moves only through AdvanceClock, so the hover deadline can be hit to the
  // millisecond.
  win32standin::SetClockMode(win32standin::ClockMode::Manual);
  win32standin::SendMouseMessage(mFirst, WM_MOUSEMOVE, 0, POINT{10, 20});
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, mFirst, HOVER_DEFAULT};
  ASSERT_TRUE(TrackMouseEvent(&track));
  // Small moves stay within the hover rectangle.
  win32standin::SendMouseMessage(mFirst, WM_MOUSEMOVE, 0, POINT{11, 21});
  // With HOVER_DEFAULT the hover fires at 400 ms here: nothing after 399 ms, and one WM_MOUSEHOVER
  // after 1 ms more. Each pump delivers whatever has come due.
  win32standin::AdvanceClock(399ms);
  win32standin::PumpMessages();
  EXPECT_TRUE(MessageRecorder::Get().Of(mFirst, {WM_MOUSEHOVER}).empty());
  win32standin::AdvanceClock(1ms);
  win32standin::PumpMessages();
  const auto hovers = MessageRecorder::Get().Of(mFirst, {WM_MOUSEHOVER});
  ASSERT_EQ(hovers.size(), 1u);
  // lParam carries the latest position, 11,21, not the 10,20 where tracking began.
  EXPECT_EQ(hovers[0].lParam, MAKELPARAM(11, 21));
  // Another second adds no second hover.
  win32standin::AdvanceClock(1000ms);
  win32standin::PumpMessages();
  EXPECT_EQ(MessageRecorder::Get().Of(mFirst, {WM_MOUSEHOVER}).size(), 1u) << "hover is reported once";

  EXPECT_TRUE(MessageRecorder::Get().Of(mFirst, {WM_MOUSELEAVE}).empty());
  // A move reported to mSecond means the cursor has left mFirst, which then gets WM_MOUSELEAVE.
  win32standin::SendMouseMessage(mSecond, WM_MOUSEMOVE, 0, POINT{5, 5});
  win32standin::PumpMessages();
  EXPECT_EQ(MessageRecorder::Get().Of(mFirst, {WM_MOUSELEAVE}).size(), 1u);
  // TME_QUERY fills track with the tracking still active, and dwFlags of 0 means none is.
  track.dwFlags = TME_QUERY;
  ASSERT_TRUE(TrackMouseEvent(&track));
  EXPECT_EQ(track.dwFlags, 0u) << "leaving ends the tracking";
}

TEST_F(InputTest, MovingAwayRestartsTheHoverTimeAndLeaveIsImmediateWhenNotOver) {
  win32standin::SetClockMode(win32standin::ClockMode::Manual);
  win32standin::SendMouseMessage(mFirst, WM_MOUSEMOVE, 0, POINT{10, 20});
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_HOVER, mFirst, 100};
  ASSERT_TRUE(TrackMouseEvent(&track));
  win32standin::AdvanceClock(60ms);
  // A 20-pixel move counts as leaving the hover rectangle and restarts the 100 ms wait at 60 ms.
  // So nothing has come at 120 ms, and the hover arrives at 160 ms, 100 ms after the move.
  win32standin::SendMouseMessage(mFirst, WM_MOUSEMOVE, 0, POINT{30, 20});
  win32standin::AdvanceClock(60ms);
  win32standin::PumpMessages();
  EXPECT_TRUE(MessageRecorder::Get().Of(mFirst, {WM_MOUSEHOVER}).empty());
  win32standin::AdvanceClock(40ms);
  win32standin::PumpMessages();
  EXPECT_EQ(MessageRecorder::Get().Of(mFirst, {WM_MOUSEHOVER}).size(), 1u);

  // The cursor was last over mFirst, so asking for a leave on mSecond posts WM_MOUSELEAVE at once.
  track = TRACKMOUSEEVENT{sizeof(TRACKMOUSEEVENT), TME_LEAVE, mSecond, HOVER_DEFAULT};
  ASSERT_TRUE(TrackMouseEvent(&track));
  win32standin::PumpMessages();
  EXPECT_EQ(MessageRecorder::Get().Of(mSecond, {WM_MOUSELEAVE}).size(), 1u);
  // A cbSize of 16 does not match sizeof(TRACKMOUSEEVENT), which is 24, so the call is refused.
  track.cbSize = 16;
  EXPECT_FALSE(TrackMouseEvent(&track));
}

TEST_F(InputTest, TouchPointsReachTheWindowThroughAHandle) {
  // Flags set here are what SM_DIGITIZER reports. The test clears them again at its end, because
  // TearDown does not.
  win32standin::SetDigitizer(NID_MULTI_INPUT | NID_READY);
  EXPECT_EQ(GetSystemMetrics(SM_DIGITIZER) & NID_MULTI_INPUT, NID_MULTI_INPUT);
  // Only the first point sets TOUCHINPUTMASKF_CONTACTAREA along with a 900 by 900 contact; the
  // second carries just id 2.
  const TOUCHINPUT points[2] = {{12345, 6700, nullptr, 1, TOUCHEVENTF_DOWN, TOUCHINPUTMASKF_CONTACTAREA, 0, 0, 900, 900},
                                {22345, 6700, nullptr, 2, TOUCHEVENTF_DOWN, 0, 0, 0, 0, 0}};
  // A window that has not called RegisterTouchWindow gets no touch input, and no handle is
  // returned.
  EXPECT_EQ(win32standin::SendTouchInput(mFirst, points, 2), nullptr) << "not registered for touch";
  ASSERT_TRUE(RegisterTouchWindow(mFirst, 0));
  std::vector<TOUCHINPUT> read;
  // LOWORD(wParam) is the point count. The hook reads the points through the handle and then
  // closes it; returning true marks WM_TOUCH as handled here.
  MessageRecorder::Get().hook = [&](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT&) {
    if (message != WM_TOUCH) return false;
    read.resize(LOWORD(wParam));
    EXPECT_TRUE(GetTouchInputInfo(reinterpret_cast<HTOUCHINPUT>(lParam), static_cast<UINT>(read.size()), read.data(),
                                  sizeof(TOUCHINPUT)));
    EXPECT_TRUE(CloseTouchInputHandle(reinterpret_cast<HTOUCHINPUT>(lParam)));
    return true;
  };
  // read is checked as soon as this call returns, so the hook has already run by then.
  const HTOUCHINPUT handle = win32standin::SendTouchInput(mFirst, points, 2);
  ASSERT_NE(handle, nullptr);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].x, 12345);
  EXPECT_EQ(read[0].cxContact, 900u);
  EXPECT_EQ(read[1].dwID, 2u);
  TOUCHINPUT again{};
  // Cleared first so that the error checked below comes from this call. A handle the hook has
  // closed is no longer valid.
  SetLastError(0);
  EXPECT_FALSE(GetTouchInputInfo(handle, 1, &again, sizeof(TOUCHINPUT)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));

  // A window that leaves WM_TOUCH to the default procedure has its handle closed there.
  MessageRecorder::Get().hook = nullptr;
  // With no hook, the default procedure closes the handle, so a second close fails.
  const HTOUCHINPUT unhandled = win32standin::SendTouchInput(mFirst, points, 1);
  EXPECT_FALSE(CloseTouchInputHandle(unhandled));
  win32standin::SetDigitizer(0);
}

TEST_F(InputTest, TooltipWindowRecordsItsToolAndText) {
  const INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES};
  ASSERT_TRUE(InitCommonControlsEx(&init));
  // mFirst is passed as the parent, but the tooltip is a WS_POPUP, and its parent is expected to
  // be mHost, the top-level window above mFirst.
  const HWND tooltip = CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr,
                                       WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                       CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, mFirst, nullptr,
                                       GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(tooltip, nullptr);
  EXPECT_EQ(GetParent(tooltip), mHost) << "owned by the editor's top-level window";
  // HWND_TOPMOST sets WS_EX_TOPMOST. SWP_NOMOVE and SWP_NOSIZE leave the position and size
  // unchanged.
  ASSERT_TRUE(SetWindowPos(tooltip, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
  EXPECT_NE(GetWindowLongW(tooltip, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);

  TOOLINFOW info{};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  // With TTF_IDISHWND, uId holds the tool window's handle.
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = mFirst;
  info.uId = reinterpret_cast<UINT_PTR>(mFirst);
  EXPECT_TRUE(SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
  // TTM_SETMAXTIPWIDTH answers the previous width, which is -1 when none has been set.
  EXPECT_EQ(SendMessageW(tooltip, TTM_SETMAXTIPWIDTH, 0, 250), -1);
  WCHAR text[] = u"Input gain";
  // uFlags is 0 on the update, yet the stored flags stay as they were added.
  info.uFlags = 0;
  info.lpszText = text;
  SendMessageW(tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));

  win32standin::TooltipState state;
  ASSERT_TRUE(win32standin::GetTooltipState(tooltip, state));
  EXPECT_EQ(state.maxTipWidth, 250);
  ASSERT_EQ(state.tools.size(), 1u);
  EXPECT_EQ(state.tools[0].window, mFirst);
  EXPECT_EQ(state.tools[0].flags, static_cast<UINT>(TTF_IDISHWND | TTF_SUBCLASS));
  EXPECT_EQ(state.tools[0].text, u"Input gain");
  // A null text pointer leaves the tool with an empty string.
  info.lpszText = nullptr;
  SendMessageW(tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
  win32standin::GetTooltipState(tooltip, state);
  EXPECT_EQ(state.tools[0].text, u"");

  // Destroying the owner's top-level window takes the tooltip with it.
  DestroyWindow(mHost);
  EXPECT_FALSE(IsWindow(tooltip));
  EXPECT_FALSE(win32standin::GetTooltipState(tooltip, state));
  // A new host is made so that TearDown has a window to destroy, because mHost and its children
  // are gone.
  mHost = win32test::MakeHostWindow();
}

TEST_F(InputTest, WithoutTheCommonControlsThereAreNoTooltips) {
  // The test restores the library itself at its end, because TearDown does not.
  win32standin::SetSystemLibraryAvailable("comctl32.dll", false);
  const INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES};
  EXPECT_FALSE(InitCommonControlsEx(&init));
  SetLastError(0);
  EXPECT_EQ(CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, 0, 0, 0, 0, mFirst, nullptr,
                            GetModuleHandleW(nullptr), nullptr),
            nullptr);
  // With the library unavailable the tooltip class is never registered, so window creation fails
  // with ERROR_CANNOT_FIND_WND_CLASS.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
  win32standin::SetSystemLibraryAvailable("comctl32.dll", true);
  EXPECT_TRUE(InitCommonControlsEx(&init));
}

}  // namespace
