/*
 * Tests the plain value types: Rect containment, intersection, union, merging and pixel alignment;
 * RectList::Optimize; ColourSpec defaults; the default text, widget style and pattern; and how
 * Transform2D composes. The Entries and Covered helpers copy a RectList into a vector and test a
 * point against a set of rectangles, so the Optimize tests can check that the covered area is
 * unchanged.
 */
#include "Colour.h"
#include "Pattern.h"
#include "Rect.h"
#include "TextStyle.h"
#include "Transform2D.h"
#include "WidgetStyle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

using namespace iplug::igraphics;

namespace
{

// Copies the list in index order so Optimize's result can be compared as a whole.
std::vector<Rect> Entries(const RectList& list)
{
  std::vector<Rect> out;
  for (int i = 0; i < list.Size(); i++)
    out.push_back(list.Get(i));
  return out;
}

// Tests sample at pixel centres, which keeps Contains' half-open edges out of play.
bool Covered(const std::vector<Rect>& rects, float x, float y)
{
  for (const Rect& r : rects)
    if (r.Contains(x, y))
      return true;
  return false;
}

} // namespace

TEST(RectTest, ContainmentAndTheAsymmetricIntersection)
{
  // A default Rect is empty and contains no point, not even its origin.
  const Rect empty;
  const Rect a{0, 0, 10, 10};
  const Rect b{10, 0, 20, 10};
  EXPECT_FALSE(empty.Contains(0.0f, 0.0f));
  EXPECT_TRUE(a.Contains(0.0f, 0.0f));
  // Containment is half-open, so the right edge x = 10 is outside.
  EXPECT_FALSE(a.Contains(10.0f, 5.0f));
  EXPECT_FALSE(Rect(5, 5, 5, 20).Empty());
  // a's right edge touching b's left edge counts from a's side only; the intersection is then
  // zero-width at x = 10, while the reverse gives an empty Rect.
  EXPECT_TRUE(a.Intersects(b));
  EXPECT_FALSE(b.Intersects(a));
  EXPECT_EQ(a.Intersect(b), (Rect{10, 0, 10, 10}));
  EXPECT_EQ(b.Intersect(a), Rect{});
  // Union with an empty rectangle gives the other one, in either order.
  EXPECT_EQ(empty.Union(Rect{100, 200, 300, 400}), (Rect{100, 200, 300, 400}));
  EXPECT_EQ((Rect{100, 200, 300, 400}).Union(empty), (Rect{100, 200, 300, 400}));
  // Centre (5, 5): 5 ± 4/2 across and 5 ± 2/2 down give {3,4,7,6}.
  EXPECT_EQ(a.CentredFrame(4, 2), (Rect{3, 4, 7, 6}));
}

TEST(RectTest, MergeableNeedsAFullSharedSide)
{
  const Rect a{0, 0, 10, 10};
  // Rectangles merge when they share a full side; an empty one merges with any rectangle, while a
  // gap of 1 or a partial side does not.
  EXPECT_TRUE(a.Mergeable(Rect{0, 10, 10, 20}));
  EXPECT_TRUE(a.Mergeable(Rect{10, 0, 20, 10}));
  EXPECT_TRUE(a.Mergeable(Rect{}));
  EXPECT_FALSE(a.Mergeable(Rect{0, 11, 10, 20}));
  EXPECT_FALSE(a.Mergeable(Rect{0, 5, 9, 20}));
}

TEST(RectTest, PixelAlignedWidensToWholeDevicePixels)
{
  const struct
  {
    float scale;
    Rect expected;
  } cases[] = {
    {1.0f, {10, 10, 21, 21}},
    {1.5f, {10, 10, 20.666666f, 20.666666f}},
    {2.0f, {10, 10, 20.5f, 20.5f}},
  };
  for (const auto& c : cases)
  {
    const Rect r = Rect{10.2f, 10.4f, 20.3f, 20.4f}.PixelAligned(c.scale);
    EXPECT_FLOAT_EQ(r.L, c.expected.L) << c.scale;
    EXPECT_FLOAT_EQ(r.T, c.expected.T) << c.scale;
    EXPECT_FLOAT_EQ(r.R, c.expected.R) << c.scale;
    EXPECT_FLOAT_EQ(r.B, c.expected.B) << c.scale;
  }
}

TEST(RectTest, PixelAlignedEdgesAreTheNearestFloats)
{
  // The edges are whole pixels divided by the scale in double: 7 / 1.5 is stored as the float nearest
  // to 4.6666..., not as 7 times a float 1/1.5 (4.6666670), which is a float step further out.
  const Rect r = Rect{0.75f, 0.0f, 4.25f, 1.0f}.PixelAligned(1.5f);
  // 0.75 × 1.5 = 1.125 floors to 1 pixel, 4.25 × 1.5 = 6.375 ceils to 7, and B 1.5 ceils to 2.
  EXPECT_EQ(r.L, static_cast<float>(1.0 / 1.5));
  EXPECT_EQ(r.R, static_cast<float>(7.0 / 1.5));
  EXPECT_EQ(r.B, static_cast<float>(2.0 / 1.5));
  EXPECT_LT(r.R, 7.0f * static_cast<float>(1.0 / 1.5));
}

TEST(RectListTest, OptimizeFigures)
{
  const struct
  {
    std::vector<Rect> in;
    std::vector<Rect> out;
  } cases[] = {
    {{}, {}},
    {{{1, 2, 3, 4}}, {{1, 2, 3, 4}}},
    {{{0, 0, 10, 10}, {2, 2, 5, 5}}, {{0, 0, 10, 10}}},
    {{{2, 2, 5, 5}, {0, 0, 10, 10}}, {{0, 0, 10, 10}}},
    {{{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 20, 10}}},
    {{{0, 0, 10, 10}, {5, 5, 15, 15}}, {{0, 0, 10, 10}, {5, 10, 15, 15}, {10, 5, 15, 10}}},
  };
  for (const auto& c : cases)
  {
    RectList list;
    for (const Rect& r : c.in)
      list.Add(r);
    list.Optimize();
    EXPECT_EQ(Entries(list), c.out);
  }
}

TEST(RectListTest, OptimizeKeepsAreaWhereACutWouldNotCoverTheRest)
{
  // The overlap spans the first rectangle's full height in its middle: one
  // shrunk piece would drop its right part.
  RectList list;
  list.Add({0, 0, 30, 10});
  list.Add({10, -5, 20, 15});
  list.Optimize();
  const std::vector<Rect> after = Entries(list);
  // Sample points in the left, overlapped and right thirds.
  for (float x : {5.5f, 15.5f, 25.5f})
    EXPECT_TRUE(Covered(after, x, 5.5f)) << x;
}

TEST(RectListTest, OptimizeNeverLosesDirtyArea)
{
  // A fixed seed keeps any failing trial reproducible.
  std::mt19937 random(20261212);
  std::uniform_int_distribution<int> coord(0, 24);
  std::uniform_int_distribution<int> count(1, 9);
  for (int trial = 0; trial < 2000; trial++)
  {
    RectList list;
    std::vector<Rect> before;
    for (int n = count(random); n > 0; n--)
    {
      int l = coord(random), t = coord(random), r = coord(random), b = coord(random);
      // Zero-width or zero-height draws are skipped; min and max put each edge pair in order.
      if (l == r || t == b)
        continue;
      const Rect rect{static_cast<float>(std::min(l, r)), static_cast<float>(std::min(t, b)),
                      static_cast<float>(std::max(l, r)), static_cast<float>(std::max(t, b))};
      before.push_back(rect);
      list.Add(rect);
    }
    list.Optimize();
    const std::vector<Rect> after = Entries(list);
    // Coordinates reach 24, so the 24 × 24 grid of pixel centres covers every rectangle.
    for (int y = 0; y < 24; y++)
      for (int x = 0; x < 24; x++)
      {
        const float px = x + 0.5f, py = y + 0.5f;
        ASSERT_EQ(Covered(before, px, py), Covered(after, px, py)) << "trial " << trial << " at " << x << "," << y;
      }
  }
}

TEST(ColourTest, ColourSpecFillsFromTheListThenTheDefaults)
{
  const ColourSpec spec{COLOR_RED, COLOR_WHITE};
  EXPECT_EQ(spec.Get(0), COLOR_RED);
  EXPECT_EQ(spec.Get(1), COLOR_WHITE);
  // Indices past the list come from the defaults: gray 240 at 2, blue at 8.
  EXPECT_EQ(spec.Get(2), COLOR_GRAY_240);
  EXPECT_EQ(spec.Get(8), COLOR_BLUE);
  EXPECT_EQ(DEFAULT_COLOURSPEC.Get(0), COLOR_TRANSPARENT);
  EXPECT_EQ(DEFAULT_COLOURSPEC.Get(5), (Colour{60, 0, 0, 0}));
  // A default Colour equals black.
  EXPECT_EQ(Colour{}, COLOR_BLACK);
}

TEST(ColourTest, DefaultTextStyleAndPattern)
{
  EXPECT_STREQ(DEFAULT_TEXT.font, "Roboto-Regular");
  EXPECT_EQ(DEFAULT_TEXT.size, 14.0f);
  EXPECT_EQ(DEFAULT_TEXT.entryBackground, COLOR_WHITE);
  EXPECT_EQ(DEFAULT_TEXT.align, 1);
  EXPECT_EQ(DEFAULT_LABEL_TEXT.size, 19.0f);
  EXPECT_EQ(DEFAULT_LABEL_TEXT.valign, 0);
  EXPECT_EQ(DEFAULT_VALUE_TEXT.valign, 2);

  // The widget style: six flags, a shape, four sizes, the default colours and the label and value styles.
  const WidgetStyle& w = DEFAULT_STYLE;
  EXPECT_EQ((std::vector<bool>{w.showLabel, w.showValue, w.drawFrame, w.drawShadows, w.hideCursor, w.emboss}),
            (std::vector<bool>{true, true, true, true, true, false}));
  EXPECT_EQ(w.shape, 0);
  EXPECT_EQ((std::vector<float>{w.frameThickness, w.shadowOffset, w.widgetFraction, w.angle}),
            (std::vector<float>{1.0f, 3.0f, 1.0f, 0.0f}));
  // The widget's colours match the default spec at every index.
  for (int i = 0; i < ColourSpec::kNumColours; i++)
    EXPECT_EQ(w.colours.Get(i), DEFAULT_COLOURSPEC.Get(i)) << i;
  EXPECT_EQ(w.labelText.size, 19.0f);
  EXPECT_EQ(w.labelText.valign, 0);
  EXPECT_EQ(w.valueText.size, 14.0f);
  EXPECT_EQ(w.valueText.valign, 2);
  EXPECT_EQ(w.labelOrientation, 0);

  const Pattern p(COLOR_ORANGE);
  EXPECT_EQ(p.type, kSolidPattern);
  EXPECT_EQ(p.extend, kExtendPad);
  EXPECT_EQ(p.nStops, 1);
  EXPECT_EQ(p.stops[0].colour, COLOR_ORANGE);
  // Stops past nStops still hold black.
  EXPECT_EQ(p.stops[1].colour, COLOR_BLACK);
  EXPECT_EQ(p.transform, Transform2D{});
}

TEST(Transform2DTest, MultiplyAppliesTheOtherFirstAndRotateTurnsClockwiseOnScreen)
{
  Transform2D t;
  // With y pointing down, turning (1, 0) to (0, 1) is clockwise on screen.
  t.Rotate(90.0f);
  double x = 1.0, y = 0.0;
  t.TransformPoint(x, y);
  EXPECT_NEAR(x, 0.0, 1e-7);
  EXPECT_NEAR(y, 1.0, 1e-7);

  Transform2D m;
  // (1, 1) scaled by (2, 3) first, then moved by (10, 20), gives (12, 23).
  m.Translate(10, 20).Scale(2, 3);
  x = 1.0;
  y = 1.0;
  m.TransformPoint(x, y);
  EXPECT_EQ(x, 12.0);
  EXPECT_EQ(y, 23.0);
}
