// The subset of the Windows API that Varnook uses, implemented on POSIX.
// Names, types and widths are Windows' own; WCHAR is char16_t, so wide
// literals are written u"...".
#pragma once

#include <cstddef>
#include <cstdint>

// ---------------------------------------------------------------------------
// Calling conventions and basic types
// ---------------------------------------------------------------------------
#define WINAPI
#define CALLBACK
#define APIENTRY

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using UINT = std::uint32_t;
using INT = int;
using BOOL = int;
using BOOLEAN = BYTE;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using DWORDLONG = std::uint64_t;
using DWORD64 = std::uint64_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = ULONG_PTR;
using SIZE_T = std::size_t;
using CHAR = char;
using WCHAR = char16_t;
using VOID = void;

using PVOID = void*;
using LPVOID = void*;
using LPCVOID = const void*;
using LPBOOL = BOOL*;
using PBOOL = BOOL*;
using LPDWORD = DWORD*;
using PDWORD = DWORD*;
using LPLONG = LONG*;
using PULONG = ULONG*;
using LPSTR = CHAR*;
using LPCSTR = const CHAR*;
using LPCCH = const CHAR*;
using LPWSTR = WCHAR*;
using PWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using PCWSTR = const WCHAR*;
using LPCWCH = const WCHAR*;

using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Opaque handles: distinct pointer types, as with Windows' STRICT.
#define VARNOOK_DECLARE_HANDLE(name) \
  struct name##__;                   \
  using name = name##__*
using HANDLE = void*;
VARNOOK_DECLARE_HANDLE(HINSTANCE);
using HMODULE = HINSTANCE;
VARNOOK_DECLARE_HANDLE(HRSRC);
VARNOOK_DECLARE_HANDLE(HWND);
VARNOOK_DECLARE_HANDLE(HDC);
VARNOOK_DECLARE_HANDLE(HRGN);
VARNOOK_DECLARE_HANDLE(HBRUSH);
VARNOOK_DECLARE_HANDLE(HICON);
VARNOOK_DECLARE_HANDLE(HMENU);
VARNOOK_DECLARE_HANDLE(HTOUCHINPUT);
VARNOOK_DECLARE_HANDLE(HKL);
using HCURSOR = HICON;
using HGDIOBJ = void*;
using HGLOBAL = HANDLE;
// A looked-up function, cast to its real type before the call (void(*)() is
// the type compilers accept as "any function" without a warning).
using FARPROC = void(WINAPI*)();
using ATOM = WORD;
using NTSTATUS = LONG;

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)))

#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD_PTR>(l) & 0xFFFF))
#define HIWORD(l) (static_cast<WORD>((static_cast<DWORD_PTR>(l) >> 16) & 0xFFFF))
#define MAKELONG(a, b) (static_cast<LONG>(static_cast<DWORD>(static_cast<WORD>(a)) | (static_cast<DWORD>(static_cast<WORD>(b)) << 16)))
#define MAKEWPARAM(l, h) (static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(l, h))))
#define MAKELPARAM(l, h) (static_cast<LPARAM>(static_cast<DWORD>(MAKELONG(l, h))))

// A 64-bit value with access to its 32-bit halves.
union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  };
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  LONGLONG QuadPart;
};
using PLARGE_INTEGER = LARGE_INTEGER*;

// A point in window or screen coordinates.
struct POINT {
  LONG x;
  LONG y;
};
using LPPOINT = POINT*;

// A rectangle; right and bottom are outside it.
struct RECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// A locally unique 64-bit identifier.
struct LUID {
  DWORD LowPart;
  LONG HighPart;
};

// ---------------------------------------------------------------------------
// Errors
// ---------------------------------------------------------------------------
#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_INVALID_FLAGS 1004L
#define ERROR_NO_UNICODE_TRANSLATION 1113L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_WINDOW_HANDLE 1400L
#define ERROR_TLW_WITH_WSCHILD 1406L
#define ERROR_CANNOT_FIND_WND_CLASS 1407L
#define ERROR_CLASS_ALREADY_EXISTS 1410L
#define ERROR_CLASS_DOES_NOT_EXIST 1411L
#define ERROR_CLASS_HAS_WINDOWS 1412L
#define ERROR_PROC_NOT_FOUND 127L
#define ERROR_OLD_WIN_VERSION 1150L
#define ERROR_INVALID_THREAD_ID 1444L
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812L
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#define ERROR_NOT_ENOUGH_QUOTA 1816L
#define ERROR_RESOURCE_ENUM_USER_STOP 15106L

// The calling thread's last error code.
DWORD GetLastError();
// Sets the calling thread's last error code.
void SetLastError(DWORD dwErrCode);

// ---------------------------------------------------------------------------
// Threads and synchronisation
// ---------------------------------------------------------------------------

// A re-entrant lock; initialise before use, delete when done.
struct CRITICAL_SECTION {
  alignas(16) unsigned char Opaque[64];
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;
using PCRITICAL_SECTION = CRITICAL_SECTION*;

// Prepares a critical section for use.
void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
// Same as InitializeCriticalSection; the spin count is a hint and is ignored.
BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION lpCriticalSection, DWORD dwSpinCount);
// Waits for and takes ownership; the owning thread may enter again.
void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
// Takes ownership if that is possible without waiting.
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
// Releases one level of ownership.
void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
// Frees a critical section that no thread owns.
void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection);

// State of a one-time initialisation.
union INIT_ONCE {
  PVOID Ptr;
};
using PINIT_ONCE = INIT_ONCE*;
using LPINIT_ONCE = INIT_ONCE*;
#define INIT_ONCE_STATIC_INIT {nullptr}
// Low bits of an INIT_ONCE context that belong to the system.
#define INIT_ONCE_CTX_RESERVED_BITS 2
// Runs once; answers TRUE on success and may hand back a context value.
using PINIT_ONCE_FN = BOOL(CALLBACK*)(PINIT_ONCE InitOnce, PVOID Parameter, PVOID* Context);

// Prepares an INIT_ONCE at run time (same as INIT_ONCE_STATIC_INIT).
void InitOnceInitialize(PINIT_ONCE InitOnce);
// Runs InitFn exactly once across threads; callers wait while it runs.
BOOL InitOnceExecuteOnce(PINIT_ONCE InitOnce, PINIT_ONCE_FN InitFn, PVOID Parameter, LPVOID* Context);

#define INFINITE 0xFFFFFFFF

// The calling thread's system-wide id.
DWORD GetCurrentThreadId();
// Suspends the calling thread for at least the given number of milliseconds.
void Sleep(DWORD dwMilliseconds);

// ---------------------------------------------------------------------------
// Text conversion (UTF-8 <-> UTF-16)
// ---------------------------------------------------------------------------
#define CP_ACP 0
#define CP_UTF8 65001
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_ERR_INVALID_CHARS 0x00000080

// Converts UTF-8 to UTF-16; answers the number of WCHARs written (or needed
// when cchWideChar is 0), or 0 on failure.
int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCCH lpMultiByteStr, int cbMultiByte, LPWSTR lpWideCharStr,
                        int cchWideChar);
// Converts UTF-16 to UTF-8; answers the number of bytes written (or needed
// when cbMultiByte is 0), or 0 on failure.
int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWCH lpWideCharStr, int cchWideChar, LPSTR lpMultiByteStr,
                        int cbMultiByte, LPCCH lpDefaultChar, LPBOOL lpUsedDefaultChar);

// ---------------------------------------------------------------------------
// Modules and resources
// ---------------------------------------------------------------------------
#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(r) ((reinterpret_cast<ULONG_PTR>(r) >> 16) == 0)

#define GET_MODULE_HANDLE_EX_FLAG_PIN 0x00000001
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x00000002
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x00000004

// Called once per resource name of a type; answer FALSE to stop.
using ENUMRESNAMEPROCW = BOOL(CALLBACK*)(HMODULE hModule, LPCWSTR lpType, LPWSTR lpName, LONG_PTR lParam);

// The handle of a loaded module by file name, or of the main executable for nullptr.
HMODULE GetModuleHandleW(LPCWSTR lpModuleName);
// The handle of a loaded module; with GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
// lpModuleName is an address inside the module.
BOOL GetModuleHandleExW(DWORD dwFlags, LPCWSTR lpModuleName, HMODULE* phModule);
// Finds a resource by name and type (strings or MAKEINTRESOURCEW ids).
HRSRC FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType);
// The size in bytes of a found resource.
DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);
// A handle to a found resource's data.
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
// The address of a loaded resource's data; valid while the module is loaded.
LPVOID LockResource(HGLOBAL hResData);
// Releases a loaded resource (nothing to do; kept for symmetry).
BOOL FreeResource(HGLOBAL hResData);
// Calls lpEnumFunc with each resource name of the given type.
BOOL EnumResourceNamesW(HMODULE hModule, LPCWSTR lpType, ENUMRESNAMEPROCW lpEnumFunc, LONG_PTR lParam);

// ---------------------------------------------------------------------------
// Time
// ---------------------------------------------------------------------------

// Milliseconds since start-up, wrapping after about 49.7 days.
DWORD GetTickCount();
// Milliseconds since start-up.
ULONGLONG GetTickCount64();
// The high-resolution counter, in units of QueryPerformanceFrequency.
BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount);
// The counter's ticks per second (fixed).
BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency);

// ---------------------------------------------------------------------------
// Messages and timers
// ---------------------------------------------------------------------------
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_SETCURSOR 0x0020
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCHITTEST 0x0084
#define WM_GETDLGCODE 0x0087
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_DEADCHAR 0x0103
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_SYSDEADCHAR 0x0107
#define WM_KEYLAST 0x0109
#define WM_COMMAND 0x0111
#define WM_TIMER 0x0113
#define WM_CTLCOLOREDIT 0x0133
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
#define WM_MOUSEWHEEL 0x020A
#define WM_MOUSELAST 0x020E
#define WM_CAPTURECHANGED 0x0215
#define WM_DROPFILES 0x0233
#define WM_TOUCH 0x0240
#define WM_MOUSEHOVER 0x02A1
#define WM_MOUSELEAVE 0x02A3
#define WM_DPICHANGED 0x02E0
#define WM_USER 0x0400
#define WM_APP 0x8000

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

#define USER_TIMER_MINIMUM 0x0000000A
#define USER_TIMER_MAXIMUM 0x7FFFFFFF

// A queued message.
struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
  DWORD lPrivate;
};
using LPMSG = MSG*;
using PMSG = MSG*;

// Called for WM_TIMER with the timer id and the tick count.
using TIMERPROC = void(CALLBACK*)(HWND hwnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);

// Creates (or, for an existing id, replaces) a timer: a thread timer without
// a window, else a timer of that window; answers its id or 0.
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
// Destroys a timer; its callback is not running and will not run once this returns.
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);

// Takes a message from the calling thread's queue if one is there.
BOOL PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
// Waits for a message; answers 0 for WM_QUIT, -1 on error, else non-zero.
BOOL GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
// Turns key messages into character messages (none: answers FALSE).
BOOL TranslateMessage(const MSG* lpMsg);
// Delivers a message: a WM_TIMER with a TIMERPROC calls it, others go to the window procedure.
LRESULT DispatchMessageW(const MSG* lpMsg);
// Posts a message to a thread's queue.
BOOL PostThreadMessageW(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam);
// Asks the calling thread's message loop to end with the given exit code.
void PostQuitMessage(int nExitCode);
// Posts a message to the queue of the window's thread (a thread message for a null window).
BOOL PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Calls the window procedure and answers its result; for a window of another
// thread, that thread's pump delivers it while the caller waits.
LRESULT SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// The extra information of the calling thread's current input message.
LPARAM GetMessageExtraInfo();
// Sets the calling thread's extra message information; answers the previous value.
LPARAM SetMessageExtraInfo(LPARAM lParam);

// ---------------------------------------------------------------------------
// Window classes and windows
// ---------------------------------------------------------------------------
using WNDPROC = LRESULT(CALLBACK*)(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_GLOBALCLASS 0x4000

#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_CAPTION 0x00C00000L
#define WS_OVERLAPPEDWINDOW 0x00CF0000L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_ACCEPTFILES 0x00000010L
#define WS_EX_MDICHILD 0x00000040L

#define CW_USEDEFAULT (static_cast<int>(0x80000000))
#define HWND_TOP (reinterpret_cast<HWND>(0))
#define HWND_TOPMOST (reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(static_cast<LONG_PTR>(-2)))
#define HWND_MESSAGE (reinterpret_cast<HWND>(static_cast<LONG_PTR>(-3)))

#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_ID (-12)
#define GWLP_USERDATA (-21)

#define GA_PARENT 1
#define GA_ROOT 2
#define GA_ROOTOWNER 3

#define GW_HWNDNEXT 2
#define GW_CHILD 5

#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5
#define SW_SHOWNA 8

#define SIZE_RESTORED 0

#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_WANTCHARS 0x0080
#define HTCLIENT 1

// A window class as RegisterClassW takes it.
struct WNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
};

// What WM_NCCREATE and WM_CREATE receive in lParam.
struct CREATESTRUCTW {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCWSTR lpszName;
  LPCWSTR lpszClass;
  DWORD dwExStyle;
};

// Registers a window class for the module; answers its atom or 0.
ATOM RegisterClassW(const WNDCLASSW* lpWndClass);
// Removes a window class; fails while windows of it exist.
BOOL UnregisterClassW(LPCWSTR lpClassName, HINSTANCE hInstance);
// Makes a window; WM_NCCREATE and WM_CREATE reach its procedure before this returns.
HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X, int Y,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam);
// Destroys a window of the calling thread, its owned windows and its children.
BOOL DestroyWindow(HWND hWnd);
// The default handling of a message.
LRESULT DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Calls a window procedure (one that subclassing replaced, for instance).
LRESULT CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Reads a window value (GWLP_USERDATA, GWLP_WNDPROC, GWL_STYLE...).
LONG_PTR GetWindowLongPtrW(HWND hWnd, int nIndex);
// Changes a window value; answers the previous one.
LONG_PTR SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
// Reads a 32-bit window value (styles).
LONG GetWindowLongW(HWND hWnd, int nIndex);
// The parent of a child window, or the owner of a popup window.
HWND GetParent(HWND hWnd);
// The parent (GA_PARENT) or the top-level window (GA_ROOT) of a window.
HWND GetAncestor(HWND hwnd, UINT gaFlags);
// A window related to hWnd: its topmost child (GW_CHILD) or the sibling below it (GW_HWNDNEXT).
HWND GetWindow(HWND hWnd, UINT uCmd);
// Whether the handle names an existing window.
BOOL IsWindow(HWND hWnd);
// Whether the window and all its ancestors are visible.
BOOL IsWindowVisible(HWND hWnd);
// Shows or hides a window; answers whether it was visible.
BOOL ShowWindow(HWND hWnd, int nCmdShow);
// The client area's size (left and top 0).
BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
// The window's rectangle in screen coordinates.
BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
// Moves, sizes or re-orders a window; a size change sends WM_SIZE.
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);
// Moves and sizes a window.
BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
// Client coordinates to screen coordinates.
BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
// Screen coordinates to client coordinates.
BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);
// The thread that made the window (and the process id when asked).
DWORD GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId);

// ---------------------------------------------------------------------------
// The system "EDIT" control
// ---------------------------------------------------------------------------
#define WC_EDITW u"EDIT"

#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L

#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_GETRECT 0x00B2
#define EM_SETRECT 0x00B3
#define EM_REPLACESEL 0x00C2
#define EM_LIMITTEXT 0x00C5
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_GETLIMITTEXT 0x00D5

#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300

// ---------------------------------------------------------------------------
// Popup menus
// ---------------------------------------------------------------------------
#define MF_STRING 0x00000000L
#define MF_ENABLED 0x00000000L
#define MF_UNCHECKED 0x00000000L
#define MF_BYCOMMAND 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_BITMAP 0x00000004L
#define MF_CHECKED 0x00000008L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_OWNERDRAW 0x00000100L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L

#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L

// An empty popup menu; answers its handle or null.
HMENU CreatePopupMenu();
// Appends an item: a text (MF_STRING) with the id uIDNewItem, a separator
// (MF_SEPARATOR), or a submenu (MF_POPUP, uIDNewItem its handle, then owned by this menu).
BOOL AppendMenuW(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCWSTR lpNewItem);
// Destroys a menu and its submenus.
BOOL DestroyMenu(HMENU hMenu);
// The number of items of a menu, or -1.
int GetMenuItemCount(HMENU hMenu);
// An item's text (MF_BYCOMMAND: by id, submenus searched; MF_BYPOSITION: by
// position), at most cchMax units with the terminator; answers the units copied
// without it (the text's length for a null buffer), 0 when there is no such item.
int GetMenuStringW(HMENU hMenu, UINT uIDItem, LPWSTR lpString, int cchMax, UINT flags);
// An item's MF_* flags (a submenu's item count in the high byte), or 0xFFFFFFFF.
UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
// The submenu at a position, or null.
HMENU GetSubMenu(HMENU hMenu, int nPos);
// The id of the item at a position; 0xFFFFFFFF for a submenu or no item.
UINT GetMenuItemID(HMENU hMenu, int nPos);
// Shows a popup menu at a screen point and tracks it until the user chooses or
// dismisses it. A choice posts WM_COMMAND (low word the id) to hWnd and answers
// TRUE, or with TPM_RETURNCMD answers the id; a dismissal answers 0.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect);

// ---------------------------------------------------------------------------
// Painting (user32 and gdi32)
// ---------------------------------------------------------------------------
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR 0
#define RGN_AND 1
#define RGN_OR 2
#define RGN_DIFF 4
#define RGN_COPY 5
#define RDH_RECTANGLES 1

#define BI_RGB 0L
#define DIB_RGB_COLORS 0
#define SRCCOPY 0x00CC0020

// What BeginPaint hands out.
struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// The header of GetRegionData's answer; the rectangles follow it.
struct RGNDATAHEADER {
  DWORD dwSize;
  DWORD iType;
  DWORD nCount;
  DWORD nRgnSize;
  RECT rcBound;
};
// A region as rectangles: a header and nCount RECTs in Buffer.
struct RGNDATA {
  RGNDATAHEADER rdh;
  char Buffer[1];
};
using LPRGNDATA = RGNDATA*;

// The format of a device-independent bitmap.
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
// One palette entry.
struct RGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};
// A bitmap header with its colour table.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

// Adds a rectangle (all of the client area for null) to the update region.
BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
// Removes a rectangle (all for null) from the update region.
BOOL ValidateRect(HWND hWnd, const RECT* lpRect);
// Copies the update region into hRgn; answers its kind.
int GetUpdateRgn(HWND hWnd, HRGN hRgn, BOOL bErase);
// The update region's bounding box; answers whether it is not empty.
BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase);
// Sends WM_PAINT at once when the update region is not empty.
BOOL UpdateWindow(HWND hWnd);
// Starts painting: the DC is clipped to the update region, which becomes empty.
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
// Ends painting.
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
// The window's device context (its own one for CS_OWNDC classes).
HDC GetDC(HWND hWnd);
// Gives a device context back; answers 1 when it was released.
int ReleaseDC(HWND hWnd, HDC hDC);
// Copies a rectangle of a 32-bit DIB to a device context, stretched to the destination.
int StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc, int SrcWidth,
                  int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi, UINT iUsage, DWORD rop);
// A rectangular region.
HRGN CreateRectRgn(int x1, int y1, int x2, int y2);
// Sets hrgnDst to the combination of two regions; answers the result's kind.
int CombineRgn(HRGN hrgnDst, HRGN hrgnSrc1, HRGN hrgnSrc2, int iMode);
// The region's bounding box; answers its kind.
int GetRgnBox(HRGN hrgn, LPRECT lprc);
// The region's rectangles; answers the size written, the size needed for
// null data, or 0 when nCount is too small.
DWORD GetRegionData(HRGN hrgn, DWORD nCount, LPRGNDATA lpRgnData);
// Deletes a GDI object (a region or a font).
BOOL DeleteObject(HGDIOBJ ho);

// ---------------------------------------------------------------------------
// Input: capture, focus, cursor, keyboard, mouse tracking, touch
// ---------------------------------------------------------------------------
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

#define WHEEL_DELTA 120
#define GET_WHEEL_DELTA_WPARAM(w) (static_cast<short>(HIWORD(w)))
#define GET_KEYSTATE_WPARAM(w) (LOWORD(w))

#define IDC_ARROW MAKEINTRESOURCEW(32512)
#define IDC_IBEAM MAKEINTRESOURCEW(32513)
#define IDC_WAIT MAKEINTRESOURCEW(32514)
#define IDC_CROSS MAKEINTRESOURCEW(32515)
#define IDC_UPARROW MAKEINTRESOURCEW(32516)
#define IDC_SIZENWSE MAKEINTRESOURCEW(32642)
#define IDC_SIZENESW MAKEINTRESOURCEW(32643)
#define IDC_SIZEWE MAKEINTRESOURCEW(32644)
#define IDC_SIZENS MAKEINTRESOURCEW(32645)
#define IDC_SIZEALL MAKEINTRESOURCEW(32646)
#define IDC_NO MAKEINTRESOURCEW(32648)
#define IDC_HAND MAKEINTRESOURCEW(32649)
#define IDC_APPSTARTING MAKEINTRESOURCEW(32650)
#define IDC_HELP MAKEINTRESOURCEW(32651)

#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
#define VK_NUMPAD0 0x60
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F24 0x87
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF
#define VK_OEM_3 0xC0
#define VK_OEM_4 0xDB
#define VK_OEM_5 0xDC
#define VK_OEM_6 0xDD
#define VK_OEM_7 0xDE

#define TME_HOVER 0x00000001
#define TME_LEAVE 0x00000002
#define TME_QUERY 0x40000000
#define TME_CANCEL 0x80000000
#define HOVER_DEFAULT 0xFFFFFFFF

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_DIGITIZER 94
#define SM_MAXIMUMTOUCHES 95
#define NID_INTEGRATED_TOUCH 0x01
#define NID_MULTI_INPUT 0x40
#define NID_READY 0x80

#define TOUCHEVENTF_MOVE 0x0001
#define TOUCHEVENTF_DOWN 0x0002
#define TOUCHEVENTF_UP 0x0004
#define TOUCHEVENTF_PRIMARY 0x0010
#define TOUCHINPUTMASKF_CONTACTAREA 0x0004
#define TWF_FINETOUCH 0x00000001
#define TWF_WANTPALM 0x00000002

// Asks for WM_MOUSELEAVE / WM_MOUSEHOVER for a window.
struct TRACKMOUSEEVENT {
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;
};
using LPTRACKMOUSEEVENT = TRACKMOUSEEVENT*;

// One touch point of a WM_TOUCH message; x and y in hundredths of a screen pixel.
struct TOUCHINPUT {
  LONG x;
  LONG y;
  HANDLE hSource;
  DWORD dwID;
  DWORD dwFlags;
  DWORD dwMask;
  DWORD dwTime;
  ULONG_PTR dwExtraInfo;
  DWORD cxContact;
  DWORD cyContact;
};
using PTOUCHINPUT = TOUCHINPUT*;

// Routes all mouse input to the window (of the calling thread); answers the previous capture window.
HWND SetCapture(HWND hWnd);
// Ends the calling thread's mouse capture.
BOOL ReleaseCapture();
// The calling thread's capture window, or null.
HWND GetCapture();
// Gives the keyboard focus to a window of the calling thread; answers the previous focus window.
HWND SetFocus(HWND hWnd);
// The calling thread's focus window, or null.
HWND GetFocus();
// A system cursor (hInstance null, IDC_* id).
HCURSOR LoadCursorW(HINSTANCE hInstance, LPCWSTR lpCursorName);
// Sets the cursor shape; answers the previous one.
HCURSOR SetCursor(HCURSOR hCursor);
// The current cursor shape.
HCURSOR GetCursor();
// Raises (TRUE) or lowers the cursor display counter; the cursor shows at 0 and above.
int ShowCursor(BOOL bShow);
// The cursor position in screen coordinates.
BOOL GetCursorPos(LPPOINT lpPoint);
// Moves the cursor to a screen position.
BOOL SetCursorPos(int X, int Y);
// A key's state: high bit down, low bit toggled (as of the current message).
SHORT GetKeyState(int nVirtKey);
// A key's state right now: high bit down.
SHORT GetAsyncKeyState(int vKey);
// All 256 keys' states: 0x80 down, 0x01 toggled.
BOOL GetKeyboardState(BYTE* lpKeyState);
// Translates a key to characters of the keyboard layout; answers their count,
// -1 for a dead key, 0 for none.
int ToAscii(UINT uVirtKey, UINT uScanCode, const BYTE* lpKeyState, WORD* lpChar, UINT uFlags);
// Same as ToAscii with UTF-16 output.
int ToUnicode(UINT wVirtKey, UINT wScanCode, const BYTE* lpKeyState, LPWSTR pwszBuff, int cchBuff, UINT wFlags);
// The keyboard layout of a thread (0: the calling thread).
HKL GetKeyboardLayout(DWORD idThread);
// The key and shift state (high byte: 1 Shift, 2 Ctrl, 4 Alt) that type a
// character in the current layout; -1 when no key does.
SHORT VkKeyScanExA(CHAR ch, HKL dwhkl);
// Arms WM_MOUSELEAVE / WM_MOUSEHOVER for a window, cancels or queries that.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack);
// A system metric (screen size, digitizer capabilities).
int GetSystemMetrics(int nIndex);
// Lets a window receive WM_TOUCH.
BOOL RegisterTouchWindow(HWND hwnd, ULONG ulFlags);
// Whether the window receives WM_TOUCH.
BOOL IsTouchWindow(HWND hwnd, PULONG pulFlags);
// Copies a WM_TOUCH message's points.
BOOL GetTouchInputInfo(HTOUCHINPUT hTouchInput, UINT cInputs, PTOUCHINPUT pInputs, int cbSize);
// Frees a WM_TOUCH message's points.
BOOL CloseTouchInputHandle(HTOUCHINPUT hTouchInput);

// ---------------------------------------------------------------------------
// DPI, system version, system libraries
// ---------------------------------------------------------------------------
#define USER_DEFAULT_SCREEN_DPI 96

#define VER_MINORVERSION 0x0000001
#define VER_MAJORVERSION 0x0000002
#define VER_BUILDNUMBER 0x0000004
#define VER_PLATFORMID 0x0000008
#define VER_SERVICEPACKMINOR 0x0000010
#define VER_SERVICEPACKMAJOR 0x0000020
#define VER_EQUAL 1
#define VER_GREATER 2
#define VER_GREATER_EQUAL 3
#define VER_LESS 4
#define VER_LESS_EQUAL 5
#define VER_PLATFORM_WIN32_NT 2

#define THREAD_PRIORITY_NORMAL 0
#define THREAD_PRIORITY_TIME_CRITICAL 15
#define THREAD_PRIORITY_ERROR_RETURN 0x7FFFFFFF

// A Windows version, as VerifyVersionInfoW compares it.
struct OSVERSIONINFOEXW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  WCHAR szCSDVersion[128];
  WORD wServicePackMajor;
  WORD wServicePackMinor;
  WORD wSuiteMask;
  BYTE wProductType;
  BYTE wReserved;
};
using LPOSVERSIONINFOEXW = OSVERSIONINFOEXW*;

// The window's DPI (its top-level window's); 0 for no window.
UINT GetDpiForWindow(HWND hwnd);
// Compares the system's version with the given one field by field.
BOOL VerifyVersionInfoW(LPOSVERSIONINFOEXW lpVersionInformation, DWORD dwTypeMask, DWORDLONG dwlConditionMask);
// Adds a comparison for one version field to a condition mask.
ULONGLONG VerSetConditionMask(ULONGLONG ConditionMask, DWORD TypeMask, BYTE Condition);
// Loads a system library ("user32.dll", "gdi32.dll"); answers its handle or null.
HMODULE LoadLibraryW(LPCWSTR lpLibFileName);
// Same as LoadLibraryW with an 8-bit name.
HMODULE LoadLibraryA(LPCSTR lpLibFileName);
// An exported function of a library loaded with LoadLibrary, or null.
FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName);
// Releases a library loaded with LoadLibrary.
BOOL FreeLibrary(HMODULE hLibModule);

// A pseudo handle that stands for the calling thread.
HANDLE GetCurrentThread();
// Sets a thread's scheduling priority (the calling thread's, through GetCurrentThread()).
BOOL SetThreadPriority(HANDLE hThread, int nPriority);
// A thread's scheduling priority.
int GetThreadPriority(HANDLE hThread);

// ---------------------------------------------------------------------------
// Shell and OLE start-up
// ---------------------------------------------------------------------------
using HRESULT = LONG;
#define S_OK (static_cast<HRESULT>(0L))
#define S_FALSE (static_cast<HRESULT>(1L))
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)

// Lets a window receive WM_DROPFILES (sets or clears WS_EX_ACCEPTFILES).
void DragAcceptFiles(HWND hWnd, BOOL fAccept);
// Starts OLE on the calling thread: S_OK the first time, S_FALSE when it already runs.
HRESULT OleInitialize(LPVOID pvReserved);
// Ends one OleInitialize of the calling thread.
void OleUninitialize();

#include "wingdi.h"
#include "winerror.h"
#include "winbase.h"
#include "sysinfoapi.h"
#include "winuser.h"
