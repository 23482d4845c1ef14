/*
 * Tests text conversion between UTF-8 and UTF-16 into heap buffers, heap strings, fixed-size
 * UTF-16 fields and truncated UTF-8 fields. Across these cases, bad bytes and unpaired surrogates
 * become U+FFFD, null input is treated as empty, and any limit drops a character whole rather than
 * cutting it. Units reads a buffer's UTF-16 text up to its terminator.
 */
#include "TextConversion.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

std::u16string Units(const iplug::HeapBuffer& buffer)
{
  return std::u16string(iplug::Utf16Text(buffer));
}

// The size counts the 2-byte terminator: "héllo" is 5 units + 1 = 12 bytes, and the surrogate pair
// is 2 units + 1 = 6 bytes. The granularity is 4096 in every case.
TEST(TextConversion, Utf8ToUtf16CountsTheTerminator)
{
  struct
  {
    const char* text;
    std::u16string expected;
    int32_t bytes;
  } const cases[] = {
    {"h\xc3\xa9llo", u"h\u00e9llo", 12},
    {"\xf0\x9f\x8e\xb5", u"\U0001F3B5", 6}, // a surrogate pair
    {"a\xff" "b", u"a\uFFFDb", 8},          // a bad byte becomes U+FFFD
    {"", u"", 2},
    {nullptr, u"", 2},
  };
  for (const auto& c : cases)
  {
    const iplug::HeapBuffer buffer = iplug::Utf8ToUtf16Buffer(c.text);
    EXPECT_EQ(Units(buffer), c.expected);
    EXPECT_EQ(buffer.GetSize(), c.bytes);
    EXPECT_EQ(buffer.GetGranularity(), 4096);
  }
}

TEST(TextConversion, UpperCasingLeavesNonAsciiAlone)
{
  EXPECT_EQ(Units(iplug::Utf8ToUpperUtf16("vn_bg@2x.png")), u"VN_BG@2X.PNG");
  EXPECT_EQ(Units(iplug::Utf8ToUpperUtf16("ttf \xc3\xa9")), u"TTF \u00e9");
}

TEST(TextConversion, Utf16ToUtf8KeepsUsedSizeAtLengthPlusOne)
{
  struct
  {
    const char16_t* text;
    const char* expected;
  } const cases[] = {
    {u"h\u00e9llo", "h\xc3\xa9llo"},
    {u"\U0001F3B5", "\xf0\x9f\x8e\xb5"},
    {u"a\xD800" u"b", "a\xef\xbf\xbd" "b"}, // an unpaired surrogate becomes U+FFFD
    {u"", ""},
    {nullptr, ""},
  };
  for (const auto& c : cases)
  {
    // The string starts as "previous" to check that every conversion, even from null, replaces the
    // old text.
    iplug::HeapString out("previous");
    iplug::Utf16ToUtf8String(out, c.text);
    EXPECT_STREQ(out.Get(), c.expected);
    EXPECT_EQ(out.GetUsedSize(), static_cast<int32_t>(std::strlen(c.expected)) + 1);
  }
}

// The unit count includes the terminator. Four units hold "abc". "ab" plus a pair needs 2 + 2 + 1
// = 5 units, so at 4 the pair is dropped whole.
TEST(TextConversion, FixedUtf16FieldsKeepWholeCharactersAndTheirTerminator)
{
  struct
  {
    const char* text;
    int32_t units;
    std::u16string expected;
  } const cases[] = {
    {"Input", 128, u"Input"},
    {"abcdef", 4, u"abc"},
    {"ab\xf0\x9f\x8e\xb5", 4, u"ab"}, // the pair does not fit after "ab"
    {"ab\xf0\x9f\x8e\xb5", 5, u"ab\U0001F3B5"},
    {"a\xff", 8, u"a\uFFFD"},
    {nullptr, 4, u""},
  };
  for (const auto& c : cases)
  {
    // The field is pre-filled with 'x', so any unit the conversion leaves unwritten fails the
    // zero-fill check.
    std::u16string field(static_cast<size_t>(c.units), u'x');
    iplug::Utf8ToUtf16Field(field.data(), c.units, c.text);
    EXPECT_EQ(std::u16string(field.c_str()), c.expected) << c.units;
    EXPECT_EQ(field.find_first_not_of(u'\0', c.expected.size()), std::u16string::npos) << "rest not zero-filled";
  }
}

// In these cases a byte limit of 0 sets no byte limit. A unit limit of 3 keeps "hél". With 2
// bytes, 'h' (1 byte) plus 'é' (2 bytes) would need 3, so only 'h' is kept.
TEST(TextConversion, Utf16FieldsToUtf8StopAtTheirLimits)
{
  struct
  {
    const char16_t* text;
    int32_t maxUnits;
    int32_t maxBytes;
    const char* expected;
  } const cases[] = {
    {u"h\u00e9llo", 128, 0, "h\xc3\xa9llo"},
    {u"h\u00e9llo", 3, 0, "h\xc3\xa9l"},   // unit limit
    {u"h\u00e9llo", 128, 2, "h"},           // the two-byte character would pass 2 bytes
    {u"a\U0001F3B5", 2, 0, "a\xef\xbf\xbd"}, // a pair cut by the unit limit
    {nullptr, 128, 0, ""},
  };
  for (const auto& c : cases)
  {
    iplug::HeapString out("previous");
    iplug::Utf16FieldToUtf8(out, c.text, c.maxUnits, c.maxBytes);
    EXPECT_STREQ(out.Get(), c.expected);
  }
}

// The capacity includes the terminator: "abé" needs 4 bytes plus 1, so a capacity of 4 keeps only
// "ab".
TEST(TextConversion, TruncationKeepsWholeCharacters)
{
  struct
  {
    const char* text;
    size_t capacity;
    const char* expected;
  } const cases[] = {
    {"abcdef", 4, "abc"},
    {"ab\xc3\xa9", 4, "ab"},  // the two-byte character does not fit
    {"ab\xc3\xa9", 5, "ab\xc3\xa9"},
    {nullptr, 4, ""},
  };
  for (const auto& c : cases)
  {
    char field[8];
    // The 'z' fill means that a missing terminator would make the STREQ read run past the expected
    // text.
    std::memset(field, 'z', sizeof(field));
    iplug::CopyTruncatedUtf8(field, c.capacity, c.text);
    EXPECT_STREQ(field, c.expected);
  }
}

} // namespace
