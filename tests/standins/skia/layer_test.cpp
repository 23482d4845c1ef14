// Offscreen layers as the drawing backend uses them: a layer drawn onto the main canvas, its
// pixels read at a padded stride, and a shadow composed from its blurred alpha.
#include "PixelProbe.h"

#include "include/effects/SkGradientShader.h"

#include <gtest/gtest.h>

#include <vector>

using skiatest::Premul;

// Pixels read with rows padded to a multiple of 8 pixels; the padding is left alone.
TEST(Layer, PixelsReadAtAPaddedStride)
{
  sk_sp<SkSurface> layer = SkSurfaces::Raster(SkImageInfo::MakeN32Premul(13, 3));
  ASSERT_TRUE(layer);
  layer->getCanvas()->clear(SK_ColorRED);
  const size_t rowBytes = ((13 + 7) / 8 * 8) * 4;
  EXPECT_EQ(rowBytes, 64u);
  std::vector<uint32_t> bytes(rowBytes / 4 * 3, 0x12345678);
  ASSERT_TRUE(layer->readPixels(SkImageInfo::MakeN32Premul(13, 3), bytes.data(), rowBytes, 0, 0));
  EXPECT_EQ(bytes[0], 0xFFFF0000u);
  EXPECT_EQ(bytes[12], 0xFFFF0000u);
  EXPECT_EQ(bytes[13], 0x12345678u);
  EXPECT_EQ(bytes[16 * 2 + 12], 0xFFFF0000u);
}

// The shadow sequence: the layer's alpha (here unblurred) wrapped as an image, the layer cleared
// and the mask drawn offset, a gradient filled in source-in mode over the whole layer so that it
// shows only where the mask has alpha, then the layer's earlier content drawn over it.
TEST(Layer, ShadowComposedFromTheLayerAlpha)
{
  constexpr int w = 40, h = 30;
  sk_sp<SkSurface> layer = SkSurfaces::Raster(SkImageInfo::MakeN32Premul(w, h));
  ASSERT_TRUE(layer);
  SkCanvas* canvas = layer->getCanvas();
  canvas->save();
  canvas->drawRect(SkRect::MakeLTRB(5, 5, 15, 15), SkPaint(SK_ColorWHITE));

  const size_t rowBytes = ((w + 7) / 8 * 8) * 4;
  std::vector<uint8_t> mask(rowBytes * h);
  ASSERT_TRUE(layer->readPixels(SkImageInfo::MakeN32Premul(w, h), mask.data(), rowBytes, 0, 0));
  sk_sp<SkImage> maskImage =
    SkImages::RasterFromPixmap(SkPixmap(SkImageInfo::MakeN32Premul(w, h), mask.data(), rowBytes), nullptr, nullptr);
  ASSERT_TRUE(maskImage);
  sk_sp<SkImage> foreground = layer->makeImageSnapshot();

  canvas->clear(SK_ColorTRANSPARENT);
  canvas->setMatrix(SkMatrix::I());
  canvas->drawImage(maskImage, 10, 8, SkSamplingOptions());
  const SkPoint pts[2] = {{0, 0}, {40, 0}};
  const SkColor colors[] = {SK_ColorBLACK, SK_ColorBLUE};
  SkPaint shadow;
  shadow.setShader(SkGradientShader::MakeLinear(pts, colors, nullptr, 2, SkTileMode::kClamp));
  shadow.setAlphaf(0.5f);
  shadow.setBlendMode(SkBlendMode::kSrcIn);
  canvas->drawPaint(shadow);
  canvas->drawImage(foreground, 0, 0, SkSamplingOptions());

  SkPixmap pixels;
  ASSERT_TRUE(layer->peekPixels(&pixels));
  skiatest::DumpOnFailure dump(pixels);
  EXPECT_EQ(skiatest::PixelAt(pixels, 10, 10), (Premul{255, 255, 255, 255}));         // foreground
  EXPECT_PRED3(skiatest::Near, skiatest::PixelAt(pixels, 22, 20), (Premul{128, 0, 0, 72}), 2)
    << skiatest::PixelAt(pixels, 22, 20);                                               // shadow only
  EXPECT_EQ(skiatest::PixelAt(pixels, 30, 10), Premul{});                               // neither
  EXPECT_EQ(skiatest::PixelAt(pixels, 2, 25), Premul{});
}
