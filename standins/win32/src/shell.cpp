// The shell's program runner, WinINet's connection state and the system
// folder. At first they are the system's: documents, folders and web addresses
// open with the desktop's opener and the connection is the network's. Tests
// switch to a scripted shell that records calls, runs nothing and answers as set.
#include <shellapi.h>
#include <windows.h>
#include <wininet.h>

#include <cctype>
#include <mutex>
#include <string>
#include <vector>

#include "Paths.h"
#include "SystemShell.h"
#include "Utf.h"
#include "win32_standin.h"

namespace {

constexpr INT_PTR kShellExecuteSuccess = 42;
constexpr INT_PTR kFileNotFound = 2;       // ERROR_FILE_NOT_FOUND
constexpr INT_PTR kNoAssociation = 31;     // SE_ERR_NOASSOC
constexpr char16_t kSystemDirectory[] = u"C:\\Windows\\system32";

struct Shell {
  std::mutex mutex;
  bool scripted = false;  // calls recorded and answered with result, nothing run
  std::vector<win32standin::ShellExecuteCall> calls;
  INT_PTR result = kShellExecuteSuccess;
  bool connected = true;  // the scripted connection state
  std::u16string systemDirectory = kSystemDirectory;
};

Shell& TheShell() {
  static Shell* shell = new Shell;  // never destroyed: used at any time
  return *shell;
}

std::u16string Text(LPCWSTR text) { return text ? text : u""; }

bool SameWordIgnoringCase(const std::u16string& text, const char* word) {
  std::size_t i = 0;
  for (; word[i]; ++i) {
    if (i >= text.size() || text[i] > 127) return false;
    if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
  }
  return i == text.size();
}

// What explorer.exe's parameters name: the folder to show, or with "/select,"
// the folder holding the item to select (the opener cannot select). Quotes and
// a trailing backslash are dropped.
std::string ExplorerTarget(std::u16string parameters) {
  bool select = false;
  if (parameters.rfind(u"/select,", 0) == 0) {
    select = true;
    parameters.erase(0, 8);
  }
  if (parameters.size() >= 2 && parameters.front() == u'"' && parameters.back() == u'"')
    parameters = parameters.substr(1, parameters.size() - 2);
  while (parameters.size() > 1 && parameters.back() == u'\\') parameters.pop_back();
  std::string path = win32standin::detail::PosixPath(parameters.c_str());
  if (select) {
    const std::size_t slash = path.find_last_of('/');
    if (slash != std::string::npos) path.erase(slash == 0 ? 1 : slash);
  }
  return path;
}

// Opens what a ShellExecuteW call names with the desktop's opener; answers as
// ShellExecuteW does (above 32 for success).
INT_PTR RunOnSystem(const std::u16string& operation, const std::u16string& file, const std::u16string& parameters) {
  if (!operation.empty() && !SameWordIgnoringCase(operation, "open") && !SameWordIgnoringCase(operation, "explore"))
    return kNoAssociation;
  if (file.empty()) return kFileNotFound;
  std::string target;
  if (SameWordIgnoringCase(file, "explorer.exe") || SameWordIgnoringCase(file, "explorer")) {
    if (parameters.empty()) return kFileNotFound;
    target = ExplorerTarget(parameters);
  } else if (file.find(u"://") != std::u16string::npos || file.rfind(u"mailto:", 0) == 0) {
    target = win32standin::detail::ToUtf8(file.c_str());
  } else {
    if (!win32standin::detail::PathExists(file.c_str())) return kFileNotFound;
    target = win32standin::detail::PosixPath(file.c_str());
  }
  return win32standin::detail::OpenWithDesktop(target) ? kShellExecuteSuccess : kNoAssociation;
}

}  // namespace

HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters, LPCWSTR lpDirectory,
                        INT nShowCmd) {
  Shell& shell = TheShell();
  {
    std::lock_guard lock(shell.mutex);
    if (shell.scripted) {
      shell.calls.push_back({hwnd, Text(lpOperation), Text(lpFile), Text(lpParameters), Text(lpDirectory), nShowCmd});
      return reinterpret_cast<HINSTANCE>(shell.result);
    }
  }
  return reinterpret_cast<HINSTANCE>(RunOnSystem(Text(lpOperation), Text(lpFile), Text(lpParameters)));
}

BOOL InternetGetConnectedState(LPDWORD lpdwFlags, DWORD) {
  Shell& shell = TheShell();
  bool connected = false;
  {
    std::lock_guard lock(shell.mutex);
    connected = shell.scripted ? shell.connected : win32standin::detail::HasNetworkConnection();
  }
  if (lpdwFlags) *lpdwFlags = connected ? INTERNET_CONNECTION_LAN : INTERNET_CONNECTION_OFFLINE;
  return connected ? TRUE : FALSE;
}

UINT GetSystemDirectoryW(LPWSTR lpBuffer, UINT uSize) {
  Shell& shell = TheShell();
  std::lock_guard lock(shell.mutex);
  const std::u16string& folder = shell.systemDirectory;
  if (!lpBuffer || uSize < folder.size() + 1) return static_cast<UINT>(folder.size() + 1);
  folder.copy(lpBuffer, folder.size());
  lpBuffer[folder.size()] = 0;
  return static_cast<UINT>(folder.size());
}

namespace win32standin {

std::vector<ShellExecuteCall> TakeShellExecuteCalls() {
  Shell& shell = TheShell();
  std::lock_guard lock(shell.mutex);
  return std::exchange(shell.calls, {});
}

void SetShellExecuteResult(INT_PTR result) {
  Shell& shell = TheShell();
  std::lock_guard lock(shell.mutex);
  shell.scripted = true;
  shell.result = result;
}

void SetInternetConnected(bool connected) {
  Shell& shell = TheShell();
  std::lock_guard lock(shell.mutex);
  shell.scripted = true;
  shell.connected = connected;
}

void SetSystemDirectory(const std::u16string& folder) {
  Shell& shell = TheShell();
  std::lock_guard lock(shell.mutex);
  shell.systemDirectory = folder;
}

void ResetShell() {
  Shell& shell = TheShell();
  std::lock_guard lock(shell.mutex);
  shell.scripted = true;
  shell.calls.clear();
  shell.result = kShellExecuteSuccess;
  shell.connected = true;
  shell.systemDirectory = kSystemDirectory;
}

void UseSystemShell() {
  Shell& shell = TheShell();
  std::lock_guard lock(shell.mutex);
  shell.scripted = false;
  shell.calls.clear();
  shell.systemDirectory = kSystemDirectory;
}

}  // namespace win32standin
