/*
 * Finds windows for message boxes to be owned by. One path climbs from a window to its topmost
 * ancestor and reports that ancestor's class name. The other enumerates the top-level windows and
 * returns the first one in a given process whose class name matches.
 */
#include "WinMessageBoxOwner.h"

#include "TextConversion.h"

#include <cstring>

namespace iplug::igraphics
{

namespace
{

constexpr int kClassNameUnits = 128;

// The window's class name as UTF-8.
void ClassNameOf(HWND window, HeapString& name)
{
  // The buffer is zero-filled and one unit longer than the limit passed in, so the name ends in a
  // terminator even when GetClassNameW fails or truncates.
  char16_t units[kClassNameUnits + 1] = {};
  GetClassNameW(window, units, kClassNameUnits + 1);
  Utf16ToUtf8String(name, units);
}

struct ClassSearch
{
  DWORD processId;
  const char* className;
  HWND found = nullptr;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM lParam)
{
  auto& search = *reinterpret_cast<ClassSearch*>(lParam);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (processId != search.processId)
    return TRUE;
  HeapString name;
  ClassNameOf(window, name);
  if (std::strcmp(name.Get(), search.className) != 0)
    return TRUE;
  search.found = window;
  // Returning FALSE ends EnumWindows at the first match, so found holds the first window in
  // enumeration order.
  return FALSE;
}

} // namespace

HWND FindTopLevelOwner(HWND parent, HeapString& className)
{
  HWND top = parent;
  while (HWND up = GetParent(top))
    top = up;
  ClassNameOf(top, className);
  return top;
}

HWND FindProcessWindowOfClass(DWORD processId, const char* className)
{
  ClassSearch search{processId, className};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

} // namespace iplug::igraphics
