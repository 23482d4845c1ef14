/*
 * Tests how the Skia backend sizes its surface and its 40-byte bitmap header plus pixel buffer for
 * the draw and screen scales. They check that drawing is written into that buffer as premultiplied
 * BGRA, and that resizing rebuilds both. They also check that a backend with no surface draws
 * nothing, and that reads outside the canvas, or outside a layer, give transparent pixels.
 */
#include "SkiaTestGraphics.h"

#include "PixelProbe.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace iplug::igraphics;
using namespace iplug::igraphics::test;
using iplug::HeapBuffer;

namespace
{

int32_t ReadLE32(const uint8_t* p)
{
  // The header's fields are little-endian; they are assembled unsigned and then reinterpreted, so
  // a height stored as negative reads back negative.
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                              (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24));
}

} // namespace

TEST(SkiaSurfaceTest, SurfaceSizeAndBitmapHeaderFollowTheScales)
{
  struct Case
  {
    int w, h;
    float drawScale, screenScale;
    int pixelW, pixelH;
    int bytes;
  };
  // The byte counts are 40 header bytes plus 4 per pixel, e.g. 1800 x 1050 x 4 + 40 = 7560040.
  const Case cases[] = {
    {600, 350, 1.5f, 2.0f, 1800, 1050, 7560040},
    {601, 350, 0.75f, 1.0f, 450, 262, 471640}, // 450.75 and 262.5 truncated before the screen scale
    {600, 350, 1.0f, 1.0f, 600, 350, 840040},
    {601, 351, 0.75f, 2.0f, 900, 526, 1893640},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " at " << c.drawScale << " x " << c.screenScale);
    SkiaBench bench(c.w, c.h, c.drawScale, c.screenScale);
    ASSERT_NE(bench.g.GetSurface(), nullptr);
    EXPECT_EQ(bench.g.GetSurface()->width(), c.pixelW);
    EXPECT_EQ(bench.g.GetSurface()->height(), c.pixelH);
    const HeapBuffer& dib = bench.g.GetPixelBuffer();
    ASSERT_EQ(dib.GetSize(), c.bytes);
    const uint8_t* p = dib.Get();
    EXPECT_EQ(ReadLE32(p), 40);
    EXPECT_EQ(ReadLE32(p + 4), c.pixelW);
    // A negative height marks a top-down bitmap.
    EXPECT_EQ(ReadLE32(p + 8), -c.pixelH);
    EXPECT_EQ(p[12] | (p[13] << 8), 1);
    EXPECT_EQ(p[14] | (p[15] << 8), 32);
    for (int i = 16; i < 40; i++)
      EXPECT_EQ(p[i], 0) << "header byte " << i;
    int pw = 0, ph = 0;
    bench.g.GetPresentSize(pw, ph);
    EXPECT_EQ(pw, c.pixelW);
    EXPECT_EQ(ph, c.pixelH);
  }
}

TEST(SkiaSurfaceTest, DrawingLandsInTheBufferAsPremultipliedBGRA)
{
  SkiaBench bench(20, 10, 1.0f, 2.0f);
  bench.g.PathTransformReset();
  bench.g.SetClipRect(Rect{0, 0, 20, 10});
  bench.g.FillRect(Colour{128, 255, 0, 0}, Rect{0, 0, 20, 10});
  // At screen scale 2 a row holds 40 device pixels; this reads device pixel (7, 5) after the
  // 40-byte header.
  const uint8_t* px = bench.g.GetPixelBuffer().Get() + 40 + (5 * 40 + 7) * 4;
  EXPECT_NEAR(px[0], 0, 1);   // B
  EXPECT_NEAR(px[1], 0, 1);   // G
  // 255 scaled by an alpha of 128 gives 128.
  EXPECT_NEAR(px[2], 128, 1); // R premultiplied
  EXPECT_NEAR(px[3], 128, 1); // A
  // GetPixel returns the colour unpremultiplied, so red reads 255 again.
  const Colour c = bench.g.GetPixel(7, 5);
  EXPECT_EQ(c.A, 128);
  EXPECT_EQ(c.R, 255);
  EXPECT_EQ(c.G, 0);
}

TEST(SkiaSurfaceTest, ResizingRebuildsTheSurfaceOverTheSameBuffer)
{
  SkiaBench bench;
  bench.g.Resize(600, 350, 2.0f);
  ASSERT_NE(bench.g.GetSurface(), nullptr);
  // 600 units at scale 2 give 1200 pixels, and 350 give 700.
  EXPECT_EQ(bench.g.GetSurface()->width(), 1200);
  EXPECT_EQ(bench.g.GetPixelBuffer().GetSize(), 1200 * 700 * 4 + 40);
  bench.g.Resize(600, 350, 0.5f);
  EXPECT_EQ(bench.g.GetSurface()->width(), 300);
  EXPECT_EQ(bench.g.GetPixelBuffer().GetSize(), 300 * 175 * 4 + 40);
  EXPECT_EQ(bench.g.GetDrawContext(), bench.g.GetSurface()->getCanvas());
  EXPECT_STREQ(bench.g.GetDrawingApiName(), "SKIA | CPU");
}

TEST(SkiaSurfaceTest, WithoutASurfaceNothingIsDrawnAndPixelsAreTransparent)
{
  // Surfaces too large for their buffer: more bytes than 32 bits count, and
  // 30330 x 17695 pixels, whose bytes fit but whose block cannot grow to them.
  // Each was a working surface first: the failed rebuild leaves no surface and
  // an empty buffer, so nothing is drawn and nothing presented.
  SkiaBench huge(600, 350);
  SkiaBench unreachable(600, 350);
  for (auto* bench : {&huge, &unreachable})
  {
    ASSERT_NE(bench->g.GetSurface(), nullptr);
    // A maximum of 100000 keeps both requested sizes within the editor's limits.
    bench->delegate.SetEditorSizeLimits(300, 100000, 175, 100000);
    bench->g.SetScreenScale(5.0f);
  }
  // At screen scale 5 this gives 100000 x 50000 pixels, or 2e10 bytes.
  huge.g.Resize(20000, 10000, 1.0f);
  unreachable.g.Resize(6066, 3539, 1.0f);
  RecordingDelegate delegate;
  // This one is never opened, so it never has a surface.
  SkiaTestGraphics closed(delegate, 600, 350);
  for (SkiaTestGraphics* g : {&huge.g, &unreachable.g, &closed})
  {
    EXPECT_EQ(g->GetSurface(), nullptr);
    EXPECT_EQ(g->GetDrawContext(), nullptr);
    EXPECT_EQ(g->GetPixelBuffer().GetSize(), 0);
    g->PathTransformReset();
    g->SetClipRect(Rect{0, 0, 600, 350});
    g->FillRect(COLOR_RED, Rect{0, 0, 600, 350});
    g->DrawFastDropShadow(Rect{0, 0, 10, 10}, Rect{});
    g->DrawText(DEFAULT_TEXT, "text", Rect{0, 0, 100, 20});
    EXPECT_EQ(g->GetPixel(1, 1), COLOR_TRANSPARENT);
  }
}

TEST(SkiaSurfaceTest, PixelsOutsideTheCanvasAreTransparent)
{
  SkiaBench bench(10, 10);
  bench.g.PathTransformReset();
  bench.g.SetClipRect(Rect{0, 0, 10, 10});
  bench.g.FillRect(COLOR_BLUE, Rect{0, 0, 10, 10});
  EXPECT_EQ(bench.g.GetPixel(9, 9), COLOR_BLUE);
  // Extreme coordinates are included alongside the near misses.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {10, 0}, {0, 10}, {-100000, 100000}, {INT32_MAX, INT32_MIN}})
    EXPECT_EQ(bench.g.GetPixel(x, y), COLOR_TRANSPARENT) << x << "," << y;

  // Inside a layer the layer's own pixels are read: 4 x 4 here, transparent until drawn.
  bench.g.StartLayer(nullptr, Rect{2, 2, 6, 6});
  // Layer pixels 0 to 1 on each axis map to units 2 to 3.
  bench.g.FillRect(COLOR_RED, Rect{2, 2, 4, 4});
  EXPECT_EQ(bench.g.GetPixel(0, 0), COLOR_RED);
  // Layer pixel (3, 3) is unit (5, 5), which was never filled; (8, 8) lies beyond the 4 x 4 layer.
  EXPECT_EQ(bench.g.GetPixel(3, 3), COLOR_TRANSPARENT);
  EXPECT_EQ(bench.g.GetPixel(8, 8), COLOR_TRANSPARENT);
  // PopLayer hands back the layer, which the test deletes; reads then go to the main surface
  // again.
  delete bench.g.PopLayer();
  EXPECT_EQ(bench.g.GetPixel(8, 8), COLOR_BLUE);
}
