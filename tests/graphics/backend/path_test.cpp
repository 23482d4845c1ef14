#include "SkiaTestGraphics.h"

#include "PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace iplug::igraphics;
using namespace iplug::igraphics::test;

namespace
{

// An editor of 100 x 100 units at a draw scale, cleared and clipped to the whole surface;
// its drawing is written as a PNG when a test fails.
struct PathBench : SkiaBench
{
  explicit PathBench(float drawScale = 1.0f, float screenScale = 1.0f)
    : SkiaBench(100, 100, drawScale, screenScale), pixels(g.Pixels()), dump(pixels)
  {
    g.PathTransformReset();
    g.SetClipRect(Rect{0, 0, 100, 100});
  }
  // Alpha of the device pixel (x, y).
  int Alpha(int x, int y) const { return skiatest::PixelAt(pixels, x, y).a; }

  SkPixmap pixels;
  skiatest::DumpOnFailure dump;
};

// Fills a pie slice from the centre (50, 50), radius 40, from a1 to a2 with the winding.
void FillPie(IGraphics& g, float a1, float a2, int winding)
{
  g.PathClear();
  g.PathMoveTo(50, 50);
  g.PathArc(50, 50, 40, a1, a2, winding);
  g.PathClose();
  g.PathFill(Pattern(COLOR_BLACK));
}

} // namespace

TEST(SkiaPathTest, ArcsSweepByWindingFromTwelveOClock)
{
  // Probes 25 units from the centre, in the middle of each quadrant: top-right, bottom-right, bottom-left, top-left.
  const std::pair<int, int> quadrants[4] = {{68, 32}, {68, 68}, {32, 68}, {32, 32}};
  struct Case
  {
    float a1, a2;
    int winding;
    bool filled[4];
  };
  const Case cases[] = {
    {0, 90, 0, {true, false, false, false}},    // a quarter from twelve to three o'clock
    {90, 0, 0, {false, true, true, true}},      // 270 degrees clockwise
    {0, 90, 1, {false, true, true, true}},      // -270 degrees
    {90, 0, 1, {true, false, false, false}},    // -90 degrees
    {-90, 0, 0, {false, false, false, true}},   // nine to twelve
    {0, 360, 0, {true, true, true, true}},      // a whole circle
    {0, -360, 1, {true, true, true, true}},
    {180, 540, 0, {true, true, true, true}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.a1 << " -> " << c.a2 << " winding " << c.winding);
    PathBench bench;
    FillPie(bench.g, c.a1, c.a2, c.winding);
    for (int q = 0; q < 4; q++)
      EXPECT_EQ(bench.Alpha(quadrants[q].first, quadrants[q].second), c.filled[q] ? 255 : 0) << "quadrant " << q;
    EXPECT_EQ(bench.Alpha(50, 5), 0);   // outside the radius
    EXPECT_EQ(bench.Alpha(95, 95), 0);
  }
}

TEST(SkiaPathTest, FullCircleIsAClosedContourWithAntiAliasedEdges)
{
  PathBench bench(2.0f);
  bench.g.PathClear();
  bench.g.PathArc(50, 50, 30.25f, 0, 360);
  bench.g.PathFill(Pattern(COLOR_BLACK));
  // Device pixels at scale 2: centre (100, 100), radius 60.5.
  EXPECT_EQ(bench.Alpha(100, 100), 255);
  EXPECT_EQ(bench.Alpha(100, 42), 255);
  EXPECT_EQ(bench.Alpha(100, 38), 0);
  // A pixel that the edge halves: around half covered.
  EXPECT_NEAR(bench.Alpha(160, 100), 128, 16);
  // On the diagonal, (r / sqrt 2) from the centre lies on the circle.
  const int d = static_cast<int>(std::lround(60.5 / std::sqrt(2.0)));
  EXPECT_EQ(bench.Alpha(100 + d - 3, 100 + d - 3), 255);
  EXPECT_EQ(bench.Alpha(100 + d + 3, 100 + d + 3), 0);
}

TEST(SkiaPathTest, StraightEdgesCoverPixelsByTheirArea)
{
  PathBench bench(2.0f);
  // Device edges at 20.5 and 41.75 (x) and 10.25 (y): a half, three quarters and a quarter covered.
  bench.g.FillRect(COLOR_BLACK, Rect{10.25f, 5.125f, 20.875f, 30.0f});
  EXPECT_NEAR(bench.Alpha(20, 30), 128, 3);
  EXPECT_NEAR(bench.Alpha(41, 30), 191, 3);
  EXPECT_NEAR(bench.Alpha(30, 10), 191, 3);
  EXPECT_NEAR(bench.Alpha(20, 10), 96, 4); // the corner: a half times three quarters
  EXPECT_EQ(bench.Alpha(30, 30), 255);
  EXPECT_EQ(bench.Alpha(19, 30), 0);
  EXPECT_EQ(bench.Alpha(42, 30), 0);
}

TEST(SkiaPathTest, OddDashArraysAreRepeatedOnce)
{
  PathBench bench;
  StrokeOptions options;
  const float dashes[] = {4, 2, 1};
  options.dash.SetDash(dashes, 0.0f, 3);
  bench.g.PathClear();
  bench.g.PathMoveTo(0, 10);
  bench.g.PathLineTo(28, 10);
  bench.g.PathStroke(Pattern(COLOR_BLACK), 4.0f, options);
  // {4, 2, 1, 4, 2, 1}: on 0-4, off 4-6, on 6-7, off 7-11, on 11-13, off 13-14, then again from 14.
  const bool on[28] = {1, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0};
  for (int x = 0; x < 28; x++)
    EXPECT_EQ(bench.Alpha(x, 10), on[x] ? 255 : 0) << "x " << x;
}

TEST(SkiaPathTest, EvenDashArraysAndTheOffsetAreUsedAsGiven)
{
  PathBench bench;
  StrokeOptions options;
  const float dashes[] = {3, 1};
  options.dash.SetDash(dashes, 1.0f, 2);
  bench.g.PathClear();
  bench.g.PathMoveTo(0, 10);
  bench.g.PathLineTo(12, 10);
  bench.g.PathStroke(Pattern(COLOR_BLACK), 4.0f, options);
  const bool on[12] = {1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 0, 1};
  for (int x = 0; x < 12; x++)
    EXPECT_EQ(bench.Alpha(x, 10), on[x] ? 255 : 0) << "x " << x;
}

TEST(SkiaPathTest, PointsKeepTheirTransformWhileStrokesTakeTheCurrentOne)
{
  PathBench bench;
  bench.g.PathClear();
  bench.g.PathMoveTo(10, 20);
  bench.g.PathLineTo(50, 20);
  // Scaling after the points were added: the line stays at y 20, its width of 2 becomes 6 tall.
  bench.g.PathTransformScale(1.0f, 3.0f);
  bench.g.PathStroke(Pattern(COLOR_BLACK), 2.0f);
  EXPECT_EQ(bench.Alpha(30, 17), 255);
  EXPECT_EQ(bench.Alpha(30, 22), 255);
  EXPECT_EQ(bench.Alpha(30, 15), 0);
  EXPECT_EQ(bench.Alpha(30, 24), 0);
  EXPECT_EQ(bench.Alpha(30, 60), 0);

  // Points added under the transform are mapped when added.
  bench.g.PathClear();
  bench.g.PathMoveTo(60, 20);
  bench.g.PathLineTo(90, 20);
  bench.g.PathTransformReset();
  bench.g.PathStroke(Pattern(COLOR_BLACK), 2.0f);
  EXPECT_EQ(bench.Alpha(75, 60), 255);
  EXPECT_EQ(bench.Alpha(75, 62), 0);
  EXPECT_EQ(bench.Alpha(75, 20), 0);
}

TEST(SkiaPathTest, FillRulesAndPreserve)
{
  for (int rule : {0, 1})
  {
    PathBench bench;
    bench.g.PathClear();
    bench.g.PathRect(Rect{10, 10, 90, 90});
    bench.g.PathRect(Rect{30, 30, 70, 70});
    FillOptions options;
    options.fillRule = rule;
    options.preserve = true;
    bench.g.PathFill(Pattern(COLOR_BLACK), options);
    EXPECT_EQ(bench.Alpha(20, 20), 255);
    EXPECT_EQ(bench.Alpha(50, 50), rule == 0 ? 255 : 0) << "rule " << rule;
    // The preserved path is stroked next; without preserve it would be gone.
    bench.g.PathStroke(Pattern(COLOR_RED), 4.0f);
    EXPECT_EQ(skiatest::PixelAt(bench.pixels, 10, 50), (skiatest::Premul{255, 255, 0, 0}));
    bench.g.PathStroke(Pattern(COLOR_BLUE), 4.0f);
    EXPECT_EQ(skiatest::PixelAt(bench.pixels, 10, 50), (skiatest::Premul{255, 255, 0, 0}));
  }
}

TEST(SkiaPathTest, ClipAndBackingScaleMapUnitsToDevicePixels)
{
  PathBench bench(2.0f, 2.0f);
  bench.g.SetClipRect(Rect{10, 10, 20, 20});
  bench.g.FillRect(COLOR_BLACK, Rect{0, 0, 100, 100});
  // Units 10..20 are device pixels 40..80 at backing scale 4.
  EXPECT_EQ(bench.Alpha(40, 40), 255);
  EXPECT_EQ(bench.Alpha(79, 79), 255);
  EXPECT_EQ(bench.Alpha(39, 50), 0);
  EXPECT_EQ(bench.Alpha(80, 50), 0);
  EXPECT_EQ(bench.Alpha(50, 80), 0);

  // A new clip replaces the old one.
  bench.g.SetClipRect(Rect{50, 50, 60, 60});
  bench.g.FillRect(COLOR_BLACK, Rect{0, 0, 100, 100});
  EXPECT_EQ(bench.Alpha(220, 220), 255);
  EXPECT_EQ(bench.Alpha(100, 100), 0);
}

TEST(SkiaPathTest, CurvesAreMappedAndFilled)
{
  PathBench bench;
  bench.g.PathClear();
  bench.g.PathTransformTranslate(50, 0);
  bench.g.PathMoveTo(0, 10);
  bench.g.PathCubicTo(0, 90, 40, 90, 40, 10);
  bench.g.PathQuadTo(20, 0, 0, 10);
  bench.g.PathClose();
  bench.g.PathFill(Pattern(COLOR_BLACK));
  EXPECT_EQ(bench.Alpha(70, 40), 255);
  EXPECT_EQ(bench.Alpha(20, 40), 0);
  EXPECT_EQ(bench.Alpha(70, 90), 0);
}

TEST(SkiaPathTest, CapsShapeTheLineEnds)
{
  // A line from (20, 50) to (80, 50), 20 units thick. Beside its start, (15, 50)
  // lies within a round or square cap; (11, 41) only within a square one.
  const struct
  {
    int cap;
    int beside, corner;
  } cases[] = {{0, 0, 0}, {1, 255, 0}, {2, 255, 255}, {7, 0, 0}}; // another value keeps butt
  for (const auto& c : cases)
  {
    PathBench bench;
    StrokeOptions options;
    options.cap = c.cap;
    bench.g.PathClear();
    bench.g.PathMoveTo(20, 50);
    bench.g.PathLineTo(80, 50);
    bench.g.PathStroke(Pattern(COLOR_BLACK), 20.0f, options);
    EXPECT_EQ(bench.Alpha(50, 50), 255) << "cap " << c.cap;
    EXPECT_EQ(bench.Alpha(15, 50), c.beside) << "cap " << c.cap;
    EXPECT_EQ(bench.Alpha(11, 41), c.corner) << "cap " << c.cap;
  }
}

TEST(SkiaPathTest, JoinsShapeTheCorner)
{
  // A 10-unit stroke up to (50, 20) and down again. The miter's tip reaches
  // y 8.8, a round join y 15, a bevel only y 17.8.
  const struct
  {
    int join;
    int tip, above;
  } cases[] = {{0, 255, 255}, {1, 0, 255}, {2, 0, 0}, {7, 255, 255}}; // another value keeps miter
  for (const auto& c : cases)
  {
    PathBench bench;
    StrokeOptions options;
    options.join = c.join;
    bench.g.PathClear();
    bench.g.PathMoveTo(20, 80);
    bench.g.PathLineTo(50, 20);
    bench.g.PathLineTo(80, 80);
    bench.g.PathStroke(Pattern(COLOR_BLACK), 10.0f, options);
    EXPECT_EQ(bench.Alpha(50, 12), c.tip) << "join " << c.join;
    EXPECT_EQ(bench.Alpha(50, 16), c.above) << "join " << c.join;
    EXPECT_EQ(bench.Alpha(50, 22), 255) << "join " << c.join;
  }
}
