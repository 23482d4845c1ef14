/*
 * Exercises FontFaceInfo and FontFaceData, which read family, style, metrics and table offsets
 * from font bytes. Read wraps bytes in a FontFaceInfo for one face index; the tests feed it the
 * bundled Roboto, fonts and collections made by BuildFont and BuildCollection, and copies damaged
 * through Set32, RecordOf or random bit flips, then check validity, names and metrics. The last
 * test also passes each damaged copy through LoadFontBytes, MeasureText and DrawText on a Skia
 * bench.
 */
#include "FontBuilder.h"
#include "SkiaTestGraphics.h"
#include "backend/FontFaceData.h"
#include "backend/FontFaceInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

using namespace iplug::igraphics;
using namespace iplug::igraphics::test;

namespace
{

// GetData points into the vector's bytes, as the first test checks, so the vector must outlive the
// result; face selects a face of a collection.
FontFaceInfo Read(const std::vector<uint8_t>& bytes, int face = 0)
{
  return FontFaceInfo(bytes.data(), bytes.size(), face);
}

// Writes v big-endian, most significant byte first, over bytes at..at + 3, which must already
// exist.
void Set32(std::vector<uint8_t>& bytes, size_t at, uint32_t v)
{
  for (int i = 0; i < 4; i++)
    bytes[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// Position of a table's directory record in a single font made by BuildFont.
size_t RecordOf(const std::vector<uint8_t>& bytes, const char* tag)
{
  // The table count is the 16-bit big-endian value at bytes 4..5; 16-byte records follow the
  // 12-byte header, each starting with its 4-character tag.
  const size_t count = (bytes[4] << 8) | bytes[5];
  for (size_t i = 0; i < count; i++)
    if (std::memcmp(&bytes[12 + 16 * i], tag, 4) == 0)
      return 12 + 16 * i;
  // Returns 0, the header's own position, when no record has the tag.
  return 0;
}

} // namespace

TEST(FontFaceTest, RobotoNamesAndMetrics)
{
  const std::vector<uint8_t> roboto = RobotoBytes();
  ASSERT_GT(roboto.size(), 1000u);
  const FontFaceInfo info = Read(roboto);
  ASSERT_TRUE(info.IsValid());
  // The face is read in place: its data pointer is the given buffer, not a copy.
  EXPECT_EQ(info.GetData(), roboto.data());
  EXPECT_STREQ(info.GetFamily(), "Roboto");
  EXPECT_STREQ(info.GetStyle(), "Regular");
  EXPECT_EQ(info.GetUnitsPerEm(), 2048);
  EXPECT_EQ(info.GetAscender(), 1900);
  EXPECT_EQ(info.GetDescender(), -500);
  // The two low bits of the head table's style flags are clear for this Regular face.
  EXPECT_EQ(info.GetMacStyle() & 3, 0);
  EXPECT_NE(info.FindTable("cmap"), 0u);
  EXPECT_EQ(info.FindTable("zzzz"), 0u);
  // GetFdscOffset gives the same offset as FindTable for that tag.
  EXPECT_EQ(info.FindTable("fdsc"), info.GetFdscOffset());
}

TEST(FontFaceTest, NamesComeFromWindowsRecordsThenMacintoshOnes)
{
  // Windows records are big-endian UTF-16 converted to UTF-8: a surrogate pair joins into one
  // four-byte character, an unpaired one is replaced and an odd trailing byte is dropped; records
  // in another language or encoding are passed over, leaving empty names.
  const struct
  {
    std::vector<NameRecord> names;
    const char* family;
    const char* style;
  } cases[] = {
    {{WindowsName(1, "Win Family"), WindowsName(2, "Bold"), MacName(1, "Mac Family")}, "Win Family", "Bold"},
    {{MacName(1, "Mac Only"), MacName(2, "Italic")}, "Mac Only", "Italic"},
    {{WindowsName(1, ""), MacName(1, "Fallback")}, "Fallback", ""}, // an empty Windows name falls back
    {{NameRecord{3, 1, 1031, 1, {0, 'D'}}, NameRecord{3, 0, 1033, 1, {0, 'S'}}}, "", ""}, // other languages, encodings
    {{NameRecord{3, 1, 1033, 1, {0, 'C', 0, 'a', 0, 'f', 0, 0xE9}}}, "Caf\xC3\xA9", ""},
    {{NameRecord{3, 1, 1033, 1, {0xD8, 0x3D, 0xDE, 0x00, 0, 'x'}}}, "\xF0\x9F\x98\x80x", ""}, // a surrogate pair
    {{NameRecord{3, 1, 1033, 1, {0xDC, 0x00, 0, 'y', 0, 'z', 0}}}, "\xEF\xBF\xBDyz", ""}, // unpaired, odd length
    {{NameRecord{1, 0, 0, 1, {'a', 'b', 0, 'c'}}}, "ab", ""}, // a NUL ends a name
  };
  // Each case builds a one-face font holding only its name records and compares the decoded family
  // and style.
  for (const auto& c : cases)
  {
    FaceSpec spec;
    spec.names = c.names;
    const std::vector<uint8_t> font = BuildFont(spec);
    const FontFaceInfo info = Read(font);
    EXPECT_TRUE(info.IsValid());
    EXPECT_STREQ(info.GetFamily(), c.family);
    EXPECT_STREQ(info.GetStyle(), c.style);
  }
}

TEST(FontFaceTest, FaceIndicesOfSingleFontsAndCollections)
{
  // A single font has only face 0; any other index, negative ones included, is invalid.
  const std::vector<uint8_t> single = BuildFont(FaceSpec{});
  EXPECT_TRUE(Read(single, 0).IsValid());
  EXPECT_FALSE(Read(single, 1).IsValid());
  EXPECT_FALSE(Read(single, -1).IsValid());

  FaceSpec first, second;
  first.names = {WindowsName(1, "First"), WindowsName(2, "Bold")};
  second.names = {WindowsName(1, "Second"), WindowsName(2, "Regular")};
  second.unitsPerEm = 2048;
  // The second face uses 2048 units per em so its metrics can be told from the first face's.
  const std::vector<uint8_t> collection = BuildCollection({first, second});
  const FontFaceInfo one = Read(collection, 1);
  ASSERT_TRUE(one.IsValid());
  // The second face's tables are found through offsets that count from the collection's start.
  EXPECT_STREQ(one.GetFamily(), "Second");
  EXPECT_EQ(one.GetUnitsPerEm(), 2048);
  // Bytes 16..19 of the collection hold the second face's offset, big-endian, and GetData points
  // at that face's start.
  EXPECT_EQ(one.GetData(), collection.data() + ((collection[16] << 24) | (collection[17] << 16) |
                                                (collection[18] << 8) | collection[19]));
  EXPECT_STREQ(Read(collection, 0).GetFamily(), "First");
  EXPECT_FALSE(Read(collection, 2).IsValid());

  // The face search: the wanted style, or the first face with a style.
  const struct
  {
    const char* wanted;
    int index;
  } searches[] = {{"Regular", 1}, {"Bold", 0}, {"", 0}, {"Italic", -1}};
  for (const auto& s : searches)
  {
    FontFaceData data;
    // Each search gets its own copy of the collection in the FontFaceData buffer, which FindFace
    // reads.
    data.bytes.Resize(static_cast<int32_t>(collection.size()));
    std::memcpy(data.bytes.Get(), collection.data(), collection.size());
    data.FindFace(s.wanted);
    // "Regular" picks face 1, "Bold" face 0 and empty text face 0, while a style no face has gives
    // -1, which IsUsable refuses.
    EXPECT_EQ(data.faceIndex, s.index) << s.wanted;
    EXPECT_EQ(data.IsUsable(), s.index >= 0);
  }
}

TEST(FontFaceTest, BytesThatAreNoUsableFaceAreRefused)
{
  std::vector<std::pair<const char*, std::vector<uint8_t>>> cases;
  const std::vector<uint8_t> good = BuildFont(FaceSpec{});
  // Bytes whose header the reader does not accept, then bytes too few for any header.
  cases.emplace_back("not a font", std::vector<uint8_t>{'w', 'O', 'F', 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  cases.emplace_back("too short", std::vector<uint8_t>{0, 1, 0, 0});
  // Four copies of the default spec, each changed below by its name: no head, hhea or name table,
  // or an ascender equal to the descender.
  for (auto [name, spec] : {std::pair{"no head", FaceSpec{}}, {"no hhea", FaceSpec{}}, {"no name", FaceSpec{}},
                            {"ascender equals descender", FaceSpec{}}})
  {
    if (std::strcmp(name, "no head") == 0)
      spec.head = false;
    else if (std::strcmp(name, "no hhea") == 0)
      spec.hhea = false;
    else if (std::strcmp(name, "no name") == 0)
      spec.name = false;
    else
      spec.ascender = spec.descender = 0;
    cases.emplace_back(name, BuildFont(spec));
  }
  {
    std::vector<uint8_t> v = BuildCollection({FaceSpec{}});
    // Bytes 4..7 hold the collection version; version 3 is refused.
    Set32(v, 4, 0x00030000);
    cases.emplace_back("collection version 3", v);
  }
  {
    std::vector<uint8_t> v = BuildCollection({FaceSpec{}});
    // The first face offset points 4 bytes before the end, too close for a face directory.
    Set32(v, 12, static_cast<uint32_t>(v.size() - 4));
    cases.emplace_back("face directory past the end", v);
  }
  {
    std::vector<uint8_t> v = BuildCollection({FaceSpec{}});
    // The face count becomes the largest 32-bit value and the bytes are cut to 20, so the list of
    // offsets runs past the end.
    Set32(v, 8, 0xFFFFFFFF);
    v.resize(20);
    cases.emplace_back("face offsets past the end", v);
  }
  {
    std::vector<uint8_t> v = good;
    // A record's offset field is at +8 and its length at +12; an offset near 2^32 points far past
    // the bytes.
    Set32(v, RecordOf(v, "head") + 8, 0xFFFFFFF0);
    cases.emplace_back("table offset past the end", v);
  }
  {
    std::vector<uint8_t> v = good;
    // A hhea length of 4 is too short for the fields read from that table.
    Set32(v, RecordOf(v, "hhea") + 12, 4);
    cases.emplace_back("hhea too short for its fields", v);
  }
  for (const auto& [name, bytes] : cases)
    EXPECT_FALSE(Read(bytes).IsValid()) << name;
  EXPECT_FALSE(FontFaceInfo(nullptr, 100, 0).IsValid());
  EXPECT_TRUE(Read(good).IsValid());
  // A table count beyond the bytes: the records that are there are still read, the rest are not.
  std::vector<uint8_t> many = good;
  // A table count of 65535: the face stays valid because the records that fit are read, and an
  // absent tag still gives 0.
  many[4] = 0xFF;
  many[5] = 0xFF;
  EXPECT_TRUE(Read(many).IsValid());
  EXPECT_EQ(Read(many).FindTable("zzzz"), 0u);
}

TEST(FontFaceTest, NameRecordsOutsideTheirTableAreNotRead)
{
  FaceSpec spec;
  spec.names = {WindowsName(1, "Family"), MacName(2, "Style")};
  std::vector<uint8_t> font = BuildFont(spec);
  const size_t nameTable = (font[RecordOf(font, "name") + 8] << 24) | (font[RecordOf(font, "name") + 9] << 16) |
                           (font[RecordOf(font, "name") + 10] << 8) | font[RecordOf(font, "name") + 11];
  // The first record's text offset runs past the table; the second record's length does.
  font[nameTable + 6 + 10] = 0xFF;
  font[nameTable + 6 + 12 + 8] = 0xFF;
  const FontFaceInfo info = Read(font);
  EXPECT_STREQ(info.GetFamily(), "");
  EXPECT_STREQ(info.GetStyle(), "");
  // A record count far beyond the table stops at its end.
  font[nameTable + 2] = 0xFF;
  EXPECT_STREQ(Read(font).GetFamily(), "");
}

// Truncated and bit-flipped copies of the bundled font go through the reader, the
// backend font and text layout without reading outside their bytes. A copy that keeps
// the table directory and the head, name and hhea tables whole reads as the font does;
// a truncated one that cuts any of them is refused.
TEST(FontFaceTest, DamagedCopiesOfTheBundledFontAreReadSafely)
{
  const std::vector<uint8_t> roboto = RobotoBytes();
  ASSERT_FALSE(roboto.empty());
  const FontFaceInfo intact = Read(roboto);
  ASSERT_TRUE(intact.IsValid());
  // End of the table directory: the 12-byte header plus 16 bytes per table record.
  const size_t directory = 12 + 16 * ((roboto[4] << 8) | roboto[5]);
  // The byte ranges the reader depends on: the directory and the three tables.
  std::vector<std::pair<size_t, size_t>> used{{0, directory}};
  for (size_t record = 12; record < directory; record += 16)
  {
    const auto at = [&](size_t p) {
      return (size_t{roboto[p]} << 24) | (size_t{roboto[p + 1]} << 16) | (size_t{roboto[p + 2]} << 8) | roboto[p + 3];
    };
    for (const char* tag : {"head", "name", "hhea"})
      if (std::memcmp(&roboto[record], tag, 4) == 0)
        used.emplace_back(at(record + 8), at(record + 8) + at(record + 12));
  }
  // One range for the directory and one each for head, name and hhea.
  ASSERT_EQ(used.size(), 4u);
  // needed is the furthest byte any used range reaches; a copy truncated to at least that length
  // keeps all of them.
  size_t needed = 0;
  for (const auto& [from, to] : used)
    needed = std::max(needed, to);

  struct Variant
  {
    std::vector<uint8_t> bytes;
    bool keepsUsedBytes;
  };
  std::vector<Variant> variants;
  // Lengths from empty through needed - 1, just short, and needed, just enough, up to one byte
  // less than the whole font.
  for (size_t length : {size_t{0}, size_t{3}, size_t{12}, size_t{100}, size_t{300}, size_t{1000}, needed - 1, needed,
                        roboto.size() / 3, roboto.size() / 2, roboto.size() - 1})
    variants.push_back({std::vector<uint8_t>(roboto.begin(), roboto.begin() + static_cast<std::ptrdiff_t>(length)),
                        length >= needed});
  // A fixed seed makes the same flips happen on every run.
  std::mt19937 random(12345);
  for (int i = 0; i < 120; i++)
  {
    Variant v{roboto, true};
    // Most flips hit the table directory and the tables the reader uses, some anywhere.
    const size_t span = i % 3 == 0 ? roboto.size() : directory + 2048;
    // One to four flips per copy, following i % 4.
    for (int flips = 0; flips < 1 + i % 4; flips++)
    {
      const size_t at = random() % span;
      v.bytes[at] ^= static_cast<uint8_t>(1u << (random() % 8));
      // A copy keeps its used bytes only while no flip has fallen inside any used range.
      for (const auto& [from, to] : used)
        v.keepsUsedBytes = v.keepsUsedBytes && (at < from || at >= to);
    }
    variants.push_back(std::move(v));
  }
  int kept = 0;
  // Copies with a flip inside a used range keep the full length and are not checked for validity;
  // only truncated copies short of needed must be refused.
  for (const Variant& v : variants)
  {
    const FontFaceInfo info(v.bytes.data(), v.bytes.size(), 0);
    if (v.keepsUsedBytes)
    {
      kept++;
      ASSERT_TRUE(info.IsValid());
      EXPECT_EQ(info.GetAscender(), intact.GetAscender());
      EXPECT_EQ(info.GetDescender(), intact.GetDescender());
      EXPECT_STREQ(info.GetFamily(), intact.GetFamily());
      EXPECT_STREQ(info.GetStyle(), intact.GetStyle());
    }
    else if (v.bytes.size() < roboto.size())
      EXPECT_FALSE(info.IsValid()) << v.bytes.size() << " bytes";
  }
  EXPECT_GT(kept, 2); // some copies keep what the reader uses
  // Every copy goes to the backend; those that load are measured and drawn, and the test only
  // requires these calls to complete.
  SkiaBench bench(64, 32);
  for (size_t i = 0; i < variants.size(); i++)
  {
    const std::vector<uint8_t>& v = variants[i].bytes;
    const std::string id = "damaged-" + std::to_string(i);
    if (bench.g.LoadFontBytes(id.c_str(), v.data(), static_cast<int>(v.size())))
    {
      TextStyle style;
      style.SetFont(id.c_str());
      Rect r{0, 0, 64, 32};
      bench.g.MeasureText(style, "Ag", r);
      bench.g.PathTransformReset();
      bench.g.SetClipRect(Rect{0, 0, 64, 32});
      bench.g.DrawText(style, "Ag", Rect{0, 0, 64, 32});
    }
  }
}
