// user32's message boxes, clipboard, window enumeration, window titles and
// registered messages. Included by <windows.h>; the rest of user32 is there.
#pragma once

#include <windows.h>

#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_CANCELTRYCONTINUE 0x00000006L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONERROR 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONWARNING 0x00000030L
#define MB_ICONINFORMATION 0x00000040L

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDTRYAGAIN 10
#define IDCONTINUE 11

#define WM_INITDIALOG 0x0110

#define CF_TEXT 1
#define CF_UNICODETEXT 13
#define CF_HDROP 15

// Shows a modal message box owned by hWnd; answers the button pressed (IDOK ...).
int MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType);

// Opens the clipboard for hWndNewOwner (may be null) on the calling thread;
// FALSE while another thread has it open.
BOOL OpenClipboard(HWND hWndNewOwner);
// Closes the clipboard the calling thread opened.
BOOL CloseClipboard();
// Frees the clipboard's data; the window that opened it becomes its owner.
BOOL EmptyClipboard();
// Puts a global block on the open clipboard in the format, which then owns it;
// answers the block, or null (the caller keeps the block) on failure.
HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
// The clipboard's block in the format (it stays the clipboard's), or null.
HANDLE GetClipboardData(UINT uFormat);
// Whether the clipboard holds data in the format.
BOOL IsClipboardFormatAvailable(UINT format);
// The window that last emptied the clipboard, or null.
HWND GetClipboardOwner();

// Called for each top-level window; FALSE stops the enumeration.
using WNDENUMPROC = BOOL(CALLBACK*)(HWND hwnd, LPARAM lParam);
// Calls lpEnumFunc for every top-level window; FALSE when the callback stopped it.
BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam);
// Copies the window's class name (at most nMaxCount units with the terminator);
// answers the units copied, 0 for no window.
int GetClassNameW(HWND hWnd, LPWSTR lpClassName, int nMaxCount);
// Sets the window's title (sends WM_SETTEXT).
BOOL SetWindowTextW(HWND hWnd, LPCWSTR lpString);
// The message number registered for a name (0xC000 to 0xFFFF, the same for
// names that differ only in case), or 0.
UINT RegisterWindowMessageW(LPCWSTR lpString);
