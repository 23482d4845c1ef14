// Canvas state: the matrix and clip stack, clips by pixel centres or anti-aliased, and drawing
// that cannot poison later frames.
#include "PixelProbe.h"

#include <gtest/gtest.h>

#include <limits>

using skiatest::Premul;

namespace {

const Premul kRed{255, 255, 0, 0};

SkPaint solid(SkColor c, bool aa = false)
{
  SkPaint p(c);
  p.setAntiAlias(aa);
  return p;
}

} // namespace

// Save pushes matrix and clip; restore brings both back; restoreToCount unwinds several levels.
TEST(Canvas, SaveAndRestoreMatrixAndClip)
{
  skiatest::TestRaster raster(20, 20);
  SkCanvas& canvas = raster.canvas();
  EXPECT_EQ(canvas.getSaveCount(), 1);
  EXPECT_EQ(canvas.save(), 1);
  canvas.translate(10, 10);
  canvas.clipRect(SkRect::MakeWH(5, 5));
  EXPECT_EQ(canvas.save(), 2);
  canvas.scale(2, 2);
  EXPECT_EQ(canvas.getTotalMatrix(), SkMatrix::Translate(10, 10) * SkMatrix::Scale(2, 2));
  EXPECT_EQ(canvas.getDeviceClipBounds(), SkIRect::MakeLTRB(10, 10, 15, 15));
  canvas.restoreToCount(1);
  EXPECT_EQ(canvas.getSaveCount(), 1);
  EXPECT_TRUE(canvas.getTotalMatrix().isIdentity());
  canvas.restore();
  EXPECT_EQ(canvas.getSaveCount(), 1);
  canvas.drawRect(SkRect::MakeLTRB(0, 0, 20, 20), solid(SK_ColorRED));
  EXPECT_EQ(raster.at(0, 0), kRed);
  EXPECT_EQ(raster.at(19, 19), kRed);
}

// Matrix calls pre-concatenate: the last call applies to drawing first.
TEST(Canvas, TransformsApplyInReverseCallOrder)
{
  skiatest::TestRaster raster(40, 40);
  SkCanvas& canvas = raster.canvas();
  canvas.translate(20, 0);
  canvas.rotate(90);
  canvas.scale(2, 1);
  // Local rect (0..5, 0..4) -> scaled (0..10, 0..4) -> rotated (-4..0, 0..10) -> moved (16..20, 0..10).
  canvas.drawRect(SkRect::MakeWH(5, 4), solid(SK_ColorRED));
  EXPECT_EQ(raster.at(17, 9), kRed);
  EXPECT_EQ(raster.at(15, 5), Premul{});
  EXPECT_EQ(raster.at(20, 5), Premul{});
  EXPECT_EQ(raster.at(17, 10), Premul{});
  canvas.resetMatrix();
  canvas.concat(SkMatrix::Translate(30, 30));
  canvas.drawRect(SkRect::MakeWH(2, 2), solid(SK_ColorRED));
  EXPECT_EQ(raster.at(31, 31), kRed);
}

// Without anti-aliasing a clip keeps the pixels whose centres it contains, under any scale.
TEST(Canvas, AliasedClipsKeepPixelsByTheirCentres)
{
  struct Case
  {
    const char* what;
    SkMatrix matrix;
    SkRect clip;
    SkIRect kept;
  };
  const Case cases[] = {
    {"identity", SkMatrix::I(), SkRect::MakeLTRB(1.4f, 1.6f, 4.5f, 4.4f), SkIRect::MakeLTRB(1, 2, 5, 4)},
    {"scaled", SkMatrix::Scale(2, 2), SkRect::MakeLTRB(0.3f, 0.3f, 2.2f, 2.2f), SkIRect::MakeLTRB(1, 1, 4, 4)},
    {"mirrored", SkMatrix::Scale(-1, 1) * SkMatrix::Translate(-8, 0), SkRect::MakeLTRB(0.6f, 0, 2.6f, 8),
     SkIRect::MakeLTRB(5, 0, 7, 8)},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    skiatest::TestRaster raster(8, 8);
    raster.canvas().setMatrix(c.matrix);
    raster.canvas().clipRect(c.clip, false);
    raster.canvas().clear(SK_ColorRED);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
      {
        const bool inside = x >= c.kept.fLeft && x < c.kept.fRight && y >= c.kept.fTop && y < c.kept.fBottom;
        EXPECT_EQ(raster.alphaAt(x, y), inside ? 255 : 0) << x << ", " << y;
      }
  }
}

// An anti-aliased clip edge half across a pixel lets half the colour through; aliased path
// clips also keep pixels by their centres.
TEST(Canvas, AntiAliasedAndPathClips)
{
  skiatest::TestRaster raster(10, 10);
  raster.canvas().save();
  raster.canvas().clipRect(SkRect::MakeLTRB(2.5f, 0, 10, 10), true);
  raster.canvas().clear(SK_ColorRED);
  EXPECT_NEAR(raster.alphaAt(2, 5), 128, 2);
  EXPECT_EQ(raster.alphaAt(1, 5), 0);
  EXPECT_EQ(raster.alphaAt(3, 5), 255);
  raster.canvas().restore();

  skiatest::TestRaster diamond(11, 11, "diamond");
  SkPath path;
  path.moveTo(5.5f, 0.5f);
  path.lineTo(10.5f, 5.5f);
  path.lineTo(5.5f, 10.5f);
  path.lineTo(0.5f, 5.5f);
  path.close();
  diamond.canvas().clipPath(path, false);
  diamond.canvas().clear(SK_ColorRED);
  int kept = 0;
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 11; ++x)
    {
      const int a = diamond.alphaAt(x, y);
      EXPECT_TRUE(a == 0 || a == 255);
      kept += a == 255;
    }
  EXPECT_EQ(diamond.alphaAt(5, 5), 255);
  EXPECT_EQ(diamond.alphaAt(1, 1), 0);
  // The diamond's area is 50 square pixels; its pixel centres inside number about as many.
  EXPECT_NEAR(kept, 50, 11);
}

// A singular matrix, non-finite geometry or a non-finite clip draw nothing, and later drawing
// on the same canvas works as usual.
TEST(Canvas, DegenerateInputDrawsNothingAndLeavesTheCanvasUsable)
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  skiatest::TestRaster raster(10, 10);
  SkCanvas& canvas = raster.canvas();
  canvas.save();
  canvas.scale(0, 1);
  canvas.drawRect(SkRect::MakeWH(10, 10), solid(SK_ColorRED));
  canvas.restore();
  canvas.save();
  canvas.setMatrix(SkMatrix::Translate(nan, 0));
  canvas.drawRect(SkRect::MakeWH(10, 10), solid(SK_ColorRED));
  canvas.restore();
  SkPath bad;
  bad.moveTo(0, 0);
  bad.lineTo(nan, 5);
  bad.lineTo(5, 5);
  canvas.drawPath(bad, solid(SK_ColorRED));
  EXPECT_EQ(raster.at(2, 4), Premul{});
  canvas.save();
  canvas.clipRect(SkRect::MakeLTRB(0, 0, nan, 5));
  canvas.clear(SK_ColorRED);
  canvas.restore();
  EXPECT_EQ(raster.at(2, 2), Premul{});
  canvas.drawRect(SkRect::MakeWH(10, 10), solid(SK_ColorRED));
  EXPECT_EQ(raster.at(5, 5), kRed);
}
