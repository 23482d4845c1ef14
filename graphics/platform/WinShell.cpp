#include "WinShell.h"

#include "AsciiCase.h"
#include "HeapString.h"
#include "TextConversion.h"

#include <shellapi.h>
#include <wininet.h>

#include <string>

namespace iplug::igraphics::WinShell
{


namespace
{

// ShellExecuteW's results above 32 mean success.
constexpr INT_PTR kShellSuccessAbove = 32;
constexpr UINT kSystemFolderUnits = 260;

bool Succeeded(HINSTANCE result) { return reinterpret_cast<INT_PTR>(result) > kShellSuccessAbove; }

std::u16string Wide(const char* text) { return Utf16Text(Utf8ToUtf16Buffer(text)); }

// Whether text starts with the lower-case ASCII prefix, ignoring the case of letters.
bool StartsWithNoCase(const char* text, const char* prefix)
{
  for (; *prefix; ++text, ++prefix)
    if (ToLowerAscii(*text) != *prefix)
      return false;
  return true;
}

// True for an http or https address with a host and no blank or control
// character: anything else (a program, a local file, a script) the shell
// would run or open instead of a browser.
bool IsWebAddress(const char* url)
{
  if (!url)
    return false;
  const char* rest = nullptr;
  if (StartsWithNoCase(url, "https://"))
    rest = url + 8;
  else if (StartsWithNoCase(url, "http://"))
    rest = url + 7;
  else
    return false;
  if (*rest == '\0' || *rest == '/' || *rest == '?' || *rest == '#')
    return false;
  for (const char* c = url; *c; ++c)
    if (static_cast<unsigned char>(*c) <= 0x20 || *c == 0x7F)
      return false;
  return true;
}

} // namespace

bool OpenURL(HWND window, const char* url, const char* title, const char* confirm, const char* error)
{
  if (!IsWebAddress(url))
    return false;
  const std::u16string caption = Wide(title);
  if (confirm && MessageBoxW(window, Wide(confirm).c_str(), caption.c_str(), MB_YESNO) != IDYES)
    return false;
  DWORD flags = 0;
  if (InternetGetConnectedState(&flags, 0) &&
      Succeeded(ShellExecuteW(window, u"open", Wide(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL)))
    return true;
  if (error)
    MessageBoxW(window, Wide(error).c_str(), caption.c_str(), MB_OK);
  return false;
}

bool RevealPath(const char* path, bool select)
{
  if (!path || !*path)
    return false;
  char16_t folder[kSystemFolderUnits] = {};
  const UINT length = GetSystemDirectoryW(folder, kSystemFolderUnits);
  if (length < 1 || length > kSystemFolderUnits - 2)
    return false;
  std::u16string directory(folder, length);
  directory += u'\\';
  std::u16string parameters = select ? u"/select," : u"";
  parameters += u'"';
  parameters += Wide(path);
  parameters += u"\\\"";
  return Succeeded(ShellExecuteW(nullptr, u"open", u"explorer.exe", parameters.c_str(), directory.c_str(),
                                 SW_SHOWNORMAL));
}

} // namespace iplug::igraphics::WinShell
