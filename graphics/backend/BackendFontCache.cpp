/*
 * Provides the process-wide backend font cache as a function-local static. It also provides a
 * DirectWrite font manager that is created lazily, exactly once.
 */
#include "BackendFontCache.h"

#include "include/ports/SkTypeface_win.h"

#include <windows.h>

namespace iplug::igraphics
{

ResourceCache<BackendFont>& BackendFontCache()
{
  static ResourceCache<BackendFont> cache;
  return cache;
}

namespace
{

sk_sp<SkFontMgr> sFontManager;
INIT_ONCE sFontManagerOnce = INIT_ONCE_STATIC_INIT;

BOOL CALLBACK MakeFontManager(PINIT_ONCE, PVOID, PVOID*)
{
  sFontManager = SkFontMgr_New_DirectWrite();
  return sFontManager ? TRUE : FALSE;
}

} // namespace

SkFontMgr* BackendFontManager()
{
  // InitOnceExecuteOnce runs the callback only once across threads. When it fails, later calls try
  // again and return null until it succeeds.
  InitOnceExecuteOnce(&sFontManagerOnce, MakeFontManager, nullptr, nullptr);
  return sFontManager.get();
}

} // namespace iplug::igraphics
