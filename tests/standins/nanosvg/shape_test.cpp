// The basic shapes as the cubic outlines they stand for.
#include "SvgFixture.h"

#include <gtest/gtest.h>

using namespace svgtest;

namespace {

// The on-curve points (every third point) of the only path of the only shape.
std::vector<Point> Corners(const std::string& element, bool* closed = nullptr)
{
  Image image = ParseContent(element);
  const auto shapes = Shapes(image.get());
  EXPECT_EQ(shapes.size(), 1u);
  if (shapes.size() != 1)
    return {};
  const auto paths = Paths(shapes[0]);
  EXPECT_EQ(paths.size(), 1u);
  if (closed != nullptr)
    *closed = paths[0]->closed != 0;
  std::vector<Point> corners;
  const std::vector<Point> points = Points(paths[0]);
  // A closed outline repeats its start as its last on-curve point, as the expected lists show.
  for (size_t i = 0; i < points.size(); i += 3)
    corners.push_back(points[i]);
  return corners;
}

void ExpectPoints(const std::vector<Point>& actual, const std::vector<Point>& expected)
{
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i)
  {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4) << "point " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4) << "point " << i;
  }
}

} // namespace

TEST(BasicShapes, OutlinesRunThroughTheShapesCorners)
{
  // Worked cases. rx alone also sets ry, and a negative rx is ignored in favour of ry. rx 100 is
  // limited to 15 across and the matching ry of 100 to 20 down, so the straight parts have zero
  // length and the corners repeat. A circle starts at (cx + r, cy) and turns towards +y. A
  // polyline drops a lone trailing coordinate, and a polygon closes back to its first point. r =
  // 10% uses sqrt((100 * 100 + 100 * 100) / 2) = 100, giving 10.
  const struct
  {
    const char* element;
    bool closed;
    std::vector<Point> corners;
  } cases[] = {
    {"<rect x='10' y='20' width='30' height='40'/>", true,
     {{10, 20}, {40, 20}, {40, 60}, {10, 60}, {10, 20}}},
    {"<rect x='10' y='20' width='30' height='40' rx='5'/>", true,
     {{15, 20}, {35, 20}, {40, 25}, {40, 55}, {35, 60}, {15, 60}, {10, 55}, {10, 25}, {15, 20}}},
    {"<rect x='10' y='20' width='30' height='40' ry='5' rx='-1'/>", true,
     {{15, 20}, {35, 20}, {40, 25}, {40, 55}, {35, 60}, {15, 60}, {10, 55}, {10, 25}, {15, 20}}},
    // Radii beyond half the size are limited to it, each on its own axis.
    {"<rect x='10' y='20' width='30' height='40' rx='100'/>", true,
     {{25, 20}, {25, 20}, {40, 40}, {40, 40}, {25, 60}, {25, 60}, {10, 40}, {10, 40}, {25, 20}}},
    {"<circle cx='50' cy='50' r='10'/>", true, {{60, 50}, {50, 60}, {40, 50}, {50, 40}, {60, 50}}},
    {"<ellipse cx='50' cy='50' rx='20' ry='10'/>", true,
     {{70, 50}, {50, 60}, {30, 50}, {50, 40}, {70, 50}}},
    {"<line x1='1' y1='2' x2='3' y2='4'/>", false, {{1, 2}, {3, 4}}},
    {"<polyline points='0,0 10,0 10,10 5'/>", false, {{0, 0}, {10, 0}, {10, 10}}},
    {"<polygon points='0 0,10 0 10 10'/>", true, {{0, 0}, {10, 0}, {10, 10}, {0, 0}}},
    // Percentages of the 100 x 100 viewport; a circle's radius of its normalised diagonal.
    {"<rect x='10%' y='20%' width='50%' height='10%'/>", true,
     {{10, 20}, {60, 20}, {60, 30}, {10, 30}, {10, 20}}},
    {"<circle cx='50%' cy='50%' r='10%'/>", true,
     {{60, 50}, {50, 60}, {40, 50}, {50, 40}, {60, 50}}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.element);
    bool closed = false;
    ExpectPoints(Corners(c.element, &closed), c.corners);
    EXPECT_EQ(closed, c.closed);
  }
}

TEST(BasicShapes, CircleControlPointsApproximateTheCircle)
{
  Image image = ParseContent("<circle cx='0' cy='0' r='100'/>");
  const auto shapes = Shapes(image.get());
  ASSERT_EQ(shapes.size(), 1u);
  const std::vector<Point> p = Points(shapes[0]->paths);
  // Four quarter cubics give 1 + 4 * 3 = 13 points. Each control sits 0.5522847 times the radius
  // along the tangent, which is 55.22847 for r = 100.
  ASSERT_EQ(p.size(), 13u);
  // First quarter, from (100, 0) towards +y.
  EXPECT_NEAR(p[1].x, 100.0f, 1e-4);
  EXPECT_NEAR(p[1].y, 55.22847f, 1e-3);
  EXPECT_NEAR(p[2].x, 55.22847f, 1e-3);
  EXPECT_NEAR(p[2].y, 100.0f, 1e-4);
  EXPECT_FLOAT_EQ(shapes[0]->bounds[0], -100.0f);
  EXPECT_FLOAT_EQ(shapes[0]->bounds[3], 100.0f);
}

TEST(BasicShapes, ShapesWithoutExtentAreDropped)
{
  // Zero, negative, missing and non-numeric sizes, a polyline of one point, and empty or absent
  // point lists all parse to an image without shapes.
  for (const char* element :
       {"<rect width='0' height='10'/>", "<rect width='10'/>", "<rect width='-5' height='10'/>",
        "<circle r='0'/>", "<circle r='-3'/>", "<circle cx='5'/>", "<ellipse rx='5' ry='0'/>",
        "<polyline points='5 5'/>", "<polygon points=''/>", "<polyline/>", "<path/>",
        "<rect width='ten' height='10'/>"})
  {
    SCOPED_TRACE(element);
    Image image = ParseContent(element);
    // The image itself must still exist even though it has no shapes.
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(Shapes(image.get()).empty());
  }
}
