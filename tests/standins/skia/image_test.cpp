// Images: PNG and JPEG decoding, damaged data, wrapping pixels, and drawing with sampling,
// alpha and blend modes.
#include "PixelProbe.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <jpeglib.h>
#include <vector>

using skiatest::Premul;

namespace {

// A w x h image of unpremultiplied RGBA colours, PNG-encoded.
std::vector<uint8_t> pngOf(int w, int h, const std::vector<SkColor>& colors)
{
  std::vector<uint32_t> pixels(colors.begin(), colors.end());
  const SkImageInfo info = SkImageInfo::Make(w, h, kBGRA_8888_SkColorType, kUnpremul_SkAlphaType);
  return skiatest::EncodePng(SkPixmap(info, pixels.data(), info.minRowBytes()));
}

// A w x h JPEG of one colour (RGB bytes), at the best quality.
std::vector<uint8_t> jpegOf(int w, int h, uint8_t r, uint8_t g, uint8_t b, bool grey)
{
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&cinfo, &out, &size);
  cinfo.image_width = JDIMENSION(w);
  cinfo.image_height = JDIMENSION(h);
  cinfo.input_components = grey ? 1 : 3;
  cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 100, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<uint8_t> row;
  for (int x = 0; x < w; ++x)
    grey ? row.push_back(r) : (row.push_back(r), row.push_back(g), row.push_back(b));
  while (cinfo.next_scanline < cinfo.image_height)
  {
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::vector<uint8_t> bytes(out, out + size);
  jpeg_destroy_compress(&cinfo);
  std::free(out);
  return bytes;
}

sk_sp<SkImage> decode(const std::vector<uint8_t>& bytes)
{
  return SkImages::DeferredFromEncodedData(SkData::MakeWithCopy(bytes.data(), bytes.size()));
}

} // namespace

// PNG pixels come out premultiplied in the native layout; an opaque PNG is marked opaque.
TEST(Image, DecodesPng)
{
  sk_sp<SkImage> image = decode(pngOf(2, 1, {SkColorSetARGB(128, 255, 128, 0), SkColorSetARGB(255, 10, 20, 30)}));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width(), 2);
  EXPECT_EQ(image->height(), 1);
  EXPECT_EQ(image->alphaType(), kPremul_SkAlphaType);
  SkPixmap pixels;
  ASSERT_TRUE(image->peekPixels(&pixels));
  EXPECT_EQ(pixels.colorType(), kN32_SkColorType);
  EXPECT_EQ(skiatest::PixelAt(pixels, 0, 0), (Premul{128, 128, 64, 0}));
  EXPECT_EQ(skiatest::PixelAt(pixels, 1, 0), (Premul{255, 10, 20, 30}));
  sk_sp<SkImage> opaque = decode(pngOf(1, 1, {SK_ColorGREEN}));
  ASSERT_TRUE(opaque);
  EXPECT_EQ(opaque->alphaType(), kOpaque_SkAlphaType);
}

// Decoded images are lazily generated, as Skia's are; their raster version is another image of
// the same pixels, whose own raster version is itself.
TEST(Image, DecodedImagesAreLazyUntilMadeRaster)
{
  sk_sp<SkImage> lazy = decode(pngOf(2, 1, {SK_ColorRED, SK_ColorBLUE}));
  ASSERT_TRUE(lazy);
  EXPECT_TRUE(lazy->isLazyGenerated());
  sk_sp<SkImage> raster = lazy->makeRasterImage();
  ASSERT_TRUE(raster);
  EXPECT_NE(raster, lazy);
  EXPECT_FALSE(raster->isLazyGenerated());
  EXPECT_EQ(raster->makeRasterImage(), raster);
  lazy.reset();
  SkPixmap pixels;
  ASSERT_TRUE(raster->peekPixels(&pixels));
  EXPECT_EQ(raster->width(), 2);
  EXPECT_EQ(skiatest::PixelAt(pixels, 0, 0), (Premul{255, 255, 0, 0}));
  EXPECT_EQ(skiatest::PixelAt(pixels, 1, 0), (Premul{255, 0, 0, 255}));
  auto surface = SkSurfaces::Raster(SkImageInfo::MakeN32Premul(2, 1));
  ASSERT_TRUE(surface);
  surface->getCanvas()->drawImage(raster, 0, 0, SkSamplingOptions());
  SkPixmap drawn;
  ASSERT_TRUE(surface->peekPixels(&drawn));
  EXPECT_EQ(skiatest::PixelAt(drawn, 1, 0), (Premul{255, 0, 0, 255}));
}

// Colour and grey JPEGs decode opaque, within the codec's rounding.
TEST(Image, DecodesJpeg)
{
  for (bool grey : {false, true})
  {
    SCOPED_TRACE(grey ? "grey" : "colour");
    sk_sp<SkImage> image = decode(jpegOf(16, 8, 200, grey ? 200 : 100, grey ? 200 : 50, grey));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 16);
    EXPECT_EQ(image->height(), 8);
    EXPECT_EQ(image->alphaType(), kOpaque_SkAlphaType);
    SkPixmap pixels;
    ASSERT_TRUE(image->peekPixels(&pixels));
    const Premul expected = grey ? Premul{255, 200, 200, 200} : Premul{255, 200, 100, 50};
    EXPECT_PRED3(skiatest::Near, skiatest::PixelAt(pixels, 7, 3), expected, 3) << skiatest::PixelAt(pixels, 7, 3);
  }
}

// Data that is no image, or a damaged or truncated image, decodes to null, never reading past
// its end.
TEST(Image, DamagedDataGivesNull)
{
  EXPECT_FALSE(SkImages::DeferredFromEncodedData(nullptr));
  EXPECT_FALSE(SkData::MakeFromFileName("/nonexistent/background.png"));
  EXPECT_FALSE(decode({}));
  EXPECT_FALSE(decode({'G', 'I', 'F', '8', '9', 'a', 0, 0}));
  std::vector<uint8_t> png = pngOf(8, 8, std::vector<SkColor>(64, SK_ColorRED));
  std::vector<uint8_t> corrupt = png;
  corrupt[20] ^= 0xFF; // inside the header chunk: its checksum fails
  EXPECT_FALSE(decode(corrupt));
  // Cut anywhere before the end chunk (the last 12 bytes), the pixels are incomplete.
  for (size_t n = 0; n < png.size() - 12; n += 3)
    EXPECT_FALSE(decode(std::vector<uint8_t>(png.begin(), png.begin() + long(n)))) << n;
  // Cut anywhere, down to the last byte of its end marker, a JPEG is incomplete too.
  const std::vector<uint8_t> jpeg = jpegOf(16, 16, 1, 2, 3, false);
  ASSERT_TRUE(decode(jpeg));
  for (size_t n = 0; n < jpeg.size(); n += 7)
    EXPECT_FALSE(decode(std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + long(n)))) << n;
  EXPECT_FALSE(decode(std::vector<uint8_t>(jpeg.begin(), jpeg.end() - 1)));
  // A header claiming a huge image is refused before any allocation of that size.
  std::vector<uint8_t> huge = pngOf(1, 1, {SK_ColorRED});
  huge[16] = 0x7F; // width 0x7F000001
  EXPECT_FALSE(decode(huge));
}

// An image over the caller's pixels without a copy: the release procedure runs when it goes;
// pixels in an unsupported format make no image.
TEST(Image, WrapsPixelsWithoutCopying)
{
  uint32_t pixels[4] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0x80000000};
  int released = 0;
  {
    sk_sp<SkImage> image = SkImages::RasterFromPixmap(
      SkPixmap(SkImageInfo::MakeN32Premul(2, 2), pixels, 8), [](const void*, void* count) { ++*static_cast<int*>(count); },
      &released);
    ASSERT_TRUE(image);
    SkPixmap view;
    ASSERT_TRUE(image->peekPixels(&view));
    EXPECT_EQ(view.addr(), pixels);
  }
  EXPECT_EQ(released, 1);
  EXPECT_FALSE(SkImages::RasterFromPixmap(SkPixmap(SkImageInfo::MakeA8(2, 2), pixels, 2), nullptr, nullptr));
  EXPECT_FALSE(SkImages::RasterFromData(SkImageInfo::MakeN32Premul(2, 2), SkData::MakeWithCopy(pixels, 15), 8));
  EXPECT_TRUE(SkImages::RasterFromData(SkImageInfo::MakeN32Premul(2, 2), SkData::MakeWithCopy(pixels, 16), 8));
}

// Drawing: nearest sampling keeps blocks; linear sampling blends between pixel centres and keeps
// the edge pixels solid; the paint's alpha and mode apply within the image's rectangle.
TEST(Image, DrawsWithSamplingAlphaAndModes)
{
  uint32_t pixels[2] = {0xFFFF0000, 0xFF0000FF}; // red, blue
  sk_sp<SkImage> image =
    SkImages::RasterFromPixmapCopy(SkPixmap(SkImageInfo::MakeN32Premul(2, 1), pixels, 8));
  ASSERT_TRUE(image);

  skiatest::TestRaster nearest(40, 20);
  nearest.canvas().scale(10, 10);
  nearest.canvas().drawImage(image, 1, 0, SkSamplingOptions(SkFilterMode::kNearest));
  EXPECT_EQ(nearest.at(19, 5), (Premul{255, 255, 0, 0}));
  EXPECT_EQ(nearest.at(20, 5), (Premul{255, 0, 0, 255}));
  EXPECT_EQ(nearest.at(9, 5), Premul{});
  EXPECT_EQ(nearest.at(30, 5), Premul{});

  skiatest::TestRaster linear(40, 20, "linear");
  linear.canvas().scale(10, 10);
  linear.canvas().drawImage(image, 1, 0, SkSamplingOptions(SkFilterMode::kLinear, SkMipmapMode::kNone));
  EXPECT_PRED3(skiatest::Near, linear.at(20, 5), (Premul{255, 115, 0, 140}), 3) << linear.at(20, 5);
  EXPECT_EQ(linear.at(10, 5), (Premul{255, 255, 0, 0}));
  EXPECT_EQ(linear.at(29, 5), (Premul{255, 0, 0, 255}));

  skiatest::TestRaster blended(40, 20, "blended");
  blended.canvas().clear(SK_ColorGREEN);
  SkPaint paint;
  paint.setAlphaf(0.5f);
  paint.setBlendMode(SkBlendMode::kSrcIn);
  blended.canvas().scale(10, 10);
  blended.canvas().drawImage(image, 1, 0, SkSamplingOptions(), &paint);
  EXPECT_PRED3(skiatest::Near, blended.at(15, 5), (Premul{128, 128, 0, 0}), 1) << blended.at(15, 5);
  EXPECT_EQ(blended.at(5, 5), (Premul{255, 0, 255, 0}));
  paint.setBlendMode(SkBlendMode::kSrcOver);
  blended.canvas().drawImage(image, 0, 0, SkSamplingOptions(), &paint);
  EXPECT_PRED3(skiatest::Near, blended.at(5, 5), (Premul{255, 128, 127, 0}), 1) << blended.at(5, 5);
  paint.setBlendMode(SkBlendMode::kSrc);
  blended.canvas().drawImage(image, 2, 0, SkSamplingOptions(), &paint);
  EXPECT_PRED3(skiatest::Near, blended.at(25, 5), (Premul{128, 128, 0, 0}), 1) << blended.at(25, 5);
}

// A part of an image drawn into a rectangle: with the strict constraint the filter never reads
// the pixels beside the part; the fast one may. Parts beyond the image draw only what is inside.
TEST(Image, DrawsAPartIntoARectangle)
{
  uint32_t pixels[4] = {0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF}; // red, red, blue, blue
  sk_sp<SkImage> image = SkImages::RasterFromPixmapCopy(SkPixmap(SkImageInfo::MakeN32Premul(4, 1), pixels, 16));
  ASSERT_TRUE(image);
  const SkSamplingOptions linear(SkFilterMode::kLinear, SkMipmapMode::kNone);
  const SkRect reds = SkRect::MakeWH(2, 1);
  const SkRect dst = SkRect::MakeXYWH(10, 0, 20, 10);

  skiatest::TestRaster strict(40, 10, "strict");
  strict.canvas().drawImageRect(image, reds, dst, linear, nullptr, SkCanvas::kStrict_SrcRectConstraint);
  EXPECT_EQ(strict.at(10, 5), (Premul{255, 255, 0, 0}));
  EXPECT_EQ(strict.at(29, 5), (Premul{255, 255, 0, 0}));
  EXPECT_EQ(strict.at(9, 5), Premul{});
  EXPECT_EQ(strict.at(30, 5), Premul{});

  skiatest::TestRaster fast(40, 10, "fast");
  fast.canvas().drawImageRect(image, reds, dst, linear, nullptr, SkCanvas::kFast_SrcRectConstraint);
  EXPECT_EQ(fast.at(10, 5), (Premul{255, 255, 0, 0}));
  EXPECT_GT(fast.at(29, 5).b, 0) << fast.at(29, 5);
  EXPECT_EQ(fast.at(30, 5), Premul{});

  // Pixels 2 to 6 of a 4-pixel image, 5 units each: only its pixels 2 and 3 (blue) are drawn.
  skiatest::TestRaster beyond(40, 10, "beyond");
  beyond.canvas().drawImageRect(image, SkRect::MakeXYWH(2, 0, 4, 1), SkRect::MakeXYWH(0, 0, 20, 10),
                                SkSamplingOptions(SkFilterMode::kNearest), nullptr,
                                SkCanvas::kStrict_SrcRectConstraint);
  EXPECT_EQ(beyond.at(0, 5), (Premul{255, 0, 0, 255}));
  EXPECT_EQ(beyond.at(9, 5), (Premul{255, 0, 0, 255}));
  EXPECT_EQ(beyond.at(10, 5), Premul{});
}

// A surface draws onto another canvas as an image; drawn onto its own canvas it reads a copy.
TEST(Image, SurfacesDrawLikeImages)
{
  sk_sp<SkSurface> layer = SkSurfaces::Raster(SkImageInfo::MakeN32Premul(4, 4));
  ASSERT_TRUE(layer);
  layer->getCanvas()->clear(SK_ColorRED);
  skiatest::TestRaster raster(10, 10);
  layer->draw(&raster.canvas(), 3, 3, SkSamplingOptions(), nullptr);
  EXPECT_EQ(raster.at(3, 3), (Premul{255, 255, 0, 0}));
  EXPECT_EQ(raster.at(6, 6), (Premul{255, 255, 0, 0}));
  EXPECT_EQ(raster.at(7, 7), Premul{});
  layer->getCanvas()->clear(SK_ColorTRANSPARENT);
  layer->getCanvas()->drawRect(SkRect::MakeWH(1, 1), SkPaint(SK_ColorBLUE));
  layer->draw(layer->getCanvas(), 2, 2, SkSamplingOptions(), nullptr);
  SkPixmap pixels;
  ASSERT_TRUE(layer->peekPixels(&pixels));
  EXPECT_EQ(skiatest::PixelAt(pixels, 2, 2), (Premul{255, 0, 0, 255}));
  EXPECT_EQ(skiatest::PixelAt(pixels, 3, 3), Premul{});
}

// The failure-picture helper writes a PNG that decodes to the drawing, unpremultiplied and back.
TEST(Image, PngDumpRoundTrips)
{
  skiatest::TestRaster raster(6, 4);
  raster.canvas().clear(SkColorSetARGB(128, 255, 0, 0));
  raster.canvas().drawRect(SkRect::MakeLTRB(0, 0, 3, 4), SkPaint(SK_ColorBLUE));
  const std::string path = (std::filesystem::path(skiatest::OutputFolder()) / "skia-png-dump-round-trip.png").string();
  ASSERT_TRUE(skiatest::WritePng(path, raster.pixels()));
  sk_sp<SkImage> image = SkImages::DeferredFromEncodedData(SkData::MakeFromFileName(path.c_str()));
  std::filesystem::remove(path);
  ASSERT_TRUE(image);
  SkPixmap pixels;
  ASSERT_TRUE(image->peekPixels(&pixels));
  EXPECT_EQ(skiatest::PixelAt(pixels, 1, 1), raster.at(1, 1));
  EXPECT_EQ(skiatest::PixelAt(pixels, 5, 3), raster.at(5, 3));
}
