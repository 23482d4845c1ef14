// Gradients: colours at known positions, unpremultiplied interpolation, tile modes, local
// matrices, sweeps and degenerate geometry.
#include "PixelProbe.h"

#include "include/effects/SkGradientShader.h"

#include <gtest/gtest.h>

#include <cmath>

using skiatest::Premul;

namespace {

const SkColor kRedBlue[] = {SK_ColorRED, SK_ColorBLUE};

SkPaint withShader(sk_sp<SkShader> shader)
{
  SkPaint p;
  p.setShader(std::move(shader));
  return p;
}

// Red to blue at parameter t, premultiplied.
Premul redBlue(double t)
{
  return {255, int(std::lround(255 * (1 - t))), 0, int(std::lround(255 * t))};
}

} // namespace

// A linear gradient along x: pixel centres sample t = (x + 0.5) / length.
TEST(Gradient, LinearColoursAtKnownPositions)
{
  skiatest::TestRaster raster(100, 4);
  const SkPoint pts[2] = {{0, 0}, {100, 0}};
  raster.canvas().drawPaint(withShader(SkGradientShader::MakeLinear(pts, kRedBlue, nullptr, 2, SkTileMode::kClamp)));
  for (int x : {0, 25, 50, 99})
    EXPECT_PRED3(skiatest::Near, raster.at(x, 2), redBlue((x + 0.5) / 100), 1) << x << " " << raster.at(x, 2);
}

// Colours are interpolated unpremultiplied: from transparent red to opaque blue the middle is
// half-transparent purple, not half-transparent blue.
TEST(Gradient, InterpolatesUnpremultiplied)
{
  skiatest::TestRaster raster(100, 1);
  const SkColor colors[] = {SkColorSetARGB(0, 255, 0, 0), SK_ColorBLUE};
  const SkPoint pts[2] = {{0, 0}, {100, 0}};
  raster.canvas().drawPaint(withShader(SkGradientShader::MakeLinear(pts, colors, nullptr, 2, SkTileMode::kClamp)));
  // t = 0.505: alpha 0.505, red 0.495 x 0.505, blue 0.505 x 0.505.
  EXPECT_PRED3(skiatest::Near, raster.at(50, 0), (Premul{129, 64, 0, 65}), 1) << raster.at(50, 0);
}

// Beyond the gradient's end each tile mode shows its own colour.
TEST(Gradient, TileModes)
{
  struct Case
  {
    SkTileMode mode;
    const char* name;
    Premul at45; // t = 1.75 for a gradient from x = 10 to x = 30
  };
  for (const Case& c : {Case{SkTileMode::kClamp, "clamp", redBlue(1)}, Case{SkTileMode::kRepeat, "repeat", redBlue(0.75)},
                        Case{SkTileMode::kMirror, "mirror", redBlue(0.25)}, Case{SkTileMode::kDecal, "decal", Premul{}}})
  {
    SCOPED_TRACE(c.name);
    skiatest::TestRaster raster(60, 2);
    const SkPoint pts[2] = {{10, 0}, {30, 0}};
    raster.canvas().drawPaint(withShader(SkGradientShader::MakeLinear(pts, kRedBlue, nullptr, 2, c.mode)));
    // Pixel 44 has its centre at 44.5: t = 1.725.
    EXPECT_PRED3(skiatest::Near, raster.at(44, 0), c.at45, 8) << raster.at(44, 0);
    EXPECT_PRED3(skiatest::Near, raster.at(20, 0), redBlue(0.525), 1) << raster.at(20, 0);
  }
}

// Stops at given positions, extended to the ends; the paint's alpha scales the gradient.
TEST(Gradient, PositionsAndPaintAlpha)
{
  skiatest::TestRaster raster(100, 2);
  const SkColor colors[] = {SK_ColorRED, SK_ColorGREEN, SK_ColorBLUE};
  const SkScalar pos[] = {0.25f, 0.5f, 0.75f};
  const SkPoint pts[2] = {{0, 0}, {100, 0}};
  SkPaint paint = withShader(SkGradientShader::MakeLinear(pts, colors, pos, 3, SkTileMode::kClamp));
  raster.canvas().drawPaint(paint);
  EXPECT_EQ(raster.at(10, 0), (Premul{255, 255, 0, 0}));
  EXPECT_PRED3(skiatest::Near, raster.at(37, 0), (Premul{255, 127, 127, 0}), 1) << raster.at(37, 0);
  EXPECT_EQ(raster.at(90, 0), (Premul{255, 0, 0, 255}));
  paint.setAlpha(128);
  raster.canvas().clear(SK_ColorTRANSPARENT);
  raster.canvas().drawPaint(paint);
  EXPECT_PRED3(skiatest::Near, raster.at(90, 0), (Premul{128, 0, 0, 128}), 1) << raster.at(90, 0);
}

// A radial gradient by distance from its centre; a local matrix maps gradient space to drawing
// space (here a unit gradient scaled up).
TEST(Gradient, RadialAndLocalMatrix)
{
  skiatest::TestRaster raster(100, 100);
  const SkMatrix local = SkMatrix::Translate(50, 50) * SkMatrix::Scale(40, 40);
  raster.canvas().drawPaint(
    withShader(SkGradientShader::MakeRadial({0, 0}, 1, kRedBlue, nullptr, 2, SkTileMode::kDecal, 0, &local)));
  // Pixel (70, 50): centre 20.5 from the gradient's centre, t = 0.5125.
  EXPECT_PRED3(skiatest::Near, raster.at(70, 50), redBlue(20.5 / 40), 2) << raster.at(70, 50);
  EXPECT_PRED3(skiatest::Near, raster.at(49, 70), redBlue(20.5 / 40), 2) << raster.at(49, 70);
  EXPECT_EQ(raster.at(95, 95), Premul{});
}

// A sweep runs clockwise from +x; angles past its end are transparent in decal mode.
TEST(Gradient, SweepAnglesFromItsCentre)
{
  skiatest::TestRaster raster(100, 100);
  const SkColor colors[] = {SK_ColorRED, SK_ColorBLUE};
  raster.canvas().drawPaint(
    withShader(SkGradientShader::MakeSweep(50, 50, colors, nullptr, 2, SkTileMode::kDecal, 0, 180, 0, nullptr)));
  // East (t near 0), south (90 degrees: t = 0.5), north-west (225 degrees: past the end).
  EXPECT_PRED3(skiatest::Near, raster.at(90, 50), redBlue(0.0), 4) << raster.at(90, 50);
  EXPECT_PRED3(skiatest::Near, raster.at(49, 90), redBlue(0.5), 4) << raster.at(49, 90);
  EXPECT_EQ(raster.at(20, 20), Premul{});
  EXPECT_EQ(raster.at(80, 20), Premul{});
}

// A sweep rotated about its own centre keeps that centre, under any canvas matrix: the colours
// turn about it.
TEST(Gradient, SweepRotatedAboutItsCentreStaysCentred)
{
  const SkColor colors[] = {SK_ColorRED, SK_ColorGREEN, SK_ColorBLUE, SK_ColorRED};
  for (const SkMatrix& canvasMatrix : {SkMatrix::I(), SkMatrix::Translate(7, -3) * SkMatrix::Scale(1.5f, 1.5f)})
  {
    skiatest::TestRaster turned(160, 160, "turned");
    skiatest::TestRaster plain(160, 160, "plain");
    const SkPoint centre{60, 45};
    const SkMatrix rotation = SkMatrix::RotateDeg(90, centre);
    turned.canvas().setMatrix(canvasMatrix);
    plain.canvas().setMatrix(canvasMatrix);
    turned.canvas().drawPaint(withShader(
      SkGradientShader::MakeSweep(centre.fX, centre.fY, colors, nullptr, 4, SkTileMode::kClamp, 0, 360, 0, &rotation)));
    plain.canvas().drawPaint(withShader(SkGradientShader::MakeSweep(centre.fX, centre.fY, colors, nullptr, 4)));
    // What lay east of the centre now lies south of it, 20 units away in both.
    for (const SkPoint& offset : {SkPoint{20, 5}, SkPoint{20, -5}, SkPoint{-20, 8}, SkPoint{-3, -20}})
    {
      const SkPoint from = canvasMatrix.mapXY(centre.fX + offset.fX, centre.fY + offset.fY);
      const SkPoint to = canvasMatrix.mapXY(centre.fX - offset.fY, centre.fY + offset.fX);
      EXPECT_PRED3(skiatest::Near, turned.at(int(to.fX), int(to.fY)), plain.at(int(from.fX), int(from.fY)), 12)
        << offset.fX << ", " << offset.fY;
    }
  }
}

// Unusable arguments give no shader; gradients of no extent become a plain colour or nothing.
TEST(Gradient, DegenerateAndInvalidArguments)
{
  const SkPoint same[2] = {{5, 5}, {5, 5}};
  const SkMatrix singular = SkMatrix::Scale(0, 1);
  const SkPoint pts[2] = {{0, 0}, {10, 0}};
  EXPECT_FALSE(SkGradientShader::MakeLinear(pts, nullptr, nullptr, 2, SkTileMode::kClamp));
  EXPECT_FALSE(SkGradientShader::MakeLinear(pts, kRedBlue, nullptr, 0, SkTileMode::kClamp));
  EXPECT_FALSE(SkGradientShader::MakeLinear(pts, kRedBlue, nullptr, 2, SkTileMode::kClamp, 0, &singular));
  EXPECT_FALSE(SkGradientShader::MakeRadial({0, 0}, -1, kRedBlue, nullptr, 2, SkTileMode::kClamp));
  EXPECT_FALSE(SkGradientShader::MakeSweep(0, 0, kRedBlue, nullptr, 2, SkTileMode::kClamp, 90, 10, 0, nullptr));
  EXPECT_FALSE(SkGradientShader::MakeSweep(NAN, 0, kRedBlue, nullptr, 2));

  struct Case
  {
    const char* what;
    sk_sp<SkShader> shader;
    Premul colour;
  };
  const Case cases[] = {
    {"clamped: the last colour", SkGradientShader::MakeLinear(same, kRedBlue, nullptr, 2, SkTileMode::kClamp),
     Premul{255, 0, 0, 255}},
    {"repeated: the average", SkGradientShader::MakeLinear(same, kRedBlue, nullptr, 2, SkTileMode::kRepeat),
     Premul{255, 128, 0, 128}},
    {"decal: nothing", SkGradientShader::MakeRadial({5, 5}, 0, kRedBlue, nullptr, 2, SkTileMode::kDecal), Premul{}},
    {"empty sweep, decal", SkGradientShader::MakeSweep(5, 5, kRedBlue, nullptr, 2, SkTileMode::kDecal, 0, 0, 0, nullptr),
     Premul{}},
    {"one colour", SkGradientShader::MakeLinear(pts, kRedBlue, nullptr, 1, SkTileMode::kClamp), Premul{255, 255, 0, 0}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.shader);
    skiatest::TestRaster raster(10, 10);
    raster.canvas().drawPaint(withShader(c.shader));
    EXPECT_PRED3(skiatest::Near, raster.at(3, 7), c.colour, 1) << raster.at(3, 7);
  }
}
