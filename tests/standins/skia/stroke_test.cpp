// Strokes: hairlines, widths under the matrix, caps, joins with the miter limit, and dashes.
#include "PixelProbe.h"

#include "include/effects/SkDashPathEffect.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

SkPaint stroke(SkScalar width)
{
  SkPaint p(SK_ColorRED);
  p.setAntiAlias(true);
  p.setStyle(SkPaint::kStroke_Style);
  p.setStrokeWidth(width);
  return p;
}

SkPath line(SkScalar x0, SkScalar y0, SkScalar x1, SkScalar y1)
{
  SkPath p;
  p.moveTo(x0, y0);
  p.lineTo(x1, y1);
  return p;
}

// Rows of column x that carry ink.
int inkedRows(const skiatest::TestRaster& raster, int x, int height)
{
  int rows = 0;
  for (int y = 0; y < height; ++y)
    rows += raster.alphaAt(x, y) > 0;
  return rows;
}

} // namespace

// The defaults: hairline width 0, miter limit 4, butt caps, miter joins.
TEST(Stroke, PaintDefaultsAndIgnoredValues)
{
  SkPaint paint;
  EXPECT_EQ(paint.getStrokeWidth(), 0);
  EXPECT_EQ(paint.getStrokeMiter(), 4);
  EXPECT_EQ(paint.getStrokeCap(), SkPaint::kButt_Cap);
  EXPECT_EQ(paint.getStrokeJoin(), SkPaint::kMiter_Join);
  paint.setStrokeWidth(-1);
  paint.setStrokeMiter(-2);
  paint.setStrokeWidth(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(paint.getStrokeWidth(), 0);
  EXPECT_EQ(paint.getStrokeMiter(), 4);
}

// Width 0 is a one-pixel hairline whatever the matrix; other widths scale with it.
TEST(Stroke, HairlineStaysOnePixelWide)
{
  for (float scale : {1.0f, 4.0f})
  {
    SCOPED_TRACE(scale);
    skiatest::TestRaster raster(40, 40);
    raster.canvas().scale(scale, scale);
    raster.canvas().drawPath(line(1, 10.5f / scale, 30 / scale, 10.5f / scale), stroke(0));
    EXPECT_GE(raster.alphaAt(5, 10), 250);
    EXPECT_EQ(inkedRows(raster, 5, 40), 1);
  }
  skiatest::TestRaster raster(40, 40);
  raster.canvas().scale(2, 2);
  raster.canvas().drawPath(line(1, 10, 15, 10), stroke(3));
  EXPECT_EQ(inkedRows(raster, 10, 40), 6);
  EXPECT_EQ(raster.alphaAt(10, 17), 255);
  EXPECT_EQ(raster.alphaAt(10, 22), 255);
}

// Caps: butt ends at the end point, square reaches half the width beyond it, round reaches
// half the width beyond it on the axis only.
TEST(Stroke, Caps)
{
  struct Case
  {
    SkPaint::Cap cap;
    int beyondOnAxis;  // alpha of the pixel 2 to 3 beyond the end, on the line's axis
    int beyondOffAxis; // alpha of the pixel 3 to 4 beyond the end, 3 to 4 off the axis
  };
  for (const Case& c : {Case{SkPaint::kButt_Cap, 0, 0}, Case{SkPaint::kSquare_Cap, 255, 255},
                        Case{SkPaint::kRound_Cap, 255, 0}})
  {
    SCOPED_TRACE(int(c.cap));
    skiatest::TestRaster raster(40, 30);
    SkPaint paint = stroke(8);
    paint.setStrokeCap(c.cap);
    raster.canvas().drawPath(line(10, 15, 30, 15), paint);
    EXPECT_EQ(raster.alphaAt(20, 15), 255);
    EXPECT_EQ(raster.alphaAt(32, 15), c.beyondOnAxis);
    EXPECT_EQ(raster.alphaAt(33, 11), c.beyondOffAxis);
  }
}

// A sharp corner is mitered while its miter stays within the limit (in stroke widths) and
// bevelled beyond it; 20 degrees needs a limit of 5.76.
TEST(Stroke, MiterLimitDecidesBetweenMiterAndBevel)
{
  struct Case
  {
    float miter;
    bool tipInked;
  };
  for (const Case& c : {Case{4, false}, Case{10, true}})
  {
    SCOPED_TRACE(c.miter);
    skiatest::TestRaster raster(100, 40);
    SkPaint paint = stroke(4);
    paint.setStrokeMiter(c.miter);
    // Legs meeting at (80, 20) at 20 degrees, the corner pointing to +x.
    SkPath path;
    path.moveTo(20, 20 - 60 * 0.17632698f);
    path.lineTo(80, 20);
    path.lineTo(20, 20 + 60 * 0.17632698f);
    raster.canvas().drawPath(path, paint);
    // The miter tip lies 2 / sin(10 deg) = 11.5 beyond the corner; the bevel ends 0.35 beyond it.
    EXPECT_EQ(raster.alphaAt(85, 20) > 128, c.tipInked);
    EXPECT_EQ(raster.alphaAt(77, 20), 255);
  }
  // A right angle is mitered under the default limit.
  skiatest::TestRaster square(40, 40);
  SkPath corner;
  corner.moveTo(5, 30);
  corner.lineTo(30, 30);
  corner.lineTo(30, 5);
  square.canvas().drawPath(corner, stroke(6));
  EXPECT_EQ(square.alphaAt(32, 32), 255);
}

// Dashes: on and off lengths along the line from the phase; invalid patterns are refused and a
// stroke without one is solid.
TEST(Stroke, DashPatterns)
{
  struct Case
  {
    float phase;
    const char* pattern; // per pixel from x = 0: '#' inked, '.' empty
  };
  const float intervals[] = {4, 4};
  for (const Case& c : {Case{0, "####....####....####"}, Case{2, "##....####....####.."},
                        Case{-2, "..####....####....##"}, Case{10, "##....####....####.."}})
  {
    SCOPED_TRACE(c.phase);
    skiatest::TestRaster raster(24, 6);
    SkPaint paint = stroke(2);
    paint.setPathEffect(SkDashPathEffect::Make(intervals, 2, c.phase));
    ASSERT_NE(paint.getPathEffect(), nullptr);
    raster.canvas().drawPath(line(0, 3, 24, 3), paint);
    for (int x = 0; x < 20; ++x)
      EXPECT_EQ(raster.alphaAt(x, 3) == 255, c.pattern[x] == '#') << "x " << x;
  }

  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float odd[] = {4, 2, 1};
  const float negative[] = {4, -1};
  const float zeros[] = {0, 0};
  const float notFinite[] = {4, nan};
  EXPECT_FALSE(SkDashPathEffect::Make(odd, 3, 0));
  EXPECT_FALSE(SkDashPathEffect::Make(odd, 1, 0));
  EXPECT_FALSE(SkDashPathEffect::Make(negative, 2, 0));
  EXPECT_FALSE(SkDashPathEffect::Make(zeros, 2, 0));
  EXPECT_FALSE(SkDashPathEffect::Make(notFinite, 2, 0));
  EXPECT_FALSE(SkDashPathEffect::Make(intervals, 2, nan));
  EXPECT_FALSE(SkDashPathEffect::Make(nullptr, 2, 0));

  skiatest::TestRaster raster(24, 6);
  SkPaint paint = stroke(2);
  paint.setPathEffect(SkDashPathEffect::Make(zeros, 2, 0));
  raster.canvas().drawPath(line(0, 3, 24, 3), paint);
  for (int x = 0; x < 24; ++x)
    EXPECT_EQ(raster.alphaAt(x, 3), 255);
}

// Zero-length dashes with round caps are dots.
TEST(Stroke, ZeroLengthDashesWithRoundCapsAreDots)
{
  skiatest::TestRaster raster(40, 10);
  SkPaint paint = stroke(4);
  paint.setStrokeCap(SkPaint::kRound_Cap);
  const float intervals[] = {0, 10};
  paint.setPathEffect(SkDashPathEffect::Make(intervals, 2, 0));
  raster.canvas().drawPath(line(5, 5, 40, 5), paint);
  EXPECT_EQ(raster.alphaAt(5, 5), 255);
  EXPECT_EQ(raster.alphaAt(15, 5), 255);
  EXPECT_EQ(raster.alphaAt(10, 5), 0);
}
