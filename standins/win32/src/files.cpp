// Shell path helpers over the POSIX file system.
#include <shlwapi.h>

#include <algorithm>
#include <string>

#include <sys/stat.h>

#include "Utf.h"

BOOL PathFileExistsW(LPCWSTR pszPath) {
  if (!pszPath || pszPath[0] == 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  // Paths built the Windows way use backslashes between folders.
  std::string path = win32standin::detail::ToUtf8(pszPath);
  std::replace(path.begin(), path.end(), '\\', '/');
  struct stat info{};
  if (stat(path.c_str(), &info) != 0) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  return TRUE;
}
