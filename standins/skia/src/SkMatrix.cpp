/*
 * Implements an affine 3x3 matrix held in fMat: setAll stores the six affine entries and always
 * resets the perspective row to 0, 0, 1, so every builder, product and inverse here stays affine.
 * Static factories start from a default matrix and call the matching setter. The pre and post
 * variants build the second matrix and hand both to setConcat in opposite orders. Point, vector,
 * rect and radius mapping all use only the affine entries.
 */
#include "include/core/SkMatrix.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kDegToRad = std::numbers::pi / 180.0;

// Sine and cosine of degrees, exact at multiples of 90.
void sinCosDeg(SkScalar deg, double& s, double& c)
{
  const double rad = double(deg) * kDegToRad;
  s = std::sin(rad);
  c = std::cos(rad);
  // Rounding at multiples of 90 makes, for example, cos(90) exactly 0 instead of about 6e-17, so
  // rotated matrices still pass rectStaysRect and exact comparisons.
  if (std::fmod(double(deg), 90.0) == 0.0)
  {
    s = std::round(s);
    c = std::round(c);
  }
}

} // namespace

// isIdentity compares against this one shared instance.
const SkMatrix& SkMatrix::I()
{
  static const SkMatrix identity;
  return identity;
}

SkMatrix SkMatrix::Scale(SkScalar sx, SkScalar sy) { return SkMatrix().setScale(sx, sy); }

SkMatrix SkMatrix::Translate(SkScalar dx, SkScalar dy) { return SkMatrix().setTranslate(dx, dy); }

SkMatrix SkMatrix::RotateDeg(SkScalar deg) { return SkMatrix().setRotate(deg); }

SkMatrix SkMatrix::RotateDeg(SkScalar deg, SkPoint pt) { return SkMatrix().setRotate(deg, pt.fX, pt.fY); }

SkMatrix SkMatrix::MakeAll(SkScalar scaleX, SkScalar skewX, SkScalar transX, SkScalar skewY, SkScalar scaleY,
                           SkScalar transY, SkScalar pers0, SkScalar pers1, SkScalar pers2)
{
  return SkMatrix().setAll(scaleX, skewX, transX, skewY, scaleY, transY, pers0, pers1, pers2);
}

SkMatrix SkMatrix::Concat(const SkMatrix& a, const SkMatrix& b) { return SkMatrix().setConcat(a, b); }

SkMatrix& SkMatrix::setAll(SkScalar scaleX, SkScalar skewX, SkScalar transX, SkScalar skewY, SkScalar scaleY,
                           SkScalar transY, SkScalar, SkScalar, SkScalar)
{
  fMat[kMScaleX] = scaleX;
  fMat[kMSkewX] = skewX;
  fMat[kMTransX] = transX;
  fMat[kMSkewY] = skewY;
  fMat[kMScaleY] = scaleY;
  fMat[kMTransY] = transY;
  fMat[kMPersp0] = 0;
  fMat[kMPersp1] = 0;
  fMat[kMPersp2] = 1;
  return *this;
}

SkMatrix& SkMatrix::setIdentity() { return setAll(1, 0, 0, 0, 1, 0, 0, 0, 1); }

SkMatrix& SkMatrix::setTranslate(SkScalar dx, SkScalar dy) { return setAll(1, 0, dx, 0, 1, dy, 0, 0, 1); }

SkMatrix& SkMatrix::setScale(SkScalar sx, SkScalar sy) { return setAll(sx, 0, 0, 0, sy, 0, 0, 0, 1); }

SkMatrix& SkMatrix::setRotate(SkScalar deg)
{
  double s, c;
  sinCosDeg(deg, s, c);
  // The entries map x' = c*x - s*y and y' = s*x + c*y.
  return setAll(SkScalar(c), SkScalar(-s), 0, SkScalar(s), SkScalar(c), 0, 0, 0, 1);
}

SkMatrix& SkMatrix::setRotate(SkScalar deg, SkScalar px, SkScalar py)
{
  double s, c;
  sinCosDeg(deg, s, c);
  // Rotation about (px, py): p' = R (p - pivot) + pivot.
  const double tx = px - (c * px - s * py);
  const double ty = py - (s * px + c * py);
  // For 90 degrees about (1, 0): c = 0, s = 1, tx = 1, ty = -1, so (2, 0) maps to (1, 1).
  return setAll(SkScalar(c), SkScalar(-s), SkScalar(tx), SkScalar(s), SkScalar(c), SkScalar(ty), 0, 0, 1);
}

// The product is a times b, so mapped points go through b first and then a.
SkMatrix& SkMatrix::setConcat(const SkMatrix& a, const SkMatrix& b)
{
  // Products in double, so that concatenations do not lose more precision than one rounding.
  auto m = [](const SkMatrix& x, int i) { return double(x.fMat[i]); };
  const double sx = m(a, kMScaleX) * m(b, kMScaleX) + m(a, kMSkewX) * m(b, kMSkewY);
  const double kx = m(a, kMScaleX) * m(b, kMSkewX) + m(a, kMSkewX) * m(b, kMScaleY);
  const double tx = m(a, kMScaleX) * m(b, kMTransX) + m(a, kMSkewX) * m(b, kMTransY) + m(a, kMTransX);
  const double ky = m(a, kMSkewY) * m(b, kMScaleX) + m(a, kMScaleY) * m(b, kMSkewY);
  const double sy = m(a, kMSkewY) * m(b, kMSkewX) + m(a, kMScaleY) * m(b, kMScaleY);
  const double ty = m(a, kMSkewY) * m(b, kMTransX) + m(a, kMScaleY) * m(b, kMTransY) + m(a, kMTransY);
  return setAll(SkScalar(sx), SkScalar(kx), SkScalar(tx), SkScalar(ky), SkScalar(sy), SkScalar(ty), 0, 0, 1);
}

SkMatrix& SkMatrix::preTranslate(SkScalar dx, SkScalar dy) { return preConcat(Translate(dx, dy)); }
SkMatrix& SkMatrix::preScale(SkScalar sx, SkScalar sy) { return preConcat(Scale(sx, sy)); }
SkMatrix& SkMatrix::preRotate(SkScalar deg) { return preConcat(RotateDeg(deg)); }
// preConcat applies other before the current matrix; postConcat applies it after.
SkMatrix& SkMatrix::preConcat(const SkMatrix& other) { return setConcat(*this, other); }
SkMatrix& SkMatrix::postTranslate(SkScalar dx, SkScalar dy) { return postConcat(Translate(dx, dy)); }
SkMatrix& SkMatrix::postScale(SkScalar sx, SkScalar sy) { return postConcat(Scale(sx, sy)); }
SkMatrix& SkMatrix::postRotate(SkScalar deg) { return postConcat(RotateDeg(deg)); }
SkMatrix& SkMatrix::postConcat(const SkMatrix& other) { return setConcat(other, *this); }

// Inverts the 2x2 part by its determinant and maps the translation back; Translate(3, 5) has
// determinant 1 and inverts to Translate(-3, -5).
bool SkMatrix::invert(SkMatrix* inverse) const
{
  if (!isFinite())
    return false;
  const double a = fMat[kMScaleX], b = fMat[kMSkewX], c = fMat[kMTransX];
  const double d = fMat[kMSkewY], e = fMat[kMScaleY], f = fMat[kMTransY];
  const double det = a * e - b * d;
  // Skia treats determinants this close to 0 as singular.
  if (!std::isfinite(det) || std::fabs(det) <= 1e-18 || !std::isfinite(1.0 / det))
    return false;
  const double inv = 1.0 / det;
  SkMatrix r;
  r.setAll(SkScalar(e * inv), SkScalar(-b * inv), SkScalar((b * f - c * e) * inv), SkScalar(-d * inv),
           SkScalar(a * inv), SkScalar((c * d - a * f) * inv), 0, 0, 1);
  // Entries that are finite in double can still overflow when narrowed to float.
  if (!r.isFinite())
    return false;
  // A null inverse only tests whether the matrix can be inverted.
  if (inverse)
    *inverse = r;
  return true;
}

void SkMatrix::mapPoints(SkPoint dst[], const SkPoint src[], int count) const
{
  // dst may be src, because each point is read whole before its slot is written.
  for (int i = 0; i < count; ++i)
    dst[i] = mapXY(src[i].fX, src[i].fY);
}

SkPoint SkMatrix::mapXY(SkScalar x, SkScalar y) const
{
  return {fMat[kMScaleX] * x + fMat[kMSkewX] * y + fMat[kMTransX],
          fMat[kMSkewY] * x + fMat[kMScaleY] * y + fMat[kMTransY]};
}

SkVector SkMatrix::mapVector(SkScalar dx, SkScalar dy) const
{
  return {fMat[kMScaleX] * dx + fMat[kMSkewX] * dy, fMat[kMSkewY] * dx + fMat[kMScaleY] * dy};
}

SkRect SkMatrix::mapRect(const SkRect& src) const
{
  // All four corners are mapped, since rotation or skew moves the extremes off the original
  // corners.
  SkPoint corners[4] = {{src.fLeft, src.fTop}, {src.fRight, src.fTop}, {src.fRight, src.fBottom}, {src.fLeft, src.fBottom}};
  mapPoints(corners, 4);
  SkRect r;
  r.setBounds(corners, 4);
  return r;
}

SkScalar SkMatrix::mapRadius(SkScalar radius) const
{
  const SkScalar d0 = mapVector(radius, 0).length();
  const SkScalar d1 = mapVector(0, radius).length();
  // Takes the geometric mean of the mapped axis radii: Scale(2, 8) turns radius 1 into sqrt(2 * 8)
  // = 4.
  return std::sqrt(d0 * d1);
}

bool SkMatrix::isIdentity() const { return *this == I(); }

bool SkMatrix::isTranslate() const
{
  // Any translation passes.
  return fMat[kMScaleX] == 1 && fMat[kMSkewX] == 0 && fMat[kMSkewY] == 0 && fMat[kMScaleY] == 1;
}

bool SkMatrix::rectStaysRect() const
{
  // Zero scales with nonzero skews cover 90 and 270 degree rotations, which swap the axes.
  return (fMat[kMSkewX] == 0 && fMat[kMSkewY] == 0) || (fMat[kMScaleX] == 0 && fMat[kMScaleY] == 0);
}

bool SkMatrix::isFinite() const
{
  for (SkScalar v : fMat)
    if (!std::isfinite(v))
      return false;
  return true;
}

bool operator==(const SkMatrix& a, const SkMatrix& b)
{
  // Uses exact float comparison: 0 equals -0, and a NaN entry never matches.
  for (int i = 0; i < 9; ++i)
    if (a.fMat[i] != b.fMat[i])
      return false;
  return true;
}
