// Presentation attributes, the style attribute and inheritance through groups.
#include "SvgFixture.h"

#include <gtest/gtest.h>

using namespace svgtest;

namespace {

// Returns null, after a recorded failure, unless there is exactly one shape.
const NSVGshape* OnlyShape(const Image& image)
{
  const auto shapes = Shapes(image.get());
  EXPECT_EQ(shapes.size(), 1u);
  return shapes.size() == 1 ? shapes[0] : nullptr;
}

} // namespace

// Which fill wins: the element's style attribute over its presentation attributes, the element
// over its groups, and an invalid value or "inherit" leaves the inherited one.
TEST(Style, PrecedenceOfFillSources)
{
  // Traced cases. With no fill, the default is opaque black. The style wins whatever the attribute
  // order, and spaces and !important are tolerated. #123456 comes back byte-reversed as
  // 0xFF563412, since red is the low byte. An inherited currentColor is resolved at the element,
  // so the rect's blue is used rather than the group's red. rgba alpha 0.5 times the group's
  // fill-opacity 0.5 gives 0x40, and 150% is limited to 1.
  const struct
  {
    const char* markup;
    unsigned int colour;
  } cases[] = {
    {"<rect width='1' height='1'/>", 0xFF000000u},
    {"<rect width='1' height='1' fill='red'/>", 0xFF0000FFu},
    {"<rect width='1' height='1' style='fill:blue' fill='red'/>", 0xFFFF0000u},
    {"<rect width='1' height='1' fill='red' style='fill : blue !important ; stroke:none'/>",
     0xFFFF0000u},
    {"<g fill='red'><rect width='1' height='1'/></g>", 0xFF0000FFu},
    {"<g style='fill:red'><rect width='1' height='1' fill='lime'/></g>", 0xFF00FF00u},
    {"<g fill='red'><rect width='1' height='1' fill='inherit'/></g>", 0xFF0000FFu},
    {"<g fill='red'><rect width='1' height='1' fill='nonsense'/></g>", 0xFF0000FFu},
    {"<g fill='red'><rect width='1' height='1' style='fill:#12'/></g>", 0xFF0000FFu},
    {"<g color='#123456'><rect width='1' height='1' fill='currentColor'/></g>", 0xFF563412u},
    {"<g fill='CurrentColor' color='red'><rect width='1' height='1' color='blue'/></g>",
     0xFFFF0000u},
    {"<rect width='1' height='1' fill='#0f0' fill-opacity='0.5'/>", 0x8000FF00u},
    {"<g fill-opacity='0.5'><rect width='1' height='1' fill='rgba(255,0,0,0.5)'/></g>",
     0x400000FFu},
    {"<rect width='1' height='1' fill='red' fill-opacity='150%'/>", 0xFF0000FFu},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.markup);
    Image image = ParseContent(c.markup);
    const NSVGshape* shape = OnlyShape(image);
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->fill.type, NSVG_PAINT_COLOR);
    EXPECT_EQ(shape->fill.color, c.colour);
  }
}

TEST(Style, FillNoneAndStrokeDefaults)
{
  // With fill none and nothing else set, every stroke property shows its default.
  Image image = ParseContent("<rect width='1' height='1' fill='none'/>");
  const NSVGshape* shape = OnlyShape(image);
  ASSERT_NE(shape, nullptr);
  EXPECT_EQ(shape->fill.type, NSVG_PAINT_NONE);
  EXPECT_EQ(shape->stroke.type, NSVG_PAINT_NONE);
  EXPECT_FLOAT_EQ(shape->strokeWidth, 1.0f);
  EXPECT_FLOAT_EQ(shape->miterLimit, 4.0f);
  EXPECT_EQ(shape->strokeLineJoin, NSVG_JOIN_MITER);
  EXPECT_EQ(shape->strokeLineCap, NSVG_CAP_BUTT);
  EXPECT_EQ(shape->strokeDashCount, 0);
  EXPECT_EQ(shape->fillRule, NSVG_FILLRULE_NONZERO);
  EXPECT_FLOAT_EQ(shape->opacity, 1.0f);
  EXPECT_EQ(shape->flags, NSVG_FLAGS_VISIBLE);
}

TEST(Style, StrokePropertiesInheritAndConvert)
{
  // #abc expands to #aabbcc and is stored red-low as 0xCCBBAA, with an alpha of 0x80 from the
  // inherited stroke-opacity 0.5. The path's style sets bevel over the group's round, and the
  // other group values pass through unchanged.
  Image image = ParseContent(
    "<g stroke='#abc' stroke-width='4' stroke-linejoin='round' stroke-linecap='square'"
    " stroke-miterlimit='7' fill-rule='evenodd' stroke-opacity='0.5'>"
    "<path id='p' d='M0 0 L1 1' style='stroke-linejoin:bevel; stroke-dasharray: 1, 2, 3'"
    " stroke-dashoffset='2'/></g>");
  const NSVGshape* shape = OnlyShape(image);
  ASSERT_NE(shape, nullptr);
  EXPECT_STREQ(shape->id, "p");
  ASSERT_EQ(shape->stroke.type, NSVG_PAINT_COLOR);
  EXPECT_EQ(shape->stroke.color, 0x80CCBBAAu);
  EXPECT_FLOAT_EQ(shape->strokeWidth, 4.0f);
  EXPECT_EQ(shape->strokeLineJoin, NSVG_JOIN_BEVEL);
  EXPECT_EQ(shape->strokeLineCap, NSVG_CAP_SQUARE);
  EXPECT_FLOAT_EQ(shape->miterLimit, 7.0f);
  EXPECT_EQ(shape->fillRule, NSVG_FILLRULE_EVENODD);
  // An odd dash list is repeated.
  ASSERT_EQ(shape->strokeDashCount, 6);
  const float dashes[6] = {1, 2, 3, 1, 2, 3};
  for (int i = 0; i < 6; ++i)
    EXPECT_FLOAT_EQ(shape->strokeDashArray[i], dashes[i]);
  EXPECT_FLOAT_EQ(shape->strokeDashOffset, 2.0f);
}

TEST(Style, DashArraysThatCannotDashAreSolidOrIgnored)
{
  // A list of only zeros means a solid stroke, count 0. A negative or non-numeric entry
  // invalidates the element's list and leaves the group's two entries. Nine entries are limited to
  // 8, and five entries also end at 8.
  const struct
  {
    const char* dashes;
    int count;
  } cases[] = {{"none", 0}, {"0 0", 0}, {"1 -2", 2}, {"1 x", 2}, {"1 2 3 4 5 6 7 8 9", 8},
               {"1 2 3 4 5", 8}, {"10%", 2}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.dashes);
    // The group's 4 4 stays in force where the element's list is invalid.
    Image image = ParseContent(std::string("<g stroke-dasharray='4 4'><path stroke='red' "
                                           "d='M0 0 L1 1' stroke-dasharray='") +
                               c.dashes + "'/></g>");
    const NSVGshape* shape = OnlyShape(image);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->strokeDashCount, c.count);
  }
}

TEST(Style, StrokeWidthZeroMeansNoStroke)
{
  Image image = ParseContent("<path d='M0 0 L1 1' stroke='red' stroke-width='0'/>"
                             "<path d='M0 0 L1 1' stroke='red' stroke-width='-2'/>");
  const auto shapes = Shapes(image.get());
  ASSERT_EQ(shapes.size(), 2u);
  // A width of exactly 0 removes the stroke altogether.
  EXPECT_EQ(shapes[0]->stroke.type, NSVG_PAINT_NONE);
  // A negative width is invalid, so the default 1 stays.
  EXPECT_EQ(shapes[1]->stroke.type, NSVG_PAINT_COLOR);
  EXPECT_FLOAT_EQ(shapes[1]->strokeWidth, 1.0f);
}

TEST(Style, GroupOpacityMultipliesAndVisibilityFollowsDisplayAndVisibility)
{
  // Opacity multiplies through both groups, whether set as an attribute or in a style: 0.5 * 0.5 *
  // 0.8 = 0.2. display none on a group hides its children whatever their own display. Hidden
  // visibility is inherited, but a child can set visible again. All four shapes stay in the image;
  // only their flags differ.
  Image image = ParseContent(
    "<g opacity='0.5'><g style='opacity:0.5'><rect width='1' height='1' opacity='0.8'/></g></g>"
    "<g display='none'><rect width='1' height='1' display='inline'/></g>"
    "<g visibility='hidden'><rect width='1' height='1'/>"
    "<rect width='1' height='1' visibility='visible'/></g>");
  const auto shapes = Shapes(image.get());
  ASSERT_EQ(shapes.size(), 4u);
  EXPECT_NEAR(shapes[0]->opacity, 0.2f, 1e-6);
  EXPECT_EQ(shapes[0]->flags & NSVG_FLAGS_VISIBLE, NSVG_FLAGS_VISIBLE);
  EXPECT_EQ(shapes[1]->flags & NSVG_FLAGS_VISIBLE, 0);
  EXPECT_EQ(shapes[2]->flags & NSVG_FLAGS_VISIBLE, 0);
  EXPECT_EQ(shapes[3]->flags & NSVG_FLAGS_VISIBLE, NSVG_FLAGS_VISIBLE);
}

TEST(Style, RelativeLengthsInStrokeProperties)
{
  // 1em of a 20px font; percentages of the 100 x 100 viewport's normalised diagonal (100).
  Image image = ParseContent("<g font-size='20'><path d='M0 0 L1 1' stroke='red' "
                             "stroke-width='0.5em' stroke-dasharray='2% 1ex'/></g>");
  const NSVGshape* shape = OnlyShape(image);
  ASSERT_NE(shape, nullptr);
  EXPECT_FLOAT_EQ(shape->strokeWidth, 10.0f);
  ASSERT_EQ(shape->strokeDashCount, 2);
  // 1ex is expected to be half the font size, 20 / 2 = 10.
  EXPECT_FLOAT_EQ(shape->strokeDashArray[0], 2.0f);
  EXPECT_FLOAT_EQ(shape->strokeDashArray[1], 10.0f);
}
