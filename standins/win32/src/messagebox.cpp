// user32's message box: a scripted answer, and a record of what it showed.
#include <windows.h>

#include "Dialogs.h"

namespace {

// What closing the box answers: Cancel where it has one; a box with OK alone
// answers OK, Yes/No answers No, Abort/Retry/Ignore answers Abort.
int ClosedAnswer(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OK: return IDOK;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDCANCEL;
  }
}

}  // namespace

int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType) {
  auto& script = win32standin::detail::MessageBoxScript();
  const int answer = script.Next().value_or(ClosedAnswer(uType));
  script.Record({hWnd, lpText ? lpText : u"", lpCaption ? lpCaption : u"Error", uType, answer});
  return answer;
}
