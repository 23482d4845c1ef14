// The shell's application-data folder and folder creation over the POSIX file system.
#include <shlobj.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/stat.h>

namespace {

// The value of an environment variable; empty when unset.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// The roaming application-data folder as the environment gives it; empty when it does not.
std::string RoamingFolder() {
  std::string folder = Variable("APPDATA");
  if (folder.empty()) folder = Variable("XDG_CONFIG_HOME");
  if (folder.empty()) {
    const std::string home = Variable("HOME");
    if (!home.empty()) folder = home + "/.config";
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// The Windows error for a failed mkdir.
int CreateError(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return ERROR_ACCESS_DENIED;
    case ENAMETOOLONG:
      return ERROR_FILENAME_EXCED_RANGE;
    default:
      return ERROR_PATH_NOT_FOUND;
  }
}

int Answer(int result) {
  SetLastError(static_cast<DWORD>(result));
  return result;
}

}  // namespace

HRESULT SHGetFolderPathA(HWND, int csidl, HANDLE, DWORD dwFlags, LPSTR pszPath) {
  if (!pszPath) return E_INVALIDARG;
  pszPath[0] = '\0';
  if (csidl != CSIDL_APPDATA || (dwFlags != SHGFP_TYPE_CURRENT && dwFlags != SHGFP_TYPE_DEFAULT)) return E_INVALIDARG;
  const std::string folder = RoamingFolder();
  if (folder.empty() || folder.size() >= MAX_PATH) return E_FAIL;
  std::memcpy(pszPath, folder.c_str(), folder.size() + 1);
  return S_OK;
}

int SHCreateDirectoryExA(HWND, LPCSTR pszPath, const SECURITY_ATTRIBUTES*) {
  if (!pszPath || !*pszPath) return Answer(ERROR_BAD_PATHNAME);
  std::string path(pszPath);
  std::replace(path.begin(), path.end(), '\\', '/');
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  if (path.front() != '/') return Answer(ERROR_BAD_PATHNAME);
  struct stat info{};
  if (stat(path.c_str(), &info) == 0) return Answer(S_ISDIR(info.st_mode) ? ERROR_ALREADY_EXISTS : ERROR_FILE_EXISTS);
  // Every level from the top down; levels that exist already are passed over.
  for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string level = path.substr(0, end);
    if (mkdir(level.c_str(), 0777) != 0 && errno != EEXIST) return Answer(CreateError(errno));
    if (end == std::string::npos) break;
  }
  if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return Answer(ERROR_PATH_NOT_FOUND);
  return Answer(ERROR_SUCCESS);
}
