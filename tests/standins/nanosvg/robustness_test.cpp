// Damaged and extreme input: never a read out of bounds or a value that is not finite.
#include "SvgFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace svgtest;

namespace {

bool Finite(float v)
{
  return std::isfinite(v);
}

// Everything the drawing reads is in range and finite.
void ExpectSane(const NSVGimage* image)
{
  // The checks run in order and stop at the first failure, so later reads never follow a bad count
  // or pointer.
  ASSERT_TRUE(Finite(image->width) && image->width >= 0.0f);
  ASSERT_TRUE(Finite(image->height) && image->height >= 0.0f);
  for (const NSVGshape* shape : Shapes(image))
  {
    ASSERT_NE(shape->paths, nullptr);
    ASSERT_TRUE(shape->opacity >= 0.0f && shape->opacity <= 1.0f);
    ASSERT_TRUE(Finite(shape->strokeWidth) && shape->strokeWidth >= 0.0f);
    ASSERT_TRUE(Finite(shape->strokeDashOffset));
    // strokeDashArray holds at most 8 entries, so a larger count would read past it.
    ASSERT_TRUE(shape->strokeDashCount >= 0 && shape->strokeDashCount <= 8);
    for (int i = 0; i < shape->strokeDashCount; ++i)
      ASSERT_TRUE(Finite(shape->strokeDashArray[i]) && shape->strokeDashArray[i] >= 0.0f);
    ASSERT_TRUE(shape->strokeLineJoin >= 0 && shape->strokeLineJoin <= 2);
    ASSERT_TRUE(shape->strokeLineCap >= 0 && shape->strokeLineCap <= 2);
    ASSERT_TRUE(shape->fillRule == 0 || shape->fillRule == 1);
    ASSERT_TRUE(Finite(shape->miterLimit) && shape->miterLimit >= 1.0f);
    // id is a 64-character buffer whose last byte must be the terminator.
    ASSERT_EQ(shape->id[63], '\0');
    for (const NSVGpaint* paint : {&shape->fill, &shape->stroke})
    {
      ASSERT_TRUE(paint->type >= NSVG_PAINT_NONE && paint->type <= NSVG_PAINT_RADIAL_GRADIENT);
      // None and plain colour come before the gradient kinds, so only gradients reach the checks
      // below.
      if (paint->type < NSVG_PAINT_LINEAR_GRADIENT)
        continue;
      const NSVGgradient* g = paint->gradient;
      ASSERT_GE(g->nstops, 2);
      for (float v : g->xform)
        ASSERT_TRUE(Finite(v));
      ASSERT_TRUE(Finite(g->fx) && Finite(g->fy));
      for (int i = 0; i < g->nstops; ++i)
      {
        ASSERT_TRUE(g->stops[i].offset >= 0.0f && g->stops[i].offset <= 1.0f);
        if (i > 0)
        {
          ASSERT_GE(g->stops[i].offset, g->stops[i - 1].offset);
        }
      }
    }
    for (const NSVGpath* path : Paths(shape))
    {
      ASSERT_GE(path->npts, 4);
      ASSERT_EQ((path->npts - 1) % 3, 0);
      for (float b : path->bounds)
        ASSERT_TRUE(Finite(b));
      // Indices 0 and 1 are the minimum corner and 2 and 3 the maximum, so the shape's box must
      // enclose each path's box.
      for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(i < 2 ? shape->bounds[i] <= path->bounds[i] : shape->bounds[i] >= path->bounds[i]);
      for (int i = 0; i < path->npts; ++i)
      {
        ASSERT_TRUE(Finite(path->pts[2 * i]) && Finite(path->pts[2 * i + 1]));
        // Only on-curve points, every third one, must lie within the bounds; control points may
        // lie outside. The slack grows with the box: a box 100 wide and 30 tall gives 1e-3 * 131 =
        // 0.131.
        if (i % 3 == 0)
        {
          const float slack = 1e-3f * (1.0f + std::fabs(path->bounds[2] - path->bounds[0]) +
                                       std::fabs(path->bounds[3] - path->bounds[1]));
          ASSERT_GE(path->pts[2 * i], path->bounds[0] - slack);
          ASSERT_LE(path->pts[2 * i], path->bounds[2] + slack);
          ASSERT_GE(path->pts[2 * i + 1], path->bounds[1] - slack);
          ASSERT_LE(path->pts[2 * i + 1], path->bounds[3] + slack);
        }
      }
    }
  }
}

const std::string& Everything()
{
  // Read once on first use and shared by every test in this file.
  static const std::string text = ReadFile(NANOSVG_FIXTURES_DIR "/Everything.svg");
  return text;
}

} // namespace

TEST(Robustness, FullFixtureParsesEveryFeature)
{
  Image image = Parse(Everything(), "px", 96.0f);
  ASSERT_NE(image, nullptr);
  ExpectSane(image.get());
  // The expected width, 64 / 25.4 * 96 ≈ 241.89, is 64 millimetres at 96 per inch.
  EXPECT_NEAR(image->width, 64.0f / 25.4f * 96.0f, 1e-3);
  // Six shapes in the group, the two subpaths of the path; hidden and unknown content dropped
  // or kept invisible.
  const auto shapes = Shapes(image.get());
  ASSERT_EQ(shapes.size(), 8u);
  EXPECT_EQ(shapes[0]->fill.type, NSVG_PAINT_LINEAR_GRADIENT);
  EXPECT_EQ(shapes[0]->fill.gradient->spread, NSVG_SPREAD_REFLECT);
  EXPECT_EQ(shapes[0]->fill.gradient->nstops, 3);
  EXPECT_EQ(shapes[1]->fill.type, NSVG_PAINT_RADIAL_GRADIENT);
  EXPECT_EQ(shapes[1]->strokeDashCount, 6);
  // Masking with 0xFFFFFF compares the colour without its alpha byte.
  EXPECT_EQ(shapes[4]->stroke.color & 0xFFFFFFu, 0x808000u);
  // flags 0 means the shape is kept in the image but is not visible.
  EXPECT_EQ(shapes[5]->flags, 0);
  EXPECT_EQ(shapes[6]->fill.type, NSVG_PAINT_RADIAL_GRADIENT);
  EXPECT_EQ(Paths(shapes[6]).size(), 2u);
  EXPECT_EQ(shapes[7]->flags, 0);
}

// Every prefix of the fixture and every single-bit corruption of it: null or a sane image.
TEST(Robustness, TruncatedAndBitFlippedCopiesNeverMisbehave)
{
  const std::string& text = Everything();
  // Lengths run from 0 up to one short of the whole text, with one parse each.
  for (size_t length = 0; length < text.size(); ++length)
  {
    Image image = Parse(text.substr(0, length));
    if (image != nullptr)
    {
      SCOPED_TRACE("prefix of " + std::to_string(length));
      ExpectSane(image.get());
    }
  }
  for (size_t i = 0; i < text.size(); ++i)
  {
    std::string damaged = text;
    // As i grows, bit i * 5 % 7 cycles through 0, 5, 3, 1, 6, 4, 2, so each copy flips one of the
    // low seven bits and neighbouring positions see different bits.
    damaged[i] = static_cast<char>(damaged[i] ^ (1 << (i * 5 % 7)));
    // A NUL ends the text early, which the prefixes already cover.
    Image image = Parse(damaged);
    if (image != nullptr)
    {
      SCOPED_TRACE("bit flipped at " + std::to_string(i));
      ExpectSane(image.get());
    }
  }
}

TEST(Robustness, ExtremeNumbersStayFinite)
{
  // Each element pushes a different limit: sizes and scales near the float maximum, a 5000-digit
  // number, an all-zero matrix, a scale small enough to underflow, and arcs with tiny and huge
  // radii.
  Image image = ParseContent(
    "<rect width='3e38' height='3e38' transform='scale(1e30)' stroke='red' stroke-width='1e38'/>"
    "<path d='M0 0 L1e38 1e38 L-1e38 3e38'/>"
    "<path d='M0 0 L" + std::string(5000, '9') + " 1'/>"
    "<circle r='1' transform='matrix(0 0 0 0 0 0)' stroke='red'/>"
    "<rect width='1' height='1' transform='scale(1e-40)'/>"
    "<path d='M0 0 A1e-30 1e-30 0 0 1 1e-30 0 A1e38 1e38 0 0 0 0 0 L1 1'/>");
  ASSERT_NE(image, nullptr);
  ExpectSane(image.get());
}

TEST(Robustness, DeepNestingAndHugeValues)
{
  std::string deep;
  for (int i = 0; i < 20000; ++i)
    deep += "<g>";
  deep += "<rect width='1' height='1'/>";
  for (int i = 0; i < 20000; ++i)
    deep += "</g>";
  Image nested = ParseContent("<rect width='2' height='2'/>" + deep);
  ASSERT_NE(nested, nullptr);
  ExpectSane(nested.get());
  // The shallow rect comes before the nesting, so at least one shape is required however the deep
  // groups are handled.
  EXPECT_GE(Shapes(nested.get()).size(), 1u);

  std::string d = "M0 0";
  for (int i = 0; i < 100000; ++i)
    d += " l1 1";
  // 100000 relative steps of (1, 1) give one moveto point plus three points per step, and x ends
  // at 100000. The style made only of separators and the dash list with leading spaces must still
  // parse.
  Image huge = ParseContent("<path d='" + d + "' style='" + std::string(100000, ';') +
                            "' stroke-dasharray='" + std::string(100000, ' ') + "1'/>");
  ASSERT_NE(huge, nullptr);
  ExpectSane(huge.get());
  const auto shapes = Shapes(huge.get());
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0]->paths->npts, 1 + 3 * 100000);
  EXPECT_FLOAT_EQ(shapes[0]->bounds[2], 100000.0f);
}

TEST(Robustness, ExponentialEntityExpansionIsRefused)
{
  // a0 is 10 characters, and each later entity is 10 references to the one before it, so a11 would
  // expand to 10^12 characters. The parse must return null.
  std::string doctype = "<!DOCTYPE svg [<!ENTITY a0 'xxxxxxxxxx'>";
  for (int i = 1; i < 12; ++i)
    doctype += "<!ENTITY a" + std::to_string(i) + " '" +
               [&] {
                 std::string r;
                 for (int k = 0; k < 10; ++k)
                   r += "&a" + std::to_string(i - 1) + ";";
                 return r;
               }() +
               "'>";
  doctype += "]>";
  EXPECT_EQ(Parse(doctype + "<svg xmlns='http://www.w3.org/2000/svg'><g id='&a11;'/></svg>"),
            nullptr);
}
