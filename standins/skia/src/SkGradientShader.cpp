/*
 * Builds linear, radial and sweep gradient shaders. makeBase checks the shared arguments and
 * normalises the stops to run from 0 to 1. Geometry below the threshold is then collapsed by
 * makeDegenerate into an empty or single-colour shader. At draw time, tile maps a gradient
 * parameter by tile mode, colorAt turns it into premultiplied ARGB, and fillTable samples colorAt
 * into a lookup table.
 */
#include "include/effects/SkGradientShader.h"

#include "src/GradientShader.h"

#include <algorithm>
#include <cmath>

using skstandin::GradientShader;

namespace {

// Below this, a gradient's length, radius or angle range is treated as zero.
constexpr double kDegenerateThreshold = 1.0 / (1 << 15);

// Checks the common arguments and fills the stops; null when they are unusable.
sk_sp<GradientShader> makeBase(const SkColor colors[], const SkScalar pos[], int count, SkTileMode mode,
                               const SkMatrix* localMatrix)
{
  if (!colors || count < 1)
    return nullptr;
  SkMatrix local = localMatrix ? *localMatrix : SkMatrix::I();
  // Only an invertible local matrix is accepted, so device points can later be mapped back into
  // gradient space.
  if (!local.invert(nullptr))
    return nullptr;
  auto shader = sk_make_sp<GradientShader>();
  shader->fTileMode = mode;
  shader->fLocalMatrix = local;
  // One colour makes a solid shader; the Make functions keep kColor and do not switch it to their
  // geometric kind.
  if (count == 1)
  {
    shader->fKind = GradientShader::Kind::kColor;
    shader->fColors.assign(1, colors[0]);
    return shader;
  }
  SkScalar previous = 0;
  for (int i = 0; i < count; ++i)
  {
    // Without positions the stops are spread evenly: three colours sit at 0, 0.5 and 1.
    SkScalar p = pos ? pos[i] : SkScalar(i) / SkScalar(count - 1);
    if (!std::isfinite(p))
      return nullptr;
    // Clamping to [previous, 1] keeps positions non-decreasing: {0.5, 0.2, 0.8} becomes 0.5, 0.5,
    // 0.8, and negatives become 0.
    p = std::clamp(p, previous, 1.0f);
    // If the first stop is past 0, a copy of the first colour is put at 0, so the stops always
    // start at 0.
    if (i == 0 && p > 0)
    {
      shader->fColors.push_back(colors[0]);
      shader->fPositions.push_back(0);
    }
    shader->fColors.push_back(colors[i]);
    shader->fPositions.push_back(p);
    previous = p;
  }
  // Likewise, the last colour is repeated at 1 when the stops end short of it.
  if (previous < 1)
  {
    shader->fColors.push_back(colors[count - 1]);
    shader->fPositions.push_back(1);
  }
  return shader;
}

// What a gradient of no extent shows: nothing in decal mode, the last colour when clamped, and
// the colours' average over the range when it repeats.
sk_sp<SkShader> makeDegenerate(sk_sp<GradientShader> shader)
{
  if (shader->fKind == GradientShader::Kind::kColor)
    return shader;
  // The stops are copied before being cleared because the averaging below still needs them.
  const std::vector<SkColor> colors = shader->fColors;
  const std::vector<SkScalar> pos = shader->fPositions;
  shader->fColors.clear();
  shader->fPositions.clear();
  switch (shader->fTileMode)
  {
  case SkTileMode::kDecal:
    shader->fKind = GradientShader::Kind::kEmpty;
    return shader;
  case SkTileMode::kClamp:
    shader->fKind = GradientShader::Kind::kColor;
    shader->fColors.assign(1, colors.back());
    return shader;
  case SkTileMode::kRepeat:
  case SkTileMode::kMirror:
    break;
  }
  // Integrates each channel over [0, 1] with the trapezoid rule: opaque black at 0 to white at 1
  // gives 0.5 × (0 + 255) = 127.5 per colour channel, rounded to 128, and alpha 255.
  double sum[4] = {0, 0, 0, 0};
  for (size_t i = 0; i + 1 < colors.size(); ++i)
  {
    const double w = double(pos[i + 1] - pos[i]) * 0.5;
    sum[0] += w * (SkColorGetA(colors[i]) + SkColorGetA(colors[i + 1]));
    sum[1] += w * (SkColorGetR(colors[i]) + SkColorGetR(colors[i + 1]));
    sum[2] += w * (SkColorGetG(colors[i]) + SkColorGetG(colors[i + 1]));
    sum[3] += w * (SkColorGetB(colors[i]) + SkColorGetB(colors[i + 1]));
  }
  auto c = [](double v) { return U8CPU(std::lround(std::clamp(v, 0.0, 255.0))); };
  shader->fKind = GradientShader::Kind::kColor;
  shader->fColors.assign(1, SkColorSetARGB(c(sum[0]), c(sum[1]), c(sum[2]), c(sum[3])));
  return shader;
}

} // namespace

double GradientShader::tile(double t) const
{
  // A NaN parameter returns -1, the same value decal gives outside [0, 1].
  if (!(t == t))
    return -1;
  switch (fTileMode)
  {
  case SkTileMode::kClamp:
    return std::clamp(t, 0.0, 1.0);
  case SkTileMode::kRepeat:
    return t - std::floor(t);
  case SkTileMode::kMirror:
  {
    // Folds t into [0, 2) and reflects the upper half: 1.3 gives 0.7, and -0.2 gives 1.8 and then
    // 0.2.
    const double m = t - 2.0 * std::floor(t * 0.5);
    return m > 1.0 ? 2.0 - m : m;
  }
  case SkTileMode::kDecal:
    return (t < 0.0 || t > 1.0) ? -1 : t;
  }
  // Reached only for a tile mode outside the listed cases; it behaves as clamp.
  return std::clamp(t, 0.0, 1.0);
}

void GradientShader::fillTable(uint32_t table[kTableSize], double alphaScale) const
{
  // The entries run from t = 0 at the first to t = 1 at the last, both included.
  for (int i = 0; i < kTableSize; ++i)
    table[i] = colorAt(double(i) / (kTableSize - 1), alphaScale);
}

uint32_t GradientShader::colorAt(double t, double alphaScale) const
{
  SkColor c0 = fColors.front(), c1 = c0;
  double f = 0;
  // Picks the first segment whose end is at or past t, with the last segment also taking larger t.
  // A t before the segment clamps f to 0. Coincident stops have zero span and take the later
  // colour.
  for (size_t i = 0; i + 1 < fColors.size(); ++i)
  {
    if (t <= double(fPositions[i + 1]) || i + 2 == fColors.size())
    {
      const double span = double(fPositions[i + 1]) - double(fPositions[i]);
      c0 = fColors[i];
      c1 = fColors[i + 1];
      f = span > 0 ? std::clamp((t - double(fPositions[i])) / span, 0.0, 1.0) : 1.0;
      break;
    }
  }
  auto mix = [f](U8CPU a, U8CPU b) { return double(a) + (double(b) - double(a)) * f; };
  // Alpha is scaled by alphaScale, then each colour channel is multiplied by it (premultiplied):
  // alpha 128 and red 255 at scale 1 give alpha 128 and red 128.
  const double a = mix(SkColorGetA(c0), SkColorGetA(c1)) * alphaScale / 255.0;
  auto channel = [a](double v) { return uint32_t(std::lround(v * a)); };
  return (uint32_t(std::lround(a * 255.0)) << 24) | (channel(mix(SkColorGetR(c0), SkColorGetR(c1))) << 16) |
         (channel(mix(SkColorGetG(c0), SkColorGetG(c1))) << 8) | channel(mix(SkColorGetB(c0), SkColorGetB(c1)));
}

sk_sp<SkShader> SkGradientShader::MakeLinear(const SkPoint pts[2], const SkColor colors[], const SkScalar pos[],
                                             int count, SkTileMode mode, uint32_t, const SkMatrix* localMatrix)
{
  if (!pts || !pts[0].isFinite() || !pts[1].isFinite())
    return nullptr;
  sk_sp<GradientShader> shader = makeBase(colors, pos, count, mode, localMatrix);
  if (!shader)
    return nullptr;
  // End points closer than the threshold have no direction, so the degenerate colour rule applies.
  if (SkPoint::Distance(pts[0], pts[1]) <= kDegenerateThreshold)
    return makeDegenerate(std::move(shader));
  if (shader->fKind != GradientShader::Kind::kColor)
    shader->fKind = GradientShader::Kind::kLinear;
  shader->fP0 = pts[0];
  shader->fP1 = pts[1];
  return shader;
}

sk_sp<SkShader> SkGradientShader::MakeRadial(const SkPoint& center, SkScalar radius, const SkColor colors[],
                                             const SkScalar pos[], int count, SkTileMode mode, uint32_t,
                                             const SkMatrix* localMatrix)
{
  // A negative radius is rejected, while a zero radius is treated as degenerate below.
  if (!center.isFinite() || !std::isfinite(radius) || radius < 0)
    return nullptr;
  sk_sp<GradientShader> shader = makeBase(colors, pos, count, mode, localMatrix);
  if (!shader)
    return nullptr;
  if (radius <= kDegenerateThreshold)
    return makeDegenerate(std::move(shader));
  if (shader->fKind != GradientShader::Kind::kColor)
    shader->fKind = GradientShader::Kind::kRadial;
  shader->fP0 = center;
  shader->fRadius = radius;
  return shader;
}

sk_sp<SkShader> SkGradientShader::MakeSweep(SkScalar cx, SkScalar cy, const SkColor colors[], const SkScalar pos[],
                                            int count, SkTileMode mode, SkScalar startAngle, SkScalar endAngle,
                                            uint32_t, const SkMatrix* localMatrix)
{
  // A reversed angle range is rejected; an equal or nearly equal one counts as degenerate.
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(startAngle) || !std::isfinite(endAngle) ||
      startAngle > endAngle)
    return nullptr;
  sk_sp<GradientShader> shader = makeBase(colors, pos, count, mode, localMatrix);
  if (!shader)
    return nullptr;
  if (double(endAngle) - double(startAngle) <= kDegenerateThreshold)
    return makeDegenerate(std::move(shader));
  if (shader->fKind != GradientShader::Kind::kColor)
    shader->fKind = GradientShader::Kind::kSweep;
  shader->fP0 = {cx, cy};
  shader->fStartAngle = startAngle;
  shader->fEndAngle = endAngle;
  return shader;
}
