/*
 * Turns the editor's patterns and BlendSpecs into Skia paints: a solid colour or a linear, radial
 * or sweep gradient shader, with the BlendSpec choosing the blend mode and scaling each colour's
 * alpha by its weight. SkiaPaint is the entry point. It uses a plain colour for solid patterns or
 * those with fewer than two stops, and otherwise asks MakeGradient, which inverts the pattern
 * transform to place the gradient in drawing space.
 */
#include "SkiaPaint.h"

#include "include/effects/SkGradientShader.h"

#include <algorithm>
#include <cmath>

namespace iplug::igraphics
{

namespace
{

// Alpha is weighted before the clamp, so alpha 200 with weight 0.5 becomes 100; every channel is
// held to 0..255 before packing.
SkColor ToSkColor(const Colour& c, const BlendSpec* blend)
{
  const auto channel = [](int v) { return static_cast<U8CPU>(std::clamp(v, 0, 255)); };
  return SkColorSetARGB(channel(SkiaWeightedAlpha(c.A, blend)), channel(c.R), channel(c.G), channel(c.B));
}

// Any extend value not listed clamps to the end colours.
SkTileMode TileMode(int32_t extend)
{
  switch (extend)
  {
    case kExtendNone: return SkTileMode::kDecal;
    case kExtendReflect: return SkTileMode::kMirror;
    case kExtendRepeat: return SkTileMode::kRepeat;
    default: return SkTileMode::kClamp;
  }
}

// The gradient's shader; null for an unknown kind or geometry that is not finite.
sk_sp<SkShader> MakeGradient(const Pattern& pattern, const BlendSpec* blend)
{
  // Stops kept: all of them up to eight, else the first seven and the last.
  SkColor colours[kMaxSkiaStops];
  SkScalar positions[kMaxSkiaStops];
  const int n = std::min(pattern.nStops, kMaxSkiaStops);
  for (int i = 0; i < n; i++)
  {
    // With 10 stops n is 8, so slots 0..6 take stops 0..6 and slot 7 takes stop 9.
    const int from = (i == n - 1) ? pattern.nStops - 1 : i;
    colours[i] = ToSkColor(pattern.stops[from].colour, blend);
    positions[i] = pattern.stops[from].offset;
  }

  // The pattern transform maps drawing space to pattern space; its inverse places the gradient.
  const Transform2D& t = pattern.transform;
  // d is the determinant of the linear part, and ix, iy apply the closed-form 2x2 inverse to the
  // origin. A pure translation tx 10, ty 5 gives d 1, p0 (-10, -5) and p1 (-10, -4).
  const double d = t.xx * t.yy - t.yx * t.xy;
  const double ix = -(t.yy * t.tx - t.xy * t.ty) / d; // T^-1(0, 0)
  const double iy = -(-t.yx * t.tx + t.xx * t.ty) / d;
  const SkPoint p0{static_cast<float>(ix), static_cast<float>(iy)};
  const SkPoint p1{static_cast<float>(ix - t.xy / d), static_cast<float>(iy + t.xx / d)}; // T^-1(0, 1)

  switch (pattern.type)
  {
    case kLinearPattern:
    {
      // The gradient runs from pattern-space y 0 to y 1, so stop offsets are measured along the
      // transformed y axis.
      const SkPoint pts[2] = {p0, p1};
      return SkGradientShader::MakeLinear(pts, colours, positions, n, TileMode(pattern.extend));
    }
    case kRadialPattern:
    {
      // The radius is the drawing-space length of one pattern unit along y.
      const float radius = std::hypot(p1.fX - p0.fX, p1.fY - p0.fY);
      return SkGradientShader::MakeRadial(p0, radius, colours, positions, n, TileMode(pattern.extend));
    }
    case kSweepPattern:
    {
      // The transpose of the inverse's linear part, turned about the centre so the sweep stays centred on it.
      SkMatrix local = SkMatrix::MakeAll(static_cast<float>(t.yy / d), static_cast<float>(-t.yx / d), 0.0f,
                                         static_cast<float>(-t.xy / d), static_cast<float>(t.xx / d), 0.0f,
                                         0.0f, 0.0f, 1.0f);
      // Translating before and after conjugates the linear part about p0, so it turns the sweep
      // about its centre instead of the origin.
      local.preTranslate(-p0.fX, -p0.fY);
      local.postTranslate(p0.fX, p0.fY);
      // A last offset of 0.5 gives a half turn, leaving the rest transparent under decal tiling;
      // null positions spread the colours evenly over that angle.
      const float end = positions[n - 1] * 360.0f;
      return SkGradientShader::MakeSweep(p0.fX, p0.fY, colours, nullptr, n, SkTileMode::kDecal, 0.0f, end, 0,
                                         &local);
    }
    default: return nullptr;
  }
}

} // namespace

// Without a BlendSpec the result is source-over, while an unknown method gives clear.
SkBlendMode SkiaBlendMode(const BlendSpec* blend)
{
  if (!blend)
    return SkBlendMode::kSrcOver;
  switch (blend->method)
  {
    case kBlendDefault: return SkBlendMode::kSrcOver;
    case kBlendSourceIn: return SkBlendMode::kSrcIn;
    case kBlendSourceOut: return SkBlendMode::kSrcOut;
    case kBlendSourceAtop: return SkBlendMode::kSrcATop;
    case kBlendDestOver: return SkBlendMode::kDstOver;
    case kBlendDestIn: return SkBlendMode::kDstIn;
    case kBlendDestOut: return SkBlendMode::kDstOut;
    case kBlendDestAtop: return SkBlendMode::kDstATop;
    case kBlendAdd: return SkBlendMode::kPlus;
    case kBlendXOR: return SkBlendMode::kXor;
    default: return SkBlendMode::kClear;
  }
}

int SkiaWeightedAlpha(int alpha, const BlendSpec* blend)
{
  if (!blend)
    return alpha;
  // Truncation means alpha 255 with weight 0.5 gives 127; a NaN or non-positive product fails the
  // test below and gives 0.
  const double scaled = std::trunc(static_cast<double>(alpha) * static_cast<double>(blend->weight));
  if (!(scaled > 0.0))
    return 0;
  return scaled >= 255.0 ? 255 : static_cast<int>(scaled);
}

SkPaint SkiaPaint(const Pattern& pattern, const BlendSpec* blend)
{
  SkPaint paint;
  paint.setAntiAlias(true);
  paint.setBlendMode(SkiaBlendMode(blend));
  // Solid patterns, and any pattern with fewer than two stops, take stop 0's colour with the
  // weighted alpha.
  if (pattern.type == kSolidPattern || pattern.nStops < 2)
  {
    paint.setColor(ToSkColor(pattern.stops[0].colour, blend));
    return paint;
  }
  // An unknown gradient type keeps SkPaint's default colour, with anti-aliasing and the blend mode
  // already set.
  if (pattern.type < kLinearPattern || pattern.type > kSweepPattern)
    return paint;
  sk_sp<SkShader> shader = MakeGradient(pattern, blend);
  if (shader)
    paint.setShader(std::move(shader));
  else
    paint.setColor(SK_ColorTRANSPARENT); // a singular transform places the gradient nowhere
  return paint;
}

} // namespace iplug::igraphics
