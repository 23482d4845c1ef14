// A window class whose procedure records every message, for the window tests.
#pragma once

#include <windows.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <vector>

namespace win32test {

struct Delivery {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD thread;
};

// Every message that reached RecordingProc, from any thread; a hook may
// answer a message instead of DefWindowProcW.
class MessageRecorder {
 public:
  static MessageRecorder& Get() {
    static MessageRecorder recorder;
    return recorder;
  }

  // The recorded messages of `hwnd` (all windows for null) among `messages` (all for empty).
  std::vector<Delivery> Of(HWND hwnd, std::vector<UINT> messages = {}) {
    std::lock_guard lock(mMutex);
    std::vector<Delivery> found;
    for (const Delivery& d : mDeliveries) {
      if ((hwnd && d.hwnd != hwnd) || (!messages.empty() && std::find(messages.begin(), messages.end(), d.message) ==
                                                                messages.end()))
        continue;
      found.push_back(d);
    }
    return found;
  }

  void Clear() {
    std::lock_guard lock(mMutex);
    mDeliveries.clear();
  }

  // Answers messages for which it returns true (with `result` set).
  std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT& result)> hook;

  static LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MessageRecorder& recorder = Get();
    {
      std::lock_guard lock(recorder.mMutex);
      recorder.mDeliveries.push_back({hwnd, message, wParam, lParam, GetCurrentThreadId()});
    }
    LRESULT result = 0;
    if (recorder.hook && recorder.hook(hwnd, message, wParam, lParam, result)) return result;
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }

 private:
  std::mutex mMutex;
  std::vector<Delivery> mDeliveries;
};

// The messages' ids, in order.
inline std::vector<UINT> Ids(const std::vector<Delivery>& deliveries) {
  std::vector<UINT> ids;
  for (const Delivery& d : deliveries) ids.push_back(d.message);
  return ids;
}

constexpr const WCHAR* kRecordingClass = u"StandinRecordingWindow";

// Registers the recording class for the executable (once).
inline void RegisterRecordingClass(UINT style = CS_DBLCLKS | CS_OWNDC) {
  WNDCLASSW windowClass{};
  windowClass.style = style;
  windowClass.lpfnWndProc = &MessageRecorder::RecordingProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kRecordingClass;
  RegisterClassW(&windowClass);
}

// A recording top-level window (the host's window in an editor test).
inline HWND MakeHostWindow(int width = 640, int height = 480, int x = 100, int y = 50) {
  RegisterRecordingClass();
  return CreateWindowExW(0, kRecordingClass, u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, x, y, width, height, nullptr,
                         nullptr, GetModuleHandleW(nullptr), nullptr);
}

// A recording child window.
inline HWND MakeChildWindow(HWND parent, int x, int y, int width, int height, DWORD style = WS_CHILD | WS_VISIBLE) {
  RegisterRecordingClass();
  return CreateWindowExW(0, kRecordingClass, u"Child", style, x, y, width, height, parent, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

}  // namespace win32test
