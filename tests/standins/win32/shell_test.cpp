// The shell's program runner, the connection state, the system folder, window
// enumeration, class names, titles and registered messages.
#include <shellapi.h>
#include <windows.h>
#include <wininet.h>

#include <processthreadsapi.h>
#include <win32_standin.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace win32standin;

TEST(Shell, ShellExecuteIsRecordedAndAnswersAsSet) {
  ResetShell();
  HINSTANCE result = ShellExecuteW(reinterpret_cast<HWND>(2), u"open", u"explorer.exe", u"/select,\"C:\\a\"",
                                   u"C:\\Windows\\system32\\", SW_SHOWNORMAL);
  EXPECT_EQ(reinterpret_cast<INT_PTR>(result), 42);
  SetShellExecuteResult(2);
  EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, nullptr, u"x", nullptr, nullptr, 0)), 2);
  const auto calls = TakeShellExecuteCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].window, reinterpret_cast<HWND>(2));
  EXPECT_EQ(calls[0].operation, u"open");
  EXPECT_EQ(calls[0].file, u"explorer.exe");
  EXPECT_EQ(calls[0].parameters, u"/select,\"C:\\a\"");
  EXPECT_EQ(calls[0].directory, u"C:\\Windows\\system32\\");
  EXPECT_EQ(calls[0].show, SW_SHOWNORMAL);
  EXPECT_EQ(calls[1].operation, u"");
  ResetShell();
}

TEST(Shell, ConnectionAndSystemFolderAreSettable) {
  ResetShell();
  DWORD flags = 0;
  EXPECT_TRUE(InternetGetConnectedState(&flags, 0));
  EXPECT_EQ(flags, static_cast<DWORD>(INTERNET_CONNECTION_LAN));
  SetInternetConnected(false);
  EXPECT_FALSE(InternetGetConnectedState(&flags, 0));

  WCHAR folder[32] = {};
  EXPECT_EQ(GetSystemDirectoryW(folder, 32), 19u);
  EXPECT_EQ(std::u16string(folder), u"C:\\Windows\\system32");
  EXPECT_EQ(GetSystemDirectoryW(folder, 19), 20u);  // too small: the size needed
  SetSystemDirectory(u"D:\\Sys");
  EXPECT_EQ(GetSystemDirectoryW(folder, 32), 6u);
  ResetShell();
  EXPECT_EQ(GetSystemDirectoryW(folder, 32), 19u);
}

LRESULT CALLBACK Plain(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

BOOL CALLBACK Collect(HWND window, LPARAM lParam) {
  auto& seen = *reinterpret_cast<std::vector<HWND>*>(lParam);
  seen.push_back(window);
  return seen.size() < 2 ? TRUE : FALSE;
}

TEST(Shell, WindowsAreEnumeratedAndNamed) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Plain;
  windowClass.lpszClassName = u"ShellTestWindowClass";
  ASSERT_NE(RegisterClassW(&windowClass), 0);
  HWND first = CreateWindowExW(0, u"ShellTestWindowClass", u"", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr,
                               nullptr);
  HWND child = CreateWindowExW(0, u"ShellTestWindowClass", u"", WS_CHILD, 0, 0, 5, 5, first, nullptr, nullptr,
                               nullptr);
  HWND second = CreateWindowExW(0, u"ShellTestWindowClass", u"", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr,
                                nullptr);
  HWND third = CreateWindowExW(0, u"ShellTestWindowClass", u"", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr,
                               nullptr);
  std::vector<HWND> seen;
  EXPECT_FALSE(EnumWindows(Collect, reinterpret_cast<LPARAM>(&seen)));
  EXPECT_EQ(seen, (std::vector<HWND>{first, second}));  // top-level only, stopped after two
  (void)third;

  WCHAR name[64] = {};
  EXPECT_EQ(GetClassNameW(child, name, 64), 20);
  EXPECT_EQ(std::u16string(name), u"ShellTestWindowClass");
  EXPECT_EQ(GetClassNameW(child, name, 6), 5);
  EXPECT_EQ(std::u16string(name), u"Shell");
  EXPECT_EQ(GetClassNameW(nullptr, name, 64), 0);

  DWORD process = 0;
  GetWindowThreadProcessId(first, &process);
  EXPECT_EQ(process, GetCurrentProcessId());
  EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));

  EXPECT_TRUE(SetWindowTextW(first, u"Title"));
  WCHAR title[16] = {};
  SendMessageW(first, WM_GETTEXT, 16, reinterpret_cast<LPARAM>(title));
  EXPECT_EQ(std::u16string(title), u"Title");
  DestroyWindow(first);
  DestroyWindow(second);
  DestroyWindow(third);
  EXPECT_FALSE(SetWindowTextW(first, u"gone"));
  UnregisterClassW(u"ShellTestWindowClass", nullptr);
}

TEST(Shell, RegisteredMessagesAreOnePerName) {
  const UINT colour = RegisterWindowMessageW(u"commdlg_SetRGBColor");
  EXPECT_GE(colour, 0xC000u);
  EXPECT_LE(colour, 0xFFFFu);
  EXPECT_EQ(RegisterWindowMessageW(u"COMMDLG_SETRGBCOLOR"), colour);
  EXPECT_NE(RegisterWindowMessageW(u"another message"), colour);
  EXPECT_EQ(RegisterWindowMessageW(u""), 0u);
  EXPECT_EQ(RegisterWindowMessageW(nullptr), 0u);
}

}  // namespace
