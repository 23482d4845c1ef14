// UTF-8 <-> UTF-16 conversion through MultiByteToWideChar / WideCharToMultiByte.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Converts by the two-call pattern. The first call has no output buffer and size 0, and answers
// the count of UTF-16 units needed; the string is sized to that count and the second call fills
// it. The length is passed explicitly, so no terminator is counted and embedded NULs are kept.
// When the first call fails, as for empty input or for invalid text under MB_ERR_INVALID_CHARS, n
// is 0 and an empty string comes back.
std::u16string ToWide(const std::string& bytes, DWORD flags = 0) {
  const int n = MultiByteToWideChar(CP_UTF8, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::u16string out(n, u'\0');
  if (n > 0) MultiByteToWideChar(CP_UTF8, flags, bytes.data(), static_cast<int>(bytes.size()), out.data(), n);
  return out;
}

// Same two-call pattern toward UTF-8; the default-character arguments stay null because UTF-8
// refuses them, as the invalid-argument test below shows.
std::string ToNarrow(const std::u16string& text, DWORD flags = 0) {
  const int n =
      WideCharToMultiByte(CP_UTF8, flags, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(n, '\0');
  if (n > 0)
    WideCharToMultiByte(CP_UTF8, flags, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

// One expected pair, read in both directions; what names the case in a failure message.
struct Utf8Case {
  const char* what;
  std::string utf8;
  std::u16string utf16;
};

TEST(Utf8ToUtf16, ConvertsValidTextAndReplacesEachMaximalInvalidSubpart) {
  // Invalid input becomes one U+FFFD per maximal subpart. "\xF0\x9F\x98" is a valid but truncated
  // prefix, so it yields one replacement. In "\xE0\x80\x80" the E0 lead needs a second byte of
  // A0..BF, so each of the three bytes is replaced alone. The same rule gives three for the
  // encoded surrogate, since ED needs 80..9F, and four above U+10FFFF, since F4 needs 80..8F.
  const Utf8Case cases[] = {
      {"ascii", "Az", u"Az"},
      {"two bytes", "\xC3\xA9", u"\u00E9"},
      {"three bytes", "\xE2\x82\xAC", u"\u20AC"},
      {"four bytes become a surrogate pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
      {"embedded NUL is text", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"lone continuation byte", "\x80", u"\xFFFD"},
      {"bytes that never start a sequence", "\xC0\xC1\xF5\xFF", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
      {"overlong NUL", "\xC0\x80", u"\xFFFD\xFFFD"},
      {"overlong three-byte form", "\xE0\x80\x80", u"\xFFFD\xFFFD\xFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
      {"truncated at the end", "a\xE2\x82", u"a\xFFFD"},
      {"truncated before ascii", "\xE2\x82" "A", u"\xFFFD" "A"},
      {"truncated four-byte form", "\xF0\x9F\x98" "A\xC3", u"\xFFFD" "A\xFFFD"},
      {"largest scalar", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToWide(c.utf8), c.utf16) << c.what;
}

TEST(Utf8ToUtf16, MinusOneLengthCountsTheTerminatorAndSizesFollowWindowsRules) {
  WCHAR buffer[8];
  SetLastError(0);
  // With length -1 the terminator is converted too: h, é and NUL make 3 units.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "h\xC3\xA9", -1, nullptr, 0), 3);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "h\xC3\xA9", -1, buffer, 8), 3);
  EXPECT_EQ(std::u16string(buffer), u"h\u00E9");
  // Empty text with -1 still converts its terminator, so exactly 1 unit is written.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "", -1, buffer, 8), 1);
  EXPECT_EQ(buffer[0], 0);

  // The pair needs 2 units plus 1 for the terminator, so a buffer of 2 fails with 0 while a buffer
  // of 3 succeeds.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xF0\x9F\x98\x80", -1, buffer, 2), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xF0\x9F\x98\x80", -1, buffer, 3), 3);
}

TEST(Utf16ToUtf8, ConvertsPairsAndReplacesUnpairedSurrogates) {
  // Each unpaired surrogate, including each half of a reversed pair, becomes the three-byte
  // encoding of U+FFFD.
  const Utf8Case cases[] = {
      {"ascii", "Az", u"Az"},
      {"two bytes", "\xC3\xA9", u"\u00E9"},
      {"three bytes", "\xE2\x82\xAC", u"\u20AC"},
      {"surrogate pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
      {"lone high surrogate", "\xEF\xBF\xBD" "A", u"\xD83D" "A"},
      {"lone low surrogate", "A\xEF\xBF\xBD", u"A\xDE00"},
      {"reversed pair", "\xEF\xBF\xBD\xEF\xBF\xBD", u"\xDE00\xD83D"},
      {"high surrogate at the end", "a\xEF\xBF\xBD", u"a\xD83D"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToNarrow(c.utf16), c.utf8) << c.what;
}

TEST(Utf16ToUtf8, MinusOneLengthCountsTheTerminatorAndSizesFollowWindowsRules) {
  char buffer[8];
  // The euro sign takes 3 bytes and the terminator a fourth, so the buffer of 3 below fails.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u20AC", -1, nullptr, 0, nullptr, nullptr), 4);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u20AC", -1, buffer, 8, nullptr, nullptr), 4);
  EXPECT_STREQ(buffer, "\xE2\x82\xAC");
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u20AC", -1, buffer, 3, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(Utf16ToUtf8, EveryScalarValueRoundTrips) {
  // Starts at 1 and skips D800..DFFF, which are not scalar values; ASSERT_EQ stops at the first
  // failure instead of reporting up to a million.
  for (char32_t cp = 1; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    std::u16string wide;
    if (cp < 0x10000) {
      wide = std::u16string(1, static_cast<char16_t>(cp));
    } else {
      // Builds the pair by hand. For U+1F600, 0x1F600 - 0x10000 = 0xF600; its top ten bits give
      // 0xD800 + 0x3D = 0xD83D and its low ten bits give 0xDC00 + 0x200 = 0xDE00.
      wide = {static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)),
              static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF))};
    }
    const std::string narrow = ToNarrow(wide);
    ASSERT_EQ(ToWide(narrow), wide) << "U+" << std::hex << static_cast<unsigned>(cp);
  }
}

TEST(TextConversion, StrictFlagsRefuseInvalidText) {
  SetLastError(0);
  // Under the strict flags an invalid byte or an unpaired surrogate fails the whole call instead
  // of being replaced.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xFF", 2, nullptr, 0), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
  SetLastError(0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, u"a\xD800", 2, nullptr, 0, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_UNICODE_TRANSLATION));
  // Valid text still converts under the strict flag.
  EXPECT_EQ(ToWide("ok", MB_ERR_INVALID_CHARS), u"ok");
}

TEST(TextConversion, RejectsInvalidArgumentsWithTheirErrors) {
  WCHAR wide[4];
  char narrow[4];
  BOOL usedDefault = FALSE;
  struct Call {
    const char* what;
    // std::function lets the differently typed lambdas share one array.
    std::function<int()> call;
    DWORD error;
  };
  const Call calls[] = {
      {"unsupported code page", [&] { return MultiByteToWideChar(1252, 0, "a", 1, wide, 4); }, ERROR_INVALID_PARAMETER},
      {"null text", [&] { return MultiByteToWideChar(CP_UTF8, 0, nullptr, 1, wide, 4); }, ERROR_INVALID_PARAMETER},
      {"zero length", [&] { return MultiByteToWideChar(CP_UTF8, 0, "a", 0, wide, 4); }, ERROR_INVALID_PARAMETER},
      {"length below -1", [&] { return MultiByteToWideChar(CP_UTF8, 0, "a", -2, wide, 4); }, ERROR_INVALID_PARAMETER},
      {"null output with a size", [&] { return MultiByteToWideChar(CP_UTF8, 0, "a", 1, nullptr, 4); },
       ERROR_INVALID_PARAMETER},
      {"unknown flag", [&] { return MultiByteToWideChar(CP_UTF8, 0x1, "a", 1, wide, 4); }, ERROR_INVALID_FLAGS},
      {"default char with UTF-8", [&] { return WideCharToMultiByte(CP_UTF8, 0, u"a", 1, narrow, 4, "?", nullptr); },
       ERROR_INVALID_PARAMETER},
      {"used-default flag with UTF-8",
       [&] { return WideCharToMultiByte(CP_UTF8, 0, u"a", 1, narrow, 4, nullptr, &usedDefault); },
       ERROR_INVALID_PARAMETER},
      {"wide zero length", [&] { return WideCharToMultiByte(CP_UTF8, 0, u"a", 0, narrow, 4, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
      {"wide unknown flag", [&] { return WideCharToMultiByte(CP_UTF8, 0x400, u"a", 1, narrow, 4, nullptr, nullptr); },
       ERROR_INVALID_FLAGS},
  };
  for (const auto& c : calls) {
    // Cleared before each call, so the error compared comes from that call alone.
    SetLastError(0);
    EXPECT_EQ(c.call(), 0) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
}

}  // namespace
