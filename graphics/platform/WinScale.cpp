#include "WinScale.h"

#include <cmath>
#include <mutex>

namespace iplug::igraphics
{

namespace
{

using GetDpiForWindowProc = UINT(WINAPI*)(HWND);

// GetDpiForWindow from user32, looked up once user32 can be loaded; null when it is absent.
GetDpiForWindowProc DpiFunction()
{
  static std::mutex mutex;
  static bool lookedUp = false;
  static GetDpiForWindowProc proc = nullptr;
  std::lock_guard lock(mutex);
  if (!lookedUp)
  {
    if (HMODULE user32 = LoadLibraryW(u"user32.dll"))
    {
      proc = reinterpret_cast<GetDpiForWindowProc>(GetProcAddress(user32, "GetDpiForWindow"));
      lookedUp = true;
    }
  }
  return proc;
}

} // namespace

float GetScaleForWindow(HWND window)
{
  const GetDpiForWindowProc proc = DpiFunction();
  if (!proc)
    return 1.0f;
  const UINT dpi = proc(window);
  // Half of 96 is the least DPI that rounds to a scale of 1; below it (0 for no window) the
  // rule would give a scale of 0.
  if (dpi < USER_DEFAULT_SCREEN_DPI / 2)
    return 1.0f;
  // A DPI beyond any screen's (the system's answer for a broken display) stays at the greatest scale.
  const double ratio = static_cast<double>(dpi) / USER_DEFAULT_SCREEN_DPI;
  return std::fmin(static_cast<float>(std::lround(ratio)), kMaxScreenScale);
}

} // namespace iplug::igraphics
