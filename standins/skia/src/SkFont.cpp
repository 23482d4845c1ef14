/*
 * Font sizing, text measuring through the FreeType-backed typeface, and vertical metrics scaled
 * from font units to the current size.
 */
#include "include/core/SkFont.h"

#include "src/FreeTypeTypeface.h"

#include <algorithm>
#include <cmath>

SkFont::SkFont(sk_sp<SkTypeface> typeface, SkScalar size) : fTypeface(std::move(typeface)) { setSize(size); }

void SkFont::setSize(SkScalar size)
{
  // Non-finite or negative sizes are ignored, so the previous size stays.
  if (std::isfinite(size) && size >= 0)
    fSize = size;
}

SkScalar SkFont::measureText(const void* text, size_t byteLength, SkTextEncoding, SkRect* bounds, const SkPaint*) const
{
  SkScalar advance = 0;
  SkRect ink = SkRect::MakeEmpty();
  const auto* typeface = static_cast<const skstandin::FreeTypeTypeface*>(fTypeface.get());
  // A missing typeface or text, or a failed layout, reports zero advance and empty bounds.
  if (!typeface || !text || !typeface->layout(static_cast<const char*>(text), byteLength, fSize, 0, 0, nullptr, &advance, &ink))
  {
    advance = 0;
    ink = SkRect::MakeEmpty();
  }
  if (bounds)
    *bounds = ink;
  return advance;
}

SkScalar SkFont::getMetrics(SkFontMetrics* metrics) const
{
  SkFontMetrics m;
  if (const auto* typeface = static_cast<const skstandin::FreeTypeTypeface*>(fTypeface.get()))
  {
    const auto& fm = typeface->metrics();
    const SkScalar scale = fSize / SkScalar(typeface->getUnitsPerEm());
    // Font units point up while Skia's y points down, hence the negation: ascender 1900 at 2048
    // units per em and size 16 gives an ascent of -14.84375.
    m.fAscent = -SkScalar(fm.ascender) * scale;
    m.fDescent = -SkScalar(fm.descender) * scale;
    m.fLeading = std::max(0.0f, SkScalar(fm.height - fm.ascender + fm.descender) * scale);
    m.fTop = -SkScalar(fm.yMax) * scale;
    m.fBottom = -SkScalar(fm.yMin) * scale;
  }
  if (metrics)
    *metrics = m;
  return m.fDescent - m.fAscent + m.fLeading;
}
