/*
 * Checks the Skia paint's alpha weighting and the backend's blend modes and gradient patterns by
 * filling a 100 x 100 surface and reading premultiplied pixels back. PaintBench gives a surface
 * with its transform reset and a full clip; Premultiplied and Mix compute expected colours, and
 * BoxToUnit builds pattern transforms mapping a drawing-space box onto the unit square. Each test
 * fills shapes with a colour or Pattern and compares sampled pixels within small tolerances.
 */
#include "SkiaTestGraphics.h"
#include "backend/SkiaPaint.h"

#include "PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace iplug::igraphics;
using namespace iplug::igraphics::test;
using skiatest::Premul;

namespace
{

// A 100 x 100 surface with the path transform reset and the clip covering everything, so surface
// pixels equal drawing units.
struct PaintBench : SkiaBench
{
  PaintBench() : SkiaBench(100, 100), pixels(g.Pixels()), dump(pixels)
  {
    g.PathTransformReset();
    g.SetClipRect(Rect{0, 0, 100, 100});
  }
  Premul At(int x, int y) const { return skiatest::PixelAt(pixels, x, y); }

  // Declared before dump, which is built from it during construction.
  SkPixmap pixels;
  skiatest::DumpOnFailure dump;
};

// The premultiplied pixel of an unpremultiplied colour, rounded as the surface stores it.
Premul Premultiplied(int a, int r, int g, int b)
{
  // Rounds to nearest, as the surface stores premultiplied channels; alpha 128 with channel 255
  // gives 128.
  const auto m = [a](int c) { return static_cast<int>(std::lround(c * a / 255.0)); };
  return Premul{a, m(r), m(g), m(b)};
}

// A colour between two opaque colours at t.
Premul Mix(const Colour& c0, const Colour& c1, double t)
{
  // Per-channel linear interpolation, rounded; red to blue at t = 0.5 gives {255, 128, 0, 128}.
  const auto l = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
  return Premul{255, l(c0.R, c1.R), l(c0.G, c1.G), l(c0.B, c1.B)};
}

// The transform from drawing space to a pattern space whose unit square is the given box.
Transform2D BoxToUnit(float x, float y, float w, float h)
{
  // Scales by 1 / w and 1 / h with (x, y) subtracted first, so (x, y) goes to (0, 0) and (x + w, y
  // + h) to (1, 1); BoxToUnit(0, 20, 100, 60) maps y 80 to 1, as the gradient tests rely on.
  Transform2D t{1.0 / w, 0.0, 0.0, 1.0 / h, 0.0, 0.0};
  t.Translate(-x, -y);
  return t;
}

} // namespace

TEST(SkiaPaintTest, WeightedAlphaTruncatesAndClamps)
{
  // Alpha times weight is truncated: 255 * 0.5 = 127.5 gives 127 and 200 * 0.999 = 199.8 gives
  // 199; weights above 1 clamp to 255, and negative or NaN weights give 0.
  const struct
  {
    int alpha;
    float weight;
    int expected;
  } cases[] = {{255, 0.5f, 127}, {255, 1.0f, 255}, {200, 0.999f, 199}, {255, 1.5f, 255}, {255, -1.0f, 0},
               {255, std::numeric_limits<float>::quiet_NaN(), 0}, {128, 0.0f, 0}};
  for (const auto& c : cases)
  {
    const BlendSpec blend{kBlendDefault, c.weight};
    EXPECT_EQ(SkiaWeightedAlpha(c.alpha, &blend), c.expected) << c.alpha << " x " << c.weight;
  }
  // With no BlendSpec the alpha passes through unchanged.
  EXPECT_EQ(SkiaWeightedAlpha(77, nullptr), 77);
}

TEST(SkiaPaintTest, BlendModesComposeAsPremultipliedArithmeticWithinTheShape)
{
  const Colour white = COLOR_WHITE, blue = COLOR_BLUE;
  // Methods 0..9 follow the formulas beside each case in premultiplied arithmetic, and weight 0.5
  // halves the source alpha to 127; for method 0, red over white, green is 255 * (1 - 127 / 255) =
  // 128.
  const struct
  {
    int method;
    float weight;
    Colour src, dst;
    Premul expected;
  } cases[] = {
    {0, 0.5f, COLOR_RED, white, Premul{255, 255, 128, 128}}, // s + (1 - sa) d with sa = 127 / 255
    {1, 0.5f, COLOR_RED, white, Premul{127, 127, 0, 0}},     // s da: alpha 127 for weight 0.5
    {2, 1.0f, COLOR_RED, white, Premul{0, 0, 0, 0}},         // s (1 - da)
    {3, 1.0f, COLOR_RED, Colour{128, 0, 0, 255}, Premul{128, 128, 0, 0}}, // s da + d (1 - sa)
    {4, 1.0f, COLOR_RED, Colour{128, 0, 0, 255}, Premul{255, 127, 0, 128}}, // d + (1 - da) s
    {5, 0.5f, COLOR_RED, white, Premul{127, 127, 127, 127}}, // d sa
    {6, 0.5f, COLOR_RED, white, Premul{128, 128, 128, 128}}, // d (1 - sa)
    {7, 1.0f, COLOR_RED, Colour{128, 0, 0, 255}, Premul{255, 127, 0, 128}}, // d sa + s (1 - da)
    {8, 0.5f, COLOR_GREEN, blue, Premul{255, 0, 127, 255}},  // min(s + d, 1)
    {9, 1.0f, COLOR_RED, Colour{128, 0, 0, 255}, Premul{127, 127, 0, 0}}, // s (1 - da) + d (1 - sa)
    {10, 1.0f, COLOR_RED, white, Premul{0, 0, 0, 0}},        // unknown methods clear
    {-1, 1.0f, COLOR_RED, white, Premul{0, 0, 0, 0}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "method " << c.method);
    // A fresh bench per method, so no case sees pixels left by an earlier one.
    PaintBench bench;
    // The destination covers the whole surface and the source only the square 20..60.
    bench.g.FillRect(c.dst, Rect{0, 0, 100, 100});
    const BlendSpec blend{c.method, c.weight};
    bench.g.FillRect(c.src, Rect{20, 20, 60, 60}, &blend);
    EXPECT_TRUE(skiatest::Near(bench.At(40, 40), c.expected, 1)) << bench.At(40, 40) << " expected " << c.expected;
    // Outside the shape the destination stays.
    EXPECT_TRUE(skiatest::Near(bench.At(80, 80), Premultiplied(c.dst.A, c.dst.R, c.dst.G, c.dst.B), 1));
  }
}

TEST(SkiaPaintTest, LinearGradientColoursFollowTheInverseTransform)
{
  PaintBench bench;
  Pattern pattern(kLinearPattern, kExtendPad);
  pattern.AddStop(COLOR_RED, 0.0f);
  pattern.AddStop(COLOR_BLUE, 1.0f);
  // Pattern space (0, 0) -> (0, 1) is drawing space (0, 20) -> (0, 80).
  pattern.transform = BoxToUnit(0, 20, 100, 60);
  bench.g.PathClear();
  bench.g.PathRect(Rect{0, 0, 100, 100});
  bench.g.PathFill(pattern);
  for (int y : {25, 40, 50, 65, 75})
  {
    // Pixels are sampled at their centres, y + 0.5; for y 50, t = 30.5 / 60, about 0.51.
    const double t = (y + 0.5 - 20.0) / 60.0;
    EXPECT_TRUE(skiatest::Near(bench.At(50, y), Mix(COLOR_RED, COLOR_BLUE, t), 3)) << "y " << y << " " << bench.At(50, y);
  }
  EXPECT_EQ(bench.At(50, 5), (Premul{255, 255, 0, 0})); // padded before the start
  EXPECT_EQ(bench.At(50, 95), (Premul{255, 0, 0, 255})); // and after the end
}

TEST(SkiaPaintTest, ExtendModesContinueTheGradientOutsideItsRange)
{
  // Red to blue over y 20 to 40 on green. At y 50 the gradient's position is
  // 1.525, at y 10 it is -0.475.
  const double after = (50.5 - 20.0) / 20.0;
  const double before = (10.5 - 20.0) / 20.0;
  const Premul green{255, 0, 255, 0};
  // Repeat keeps the fractional part, 1.525 to 0.525 and -0.475 to 0.525; reflect mirrors, giving
  // 0.475 for both; pad holds the end colours, and none leaves the green fill.
  const struct
  {
    int extend;
    Premul atAfter, atBefore;
  } cases[] = {
    {kExtendRepeat, Mix(COLOR_RED, COLOR_BLUE, after - 1.0), Mix(COLOR_RED, COLOR_BLUE, before + 1.0)},
    {kExtendReflect, Mix(COLOR_RED, COLOR_BLUE, 2.0 - after), Mix(COLOR_RED, COLOR_BLUE, -before)},
    {kExtendPad, Premul{255, 0, 0, 255}, Premul{255, 255, 0, 0}},
    {kExtendNone, green, green},
  };
  for (const auto& c : cases)
  {
    PaintBench bench;
    // The table stores extend as an int, cast back to the enum here.
    Pattern pattern(kLinearPattern, static_cast<EPatternExtend>(c.extend));
    pattern.AddStop(COLOR_RED, 0.0f);
    pattern.AddStop(COLOR_BLUE, 1.0f);
    pattern.transform = BoxToUnit(0, 20, 100, 20);
    // Green underneath shows wherever the pattern draws nothing.
    bench.g.FillRect(COLOR_GREEN, Rect{0, 0, 100, 100});
    bench.g.PathClear();
    bench.g.PathRect(Rect{0, 0, 100, 100});
    bench.g.PathFill(pattern);
    EXPECT_TRUE(skiatest::Near(bench.At(50, 50), c.atAfter, 3)) << "extend " << c.extend << " " << bench.At(50, 50);
    EXPECT_TRUE(skiatest::Near(bench.At(50, 10), c.atBefore, 3)) << "extend " << c.extend << " " << bench.At(50, 10);
  }
}

TEST(SkiaPaintTest, RadialGradientIsCentredOnTheInverseOrigin)
{
  PaintBench bench;
  Pattern pattern(kRadialPattern, kExtendNone);
  pattern.AddStop(COLOR_WHITE, 0.0f);
  pattern.AddStop(COLOR_BLACK, 1.0f);
  pattern.transform = BoxToUnit(60, 40, 30, 30); // centre (60, 40), radius |T^-1(0,1) - T^-1(0,0)| = 30
  bench.g.FillRect(COLOR_GREEN, Rect{0, 0, 100, 100});
  bench.g.PathClear();
  bench.g.PathRect(Rect{0, 0, 100, 100});
  bench.g.PathFill(pattern);
  // Pixel (60, 40) has its centre half a pixel from the gradient centre in each axis, so it is
  // near white, not exactly white.
  EXPECT_TRUE(skiatest::Near(bench.At(60, 40), Premul{255, 251, 251, 251}, 6)) << bench.At(60, 40);
  // Pixel centre (75.5, 40.5) is about 15.5 units from the centre, a t of roughly 0.52.
  EXPECT_TRUE(skiatest::Near(bench.At(75, 40), Mix(COLOR_WHITE, COLOR_BLACK, 15.5 / 30.0), 6)) << bench.At(75, 40);
  EXPECT_TRUE(skiatest::Near(bench.At(60, 25), Mix(COLOR_WHITE, COLOR_BLACK, 14.5 / 30.0), 6)) << bench.At(60, 25);
  // Beyond the radius the decal extend leaves the green below.
  EXPECT_EQ(bench.At(5, 95), (Premul{255, 0, 255, 0}));
}

TEST(SkiaPaintTest, RotatedSweepStaysCentredOnItsCentre)
{
  for (float rotation : {0.0f, 90.0f, 30.0f})
  {
    SCOPED_TRACE(testing::Message() << "rotation " << rotation);
    PaintBench bench;
    Pattern pattern(kSweepPattern, kExtendPad);
    pattern.AddStop(COLOR_RED, 0.0f);
    pattern.AddStop(COLOR_BLUE, 1.0f);
    // Drawing space to pattern space: about the centre (60, 40), turned by -rotation.
    Transform2D t;
    t.Rotate(-rotation);
    t.Translate(-60, -40);
    pattern.transform = t;
    bench.g.PathClear();
    bench.g.PathRect(Rect{0, 0, 100, 100});
    bench.g.PathFill(pattern);
    // The sweep's start turns with the pattern's own rotation: a point at screen angle a
    // (clockwise from +x) lies at sweep angle a + rotation.
    for (double a : {20.0, 110.0, 200.0, 290.0})
    {
      const double rad = a * std::numbers::pi / 180.0;
      // Points 20 units from the centre at each test angle, floored to a pixel.
      const int x = static_cast<int>(std::floor(60.0 + 20.0 * std::cos(rad)));
      const int y = static_cast<int>(std::floor(40.0 + 20.0 * std::sin(rad)));
      // The angle is recomputed from the floored pixel's centre so the expected t matches the
      // pixel actually read.
      const double at = std::atan2(y + 0.5 - 40.0, x + 0.5 - 60.0) * 180.0 / std::numbers::pi;
      // Adding 720 keeps fmod's argument positive; at = -70 with rotation 30 gives 680 mod 360 =
      // 320, a t of about 0.89.
      const double sweep = std::fmod(at + rotation + 720.0, 360.0) / 360.0;
      EXPECT_TRUE(skiatest::Near(bench.At(x, y), Mix(COLOR_RED, COLOR_BLUE, sweep), 6))
        << "angle " << a << " " << bench.At(x, y) << " expected t " << sweep;
    }
  }
}

TEST(SkiaPaintTest, PatternsWithMoreThanEightStopsKeepTheirLastStop)
{
  PaintBench bench;
  Pattern pattern(kLinearPattern, kExtendPad);
  // Fifteen red stops at 0, 1/30 up to 14/30, then blue at 1, sixteen stops in all.
  for (int i = 0; i < Pattern::kMaxStops - 1; i++)
    pattern.AddStop(COLOR_RED, i / 30.0f);
  pattern.AddStop(COLOR_BLUE, 1.0f);
  ASSERT_EQ(pattern.nStops, 16);
  pattern.transform = BoxToUnit(0, 0, 100, 100);
  bench.g.PathClear();
  bench.g.PathRect(Rect{0, 0, 100, 100});
  bench.g.PathFill(pattern);
  // Near the bottom t is 0.995, far past the last red stop at 14/30, so the pixel is almost blue;
  // this holds only when the blue stop at 1.0 was kept.
  EXPECT_TRUE(skiatest::Near(bench.At(50, 99), Premul{255, 4, 0, 251}, 6)) << bench.At(50, 99);
  EXPECT_TRUE(skiatest::Near(bench.At(50, 2), Premul{255, 255, 0, 0}, 1));
}

TEST(SkiaPaintTest, DegenerateGradientsDrawNothingAndShortOnesAreSolid)
{
  PaintBench bench;
  bench.g.FillRect(COLOR_GREEN, Rect{0, 0, 100, 100});
  Pattern singular(kLinearPattern, kExtendPad);
  singular.AddStop(COLOR_RED, 0.0f);
  singular.AddStop(COLOR_BLUE, 1.0f);
  // An all-zero transform cannot be inverted, and the fill leaves the green below untouched.
  singular.transform = Transform2D{0, 0, 0, 0, 0, 0};
  bench.g.PathClear();
  bench.g.PathRect(Rect{0, 0, 50, 100});
  bench.g.PathFill(singular);
  EXPECT_EQ(bench.At(25, 50), (Premul{255, 0, 255, 0}));

  Pattern one(kRadialPattern, kExtendPad);
  // Colour takes alpha first, so this is opaque blue as the only stop, and a single stop fills the
  // shape with that colour.
  one.AddStop(Colour{255, 0, 0, 255}, 0.5f);
  bench.g.PathClear();
  bench.g.PathRect(Rect{50, 0, 100, 100});
  // Source-in at weight 0.5 over opaque green: alpha 127 times destination alpha 1 gives {127, 0,
  // 0, 127}.
  const BlendSpec half{kBlendSourceIn, 0.5f};
  bench.g.PathFill(one, FillOptions{}, &half);
  EXPECT_TRUE(skiatest::Near(bench.At(75, 50), Premul{127, 0, 0, 127}, 1)) << bench.At(75, 50);
}
