// Typefaces from font bytes: metrics, measuring, drawn text by its ink, invalid text, font
// collections, and damaged or hostile font files.
#include "PixelProbe.h"

#include "include/core/SkFont.h"
#include "include/ports/SkTypeface_win.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

// Roboto Regular: 2048 units per em, hhea ascender 1900, descender -500, line gap 0; the
// capital H is 1456 units tall, its advance 1461 units and its left side bearing 169.
constexpr float kUnitsPerEm = 2048;

std::vector<uint8_t> readFont()
{
  sk_sp<SkData> data = SkData::MakeFromFileName(VARNOOK_ROBOTO_TTF);
  if (!data)
    return {};
  return std::vector<uint8_t>(data->bytes(), data->bytes() + data->size());
}

const std::vector<uint8_t>& fontBytes()
{
  static const std::vector<uint8_t> bytes = readFont();
  return bytes;
}

sk_sp<SkTypeface> typefaceFrom(const std::vector<uint8_t>& bytes, int index = 0)
{
  return SkFontMgr_New_DirectWrite()->makeFromData(SkData::MakeWithoutCopy(bytes.data(), bytes.size()), index);
}

uint32_t be32(const std::vector<uint8_t>& b, size_t at)
{
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

void putBe32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
  b[at] = uint8_t(v >> 24);
  b[at + 1] = uint8_t(v >> 16);
  b[at + 2] = uint8_t(v >> 8);
  b[at + 3] = uint8_t(v);
}

// A TrueType collection of two copies of a font: each copy's table offsets count from the start
// of the collection.
std::vector<uint8_t> collectionOf(const std::vector<uint8_t>& font)
{
  const size_t header = 20, first = header, second = header + font.size();
  std::vector<uint8_t> ttc(header);
  std::memcpy(ttc.data(), "ttcf", 4);
  putBe32(ttc, 4, 0x00010000);
  putBe32(ttc, 8, 2);
  putBe32(ttc, 12, uint32_t(first));
  putBe32(ttc, 16, uint32_t(second));
  for (size_t base : {first, second})
  {
    std::vector<uint8_t> copy = font;
    const size_t tables = size_t(copy[4]) << 8 | copy[5];
    for (size_t i = 0; i < tables; ++i)
      putBe32(copy, 12 + 16 * i + 8, be32(copy, 12 + 16 * i + 8) + uint32_t(base));
    ttc.insert(ttc.end(), copy.begin(), copy.end());
  }
  return ttc;
}

} // namespace

// The metrics scale the hhea values by size / unitsPerEm, ascent negative.
TEST(Font, MetricsFromTheFace)
{
  ASSERT_FALSE(fontBytes().empty());
  sk_sp<SkTypeface> typeface = typefaceFrom(fontBytes());
  ASSERT_TRUE(typeface);
  EXPECT_EQ(typeface->getUnitsPerEm(), 2048);
  EXPECT_GT(typeface->countGlyphs(), 100);
  // The drawing backend's sizing: 14 x 2048 / (1900 + 500).
  SkFont font(typeface, 14 * kUnitsPerEm / 2400);
  EXPECT_NEAR(font.getSize(), 11.947f, 1e-3);
  SkFontMetrics metrics;
  const SkScalar spacing = font.getMetrics(&metrics);
  EXPECT_NEAR(metrics.fAscent, -1900 * font.getSize() / kUnitsPerEm, 1e-4);
  EXPECT_NEAR(metrics.fDescent, 500 * font.getSize() / kUnitsPerEm, 1e-4);
  EXPECT_NEAR(metrics.fLeading, 0, 1e-4);
  EXPECT_NEAR(spacing, 14, 1e-4);
  EXPECT_LE(metrics.fTop, metrics.fAscent);
  EXPECT_GE(metrics.fBottom, metrics.fDescent);

  SkFont none;
  EXPECT_EQ(none.getMetrics(&metrics), 0);
  EXPECT_EQ(none.measureText("H", 1, SkTextEncoding::kUTF8), 0);
}

// Advance widths: the H's advance, additivity along the text, proportional to the size; the
// measured ink bounds of H are its cap height above the baseline.
TEST(Font, MeasuresAdvancesAndInk)
{
  SkFont font(typefaceFrom(fontBytes()), 40);
  ASSERT_TRUE(font.getTypeface());
  EXPECT_NEAR(font.measureText("H", 1, SkTextEncoding::kUTF8), 1461 * 40 / kUnitsPerEm, 1e-3);
  const SkScalar whole = font.measureText("Varnook dB", 10, SkTextEncoding::kUTF8);
  EXPECT_NEAR(whole, font.measureText("Varnook", 7, SkTextEncoding::kUTF8) + font.measureText(" dB", 3, SkTextEncoding::kUTF8), 1e-3);
  SkFont twice(sk_ref_sp(font.getTypeface()), 80);
  EXPECT_NEAR(twice.measureText("Varnook dB", 10, SkTextEncoding::kUTF8), 2 * whole, 1e-3);
  SkRect ink;
  font.measureText("H", 1, SkTextEncoding::kUTF8, &ink);
  EXPECT_NEAR(ink.fTop, -1456 * 40 / kUnitsPerEm, 0.05);
  EXPECT_NEAR(ink.fBottom, 0, 0.05);
  EXPECT_NEAR(ink.fLeft, 169 * 40 / kUnitsPerEm, 0.05);
  EXPECT_LT(ink.fRight, 1461 * 40 / kUnitsPerEm);
  // Characters the font lacks still advance (by the missing glyph's width).
  EXPECT_GT(font.measureText("\xE2\x82\xBF", 3, SkTextEncoding::kUTF8), 0);
}

// Drawn text lands where it was measured: its ink box sits on the baseline, within the advance,
// cap height high; under a scale it grows with it.
TEST(Font, DrawnTextInkMatchesTheLayout)
{
  SkFont font(typefaceFrom(fontBytes()), 40);
  font.setEdging(SkFont::Edging::kSubpixelAntiAlias);
  font.setSubpixel(true);
  font.setHinting(SkFontHinting::kSlight);
  for (float scale : {1.0f, 2.0f})
  {
    SCOPED_TRACE(scale);
    skiatest::TestRaster raster(400, 200);
    raster.canvas().scale(scale, scale);
    raster.canvas().drawSimpleText("HH", 2, SkTextEncoding::kUTF8, 10, 60, font, SkPaint(SK_ColorBLACK));
    const SkIRect box = skiatest::InkBounds(raster.pixels(), 64);
    SkRect ink;
    const SkScalar advance = font.measureText("HH", 2, SkTextEncoding::kUTF8, &ink);
    EXPECT_NEAR(box.fBottom, 60 * scale, 1);
    EXPECT_NEAR(box.fTop, (60 + ink.fTop) * scale, 1);
    EXPECT_NEAR(box.fLeft, (10 + ink.fLeft) * scale, 1);
    EXPECT_NEAR(box.fRight, (10 + ink.fRight) * scale, 1);
    EXPECT_LT(box.fRight, (10 + advance) * scale);
    // Inside a stem of the first H (its left stem lies near the ink's left edge).
    EXPECT_EQ(raster.alphaAt(int((10 + ink.fLeft + 2) * scale), int(45 * scale)), 255);
  }
}

// Rotated text (drawn from outlines) lands where the layout, turned, puts it.
TEST(Font, RotatedTextInkIsTheLayoutTurned)
{
  SkFont font(typefaceFrom(fontBytes()), 40);
  skiatest::TestRaster raster(200, 200);
  raster.canvas().translate(100, 10);
  raster.canvas().rotate(90);
  raster.canvas().drawSimpleText("HH", 2, SkTextEncoding::kUTF8, 10, 60, font, SkPaint(SK_ColorBLACK));
  SkRect ink;
  font.measureText("HH", 2, SkTextEncoding::kUTF8, &ink);
  // (x, y) turns to (100 - y, 10 + x).
  const SkIRect box = skiatest::InkBounds(raster.pixels(), 64);
  EXPECT_NEAR(box.fLeft, 100 - 60, 1);
  EXPECT_NEAR(box.fRight, 100 - (60 + ink.fTop), 1);
  EXPECT_NEAR(box.fTop, 10 + 10 + ink.fLeft, 1);
  EXPECT_NEAR(box.fBottom, 10 + 10 + ink.fRight, 1);
}

// Text takes the paint's blend mode within its glyphs only.
TEST(Font, TextBlendsWithinItsGlyphs)
{
  SkFont font(typefaceFrom(fontBytes()), 40);
  skiatest::TestRaster raster(120, 60);
  raster.canvas().clear(SK_ColorBLUE);
  SkPaint paint(SK_ColorRED);
  paint.setBlendMode(SkBlendMode::kSrcIn);
  raster.canvas().drawSimpleText("H", 1, SkTextEncoding::kUTF8, 10, 50, font, paint);
  SkRect ink;
  font.measureText("H", 1, SkTextEncoding::kUTF8, &ink);
  // The left stem, a few pixels into it, and the open space between the stems.
  EXPECT_EQ(raster.at(int(10 + ink.fLeft + 2), 30), (skiatest::Premul{255, 255, 0, 0}));
  EXPECT_EQ(raster.at(int(10 + ink.centerX()), 20), (skiatest::Premul{255, 0, 0, 255}));
  EXPECT_EQ(raster.at(100, 30), (skiatest::Premul{255, 0, 0, 255}));
}

// Aliased edging draws glyphs without partial coverage.
TEST(Font, AliasedEdgingHasNoPartialCoverage)
{
  SkFont font(typefaceFrom(fontBytes()), 30);
  font.setEdging(SkFont::Edging::kAlias);
  skiatest::TestRaster raster(200, 60);
  raster.canvas().drawSimpleText("Soft Clip", 9, SkTextEncoding::kUTF8, 10, 40, font, SkPaint(SK_ColorBLACK));
  int inked = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x)
    {
      const int a = raster.alphaAt(x, y);
      EXPECT_TRUE(a == 0 || a == 255) << x << ", " << y;
      inked += a == 255;
    }
  EXPECT_GT(inked, 100);
}

// Invalid UTF-8 draws and measures nothing; the canvas keeps drawing valid text afterwards.
TEST(Font, InvalidUtf8DrawsNothing)
{
  SkFont font(typefaceFrom(fontBytes()), 30);
  skiatest::TestRaster raster(200, 60);
  const char* invalid[] = {"A\xC3\x28", "\xE2\x82", "\xF0\x9F\x98", "\xED\xA0\x80", "\xC0\xAF", "\xF8\x88\x80\x80\x80",
                           "\xF4\x90\x80\x80", "\xFF"};
  for (const char* text : invalid)
  {
    SkRect ink = SkRect::MakeWH(1, 1);
    EXPECT_EQ(font.measureText(text, std::strlen(text), SkTextEncoding::kUTF8, &ink), 0) << text;
    EXPECT_TRUE(ink.isEmpty());
    raster.canvas().drawSimpleText(text, std::strlen(text), SkTextEncoding::kUTF8, 10, 40, font, SkPaint(SK_ColorBLACK));
  }
  EXPECT_TRUE(skiatest::InkBounds(raster.pixels()).isEmpty());
  raster.canvas().drawSimpleText("\xC3\xA9t\xC3\xA9", 6, SkTextEncoding::kUTF8, 10, 40, font, SkPaint(SK_ColorBLACK));
  EXPECT_FALSE(skiatest::InkBounds(raster.pixels()).isEmpty());
}

// Faces of a collection are found by index with offsets from the collection's start; indexes
// past the faces, or above 0 for a single font, are refused.
TEST(Font, CollectionsAndFaceIndexes)
{
  const std::vector<uint8_t> ttc = collectionOf(fontBytes());
  SkFont single(typefaceFrom(fontBytes()), 20);
  const SkScalar width = single.measureText("Varnook", 7, SkTextEncoding::kUTF8);
  for (int index : {0, 1})
  {
    SCOPED_TRACE(index);
    sk_sp<SkTypeface> face = typefaceFrom(ttc, index);
    ASSERT_TRUE(face);
    SkFont font(face, 20);
    EXPECT_NEAR(font.measureText("Varnook", 7, SkTextEncoding::kUTF8), width, 1e-4);
    skiatest::TestRaster raster(120, 40);
    raster.canvas().drawSimpleText("Varnook", 7, SkTextEncoding::kUTF8, 5, 30, font, SkPaint(SK_ColorBLACK));
    EXPECT_FALSE(skiatest::InkBounds(raster.pixels()).isEmpty());
  }
  EXPECT_FALSE(typefaceFrom(ttc, 2));
  EXPECT_FALSE(typefaceFrom(ttc, -1));
  EXPECT_FALSE(typefaceFrom(fontBytes(), 1));
  EXPECT_FALSE(SkFontMgr_New_DirectWrite()->makeFromData(nullptr));
  EXPECT_FALSE(typefaceFrom({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}));
}

// Truncated and bit-flipped copies of the font either are refused or measure and draw without
// reading outside their bytes (each copy lives in its own allocation, so a sanitizer sees it).
TEST(Font, DamagedFontFilesAreReadWithinTheirBytes)
{
  const std::vector<uint8_t>& font = fontBytes();
  std::mt19937 random(20261212);
  skiatest::TestRaster raster(200, 50);
  // Whether a typeface was made of the bytes; one that was measures and draws with finite numbers.
  auto exercise = [&](const std::vector<uint8_t>& bytes) {
    std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size() ? bytes.size() : 1]);
    if (!bytes.empty())
      std::memcpy(exact.get(), bytes.data(), bytes.size());
    sk_sp<SkTypeface> face =
      SkFontMgr_New_DirectWrite()->makeFromData(SkData::MakeWithoutCopy(exact.get(), bytes.size()), 0);
    if (!face)
      return false;
    SkFont f(face, 24);
    SkFontMetrics metrics;
    f.getMetrics(&metrics);
    for (SkScalar m : {metrics.fTop, metrics.fAscent, metrics.fDescent, metrics.fBottom, metrics.fLeading})
      EXPECT_TRUE(std::isfinite(m));
    const SkScalar width = f.measureText("Varnook -6.0 dB", 15, SkTextEncoding::kUTF8);
    EXPECT_TRUE(std::isfinite(width));
    EXPECT_GE(width, 0.0f);
    raster.canvas().clear(SK_ColorTRANSPARENT);
    raster.canvas().drawSimpleText("Varnook -6.0 dB", 15, SkTextEncoding::kUTF8, 5, 35, f, SkPaint(SK_ColorBLACK));
    return true;
  };
  ASSERT_TRUE(exercise(font));
  EXPECT_FALSE(skiatest::InkBounds(raster.pixels()).isEmpty());
  // Copies too short for the table directory and the tables it names are refused.
  for (size_t n : {size_t(0), size_t(4), size_t(12), size_t(100), size_t(1000)})
    EXPECT_FALSE(exercise(std::vector<uint8_t>(font.begin(), font.begin() + long(n)))) << n;
  for (int i = 0; i < 60; ++i)
    exercise(std::vector<uint8_t>(font.begin(), font.begin() + long(random() % font.size())));
  for (int i = 0; i < 150; ++i)
  {
    std::vector<uint8_t> flipped = font;
    // Flips in the table directory and the first tables hit offsets and lengths most often.
    for (int k = 0; k < 8; ++k)
    {
      const size_t at = (k % 2 == 0) ? random() % 400 : random() % flipped.size();
      flipped[at] ^= uint8_t(1u << (random() % 8));
    }
    exercise(flipped);
  }
}

// One typeface drawn from two threads at once (two editors on two threads) gives each the same
// picture.
TEST(Font, OneTypefaceServesTwoThreads)
{
  sk_sp<SkTypeface> typeface = typefaceFrom(fontBytes());
  ASSERT_TRUE(typeface);
  auto draw = [&typeface](SkIRect* ink) {
    skiatest::TestRaster raster(300, 60);
    SkFont font(typeface, 24);
    for (int i = 0; i < 20; ++i)
      raster.canvas().drawSimpleText("Threshold -12.5 dB", 18, SkTextEncoding::kUTF8, 5, 40, font, SkPaint(SK_ColorBLACK));
    *ink = skiatest::InkBounds(raster.pixels());
  };
  SkIRect first, second;
  std::thread other(draw, &second);
  draw(&first);
  other.join();
  EXPECT_FALSE(first.isEmpty());
  EXPECT_EQ(first, second);
}
