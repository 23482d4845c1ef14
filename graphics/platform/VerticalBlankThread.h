#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>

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
  // How long Stop waits for the thread to end, in milliseconds.
  static constexpr DWORD kStopTimeout = 10000;

  VerticalBlankThread() = default;
  // Stops a running thread.
  ~VerticalBlankThread();
  VerticalBlankThread(const VerticalBlankThread&) = delete;
  VerticalBlankThread& operator=(const VerticalBlankThread&) = delete;

  // Starts posting to the window; false when the thread could not be made or one is running.
  bool Start(HWND tickWindow);
  // Asks the thread to end, closing the display adapter it may be waiting on so
  // that the wait returns, and waits up to kStopTimeout for it. No post follows,
  // whether the thread ended in time or not. Nothing without a thread.
  void Stop();
  // True while a thread exists.
  bool IsRunning() const { return mThread != INVALID_HANDLE_VALUE; }
  // The number of blanks counted so far; it keeps counting across restarts.
  int32_t Counter() const;

private:
  // What the thread and this object share; the thread keeps it alive for as
  // long as it runs, so a thread that outlives Stop touches nothing freed.
  struct Shared;

  // The thread's entry point; takes over one reference to the shared state.
  static DWORD WINAPI Entry(LPVOID shared);

  std::shared_ptr<Shared> mShared;
  HANDLE mThread = INVALID_HANDLE_VALUE;
};

} // namespace iplug::igraphics
