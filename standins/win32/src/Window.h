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
  WNDPROC proc = nullptr;     // the current procedure (GWLP_WNDPROC)
  DWORD style = 0;            // WS_*
  DWORD exStyle = 0;          // WS_EX_*
  HWND parent = nullptr;      // child windows only
  HWND owner = nullptr;       // top-level windows made with a parent handle
  std::vector<HWND> children; // bottom to top
  RECT rect{};
  std::u16string text;        // the title (WM_GETTEXT / WM_SETTEXT)
  LONG_PTR userData = 0;      // GWLP_USERDATA
  LONG_PTR id = 0;            // GWLP_ID, the menu argument of a child
  HINSTANCE instance = nullptr;
  DWORD thread = 0;           // the thread that made it, whose queue it uses
  bool destroying = false;    // DestroyWindow is under way
  Region update;      // client coordinates
  bool erase = false; // WM_ERASEBKGND is due with the next paint
  std::vector<std::uint32_t> pixels;  // the client area's screen pixels, 0xFFRRGGBB
  UINT dpi = USER_DEFAULT_SCREEN_DPI; // top-level windows; children use their root's
  bool touch = false;                 // RegisterTouchWindow was called
  ULONG touchFlags = 0;               // its TWF_* flags
  HDC ownDc = nullptr;  // CS_OWNDC classes

  // The client (and window) width.
  LONG Width() const { return rect.right - rect.left; }
  // The client (and window) height.
  LONG Height() const { return rect.bottom - rect.top; }
};

// A device context: drawing into a window's pixels, clipped while painting.
struct DeviceContext {
  HWND window = nullptr;
  bool own = false;              // the window's own DC, kept for its life
  std::optional<Region> clip;    // client coordinates; none: the whole client area
  bool memory = false;           // made by CreateCompatibleDC, deleted by DeleteDC
  HGDIOBJ font = nullptr;        // the selected font; null: the stock system font
  COLORREF background = 0x00FFFFFF;  // SetBkColor
  COLORREF text = 0x00000000;        // SetTextColor
  COLORREF brush = 0x00FFFFFF;       // SetDCBrushColor, the DC_BRUSH stock object's colour
  int backgroundMode = OPAQUE;       // SetBkMode
};

}  // namespace win32standin::detail
