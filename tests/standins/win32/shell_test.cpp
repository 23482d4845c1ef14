// The shell's program runner, the connection state, the system folder, window
// enumeration, class names, titles and registered messages.
#include <shellapi.h>
#include <windows.h>
#include <wininet.h>

#include <processthreadsapi.h>
#include <win32_standin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

using namespace win32standin;

TEST(Shell, ShellExecuteIsRecordedAndAnswersAsSet) {
  // Reset first so the recorded calls and the answer start from their defaults: every call is
  // recorded and answered with 42. SetShellExecuteResult changes the answer for the calls after
  // it.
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
  // A null operation is recorded as an empty string.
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
  // The default folder is 19 characters, and success returns the length without the terminator. A
  // 19-character buffer leaves no room for the terminator, so the call returns 20, the size
  // including it.
  EXPECT_EQ(GetSystemDirectoryW(folder, 32), 19u);
  EXPECT_EQ(std::u16string(folder), u"C:\\Windows\\system32");
  EXPECT_EQ(GetSystemDirectoryW(folder, 19), 20u);  // too small: the size needed
  SetSystemDirectory(u"D:\\Sys");
  EXPECT_EQ(GetSystemDirectoryW(folder, 32), 6u);
  ResetShell();
  EXPECT_EQ(GetSystemDirectoryW(folder, 32), 19u);
}

// A desktop opener of the test's own on PATH that writes what it was asked to open.
class FakeOpener {
public:
  // Writes an executable script named xdg-open into a per-process temporary folder. The script
  // appends its first argument as a line to opened.txt. Putting the folder first on PATH makes it
  // found before any other opener.
  FakeOpener() {
    folder_ = std::filesystem::temp_directory_path() / ("varnook-opener-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    log_ = folder_ / "opened.txt";
    const std::filesystem::path opener = folder_ / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << log_.string() << "'\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    if (const char* path = std::getenv("PATH")) previousPath_ = path;
    setenv("PATH", (folder_.string() + ":" + previousPath_).c_str(), 1);
  }
  // Restores PATH and removes the folder. Errors are swallowed so the destructor cannot throw.
  ~FakeOpener() {
    setenv("PATH", previousPath_.c_str(), 1);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  // The targets opened so far, once `count` of them have arrived (the opener runs in the background).
  std::vector<std::string> WaitFor(std::size_t count) const {
    std::vector<std::string> lines;
    // Polls up to 500 times at 10 ms, about five seconds, rereading the whole log each time. It
    // returns what it has even if fewer lines arrived.
    for (int attempt = 0; attempt < 500 && lines.size() < count; ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      lines.clear();
      std::ifstream file(log_);
      for (std::string line; std::getline(file, line);) lines.push_back(line);
    }
    return lines;
  }
  const std::filesystem::path& Folder() const { return folder_; }

private:
  std::filesystem::path folder_;
  std::filesystem::path log_;
  std::string previousPath_;
};

// The system shell turns Windows paths into POSIX ones. A URL or file is opened as given.
// explorer.exe with /select opens the containing folder, and with a folder it opens that folder.
// The missing file and empty name answer 2, and "print" answers 31, so only four cases reach the
// opener.
TEST(Shell, TheSystemShellOpensAddressesFilesAndFoldersWithTheDesktopOpener) {
  FakeOpener opener;
  UseSystemShell();
  const std::string folder = opener.Folder().string();
  std::u16string windowsFolder;
  // Slashes become backslashes, so the absolute folder starts with one.
  for (char c : folder) windowsFolder += c == '/' ? u'\\' : static_cast<char16_t>(c);
  const std::u16string file = windowsFolder + u"\\xdg-open";

  struct Case {
    const char16_t* operation;
    std::u16string file;
    std::u16string parameters;
    INT_PTR answer;
  };
  const Case cases[] = {
    {u"open", u"https://www.marlpit.audio", u"", 42},
    {nullptr, file, u"", 42},
    {u"open", u"explorer.exe", u"/select,\"" + file + u"\\\"", 42},
    {u"open", u"explorer.exe", u"\"" + windowsFolder + u"\\\"", 42},
    {u"open", windowsFolder + u"\\missing.wav", u"", 2},
    {u"open", u"", u"", 2},
    {u"print", file, u"", 31},
  };
  for (const Case& c : cases) {
    const auto answer = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, c.operation, c.file.c_str(), c.parameters.c_str(), nullptr, SW_SHOWNORMAL));
    EXPECT_EQ(answer, c.answer) << std::string(c.file.begin(), c.file.end());
  }
  const std::vector<std::string> opened = opener.WaitFor(4);
  ASSERT_EQ(opened.size(), 4u);
  std::vector<std::string> sorted = opened;  // background openers may finish in any order
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::string> expected = {"https://www.marlpit.audio", folder + "/xdg-open", folder, folder};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sorted, expected);
  EXPECT_TRUE(TakeShellExecuteCalls().empty()) << "the system shell records nothing";
  ResetShell();
}

TEST(Shell, WithoutADesktopOpenerNothingOpens) {
  UseSystemShell();
  const std::string previous = std::getenv("PATH") ? std::getenv("PATH") : "";
  // With only a nonexistent directory on PATH no opener is found, and the call answers 31. PATH is
  // restored right after the call.
  setenv("PATH", "/nonexistent", 1);
  const auto answer =
      reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, u"open", u"https://www.marlpit.audio", nullptr, nullptr, 1));
  setenv("PATH", previous.c_str(), 1);
  EXPECT_EQ(answer, 31);
  ResetShell();
}

LRESULT CALLBACK Plain(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Records each window and answers FALSE after the second, which stops the enumeration.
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
  // EnumWindows returns FALSE because the callback stopped it. The child is skipped, and windows
  // come in creation order.
  EXPECT_FALSE(EnumWindows(Collect, reinterpret_cast<LPARAM>(&seen)));
  EXPECT_EQ(seen, (std::vector<HWND>{first, second}));  // top-level only, stopped after two
  (void)third;

  WCHAR name[64] = {};
  // Returns the copied length without the terminator, 20. A 6-character buffer keeps 5 characters
  // plus the terminator.
  EXPECT_EQ(GetClassNameW(child, name, 64), 20);
  EXPECT_EQ(std::u16string(name), u"ShellTestWindowClass");
  EXPECT_EQ(GetClassNameW(child, name, 6), 5);
  EXPECT_EQ(std::u16string(name), u"Shell");
  EXPECT_EQ(GetClassNameW(nullptr, name, 64), 0);

  DWORD process = 0;
  GetWindowThreadProcessId(first, &process);
  EXPECT_EQ(process, GetCurrentProcessId());
  // The process id is the POSIX pid.
  EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));

  EXPECT_TRUE(SetWindowTextW(first, u"Title"));
  WCHAR title[16] = {};
  // WM_GETTEXT takes the buffer size in wParam and copies the title set above.
  SendMessageW(first, WM_GETTEXT, 16, reinterpret_cast<LPARAM>(title));
  EXPECT_EQ(std::u16string(title), u"Title");
  DestroyWindow(first);
  DestroyWindow(second);
  DestroyWindow(third);
  // Once destroyed, the handle is refused.
  EXPECT_FALSE(SetWindowTextW(first, u"gone"));
  UnregisterClassW(u"ShellTestWindowClass", nullptr);
}

// Registered ids fall in 0xC000–0xFFFF, and names are matched without case. Empty and null names
// give 0.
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
