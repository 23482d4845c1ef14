// shell32's dropped-file lists and ShellExecuteW.
#pragma once

#include <windows.h>

VARNOOK_DECLARE_HANDLE(HDROP);

// The number of files of a drop (iFile 0xFFFFFFFF), the length of file iFile
// without the terminator (lpszFile null), or copies it into lpszFile (at most
// cch units with the terminator) and answers the units copied; 0 on failure.
UINT DragQueryFileW(HDROP hDrop, UINT iFile, LPWSTR lpszFile, UINT cch);
// The drop point; TRUE when it is in the client area.
BOOL DragQueryPoint(HDROP hDrop, POINT* ppt);
// Frees the drop's memory.
void DragFinish(HDROP hDrop);

// Runs an operation on a file or address; a result above 32 is success.
HINSTANCE ShellExecuteW(HWND hwnd, LPCWSTR lpOperation, LPCWSTR lpFile, LPCWSTR lpParameters,
                        LPCWSTR lpDirectory, INT nShowCmd);
