// Mouse capture and keyboard focus, kept per thread as Windows keeps them
// per input queue.
#include <windows.h>

#include <utility>

#include "MessageState.h"

using namespace win32standin::detail;

namespace {

// The window, when it exists and belongs to the calling thread. Lock held.
Window* OwnWindow(MessageState& state, HWND hwnd) {
  Window* window = FindWindow(state, hwnd);
  return window && window->thread == GetCurrentThreadId() ? window : nullptr;
}

}  // namespace

HWND SetCapture(HWND hWnd) {
  ThreadQueue& queue = CurrentQueue();
  MessageState& state = Messages();
  HWND previous = nullptr;
  {
    std::lock_guard lock(state.mutex);
    if (!OwnWindow(state, hWnd)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    previous = std::exchange(queue.capture, hWnd);
  }
  if (previous && previous != hWnd) SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hWnd));
  return previous;
}

BOOL ReleaseCapture() {
  ThreadQueue& queue = CurrentQueue();
  MessageState& state = Messages();
  HWND previous = nullptr;
  {
    std::lock_guard lock(state.mutex);
    previous = std::exchange(queue.capture, nullptr);
  }
  if (previous) SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  ThreadQueue& queue = CurrentQueue();
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  return queue.capture;
}

HWND SetFocus(HWND hWnd) {
  ThreadQueue& queue = CurrentQueue();
  MessageState& state = Messages();
  HWND previous = nullptr;
  {
    std::lock_guard lock(state.mutex);
    if (hWnd && !OwnWindow(state, hWnd)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    previous = queue.focus;
    if (previous == hWnd) return previous;
  }
  // The window losing the focus hears of it first, then the focus moves and
  // the new window is told.
  if (previous) SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
  {
    std::lock_guard lock(state.mutex);
    queue.focus = hWnd && FindWindow(state, hWnd) ? hWnd : nullptr;
  }
  if (hWnd) SendMessageW(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}

HWND GetFocus() {
  ThreadQueue& queue = CurrentQueue();
  MessageState& state = Messages();
  std::lock_guard lock(state.mutex);
  return queue.focus;
}
