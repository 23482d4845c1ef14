#pragma once

#include "include/core/SkBlendMode.h"
#include "include/core/SkColor.h"
#include "include/core/SkMaskFilter.h"
#include "include/core/SkPathEffect.h"
#include "include/core/SkShader.h"

// How a draw call colours what it covers: colour or shader, blend mode, fill or stroke with its
// geometry, anti-aliasing, path effect and mask filter.
class SkPaint
{
public:
  // Whether shapes are filled or stroked.
  enum Style : uint8_t
  {
    kFill_Style,
    kStroke_Style,
  };

  // The ends of open stroked contours.
  enum Cap : uint8_t
  {
    kButt_Cap,   // ends at the end point
    kRound_Cap,  // a half circle beyond the end point
    kSquare_Cap, // a half square beyond the end point
  };

  // The corners between stroked segments.
  enum Join : uint8_t
  {
    kMiter_Join, // sharp, bevelled where the miter limit is exceeded
    kRound_Join, // a circular arc
    kBevel_Join, // a straight cut
  };

  // Opaque black, source-over, fill, not anti-aliased, hairline width 0, miter limit 4.
  SkPaint() = default;
  // A default paint of the given colour.
  explicit SkPaint(SkColor color) : fColor(color) {}

  // True when edges are anti-aliased.
  bool isAntiAlias() const { return fAntiAlias; }
  // Sets anti-aliasing of edges.
  void setAntiAlias(bool aa) { fAntiAlias = aa; }

  // The unpremultiplied colour.
  SkColor getColor() const { return fColor; }
  // Sets the colour (alpha included).
  void setColor(SkColor color) { fColor = color; }
  // Sets the colour from its channels.
  void setARGB(U8CPU a, U8CPU r, U8CPU g, U8CPU b) { fColor = SkColorSetARGB(a, r, g, b); }
  // The colour's alpha, 0 to 255.
  uint8_t getAlpha() const { return uint8_t(SkColorGetA(fColor)); }
  // The colour's alpha, 0 to 1.
  float getAlphaf() const { return float(getAlpha()) / 255.0f; }
  // Sets the colour's alpha, 0 to 255 (higher values are cut to 8 bits).
  void setAlpha(U8CPU a) { fColor = SkColorSetA(fColor, a); }
  // Sets the colour's alpha from 0 to 1 (clamped; rounded to 8 bits).
  void setAlphaf(float a);

  // Fill or stroke.
  Style getStyle() const { return fStyle; }
  // Sets fill or stroke.
  void setStyle(Style style) { fStyle = style; }
  // Stroke width in local units; 0 draws one-pixel hairlines.
  SkScalar getStrokeWidth() const { return fStrokeWidth; }
  // Sets the stroke width; negative or non-finite values are ignored.
  void setStrokeWidth(SkScalar width);
  // Miter limit: the longest miter, in stroke widths, before a miter join is bevelled.
  SkScalar getStrokeMiter() const { return fMiterLimit; }
  // Sets the miter limit; negative or non-finite values are ignored.
  void setStrokeMiter(SkScalar miter);
  // The cap of open stroked contours.
  Cap getStrokeCap() const { return fCap; }
  // Sets the cap.
  void setStrokeCap(Cap cap) { fCap = cap; }
  // The join between stroked segments.
  Join getStrokeJoin() const { return fJoin; }
  // Sets the join.
  void setStrokeJoin(Join join) { fJoin = join; }

  // The blend mode (every paint here has one, so the fallback is never needed).
  SkBlendMode getBlendMode_or(SkBlendMode) const { return fBlendMode; }
  // Sets the blend mode.
  void setBlendMode(SkBlendMode mode) { fBlendMode = mode; }

  // The shader, null for the plain colour.
  SkShader* getShader() const { return fShader.get(); }
  // A reference to the shader.
  sk_sp<SkShader> refShader() const { return fShader; }
  // Sets the shader (null: the colour); its colours are multiplied by the colour's alpha.
  void setShader(sk_sp<SkShader> shader) { fShader = std::move(shader); }
  // The path effect, or null.
  SkPathEffect* getPathEffect() const { return fPathEffect.get(); }
  // Sets the path effect (null: none).
  void setPathEffect(sk_sp<SkPathEffect> effect) { fPathEffect = std::move(effect); }
  // The mask filter, or null.
  SkMaskFilter* getMaskFilter() const { return fMaskFilter.get(); }
  // Sets the mask filter (null: none).
  void setMaskFilter(sk_sp<SkMaskFilter> filter) { fMaskFilter = std::move(filter); }

private:
  sk_sp<SkShader> fShader;
  sk_sp<SkPathEffect> fPathEffect;
  sk_sp<SkMaskFilter> fMaskFilter;
  SkColor fColor = SK_ColorBLACK;
  SkScalar fStrokeWidth = 0;
  SkScalar fMiterLimit = 4;
  SkBlendMode fBlendMode = SkBlendMode::kSrcOver;
  Style fStyle = kFill_Style;
  Cap fCap = kButt_Cap;
  Join fJoin = kMiter_Join;
  bool fAntiAlias = false;
};
