/*
 * Checks HeapString, a growable C string. It covers how Set, SetFormatted, AppendFormatted and
 * InsertAt limit length and keep the used size at length plus one for the terminator. It also
 * covers how they behave when the text they read lies inside the string's own block, which may
 * move as it grows. Number formatting is checked under a decimal-comma locale set up through the
 * DecimalCommaLocale helper.
 */
#include "DecimalCommaLocale.h"
#include "HeapString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using iplug::HeapString;

namespace
{

TEST(HeapString, NeverSetReadsEmptyAndCopiesAsSetEmpty)
{
  HeapString never;
  EXPECT_STREQ(never.Get(), "");
  // A string never given text reports 0 used bytes, yet Get still answers an empty string rather
  // than null.
  EXPECT_EQ(never.GetUsedSize(), 0);

  // Copying writes a real terminator, so the copy holds one used byte and owns a block.
  HeapString copy(never);
  EXPECT_STREQ(copy.Get(), "");
  EXPECT_EQ(copy.GetUsedSize(), 1);
  EXPECT_EQ(copy.GetAllocated(), 129);
}

TEST(HeapString, SetHonoursMaxLenAndKeepsUsedSizeAtLengthPlusOne)
{
  struct Case
  {
    const char* text;
    int32_t maxLen;
    const char* expected;
  };
  // A maxLen of 0 or below means no limit, a positive one cuts the copy to that many bytes, and
  // null text sets the empty string.
  const Case cases[] = {
    {"hello", 0, "hello"}, {"hello", -3, "hello"}, {"hello", 3, "hel"}, {"hello", 99, "hello"},
    {"", 4, ""},           {nullptr, 4, ""},
  };
  for (const Case& c : cases)
  {
    // Starting from longer text checks that Set replaces it and shrinks the used size, leaving no
    // old bytes behind.
    HeapString s("previous text");
    s.Set(c.text, c.maxLen);
    EXPECT_STREQ(s.Get(), c.expected) << c.maxLen;
    EXPECT_EQ(s.GetUsedSize(), static_cast<int32_t>(std::strlen(c.expected)) + 1);
  }
}

TEST(HeapString, SetFromPartOfItself)
{
  HeapString s("0123456789");
  // The source begins three bytes into the destination itself, so the copy must cope with
  // overlapping ranges.
  s.Set(s.Get() + 3);
  EXPECT_STREQ(s.Get(), "3456789");

  // The same when the string must grow: the source moves with the block.
  HeapString grow("abc");
  std::string longer(500, 'x');
  grow.Set(longer.c_str());
  grow.Set(grow.Get() + 1, 10);
  EXPECT_STREQ(grow.Get(), "xxxxxxxxxx");
}

TEST(HeapString, FormattingIsCutToMaxLen)
{
  HeapString a;
  // The limit counts formatted characters: 12345 cut to 3 gives 123.
  a.SetFormatted(3, "%d", 12345);
  EXPECT_STREQ(a.Get(), "123");

  HeapString b("old");
  b.SetFormatted(5, "%s", "");
  EXPECT_STREQ(b.Get(), "");
  EXPECT_EQ(b.GetUsedSize(), 1);

  HeapString c("xy");
  // For appends the limit applies to the added text only: xy plus four of abcdef gives six
  // characters, seven used bytes with the terminator.
  c.AppendFormatted(4, "%s", "abcdef");
  EXPECT_STREQ(c.Get(), "xyabcd");
  EXPECT_EQ(c.GetUsedSize(), 7);

  HeapString d;
  d.AppendFormatted(10, "%d-%d", 1, 2);
  EXPECT_STREQ(d.Get(), "1-2");
}

TEST(HeapString, FormattingMayReadItsOwnText)
{
  HeapString s("ab");
  // Each pass appends the string to itself, doubling it: 2 characters become 2 × 2^6 = 128 after
  // six passes, alternating a and b.
  for (int i = 0; i < 6; i++)
    s.AppendFormatted(1000, "%s", s.Get());
  EXPECT_EQ(s.GetLength(), 128);
  for (int i = 0; i < 128; i++)
    ASSERT_EQ(s.Get()[i], i % 2 ? 'b' : 'a');
}

TEST(HeapString, FormattingIgnoresTheProcessLocale)
{
  DecimalCommaLocale comma;
  if (!comma.Active())
    GTEST_SKIP() << "no locale with a decimal comma is available";
  HeapString s;
  // A locale-following printf would write 1,50 here, so 1.50 shows formatting keeps the point.
  s.SetFormatted(32, "%.2f", 1.5);
  EXPECT_STREQ(s.Get(), "1.50");
}

TEST(HeapString, InsertAt)
{
  struct Case
  {
    const char* start;
    int32_t position;
    const char* text;
    int32_t length;
    int32_t keep;
    const char* expected;
  };
  // keep is how many bytes after position survive the insert, and the rest of the old text is
  // dropped: abcdef keeps only bc after the X. A negative position or length, or a keep count
  // larger than the remaining text, leaves the string as it was.
  const Case cases[] = {
    {"helloworld", 5, ", ", 2, 5, "hello, world"}, // insert, keeping the tail
    {"abcdef", 1, "X", 1, 2, "aXbc"},              // bytes behind the kept ones go
    {"abc", 3, "def", 3, 0, "abcdef"},             // append at the end
    {"abc", 0, "", 0, 0, ""},                      // nothing at 0 with nothing kept: empty
    {"abc", 1, "", 0, 0, "abc"},                   // nothing elsewhere: unchanged
    {"abc", -1, "x", 1, 0, "abc"},                 // negative position
    {"abc", 0, "x", -1, 0, "abc"},                 // negative length
    {"abc", 2, "x", 1, 5, "abc"},                  // kept bytes beyond the text
  };
  for (const Case& c : cases)
  {
    HeapString s(c.start);
    s.InsertAt(c.position, c.text, c.length, c.keep);
    EXPECT_STREQ(s.Get(), c.expected) << c.start << " @" << c.position;
    EXPECT_EQ(s.GetUsedSize(), static_cast<int32_t>(std::strlen(c.expected)) + 1);
  }
}

TEST(HeapString, InsertAtWithTextFromItsOwnBlock)
{
  // The inserted text overlaps the kept bytes that move.
  HeapString s("abcdef");
  // Inserts cd taken from the string itself at position 1 while keeping five bytes: a, then cd,
  // then bcdef gives acdbcdef, so the source is read correctly although the kept bytes shift over
  // it.
  s.InsertAt(1, s.Get() + 2, 2, 5);
  EXPECT_STREQ(s.Get(), "acdbcdef");

  // The string grows past its block while the source lies in it.
  HeapString big(std::string(120, 'q').c_str());
  // Doubling 120 bytes forces growth while the source pointer still aims into the current block.
  big.InsertAt(0, big.Get(), 120, 120);
  EXPECT_EQ(std::string(big.Get()), std::string(240, 'q'));
}

} // namespace
