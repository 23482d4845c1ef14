/*
 * Font data becomes FreeType-backed typefaces; the DirectWrite factory ignores its arguments and
 * returns a plain manager.
 */
#include "include/core/SkFontMgr.h"
#include "include/ports/SkTypeface_win.h"

#include "src/FreeTypeTypeface.h"

sk_sp<SkTypeface> SkFontMgr::makeFromData(sk_sp<SkData> data, int ttcIndex) const
{
  return skstandin::FreeTypeTypeface::Make(std::move(data), ttcIndex);
}

sk_sp<SkFontMgr> SkFontMgr_New_DirectWrite(IDWriteFactory*, IDWriteFontCollection*) { return sk_make_sp<SkFontMgr>(); }
