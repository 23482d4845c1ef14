// The window classes the system provides to every module (common controls).
#pragma once

#include <windows.h>

#include <memory>
#include <span>

#include "MessageState.h"

namespace win32standin::detail {

// A class that exists without being registered.
struct SystemClass {
  LPCWSTR name;
  WNDPROC proc;
  const char* library;  // the system library that provides it
};

// The procedure of comctl32's "tooltips_class32".
LRESULT CALLBACK TooltipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The procedure of user32's "EDIT".
LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Every system class.
std::span<const SystemClass> SystemClasses();

// The class CreateWindowExW uses for a name: the module's own, a global one,
// or a system class. Lock held.
std::shared_ptr<WindowClass> FindClassForWindow(MessageState& state, LPCWSTR name, HINSTANCE instance);

}  // namespace win32standin::detail
