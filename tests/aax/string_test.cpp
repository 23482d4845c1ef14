// The library's text object.
#include "AAX_CString.h"

#include "../iplug/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{

TEST(AAXString, ConstructionAndAssignment)
{
  // A null pointer builds an empty text instead of failing, and MaxLength still reports the fixed
  // cap on an empty text.
  AAX_CString empty(static_cast<const char*>(nullptr));
  EXPECT_EQ(empty.Length(), 0u);
  EXPECT_STREQ(empty.Get(), "");
  EXPECT_EQ(empty.MaxLength(), 0xFFFFFFFEu);

  AAX_CString text("Threshold");
  // Assignments through this base reference use the operators AAX_IString declares, not
  // AAX_CString's own.
  AAX_IString& asInterface = text;
  AAX_CString copy(asInterface);
  EXPECT_EQ(copy, text);
  // Assigning a null pointer clears the text, the same as constructing from one.
  asInterface = static_cast<const char*>(nullptr);
  EXPECT_STREQ(text.Get(), "");
  asInterface = copy;
  EXPECT_STREQ(text.Get(), "Threshold");

  AAX_CString other("Ceiling");
  other = std::move(text);
  EXPECT_STREQ(other.Get(), "Threshold");
  EXPECT_STREQ(text.Get(), "Ceiling"); // a move swaps the two texts
}

TEST(AAXString, EraseAndSubString)
{
  AAX_CString text("0123456789");
  // A count that runs past the end stops at the end: erasing 100 characters from position 2 of ten
  // leaves "01".
  text.Erase(2, 100);
  EXPECT_STREQ(text.Get(), "01");

  text = "0123456789";
  // Erase(2, 3) removes positions 2 to 4, the characters "234".
  text.Erase(2, 3);
  EXPECT_STREQ(text.Get(), "0156789");

  text = "0123456789";
  AAX_CString out("unchanged");
  // A start equal to the length is accepted and overwrites out with an empty text; a start one
  // past the length throws (see below).
  text.SubString(10, 5, &out);
  EXPECT_STREQ(out.Get(), "");
  text.SubString(3, 4, &out);
  EXPECT_STREQ(out.Get(), "3456");
  EXPECT_THROW(text.SubString(11, 5, &out), std::out_of_range);
  EXPECT_THROW(text.Erase(11, 1), std::out_of_range);
}

TEST(AAXString, NumbersWithoutTheProcessLocale)
{
  // The Active check runs only in builds that define VARNOOK_TEST_LOCPATH; the number checks below
  // run either way.
  DecimalCommaLocale comma;
#ifdef VARNOOK_TEST_LOCPATH
  EXPECT_TRUE(comma.Active());
#endif
  AAX_CString text("x=");
  // The second argument is the number of decimals: 2.5 with 2 gives "2.50", and -12 with 0 gives
  // "-12".
  text.AppendNumber(2.5, 2);
  EXPECT_STREQ(text.Get(), "x=2.50");
  AAX_CString minus;
  minus.AppendNumber(-12.0, 0);
  EXPECT_STREQ(minus.Get(), "-12");

  // Leading spaces and trailing text after a number are accepted ("1e3x" reads as 1000); text with
  // no digits, the empty text, a lone sign and "inf" are refused, and a refused parse writes 0.
  const struct
  {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
    {"  -6.5dB", true, -6.5}, {"-6.5 dB", true, -6.5}, {"+3", true, 3.0}, {".5", true, 0.5},
    {"1e3x", true, 1000.0},   {"dB", false, 0.0},      {"", false, 0.0},  {"inf", false, 0.0}, {"-", false, 0.0},
  };
  for (const auto& c : cases)
  {
    // 99 marks an untouched output; every case expects it to be overwritten.
    double value = 99.0;
    EXPECT_EQ(AAX_CString(c.text).ToDouble(&value), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(AAXString, ComparisonAndAppend)
{
  // Ordering is byte by byte, a shorter prefix sorts first, and bytes above 0x7F sort after 'z'.
  EXPECT_TRUE(AAX_CString("abc") < AAX_CString("abd"));
  EXPECT_TRUE(AAX_CString("ab") < AAX_CString("abc"));
  EXPECT_TRUE(AAX_CString("z") < AAX_CString("\xC3\xA9")); // unsigned bytes
  EXPECT_NE(AAX_CString("a"), AAX_CString("b"));
  AAX_CString text("12");
  text += AAX_CString(".00dB");
  EXPECT_STREQ(text.Get(), "12.00dB");
  EXPECT_EQ(text[2], '.');
}

} // namespace
