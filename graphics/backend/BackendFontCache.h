#pragma once

#include "FontFaceData.h"
#include "ResourceCache.h"

#include "include/core/SkFontMgr.h"
#include "include/core/SkTypeface.h"

#include <memory>

namespace iplug::igraphics
{

// A backend font: the font bytes and the typeface that reads them in place.
// Members go in reverse order, so the typeface is dropped before the bytes.
struct BackendFont
{
  std::unique_ptr<FontFaceData> data; // the bytes the typeface reads
  sk_sp<SkTypeface> typeface;         // made from data
};

// The process-wide cache of backend fonts by font id, shared by every backend object.
ResourceCache<BackendFont>& BackendFontCache();

// The process-wide font manager, made once on first use (thread-safe) and kept until the module unloads; null when it cannot be made.
SkFontMgr* BackendFontManager();

} // namespace iplug::igraphics
