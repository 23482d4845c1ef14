// Shell path helpers over the POSIX file system.
#include <shlwapi.h>

#include <algorithm>
#include <string>

#include <sys/stat.h>

#include "Paths.h"
#include "Utf.h"

namespace win32standin::detail {

// Converts to UTF-8 and turns backslashes into slashes, so "a\b.txt" becomes "a/b.txt".
std::string PosixPath(const char16_t* path) {
  std::string posix = ToUtf8(path);
  std::replace(posix.begin(), posix.end(), '\\', '/');
  return posix;
}

bool PathExists(const char16_t* path) {
  struct stat info{};
  // Null and empty paths count as missing, without calling stat.
  return path && path[0] != 0 && stat(PosixPath(path).c_str(), &info) == 0;
}

bool FolderExists(const char16_t* path) {
  struct stat info{};
  // Like PathExists, but true only for a directory.
  return path && path[0] != 0 && stat(PosixPath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace win32standin::detail

BOOL PathFileExistsW(LPCWSTR pszPath) {
  if (!win32standin::detail::PathExists(pszPath)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  return TRUE;
}
