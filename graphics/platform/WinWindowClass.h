#pragma once

#include <windows.h>

namespace iplug::igraphics
{

// What the editor window's procedure hands its messages to: the object given
// as the window's creation parameter.
class WinMessageTarget
{
public:
  virtual ~WinMessageTarget() = default;
  // Handles one message of the window; WM_CREATE arrives before the window handle is known.
  virtual LRESULT OnWindowMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) = 0;
  // The window this target owns, null while it has none.
  virtual HWND GetMessageWindow() const = 0;
};

// The process-wide window class of editor windows, "IPlugWndClass", registered
// while at least one editor window is open.
class WinWindowClass
{
public:
  // The class name.
  static constexpr const WCHAR* kName = u"IPlugWndClass";
  // Counts one more window; the first registers the class. False when registering failed (nothing counted).
  static bool Acquire(HINSTANCE instance);
  // Counts one window less; the last unregisters the class.
  static void Release(HINSTANCE instance);
  // The number of counted windows.
  static int OpenCount();
  // The class's window procedure: WM_CREATE stores the creation parameter as the
  // window's target; other messages reach the target only once it owns the window.
  static LRESULT CALLBACK WndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
};

} // namespace iplug::igraphics
