/*
 * Registers a window class once per process, using the default window procedure, then creates a
 * visible popup of the requested size at the screen origin on the calling thread. Resize and the
 * client-size queries all go through the one held handle, which stays null if registration or
 * creation failed.
 */
#include "HostWindow.h"

namespace aaxhost
{
namespace
{

constexpr const WCHAR* kClassName = u"VarnookAAXHostView";

// Registers the window class once per process.
bool RegisterHostClass()
{
  // The static local is initialised once, even with concurrent callers, so a failed registration
  // stays failed for the rest of the process.
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &DefWindowProcW;
    wc.lpszClassName = kClassName;
    return RegisterClassW(&wc) != 0;
  }();
  return registered;
}

} // namespace

HostWindow::HostWindow(int width, int height)
{
  // If registration failed, mWindow stays null and Handle() reports it.
  if (RegisterHostClass())
    mWindow = CreateWindowExW(0, kClassName, u"AAX host", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                              nullptr, nullptr, nullptr);
}

HostWindow::~HostWindow()
{
  // IsWindow keeps DestroyWindow off a handle that other code has already destroyed.
  if (mWindow && IsWindow(mWindow))
    DestroyWindow(mWindow);
}

void HostWindow::Resize(int width, int height)
{
  if (mWindow)
    SetWindowPos(mWindow, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

int HostWindow::Width() const
{
  RECT r{};
  // The client rectangle starts at 0,0, so right alone is the width.
  GetClientRect(mWindow, &r);
  return r.right - r.left;
}

int HostWindow::Height() const
{
  RECT r{};
  GetClientRect(mWindow, &r);
  return r.bottom - r.top;
}

} // namespace aaxhost
