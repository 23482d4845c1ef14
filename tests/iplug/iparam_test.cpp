/*
 * Checks IParam, one plugin parameter. It covers how DefineDouble, DefineInt and DefineEnum set
 * kind, range, step and precision, and how values are clamped, snapped and normalised to 0..1 and
 * back. It also covers how values become display text and how text becomes values. NaN,
 * infinities, zero-width ranges and zero steps are fed through these paths and must land on the
 * default or within the range. Texts must stay within 31 bytes and ignore the process locale.
 */
#include "DecimalCommaLocale.h"
#include "IParam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using iplug::HeapString;
using iplug::IParam;

namespace
{

// Shared bad inputs for the non-finite checks below.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The effect's kinds of parameter: a double in dB, a stepped enum with texts.
class IParamTest : public testing::Test
{
protected:
  void SetUp() override
  {
    threshold.DefineDouble("Threshold", -6.0, -20.0, 0.0, 0.1, "dB");
    mode.DefineEnum("Mode", 0, 3, "", iplug::kFlagsNone, "", "Clip", "Off", "Limit");
  }

  // The false second argument passes a plain, not normalised, value; useTexts chooses between enum
  // texts and the bare number.
  std::string Display(const IParam& p, double value, bool useTexts = true)
  {
    HeapString out;
    p.FormatDisplay(value, false, out, useTexts);
    return out.Get();
  }

  IParam threshold;
  IParam mode;
};

TEST_F(IParamTest, DefinitionsSetKindRangeAndPrecision)
{
  EXPECT_EQ(threshold.Type(), iplug::kTypeDouble);
  EXPECT_EQ(threshold.Precision(), 1);
  EXPECT_EQ(threshold.Value(), -6.0);
  EXPECT_EQ(threshold.Unit(), 21);
  EXPECT_EQ(mode.Type(), iplug::kTypeEnum);
  // Three enum values give a range of 0 to 2.
  EXPECT_EQ(mode.Max(), 2.0);
  EXPECT_TRUE(mode.Flags() & iplug::kFlagStepped);
  EXPECT_EQ(mode.DisplayTextCount(), 3);
  double value = -1;
  EXPECT_STREQ(mode.DisplayTextAt(2, &value), "Limit");
  EXPECT_EQ(value, 2.0);

  IParam narrow;
  // A maximum closer to the minimum than one step is raised to a full step, so 0.05 becomes 0.1.
  narrow.DefineDouble("Narrow", 0.0, 0.0, 0.05, 0.1);
  EXPECT_EQ(narrow.Max(), 0.1);

  IParam count;
  count.DefineInt("Count", 3, 1, 8);
  EXPECT_EQ(count.Type(), iplug::kTypeInt);
  EXPECT_EQ(count.Precision(), 0);

  struct
  {
    double step;
    int precision;
  } const precisions[] = {{1.0, 0}, {0.1, 1}, {0.01, 2}, {0.25, 2}, {0.001, 3}, {1e-7, 6}, {0.0, 0}};
  for (const auto& c : precisions)
  {
    IParam p;
    p.DefineDouble("p", 0.0, 0.0, 1.0, c.step);
    EXPECT_EQ(p.Precision(), c.precision) << c.step;
  }
}

TEST_F(IParamTest, ClampValue)
{
  IParam plain;
  plain.DefineDouble("Plain", 0.0, -20.0, 1.0, 0.01);
  IParam centred;
  centred.DefineInt("Centred", 0, -5, 5);

  // Stepped parameters snap to the nearest step, with halves moving away from zero (0.5 to 1, -0.5
  // to -1). Unstepped ones only clamp. Any non-finite input gives the default -6.
  struct
  {
    const IParam& param;
    double in;
    double out;
  } const cases[] = {
    {mode, 1.6, 2.0},   {mode, -3.0, 0.0},  {mode, 0.5, 1.0},      {centred, -0.5, -1.0}, {plain, -25.0, -20.0},
    {plain, 0.05, 0.05}, {plain, 7.0, 1.0}, {threshold, kNaN, -6.0}, {threshold, kInf, -6.0}, {threshold, -kInf, -6.0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.param.ClampValue(c.in), c.out) << c.param.Name() << " " << c.in;
}

TEST_F(IParamTest, NonFiniteValuesNeverReachTheParameter)
{
  for (double bad : {kNaN, kInf, -kInf})
  {
    threshold.SetValue(-3.0);
    // The bad value replaces the earlier -3 with the default rather than leaving the old value in
    // place.
    threshold.SetValue(bad);
    EXPECT_EQ(threshold.Value(), -6.0);
    EXPECT_EQ(threshold.FromNormalized(bad), -6.0);
    // Normalising a bad value gives the default's normalised position, 0.7.
    EXPECT_EQ(threshold.NormalizeValue(bad), threshold.DefaultValue(true));
  }
  IParam badDefault;
  // A NaN default falls back to the minimum, 2.0.
  badDefault.DefineDouble("Bad", kNaN, 2.0, 4.0, 0.5);
  EXPECT_EQ(badDefault.Value(), 2.0);
}

TEST_F(IParamTest, NormalisedValuesRoundTrip)
{
  // (-5 + 20) / 20 = 0.75, and out-of-range input clamps to 0 or 1. The mode's 0.7 × 2 = 1.4 snaps
  // to 1, and the default -6 normalises to 14 / 20 = 0.7.
  EXPECT_DOUBLE_EQ(threshold.NormalizeValue(-5.0), 0.75);
  EXPECT_EQ(threshold.NormalizeValue(-40.0), 0.0);
  EXPECT_DOUBLE_EQ(threshold.FromNormalized(0.25), -15.0);
  EXPECT_EQ(mode.FromNormalized(0.7), 1.0);
  EXPECT_EQ(mode.NormalizeValue(2.0), 1.0);
  EXPECT_DOUBLE_EQ(threshold.DefaultValue(true), 0.7);
}

TEST_F(IParamTest, ZeroWidthRangeAndZeroStepNeverDivideByZero)
{
  IParam fixed;
  // Minimum, maximum and default are all 5 with a zero step, so every conversion must avoid
  // dividing by the zero width.
  fixed.DefineDouble("Fixed", 5.0, 5.0, 5.0, 0.0, "", iplug::kFlagStepped);
  EXPECT_EQ(fixed.ClampValue(7.3), 5.0);
  EXPECT_EQ(fixed.NormalizeValue(5.0), 0.0);
  EXPECT_EQ(fixed.FromNormalized(0.7), 5.0);
  fixed.SetValue(1.0);
  EXPECT_EQ(fixed.Value(), 5.0);
  HeapString out;
  fixed.FormatDisplay(0.5, true, out);
  // With true, 0.5 is a normalised position, and every position maps to 5.
  EXPECT_STREQ(out.Get(), "5");
}

TEST_F(IParamTest, FormatDisplay)
{
  IParam whole;
  whole.DefineDouble("Whole", 0.0, -1e300, 1e300, 1.0);
  IParam negated;
  negated.DefineDouble("Negated", 0.0, -10.0, 10.0, 1.0, "", iplug::kFlagNegateDisplay);
  IParam sign;
  sign.DefineDouble("Sign", 0.0, -10.0, 10.0, 0.1, "", iplug::kFlagSignDisplay);
  IParam both;
  both.DefineDouble("Both", 0.0, -10.0, 10.0, 0.1, "", iplug::kFlagSignDisplay | iplug::kFlagNegateDisplay);
  IParam fine;
  fine.DefineDouble("Fine", 0.0, -1e30, 1e30, 0.000001);

  // Whole-step values round halves away from zero and never print -0. Values whose fixed form
  // would not fit 32 bytes, such as 1e300, or 1e29 with six decimals, switch to exponent form. The
  // sign flag adds + only above zero, and negation comes before the sign.
  struct
  {
    const IParam& param;
    double value;
    bool useTexts;
    const char* text;
  } const cases[] = {
    {threshold, -7.3, true, "-7.3"},
    {whole, 2.5, true, "3"},
    {whole, -2.5, true, "-3"},
    {whole, -0.4, true, "0"},
    {whole, 3e9, true, "3000000000"},
    {whole, 1e20, true, "100000000000000000000"},
    {whole, 1e300, true, "1e+300"},
    {negated, 0.0, true, "0"},
    {negated, 4.0, true, "-4"},
    {sign, 2.5, true, "+2.5"},
    {sign, 0.0, true, "0.0"},
    {sign, -1.5, true, "-1.5"},
    {both, 3.0, true, "-3.0"},
    {fine, 1e29, true, "1.000000e+29"},
    {mode, 2.0, true, "Limit"},
    {mode, 2.0, false, "2"},
  };
  for (const auto& c : cases)
  {
    const std::string text = Display(c.param, c.value, c.useTexts);
    EXPECT_EQ(text, c.text) << c.param.Name() << " " << c.value;
    // No text may exceed 32 bytes, whatever the value.
    EXPECT_LE(text.size(), 32u);
  }

  HeapString out;
  // 0.5 normalised is 0.5 × 2 = 1, the second text, Off.
  mode.FormatDisplay(0.5, true, out);
  EXPECT_STREQ(out.Get(), "Off");
}

TEST_F(IParamTest, FormatDisplayPrefersTheDisplayFunctionAndSkipsEmptyTexts)
{
  IParam custom;
  // When a display function is given, it formats the value instead of the built-in number and text
  // logic.
  custom.DefineDouble("Custom", 0.5, 0.0, 1.0, 0.01, "", iplug::kFlagsNone, "", IParam::ShapeLinear(), 21,
                      [](double v, HeapString& out) { out.SetFormatted(32, "%d%%", static_cast<int>(v * 100)); });
  EXPECT_EQ(Display(custom, 0.5), "50%");

  IParam partly;
  partly.DefineInt("Partly", 0, 0, 3);
  // The first text given for 1.0 is empty, so the number 1 is shown rather than the later one.
  partly.AddDisplayText(1.0, "");
  partly.AddDisplayText(1.0, "one");
  EXPECT_EQ(Display(partly, 1.0), "1");
}

TEST_F(IParamTest, ParseDisplayText)
{
  IParam negated;
  negated.DefineDouble("Negated", 0.0, -10.0, 10.0, 0.5, "", iplug::kFlagNegateDisplay);
  IParam custom;
  custom.DefineDouble("Custom", 0.0, 0.0, 10.0, 1.0, "", iplug::kFlagsNone, "", IParam::ShapeLinear(), 21, nullptr,
                      [](const char* text) { return text[0] == 'x' ? 99.0 : 1.0; });

  // Enum texts must match whole, so Limiter and the bare 2 give 0. Numbers may carry leading
  // spaces and a trailing unit, and out-of-range values clamp. Unparsable text and null give 0,
  // while non-finite or overflowing numbers give the default. Negation is undone, and a custom
  // parser's 99 is clamped to 10.
  struct
  {
    const IParam& param;
    const char* text;
    double value;
  } const cases[] = {
    {mode, "Limit", 2.0},      {mode, "Limiter", 0.0},      {mode, "2", 0.0},        {threshold, "-25", -20.0},
    {threshold, " -7.3dB", -7.3}, {threshold, "+3", 0.0},    {threshold, "abc", 0.0}, {threshold, "nan", -6.0},
    {threshold, "-inf", -6.0}, {threshold, "1e999", -6.0},  {threshold, "-1e999", -6.0}, {threshold, "-1e-999", 0.0},
    {negated, "6", -6.0},      {custom, "x", 10.0},         {custom, "y", 1.0},      {threshold, nullptr, 0.0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.param.ParseDisplayText(c.text), c.value) << c.param.Name() << " " << (c.text ? c.text : "null");
}

TEST_F(IParamTest, NumberTextsIgnoreTheProcessLocale)
{
  DecimalCommaLocale comma;
  if (!comma.Active())
    GTEST_SKIP() << "no locale with a decimal comma is available";
  EXPECT_EQ(Display(threshold, -7.3), "-7.3");
  // Parsing must also read the point, not the locale's comma.
  EXPECT_EQ(threshold.ParseDisplayText("-7.5"), -7.5);
}

TEST_F(IParamTest, UnitLabelAndTexts)
{
  EXPECT_STREQ(threshold.UnitLabel(), "dB");
  IParam labelled;
  // A null first text leaves the enum without texts, so its unit label x shows.
  labelled.DefineEnum("Labelled", 1, 3, "x", iplug::kFlagsNone, "", nullptr);
  EXPECT_EQ(labelled.DisplayTextCount(), 0);
  EXPECT_STREQ(labelled.UnitLabel(), "x");
  labelled.AddDisplayText(1.0, "One");
  // Once a text exists, the unit label reads empty.
  EXPECT_STREQ(labelled.UnitLabel(), "");
  EXPECT_STREQ(labelled.DisplayTextForValue(1.0), "One");
  EXPECT_STREQ(labelled.DisplayTextForValue(2.0), "");
  EXPECT_STREQ(labelled.DisplayTextAt(5), "");

  IParam shortList;
  // Fewer texts than values are allowed; the count reports only the two given.
  shortList.DefineEnum("Short", 0, 4, "", iplug::kFlagsNone, "", "A", "B");
  EXPECT_EQ(shortList.DisplayTextCount(), 2);
}

TEST_F(IParamTest, TextsAreHeldTo31BytesWithoutSplittingCharacters)
{
  const std::string ascii(40, 'n');
  std::string accented(30, 'a');
  accented += "\xc3\xa9\xc3\xa9"; // two two-byte characters: the 31-byte cut falls inside the first
  IParam p;
  p.DefineDouble(ascii.c_str(), 0.0, 0.0, 1.0, 0.1, accented.c_str(), iplug::kFlagsNone, ascii.c_str());
  EXPECT_EQ(std::string(p.Name()), ascii.substr(0, 31));
  EXPECT_EQ(std::string(p.GroupName()), ascii.substr(0, 31));
  // The 31-byte cut would fall inside the first two-byte character, so the label stops at the 30
  // a's instead.
  EXPECT_EQ(std::string(p.Label()), std::string(30, 'a'));
}

} // namespace
