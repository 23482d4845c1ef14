/*
 * Checks the Skia text path against a real Roboto font: the pen position and measured box that
 * PrepareTextLayout and MeasureText produce for each alignment, the pixels DrawText leaves in the
 * bench's pixmap, and how the shared backend font cache counts its editors. TextBench builds a 200
 * x 60 editor, loads Roboto under kFontID and resets the transform and clip before any test draws.
 * Expected numbers come from the font's metrics, where 1900 + 500 font units span the ascender to
 * the descender and 2048 units make the em. The cache tests use plain SkiaBench editors, because
 * each one counts as a cache user.
 */
#include "SkiaTestGraphics.h"
#include "backend/BackendFontCache.h"

#include "PixelProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using namespace iplug::igraphics;
using namespace iplug::igraphics::test;

namespace
{

constexpr const char* kFontID = "Roboto-Regular";

// An editor of 200 x 60 units at a draw scale with Roboto loaded.
struct TextBench : SkiaBench
{
  // drawScale turns units into device pixels; the drawing tests use scales 4 and 2 and read ink
  // bounds in device pixels, so 10 units become 40 pixels at scale 4.
  explicit TextBench(float drawScale = 1.0f)
    : SkiaBench(200, 60, drawScale), roboto(RobotoBytes()), pixels(g.Pixels()), dump(pixels)
  {
    // A failed load is only recorded in loaded, so each test decides with
    // ASSERT_TRUE(bench.loaded) whether to go on; the missing-font test never checks it.
    loaded = g.LoadFontBytes(kFontID, roboto.data(), static_cast<int>(roboto.size()));
    // Drawing starts from an identity transform and a clip over the whole 200 x 60 editor; the
    // thread test repeats these two calls before its own DrawText.
    g.PathTransformReset();
    g.SetClipRect(Rect{0, 0, 200, 60});
  }

  std::vector<uint8_t> roboto;
  bool loaded = false;
  SkPixmap pixels;
  skiatest::DumpOnFailure dump;
};

// Builds a style with only size and alignments set; the alignment test's pen positions show that
// 0, 1 and 2 mean left or top, centre, and right or bottom.
TextStyle Style(int align, int valign, float size = 14.0f)
{
  TextStyle style;
  style.size = size;
  style.align = align;
  style.valign = valign;
  return style;
}

} // namespace

TEST(SkiaTextTest, FontSizeMakesTheAscenderToDescenderHeightTheStyleSize)
{
  TextBench bench;
  ASSERT_TRUE(bench.loaded);
  float x = 0, y = 0;
  Rect measured;
  SkFont font;
  ASSERT_TRUE(bench.g.PrepareTextLayout(Style(0, 0), "Hello", Rect{0, 0, 200, 60}, x, y, measured, font));
  // 14 x 2048 / (1900 + 500)
  EXPECT_NEAR(font.getSize(), 11.9467f, 1e-4f);
  EXPECT_EQ(font.getHinting(), SkFontHinting::kSlight);
  EXPECT_TRUE(font.isSubpixel());
  SkFontMetrics metrics;
  font.getMetrics(&metrics);
  // Ascent is negative, above the baseline: -1900 x 14 / 2400 = -11.083, and the descent is 500 x
  // 14 / 2400 = 2.917, so together they span exactly the 14 of the style.
  EXPECT_NEAR(metrics.fAscent, -1900.0f * 14.0f / 2400.0f, 1e-3f);
  EXPECT_NEAR(metrics.fDescent, 500.0f * 14.0f / 2400.0f, 1e-3f);
}

TEST(SkiaTextTest, AlignmentsPlaceThePenAndTheMeasuredRectangle)
{
  TextBench bench;
  ASSERT_TRUE(bench.loaded);
  const Rect bounds{10, 0, 110, 20};
  float x = 0, y = 0;
  Rect measured;
  SkFont font;
  ASSERT_TRUE(bench.g.PrepareTextLayout(Style(0, 0), "Hello", bounds, x, y, measured, font));
  SkFontMetrics m;
  font.getMetrics(&m);
  // The measured width is the one value taken from the font itself; the 25 to 40 range only keeps
  // it plausible for five letters at size 14.
  const float width = measured.W();
  EXPECT_GT(width, 25.0f);
  EXPECT_LT(width, 40.0f);

  // In bounds 10..110 by 0..20, left puts x at 10 and the baseline one ascent (11.083) below the
  // top; centre puts x at 60 - width / 2 and the bottom of the 14-high line at 10 + 7; right and
  // bottom put x at 110 - width and the baseline one descent above 20.
  const struct
  {
    int align, valign;
    float x, y;
  } cases[] = {
    {0, 0, 10.0f, 0.0f - m.fAscent},
    {1, 1, 60.0f - width * 0.5f, 10.0f - m.fDescent + 7.0f}, // 10 - descent + 14 / 2
    {2, 2, 110.0f - width, 20.0f - m.fDescent},
  };
  for (const auto& c : cases)
  {
    ASSERT_TRUE(bench.g.PrepareTextLayout(Style(c.align, c.valign), "Hello", bounds, x, y, measured, font));
    EXPECT_NEAR(x, c.x, 1e-3f) << c.align;
    EXPECT_NEAR(y, c.y, 1e-3f) << c.valign;
    // Whatever the alignment, the measured box starts one ascent above the baseline and is exactly
    // the style's 14 units tall.
    EXPECT_EQ(measured, (Rect{x, y + m.fAscent, x + width, y + m.fAscent + 14.0f}));

    // MeasureText must agree with PrepareTextLayout: it returns the same width and rewrites the
    // rectangle passed in to the same measured box.
    Rect r = bounds;
    EXPECT_NEAR(bench.g.MeasureText(Style(c.align, c.valign), "Hello", r), width, 1e-4f);
    EXPECT_EQ(r, measured);
  }
}

TEST(SkiaTextTest, TextIsDrawnAtItsBaselineInItsColour)
{
  TextBench bench(4.0f);
  ASSERT_TRUE(bench.loaded);
  TextStyle style = Style(0, 0, 14.0f);
  style.colour = COLOR_RED;
  bench.g.DrawText(style, "HIE", Rect{10, 10, 190, 50});
  Rect measured{10, 10, 190, 50};
  bench.g.MeasureText(style, "HIE", measured);

  const SkIRect ink = skiatest::InkBounds(bench.pixels, 16);
  ASSERT_FALSE(ink.isEmpty());
  // Device pixels at scale 4: the ink sits inside the measured box, from the cap height down to the baseline.
  const float baseline = (10.0f + 1900.0f * 14.0f / 2400.0f) * 4.0f;
  const float capHeight = 1456.0f / 2048.0f * 11.9467f * 4.0f;
  EXPECT_NEAR(ink.fTop, baseline - capHeight, 2.0f);
  EXPECT_NEAR(ink.fBottom, baseline, 2.0f);
  // The ink edges may sit up to 8 device pixels inside the measured box, and the right edge at
  // most one pixel beyond it.
  EXPECT_GE(ink.fLeft, measured.L * 4.0f);
  EXPECT_LE(ink.fLeft, measured.L * 4.0f + 8.0f);
  EXPECT_LE(ink.fRight, measured.R * 4.0f + 1.0f);
  EXPECT_GE(ink.fRight, measured.R * 4.0f - 8.0f);
  // The stem of the H is solid red.
  bool solid = false;
  // Scans the first 8 device columns of ink at mid-height for one fully opaque red pixel;
  // antialiased edge pixels fail the equality, so only the inside of the stem can match.
  for (int x = ink.fLeft; x < ink.fLeft + 8; x++)
    solid = solid || skiatest::PixelAt(bench.pixels, x, (ink.fTop + ink.fBottom) / 2) == skiatest::Premul{255, 255, 0, 0};
  EXPECT_TRUE(solid);
  // Nothing outside the text.
  EXPECT_EQ(skiatest::PixelAt(bench.pixels, 700, 100).a, 0);
}

TEST(SkiaTextTest, BlendWeightAndRotationApply)
{
  TextBench bench(2.0f);
  ASSERT_TRUE(bench.loaded);
  TextStyle style = Style(1, 1, 20.0f);
  // Weight 0.5 halves coverage, so even fully covered pixels reach only 255 x 0.5 = 127.5,
  // expected as 127.
  const BlendSpec half{kBlendDefault, 0.5f};
  bench.g.DrawText(style, "IIII", Rect{0, 0, 100, 60}, &half);
  int darkest = 0;
  const SkIRect upright = skiatest::InkBounds(bench.pixels);
  for (int y = upright.fTop; y < upright.fBottom; y++)
    for (int x = upright.fLeft; x < upright.fRight; x++)
      darkest = std::max(darkest, skiatest::PixelAt(bench.pixels, x, y).a);
  EXPECT_EQ(darkest, 127);
  EXPECT_GT(upright.width(), upright.height());

  // A separate bench gives the rotated text an empty pixmap, so its ink bounds don't mix with the
  // first drawing.
  TextBench rotated(2.0f);
  style.angle = 90.0f;
  rotated.g.DrawText(style, "IIIIIIII", Rect{50, 0, 150, 60});
  const SkIRect turned = skiatest::InkBounds(rotated.pixels);
  ASSERT_FALSE(turned.isEmpty());
  EXPECT_GT(turned.height(), turned.width() * 2);
}

TEST(SkiaTextTest, TextInAFontThatIsNotLoadedIsNeitherMeasuredNorDrawn)
{
  TextBench bench;
  TextStyle style;
  style.SetFont("Missing");
  Rect r{0, 0, 100, 20};
  // A font that is not loaded measures as 0 and empties the rectangle instead of leaving the
  // bounds passed in.
  EXPECT_EQ(bench.g.MeasureText(style, "Hello", r), 0.0f);
  EXPECT_TRUE(r.Empty());
  bench.g.DrawText(style, "Hello", Rect{0, 0, 100, 20});
  EXPECT_TRUE(skiatest::InkBounds(bench.pixels).isEmpty());
  // Text that is not UTF-8 measures nothing either.
  Rect r2{0, 0, 100, 20};
  EXPECT_EQ(bench.g.MeasureText(DEFAULT_TEXT, "\xC0\xAF", r2), 0.0f);
  // LoadFontBytes reports failure for bytes that don't parse as a font.
  EXPECT_FALSE(bench.g.LoadFontBytes("junk", "not a font at all", 17));
}

TEST(SkiaTextTest, BackendFontsLiveWhileAnEditorDoes)
{
  const std::vector<uint8_t> roboto = RobotoBytes();
  // The cache is shared by every editor in the process: Users counts live editors and Size counts
  // loaded font entries.
  ResourceCache<BackendFont>& cache = BackendFontCache();
  {
    SkiaBench first(100, 50);
    SkiaBench second(100, 50);
    // Each SkiaBench registers as a cache user when built, before any font is loaded.
    EXPECT_EQ(cache.Users(), 2);
    EXPECT_TRUE(first.g.LoadFontBytes(kFontID, roboto.data(), static_cast<int>(roboto.size())));
    EXPECT_TRUE(second.g.LoadFontBytes(kFontID, roboto.data(), static_cast<int>(roboto.size())));
    EXPECT_EQ(cache.Size(), 1); // the second load finds the first one's entry
  }
  // When the last user goes, the cache drops every entry, so no font outlives all editors.
  EXPECT_EQ(cache.Users(), 0);
  EXPECT_EQ(cache.Size(), 0);
  {
    SkiaBench again(100, 50);
    Rect r{0, 0, 100, 20};
    // DEFAULT_TEXT resolves to kFontID: it measures 0 before the load and more than 0 after it.
    EXPECT_EQ(again.g.MeasureText(DEFAULT_TEXT, "Hello", r), 0.0f); // cleared with the last editor
    EXPECT_TRUE(again.g.LoadFontBytes(kFontID, roboto.data(), static_cast<int>(roboto.size())));
    EXPECT_GT(again.g.MeasureText(DEFAULT_TEXT, "Hello", r), 0.0f);
  }
}

TEST(SkiaTextTest, EditorsOnSeveralThreadsShareTheFontCache)
{
  const std::vector<uint8_t> roboto = RobotoBytes();
  // Without this editor the user count could fall to 0 between the threads' benches and clear the
  // entry, making the final checks depend on timing.
  SkiaBench keeper(100, 50); // keeps the cache alive across the threads' editors
  // Each thread builds and destroys eight editors that load the same font ID, measure and draw, so
  // cache registration, lookup and release all run concurrently.
  auto work = [&roboto]() {
    for (int i = 0; i < 8; i++)
    {
      SkiaBench bench(100, 30);
      ASSERT_TRUE(bench.g.LoadFontBytes(kFontID, roboto.data(), static_cast<int>(roboto.size())));
      Rect r{0, 0, 100, 30};
      EXPECT_GT(bench.g.MeasureText(DEFAULT_TEXT, "Threads", r), 0.0f);
      bench.g.PathTransformReset();
      bench.g.SetClipRect(Rect{0, 0, 100, 30});
      bench.g.DrawText(DEFAULT_TEXT, "Threads", Rect{0, 0, 100, 30});
    }
  };
  std::thread a(work), b(work), c(work);
  a.join();
  b.join();
  c.join();
  // All 24 editors' loads share one entry, and only the keeper is still a user.
  EXPECT_EQ(BackendFontCache().Size(), 1);
  EXPECT_EQ(BackendFontCache().Users(), 1);
}
