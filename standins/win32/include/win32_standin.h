// Controls of the Windows stand-in that Windows itself does not have: the
// clock's manual mode, the way timers are serviced, and the registration of
// a module's resource table. Tests and generated resource code use these.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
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
  OpenFails,   // they are exported, but no adapter opens and open adapters stop working
  Frozen       // adapters open, but a wait never ends until its adapter closes (the display is off)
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

// ---------------------------------------------------------------------------
// Modal dialogs: scripted answers and what each call was shown. Without a
// queued answer a dialog answers as a user closing it would (cancel); none blocks.
// ---------------------------------------------------------------------------

// Queues the button the next message box answers (IDOK, IDYES ...).
void QueueMessageBoxAnswer(int button);
// A message box as it was shown.
struct MessageBoxShown {
  HWND owner = nullptr;
  std::u16string text;
  std::u16string caption;
  UINT type = 0;
  int answer = 0;
};
// The message boxes shown since the last call, oldest first.
std::vector<MessageBoxShown> TakeMessageBoxes();

// A file chooser's answer: the user picks `path` (backslashes separate
// folders) and answers a question whether to overwrite it with `overwrite`,
// or cancels. A pick the chooser refuses or that the user does not want to
// overwrite keeps the chooser open for the next queued answer.
struct FileDialogAnswer {
  bool ok = false;
  std::u16string path;
  bool overwrite = true;
};
// Queues the next file chooser answer.
void QueueFileDialogAnswer(const FileDialogAnswer& answer);
// A file chooser as it was shown, and what happened in it.
struct FileDialogShown {
  bool save = false;
  HWND owner = nullptr;
  std::vector<std::u16string> filter;  // description, pattern, description, pattern ...
  std::u16string initialFile;
  DWORD maxFile = 0;
  std::u16string initialDir;
  std::u16string defaultExtension;
  DWORD flags = 0;
  std::vector<std::u16string> overwriteQuestions;  // existing files it asked about
  std::vector<std::u16string> refused;             // picks refused: missing file or folder
  bool ok = false;
};
// The file choosers shown since the last call, oldest first.
std::vector<FileDialogShown> TakeFileDialogs();

// Queues the folder the next folder chooser answers (an empty text cancels).
void QueueFolderAnswer(const std::u16string& folder);
// A folder chooser as it was shown.
struct FolderDialogShown {
  HWND owner = nullptr;
  std::u16string title;
  UINT flags = 0;
};
// The folder choosers shown since the last call, oldest first.
std::vector<FolderDialogShown> TakeFolderDialogs();

// A colour chooser's answer: OK with a colour (0x00BBGGRR) after the user set
// some custom colours (slot, colour), or cancel.
struct ColourDialogAnswer {
  bool ok = false;
  DWORD colour = 0;
  std::vector<std::pair<int, DWORD>> customColours;
};
// Queues the next colour chooser answer.
void QueueColourAnswer(const ColourDialogAnswer& answer);
// A colour chooser as it was shown: what it was given, its caption and the
// colour set through the registered "commdlg_SetRGBColor" message after its hook ran.
struct ColourDialogShown {
  HWND owner = nullptr;
  DWORD initialColour = 0;
  DWORD flags = 0;
  std::vector<DWORD> customColours;  // the 16 given
  std::u16string caption;
  bool colourSet = false;
  DWORD setColour = 0;
};
// The colour choosers shown since the last call, oldest first.
std::vector<ColourDialogShown> TakeColourDialogs();
// Forgets queued answers and records of every dialog.
void ResetDialogs();

// ---------------------------------------------------------------------------
// Clipboard and global memory
// ---------------------------------------------------------------------------

// Who used the clipboard: the window of the last OpenClipboard, and how often it
// was opened and emptied.
struct ClipboardRecord {
  HWND lastOpenedFor = nullptr;
  int opens = 0;
  int empties = 0;
};
// The clipboard's record.
ClipboardRecord GetClipboardRecord();
// Frees the clipboard's data and closes it, and clears its record.
void ResetClipboard();
// Makes GlobalAlloc fail (as when memory runs out) or work.
void SetGlobalAllocFails(bool fails);
// The number of global blocks not yet freed.
std::size_t LiveGlobalBlocks();

// ---------------------------------------------------------------------------
// Drag and drop
// ---------------------------------------------------------------------------

// How the next DoDragDrop ends: dropped on `target` (a window with a registered
// drop target, at `screen`; null: a program elsewhere that takes a copy), or cancelled.
struct DragDropAnswer {
  bool drop = false;
  HWND target = nullptr;
  POINT screen{};
};
// Queues the next DoDragDrop's end (without one, the user presses Escape).
void QueueDragDropAnswer(const DragDropAnswer& answer);
// A drag the program started, as the system saw it.
struct DragStarted {
  DWORD okEffects = 0;
  bool offersFiles = false;                // QueryGetData for CF_HDROP answered S_OK
  std::vector<unsigned char> fileList;     // the CF_HDROP block GetData gave
  HRESULT sourceAnswer = S_OK;             // QueryContinueDrag's last answer
  HRESULT result = S_OK;                   // what DoDragDrop answered
  DWORD effect = 0;
};
// The drags started since the last call, oldest first.
std::vector<DragStarted> TakeDragsStarted();

// Data dragged in from another program: files (CF_HDROP) or text (CF_UNICODETEXT).
struct DragData {
  std::vector<std::u16string> files;
  std::u16string text;
  bool isText = false;
};
// What a window's drop target answered during a drag from outside.
struct DragOutcome {
  bool registered = false;  // the window had a drop target
  DWORD enterEffect = 0;
  DWORD overEffect = 0;
  bool dropped = false;     // Drop was called
  DWORD dropEffect = 0;     // after Drop (0 when the drag left instead)
};
// Drags data over a window (DragEnter, DragOver at `screen`), then drops it
// there or leaves (DragLeave), offering the effects in `allowed` (7: copy,
// move and link). As with OLE,
// a target whose last answer was DROPEFFECT_NONE gets DragLeave, not Drop.
DragOutcome DragOntoWindow(HWND window, const DragData& data, POINT screen, bool drop = true,
                           DWORD allowed = 7);
// Posts WM_DROPFILES with a file list to a window that accepts dropped files
// (DragAcceptFiles); false otherwise. The point is in client coordinates.
bool PostDroppedFiles(HWND window, const std::vector<std::u16string>& files, POINT client);
// Whether a window has a registered drop target.
bool HasDropTarget(HWND window);
// Forgets queued drag answers and records.
void ResetDragDrop();

// ---------------------------------------------------------------------------
// Shell
// ---------------------------------------------------------------------------

// One ShellExecuteW call.
struct ShellExecuteCall {
  HWND window = nullptr;
  std::u16string operation;
  std::u16string file;
  std::u16string parameters;
  std::u16string directory;
  INT show = 0;
};
// At first the shell is the system's: ShellExecuteW opens documents, folders
// (explorer.exe's parameters) and web addresses with the desktop's opener
// (xdg-open), and InternetGetConnectedState reports whether a network
// interface other than loopback is up. The calls below, but UseSystemShell,
// make it the scripted shell of tests: calls are recorded, nothing is run, and
// the answers are as set.

// The ShellExecuteW calls the scripted shell recorded since the last call, oldest first.
std::vector<ShellExecuteCall> TakeShellExecuteCalls();
// What the scripted ShellExecuteW answers (42 after a reset).
void SetShellExecuteResult(INT_PTR result);
// What the scripted InternetGetConnectedState reports (connected after a reset).
void SetInternetConnected(bool connected);
// The folder GetSystemDirectoryW reports ("C:\Windows\system32" at start).
void SetSystemDirectory(const std::u16string& folder);
// The scripted shell with its start values, forgetting the calls.
void ResetShell();
// Back to the system's shell and connection state.
void UseSystemShell();

}  // namespace win32standin
