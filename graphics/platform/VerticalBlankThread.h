#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

namespace iplug::igraphics
{

// The thread that paces the editor's display tick: once per vertical blank of
// the window's display (or every 16 ms when the system cannot wait for one) it
// counts and posts WM_USER + 1 with the count to the tick window.
class VerticalBlankThread
{
public:
  // The message posted at each blank; wParam holds the counter.
  static constexpr UINT kTickMessage = WM_USER + 1;

  VerticalBlankThread() = default;
  // Stops and joins a running thread.
  ~VerticalBlankThread();
  VerticalBlankThread(const VerticalBlankThread&) = delete;
  VerticalBlankThread& operator=(const VerticalBlankThread&) = delete;

  // Starts posting to the window; false when the thread could not be made or one is running.
  bool Start(HWND tickWindow);
  // Asks the thread to end and waits until it has; no post follows. Nothing without a thread.
  void Stop();
  // True while a thread exists.
  bool IsRunning() const { return mThread != INVALID_HANDLE_VALUE; }
  // The number of blanks counted so far.
  int32_t Counter() const { return mCounter.load(std::memory_order_acquire); }

private:
  // The thread's entry point.
  static DWORD WINAPI Entry(LPVOID self);
  // Waits, counts and posts until the stop flag is set.
  void Loop();
  // Counts one blank and posts it.
  void Post();

  std::atomic<bool> mStop{false};
  std::atomic<HWND> mTickWindow{nullptr};
  std::atomic<int32_t> mCounter{0};
  HANDLE mThread = INVALID_HANDLE_VALUE;
};

} // namespace iplug::igraphics
