// Blend modes: results inside the drawn shape against hand-computed premultiplied values, and
// pixels outside the shape left as they were, whatever the mode.
#include "PixelProbe.h"

#include <gtest/gtest.h>

using skiatest::Premul;

namespace {

struct BlendCase
{
  SkBlendMode mode;
  const char* name;
  Premul inside; // s = red at alpha 192 over d = blue at alpha 64, both premultiplied
};

// s = (192, 192, 0, 0), d = (64, 0, 0, 64); sa = 0.7529, da = 0.2510.
const BlendCase kCases[] = {
  {SkBlendMode::kClear, "clear", {0, 0, 0, 0}},
  {SkBlendMode::kSrc, "src", {192, 192, 0, 0}},
  {SkBlendMode::kDst, "dst", {64, 0, 0, 64}},
  {SkBlendMode::kSrcOver, "src-over", {208, 192, 0, 16}},
  {SkBlendMode::kDstOver, "dst-over", {208, 144, 0, 64}},
  {SkBlendMode::kSrcIn, "src-in", {48, 48, 0, 0}},
  {SkBlendMode::kDstIn, "dst-in", {48, 0, 0, 48}},
  {SkBlendMode::kSrcOut, "src-out", {144, 144, 0, 0}},
  {SkBlendMode::kDstOut, "dst-out", {16, 0, 0, 16}},
  {SkBlendMode::kSrcATop, "src-atop", {64, 48, 0, 16}},
  {SkBlendMode::kDstATop, "dst-atop", {192, 144, 0, 48}},
  {SkBlendMode::kXor, "xor", {160, 144, 0, 16}},
  {SkBlendMode::kPlus, "plus", {255, 192, 0, 64}},
};

const Premul kDst{64, 0, 0, 64};
const SkColor kSrcColor = SkColorSetARGB(192, 255, 0, 0);
const SkColor kDstColor = SkColorSetARGB(64, 0, 0, 255);

} // namespace

// A filled circle in each mode: its centre blends, the corners of the canvas keep the destination.
TEST(Blend, ModesApplyInsideTheShapeOnly)
{
  for (const BlendCase& c : kCases)
  {
    SCOPED_TRACE(c.name);
    skiatest::TestRaster raster(40, 40);
    skiatest::DumpOnFailure dump(raster.pixels(), c.name);
    raster.canvas().clear(kDstColor);
    SkPaint paint(kSrcColor);
    paint.setAntiAlias(true);
    paint.setBlendMode(c.mode);
    raster.canvas().drawCircle(20, 20, 12, paint);
    EXPECT_PRED3(skiatest::Near, raster.at(20, 20), c.inside, 1) << raster.at(20, 20);
    for (const SkIPoint& p : {SkIPoint{1, 1}, SkIPoint{38, 1}, SkIPoint{1, 38}, SkIPoint{38, 38}, SkIPoint{20, 5}})
      EXPECT_EQ(raster.at(p.fX, p.fY), kDst) << "at " << p.fX << ", " << p.fY;
  }
}

// A half-covered edge pixel is the destination blended halfway towards the mode's result.
TEST(Blend, PartialCoverageInterpolatesBetweenDestinationAndResult)
{
  for (const BlendCase& c : kCases)
  {
    SCOPED_TRACE(c.name);
    skiatest::TestRaster raster(20, 10);
    raster.canvas().clear(kDstColor);
    SkPaint paint(kSrcColor);
    paint.setAntiAlias(true);
    paint.setBlendMode(c.mode);
    raster.canvas().drawRect(SkRect::MakeLTRB(5.5f, 0, 15, 10), paint);
    const Premul half{(kDst.a + c.inside.a) / 2, (kDst.r + c.inside.r) / 2, (kDst.g + c.inside.g) / 2,
                      (kDst.b + c.inside.b) / 2};
    EXPECT_PRED3(skiatest::Near, raster.at(5, 5), half, 2) << raster.at(5, 5);
    EXPECT_EQ(raster.at(4, 5), kDst);
  }
}

// Filling the whole canvas in a clearing mode stays within the clip.
TEST(Blend, PaintFillsOnlyTheClip)
{
  skiatest::TestRaster raster(20, 20);
  raster.canvas().clear(kDstColor);
  raster.canvas().clipRect(SkRect::MakeLTRB(5, 5, 10, 10));
  SkPaint paint(kSrcColor);
  paint.setBlendMode(SkBlendMode::kSrcIn);
  raster.canvas().drawPaint(paint);
  EXPECT_EQ(raster.at(7, 7), (Premul{48, 48, 0, 0}));
  EXPECT_EQ(raster.at(12, 7), kDst);
  EXPECT_EQ(raster.at(2, 2), kDst);
}

// Paint alpha scales the source before blending: half-transparent source-in over an opaque
// destination.
TEST(Blend, PaintAlphaScalesTheSource)
{
  skiatest::TestRaster raster(10, 10);
  raster.canvas().clear(SK_ColorBLUE);
  SkPaint paint(SK_ColorRED);
  paint.setAlpha(127);
  paint.setBlendMode(SkBlendMode::kSrcIn);
  raster.canvas().drawRect(SkRect::MakeLTRB(2, 2, 8, 8), paint);
  EXPECT_PRED3(skiatest::Near, raster.at(5, 5), (Premul{127, 127, 0, 0}), 1) << raster.at(5, 5);
  EXPECT_EQ(raster.at(0, 0), (Premul{255, 0, 0, 255}));
}
