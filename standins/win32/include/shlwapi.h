// Shell path helpers.
#pragma once

#include <windows.h>

// Whether a file or folder exists; backslashes separate folders.
BOOL PathFileExistsW(LPCWSTR pszPath);
