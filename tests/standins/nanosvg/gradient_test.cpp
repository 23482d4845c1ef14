// Gradients: placement in the form the drawing reads (image coordinates -> unit space, linear
// from (0, 0) to (0, 1), radial about (0, 0) with radius 1), stops, href inheritance and the
// cases that come down to one colour or nothing.
#include "SvgFixture.h"

#include <gtest/gtest.h>

using namespace svgtest;

namespace {

// Red at offset 0 and blue at 1. Colours come back packed with alpha in the top byte and red in
// the bottom one, so red reads 0xFF0000FF and blue 0xFFFF0000 throughout these tests.
const std::string kStops = "<stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/>";

// The fill of the only shape of content.
struct Filled
{
  // Keeps the parsed image alive. fill points into one of its shapes, so a Filled must outlive
  // every use of fill.
  Image image;
  // Stays null unless the content produced exactly one shape, which is why callers assert on it
  // before reading it.
  const NSVGpaint* fill = nullptr;
};

// With a root, the content goes between that opening tag and a closing </svg>; without one,
// ParseContent is given the content alone. The shape-count EXPECT only records a failure, so a
// wrong count leaves fill null rather than stopping here.
Filled FillOf(const std::string& content, const char* root = nullptr)
{
  Filled result;
  result.image = root != nullptr ? Parse(std::string(root) + content + "</svg>") : ParseContent(content);
  const auto shapes = Shapes(result.image.get());
  EXPECT_EQ(shapes.size(), 1u);
  if (shapes.size() == 1)
    result.fill = &shapes[0]->fill;
  return result;
}

// One expectation: a point in image coordinates, and where the gradient's transform must place it
// in unit space.
struct Mapping
{
  Point image;
  Point unit;
};

// Each image point goes through ToUnitSpace, and both coordinates must land within 1e-5. Failure
// messages name the image point, so entries in one list can be told apart.
void ExpectMappings(const NSVGgradient* g, std::initializer_list<Mapping> mappings)
{
  for (const Mapping& m : mappings)
  {
    const Point u = ToUnitSpace(g, m.image.x, m.image.y);
    EXPECT_NEAR(u.x, m.unit.x, 1e-5) << "at " << m.image.x << ", " << m.image.y;
    EXPECT_NEAR(u.y, m.unit.y, 1e-5) << "at " << m.image.x << ", " << m.image.y;
  }
}

} // namespace

TEST(Gradients, PlacementMapsTheGradientLineOntoTheUnitAxis)
{
  // The shared rect spans x 10..110 and y 20..70. In bounding-box units its box becomes the unit
  // square, so the default line runs from (10, 20) to (110, 20), which unit space reads as (0, 0)
  // to (0, 1). The perpendicular point (10, 70) lands at (-1, 0) because the box's height of 50,
  // not its width of 100, scales that axis.
  const std::string rect = "<rect x='10' y='20' width='100' height='50' fill='url(#g)'/>";
  // More cases traced. x1='50%' puts the line at x = 10 + 0.5 * 100 = 60. The viewBox case scales
  // user 50 to image 100. The transformed rect is 0..10 in its own space and 50..70 by 0..20 in
  // the image, so its box is taken before the transform. The default radial centre is the box
  // centre (60, 45), with a radius of 50 across and 25 down.
  const struct
  {
    const char* name;
    std::string content;
    const char* root;
    int type;
    std::initializer_list<Mapping> mappings;
  } cases[] = {
    {"bounding-box units, default line",
     "<linearGradient id='g'>" + kStops + "</linearGradient>" + rect, nullptr,
     NSVG_PAINT_LINEAR_GRADIENT, {{{10, 20}, {0, 0}}, {{110, 20}, {0, 1}}, {{10, 70}, {-1, 0}}}},
    {"bounding-box units, percentages",
     "<linearGradient id='g' x1='50%' y1='0%' x2='50%' y2='100%'>" + kStops + "</linearGradient>" + rect,
     nullptr, NSVG_PAINT_LINEAR_GRADIENT, {{{60, 20}, {0, 0}}, {{60, 70}, {0, 1}}}},
    {"user space",
     "<linearGradient id='g' gradientUnits='userSpaceOnUse' x1='0' y1='0' x2='0' y2='100'>" +
       kStops + "</linearGradient>" + rect,
     nullptr, NSVG_PAINT_LINEAR_GRADIENT, {{{0, 0}, {0, 0}}, {{0, 100}, {0, 1}}, {{50, 50}, {0.5, 0.5}}}},
    {"user space percentages of the viewport",
     "<linearGradient id='g' gradientUnits='userSpaceOnUse' x2='50%'>" + kStops +
       "</linearGradient>" + rect,
     nullptr, NSVG_PAINT_LINEAR_GRADIENT, {{{0, 0}, {0, 0}}, {{50, 0}, {0, 1}}}},
    {"gradient transform",
     "<linearGradient id='g' gradientUnits='userSpaceOnUse' x2='100' "
     "gradientTransform='rotate(90)'>" + kStops + "</linearGradient>" + rect,
     nullptr, NSVG_PAINT_LINEAR_GRADIENT, {{{0, 0}, {0, 0}}, {{0, 100}, {0, 1}}}},
    {"bounding box in the element's own space",
     "<linearGradient id='g'>" + kStops + "</linearGradient>"
     "<rect width='10' height='10' transform='translate(50 0) scale(2)' fill='url(#g)'/>",
     nullptr, NSVG_PAINT_LINEAR_GRADIENT, {{{50, 0}, {0, 0}}, {{70, 0}, {0, 1}}, {{50, 20}, {-1, 0}}}},
    {"viewBox scaling",
     "<linearGradient id='g' gradientUnits='userSpaceOnUse' x2='50'>" + kStops +
       "</linearGradient><rect width='50' height='50' fill='url(#g)'/>",
     "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 50 50'>",
     NSVG_PAINT_LINEAR_GRADIENT, {{{0, 0}, {0, 0}}, {{100, 0}, {0, 1}}}},
    {"radial, bounding-box defaults",
     "<radialGradient id='g'>" + kStops + "</radialGradient>" + rect, nullptr,
     NSVG_PAINT_RADIAL_GRADIENT, {{{60, 45}, {0, 0}}, {{60, 70}, {0, 1}}, {{110, 45}, {1, 0}}}},
    {"radial, user space",
     "<radialGradient id='g' gradientUnits='userSpaceOnUse' cx='30' cy='40' r='20'>" + kStops +
       "</radialGradient>" + rect,
     nullptr, NSVG_PAINT_RADIAL_GRADIENT, {{{30, 40}, {0, 0}}, {{30, 60}, {0, 1}}, {{10, 40}, {-1, 0}}}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    Filled f = FillOf(c.content, c.root);
    ASSERT_NE(f.fill, nullptr);
    ASSERT_EQ(f.fill->type, c.type);
    const NSVGgradient* g = f.fill->gradient;
    // Every case uses kStops, so the stop count and colours are the same for all. None sets
    // spreadMethod, so pad is the default being checked.
    ASSERT_EQ(g->nstops, 2);
    EXPECT_EQ(g->stops[0].color, 0xFF0000FFu);
    EXPECT_EQ(g->stops[1].color, 0xFFFF0000u);
    EXPECT_EQ(g->spread, NSVG_SPREAD_PAD);
    ExpectMappings(g, c.mappings);
  }
}

TEST(Gradients, RadialFocalPointInUnitSpace)
{
  // With cx 50, cy 50 and r 20 in user space, the focus is stored relative to the centre in radii:
  // fx 60 gives (60 - 50) / 20 = 0.5, and fy 40 gives -0.5. An unset fx or fy takes the centre's
  // coordinate. fx 100, which would be 2.5, is expected at 1, on the circle's edge.
  const struct
  {
    const char* focus;
    float fx;
    float fy;
  } cases[] = {{"", 0.0f, 0.0f}, {"fx='60'", 0.5f, 0.0f}, {"fx='60' fy='40'", 0.5f, -0.5f},
               {"fx='100'", 1.0f, 0.0f}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.focus);
    Filled f = FillOf(std::string("<radialGradient id='g' gradientUnits='userSpaceOnUse' cx='50' "
                                  "cy='50' r='20' ") +
                      c.focus + ">" + kStops + "</radialGradient><rect width='9' height='9' fill='url(#g)'/>");
    ASSERT_NE(f.fill, nullptr);
    ASSERT_EQ(f.fill->type, NSVG_PAINT_RADIAL_GRADIENT);
    EXPECT_NEAR(f.fill->gradient->fx, c.fx, 1e-6);
    EXPECT_NEAR(f.fill->gradient->fy, c.fy, 1e-6);
  }
}

TEST(Gradients, SpreadMethods)
{
  // An unknown value such as bounce is expected to leave the default, pad.
  const struct
  {
    const char* method;
    int spread;
  } cases[] = {{"pad", NSVG_SPREAD_PAD}, {"reflect", NSVG_SPREAD_REFLECT},
               {"repeat", NSVG_SPREAD_REPEAT}, {"bounce", NSVG_SPREAD_PAD}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.method);
    Filled f = FillOf(std::string("<linearGradient id='g' spreadMethod='") + c.method + "'>" +
                      kStops + "</linearGradient><rect width='9' height='9' fill='url(#g)'/>");
    ASSERT_NE(f.fill, nullptr);
    ASSERT_EQ(f.fill->type, NSVG_PAINT_LINEAR_GRADIENT);
    EXPECT_EQ(f.fill->gradient->spread, c.spread);
  }
}

TEST(Gradients, StopsAreOrderedLimitedAndCarryTheirOpacity)
{
  // Traced stop by stop. Offset -0.5 becomes 0, 50% becomes 0.5, 0.3 is raised to 0.5 so that
  // offsets never decrease, and 2 becomes 1. The style's stop-color beats the attribute, so the
  // third stop is blue, and a stop without a colour is black. Each alpha is stop-opacity times the
  // shape's fill-opacity: 0.5 gives 0x80, and 0.5 * 0.5 gives 0x40. The gradient sits in defs
  // after the rect that names it.
  Filled f = FillOf(
    "<rect width='9' height='9' fill='url(#g)' fill-opacity='0.5'/>"
    "<defs><linearGradient id='g'>"
    "<stop offset='-0.5' stop-color='#ff0000'/>"
    "<stop offset='50%' stop-color='#00ff00' stop-opacity='0.5'/>"
    "<stop offset='0.3' stop-color='red' style='stop-color:#0000ff'/>"
    "<stop offset='2'/>"
    "</linearGradient></defs>");
  ASSERT_NE(f.fill, nullptr);
  ASSERT_EQ(f.fill->type, NSVG_PAINT_LINEAR_GRADIENT);
  const NSVGgradient* g = f.fill->gradient;
  // Out-of-range and out-of-order offsets are adjusted rather than dropped, so all four stops
  // remain.
  ASSERT_EQ(g->nstops, 4);
  const float offsets[4] = {0.0f, 0.5f, 0.5f, 1.0f};
  const unsigned int colours[4] = {0x800000FFu, 0x4000FF00u, 0x80FF0000u, 0x80000000u};
  for (int i = 0; i < 4; ++i)
  {
    EXPECT_FLOAT_EQ(g->stops[i].offset, offsets[i]) << "stop " << i;
    EXPECT_EQ(g->stops[i].color, colours[i]) << "stop " << i;
  }
}

// A gradient takes whatever it does not set from the gradient its href names, along the chain.
TEST(Gradients, HrefInheritsStopsAndAttributes)
{
  // Chain: child (href) names mid (xlink:href), which names base, so both link spellings are
  // followed. child sets y2 = 100 and mid sets x2 = 100. base supplies x1, user-space units,
  // repeat and the stops, and y1 stays at its default 0, so the line runs from (0, 0) to (100,
  // 100).
  const std::string defs =
    "<defs><linearGradient id='base' x1='0' x2='0' y2='1' spreadMethod='repeat' "
    "gradientUnits='userSpaceOnUse'><stop offset='0' stop-color='red'/>"
    "<stop offset='1' stop-color='blue'/></linearGradient>"
    "<linearGradient id='mid' xlink:href='#base' x2='100'/>"
    "<linearGradient id='child' href='#mid' y2='100'/>"
    "<linearGradient id='own' href='#base'><stop offset='0' stop-color='lime'/>"
    "<stop offset='1' stop-color='lime'/></linearGradient>"
    "<radialGradient id='round' href='#base' r='25'/></defs>";
  {
    Filled f = FillOf("<rect width='100' height='100' fill='url(#child)'/>" + defs);
    ASSERT_NE(f.fill, nullptr);
    ASSERT_EQ(f.fill->type, NSVG_PAINT_LINEAR_GRADIENT);
    EXPECT_EQ(f.fill->gradient->spread, NSVG_SPREAD_REPEAT);
    ASSERT_EQ(f.fill->gradient->nstops, 2);
    EXPECT_EQ(f.fill->gradient->stops[1].color, 0xFFFF0000u);
    ExpectMappings(f.fill->gradient, {{{0, 0}, {0, 0}}, {{100, 100}, {0, 1}}});
  }
  {
    // A gradient with stops of its own keeps them instead of the base's, so its first stop is
    // lime.
    Filled f = FillOf("<rect width='100' height='100' fill='url(#own)'/>" + defs);
    ASSERT_NE(f.fill, nullptr);
    ASSERT_EQ(f.fill->type, NSVG_PAINT_LINEAR_GRADIENT);
    EXPECT_EQ(f.fill->gradient->stops[0].color, 0xFF00FF00u);
  }
  {
    // Across kinds only the common attributes and the stops are taken: the centre is the
    // default 50 % of the 100 x 100 viewport.
    Filled f = FillOf("<rect width='10' height='10' fill='url(#round)'/>" + defs);
    ASSERT_NE(f.fill, nullptr);
    ASSERT_EQ(f.fill->type, NSVG_PAINT_RADIAL_GRADIENT);
    EXPECT_EQ(f.fill->gradient->spread, NSVG_SPREAD_REPEAT);
    ASSERT_EQ(f.fill->gradient->nstops, 2);
    // The radius is round's own 25, while the units stay user space from base, so (50, 75) is one
    // radius below the centre.
    ExpectMappings(f.fill->gradient, {{{50, 50}, {0, 0}}, {{50, 75}, {0, 1}}});
  }
}

// References that resolve to a single colour or to nothing.
TEST(Gradients, DegenerateReferencesBecomeAColourOrNothing)
{
  // Expected outcomes. A missing target gives none unless a fallback colour follows it. No stops
  // gives none, and one stop gives that stop's colour. A zero-length line, a zero radius or
  // scale(0) each give the last stop's colour, blue. A line's box has no area to map onto, so it
  // gets none. A loop of hrefs gives none.
  const struct
  {
    const char* name;
    std::string content;
    int type;
    unsigned int colour;
  } cases[] = {
    {"missing", "<rect width='9' height='9' fill='url(#nope)'/>", NSVG_PAINT_NONE, 0},
    {"missing with fallback", "<rect width='9' height='9' fill='url(#nope) #00f'/>",
     NSVG_PAINT_COLOR, 0xFFFF0000u},
    {"no stops", "<linearGradient id='g'/><rect width='9' height='9' fill='url(#g)'/>",
     NSVG_PAINT_NONE, 0},
    {"one stop",
     "<linearGradient id='g'><stop stop-color='lime'/></linearGradient>"
     "<rect width='9' height='9' fill='url(#g)'/>",
     NSVG_PAINT_COLOR, 0xFF00FF00u},
    {"zero-length line",
     "<linearGradient id='g' x2='0'>" + kStops + "</linearGradient>"
     "<rect width='9' height='9' fill='url(#g)'/>",
     NSVG_PAINT_COLOR, 0xFFFF0000u},
    {"zero radius",
     "<radialGradient id='g' r='0'>" + kStops + "</radialGradient>"
     "<rect width='9' height='9' fill='url(#g)'/>",
     NSVG_PAINT_COLOR, 0xFFFF0000u},
    {"bounding box without area",
     "<linearGradient id='g'>" + kStops + "</linearGradient><line x2='50' fill='url(#g)'/>",
     NSVG_PAINT_NONE, 0},
    {"squeezed by its transform",
     "<linearGradient id='g' gradientTransform='scale(0)'>" + kStops + "</linearGradient>"
     "<rect width='9' height='9' fill='url(#g)'/>",
     NSVG_PAINT_COLOR, 0xFFFF0000u},
    {"reference loop",
     "<linearGradient id='a' href='#b'/><linearGradient id='b' href='#a'/>"
     "<rect width='9' height='9' fill='url(#a)'/>",
     NSVG_PAINT_NONE, 0},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    Filled f = FillOf(c.content);
    ASSERT_NE(f.fill, nullptr);
    EXPECT_EQ(f.fill->type, c.type);
    // The colour is only meaningful, and only checked, when the result is a solid colour.
    if (c.type == NSVG_PAINT_COLOR)
    {
      EXPECT_EQ(f.fill->color, c.colour);
    }
  }
}

TEST(Gradients, StrokesTakeGradientsToo)
{
  // Stroke opacity works on stops as fill opacity does: stroke-opacity 0.5 halves the red stop's
  // alpha to 0x80. The 10 x 10 box makes (10, 0) the end of the line.
  Image image = ParseContent("<linearGradient id='g'>" + kStops +
                             "</linearGradient><rect width='10' height='10' fill='none' "
                             "stroke='url(#g)' stroke-opacity='0.5'/>");
  const auto shapes = Shapes(image.get());
  ASSERT_EQ(shapes.size(), 1u);
  ASSERT_EQ(shapes[0]->stroke.type, NSVG_PAINT_LINEAR_GRADIENT);
  EXPECT_EQ(shapes[0]->stroke.gradient->stops[0].color, 0x800000FFu);
  ExpectMappings(shapes[0]->stroke.gradient, {{{0, 0}, {0, 0}}, {{10, 0}, {0, 1}}});
}
