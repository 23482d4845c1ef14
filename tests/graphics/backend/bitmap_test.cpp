/*
 * Checks how the Skia backend decodes, scales, blends and composes bitmaps and layers by drawing
 * into a raster surface and reading its premultiplied pixels back. Most tests build a BitmapBench,
 * encode a PNG with CoordinatePng so that each pixel's colour gives the position it came from,
 * load it through the graphics object and wrap the result with Ref before calling DrawBitmap.
 * Layer tests call StartLayer, draw, call PopLayer and reset the clip, then read or shadow the
 * layer before drawing it back onto the surface. Expected values are worked out from the
 * coordinate colours, the draw scale and the blend weight.
 */
#include "SkiaTestGraphics.h"

#include "PixelProbe.h"

#include "include/core/SkCanvas.h"
#include "include/core/SkSurface.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace iplug::igraphics;
using namespace iplug::igraphics::test;
using iplug::HeapBuffer;
using skiatest::Premul;

namespace
{

// A Skia bench whose transform and clip cover the whole surface, so each test draws in plain units
// from the top-left with no clip left over from an earlier drawing.
struct BitmapBench : SkiaBench
{
  // Defaults give a 120 x 120 unit surface at draw scale 1.
  BitmapBench(int w = 120, int h = 120, float drawScale = 1.0f)
    : SkiaBench(w, h, drawScale), pixels(g.Pixels()), dump(pixels)
  {
    g.PathTransformReset();
    g.SetClipRect(Rect{0, 0, static_cast<float>(w), static_cast<float>(h)});
  }
  // Reads the stored premultiplied pixel at surface pixel coordinates, which equal units only when
  // the draw scale is 1.
  Premul At(int x, int y) const { return skiatest::PixelAt(pixels, x, y); }

  // Declared before dump because members are initialised in declaration order and dump is built
  // from pixels.
  SkPixmap pixels;
  skiatest::DumpOnFailure dump;
};

// PNG bytes of an opaque image whose pixel (x, y) has red x / 2 and green y / 2.
std::vector<uint8_t> CoordinatePng(int w, int h)
{
  // Row-major buffer of w * h packed colours; the sizes are widened to size_t before they are
  // multiplied.
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  // Red x / 2 and green y / 2 stay within 0..255 for sides up to 511 pixels, reaching 199 for the
  // 400-pixel image below; at alpha 255 premultiplication leaves them unchanged, so a pixel read
  // back gives its source coordinates directly.
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++)
      pixels[static_cast<size_t>(y) * w + x] = SkPreMultiplyColor(SkColorSetARGB(255, x / 2, y / 2, 0));
  // Rows are w * 4 bytes with no padding, matching the 32-bit premultiplied layout of the buffer.
  const SkPixmap pixmap(SkImageInfo::MakeN32Premul(w, h), pixels.data(), static_cast<size_t>(w) * 4);
  return skiatest::EncodePng(pixmap);
}

// Wraps a backend bitmap as a one-frame reference; unitsW and unitsH are the size in drawing
// units, which DrawBitmap uses together with the bitmap's scale to map bitmap pixels onto the
// destination.
BitmapRef Ref(APIBitmap* bitmap, int unitsW, int unitsH)
{
  BitmapRef ref;
  ref.bitmap = bitmap;
  ref.width = unitsW;
  ref.height = unitsH;
  ref.nFrames = 1;
  ref.name.Set("test");
  return ref;
}

} // namespace

TEST(SkiaBitmapTest, ScaleAndSourceOffsetPickTheBitmapPixels)
{
  const std::vector<uint8_t> png = CoordinatePng(400, 400);
  BitmapBench bench;
  // Scale 2 declares the 400-pixel image as 200 units wide, while its draw scale stays 1.
  std::unique_ptr<APIBitmap> bitmap(
    bench.g.CreateBitmapFromMemory("coords", png.data(), static_cast<int>(png.size()), 2));
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->GetWidth(), 400);
  EXPECT_EQ(bitmap->GetScale(), 2.0f);
  EXPECT_EQ(bitmap->GetDrawScale(), 1.0f);

  // A bitmap of scale 2 into a 100 x 100 destination: 200 x 200 bitmap pixels, unit u showing pixel 2u.
  bench.g.DrawBitmap(Ref(bitmap.get(), 200, 200), Rect{10, 10, 110, 110}, 0, 0);
  // Unit u shows bitmap pixel 2u, whose red and green are 2u / 2 = u; u = 40 lands on surface
  // pixel 50, which should read {255, 40, 40, 0} within 1.
  for (int u : {5, 40, 90})
    EXPECT_TRUE(skiatest::Near(bench.At(10 + u, 10 + u), Premul{255, u, u, 0}, 1)) << u << " " << bench.At(10 + u, 10 + u);
  // Surface pixels outside Rect{10, 10, 110, 110} stay empty.
  EXPECT_EQ(bench.At(5, 50), (Premul{})); // clipped to the destination
  EXPECT_EQ(bench.At(50, 115), (Premul{}));

  // Source x 10 shifts the view by 10 units, 20 bitmap pixels; source y 30 by 60.
  bench.g.DrawBitmap(Ref(bitmap.get(), 200, 200), Rect{10, 10, 110, 110}, 10, 30);
  // For u = 5 the visible bitmap pixel is (2 * 5 + 20, 2 * 5 + 60) = (30, 70), giving red 15 and
  // green 35.
  for (int u : {5, 40})
    EXPECT_TRUE(skiatest::Near(bench.At(10 + u, 10 + u), Premul{255, u + 10, u + 30, 0}, 1)) << bench.At(10 + u, 10 + u);
}

TEST(SkiaBitmapTest, BlendWeightScalesTheBitmapAlpha)
{
  const std::vector<uint8_t> png = CoordinatePng(40, 40);
  BitmapBench bench;
  std::unique_ptr<APIBitmap> bitmap(bench.g.CreateBitmapFromMemory("c", png.data(), static_cast<int>(png.size()), 1));
  ASSERT_NE(bitmap, nullptr);
  // Default blend at weight 0.5, so the bitmap's alpha of 255 becomes 127.5 truncated to 127.
  const BlendSpec half{kBlendDefault, 0.5f};
  bench.g.DrawBitmap(Ref(bitmap.get(), 40, 40), Rect{0, 0, 40, 40}, 0, 0, &half);
  // Pixel (20, 20) is {255, 10, 10, 0}; at alpha 127 / 255 its premultiplied red is 5.
  EXPECT_TRUE(skiatest::Near(bench.At(20, 20), Premul{127, 5, 5, 0}, 1)) << bench.At(20, 20);
}

TEST(SkiaBitmapTest, UnreadableImagesAndMissingBitmapsGiveNothing)
{
  BitmapBench bench;
  // Bytes the decoder cannot read: creation must give null rather than an empty bitmap.
  const uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(bench.g.CreateBitmapFromMemory("junk", junk, sizeof(junk), 1), nullptr);
  // A null pointer with a non-zero size and a real buffer with size 0 must both be refused.
  EXPECT_EQ(bench.g.CreateBitmapFromMemory("none", nullptr, 10, 1), nullptr);
  EXPECT_EQ(bench.g.CreateBitmapFromMemory("empty", junk, 0, 1), nullptr);
  // A missing absolute path and a missing embedded resource both give null.
  EXPECT_EQ(bench.g.CreateBitmapFromLocation("/nonexistent/image.png", 1, kAbsolutePath, "png"), nullptr);
  EXPECT_EQ(bench.g.CreateBitmapFromLocation("VN_NONE.PNG", 1, kWinBinary, "png"), nullptr);
  // A default BitmapRef carries no bitmap, and drawing it leaves the surface untouched.
  bench.g.DrawBitmap(BitmapRef{}, Rect{0, 0, 50, 50}, 0, 0);
  EXPECT_EQ(bench.At(10, 10), (Premul{}));
}

TEST(SkiaBitmapTest, ImagesLoadFromFiles)
{
  const std::vector<uint8_t> png = CoordinatePng(8, 6);
  const std::string path = skiatest::OutputFolder() + "/skia_backend_image.png";
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);
  }
  BitmapBench bench;
  std::unique_ptr<APIBitmap> bitmap(bench.g.CreateBitmapFromLocation(path.c_str(), 1, kAbsolutePath, "png"));
  // The file is removed before the null check so that it does not stay behind when loading fails
  // and the ASSERT below ends the test.
  std::remove(path.c_str());
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(bitmap->GetWidth(), 8);
  EXPECT_EQ(bitmap->GetHeight(), 6);
}

TEST(SkiaBitmapTest, ImagesAreDecodedWhenTheyAreCreated)
{
  const std::vector<uint8_t> png = CoordinatePng(8, 6);
  const std::string path = skiatest::OutputFolder() + "/skia_backend_decoded.png";
  {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(png.data(), 1, png.size(), f);
    std::fclose(f);
  }
  BitmapBench bench;
  std::unique_ptr<APIBitmap> fromFile(bench.g.CreateBitmapFromLocation(path.c_str(), 1, kAbsolutePath, "png"));
  std::remove(path.c_str());
  std::unique_ptr<APIBitmap> fromMemory(
    bench.g.CreateBitmapFromMemory("coords.png", png.data(), static_cast<int>(png.size()), 1));
  for (const APIBitmap* bitmap : {fromFile.get(), fromMemory.get()})
  {
    ASSERT_NE(bitmap, nullptr);
    // The backend bitmap's storage holds the SkImage; the cast relies on the Skia graphics object
    // having created both bitmaps.
    const sk_sp<SkImage>& image = static_cast<const IGraphicsSkia::Bitmap*>(bitmap)->GetStorage().image;
    ASSERT_NE(image, nullptr);
    // A lazily generated image would be decoded only when first drawn; these must already hold
    // their pixels, and peekPixels succeeds only for images whose pixels are in memory.
    EXPECT_FALSE(image->isLazyGenerated());
    SkPixmap pixels;
    ASSERT_TRUE(image->peekPixels(&pixels));
    // Pixel (6, 4) has red 6 / 2 = 3 and green 4 / 2 = 2, so both sources decode to the same
    // colours.
    EXPECT_EQ(skiatest::PixelAt(pixels, 6, 4), (Premul{255, 3, 2, 0}));
  }
}

TEST(SkiaBitmapTest, ExtensionsContainingPngOrJpegAreSupported)
{
  BitmapBench bench;
  // Each case pairs an extension with whether it is accepted: png, jpg and jpeg in any letter case
  // and anywhere in the text are accepted, while other formats, empty text and null are refused.
  const std::pair<const char*, bool> cases[] = {
    {"PNG", true}, {"Jpeg", true}, {"jpg", true}, {"image.png", true}, {"gif", false}, {"bmp", false},
    {"svg", false}, {"", false}, {nullptr, false},
    // The lower-cased copy holds 31 characters: what follows them is not read.
    {"0123456789012345678901234567png", true}, {"01234567890123456789012345678901png", false},
  };
  for (const auto& [ext, supported] : cases)
    EXPECT_EQ(bench.g.IsBitmapExtensionSupported(ext), supported) << (ext ? ext : "(null)");
  // With 100000 leading characters the png ending lies far beyond the 31 characters that are
  // copied, so it is never seen.
  std::string longText(100000, 'x');
  EXPECT_FALSE(bench.g.IsBitmapExtensionSupported((longText + "png").c_str()));
}

TEST(SkiaBitmapTest, LayerRowsArePaddedToEightPixels)
{
  // Layer rows round the width up to a multiple of 8 pixels of 4 bytes each: 13 becomes 16 (64
  // bytes), 1 and 8 become 8 (32 bytes), and 17 becomes 24 (96 bytes).
  for (const auto& [width, rowBytes] : {std::pair{13, 64}, {8, 32}, {1, 32}, {17, 96}})
  {
    BitmapBench bench;
    std::unique_ptr<APIBitmap> bitmap(bench.g.CreateLayerBitmap(width, 3, 1.0f, 1.0));
    ASSERT_NE(bitmap, nullptr);
    // The raw bitmap is released from the unique_ptr and handed to the Layer, whose bounds cover
    // width x 3 units.
    Layer layer(bitmap.release(), nullptr, Rect{}, Rect{0, 0, static_cast<float>(width), 3});
    HeapBuffer data;
    bench.g.GetLayerPixels(layer, data);
    EXPECT_EQ(data.GetSize(), rowBytes * 3) << "width " << width;
  }
  BitmapBench bench;
  // Layer pixels keep alpha in byte 3 of each 4-byte pixel, and their rows run from top to bottom.
  EXPECT_EQ(bench.g.AlphaByteOffset(), 3);
  EXPECT_FALSE(bench.g.LayerRowsFlipped());
  EXPECT_EQ(bench.g.CreateLayerBitmap(0, 10, 1.0f, 1.0), nullptr);
}

TEST(SkiaBitmapTest, LayersDrawOffscreenAndComposeWithTheirShadow)
{
  // At draw scale 2 each unit covers 2 x 2 surface pixels, so unit n starts at surface pixel 2n.
  BitmapBench bench(120, 120, 2.0f);
  bench.g.StartLayer(nullptr, Rect{20, 20, 60, 60});
  ASSERT_EQ(bench.g.LayerDepth(), 1);
  bench.g.FillRect(COLOR_RED, Rect{30, 30, 40, 40});
  // Surface pixel 70 is unit 35, inside the red square, yet it stays empty while the layer is
  // open.
  EXPECT_EQ(bench.At(70, 70), (Premul{})); // nothing reaches the main surface yet
  std::unique_ptr<Layer> layer(bench.g.PopLayer());
  ASSERT_NE(layer, nullptr);
  // The clip is set to the whole surface again before the popped layer is drawn onto it.
  bench.g.SetClipRect(Rect{0, 0, 120, 120});

  // The layer's pixels: units 30..40 relative to its left and top 20, at scale 2.
  HeapBuffer data;
  bench.g.GetLayerPixels(*layer, data);
  // A 40-unit layer at scale 2 is 80 pixels wide, already a multiple of 8, so each row is 80 * 4 =
  // 320 bytes.
  const int stride = (80 + 7) / 8 * 8 * 4;
  ASSERT_EQ(data.GetSize(), stride * 80);
  // Layer pixel (30, 30) is 15 units from the layer's corner, absolute unit 35, inside the red
  // square; byte 3 is its alpha and byte 2 its red.
  const uint8_t* inside = data.Get() + 30 * stride + 30 * 4;
  EXPECT_EQ(inside[3], 255);
  EXPECT_EQ(inside[2], 255);
  // Layer pixel (10, 10) is absolute unit 25, outside the square, so its alpha is 0.
  EXPECT_EQ(data.Get()[10 * stride + 10 * 4 + 3], 0);

  ShadowSpec shadow;
  shadow.pattern = Pattern(COLOR_BLUE);
  shadow.blurSize = 0.0f;
  shadow.xOffset = 10.0f;
  shadow.yOffset = 0.0f;
  shadow.opacity = 0.5f;
  // With no blur the shadow is the layer's shape in blue, moved 10 units right at half opacity,
  // and the foreground is drawn over it.
  bench.g.ApplyShadow(*layer, shadow);
  const BitmapRef ref = Ref(layer->GetAPIBitmap(), 40, 40);
  bench.g.DrawBitmap(ref, layer->Bounds(), 0, 0);
  // The foreground stays at units 30..40, the shadow is 10 units to the right at half opacity.
  EXPECT_EQ(bench.At(70, 70), (Premul{255, 255, 0, 0}));
  // Surface pixel 90 is unit 45, inside the shadow square at units 40..50 but right of the red
  // one, so only the half-opaque blue shows.
  EXPECT_TRUE(skiatest::Near(bench.At(90, 70), Premul{127, 0, 0, 127}, 2)) << bench.At(90, 70);
  // Pixel (70, 90) is unit y 45, below both the square and its shadow, which have no vertical
  // offset.
  EXPECT_EQ(bench.At(70, 90), (Premul{}));
}

TEST(SkiaBitmapTest, ShadowWithoutForegroundReplacesTheLayer)
{
  BitmapBench bench(120, 120, 2.0f);
  bench.g.StartLayer(nullptr, Rect{20, 20, 60, 60});
  bench.g.FillRect(COLOR_RED, Rect{30, 30, 40, 40});
  std::unique_ptr<Layer> layer(bench.g.PopLayer());
  ASSERT_NE(layer, nullptr);
  bench.g.SetClipRect(Rect{0, 0, 120, 120});
  ShadowSpec shadow;
  shadow.pattern = Pattern(COLOR_BLUE);
  shadow.xOffset = 10.0f;
  shadow.opacity = 0.5f;
  // With drawForeground false the layer is left holding only the shadow.
  shadow.drawForeground = false;
  bench.g.ApplyShadow(*layer, shadow);
  bench.g.DrawBitmap(Ref(layer->GetAPIBitmap(), 40, 40), layer->Bounds(), 0, 0);
  // Only the shadow: where the red square was is empty, 10 units right is half-opaque blue.
  EXPECT_EQ(bench.At(65, 70), (Premul{}));
  EXPECT_TRUE(skiatest::Near(bench.At(90, 70), Premul{127, 0, 0, 127}, 2)) << bench.At(90, 70);
  EXPECT_EQ(bench.At(70, 90), (Premul{}));
}

TEST(SkiaBitmapTest, ShadowBlursWiderThanTheLayerSpreadOverIt)
{
  // However large the blur, the kernel is no wider than the layer: an infinite
  // blur and one of 1e7 units give the same faint shadow over the whole layer.
  std::vector<Premul> seen;
  // Both 1e7 and infinity exceed the 40-unit layer, so both are limited to the same kernel.
  for (float blur : {1e7f, std::numeric_limits<float>::infinity()})
  {
    BitmapBench bench;
    bench.g.StartLayer(nullptr, Rect{20, 20, 60, 60});
    bench.g.FillRect(COLOR_RED, Rect{30, 30, 50, 50});
    std::unique_ptr<Layer> layer(bench.g.PopLayer());
    ASSERT_NE(layer, nullptr);
    bench.g.SetClipRect(Rect{0, 0, 120, 120});
    ShadowSpec shadow;
    shadow.pattern = Pattern(COLOR_BLUE);
    shadow.blurSize = blur;
    shadow.drawForeground = false;
    bench.g.ApplyShadow(*layer, shadow);
    bench.g.DrawBitmap(Ref(layer->GetAPIBitmap(), 40, 40), layer->Bounds(), 0, 0);
    // The centre of the red square at units 30..50, where the shadow spread over the whole layer
    // is only faint.
    const Premul centre = bench.At(40, 40);
    EXPECT_GT(centre.a, 0) << blur;
    EXPECT_LT(centre.a, 128) << blur;
    // Even the layer's corner at unit 21 gets some shadow, while (10, 10) outside the layer gets
    // none.
    EXPECT_GT(bench.At(21, 21).a, 0) << blur;
    EXPECT_EQ(bench.At(10, 10), (Premul{})) << blur;
    seen.push_back(centre);
  }
  EXPECT_EQ(seen[0], seen[1]);
}

TEST(SkiaBitmapTest, FastDropShadowIsABlurredTranslucentRectangle)
{
  BitmapBench bench;
  // Rectangle 20..60 with x offset 10 and blur 4, so the shadow sits over units 30..70.
  bench.g.DrawFastDropShadow(Rect{20, 20, 60, 60}, Rect{}, 10.0f, 0.0f, 4.0f);
  EXPECT_EQ(bench.At(50, 50).a, 128); // inside: opaque in the solid style, at alpha 128
  EXPECT_EQ(bench.At(20, 50).a, 0);   // left of the moved rectangle and well past the blur
  EXPECT_GT(bench.At(71, 50).a, 0);   // the blur reaches past the right edge at 70
  EXPECT_LT(bench.At(71, 50).a, 128);
  EXPECT_EQ(bench.At(90, 50).a, 0);
}

TEST(SkiaBitmapTest, ImagesLoadedAtOneScaleAreRedrawnForTheBackingScale)
{
  const std::vector<uint8_t> png = CoordinatePng(40, 20);
  // Draw scale 2 with no bitmap scale given: the image loaded at scale 1 is redrawn for the
  // surface's scale.
  SkiaBench bench(600, 350, 2.0f);
  SkPixmap pixels = bench.g.Pixels();
  skiatest::DumpOnFailure dump(pixels);
  const BitmapRef ref = bench.g.LoadBitmapFromMemory("coords.png", png.data(), static_cast<int>(png.size()));
  ASSERT_TRUE(ref.IsValid());
  EXPECT_EQ(ref.width, 40);
  EXPECT_EQ(ref.bitmap->GetWidth(), 80); // redrawn into a layer at scale 2
  EXPECT_EQ(ref.bitmap->GetScale(), 2.0f);
  bench.g.PathTransformReset();
  bench.g.SetClipRect(Rect{0, 0, 600, 350});
  // The 40 x 20 unit image fills Rect{10, 10, 50, 30}, which is surface pixels 20..100 across and
  // 20..60 down.
  bench.g.DrawBitmap(ref, Rect{10, 10, 50, 30}, 0, 0);
  // Device pixel (20 + 2u, 20 + 2v) shows source pixel (u, v), whose red and green are u / 2 and v / 2.
  for (int u : {1, 10, 30})
  {
    // Row 20 + u / 2 is image row about u / 4, so green is near u / 8; for u = 10, pixel (40, 25)
    // shows image pixel (10, 2.5), with red 5 and green 1.
    const Premul p = skiatest::PixelAt(pixels, 20 + 2 * u, 20 + u / 2);
    EXPECT_EQ(p.a, 255);
    EXPECT_NEAR(p.r, u / 2, 1) << u;
    EXPECT_NEAR(p.g, u / 8, 1) << u;
  }
  // Pixel 19 lies left of the destination and pixel 100 at its right edge, both empty.
  EXPECT_EQ(skiatest::PixelAt(pixels, 19, 30).a, 0);
  EXPECT_EQ(skiatest::PixelAt(pixels, 100, 30).a, 0);
}

TEST(SkiaBitmapTest, BitmapsTooLargeForTheTargetScaleAreDrawnFromTheirSource)
{
  // A filmstrip of 44 frames of 100 x 100 pixels, frame k filled with red 5k and green 255 - 5k.
  // At scale 64 it would take 6400 x 281600 pixels, beyond any raster surface.
  constexpr int kFrames = 44;
  std::vector<uint32_t> strip(static_cast<size_t>(100) * 100 * kFrames);
  for (size_t i = 0; i < strip.size(); i++)
  {
    const int k = static_cast<int>(i / (100 * 100));
    strip[i] = SkPreMultiplyColor(SkColorSetARGB(255, 5 * k, 255 - 5 * k, 0));
  }
  // Rows are 100 * 4 = 400 bytes, in an image 100 pixels wide and 4400 tall.
  const std::vector<uint8_t> png =
    skiatest::EncodePng(SkPixmap(SkImageInfo::MakeN32Premul(100, 100 * kFrames), strip.data(), 400));
  // The fourth argument gives a surface of 200 x 200 pixels for the 100 x 100 units, as the reads
  // at (199, 199) below rely on.
  SkiaBench bench(100, 100, 1.0f, 2.0f);
  SkPixmap pixels = bench.g.Pixels();
  skiatest::DumpOnFailure dump(pixels);
  // Asked for at scale 64, the reference keeps 100 x 4400 units and the bitmap keeps scale 1,
  // being drawn from its source instead of redrawn.
  const BitmapRef ref =
    bench.g.LoadBitmapFromMemory("strip.png", png.data(), static_cast<int>(png.size()), kFrames, false, 64);
  ASSERT_TRUE(ref.IsValid());
  EXPECT_EQ(ref.width, 100);
  EXPECT_EQ(ref.height, 100 * kFrames);
  EXPECT_EQ(ref.bitmap->GetScale(), 1.0f);
  bench.g.PathTransformReset();
  for (int k : {0, 17, kFrames - 1})
  {
    bench.g.SetClipRect(Rect{0, 0, 100, 100});
    // Source y 100 * k picks frame k; for k = 17 the whole surface should read red 85 and green
    // 170.
    bench.g.DrawBitmap(ref, Rect{0, 0, 100, 100}, 0, 100 * k);
    for (auto [x, y] : {std::pair{0, 0}, {100, 100}, {199, 199}})
      EXPECT_EQ(skiatest::PixelAt(pixels, x, y), (Premul{255, 5 * k, 255 - 5 * k, 0})) << k << " at " << x << "," << y;
  }
  // A second load finds the source in the cache.
  const BitmapRef again =
    bench.g.LoadBitmapFromMemory("strip.png", png.data(), static_cast<int>(png.size()), kFrames, false, 64);
  EXPECT_EQ(again.bitmap, ref.bitmap);
}
