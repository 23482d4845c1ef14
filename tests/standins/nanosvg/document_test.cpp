// The document: root size and units, viewBox placement, structure, and what does not parse.
#include "SvgFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace svgtest;

namespace {

// Unlike Svg, this lets each case choose the root's attributes, or leave them out.
std::string Root(const std::string& attributes, const std::string& content = "")
{
  return "<svg xmlns='http://www.w3.org/2000/svg' " + attributes + ">" + content + "</svg>";
}

} // namespace

// 2in at 96 dpi is 192 px, and 72pt, 6pc and 25.4mm each equal 1in. em counts 16 px and ex 8 px.
// Null or unknown units fall back to px, and a dpi of 0, NaN or a negative value falls back to 96.
TEST(Document, RootSizeConvertsToTheRequestedUnits)
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct
  {
    const char* attributes;
    const char* units;
    float dpi;
    float width;
    float height;
  } cases[] = {
    {"width='2in' height='1in'", "px", 96, 192, 96},
    {"width='72pt' height='6pc'", "px", 96, 96, 96},
    {"width='25.4mm' height='2.54cm'", "px", 96, 96, 96},
    {"width='25.4mm' height='2.54cm'", "px", 300, 300, 300},
    {"width='10em' height='4ex'", "px", 96, 160, 32},
    {"width='96' height='48px'", "in", 96, 1, 0.5},
    {"width='1in' height='1in'", "pt", 96, 72, 72},
    {"width='1in' height='1in'", "pc", 96, 6, 6},
    {"width='1in' height='1in'", "mm", 72, 25.4f, 25.4f},
    {"width='1in' height='1in'", "cm", 72, 2.54f, 2.54f},
    {"width='1in' height='1in'", nullptr, 96, 96, 96},
    {"width='1in' height='1in'", "furlong", 96, 96, 96},
    {"width='1in' height='1in'", "px", 0, 96, 96},
    {"width='1in' height='1in'", "px", nan, 96, 96},
    {"width='1in' height='1in'", "px", -72, 96, 96},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(std::string(c.attributes) + " in " + (c.units ? c.units : "(null)") + " at " +
                 std::to_string(c.dpi));
    Image image = Parse(Root(c.attributes), c.units, c.dpi);
    ASSERT_NE(image, nullptr);
    EXPECT_NEAR(image->width, c.width, 1e-4);
    EXPECT_NEAR(image->height, c.height, 1e-4);
  }
}

// At 96 dpi in inches, 96 px → 1, 48 px → 0.5, and a stroke width of 9.6 px → 0.1.
TEST(Document, ShapesAreInTheRequestedUnitsToo)
{
  Image image = Parse(Root("width='1in' height='1in'",
                           "<rect width='96' height='48' stroke='red' stroke-width='9.6'/>"),
                      "in", 96);
  ASSERT_NE(image, nullptr);
  const auto shapes = Shapes(image.get());
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_FLOAT_EQ(shapes[0]->bounds[2], 1.0f);
  EXPECT_FLOAT_EQ(shapes[0]->bounds[3], 0.5f);
  EXPECT_FLOAT_EQ(shapes[0]->strokeWidth, 0.1f);
}

// A 50 x 25 rect at the user-space origin shows how the viewBox lands in the viewport.
TEST(Document, ViewBoxPlacesTheDrawingInTheViewport)
{
  // A 50 × 50 viewBox in 100 × 50 with meet scales by min(2, 1) = 1, centred at x 25..75. xMaxYMax
  // shifts it to 50..100. none scales x by 2 and y by 1. slice scales by 2 and centres vertically
  // to −25..25. A percent size takes that share of the viewBox (50, 25), then meet scale 0.5
  // centres at 12.5. A negative or incomplete viewBox is ignored.
  const struct
  {
    const char* attributes;
    float width;
    float height;
    float bounds[4];
  } cases[] = {
    {"viewBox='0 0 50 25' width='100' height='50'", 100, 50, {0, 0, 100, 50}},
    {"viewBox='10,10,50,25' width='100' height='50'", 100, 50, {-20, -20, 80, 30}},
    {"viewBox='0 0 50 50' width='100' height='50'", 100, 50, {25, 0, 75, 25}},
    {"viewBox='0 0 50 50' width='100' height='50' preserveAspectRatio='xMinYMin'", 100, 50,
     {0, 0, 50, 25}},
    {"viewBox='0 0 50 50' width='100' height='50' preserveAspectRatio='xMaxYMax meet'", 100, 50,
     {50, 0, 100, 25}},
    {"viewBox='0 0 50 50' width='100' height='50' preserveAspectRatio='none'", 100, 50,
     {0, 0, 100, 25}},
    {"viewBox='0 0 50 50' width='100' height='50' preserveAspectRatio='xMidYMid slice'", 100, 50,
     {0, -25, 100, 25}},
    {"viewBox='0 0 50 25'", 50, 25, {0, 0, 50, 25}},
    {"viewBox='0 0 50 25' width='200'", 200, 100, {0, 0, 200, 100}},
    {"viewBox='0 0 50 25' height='0' width='0'", 50, 25, {0, 0, 50, 25}},
    {"viewBox='0 0 50 50' width='100%' height='50%'", 50, 25, {12.5f, 0, 37.5f, 12.5f}},
    {"viewBox='0 0 -50 25' width='10' height='10'", 10, 10, {0, 0, 50, 25}},
    {"viewBox='0 0 50' width='10' height='10'", 10, 10, {0, 0, 50, 25}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.attributes);
    Image image = Parse(Root(c.attributes, "<rect width='50' height='25'/>"));
    ASSERT_NE(image, nullptr);
    EXPECT_FLOAT_EQ(image->width, c.width);
    EXPECT_FLOAT_EQ(image->height, c.height);
    const auto shapes = Shapes(image.get());
    ASSERT_EQ(shapes.size(), 1u);
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(shapes[0]->bounds[i], c.bounds[i], 1e-4) << "bound " << i;
  }
}

// Without a usable size or viewBox the drawing's extent from the origin is the size.
TEST(Document, MissingSizeFallsBackToTheDrawingsExtent)
{
  // The rect spans 10..40 and 20..60, giving 40 × 60. A zero, negative, percent or huge size is
  // ignored. A valid width of 25 is kept while the height falls back. A drawing lying entirely at
  // negative coordinates, or an empty one, gives 0 × 0.
  const struct
  {
    const char* attributes;
    const char* content;
    float width;
    float height;
  } cases[] = {
    {"", "<rect x='10' y='20' width='30' height='40'/>", 40, 60},
    {"width='0' height='-4'", "<rect x='10' y='20' width='30' height='40'/>", 40, 60},
    {"width='50%' height='1e38in'", "<rect x='10' y='20' width='30' height='40'/>", 40, 60},
    {"width='25'", "<rect x='10' y='20' width='30' height='40'/>", 25, 60},
    {"", "<rect x='-10' y='-20' width='5' height='5'/>", 0, 0},
    {"", "", 0, 0},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(std::string(c.attributes) + c.content);
    Image image = Parse(Root(c.attributes, c.content));
    ASSERT_NE(image, nullptr);
    EXPECT_FLOAT_EQ(image->width, c.width);
    EXPECT_FLOAT_EQ(image->height, c.height);
  }
}

// Title, defs, symbol, mask, foreignObject and text give no shapes, while nested groups and svg
// elements do. Shape d refers to a gradient defined inside the mask.
TEST(Document, OnlyRenderedElementsBecomeShapesInDocumentOrder)
{
  Image image = ParseContent(
    "<title>t</title><rect id='a' width='1' height='1'/>"
    "<defs><rect id='hidden1' width='1' height='1'/></defs>"
    "<g><circle id='b' r='1'/><g><ellipse id='c' rx='1' ry='1'/></g></g>"
    "<symbol><rect id='hidden2' width='1' height='1'/></symbol>"
    "<mask><linearGradient id='g'><stop stop-color='red'/></linearGradient></mask>"
    "<foreignObject><g><rect id='hidden3' width='1' height='1'/></g></foreignObject>"
    "<svg><line id='d' x2='1' fill='url(#g)'/></svg>"
    "<text>words</text><polygon id='e' points='0 0 1 0 1 1'/>");
  ASSERT_NE(image, nullptr);
  std::string ids;
  for (const NSVGshape* shape : Shapes(image.get()))
    ids += shape->id;
  EXPECT_EQ(ids, "abcde");
  // A gradient counts wherever it is defined.
  EXPECT_EQ(Shapes(image.get())[3]->fill.type, NSVG_PAINT_COLOR);
}

TEST(Document, LongIdsAreCut)
{
  const std::string id(100, 'x');
  Image image = ParseContent("<rect id='" + id + "' width='1' height='1'/>");
  const auto shapes = Shapes(image.get());
  ASSERT_EQ(shapes.size(), 1u);
  // Only the first 63 characters of the id survive.
  EXPECT_EQ(std::string(shapes[0]->id), id.substr(0, 63));
}

TEST(Document, TextThatIsNotAnSvgDocumentGivesNull)
{
  for (const char* text :
       {"", "   ", "hello", "<svg", "<svg xmlns='http://www.w3.org/2000/svg'>",
        "<svg><rect></svg>", "<html><svg/></html>", "<rect width='1' height='1'/>",
        "<svg/><svg/>", "<svg width='1' width='2'/>", "<svg>&undefined;</svg>"})
  {
    SCOPED_TRACE(text);
    // Each of these fails: empty text, no root, an unclosed root, a wrong root, two roots, a
    // duplicate attribute and an undefined entity.
    EXPECT_EQ(Parse(text), nullptr);
  }
  // The test requires that both calls handle null without crashing.
  EXPECT_EQ(nsvgParse(nullptr, "px", 96.0f), nullptr);
  nsvgDelete(nullptr);
}

TEST(Document, DeclarationsCommentsAndEntitiesAreReadAsXml)
{
  // The entity w expands to 30, and the CDATA rect is not parsed as a shape. With no root size,
  // the drawing's extent of 30 × 4 becomes the image size.
  Image image = Parse("<?xml version='1.0' encoding='UTF-8'?>\n"
                      "<!DOCTYPE svg [<!ENTITY w '30'>]>\n"
                      "<!-- drawn by hand -->\n"
                      "<svg xmlns='http://www.w3.org/2000/svg'><rect width='&w;' height='4'/>"
                      "<![CDATA[ <rect/> ]]></svg>");
  ASSERT_NE(image, nullptr);
  EXPECT_FLOAT_EQ(image->width, 30.0f);
  EXPECT_FLOAT_EQ(image->height, 4.0f);
}

// The small knob drawing that the resource tests carry.
TEST(Document, KnobFixtureIsOneCircle)
{
  // WIN32_FIXTURES_DIR comes from the build; ReadFile opens the file in binary mode so its bytes
  // are kept as they are.
  Image image = Parse(ReadFile(WIN32_FIXTURES_DIR "/Knob.svg"));
  ASSERT_NE(image, nullptr);
  EXPECT_FLOAT_EQ(image->width, 8.0f);
  EXPECT_FLOAT_EQ(image->height, 8.0f);
  const auto shapes = Shapes(image.get());
  ASSERT_EQ(shapes.size(), 1u);
  const NSVGshape* circle = shapes[0];
  EXPECT_EQ(circle->flags, NSVG_FLAGS_VISIBLE);
  EXPECT_EQ(circle->fill.type, NSVG_PAINT_COLOR);
  EXPECT_EQ(circle->fill.color, 0xFF000000u);
  EXPECT_EQ(circle->stroke.type, NSVG_PAINT_NONE);
  const float bounds[4] = {1, 1, 7, 7};
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(circle->bounds[i], bounds[i], 1e-5);
  const auto paths = Paths(circle);
  ASSERT_EQ(paths.size(), 1u);
  EXPECT_EQ(paths[0]->npts, 13);
  EXPECT_TRUE(paths[0]->closed);
  // Every point, control points included, stays within the circle's bounds of 1..7 in x.
  for (const Point& p : Points(paths[0]))
  {
    EXPECT_GE(p.x, 1.0f - 1e-5f);
    EXPECT_LE(p.x, 7.0f + 1e-5f);
  }
}
