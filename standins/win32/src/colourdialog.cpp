// comdlg32's colour chooser: a dialog window that its hook sees on
// WM_INITDIALOG (caption, "commdlg_SetRGBColor"), then a scripted answer.
#include <commdlg.h>
#include <windows.h>

#include <iterator>
#include <mutex>

#include "Dialogs.h"
#include "win32_standin.h"

namespace {

using win32standin::ColourDialogAnswer;
using win32standin::ColourDialogShown;

constexpr LPCWSTR kDialogClass = u"#32770";
// The caller's lpCustColors array is taken to hold this many entries, both when it is copied in
// and when it is written back.
constexpr int kCustomColours = 16;

// The dialog records the colour its current-colour message sets.
LRESULT CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // RegisterWindowMessageW gives the same id for the same string, so comparing against it each
  // time finds the message. Before the user data is set the pointer is null, and the colour is
  // dropped.
  if (message == RegisterWindowMessageW(SETRGBSTRINGW)) {
    if (auto* shown = reinterpret_cast<ColourDialogShown*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA))) {
      shown->colourSet = true;
      shown->setColour = static_cast<DWORD>(lParam);
    }
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool RegisterDialogClass() {
  static std::once_flag once;
  static bool registered = false;
  // Registration runs once per process; a failed registration stays failed for every later call.
  std::call_once(once, [] {
    WNDCLASSW dialogClass{};
    dialogClass.style = CS_GLOBALCLASS;
    dialogClass.lpfnWndProc = DialogProc;
    dialogClass.lpszClassName = kDialogClass;
    registered = RegisterClassW(&dialogClass) != 0;
  });
  return registered;
}

}  // namespace

BOOL ChooseColorW(LPCHOOSECOLORW lpcc) {
  if (!lpcc || lpcc->lStructSize != sizeof(CHOOSECOLORW) || !lpcc->lpCustColors || !RegisterDialogClass()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ColourDialogShown shown;
  shown.owner = lpcc->hwndOwner;
  // Without CC_RGBINIT the recorded initial colour is 0.
  shown.initialColour = (lpcc->Flags & CC_RGBINIT) ? lpcc->rgbResult : 0;
  shown.flags = lpcc->Flags;
  shown.customColours.assign(lpcc->lpCustColors, lpcc->lpCustColors + kCustomColours);

  // The owner is passed as the parent of a WS_POPUP window, so the dialog is an owned top-level
  // window.
  HWND dialog = CreateWindowExW(0, kDialogClass, u"Color", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, 450, 330,
                                lpcc->hwndOwner, nullptr, nullptr, nullptr);
  if (!dialog) return FALSE;
  // The user data must be set before the hook runs, so that a set-colour message the hook sends
  // gets recorded.
  SetWindowLongPtrW(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&shown));
  // The hook is called directly, not through the message queue, with the CHOOSECOLORW as lParam.
  if ((lpcc->Flags & CC_ENABLEHOOK) && lpcc->lpfnHook)
    lpcc->lpfnHook(dialog, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(lpcc));
  WCHAR caption[256] = {};
  // The caption is read after the hook, so a title the hook set is what gets recorded; it is cut
  // to 255 characters.
  SendMessageW(dialog, WM_GETTEXT, std::size(caption), reinterpret_cast<LPARAM>(caption));
  shown.caption = caption;
  // The window is destroyed before shown goes out of scope, so its user data never outlives the
  // pointer it holds.
  DestroyWindow(dialog);

  auto& script = win32standin::detail::ColourDialogScript();
  // An empty script gives a value-initialised answer.
  const ColourDialogAnswer answer = script.Next().value_or(ColourDialogAnswer{});
  if (answer.ok) {
    for (const auto& [slot, colour] : answer.customColours) {
      // Slots outside 0 to 15 are ignored.
      if (slot >= 0 && slot < kCustomColours) lpcc->lpCustColors[slot] = colour;
    }
    lpcc->rgbResult = answer.colour;
  }
  // The dialog is recorded whether or not it was accepted.
  script.Record(std::move(shown));
  return answer.ok ? TRUE : FALSE;
}
