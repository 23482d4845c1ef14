// Raster surfaces: over a caller's pixels and owned, snapshots, pixel reads and refused sizes.
#include "PixelProbe.h"

#include "include/core/SkBitmap.h"

#include <gtest/gtest.h>

#include <vector>

using skiatest::Premul;

// Drawing lands in the caller's buffer as B, G, R, A bytes with premultiplied alpha.
TEST(Surface, WrappedPixelsReceiveBgraPremultipliedBytes)
{
  constexpr int w = 4, h = 3;
  std::vector<uint8_t> buffer(w * h * 4, 0);
  sk_sp<SkSurface> surface = SkSurfaces::WrapPixels(SkImageInfo::MakeN32Premul(w, h), buffer.data(), w * 4);
  ASSERT_TRUE(surface);
  EXPECT_EQ(surface->width(), w);
  EXPECT_EQ(surface->height(), h);
  surface->getCanvas()->clear(SkColorSetARGB(128, 255, 0, 64));
  const uint8_t expected[4] = {32, 0, 128, 128}; // B = 64 x 128 / 255, G, R = 255 x 128 / 255, A
  for (int i = 0; i < w * h; ++i)
    for (int c = 0; c < 4; ++c)
      ASSERT_EQ(buffer[size_t(i * 4 + c)], expected[c]) << "pixel " << i << " byte " << c;
}

// Rows longer than the pixels (padding) are honoured and the padding is never written.
TEST(Surface, WrappedRowPaddingStaysUntouched)
{
  constexpr int w = 3, h = 2, rowBytes = 20;
  std::vector<uint8_t> buffer(rowBytes * h, 0xAB);
  sk_sp<SkSurface> surface = SkSurfaces::WrapPixels(SkImageInfo::MakeN32Premul(w, h), buffer.data(), rowBytes);
  ASSERT_TRUE(surface);
  surface->getCanvas()->clear(SK_ColorWHITE);
  for (int y = 0; y < h; ++y)
  {
    for (int x = 0; x < w * 4; ++x)
      EXPECT_EQ(buffer[size_t(y * rowBytes + x)], 0xFF);
    for (int x = w * 4; x < rowBytes; ++x)
      EXPECT_EQ(buffer[size_t(y * rowBytes + x)], 0xAB);
  }
}

// Sizes and buffers that cannot make a surface answer null instead of a surface to draw into.
TEST(Surface, UnusableArgumentsGiveNull)
{
  std::vector<uint8_t> buffer(64 * 64 * 4);
  const SkImageInfo good = SkImageInfo::MakeN32Premul(8, 8);
  struct Case
  {
    const char* what;
    SkImageInfo info;
    void* pixels;
    size_t rowBytes;
  };
  const Case cases[] = {
    {"zero width", SkImageInfo::MakeN32Premul(0, 8), buffer.data(), 32},
    {"zero height", SkImageInfo::MakeN32Premul(8, 0), buffer.data(), 32},
    {"negative size", SkImageInfo::MakeN32Premul(-4, 8), buffer.data(), 32},
    {"no buffer", good, nullptr, 32},
    {"rows too short", good, buffer.data(), 28},
    {"rows not whole pixels", good, buffer.data(), 34},
    {"alpha-only format", SkImageInfo::MakeA8(8, 8), buffer.data(), 8},
    {"unpremultiplied", SkImageInfo::Make(8, 8, kN32_SkColorType, kUnpremul_SkAlphaType), buffer.data(), 32},
    {"wider than the rasteriser allows", SkImageInfo::MakeN32Premul(40000, 1), buffer.data(), 160000},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(SkSurfaces::WrapPixels(c.info, c.pixels, c.rowBytes));
  }
  EXPECT_FALSE(SkSurfaces::Raster(SkImageInfo::MakeN32Premul(0, 10)));
  EXPECT_FALSE(SkSurfaces::Raster(SkImageInfo::MakeN32Premul(10, -1)));
  EXPECT_FALSE(SkSurfaces::Raster(SkImageInfo::MakeA8(10, 10)));
  EXPECT_FALSE(SkSurfaces::Raster(SkImageInfo::MakeN32Premul(30000, 30000))); // above 2^31 - 1 bytes
  EXPECT_FALSE(SkSurfaces::Raster(SkImageInfo::MakeN32Premul(32768, 1)));
  EXPECT_FALSE(SkSurfaces::WrapPixels(SkImageInfo::MakeN32Premul(30000, 30000), buffer.data(), 120000));
}

// Owned surfaces reach Skia's limit of 2^31 - 1 pixel bytes: one of 8193 x 8193 pixels (more
// than 2^26) starts transparent and is drawn into to its last pixel.
TEST(Surface, OwnedSurfacesReachSkiasByteLimit)
{
  sk_sp<SkSurface> surface = SkSurfaces::Raster(SkImageInfo::MakeN32Premul(8193, 8193));
  ASSERT_TRUE(surface);
  SkPixmap pixels;
  ASSERT_TRUE(surface->peekPixels(&pixels));
  EXPECT_EQ(skiatest::PixelAt(pixels, 8192, 8192), Premul{});
  surface->getCanvas()->drawRect(SkRect::MakeXYWH(8190, 8190, 3, 3), SkPaint(SK_ColorRED));
  EXPECT_EQ(skiatest::PixelAt(pixels, 8192, 8192), (Premul{255, 255, 0, 0}));
  EXPECT_EQ(skiatest::PixelAt(pixels, 8189, 8192), Premul{});
}

// An owned surface starts transparent; its snapshot keeps the pixels of the moment it was taken.
TEST(Surface, SnapshotIsIndependentOfLaterDrawing)
{
  sk_sp<SkSurface> surface = SkSurfaces::Raster(SkImageInfo::MakeN32Premul(5, 5));
  ASSERT_TRUE(surface);
  SkPixmap pixels;
  ASSERT_TRUE(surface->peekPixels(&pixels));
  EXPECT_EQ(skiatest::PixelAt(pixels, 2, 2), Premul{});
  surface->getCanvas()->clear(SK_ColorRED);
  sk_sp<SkImage> snapshot = surface->makeImageSnapshot();
  surface->getCanvas()->clear(SK_ColorBLUE);
  ASSERT_TRUE(snapshot);
  SkPixmap shot;
  ASSERT_TRUE(snapshot->peekPixels(&shot));
  EXPECT_EQ(skiatest::PixelAt(shot, 2, 2), (Premul{255, 255, 0, 0}));
  EXPECT_EQ(skiatest::PixelAt(pixels, 2, 2), (Premul{255, 0, 0, 255}));
}

// Reads: one pixel unpremultiplied through a bitmap; reads that miss the surface change nothing
// and leave a fresh bitmap transparent; partial reads copy only the overlap.
TEST(Surface, PixelReadsInsideAndOutside)
{
  skiatest::TestRaster raster(6, 4);
  raster.canvas().clear(SkColorSetARGB(128, 200, 100, 50));
  SkBitmap one;
  one.allocPixels(SkImageInfo::MakeN32Premul(1, 1));
  ASSERT_TRUE(raster.canvas().readPixels(one, 3, 2));
  const SkColor c = one.getColor(0, 0);
  EXPECT_EQ(SkColorGetA(c), 128u);
  EXPECT_NEAR(int(SkColorGetR(c)), 200, 1);
  EXPECT_NEAR(int(SkColorGetG(c)), 100, 1);
  EXPECT_NEAR(int(SkColorGetB(c)), 50, 1);

  for (const SkIPoint& outside : {SkIPoint{-1, 0}, SkIPoint{6, 0}, SkIPoint{0, 4}, SkIPoint{100000, -100000},
                                  SkIPoint{INT32_MAX, INT32_MAX}, SkIPoint{INT32_MIN, INT32_MIN}})
  {
    SkBitmap fresh;
    fresh.allocPixels(SkImageInfo::MakeN32Premul(1, 1));
    EXPECT_FALSE(raster.canvas().readPixels(fresh, outside.fX, outside.fY));
    EXPECT_EQ(fresh.getColor(0, 0), SK_ColorTRANSPARENT);
  }

  uint32_t block[4] = {0x11111111, 0x11111111, 0x11111111, 0x11111111};
  EXPECT_TRUE(raster.surface().readPixels(SkImageInfo::MakeN32Premul(2, 2), block, 8, 5, 3));
  EXPECT_NE(block[0], 0x11111111u);
  EXPECT_EQ(block[1], 0x11111111u);
  EXPECT_EQ(block[2], 0x11111111u);
  EXPECT_EQ(block[3], 0x11111111u);
}
