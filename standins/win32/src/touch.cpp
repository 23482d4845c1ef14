// Touch input: windows registered for WM_TOUCH, the messages' point sets,
// and the digitizer the system reports.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "MessageState.h"

using namespace win32standin::detail;

namespace {

// Digitizer capability bits that SetDigitizer stores; atomic so GetSystemMetrics reads it without
// a lock. It starts at 0, which reports no digitizer and no touches.
std::atomic<int> gDigitizer{0};

// The points of WM_TOUCH messages not yet closed, by handle.
struct TouchHandles {
  std::mutex mutex;
  // Entries are added by SendTouchInput and removed only by CloseTouchInputHandle, which
  // DefWindowProcW calls for WM_TOUCH.
  std::map<HTOUCHINPUT, std::vector<TOUCHINPUT>> open;
  // Next handle value to hand out; it grows by 4 per message and is never reused.
  std::uintptr_t next = 0x7000;
};

TouchHandles& Handles() {
  static TouchHandles handles;
  return handles;
}

}  // namespace

int GetSystemMetrics(int nIndex) {
  switch (nIndex) {
    case SM_CXSCREEN: return 1920;
    case SM_CYSCREEN: return 1080;
    case SM_DIGITIZER: return gDigitizer.load();
    // Ten touches are reported only while the capability bits include NID_MULTI_INPUT, otherwise
    // 0.
    case SM_MAXIMUMTOUCHES: return (gDigitizer.load() & NID_MULTI_INPUT) ? 10 : 0;
    default: return 0;
  }
}

BOOL RegisterTouchWindow(HWND hwnd, ULONG ulFlags) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  Window* window = FindWindowOrFail(state, hwnd);
  if (!window) return FALSE;
  // A second registration just replaces the stored flags.
  window->touch = true;
  window->touchFlags = ulFlags;
  return TRUE;
}

BOOL IsTouchWindow(HWND hwnd, PULONG pulFlags) {
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  // FindWindow leaves the last error alone, so an unknown handle and an unregistered window both
  // give FALSE with no error set.
  const Window* window = FindWindow(state, hwnd);
  if (!window || !window->touch) return FALSE;
  if (pulFlags) *pulFlags = window->touchFlags;
  return TRUE;
}

BOOL GetTouchInputInfo(HTOUCHINPUT hTouchInput, UINT cInputs, PTOUCHINPUT pInputs, int cbSize) {
  if (cbSize != static_cast<int>(sizeof(TOUCHINPUT)) || cInputs == 0 || !pInputs) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  TouchHandles& handles = Handles();
  std::lock_guard lock(handles.mutex);
  const auto it = handles.open.find(hTouchInput);
  if (it == handles.open.end()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Fewer places than points: the first ones are copied.
  const std::size_t count = std::min<std::size_t>(cInputs, it->second.size());
  // When cInputs exceeds the stored count, the rest of pInputs is left untouched and the call
  // still succeeds.
  std::copy_n(it->second.begin(), count, pInputs);
  return TRUE;
}

BOOL CloseTouchInputHandle(HTOUCHINPUT hTouchInput) {
  TouchHandles& handles = Handles();
  std::lock_guard lock(handles.mutex);
  // Closing twice fails the second time, since erase then removes nothing.
  if (handles.open.erase(hTouchInput) == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

namespace win32standin {

void SetDigitizer(int capabilities) { gDigitizer = capabilities; }

HTOUCHINPUT SendTouchInput(HWND window, const TOUCHINPUT* inputs, UINT count) {
  // The count must fit in the low word of wParam, which MAKEWPARAM below carries; IsTouchWindow
  // takes the message lock itself, so it is called before the touch lock is held.
  if (!inputs || count == 0 || count > 0xFFFF || !IsTouchWindow(window, nullptr)) return nullptr;
  HTOUCHINPUT handle = nullptr;
  {
    TouchHandles& handles = Handles();
    std::lock_guard lock(handles.mutex);
    handle = reinterpret_cast<HTOUCHINPUT>(handles.next);
    handles.next += 4;
    // The points are stored before the message is sent, so the window procedure can read them with
    // GetTouchInputInfo during SendMessageW.
    handles.open.emplace(handle, std::vector<TOUCHINPUT>(inputs, inputs + count));
  }
  SendMessageW(window, WM_TOUCH, MAKEWPARAM(count, 0), reinterpret_cast<LPARAM>(handle));
  // The returned handle may already be closed, for example by DefWindowProcW handling WM_TOUCH.
  return handle;
}

}  // namespace win32standin
