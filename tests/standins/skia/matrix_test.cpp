// Matrices: composition order, inversion, rotation about a pivot, and mapping.
#include "include/core/SkMatrix.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

void expectPoint(SkPoint actual, SkPoint expected)
{
  EXPECT_NEAR(actual.fX, expected.fX, 1e-4) << "x";
  EXPECT_NEAR(actual.fY, expected.fY, 1e-4) << "y";
}

} // namespace

// a x b applies b first; pre- and post-operations put the new step first or last.
TEST(Matrix, CompositionOrder)
{
  const SkMatrix t = SkMatrix::Translate(10, 0);
  const SkMatrix s = SkMatrix::Scale(2, 3);
  expectPoint((t * s).mapXY(1, 1), {12, 3});
  expectPoint((s * t).mapXY(1, 1), {22, 3});
  SkMatrix pre = t;
  pre.preScale(2, 3);
  EXPECT_EQ(pre, t * s);
  SkMatrix post = t;
  post.postScale(2, 3);
  EXPECT_EQ(post, s * t);
  // Rotation: +x turns towards +y (clockwise on screen), exactly at quarter turns.
  expectPoint(SkMatrix::RotateDeg(90).mapXY(1, 0), {0, 1});
  EXPECT_EQ(SkMatrix::RotateDeg(90).getScaleX(), 0.0f);
  expectPoint(SkMatrix::RotateDeg(90, {5, 5}).mapXY(5, 5), {5, 5});
  expectPoint(SkMatrix::RotateDeg(90, {5, 5}).mapXY(6, 5), {5, 6});
}

// The inverse undoes the matrix; singular and non-finite matrices have none.
TEST(Matrix, Inversion)
{
  const SkMatrix m = SkMatrix::MakeAll(2, 0.5f, 3, -1, 4, 7, 0, 0, 1);
  SkMatrix inverse;
  ASSERT_TRUE(m.invert(&inverse));
  expectPoint(inverse.mapXY(m.mapXY(1.5f, -2).fX, m.mapXY(1.5f, -2).fY), {1.5f, -2});
  const float inf = std::numeric_limits<float>::infinity();
  for (const SkMatrix& singular : {SkMatrix::Scale(0, 1), SkMatrix::MakeAll(1, 2, 0, 2, 4, 0, 0, 0, 1),
                                   SkMatrix::Translate(inf, 0)})
  {
    SkMatrix untouched = SkMatrix::Translate(1, 1);
    EXPECT_FALSE(singular.invert(&untouched));
    EXPECT_EQ(untouched, SkMatrix::Translate(1, 1));
  }
}

// Rectangles map to the bounds of their corners; radii by the mean scale.
TEST(Matrix, MappingRectanglesAndRadii)
{
  const SkRect r = SkMatrix::RotateDeg(90).mapRect(SkRect::MakeLTRB(1, 2, 3, 5));
  EXPECT_NEAR(r.fLeft, -5, 1e-5);
  EXPECT_NEAR(r.fTop, 1, 1e-5);
  EXPECT_NEAR(r.fRight, -2, 1e-5);
  EXPECT_NEAR(r.fBottom, 3, 1e-5);
  EXPECT_FLOAT_EQ(SkMatrix::Scale(2, 8).mapRadius(1), 4);
  EXPECT_TRUE(SkMatrix::Scale(2, -1).rectStaysRect());
  EXPECT_FALSE(SkMatrix::RotateDeg(30).rectStaysRect());
}
