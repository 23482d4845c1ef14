// The system's folders. Included by <windows.h>.
#pragma once

#include <windows.h>

// Copies the system folder ("C:\Windows\system32" unless a test set another) into
// lpBuffer; answers its length, or the size needed (with the terminator) when
// uSize is too small.
UINT GetSystemDirectoryW(LPWSTR lpBuffer, UINT uSize);
