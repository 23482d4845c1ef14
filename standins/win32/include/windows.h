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
using HGLOBAL = HANDLE;

#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)))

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
#define ERROR_INVALID_WINDOW_HANDLE 1400L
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
// Messages and timers (thread messages; windows come with the editor)
// ---------------------------------------------------------------------------
#define WM_NULL 0x0000
#define WM_QUIT 0x0012
#define WM_TIMER 0x0113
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

// Creates (or, for an existing id, replaces) a thread timer; answers its id or 0.
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
// Destroys a timer; its callback is not running and will not run once this returns.
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);

// Takes a message from the calling thread's queue if one is there.
BOOL PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
// Waits for a message; answers 0 for WM_QUIT, -1 on error, else non-zero.
BOOL GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
// Turns key messages into character messages (none yet: answers FALSE).
BOOL TranslateMessage(const MSG* lpMsg);
// Delivers a message: a WM_TIMER with a TIMERPROC calls it.
LRESULT DispatchMessageW(const MSG* lpMsg);
// Posts a message to a thread's queue.
BOOL PostThreadMessageW(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam);
// Asks the calling thread's message loop to end with the given exit code.
void PostQuitMessage(int nExitCode);
