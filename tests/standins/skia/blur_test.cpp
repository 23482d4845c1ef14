// The blur mask filter: solid and normal styles, its reach, the matrix, and blend modes.
#include "PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

SkPaint blurred(SkBlurStyle style, SkScalar sigma, bool respectCTM = true)
{
  SkPaint p(SK_ColorBLACK);
  p.setAntiAlias(true);
  p.setMaskFilter(SkMaskFilter::MakeBlur(style, sigma, respectCTM));
  return p;
}

// Alpha of a blurred straight edge at distance d outside it: 255 x Q(d / sigma).
double edgeAlpha(double d, double sigma) { return 255 * 0.5 * std::erfc(d / (sigma * std::sqrt(2.0))); }

} // namespace

// Sigmas that are not above 0 or not finite give no filter.
TEST(Blur, UnusableSigmasGiveNoFilter)
{
  EXPECT_FALSE(SkMaskFilter::MakeBlur(kSolid_SkBlurStyle, 0));
  EXPECT_FALSE(SkMaskFilter::MakeBlur(kSolid_SkBlurStyle, -2));
  EXPECT_FALSE(SkMaskFilter::MakeBlur(kNormal_SkBlurStyle, std::numeric_limits<float>::infinity()));
  EXPECT_TRUE(SkMaskFilter::MakeBlur(kNormal_SkBlurStyle, 0.5f));
}

// Solid: opaque inside, a Gaussian falloff outside that follows the normal distribution, and
// nothing far away; normal: the edge itself is half covered.
TEST(Blur, SolidAndNormalStylesAroundAnEdge)
{
  for (float sigma : {1.0f, 4.0f})
  {
    SCOPED_TRACE(sigma);
    skiatest::TestRaster solid(120, 60);
    solid.canvas().drawRect(SkRect::MakeLTRB(20, 0, 60, 60), blurred(kSolid_SkBlurStyle, sigma));
    EXPECT_EQ(solid.alphaAt(21, 30), 255);
    EXPECT_EQ(solid.alphaAt(59, 30), 255);
    for (double d : {0.5, 1.5, 2.5, 4.5})
      EXPECT_NEAR(solid.alphaAt(60 + int(d), 30), edgeAlpha(d, sigma), 10) << "distance " << d;
    // Left and right edges fall off alike.
    EXPECT_NEAR(solid.alphaAt(18, 30), solid.alphaAt(61, 30), 2);
    EXPECT_EQ(solid.alphaAt(60 + int(4 * sigma) + 2, 30), 0);

    skiatest::TestRaster normal(120, 60, "normal");
    normal.canvas().drawRect(SkRect::MakeLTRB(20, 0, 60, 60), blurred(kNormal_SkBlurStyle, sigma));
    EXPECT_NEAR(normal.alphaAt(59, 30), 255 - edgeAlpha(0.5, sigma), 10);
    EXPECT_EQ(normal.alphaAt(40, 30), 255);
  }
}

// Respecting the matrix, a blur drawn at scale 2 reaches twice as far in pixels; ignoring it,
// the sigma stays in pixels.
TEST(Blur, SigmaFollowsTheMatrixWhenAsked)
{
  skiatest::TestRaster scaled(120, 60);
  scaled.canvas().scale(2, 2);
  scaled.canvas().drawRect(SkRect::MakeLTRB(5, 0, 30, 30), blurred(kSolid_SkBlurStyle, 2));
  EXPECT_NEAR(scaled.alphaAt(63, 30), edgeAlpha(3.5, 4), 10);

  skiatest::TestRaster pixels(120, 60, "pixels");
  pixels.canvas().scale(2, 2);
  pixels.canvas().drawRect(SkRect::MakeLTRB(5, 0, 30, 30), blurred(kSolid_SkBlurStyle, 2, false));
  EXPECT_NEAR(pixels.alphaAt(63, 30), edgeAlpha(3.5, 2), 10);
}

// A blurred rounded rectangle in a clearing mode changes only what the blur reaches, within
// the clip.
TEST(Blur, ModesAndClipApplyWithinTheBlurredCoverage)
{
  skiatest::TestRaster raster(80, 80);
  raster.canvas().clear(SK_ColorBLUE);
  raster.canvas().clipRect(SkRect::MakeLTRB(0, 0, 50, 80));
  SkPaint paint = blurred(kSolid_SkBlurStyle, 3);
  paint.setColor(SK_ColorRED);
  paint.setBlendMode(SkBlendMode::kSrcIn);
  raster.canvas().drawRRect(SkRRect::MakeRectXY(SkRect::MakeLTRB(20, 20, 60, 60), 6, 6), paint);
  EXPECT_EQ(raster.at(30, 30), (skiatest::Premul{255, 255, 0, 0}));
  EXPECT_EQ(raster.at(2, 2), (skiatest::Premul{255, 0, 0, 255}));
  EXPECT_EQ(raster.at(55, 40), (skiatest::Premul{255, 0, 0, 255}));
  const skiatest::Premul fringe = raster.at(18, 40);
  EXPECT_GT(fringe.r, 0);
  EXPECT_GT(fringe.b, 0);
  EXPECT_EQ(fringe.a, 255);
}

// A shape just outside the clip still casts its blur into it.
TEST(Blur, BlurReachesIntoTheClipFromOutside)
{
  skiatest::TestRaster raster(80, 40);
  raster.canvas().clipRect(SkRect::MakeLTRB(0, 0, 50, 40));
  raster.canvas().drawRect(SkRect::MakeLTRB(52, 0, 70, 40), blurred(kSolid_SkBlurStyle, 3));
  EXPECT_NEAR(raster.alphaAt(49, 20), edgeAlpha(2.5, 3), 10);
  EXPECT_EQ(raster.alphaAt(55, 20), 0);
}
