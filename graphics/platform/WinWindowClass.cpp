/*
 * Keeps the process-wide window class registered while any editor window counts on it, and routes
 * each window's messages to the object passed at creation. A mutex guards the count, so Acquire
 * and Release can run on different threads. Every successful Acquire needs a matching Release with
 * the same instance. Only the count that falls to zero unregisters the class.
 */
#include "WinWindowClass.h"

#include <mutex>

namespace iplug::igraphics
{

namespace
{

std::mutex gClassMutex;
int gOpenCount = 0;

} // namespace

bool WinWindowClass::Acquire(HINSTANCE instance)
{
  std::lock_guard lock(gClassMutex);
  if (gOpenCount == 0)
  {
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS | CS_OWNDC;
    wc.lpfnWndProc = &WinWindowClass::WndProc;
    wc.hInstance = instance;
    wc.lpszClassName = kName;
    if (!RegisterClassW(&wc))
      return false;
  }
  // The count goes up only after a successful registration, so a failed first Acquire leaves it at
  // 0 and the next Acquire tries again.
  gOpenCount++;
  return true;
}

void WinWindowClass::Release(HINSTANCE instance)
{
  std::lock_guard lock(gClassMutex);
  // A Release when the count is already 0 does nothing, so an extra call can neither unregister
  // the class nor push the count below zero.
  if (gOpenCount > 0 && --gOpenCount == 0)
    UnregisterClassW(kName, instance);
}

int WinWindowClass::OpenCount()
{
  std::lock_guard lock(gClassMutex);
  return gOpenCount;
}

LRESULT CALLBACK WinWindowClass::WndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
  if (msg == WM_CREATE)
  {
    const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    auto* target = static_cast<WinMessageTarget*>(cs->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(target));
    return target ? target->OnWindowMessage(window, msg, wParam, lParam) : 0;
  }
  // Messages sent before WM_CREATE (WM_NCCREATE, for example) find no stored target and go to
  // DefWindowProcW.
  auto* target = reinterpret_cast<WinMessageTarget*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (target && target->GetMessageWindow() == window)
    return target->OnWindowMessage(window, msg, wParam, lParam);
  return DefWindowProcW(window, msg, wParam, lParam);
}

} // namespace iplug::igraphics
