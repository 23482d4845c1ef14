// Controls of the Windows stand-in that Windows itself does not have: the
// clock's manual mode, the way timers are serviced, and the registration of
// a module's resource table. Tests and generated resource code use these.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace win32standin {

// Where the one clock behind GetTickCount, the performance counter and the
// timers takes its time from.
enum class ClockMode {
  Real,   // the system's monotonic clock
  Manual  // stands still until AdvanceClock moves it
};

// Switches the clock; it carries on from its current reading, never backwards.
void SetClockMode(ClockMode mode);
// The clock's current mode.
ClockMode GetClockMode();
// Moves the manual clock forward and wakes everything waiting on it; ignored in real mode.
void AdvanceClock(std::chrono::nanoseconds delta);

// Who calls the procedures of due thread timers.
enum class TimerServiceMode {
  Pump,  // the owning thread's message pump, as on Windows (WM_TIMER messages)
  Host   // a service thread of the stand-in, for modules loaded by a host that pumps nothing of ours
};

// Chooses who services the calling module's thread timers; the default is
// Pump in the main executable and Host in a shared library.
void SetTimerServiceMode(TimerServiceMode mode);
// The calling module's timer service mode.
TimerServiceMode GetTimerServiceMode();
// In Host mode, waits until the service thread has called every timer that is
// due at the clock's current reading and is idle; returns at once in Pump mode.
void WaitForTimerService();

// Takes and dispatches every message of the calling thread's queue, due
// timers included, until none is left or WM_QUIT is next (WM_QUIT stays
// queued); answers how many were dispatched.
int PumpMessages();

// One compiled-in resource; type and name are texts or MAKEINTRESOURCEW ids.
struct ResourceEntry {
  LPCWSTR type;
  LPCWSTR name;
  const void* data;
  DWORD size;
};

// Adds a resource table to the module that holds `entries` (found from the
// table's own address); the table must outlive the module. Generated
// resource code calls this from a static initialiser.
bool RegisterResourceTable(const ResourceEntry* entries, std::size_t count);

// ---------------------------------------------------------------------------
// Windows: what tests see and set
// ---------------------------------------------------------------------------

// A window's screen pixels: the client area, row by row from the top,
// 0xFFRRGGBB each.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Copies a window's screen pixels (what StretchDIBits put there); false for no window.
bool ReadWindowPixels(HWND window, PixelImage& image);

// Sets a top-level window's DPI (its children share it); a change sends it
// WM_DPICHANGED. Windows start at 96.
void SetWindowDpi(HWND window, UINT dpi);

// The Windows version the system reports (10.0.19045 unless set).
void SetWindowsVersion(DWORD major, DWORD minor, DWORD build, WORD servicePackMajor);

// Makes a system library ("user32.dll", "gdi32.dll") loadable or not.
void SetSystemLibraryAvailable(const char* library, bool available);
// Makes one function of a system library visible to GetProcAddress or not.
void SetSystemFunctionAvailable(const char* library, const char* function, bool available);

// What gdi32's vertical-blank calls do.
enum class VerticalBlankSupport {
  Working,     // adapters open and waits end at each 1/60 s of the clock
  Absent,      // the three functions are not exported
  OpenFails    // they are exported, but no adapter opens and open adapters stop working
};
// Chooses the vertical-blank behaviour (Working at start).
void SetVerticalBlankSupport(VerticalBlankSupport support);

// Sets a key's down state (GetKeyState, GetAsyncKeyState, GetKeyboardState).
void SetKeyDown(int virtualKey, bool down);
// Sets a key's toggle state (caps lock, num lock).
void SetKeyToggled(int virtualKey, bool toggled);
// Clears every key state.
void ResetKeyboard();

// Keyboard layouts ToAscii / ToUnicode translate with.
enum class KeyboardLayout {
  US,              // no dead keys
  USInternational  // quote, grave, tilde and caret are dead keys
};
// Chooses the keyboard layout (US at start).
void SetKeyboardLayout(KeyboardLayout layout);

// The cursor display counter that ShowCursor moves.
int CursorDisplayCount();
// Makes SetCursorPos fail (as it does on a desktop without input) or work.
void SetCursorMovable(bool movable);

// The digitizer capabilities GetSystemMetrics(SM_DIGITIZER) reports (0 at start).
void SetDigitizer(int capabilities);

// Sends a mouse message to a window as the system would: the cursor moves to
// `client` (client coordinates; the message's lParam is made from them, in
// screen coordinates for WM_MOUSEWHEEL), the thread's message extra
// information becomes `extraInfo`, and mouse tracking sees the move.
LRESULT SendMouseMessage(HWND window, UINT message, WPARAM wParam, POINT client, LPARAM extraInfo = 0);

// Sends WM_TOUCH with the given points to a window registered for touch;
// answers the message's handle (valid until closed), or null.
HTOUCHINPUT SendTouchInput(HWND window, const TOUCHINPUT* inputs, UINT count);

// One tool of a tooltip window.
struct TooltipTool {
  HWND window = nullptr;
  UINT_PTR id = 0;
  UINT flags = 0;
  std::u16string text;
};
// What a tooltip window was told.
struct TooltipState {
  bool active = true;
  int maxTipWidth = -1;
  std::vector<TooltipTool> tools;
};
// Reads a tooltip window's state; false when it is not a tooltip window.
bool GetTooltipState(HWND tooltip, TooltipState& state);

// ---------------------------------------------------------------------------
// The EDIT control and popup menus
// ---------------------------------------------------------------------------

// What an EDIT control holds and how it last painted itself.
struct EditControlState {
  std::u16string text;
  DWORD selectionStart = 0;
  DWORD selectionEnd = 0;
  UINT limit = 0;                   // characters (EM_LIMITTEXT)
  HFONT font = nullptr;             // WM_SETFONT
  RECT formatRect{};                // EM_SETRECT, else the client area
  bool focused = false;             // between WM_SETFOCUS and WM_KILLFOCUS
  int paints = 0;                   // WM_PAINT handled
  COLORREF background = CLR_INVALID;  // the fill of the last paint
  COLORREF textColour = CLR_INVALID;  // the text colour of the last paint
  bool opaque = false;              // the last paint's background mode was OPAQUE
};
// Reads an EDIT control's state; false when the window is not one.
bool GetEditControlState(HWND edit, EditControlState& state);

// One item of a menu as TrackPopupMenu showed it.
struct ShownMenuItem {
  std::u16string text;
  UINT flags = 0;   // MF_* as appended
  UINT_PTR id = 0;  // 0 for separators and submenus
  std::vector<ShownMenuItem> submenu;
};
// A menu TrackPopupMenu showed.
struct ShownMenu {
  HWND owner = nullptr;
  int x = 0;
  int y = 0;
  UINT flags = 0;  // TPM_*
  std::vector<ShownMenuItem> items;
};
// The next TrackPopupMenu chooses the item with this id (anywhere in the menu
// tree); an id that names no choosable item dismisses the menu instead.
void ScriptMenuChoice(UINT_PTR id);
// The next TrackPopupMenu is dismissed. Without a script every menu is dismissed.
void ScriptMenuDismiss();
// Forgets the scripted answers and the shown menus.
void ResetMenus();
// The menus shown since the last reset, oldest first.
std::vector<ShownMenu> ShownMenus();
// The menus made and not yet destroyed.
int LiveMenuCount();

}  // namespace win32standin
