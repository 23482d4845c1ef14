// Window classes, windows and device contexts as the stand-in keeps them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Region.h"

namespace win32standin::detail {

// A registered window class.
struct WindowClass {
  std::u16string name;
  HINSTANCE instance = nullptr;  // null for the system's classes
  UINT style = 0;
  WNDPROC proc = nullptr;
  HCURSOR cursor = nullptr;
  ATOM atom = 0;
  int windows = 0;  // live windows of the class
};

// A window. Children's rectangles are in their parent's client coordinates,
// top-level windows' in screen coordinates; the client area is the whole window.
struct Window {
  HWND handle = nullptr;
  std::shared_ptr<WindowClass> windowClass;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;  // child windows only
  HWND owner = nullptr;   // top-level windows made with a parent handle
  std::vector<HWND> children;
  RECT rect{};
  std::u16string text;
  LONG_PTR userData = 0;
  LONG_PTR id = 0;
  HINSTANCE instance = nullptr;
  DWORD thread = 0;
  bool destroying = false;
  Region update;      // client coordinates
  bool erase = false; // WM_ERASEBKGND is due with the next paint
  std::vector<std::uint32_t> pixels;  // the client area's screen pixels, 0xFFRRGGBB
  UINT dpi = USER_DEFAULT_SCREEN_DPI; // top-level windows; children use their root's
  bool touch = false;
  ULONG touchFlags = 0;
  HDC ownDc = nullptr;  // CS_OWNDC classes

  LONG Width() const { return rect.right - rect.left; }
  LONG Height() const { return rect.bottom - rect.top; }
};

// A device context: drawing into a window's pixels, clipped while painting.
struct DeviceContext {
  HWND window = nullptr;
  bool own = false;              // the window's own DC, kept for its life
  std::optional<Region> clip;    // client coordinates; none: the whole client area
};

}  // namespace win32standin::detail
