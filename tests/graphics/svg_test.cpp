#include "GraphicsBench.h"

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

namespace
{

const char kFilledAndStroked[] =
  "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10'>"
  "<rect x='0' y='0' width='20' height='10' fill='#ff0000' stroke='#0000ff' stroke-width='2'/></svg>";
const char kStrokedOnly[] =
  "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
  "<path d='M0 0 L10 10' fill='none' stroke='#00ff00' stroke-width='3' stroke-dasharray='2 1'/></svg>";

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
  const auto& calls = bench.g.calls;
  EXPECT_EQ(calls[1], "PathSetTransform 2 0 0 2 0 0");
  const auto fill = std::find(calls.begin(), calls.end(), "PathFill preserve");
  ASSERT_NE(fill, calls.end());
  EXPECT_EQ(*(fill + 1), "PathStroke 2");
  EXPECT_EQ(bench.g.lastPattern.GetColour(), COLOR_BLUE);
  EXPECT_EQ(bench.g.lastFill.fillRule, 2);
  EXPECT_EQ(bench.g.calls.back(), "PathSetTransform 1 0 0 1 0 0");
  EXPECT_FALSE(bench.g.Matching("PathSetWindingParity").empty());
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
