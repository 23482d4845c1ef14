// Paths built the Windows way (backslashes between folders) on the POSIX file system.
#pragma once

#include <string>

namespace win32standin::detail {

// The POSIX form of a path: backslashes become slashes.
std::string PosixPath(const char16_t* path);
// Whether a file or folder exists at the path.
bool PathExists(const char16_t* path);
// Whether a folder exists at the path.
bool FolderExists(const char16_t* path);

}  // namespace win32standin::detail
