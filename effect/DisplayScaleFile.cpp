#include "DisplayScaleFile.h"

#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace varnook
{
namespace
{

// The longest first line read; a longer one is not a scale.
constexpr size_t kMaxLineLength = 4096;

// A path built with backslashes, as this platform's file system takes it.
std::string NativePath(std::string path)
{
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

bool IsSpace(char c)
{
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// SHCreateDirectoryExA's answers that leave the folder in place: created, or there already.
bool FolderReady(int result)
{
  return result == ERROR_SUCCESS || result == ERROR_FILE_EXISTS || result == ERROR_ALREADY_EXISTS;
}

// Writes all bytes to a file descriptor; true when every byte went out.
bool WriteAll(int fd, const char* data, size_t size)
{
  while (size > 0)
  {
    const ssize_t written = write(fd, data, size);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return false;
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// Parses a first line: a number with optional white space around it.
bool ParseScale(const std::string& line, float& scale)
{
  const char* p = line.data();
  const char* end = p + line.size();
  while (p < end && IsSpace(*p))
    ++p;
  // The C library's conversion takes a leading plus sign; from_chars does not.
  if (p < end && *p == '+')
    ++p;
  float value = 0.0f;
  const auto [stop, error] = std::from_chars(p, end, value, std::chars_format::general);
  if (error != std::errc() || stop == p)
    return false;
  for (const char* rest = stop; rest < end; ++rest)
    if (!IsSpace(*rest))
      return false;
  if (!std::isfinite(value) || !(value > 0.0f))
    return false;
  scale = value;
  return true;
}

} // namespace

std::string PreferencesFolder()
{
  char folder[MAX_PATH] = {};
  if (SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder) != S_OK || folder[0] == '\0')
    return {};
  return std::string(folder) + "\\Marlpit Audio\\Preferences\\";
}

std::string DisplayScalePrefPath(const char* key)
{
  if (!key || !*key)
    return {};
  std::string name(key);
  for (char& c : name)
    if (std::strchr("/|\"*:<>?\\", c))
      c = '_';
  const std::string folder = PreferencesFolder();
  if (folder.empty())
    return {};
  return folder + name + "-display-scale.txt";
}

bool ReadDisplayScale(const char* key, float& scale)
{
  const std::string path = DisplayScalePrefPath(key);
  if (path.empty())
    return false;
  std::FILE* file = std::fopen(NativePath(path).c_str(), "r");
  if (!file)
    return false;
  std::string line;
  bool tooLong = false;
  for (int c = std::fgetc(file); c != EOF && c != '\n'; c = std::fgetc(file))
  {
    if (line.size() == kMaxLineLength)
    {
      tooLong = true;
      break;
    }
    line.push_back(static_cast<char>(c));
  }
  std::fclose(file);
  if (line.empty() || tooLong)
    return false;
  return ParseScale(line, scale);
}

bool WriteDisplayScale(const char* key, float scale)
{
  if (!std::isfinite(scale) || !(scale > 0.0f))
    return false;
  const std::string folder = PreferencesFolder();
  const std::string path = DisplayScalePrefPath(key);
  if (folder.empty() || path.empty())
    return false;
  if (!FolderReady(SHCreateDirectoryExA(nullptr, folder.c_str(), nullptr)))
    return false;

  // The largest float has 39 digits before the point: the line always fits.
  char text[64];
  const auto [stop, error] = std::to_chars(text, text + sizeof(text) - 1, scale, std::chars_format::fixed, 4);
  if (error != std::errc())
    return false;
  *stop = '\n';
  const size_t size = static_cast<size_t>(stop - text) + 1;

  // A whole file replaces the old one in one step: another writer, a reader or
  // a crash never sees a half-written line.
  std::string temporary = NativePath(path) + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0)
    return false;
  bool ok = fchmod(fd, 0644) == 0 && WriteAll(fd, text, size) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && std::rename(temporary.c_str(), NativePath(path).c_str()) == 0;
  if (!ok)
    unlink(temporary.c_str());
  return ok;
}

float LimitDisplayScale(float scale)
{
  if (std::isnan(scale))
    return 1.0f;
  return std::clamp(scale, kMinDisplayScale, kMaxDisplayScale);
}

} // namespace varnook
