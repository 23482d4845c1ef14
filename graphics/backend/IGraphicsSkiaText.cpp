// The text half of the Skia backend: backend fonts made from platform font
// bytes, and the layout, measuring and drawing of text lines.
#include "BackendFontCache.h"
#include "IGraphicsSkia.h"
#include "SkiaPaint.h"

#include "platform/PlatformFont.h"

#include "include/core/SkCanvas.h"
#include "include/core/SkData.h"

#include <cstring>

namespace iplug::igraphics
{

// Answers true at once for an id already cached at scale 1.0, so each id's typeface is made only
// once. It answers false for a null argument, unusable face data, no font manager, or bytes the
// manager cannot parse.
bool IGraphicsSkia::LoadBackendFont(const char* fontID, const PlatformFont* font)
{
  if (!fontID || !font)
    return false;
  // The guard spans the lookup, the typeface creation and the Add, so the check and the insert
  // happen under one hold of the cache.
  ResourceCache<BackendFont>::Guard lock(BackendFontCache());
  if (BackendFontCache().Find(fontID, 1.0))
    return true;
  std::unique_ptr<FontFaceData> data = font->GetFontData();
  SkFontMgr* manager = BackendFontManager();
  if (!data || !data->IsUsable() || !manager)
    return false;
  // The typeface reads the bytes in place; they stay in the cache entry beside it.
  sk_sp<SkData> bytes = SkData::MakeWithoutCopy(data->bytes.Get(), static_cast<size_t>(data->bytes.GetSize()));
  sk_sp<SkTypeface> typeface = manager->makeFromData(std::move(bytes), data->faceIndex);
  if (!typeface)
    return false;
  // The entry owns the face data as well as the typeface, which keeps the bytes that the typeface
  // reads in place alive as long as the entry.
  auto* entry = new BackendFont{std::move(data), std::move(typeface)};
  return BackendFontCache().Add(entry, fontID, 1.0);
}

// Returns false for a null text or a font id without a usable cache entry. x and y are the
// baseline pen position handed to Skia, and measured runs from the ascent line down by the style's
// size.
bool IGraphicsSkia::PrepareTextLayout(const TextStyle& style, const char* text, const Rect& bounds, float& x,
                                      float& y, Rect& measured, SkFont& font) const
{
  if (!text)
    return false;
  ResourceCache<BackendFont>::Guard lock(BackendFontCache());
  const BackendFont* entry = BackendFontCache().Find(style.font, 1.0);
  if (!entry || !entry->data || !entry->data->IsUsable() || !entry->typeface)
    return false;

  const FontFaceInfo& info = entry->data->info;
  font.setTypeface(entry->typeface);
  font.setHinting(SkFontHinting::kSlight);
  font.setForceAutoHinting(false);
  font.setSubpixel(true);
  // The font's whole ascender-to-descender height equals the style's size.
  font.setSize(style.size * info.GetUnitsPerEm() / static_cast<float>(info.GetAscender() - info.GetDescender()));

  // Skia's ascent is negative (above the baseline) and its descent positive, which the alignment
  // arithmetic below relies on.
  const float width = font.measureText(text, std::strlen(text), SkTextEncoding::kUTF8);
  SkFontMetrics metrics;
  font.getMetrics(&metrics);
  const float ascent = metrics.fAscent;
  const float descent = metrics.fDescent;

  // Align 0 is left, 1 is centred and any other value is right; bounds 10..110 with a 40-wide text
  // centred give x = 60 - 20 = 40.
  switch (style.align)
  {
    case 0: x = bounds.L; break;
    case 1: x = (bounds.L + bounds.R) * 0.5f - width * 0.5f; break;
    default: x = bounds.R - width; break;
  }
  // For valign 1 with top 0, bottom 40, size 20 and descent 4, the baseline is y = 20 - 4 + 10 =
  // 26; any other value than 0 or 1 puts the descent's bottom on bounds.B.
  switch (style.valign)
  {
    case 0: y = bounds.T - ascent; break;
    case 1: y = (bounds.T + bounds.B) * 0.5f - descent + style.size * 0.5f; break;
    default: y = bounds.B - descent; break;
  }
  // The height is exactly style.size, not ascent plus descent, matching the size that setSize
  // fitted the font's full height to.
  measured = Rect{x, y + ascent, x + width, y + ascent + style.size};
  return true;
}

float IGraphicsSkia::MeasureTextBackend(const TextStyle& style, const char* text, Rect& bounds) const
{
  float x = 0.0f, y = 0.0f;
  Rect measured;
  SkFont font;
  if (!PrepareTextLayout(style, text, bounds, x, y, measured, font))
  {
    bounds = Rect{};
    return 0.0f;
  }
  // For rotated text AlignRotatedTextRect may change measured before it is copied out, and the
  // answer is then that rectangle's width.
  if (style.angle != 0.0f)
    AlignRotatedTextRect(style, bounds, measured);
  bounds = measured;
  return bounds.W();
}

void IGraphicsSkia::DrawTextBackend(const TextStyle& style, const char* text, const Rect& bounds,
                                    const BlendSpec* blend)
{
  float x = 0.0f, y = 0.0f;
  Rect measured;
  SkFont font;
  if (!PrepareTextLayout(style, text, bounds, x, y, measured, font))
    return;
  font.setEdging(SkFont::Edging::kSubpixelAntiAlias);

  // Save and restore bracket the translate and rotate, so they apply only to this text; once the
  // layout succeeds every path reaches the restore.
  PathTransformSave();
  if (style.angle != 0.0f)
  {
    double tx = 0.0, ty = 0.0;
    ComputeTextRotation(style, bounds, measured, tx, ty);
    PathTransformTranslate(static_cast<float>(tx), static_cast<float>(ty));
    PathTransformRotate(style.angle);
  }
  SkPaint paint = SkiaPaint(Pattern(style.colour), blend);
  // Overrides the mode SkiaPaint took from the BlendSpec, so text always composites source-over
  // while the weight still scales its alpha.
  paint.setBlendMode(SkBlendMode::kSrcOver);
  // Without a canvas nothing is drawn, but the transform is still restored.
  if (mCanvas)
    mCanvas->drawSimpleText(text, std::strlen(text), SkTextEncoding::kUTF8, x, y, font, paint);
  PathTransformRestore();
}

void IGraphicsSkia::DrawTextBlock(const TextStyle& style, const char* text, const Rect& bounds, const BlendSpec* blend)
{
  // No block layout of its own: the text is drawn as a single line.
  DrawTextBackend(style, text, bounds, blend);
}

} // namespace iplug::igraphics
