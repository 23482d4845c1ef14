// Window titles and registered message numbers.
#include <windows.h>

#include <map>
#include <mutex>
#include <string>

namespace {

struct RegisteredMessages {
  std::mutex mutex;
  std::map<std::u16string, UINT> numbers;  // by lower-case name
  // Each new name takes this value before it advances, so the first two distinct names get 0xC000
  // and 0xC001.
  UINT next = 0xC000;
};

RegisteredMessages& Registered() {
  static RegisteredMessages* messages = new RegisteredMessages;  // never destroyed: used at any time
  return *messages;
}

}  // namespace

BOOL SetWindowTextW(HWND hWnd, LPCWSTR lpString) {
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The result is TRUE exactly when the WM_SETTEXT handler returns nonzero.
  return SendMessageW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lpString)) ? TRUE : FALSE;
}

UINT RegisterWindowMessageW(LPCWSTR lpString) {
  if (!lpString || !*lpString) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string name(lpString);
  // Only ASCII A to Z is folded, so "Foo" and "FOO" share one number.
  for (char16_t& c : name) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  RegisteredMessages& messages = Registered();
  std::lock_guard lock(messages.mutex);
  const auto [it, added] = messages.numbers.emplace(name, messages.next);
  if (added) {
    // A new name arriving at 0xFFFF is erased again and fails, so 0xFFFE is the last number given;
    // names already known still resolve.
    if (messages.next == 0xFFFF) {
      messages.numbers.erase(it);
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return 0;
    }
    ++messages.next;
  }
  return it->second;
}
