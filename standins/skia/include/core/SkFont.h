#pragma once

#include "include/core/SkFontMetrics.h"
#include "include/core/SkFontTypes.h"
#include "include/core/SkRect.h"
#include "include/core/SkTypeface.h"

class SkPaint;

// A typeface at a size with its rendering options.
class SkFont
{
public:
  // How glyph edges are rendered.
  enum class Edging
  {
    kAlias,             // no anti-aliasing
    kAntiAlias,         // grey-scale anti-aliasing
    kSubpixelAntiAlias, // LCD anti-aliasing where possible (grey-scale here)
  };

  // No typeface, size 12.
  SkFont() = default;
  // The typeface at the given size.
  SkFont(sk_sp<SkTypeface> typeface, SkScalar size);

  // The typeface (null: nothing is measured or drawn).
  SkTypeface* getTypeface() const { return fTypeface.get(); }
  // Sets the typeface.
  void setTypeface(sk_sp<SkTypeface> typeface) { fTypeface = std::move(typeface); }
  // The size: the em square's height in local units.
  SkScalar getSize() const { return fSize; }
  // Sets the size; negative or non-finite values are ignored.
  void setSize(SkScalar size);
  // Edge rendering.
  Edging getEdging() const { return fEdging; }
  // Sets edge rendering.
  void setEdging(Edging edging) { fEdging = edging; }
  // The hinting request.
  SkFontHinting getHinting() const { return fHinting; }
  // Sets the hinting request.
  void setHinting(SkFontHinting hinting) { fHinting = hinting; }
  // Whether automatic hinting is forced.
  bool isForceAutoHinting() const { return fForceAutoHinting; }
  // Sets whether automatic hinting is forced.
  void setForceAutoHinting(bool force) { fForceAutoHinting = force; }
  // Whether glyphs are positioned at fractions of a pixel (they always are here).
  bool isSubpixel() const { return fSubpixel; }
  // Sets sub-pixel positioning.
  void setSubpixel(bool subpixel) { fSubpixel = subpixel; }

  // The advance width of the text (unscaled advances, no kerning); bounds, when not null,
  // receives the union of the glyphs' ink bounds relative to the origin. Invalid text measures 0
  // with empty bounds.
  SkScalar measureText(const void* text, size_t byteLength, SkTextEncoding encoding,
                       SkRect* bounds = nullptr, const SkPaint* paint = nullptr) const;
  // Fills metrics (zeros without a typeface) and answers the line spacing:
  // descent - ascent + leading.
  SkScalar getMetrics(SkFontMetrics* metrics) const;

private:
  sk_sp<SkTypeface> fTypeface;
  SkScalar fSize = 12;
  Edging fEdging = Edging::kAntiAlias;
  SkFontHinting fHinting = SkFontHinting::kNormal;
  bool fForceAutoHinting = false;
  bool fSubpixel = false;
};
