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
    iplug::HeapString out("previous");
    iplug::Utf16ToUtf8String(out, c.text);
    EXPECT_STREQ(out.Get(), c.expected);
    EXPECT_EQ(out.GetUsedSize(), static_cast<int32_t>(std::strlen(c.expected)) + 1);
  }
}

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
    std::memset(field, 'z', sizeof(field));
    iplug::CopyTruncatedUtf8(field, c.capacity, c.text);
    EXPECT_STREQ(field, c.expected);
  }
}

} // namespace
