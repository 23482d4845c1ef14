// Path data: every command, absolute and relative, flattened to cubic segments.
#include "SvgFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace svgtest;

namespace {

// Wraps d in a path element inside the default document.
Image ParsePath(const std::string& d)
{
  return ParseContent("<path d='" + d + "'/>");
}

// The subpaths of the only shape, as (closed, points) records; empty without a shape.
struct Outline
{
  // closed[i] and points[i] describe the same subpath, in the order the shape lists its paths.
  std::vector<bool> closed;
  std::vector<std::vector<Point>> points;
};

// A missing shape is allowed and yields an empty outline, so paths that draw nothing compare equal
// to each other.
Outline OutlineOf(const std::string& d)
{
  Outline outline;
  Image image = ParsePath(d);
  const auto shapes = Shapes(image.get());
  EXPECT_LE(shapes.size(), 1u);
  if (shapes.empty())
    return outline;
  for (const NSVGpath* path : Paths(shapes[0]))
  {
    // Each path is a start point followed by whole cubics of three points each; one line, for
    // example, gives 1 + 3 = 4 points.
    EXPECT_EQ((path->npts - 1) % 3, 0);
    outline.closed.push_back(path->closed != 0);
    outline.points.push_back(Points(path));
  }
  return outline;
}

// An ASSERT failure returns only from this helper, so the caller's loop still runs the next case.
void ExpectSameOutline(const Outline& a, const Outline& b)
{
  ASSERT_EQ(a.points.size(), b.points.size());
  EXPECT_EQ(a.closed, b.closed);
  for (size_t i = 0; i < a.points.size(); ++i)
  {
    ASSERT_EQ(a.points[i].size(), b.points[i].size()) << "subpath " << i;
    for (size_t j = 0; j < a.points[i].size(); ++j)
    {
      EXPECT_NEAR(a.points[i][j].x, b.points[i][j].x, 1e-4) << "subpath " << i << " point " << j;
      EXPECT_NEAR(a.points[i][j].y, b.points[i][j].y, 1e-4) << "subpath " << i << " point " << j;
    }
  }
}

} // namespace

TEST(PathData, LineBecomesCubicWithControlPointsAtThirds)
{
  const Outline outline = OutlineOf("M10 20 L40 50");
  ASSERT_EQ(outline.points.size(), 1u);
  const std::vector<Point>& p = outline.points[0];
  ASSERT_EQ(p.size(), 4u);
  // The controls sit at one and two thirds of the line: from (10, 20) to (40, 50) the step is (10,
  // 10), giving (20, 30) and (30, 40).
  const float expected[4][2] = {{10, 20}, {20, 30}, {30, 40}, {40, 50}};
  for (int i = 0; i < 4; ++i)
  {
    EXPECT_FLOAT_EQ(p[i].x, expected[i][0]);
    EXPECT_FLOAT_EQ(p[i].y, expected[i][1]);
  }
  EXPECT_FALSE(outline.closed[0]);
}

// Each form on the left draws exactly what the explicit absolute form on the right draws.
TEST(PathData, CommandFormsMatchTheirAbsoluteEquivalents)
{
  // Rules behind the pairs. S reflects the previous cubic's second control (20, 10) about (20, 20)
  // to (20, 30); without a previous cubic, it uses the current point. Q becomes a cubic whose
  // controls lie two thirds of the way to the quadratic control, so (30, 30) between (0, 0) and
  // (60, 0) gives (20, 20) and (40, 20). T reflects (30, 30) about (60, 0) to (90, -30) and
  // converts it the same way.
  const struct
  {
    const char* form;
    const char* absolute;
  } cases[] = {
    {"m10 20 l30 30", "M10 20 L40 50"},
    {"M10 20 40 50", "M10 20 L40 50"},
    {"m10 20 30 30", "M10 20 L40 50"},
    {"M10 20 H40 V50", "M10 20 L40 20 L40 50"},
    {"M10 20 h30 v30", "M10 20 L40 20 L40 50"},
    {"M0,0L10,0,10,10", "M0 0 L10 0 L10 10"},
    {"M0-0.5.5.5", "M0 -0.5 L0.5 0.5"},
    {"M1e1 2E+1 L3e-1 4", "M10 20 L0.3 4"},
    {"M0 0 C10 0 20 10 20 20 S30 40 40 40", "M0 0 C10 0 20 10 20 20 C20 30 30 40 40 40"},
    {"M0 0 c10 0 20 10 20 20 s10 20 20 20", "M0 0 C10 0 20 10 20 20 C20 30 30 40 40 40"},
    {"M0 0 S10 10 20 0", "M0 0 C0 0 10 10 20 0"},
    {"M0 0 L5 5 S10 10 20 0", "M0 0 L5 5 C5 5 10 10 20 0"},
    {"M0 0 Q30 30 60 0", "M0 0 C20 20 40 20 60 0"},
    {"M0 0 q30 30 60 0 t60 0", "M0 0 C20 20 40 20 60 0 C80 -20 100 -20 120 0"},
    {"M0 0 T60 0", "M0 0 C0 0 20 0 60 0"},
    {"M10 10 L20 10 L20 20 Z", "M10 10 L20 10 L20 20 L10 10 Z"},
    {"M0 0 L10 0 Z l0 10", "M0 0 L10 0 Z M0 0 L0 10"},
    {"M0 0 L10 0 M20 0 l5 5", "M0 0 L10 0 M20 0 L25 5"},
    {"M0 0 L10 0 L", "M0 0 L10 0"},
    {"M0 0 L10 0 X 5 5", "M0 0 L10 0"},
    {"M0 0 L10 0 Z 5 5", "M0 0 L10 0 Z"},
    {"M0 0 L10 1e999", "M0 0"},
    {"M0 0 A0 10 0 0 1 100 0", "M0 0 L100 0"},
    {"M0 0 A50 50 0 0 1 0 0 L10 0", "M0 0 L10 0"},
    {"M0 0 a50 50 0 0 1 100 0", "M0 0 A50 50 0 0 1 100 0"},
    {"M0 0A50 50 0 01100 0", "M0 0 A50 50 0 0 1 100 0"},
    {"M0 0 A1 1 0 0 1 100 0", "M0 0 A50 50 0 0 1 100 0"},
  };
  // The later pairs cover stopping rules. A trailing command without arguments or an unknown
  // letter ends the data, an overflowing number drops its segment, and numbers after Z are
  // ignored. A drawing command after Z starts at the closed subpath's start. A zero radius makes
  // an arc a line, and an arc back to its own start is skipped. Radii too small for the chord are
  // scaled up to fit, so 1 becomes 50 for a chord of 100. Arc flags may be packed without spaces.
  for (const auto& c : cases)
  {
    SCOPED_TRACE(std::string(c.form) + "  vs  " + c.absolute);
    ExpectSameOutline(OutlineOf(c.form), OutlineOf(c.absolute));
  }
}

TEST(PathData, PathsWithoutASegmentOrAStartingMovetoDrawNothing)
{
  // Nothing is drawn without at least one segment after a moveto: a lone M, a bare Z, a line with
  // no M before it, bare numbers and two moves all give no shape.
  for (const char* d : {"", "M10 10", "M10 10 Z", "L10 10", "10 10", "Z", "M10 10 M20 20"})
  {
    SCOPED_TRACE(d);
    EXPECT_TRUE(Shapes(ParsePath(d).get()).empty());
  }
}

// Half circles of radius 50 about (50, 0): two quarter-turn cubics whose points lie on the circle,
// over the top for sweep 1 and under it for sweep 0.
TEST(PathData, ArcsBecomeQuarterTurnCubicsOnTheEllipse)
{
  // Each half circle becomes two cubics, 1 + 2 * 3 = 7 points, with p[3] at the top or bottom of
  // the circle. With y pointing down, sweep 1 passes y = -50. The large-arc flag changes nothing
  // for an exact half circle, so only the sweep decides.
  const struct
  {
    const char* d;
    float middleY;
  } cases[] = {{"M0 0 A50 50 0 0 1 100 0", -50.0f}, {"M0 0 A50 50 0 0 0 100 0", 50.0f},
               {"M0 0 A50 50 0 1 0 100 0", 50.0f}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.d);
    const Outline outline = OutlineOf(c.d);
    ASSERT_EQ(outline.points.size(), 1u);
    const std::vector<Point>& p = outline.points[0];
    ASSERT_EQ(p.size(), 7u);
    EXPECT_NEAR(p[3].x, 50.0f, 1e-3);
    EXPECT_NEAR(p[3].y, c.middleY, 1e-3);
    EXPECT_FLOAT_EQ(p[6].x, 100.0f);
    EXPECT_FLOAT_EQ(p[6].y, 0.0f);
    // The curve's midpoints stay within 0.03 % of the radius.
    for (int s = 0; s < 2; ++s)
    {
      const Point* q = &p[3 * s];
      // This is the cubic at t = 1/2, whose Bernstein weights are 1/8, 3/8, 3/8 and 1/8.
      const float mx = 0.125f * q[0].x + 0.375f * q[1].x + 0.375f * q[2].x + 0.125f * q[3].x;
      const float my = 0.125f * q[0].y + 0.375f * q[1].y + 0.375f * q[2].y + 0.125f * q[3].y;
      EXPECT_NEAR(std::hypot(mx - 50.0f, my), 50.0f, 0.015f);
    }
  }
}

TEST(PathData, LargeArcFlagPicksTheLongWayRound)
{
  // From (0, 0) to (50, 50) on a circle of radius 50: a quarter turn or three quarters.
  const Outline small = OutlineOf("M0 0 A50 50 0 0 1 50 50");
  // The two circles of radius 50 through both end points are centred at (0, 50) and (50, 0). A
  // quarter turn is one cubic (4 points), and three quarters are three cubics (10 points).
  const Outline large = OutlineOf("M0 0 A50 50 0 1 1 50 50");
  ASSERT_EQ(small.points.size(), 1u);
  ASSERT_EQ(large.points.size(), 1u);
  EXPECT_EQ(small.points[0].size(), 4u);
  EXPECT_EQ(large.points[0].size(), 10u);
  // Turning clockwise, the short arc goes about (0, 50), the long one about (50, 0).
  for (size_t i = 0; i < small.points[0].size(); i += 3)
    EXPECT_NEAR(std::hypot(small.points[0][i].x, small.points[0][i].y - 50.0f), 50.0f, 1e-3);
  for (size_t i = 0; i < large.points[0].size(); i += 3)
    EXPECT_NEAR(std::hypot(large.points[0][i].x - 50.0f, large.points[0][i].y), 50.0f, 1e-3);
}

TEST(PathData, RotatedArcFollowsTheRotatedEllipse)
{
  // rx 50 along the rotated x axis (now vertical), ry 25: a half ellipse about (0, 50).
  const Outline outline = OutlineOf("M0 0 A50 25 90 0 1 0 100");
  ASSERT_EQ(outline.points.size(), 1u);
  const std::vector<Point>& p = outline.points[0];
  for (size_t i = 0; i < p.size(); i += 3)
  {
    // Rotating the ellipse by 90 degrees gives half-axes of 25 across and 50 down about (0, 50),
    // so every on-curve point must satisfy u * u + v * v = 1.
    const float u = p[i].x / 25.0f;
    const float v = (p[i].y - 50.0f) / 50.0f;
    EXPECT_NEAR(u * u + v * v, 1.0f, 1e-4) << "point " << i;
  }
  // The middle point of the half ellipse is its widest, 25 from the vertical axis.
  EXPECT_NEAR(std::fabs(p[p.size() / 2].x), 25.0f, 1e-3);
}

TEST(PathData, BoundsAreTheCurveExtremesNotTheControlPoints)
{
  Image image = ParsePath("M0 0 C0 -40 100 -40 100 0");
  const auto shapes = Shapes(image.get());
  ASSERT_EQ(shapes.size(), 1u);
  const NSVGpath* path = shapes[0]->paths;
  // The curve peaks at 3/4 of the control points' height.
  EXPECT_FLOAT_EQ(path->bounds[0], 0.0f);
  // For this curve y(t) = -120 t (1 - t), which is largest in size at t = 1/2, where it is -30,
  // while the controls reach -40.
  EXPECT_NEAR(path->bounds[1], -30.0f, 1e-4);
  EXPECT_FLOAT_EQ(path->bounds[2], 100.0f);
  EXPECT_FLOAT_EQ(path->bounds[3], 0.0f);
  // With a single path, the shape's bounds must equal the path's bounds exactly.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(shapes[0]->bounds[i], path->bounds[i]);
}
