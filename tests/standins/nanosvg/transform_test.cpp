// Element and group transforms applied to the points and to stroke lengths.
#include "SvgFixture.h"

#include <gtest/gtest.h>

using namespace svgtest;

namespace {

// Where (10, 20) and (30, 40) land under the transform attribute text.
std::vector<Point> Mapped(const std::string& transform)
{
  Image image = ParseContent("<path transform='" + transform + "' d='M10 20 L30 40'/>");
  const auto shapes = Shapes(image.get());
  // EXPECT rather than ASSERT, because gtest's ASSERT needs a void function; the empty vector
  // returned instead fails the caller's size check.
  EXPECT_EQ(shapes.size(), 1u);
  if (shapes.empty())
    return {};
  const std::vector<Point> p = Points(shapes[0]->paths);
  // Taking front and back rather than indices 0 and 1 means points the path may hold between its
  // two ends do not matter.
  return {p.front(), p.back()};
}

} // namespace

TEST(Transforms, EachFunctionAndListsMapPointsAsSvgDefines)
{
  // Worked cases: matrix(a b c d e f) maps (x, y) to (a x + c y + e, b x + d y + f), so (10, 20)
  // goes to (10 + 60 + 5, 20 + 80 + 6) = (75, 106). rotate(90 10 20) turns about (10, 20), so that
  // point stays and (30, 40) goes to (-10, 40).
  const struct
  {
    const char* transform;
    Point first;
    Point last;
  } cases[] = {
    {"translate(5)", {15, 20}, {35, 40}},
    {"translate(5,-5)", {15, 15}, {35, 35}},
    {"scale(2)", {20, 40}, {60, 80}},
    {"scale(2 3)", {20, 60}, {60, 120}},
    {"rotate(90)", {-20, 10}, {-40, 30}},
    {"rotate(90 10 20)", {10, 20}, {-10, 40}},
    {"skewX(45)", {30, 20}, {70, 40}},
    {"skewY(45)", {10, 30}, {30, 70}},
    {"matrix(1 2 3 4 5 6)", {75, 106}, {155, 226}},
    // A list applies its last function to the points first.
    {"translate(10,0) scale(2)", {30, 40}, {70, 80}},
    {"scale(2) translate(10,0)", {40, 40}, {80, 80}},
    {" translate(10 0) , scale(2) ", {30, 40}, {70, 80}},
    // Malformed lists are ignored as a whole.
    {"translate(10,)", {10, 20}, {30, 40}},
    {"rotate(1 2)", {10, 20}, {30, 40}},
    {"scale()", {10, 20}, {30, 40}},
    {"spin(1)", {10, 20}, {30, 40}},
    {"translate(10", {10, 20}, {30, 40}},
    {"scale(2) x", {10, 20}, {30, 40}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.transform);
    const std::vector<Point> p = Mapped(c.transform);
    // ASSERT here ends the whole test, so a case with missing points also stops every case after
    // it.
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NEAR(p[0].x, c.first.x, 1e-4);
    EXPECT_NEAR(p[0].y, c.first.y, 1e-4);
    EXPECT_NEAR(p[1].x, c.last.x, 1e-4);
    EXPECT_NEAR(p[1].y, c.last.y, 1e-4);
  }
}

TEST(Transforms, NestedGroupsComposeOutermostLast)
{
  // Composition traced: translate(0,5) gives (10, 25), scale(2) gives (20, 50), translate(100,0)
  // gives (120, 50); the end point likewise reaches (160, 90).
  Image image = ParseContent("<g transform='translate(100,0)'><g transform='scale(2)'>"
                             "<path transform='translate(0,5)' d='M10 20 L30 40'/></g></g>");
  const auto shapes = Shapes(image.get());
  ASSERT_EQ(shapes.size(), 1u);
  const std::vector<Point> p = Points(shapes[0]->paths);
  EXPECT_FLOAT_EQ(p.front().x, 120.0f);
  EXPECT_FLOAT_EQ(p.front().y, 50.0f);
  EXPECT_FLOAT_EQ(p.back().x, 160.0f);
  EXPECT_FLOAT_EQ(p.back().y, 90.0f);
  // The bounds must follow the mapped points, not the source coordinates.
  EXPECT_FLOAT_EQ(shapes[0]->bounds[0], 120.0f);
  EXPECT_FLOAT_EQ(shapes[0]->bounds[3], 90.0f);
}

TEST(Transforms, StrokeLengthsScaleByTheMeanAxisScale)
{
  // Each transform scales area by 9 (3 by 3, 1.5 by 6, and rotation keeps area), so every length
  // is expected to grow threefold: width 2 to 6, dashes 1 and 2 to 3 and 6, offset 1 to 3.
  for (const char* transform : {"scale(3)", "scale(1.5 6)", "rotate(30) scale(3)"})
  {
    SCOPED_TRACE(transform);
    Image image = ParseContent(std::string("<path transform='") + transform +
                               "' d='M0 0 L1 1' stroke='red' stroke-width='2' "
                               "stroke-dasharray='1 2' stroke-dashoffset='1'/>");
    const auto shapes = Shapes(image.get());
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_NEAR(shapes[0]->strokeWidth, 6.0f, 1e-4);
    // Checked with ASSERT so that both dash entries can be read safely below.
    ASSERT_EQ(shapes[0]->strokeDashCount, 2);
    EXPECT_NEAR(shapes[0]->strokeDashArray[0], 3.0f, 1e-4);
    EXPECT_NEAR(shapes[0]->strokeDashArray[1], 6.0f, 1e-4);
    EXPECT_NEAR(shapes[0]->strokeDashOffset, 3.0f, 1e-4);
  }
}
