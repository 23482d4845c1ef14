// The shell's program runner, WinINet's connection state and the system
// folder, with what tests set and read.
#include <shellapi.h>
#include <windows.h>
#include <wininet.h>

#include <mutex>
#include <string>
#include <vector>

#include "win32_standin.h"

namespace {

constexpr INT_PTR kShellExecuteSuccess = 42;
constexpr char16_t kSystemDirectory[] = u"C:\\Windows\\system32";

struct Shell {
  std::mutex mutex;
  std::vector<win32standin::ShellExecuteCall> calls;
  INT_PTR result = kShellExecuteSuccess;
  bool connected = true;
  std::u16string systemDirectory = kSystemDirectory;
};

Shell& TheShell() {
  static Shell* shell = new Shell;  // never destroyed: used at any time
  return *shell;
}

std::u16string Text(LPCWSTR text) { return text ? text : u""; }

}  // namespace

HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters, LPCWSTR lpDirectory,
                        INT nShowCmd) {
  Shell& shell = TheShell();
  std::lock_guard lock(shell.mutex);
  shell.calls.push_back({hwnd, Text(lpOperation), Text(lpFile), Text(lpParameters), Text(lpDirectory), nShowCmd});
  return reinterpret_cast<HINSTANCE>(shell.result);
}

BOOL InternetGetConnectedState(LPDWORD lpdwFlags, DWORD) {
  Shell& shell = TheShell();
  std::lock_guard lock(shell.mutex);
  if (lpdwFlags) *lpdwFlags = shell.connected ? INTERNET_CONNECTION_LAN : INTERNET_CONNECTION_OFFLINE;
  return shell.connected ? TRUE : FALSE;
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
  shell.result = result;
}

void SetInternetConnected(bool connected) {
  Shell& shell = TheShell();
  std::lock_guard lock(shell.mutex);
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
  shell.calls.clear();
  shell.result = kShellExecuteSuccess;
  shell.connected = true;
  shell.systemDirectory = kSystemDirectory;
}

}  // namespace win32standin
