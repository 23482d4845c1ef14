// Paths: fill rules, arcs and how they join the current contour, added shapes and paths, and
// anti-aliased edges.
#include "PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

SkPaint fill(bool aa = true)
{
  SkPaint p(SK_ColorRED);
  p.setAntiAlias(aa);
  return p;
}

void expectPoint(SkPoint actual, SkPoint expected, float tolerance = 1e-3f)
{
  EXPECT_NEAR(actual.fX, expected.fX, tolerance);
  EXPECT_NEAR(actual.fY, expected.fY, tolerance);
}

} // namespace

// Nested squares: the same direction leaves the hole filled under winding and empty under
// even-odd; opposite directions leave it empty under both.
TEST(Path, WindingAndEvenOddFill)
{
  struct Case
  {
    SkPathDirection inner;
    SkPathFillType rule;
    bool holeFilled;
  };
  for (const Case& c : {Case{SkPathDirection::kCW, SkPathFillType::kWinding, true},
                        Case{SkPathDirection::kCW, SkPathFillType::kEvenOdd, false},
                        Case{SkPathDirection::kCCW, SkPathFillType::kWinding, false},
                        Case{SkPathDirection::kCCW, SkPathFillType::kEvenOdd, false}})
  {
    skiatest::TestRaster raster(30, 30);
    SkPath path;
    path.addRect(SkRect::MakeLTRB(2, 2, 28, 28));
    path.addRect(SkRect::MakeLTRB(10, 10, 20, 20), c.inner);
    path.setFillType(c.rule);
    raster.canvas().drawPath(path, fill());
    EXPECT_EQ(raster.alphaAt(5, 15), 255);
    EXPECT_EQ(raster.alphaAt(15, 15), c.holeFilled ? 255 : 0);
    EXPECT_EQ(raster.alphaAt(0, 0), 0);
  }
}

// Arc geometry: angles in degrees from +x, clockwise on screen; the arc starts and ends on the
// ellipse; sweeps of a full turn or more add the closed ellipse.
TEST(Path, ArcsStartAndEndOnTheEllipse)
{
  const SkRect oval = SkRect::MakeLTRB(0, 0, 20, 10);
  SkPath quarter;
  quarter.addArc(oval, -90, 90);
  expectPoint(quarter.getPoint(0), {10, 0});
  SkPoint last;
  ASSERT_TRUE(quarter.getLastPt(&last));
  expectPoint(last, {20, 5});
  EXPECT_EQ(quarter.verbs().back(), SkPath::kCubic_Verb);

  SkPath backwards;
  backwards.addArc(oval, 0, -270);
  ASSERT_TRUE(backwards.getLastPt(&last));
  expectPoint(last, {10, 10});

  SkPath full;
  full.addArc(oval, 0, 400);
  EXPECT_EQ(full.verbs().back(), SkPath::kClose_Verb);
  const SkRect b = full.getBounds();
  EXPECT_NEAR(b.fLeft, 0, 1e-3);
  EXPECT_NEAR(b.fBottom, 10, 1e-3);

  // The cubic approximation stays within a hundredth of a unit of a circle of radius 100.
  SkPath circle;
  circle.addCircle(0, 0, 100);
  for (int i = 1; i < circle.countPoints(); i += 3)
  {
    const SkPoint a = circle.getPoint(i - 1), c1 = circle.getPoint(i), c2 = circle.getPoint(i + 1), e = circle.getPoint(i + 2);
    const SkPoint mid{0.125f * a.fX + 0.375f * c1.fX + 0.375f * c2.fX + 0.125f * e.fX,
                      0.125f * a.fY + 0.375f * c1.fY + 0.375f * c2.fY + 0.125f * e.fY};
    EXPECT_NEAR(mid.length(), 100, 0.01);
  }
}

// An arc continues the current contour with a line from the current point, unless a move is
// forced; arcs added through addPath in extend mode join the same way.
TEST(Path, ArcsJoinTheCurrentContour)
{
  const SkRect oval = SkRect::MakeLTRB(20, 0, 40, 20);
  SkPath joined;
  joined.moveTo(2, 10);
  joined.arcTo(oval, 180, 180, false);
  ASSERT_GE(joined.countVerbs(), 3);
  EXPECT_EQ(joined.verbs()[0], SkPath::kMove_Verb);
  EXPECT_EQ(joined.verbs()[1], SkPath::kLine_Verb);
  expectPoint(joined.getPoint(1), {20, 10});

  SkPath forced;
  forced.moveTo(2, 10);
  forced.lineTo(5, 10);
  forced.arcTo(oval, 180, 180, true);
  EXPECT_EQ(forced.verbs()[2], SkPath::kMove_Verb);

  SkPath arc;
  arc.arcTo(oval, 180, 180, true);
  SkPath extended;
  extended.moveTo(2, 10);
  extended.addPath(arc, SkMatrix::Translate(0, 5), SkPath::kExtend_AddPathMode);
  EXPECT_EQ(extended.verbs()[1], SkPath::kLine_Verb);
  expectPoint(extended.getPoint(1), {20, 15});

  // Stroked, the joining line is drawn.
  skiatest::TestRaster raster(44, 24);
  SkPaint stroke = fill();
  stroke.setStyle(SkPaint::kStroke_Style);
  stroke.setStrokeWidth(2);
  raster.canvas().drawPath(joined, stroke);
  EXPECT_EQ(raster.alphaAt(10, 10), 255);
  EXPECT_EQ(raster.alphaAt(10, 13), 0);
}

// After close, the next segment starts again at the closed contour's start.
TEST(Path, SegmentsAfterCloseStartAtTheContourStart)
{
  SkPath path;
  path.moveTo(1, 1);
  path.lineTo(5, 1);
  path.lineTo(5, 5);
  path.close();
  path.lineTo(1, 5);
  const std::vector<SkPath::Verb> expected{SkPath::kMove_Verb, SkPath::kLine_Verb, SkPath::kLine_Verb,
                                           SkPath::kClose_Verb, SkPath::kMove_Verb, SkPath::kLine_Verb};
  EXPECT_EQ(path.verbs(), expected);
  expectPoint(path.getPoint(3), {1, 1});

  SkPath empty;
  empty.lineTo(3, 4);
  expectPoint(empty.getPoint(0), {0, 0});
}

// Shapes cover what they should: points well inside and well outside, a half-covered edge, and
// a circle's area.
TEST(Path, ShapesCoverTheirArea)
{
  skiatest::TestRaster raster(60, 60);
  SkPath circle;
  circle.addCircle(30, 30, 20);
  raster.canvas().drawPath(circle, fill());
  EXPECT_EQ(raster.alphaAt(30, 30), 255);
  EXPECT_EQ(raster.alphaAt(45, 45), 0);   // the pixel nearest the centre at its corner, 21.2 away
  EXPECT_EQ(raster.alphaAt(30, 12), 255); // 17.5 from the centre
  EXPECT_EQ(raster.alphaAt(30, 8), 0);    // 21.5 from the centre
  double area = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x)
      area += raster.alphaAt(x, y) / 255.0;
  EXPECT_NEAR(area, std::numbers::pi * 400, 4);

  skiatest::TestRaster rounded(40, 40, "rounded");
  SkPath rr;
  rr.addRRect(SkRRect::MakeRectXY(SkRect::MakeLTRB(5, 5, 35, 35), 10, 10));
  rounded.canvas().drawPath(rr, fill());
  EXPECT_EQ(rounded.alphaAt(20, 20), 255);
  EXPECT_EQ(rounded.alphaAt(6, 6), 0); // outside the corner's arc
  EXPECT_EQ(rounded.alphaAt(20, 6), 255);

  skiatest::TestRaster edge(10, 10, "edge");
  edge.canvas().drawRect(SkRect::MakeLTRB(2.25f, 0, 8, 10), fill());
  EXPECT_NEAR(edge.alphaAt(2, 5), 191, 3);
  edge.canvas().clear(SK_ColorTRANSPARENT);
  edge.canvas().drawRect(SkRect::MakeLTRB(2.25f, 0, 8, 10), fill(false));
  EXPECT_EQ(edge.alphaAt(2, 5), 255);
  EXPECT_EQ(edge.alphaAt(8, 5), 0);
}

// Quadratic segments fill the area under the curve (two thirds of the bounding triangle's base
// times height for a parabola).
TEST(Path, QuadraticSegments)
{
  skiatest::TestRaster raster(50, 50);
  SkPath path;
  path.moveTo(5, 45);
  path.quadTo(25, 5, 45, 45);
  path.close();
  raster.canvas().drawPath(path, fill());
  double area = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x)
      area += raster.alphaAt(x, y) / 255.0;
  EXPECT_NEAR(area, 2.0 / 3.0 * 40 * 20, 4);
  EXPECT_EQ(raster.alphaAt(25, 30), 255);
  EXPECT_EQ(raster.alphaAt(25, 20), 0);
}

// Transforming a path maps every point; the path's fill rule stays.
TEST(Path, Transform)
{
  SkPath path;
  path.moveTo(1, 0);
  path.lineTo(2, 0);
  path.setFillType(SkPathFillType::kEvenOdd);
  const SkPath turned = path.makeTransform(SkMatrix::RotateDeg(90));
  expectPoint(turned.getPoint(1), {0, 2});
  EXPECT_EQ(turned.getFillType(), SkPathFillType::kEvenOdd);
  path.transform(SkMatrix::Translate(1, 1));
  expectPoint(path.getPoint(0), {2, 1});
}
