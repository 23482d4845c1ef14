#pragma once

#include "include/core/SkRect.h"

// A 3x3 matrix for 2-D affine transforms (the perspective row stays 0, 0, 1).
// A point (x, y) maps to (scaleX x + skewX y + transX, skewY x + scaleY y + transY).
class SkMatrix
{
public:
  // Indices of the nine values, row by row.
  static constexpr int kMScaleX = 0, kMSkewX = 1, kMTransX = 2, kMSkewY = 3, kMScaleY = 4,
                       kMTransY = 5, kMPersp0 = 6, kMPersp1 = 7, kMPersp2 = 8;

  // The identity.
  constexpr SkMatrix() = default;

  // The identity, shared.
  static const SkMatrix& I();
  // A scale about the origin.
  static SkMatrix Scale(SkScalar sx, SkScalar sy);
  // A translation.
  static SkMatrix Translate(SkScalar dx, SkScalar dy);
  // A rotation about the origin by degrees (clockwise on screen, y down).
  static SkMatrix RotateDeg(SkScalar deg);
  // A rotation by degrees about pt.
  static SkMatrix RotateDeg(SkScalar deg, SkPoint pt);
  // The matrix from its nine values, row by row (the perspective row must be 0, 0, 1).
  static SkMatrix MakeAll(SkScalar scaleX, SkScalar skewX, SkScalar transX, SkScalar skewY,
                          SkScalar scaleY, SkScalar transY, SkScalar pers0, SkScalar pers1,
                          SkScalar pers2);
  // a x b: b is applied first.
  static SkMatrix Concat(const SkMatrix& a, const SkMatrix& b);

  // Sets the nine values, row by row (the perspective row must be 0, 0, 1).
  SkMatrix& setAll(SkScalar scaleX, SkScalar skewX, SkScalar transX, SkScalar skewY, SkScalar scaleY,
                   SkScalar transY, SkScalar pers0, SkScalar pers1, SkScalar pers2);
  // Becomes the identity.
  SkMatrix& setIdentity();
  // Same as setIdentity.
  SkMatrix& reset() { return setIdentity(); }
  // Becomes a translation.
  SkMatrix& setTranslate(SkScalar dx, SkScalar dy);
  // Becomes a scale about the origin.
  SkMatrix& setScale(SkScalar sx, SkScalar sy);
  // Becomes a rotation by degrees about the origin.
  SkMatrix& setRotate(SkScalar deg);
  // Becomes a rotation by degrees about (px, py).
  SkMatrix& setRotate(SkScalar deg, SkScalar px, SkScalar py);
  // Becomes a x b.
  SkMatrix& setConcat(const SkMatrix& a, const SkMatrix& b);

  // this = this x T(dx, dy): the translation is applied first.
  SkMatrix& preTranslate(SkScalar dx, SkScalar dy);
  // this = this x S(sx, sy).
  SkMatrix& preScale(SkScalar sx, SkScalar sy);
  // this = this x R(deg).
  SkMatrix& preRotate(SkScalar deg);
  // this = this x other.
  SkMatrix& preConcat(const SkMatrix& other);
  // this = T(dx, dy) x this: the translation is applied last.
  SkMatrix& postTranslate(SkScalar dx, SkScalar dy);
  // this = S(sx, sy) x this.
  SkMatrix& postScale(SkScalar sx, SkScalar sy);
  // this = R(deg) x this.
  SkMatrix& postRotate(SkScalar deg);
  // this = other x this.
  SkMatrix& postConcat(const SkMatrix& other);

  // Writes the inverse to inverse (when not null) and answers true, or answers false when the
  // matrix is singular or not finite (inverse untouched).
  [[nodiscard]] bool invert(SkMatrix* inverse) const;

  // Maps count points from src to dst (which may be the same array).
  void mapPoints(SkPoint dst[], const SkPoint src[], int count) const;
  // Maps count points in place.
  void mapPoints(SkPoint pts[], int count) const { mapPoints(pts, pts, count); }
  // The mapped point.
  SkPoint mapXY(SkScalar x, SkScalar y) const;
  // The mapped vector (translation ignored).
  SkVector mapVector(SkScalar dx, SkScalar dy) const;
  // The bounds of the mapped corners of src.
  SkRect mapRect(const SkRect& src) const;
  // The geometric mean of the lengths of the mapped unit vectors: how a radius scales.
  SkScalar mapRadius(SkScalar radius) const;

  // True for the identity.
  bool isIdentity() const;
  // True when only translation is present.
  bool isTranslate() const;
  // True when axis-aligned rectangles map to axis-aligned rectangles (no rotation or skew).
  bool rectStaysRect() const;
  // True when all nine values are finite.
  bool isFinite() const;

  SkScalar getScaleX() const { return fMat[kMScaleX]; }  // x scale
  SkScalar getScaleY() const { return fMat[kMScaleY]; }  // y scale
  SkScalar getSkewX() const { return fMat[kMSkewX]; }  // x from y
  SkScalar getSkewY() const { return fMat[kMSkewY]; }  // y from x
  SkScalar getTranslateX() const { return fMat[kMTransX]; }  // x translation
  SkScalar getTranslateY() const { return fMat[kMTransY]; }  // y translation
  // Value at index (kMScaleX ... kMPersp2).
  SkScalar get(int index) const { return fMat[index]; }
  // Value at index (kMScaleX ... kMPersp2).
  SkScalar operator[](int index) const { return fMat[index]; }

  friend SkMatrix operator*(const SkMatrix& a, const SkMatrix& b) { return Concat(a, b); }  // a x b: b applies first
  friend bool operator==(const SkMatrix& a, const SkMatrix& b);  // equal in every field

private:
  SkScalar fMat[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
};
