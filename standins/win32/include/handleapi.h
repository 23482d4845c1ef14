// Kernel-object handles of the Windows stand-in. Included on its own, after
// <windows.h>, by code that closes handles.
#pragma once

#include <windows.h>

// Closes an open kernel-object handle (a mutex); FALSE with ERROR_INVALID_HANDLE for a
// handle that is not open.
BOOL CloseHandle(HANDLE hObject);
