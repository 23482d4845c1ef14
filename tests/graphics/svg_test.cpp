#include "GraphicsBench.h"
#include "PixelProbe.h"
#include "SkiaTestGraphics.h"

#include <gtest/gtest.h>

#if __has_include("nanosvg.h")
#include "nanosvg.h"
#endif

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

// SVG documents are parsed by the SVG stand-in; without it nothing here is built.
#if __has_include("nanosvg.h")

using namespace iplug::igraphics;
using namespace iplug::igraphics::test;
using skiatest::Premul;

namespace
{

const char kFilledAndStroked[] =
  "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
  "<rect x='0' y='0' width='20' height='10' fill='#ff0000' stroke='#0000ff' stroke-width='2'/></svg>";
const char kStrokedOnly[] =
  "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
  "<path d='M0 0 L10 10' fill='none' stroke='#00ff00' stroke-width='3' stroke-dasharray='2 1'/></svg>";

// A square ring: two clockwise paths, the outer one from (0, 0), the inner one from (6, 5).
const char kRing[] =
  "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'>"
  "<path d='M0 0 L20 0 L20 20 L0 20 Z M6 5 L14 5 L14 15 L6 15 Z' fill='#ff0000' stroke='#0000ff' "
  "stroke-width='2'/></svg>";

ISVG Load(RecordingGraphics& g, const char* name, const char* text)
{
  return g.LoadSvgFromData(name, text, static_cast<int>(std::strlen(text)));
}

} // namespace

TEST(SvgTest, FilledShapesKeepThePathForTheirStroke)
{
  GraphicsBench bench;
  const ISVG svg = Load(bench.g, "both.svg", kFilledAndStroked);
  ASSERT_TRUE(svg.IsValid());
  EXPECT_EQ(svg.W(), 20.0f);
  bench.g.DrawSvg(svg, Rect{0, 0, 40, 40});
  std::vector<std::string> calls;
  for (const std::string& call : bench.g.Take())
    if (call.rfind("PathCubicTo", 0) != 0)
      calls.push_back(call);
  EXPECT_EQ(calls, (std::vector<std::string>{"PathSetTransform 1 0 0 1 0 0", "PathSetTransform 2 0 0 2 0 0",
                                             "PathClear", "PathMoveTo 0 0", "PathClose", "PathSetWindingParity even",
                                             "PathFill preserve", "PathStroke 2", "PathSetTransform 1 0 0 1 0 0"}));
  EXPECT_EQ(bench.g.lastPattern.GetColour(), COLOR_BLUE);
  EXPECT_EQ(bench.g.lastFill.fillRule, 2);
}

TEST(SvgTest, ShapesWithSeveralPathsCountCrossings)
{
  GraphicsBench bench;
  const ISVG svg = Load(bench.g, "ring.svg", kRing);
  ASSERT_TRUE(svg.IsValid());
  bench.g.DrawSvg(svg, Rect{0, 0, 20, 20});
  // The inner path's ray leaves through the outer path's top edge; the outer path's ray crosses nothing.
  EXPECT_EQ(bench.g.Matching("PathSetWindingParity"),
            (std::vector<std::string>{"PathSetWindingParity even", "PathSetWindingParity odd"}));
}

// Both paths of the ring run clockwise: by non-zero winding its hole would be filled, by even-odd it stays
// open; the stroke that follows the fill outlines both paths.
TEST(SvgTest, FilledShapesFillByTheEvenOddRuleAndStrokeEveryPath)
{
  SkiaBench bench(20, 20);
  SkPixmap pixels = bench.g.Pixels();
  skiatest::DumpOnFailure dump(pixels);
  bench.g.FillRect(COLOR_WHITE, Rect{0, 0, 20, 20});
  const ISVG svg = bench.g.LoadSvgFromData("ring.svg", kRing, static_cast<int>(std::strlen(kRing)));
  ASSERT_TRUE(svg.IsValid());
  bench.g.DrawSvg(svg, Rect{0, 0, 20, 20});
  const Premul white{255, 255, 255, 255};
  const Premul red{255, 255, 0, 0};
  const Premul blue{255, 0, 0, 255};
  EXPECT_EQ(skiatest::PixelAt(pixels, 10, 10), white); // the hole
  EXPECT_EQ(skiatest::PixelAt(pixels, 3, 10), red);     // between the paths
  EXPECT_EQ(skiatest::PixelAt(pixels, 17, 10), red);
  EXPECT_EQ(skiatest::PixelAt(pixels, 0, 10), blue);    // the outer path's outline
  EXPECT_EQ(skiatest::PixelAt(pixels, 6, 10), blue);    // the inner path's outline
  EXPECT_EQ(skiatest::PixelAt(pixels, 14, 10), blue);
}

TEST(SvgTest, StrokedOnlyShapesAreNotFilled)
{
  GraphicsBench bench;
  const ISVG svg = Load(bench.g, "stroke.svg", kStrokedOnly);
  ASSERT_TRUE(svg.IsValid());
  const Colour override = COLOR_RED;
  bench.g.DrawSvg(svg, Rect{0, 0, 10, 10}, nullptr, &override);
  EXPECT_TRUE(bench.g.Matching("PathFill").empty());
  EXPECT_EQ(bench.g.Matching("PathStroke"), std::vector<std::string>{"PathStroke 3 dashed"});
  EXPECT_EQ(bench.g.lastPattern.GetColour(), COLOR_RED);
  EXPECT_EQ(bench.g.lastStroke.dash.count, 2);
}

TEST(SvgTest, DocumentsAreCachedByNameAndBadDataIsSafe)
{
  GraphicsBench bench;
  const ISVG first = Load(bench.g, "doc.svg", kStrokedOnly);
  EXPECT_EQ(Load(bench.g, "doc.svg", kFilledAndStroked).image, first.image);
  EXPECT_FALSE(Load(bench.g, "broken.svg", "<svg").IsValid());
  EXPECT_FALSE(bench.g.LoadSvgFromData("empty.svg", kStrokedOnly, 0).IsValid());
  // Bytes without a terminator are read only within their size.
  std::vector<char> unterminated(kStrokedOnly, kStrokedOnly + std::strlen(kStrokedOnly));
  EXPECT_TRUE(bench.g.LoadSvgFromData("cut.svg", unterminated.data(), static_cast<int>(unterminated.size())).IsValid());

  // A document without width or height has nothing to fit.
  NSVGimage flatImage{0.0f, 0.0f, nullptr};
  bench.g.Take();
  bench.g.DrawSvg(ISVG{&flatImage}, Rect{0, 0, 10, 10});
  EXPECT_TRUE(bench.g.calls.empty());
}

TEST(SvgTest, DocumentsLoadFromFiles)
{
  GraphicsBench bench;
  const std::string path = testing::TempDir() + "varnook_doc.svg";
  std::ofstream(path) << kFilledAndStroked;
  EXPECT_TRUE(bench.g.LoadSvg(path.c_str()).IsValid());
  EXPECT_FALSE(bench.g.LoadSvg("missing.svg").IsValid());
  std::remove(path.c_str());
}

#endif
