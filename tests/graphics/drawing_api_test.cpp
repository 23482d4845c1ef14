/*
 * Tests the drawing API against a recording backend: each high-level call is checked through the
 * primitive path, bitmap, text, transform and layer calls it records, with Strip building bitmap
 * references and PathCalls dropping the transform calls that many shapes record. Beyond the
 * shapes, it checks that grid lines stay exact far from the origin, that bitmap frames are
 * clamped, how layers are aligned to device pixels and who owns them, the shadow blur kernel's
 * weights, and how font loading passes through the platform and then the backend.
 */
#include "GraphicsBench.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace iplug::igraphics;
using namespace iplug::igraphics::test;

namespace
{

// Fills a BitmapRef for a strip of frames in one bitmap, named "strip" so that recorded DrawBitmap
// calls can be matched.
BitmapRef Strip(APIBitmap* bitmap, int width, int height, int frames, bool horizontal)
{
  BitmapRef ref;
  ref.bitmap = bitmap;
  ref.width = width;
  ref.height = height;
  ref.nFrames = frames;
  ref.framesAreHorizontal = horizontal;
  ref.name.Set("strip");
  return ref;
}

// The calls after dropping the transform bookkeeping.
std::vector<std::string> PathCalls(RecordingGraphics& g)
{
  std::vector<std::string> out;
  // rfind starting at position 0 can only match at the start, so this keeps every call that does
  // not begin with PathSetTransform; Take also empties the recording.
  for (const std::string& c : g.Take())
    if (c.rfind("PathSetTransform", 0) != 0)
      out.push_back(c);
  return out;
}

} // namespace

TEST(DrawingApiTest, ShapesAreOnePathAndOneStrokeOrFill)
{
  GraphicsBench bench;
  // Only the top-left corner has radius 5; the other three become zero-radius arcs at the corners,
  // going clockwise from 270 degrees.
  bench.g.DrawRoundRectCorners(COLOR_RED, Rect{0, 0, 20, 10}, 5, 0, 0, 0, nullptr, 2.0f);
  EXPECT_EQ(PathCalls(bench.g), (std::vector<std::string>{"PathClear", "PathMoveTo 0 5", "PathArc 5 5 5 270 360 0",
                                                         "PathArc 20 0 0 0 90 0", "PathArc 20 10 0 90 180 0",
                                                         "PathArc 0 10 0 180 270 0", "PathClose", "PathStroke 2"}));
  // A stroke given no options has a miter limit of 10 and no dashes.
  EXPECT_EQ(bench.g.lastStroke.miterLimit, 10.0f);
  EXPECT_EQ(bench.g.lastStroke.dash.count, 0);

  // With radius 0 the rounded rectangle becomes four straight sides.
  bench.g.FillRoundRect(COLOR_BLUE, Rect{1, 2, 3, 4}, 0.0f);
  EXPECT_EQ(PathCalls(bench.g), (std::vector<std::string>{"PathClear", "PathMoveTo 1 2", "PathLineTo 3 2",
                                                         "PathLineTo 3 4", "PathLineTo 1 4", "PathClose", "PathFill"}));
  EXPECT_EQ(bench.g.lastPattern.GetColour(), COLOR_BLUE);
  EXPECT_FALSE(bench.g.lastHadBlend);

  // The dotted line's dash is a single entry equal to the 3-unit dash length.
  bench.g.DrawDottedLine(COLOR_BLACK, 0, 0, 5, 5, nullptr, 1.0f, 3.0f);
  EXPECT_EQ(bench.g.lastStroke.dash.count, 1);
  EXPECT_EQ(bench.g.lastStroke.dash.array[0], 3.0f);
  bench.g.Take();

  // A zero x radius leaves an empty path, but it is still cleared and filled.
  bench.g.FillEllipse(COLOR_BLACK, 5, 5, 0, 3);
  EXPECT_EQ(PathCalls(bench.g), (std::vector<std::string>{"PathClear", "PathFill"}));
  // Restoring with nothing saved records no call.
  bench.g.PathTransformRestore();
  EXPECT_TRUE(bench.g.calls.empty());
}

TEST(DrawingApiTest, GridsAndDataCurves)
{
  GraphicsBench bench;
  // Lines fall only strictly inside the bounds: step 10 over width 30 gives x 10 and 20, none at
  // the edges.
  bench.g.DrawGrid(COLOR_BLACK, Rect{0, 0, 30, 10}, 10, 1);
  EXPECT_EQ(PathCalls(bench.g), (std::vector<std::string>{"PathClear", "PathMoveTo 10 0", "PathLineTo 10 10",
                                                         "PathMoveTo 20 0", "PathLineTo 20 10", "PathStroke 1"}));
  // Lines are placed at L + k x step: far from the origin, where adding the step to a float changes
  // nothing, the grid still ends; and many steps do not add up rounding errors.
  const struct
  {
    Rect bounds;
    float step;
    size_t lines;
  } grids[] = {
    {{1e9f, 0, 1e9f + 640, 10}, 2.0f, 303},
    {{0, 0, 1000, 10}, 1.1f, 909},
    {{0, 0, 1e30f, 10}, 2.0f, 65536},
    {{0, 0, 10, 10}, std::numeric_limits<float>::infinity(), 0},
  };
  // At 1e9 floats lie 64 apart, so 1e9 + 2k rounds to a multiple of 64: k = 304 gives 1e9 + 608, a
  // tie that rounds to 1e9 + 640, the right edge, leaving 303 lines. Step 1.1 over 1000 gives 909
  // lines, as 909 x 1.1 = 999.9. An edge at 1e30 stops at 65536 lines, and an infinite step draws
  // none.
  for (const auto& grid : grids)
  {
    bench.g.DrawGrid(COLOR_BLACK, grid.bounds, grid.step, 0);
    const std::vector<std::string> moves = bench.g.Matching("PathMoveTo");
    ASSERT_EQ(moves.size(), grid.lines) << grid.bounds.L;
    // Checks about eight lines spread over the list, the k-th against L + k x step computed once
    // in float.
    for (size_t k = 1; k <= moves.size(); k += moves.size() / 7 + 1)
      EXPECT_EQ(moves[k - 1], "PathMoveTo " + Num(grid.bounds.L + static_cast<float>(k) * grid.step) + " 0");
    bench.g.Take();
  }
  // With no data points nothing is recorded.
  bench.g.DrawData(COLOR_BLACK, Rect{0, 0, 100, 10}, nullptr, 0);
  EXPECT_TRUE(bench.g.calls.empty());
  const float ys[] = {0.5f, 1.0f, 0.0f};
  const float xs[] = {0.9f, 0.25f, 1.0f};
  const Colour fill = COLOR_GREEN;
  // Values map to y = T + H x (1 - value): 0.5 gives 5, 1.0 gives 0 and 0.0 gives 10; x values
  // 0.25 and 1.0 give 25 and 100. With a fill colour the path is filled, kept, then stroked.
  bench.g.DrawData(COLOR_BLACK, Rect{0, 0, 100, 10}, ys, 3, xs, nullptr, 1.0f, &fill);
  EXPECT_EQ(PathCalls(bench.g), (std::vector<std::string>{"PathClear", "PathMoveTo 0 5", "PathLineTo 25 0",
                                                         "PathLineTo 100 10", "PathFill preserve", "PathStroke 1"}));
}

TEST(DrawingApiTest, BitmapFramesAreClampedToTheStrip)
{
  GraphicsBench bench;
  RecordingBitmap image(30, 90, 1.0f, 1.0f, false);
  const BitmapRef stacked = Strip(&image, 30, 90, 3, false);
  const BitmapRef single = Strip(&image, 30, 90, 1, false);
  const Rect dest{0, 0, 30, 30};
  // The 90-unit strip holds three 30-unit frames stacked downwards, so frame 2 sits at offset 60
  // and frame 9 is clamped to it; a single-frame strip draws offset 0 whatever the index, and an
  // empty reference draws nothing.
  bench.g.DrawBitmapFrame(stacked, dest, 0);
  bench.g.DrawBitmapFrame(stacked, dest, 2);
  bench.g.DrawBitmapFrame(stacked, dest, 9);
  bench.g.DrawBitmapFrame(single, dest, 3);
  bench.g.DrawBitmapFrame(BitmapRef{}, dest, 1);
  EXPECT_EQ(bench.g.Take(), (std::vector<std::string>{"DrawBitmap strip {0,0,30,30} 0 0", "DrawBitmap strip {0,0,30,30} 0 30",
                                                     "DrawBitmap strip {0,0,30,30} 0 60",
                                                     "DrawBitmap strip {0,0,30,30} 0 0"}));
}

TEST(DrawingApiTest, TextEntryPoints)
{
  GraphicsBench bench;
  Rect r{1, 2, 3, 4};
  // Empty text measures 0 and leaves the rectangle as it was; null text draws nothing.
  EXPECT_EQ(bench.g.MeasureText(DEFAULT_TEXT, "", r), 0.0f);
  EXPECT_EQ(r, (Rect{1, 2, 3, 4}));
  bench.g.DrawText(DEFAULT_TEXT, nullptr, r);
  EXPECT_TRUE(bench.g.calls.empty());
  bench.g.DrawTextBlock(DEFAULT_TEXT, "anything", Rect{0, 0, 50, 20});
  // The recording backend reports DrawTextBlock as an unsupported DrawText over the given bounds.
  EXPECT_EQ(bench.g.Take(), std::vector<std::string>{"DrawText Unsupported {0,0,50,20}"});

  TextStyle rotated = DEFAULT_TEXT;
  rotated.angle = 90.0f;
  rotated.align = 0;
  rotated.valign = 0;
  Rect text{0, 0, 40, 10};
  // Rotated 90 degrees, the 40 x 10 text box becomes 10 wide and 40 tall, and top-left alignment
  // puts its corner at the bounds' corner, 100, 100.
  bench.g.AlignRotatedTextRect(rotated, Rect{100, 100, 200, 200}, text);
  EXPECT_NEAR(text.L, 100.0f, 1e-4);
  EXPECT_NEAR(text.T, 100.0f, 1e-4);
  EXPECT_NEAR(text.W(), 10.0f, 1e-4);
  EXPECT_NEAR(text.H(), 40.0f, 1e-4);
}

TEST(DrawingApiTest, TransformsAndClipping)
{
  GraphicsBench bench;
  bench.g.PathTransformSave();
  bench.g.PathTransformTranslate(10, 20);
  bench.g.PathTransformScale(2, 2);
  bench.g.PathClipToRect(Rect{});
  bench.g.PathTransformRestore();
  // Scaling multiplies the matrix but keeps the translation 10, 20. Clipping sets the clip under
  // the identity and then reinstates the scaled transform; the final restore brings back the saved
  // identity.
  EXPECT_EQ(bench.g.Take(), (std::vector<std::string>{"PathSetTransform 1 0 0 1 10 20", "PathSetTransform 2 0 0 2 10 20",
                                                     "PathSetTransform 1 0 0 1 0 0", "SetClipRect {0,0,0,0}",
                                                     "PathSetTransform 2 0 0 2 10 20", "PathSetTransform 1 0 0 1 0 0"}));
}

TEST(DrawingApiTest, LayersArePixelAligned)
{
  GraphicsBench bench;
  bench.g.SetScreenScale(2.0f);
  bench.g.Take();
  // At scale 2 the area 0.3..10.6 widens to whole device pixels 0..22, which is 0..11 in units.
  bench.g.StartLayer(nullptr, Rect{0.3f, 0.3f, 10.6f, 10.6f});
  EXPECT_EQ(bench.g.LayerDepth(), 1);
  Layer* layer = bench.g.PopLayer();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->Bounds(), (Rect{0, 0, 11, 11}));
  EXPECT_EQ(layer->GetAPIBitmap()->GetWidth(), 22);
  EXPECT_EQ(layer->GetAPIBitmap()->GetHeight(), 22);
  delete layer;
  // The stack is empty again, so a further pop returns null.
  EXPECT_EQ(bench.g.PopLayer(), nullptr);
  EXPECT_EQ(bench.g.calls.back(), "PathClear");
}

TEST(DrawingApiTest, LayerPixelSizesFollowTheAlignedArea)
{
  const struct
  {
    float screenScale;
    Rect area;
    int width, height;
  } cases[] = {
    {1.5f, {0.75f, 0, 4.25f, 1}, 6, 3},
    {2.0f, {0.3f, 0.3f, 10.6f, 10.6f}, 22, 22},
    {3.0f, {0, 0, 1.9f, 0.2f}, 6, 3},
  };
  // Widths follow the area scaled and rounded outwards: 0.75 x 1.5 = 1.125 floors to 1 and 4.25 x
  // 1.5 = 6.375 ceils to 7, giving 6 pixels; 1.9 x 3 = 5.7 ceils to 6.
  for (const auto& c : cases)
  {
    GraphicsBench bench;
    bench.g.SetScreenScale(c.screenScale);
    bench.g.StartLayer(nullptr, c.area);
    std::unique_ptr<Layer> layer(bench.g.PopLayer());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetAPIBitmap()->GetWidth(), c.width) << c.screenScale;
    EXPECT_EQ(layer->GetAPIBitmap()->GetHeight(), c.height) << c.screenScale;
  }
}

TEST(DrawingApiTest, TheLayerStackDoesNotOwnItsLayers)
{
  auto bench = std::make_unique<GraphicsBench>();
  // A layer its user made and has not popped yet when the editor closes stays the user's.
  auto* layer = new Layer(new RecordingBitmap(4, 4, 1.0f, 1.0f, true), nullptr, Rect{}, Rect{0, 0, 4, 4});
  bench->g.PushLayer(layer);
  bench->g.StartLayer(nullptr, Rect{0, 0, 2, 2});
  ASSERT_EQ(bench->g.LayerDepth(), 2);
  std::unique_ptr<Layer> started(bench->g.PopLayer());
  bench.reset();
  // Both bitmaps outlive the editor: the pushed layer's and the started layer's.
  ASSERT_EQ(RecordingBitmap::sLive, 2);
  EXPECT_EQ(layer->GetAPIBitmap()->GetWidth(), 4);
  delete layer;
  started.reset();
  // Deleting each layer releases its bitmap, bringing the live count back to 0.
  EXPECT_EQ(RecordingBitmap::sLive, 0);
}

TEST(DrawingApiTest, ShadowKernels)
{
  // A blur wider than the layer's larger side (the reach) is as wide as the layer.
  const struct
  {
    float blur;
    int reach;
    std::vector<uint8_t> weights;
    int64_t normaliser;
  } cases[] = {{0.0f, 100, {255}, 255},
               {1.0f, 100, {255, 83}, 421},
               {2.0f, 100, {255, 155, 35}, 635},
               {1e7f, 3, {255, 155, 35}, 635},
               {std::numeric_limits<float>::infinity(), 3, {255, 155, 35}, 635},
               {std::numeric_limits<float>::infinity(), 0, {255}, 255}};
  for (const auto& c : cases)
  {
    // The normaliser is the centre weight plus twice each side weight, since the kernel reaches
    // both ways: 255 + 2 x 83 = 421 and 255 + 2 x 155 + 2 x 35 = 635. The reach caps the length,
    // so reach 3 keeps three weights even for an infinite blur and reach 0 keeps only the centre.
    const ShadowKernel kernel = MakeShadowKernel(1.0f, c.blur, c.reach);
    EXPECT_EQ(kernel.weights, c.weights) << c.blur;
    EXPECT_EQ(kernel.length, static_cast<int>(c.weights.size()));
    EXPECT_EQ(kernel.normaliser, c.normaliser);
  }
}

TEST(DrawingApiTest, ShadowBlursOnlyTheLayersOwnPixels)
{
  GraphicsBench bench;
  bench.g.StartLayer(nullptr, Rect{0, 0, 13, 2});
  Layer* layer = bench.g.PopLayer();
  ASSERT_NE(layer, nullptr);
  auto* bitmap = static_cast<RecordingBitmap*>(layer->GetAPIBitmap());
  // Transparent pixels except one opaque column in the middle; the padded
  // columns 13 to 15 of each row are opaque garbage.
  for (int y = 0; y < 2; y++)
    bitmap->pixels[(y * 13 + 6) * 4 + 3] = 255;
  // Apart from a blur of 1 the spec is left at its defaults, giving the kernel {255, 83}.
  ShadowSpec shadow;
  shadow.blurSize = 1.0f;
  bench.g.ApplyShadow(*layer, shadow);
  const std::vector<uint8_t>& mask = bench.g.lastShadowMask;
  // Mask rows are 16 pixels wide rather than 13, 4 bytes each, over 2 rows.
  ASSERT_EQ(mask.size(), static_cast<size_t>(16 * 4 * 2));
  auto alpha = [&](int x, int y) { return mask[(y * 16 + x) * 4 + 3]; };
  // Along the row: 255 x 255 / 421 at the column, 83 x 255 / 421 beside it; the
  // vertical pass over two equal rows then scales by (255 + 83) / 421.
  EXPECT_EQ(alpha(6, 0), (255 * 154 + 83 * 154) / 421);
  EXPECT_EQ(alpha(5, 0), (255 * 50 + 83 * 50) / 421);
  // Column 12 is six columns from the opaque one, beyond the kernel's one-column reach, so it
  // stays clear; alpha(0, 1) checks the far edge of the second row the same way.
  EXPECT_EQ(alpha(12, 0), 0);
  EXPECT_EQ(alpha(0, 1), 0);
  // The popped layer belongs to the test, which must delete it.
  delete layer;
}

TEST(DrawingApiTest, SegmentIntersection)
{
  // Parallel segments have no intersection and give NaN; otherwise the result is the position
  // along the first segment, here x 5 of 0..10, so 0.5.
  EXPECT_TRUE(std::isnan(IGraphics::SegmentIntersection(0, 0, 1, 0, 0, 1, 1, 1)));
  EXPECT_FLOAT_EQ(IGraphics::SegmentIntersection(0, 0, 10, 0, 5, -5, 5, 5), 0.5f);
}

TEST(DrawingApiTest, FontsLoadThroughThePlatformAndTheBackend)
{
  GraphicsBench bench;
  EXPECT_TRUE(bench.g.LoadFontFile("Roboto-Regular", "Roboto-Regular.ttf"));
  // One file load records the platform load, then the backend load, then caching for text entry,
  // in that order.
  EXPECT_EQ(bench.g.Take(), (std::vector<std::string>{"LoadFontFromFileOrResource Roboto-Regular Roboto-Regular.ttf",
                                                     "LoadBackendFont Roboto-Regular",
                                                     "CacheTextEntryFont Roboto-Regular"}));
  // An empty path fails.
  EXPECT_FALSE(bench.g.LoadFontFile("None", ""));
  bench.g.backendFontLoads = false;
  const char bytes[4] = {1, 2, 3, 4};
  // When the backend refuses the bytes, loading fails and no text entry font is cached.
  EXPECT_FALSE(bench.g.LoadFontBytes("Refused", bytes, 4));
  EXPECT_TRUE(bench.g.Matching("CacheTextEntryFont").empty());
}
