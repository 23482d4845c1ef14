// Parameter objects with their tapers and display delegates.
#include "AAX_CBinaryDisplayDelegate.h"
#include "AAX_CBinaryTaperDelegate.h"
#include "AAX_CIPlugTaperDelegate.h"
#include "AAX_CLinearTaperDelegate.h"
#include "AAX_CNumberDisplayDelegate.h"
#include "AAX_CParameter.h"
#include "AAX_CStringDisplayDelegate.h"
#include "AAX_CUnitDisplayDelegateDecorator.h"
#include "AAX_VAutomationDelegate.h"
#include "HostController.h"
#include "HostFixture.h"

#include "../iplug/DecimalCommaLocale.h"

#include <limits>
#include <memory>
#include <string>

namespace
{

using DoubleParameter = AAX_CParameter<double>;
using Decibels = AAX_CUnitDisplayDelegateDecorator<double>;
using TwoDecimals = AAX_CNumberDisplayDelegate<double, 2, 0>;

// A double parameter over a framework parameter of -20 to 0 dB, default 0.
struct Threshold
{
  // The framework parameter runs from -20 to 0 in steps of 0.01 with a default of 0, so a
  // normalized 0.4 maps to -20 + 0.4 × 20 = -12. Make wraps it in an AAX double parameter: the
  // taper reads this IParam, and the display prints two decimals followed by "dB". The id defaults
  // to "1".
  Threshold() { param.DefineDouble("Threshold", 0.0, -20.0, 0.0, 0.01, "dB"); }
  std::unique_ptr<DoubleParameter> Make(const char* id = "1") const
  {
    return std::make_unique<DoubleParameter>(id, AAX_CString("Threshold"), 0.0,
                                             iplug::AAX_CIPlugTaperDelegate<double>(param),
                                             Decibels(TwoDecimals(), "dB"), true);
  }
  // Make uses this field, and the host test also builds a second taper from it, so each Threshold
  // must stay alive while its parameters are in use.
  iplug::IParam param;
};

TEST(DisplayDelegates, NumbersWithUnitsAndLimits)
{
  // The expected texts below use a point as the decimal separator even while this comma locale
  // object exists, so formatting and parsing must not take their separator from the locale. Active
  // is checked only when the build defines VARNOOK_TEST_LOCPATH.
  DecimalCommaLocale comma;
#ifdef VARNOOK_TEST_LOCPATH
  EXPECT_TRUE(comma.Active());
#endif
  const Decibels display(TwoDecimals(), "dB");
  // The full text "-12.00dB" is 8 characters long. A limit of 8 or more keeps it whole, 6 or 7
  // drops the unit, and 5 also drops a decimal. 100.0 at limit 4 keeps only the integer part, and
  // a limit of zero or below gives an empty text.
  const struct
  {
    double value;
    int32_t limit;
    const char* text;
  } cases[] = {
    {-12.0, 100, "-12.00dB"}, {-12.0, 5, "-12.0"}, {-12.0, 6, "-12.00"}, {-12.0, 7, "-12.00"},
    {-12.0, 8, "-12.00dB"},   {100.0, 4, "100"},   {100.0, 0, ""},       {100.0, -3, ""},
  };
  for (const auto& c : cases)
  {
    AAX_CString text;
    // The call returns true for every row, including zero and negative limits that produce an
    // empty text.
    EXPECT_TRUE(display.TextForLimited(c.value, c.limit, text));
    EXPECT_STREQ(text.Get(), c.text) << c.value << " " << c.limit;
  }
  AAX_CString full;
  EXPECT_TRUE(display.TextFor(-12.0, full));
  EXPECT_STREQ(full.Get(), "-12.00dB");

  double value = 0;
  // The unit is stripped whether or not a space separates it from the number.
  EXPECT_TRUE(display.ValueFor(AAX_CString("-6.5dB"), &value));
  EXPECT_EQ(value, -6.5);
  EXPECT_TRUE(display.ValueFor(AAX_CString("-6.5 dB"), &value));
  EXPECT_EQ(value, -6.5);
  // A text holding only the unit fails, and the failure writes 0 over the -6.5 left by the
  // previous parse.
  EXPECT_FALSE(display.ValueFor(AAX_CString("dB"), &value));
  EXPECT_EQ(value, 0.0);

  int integer = 7;
  AAX_CNumberDisplayDelegate<int, 0, 0> whole;
  // An int display truncates toward zero: -2.9 gives -2, not -3.
  EXPECT_TRUE(whole.ValueFor(AAX_CString("-2.9"), &integer));
  EXPECT_EQ(integer, -2);
  AAX_CString text;
  whole.TextFor(-12, text);
  EXPECT_STREQ(text.Get(), "-12");
}

TEST(DisplayDelegates, StringTable)
{
  // Values 0 and 3 both map to "Clip", so reverse lookup has to choose one of them.
  const AAX_CStringDisplayDelegate<int> modes({{0, "Clip"}, {1, "Off"}, {2, "Limit"}, {3, "Clip"}});
  AAX_CString text;
  // A value missing from the table fails but still writes the fixed text "String Not Found".
  EXPECT_FALSE(modes.TextFor(4, text));
  EXPECT_STREQ(text.Get(), "String Not Found");
  // Table texts are never shortened: a limit of 1 still returns the whole "Limit".
  EXPECT_TRUE(modes.TextForLimited(2, 1, text));
  EXPECT_STREQ(text.Get(), "Limit");
  int value = -1;
  EXPECT_TRUE(modes.ValueFor(AAX_CString("Off"), &value));
  EXPECT_EQ(value, 1);
  EXPECT_TRUE(modes.ValueFor(AAX_CString("Clip"), &value));
  EXPECT_EQ(value, 0); // a shared text stands for the smallest value
  // Matching is case-sensitive, so "clip" is not found.
  EXPECT_FALSE(modes.ValueFor(AAX_CString("clip"), &value));
  EXPECT_EQ(value, 0);
}

TEST(DisplayDelegates, BinaryShortTexts)
{
  AAX_CBinaryDisplayDelegate<bool> bypass("bypass", "on");
  // Each short pair is registered with its length. A limit picks the longest pair that fits: 3 to
  // 5 gives "byp"/"on" and 6 or more gives the full texts. Limits below the shortest pair,
  // including 0 and -1, still fall back to "b"/"1".
  bypass.AddShortTexts("byp", "on", 3);
  bypass.AddShortTexts("b", "1", 1);
  const struct
  {
    int32_t limit;
    const char* falseText;
    const char* trueText;
  } cases[] = {{-1, "b", "1"}, {0, "b", "1"}, {1, "b", "1"}, {2, "b", "1"}, {3, "byp", "on"},
               {5, "byp", "on"}, {6, "bypass", "on"}, {40, "bypass", "on"}};
  for (const auto& c : cases)
  {
    AAX_CString off, on;
    bypass.TextForLimited(false, c.limit, off);
    bypass.TextForLimited(true, c.limit, on);
    EXPECT_STREQ(off.Get(), c.falseText) << c.limit;
    EXPECT_STREQ(on.Get(), c.trueText) << c.limit;
  }
  // Parsing matches only the full texts. A failed parse writes false, clearing the true left by
  // the "on" lookup.
  bool value = true;
  EXPECT_TRUE(bypass.ValueFor(AAX_CString("bypass"), &value));
  EXPECT_FALSE(value);
  EXPECT_TRUE(bypass.ValueFor(AAX_CString("on"), &value));
  EXPECT_TRUE(value);
  EXPECT_FALSE(bypass.ValueFor(AAX_CString("off"), &value));
  EXPECT_FALSE(value);
}

TEST(TaperDelegates, Mappings)
{
  // For the range 0 to 2, plain = round(normalized × 2). So 0.2 gives 0.4 and rounds to 0, 0.25
  // gives 0.5 and rounds up to 1, and 1.7 is clamped to 2. In the other direction, plain 5 is
  // clamped to 1.0.
  const AAX_CLinearTaperDelegate<int, 1> linear(0, 2);
  EXPECT_EQ(linear.PlainFromNormalized(0.2), 0);
  EXPECT_EQ(linear.PlainFromNormalized(0.25), 1);
  EXPECT_EQ(linear.PlainFromNormalized(1.0), 2);
  EXPECT_EQ(linear.PlainFromNormalized(1.7), 2);
  EXPECT_EQ(linear.NormalizedFromPlain(1), 0.5);
  EXPECT_EQ(linear.NormalizedFromPlain(5), 1.0);
  // Bounds given in reverse order are still treated as 0 to 2, so -3 is constrained to 0.
  const AAX_CLinearTaperDelegate<int, 1> reversed(2, 0);
  EXPECT_EQ(reversed.Constrain(-3), 0);
  // In a zero-width range every plain value maps to 0.5 and every normalized value maps to 3, so
  // nothing divides by the empty span.
  const AAX_CLinearTaperDelegate<int, 1> point(3, 3);
  EXPECT_EQ(point.NormalizedFromPlain(9), 0.5);
  EXPECT_EQ(point.PlainFromNormalized(0.9), 3);

  // Any normalized value above 0 counts as true, even 0.001; only 0.0 is false.
  const AAX_CBinaryTaperDelegate<bool> binary;
  EXPECT_TRUE(binary.PlainFromNormalized(0.001));
  EXPECT_FALSE(binary.PlainFromNormalized(0.0));
  EXPECT_EQ(binary.NormalizedFromPlain(true), 1.0);

  iplug::IParam param;
  param.DefineDouble("Threshold", 0.0, -20.0, 0.0, 0.01, "dB");
  // This taper takes its bounds from the IParam, so Constrain clamps 5 to the maximum of 0.
  const iplug::AAX_CIPlugTaperDelegate<double> framework(param);
  EXPECT_EQ(framework.Minimum(), -20.0);
  EXPECT_EQ(framework.Maximum(), 0.0);
  EXPECT_EQ(framework.PlainFromNormalized(0.4), -12.0);
  EXPECT_EQ(framework.NormalizedFromPlain(-12.0), 0.4);
  EXPECT_EQ(framework.Constrain(5.0), 0.0);
}

class Parameters : public HostFixture
{
};

// The fixture's host records assertion texts, and the step checks below read them.
TEST_F(Parameters, StepMaths)
{
  Threshold threshold;
  auto parameter = threshold.Make();
  // A fresh parameter reports 128 steps.
  EXPECT_EQ(parameter->StepCount(), 128u);
  EXPECT_EQ(parameter->Kind(), 1);
  // With 3 steps, step i maps to i / 2. Step 7 is clamped to 1.0. Normalized 0.74 × 2 = 1.48
  // rounds to step 1, 0.75 × 2 = 1.5 rounds up to step 2, and 2.0 is clamped to step 2.
  parameter->SetStepCount(3);
  EXPECT_EQ(parameter->NormalizedForStep(1), 0.5);
  EXPECT_EQ(parameter->NormalizedForStep(7), 1.0);
  EXPECT_EQ(parameter->StepForNormalized(0.74), 1u);
  EXPECT_EQ(parameter->StepForNormalized(0.75), 2u);
  EXPECT_EQ(parameter->StepForNormalized(2.0), 2u);
  // The current value 0 is the top of the -20 to 0 range, so normalized 1.0 gives step 2.
  EXPECT_EQ(parameter->CurrentStep(), 2u);
  // A step count of zero is rejected: the count stays at 3, and the host records the failed
  // check's text.
  parameter->SetStepCount(0);
  EXPECT_EQ(parameter->StepCount(), 3u);
  EXPECT_EQ(host.Asserts(), std::vector<std::string>{"0 < numSteps"});
  // With one step, every step and every normalized value collapse to 0.
  parameter->SetStepCount(1);
  EXPECT_EQ(parameter->NormalizedForStep(1), 0.0);
  EXPECT_EQ(parameter->StepForNormalized(1.0), 0u);
  parameter->RequestStep(0);
  EXPECT_EQ(parameter->Value(), 0.0); // fewer than two steps: nothing requested
}

TEST_F(Parameters, TextsAndTypedOperations)
{
  Threshold threshold;
  auto parameter = threshold.Make();
  AAX_CString text;
  // Normalized 0.4 gives -12. With a limit of 6 the unit is dropped, as in the display table
  // above.
  EXPECT_TRUE(parameter->TextForNormalized(0.4, text));
  EXPECT_STREQ(text.Get(), "-12.00dB");
  EXPECT_TRUE(parameter->TextForNormalized(0.4, 6, text));
  EXPECT_STREQ(text.Get(), "-12.00");
  double normalized = 0;
  EXPECT_TRUE(parameter->NormalizedFromText(AAX_CString("-12dB"), &normalized));
  EXPECT_EQ(normalized, 0.4);
  normalized = 9;
  // A failed parse through the parameter leaves the output at 9. The bare display delegate, by
  // contrast, zeroes its output on failure.
  EXPECT_FALSE(parameter->NormalizedFromText(AAX_CString("loud"), &normalized));
  EXPECT_EQ(normalized, 9);

  int32_t integer = 0;
  bool flag = false;
  float single = 0;
  double plain = 0;
  // Typed conversions succeed only for double, the parameter's own type; int32_t, float and bool
  // are each refused. Plain -20 maps to 0.0, and normalized 0.5 maps to -10.
  EXPECT_FALSE(parameter->NormalizedFromPlain(int32_t{1}, &normalized));
  EXPECT_FALSE(parameter->NormalizedFromPlain(1.0f, &normalized));
  EXPECT_TRUE(parameter->NormalizedFromPlain(-20.0, &normalized));
  EXPECT_EQ(normalized, 0.0);
  EXPECT_FALSE(parameter->PlainFromNormalized(0.5, &integer));
  EXPECT_TRUE(parameter->PlainFromNormalized(0.5, &plain));
  EXPECT_EQ(plain, -10.0);
  EXPECT_FALSE(parameter->ValueAsType(&flag));
  EXPECT_FALSE(parameter->ValueAsType(&single));
  EXPECT_TRUE(parameter->ValueAsType(&plain));
  // Only a double request is accepted.
  EXPECT_FALSE(parameter->RequestPlain(true));
  EXPECT_FALSE(parameter->RequestPlain(int32_t{3}));
  EXPECT_FALSE(parameter->RequestPlain(2.0f));
  EXPECT_TRUE(parameter->RequestPlain(-3.0));
  EXPECT_EQ(parameter->Value(), -3.0); // no delegate: applied at once

  // A null output pointer makes the call return false.
  EXPECT_FALSE(parameter->ValueAsText(nullptr));
  AAX_CString out;
  EXPECT_TRUE(parameter->ValueAsText(&out));
  EXPECT_STREQ(out.Get(), "-3.00dB");

  // The snapshot keeps the id and the current value. The caller owns it, as it does the Copy
  // below. AsType answers only for the double type, not for a string.
  std::unique_ptr<AAX_IParameterValue> snapshot(parameter->SnapshotValue());
  EXPECT_STREQ(snapshot->ParamId(), "1");
  EXPECT_TRUE(snapshot->AsType(&plain));
  EXPECT_EQ(plain, -3.0);
  EXPECT_FALSE(snapshot->AsType(&out));
  std::unique_ptr<AAX_IParameterValue> copy(snapshot->Copy());
  EXPECT_TRUE(copy->AsType(&plain));

  // A string parameter's table value outside the taper's range reports false.
  AAX_CParameter<int> mode("4", AAX_CString("Mode"), 1, AAX_CLinearTaperDelegate<int, 1>(0, 2),
                           AAX_CStringDisplayDelegate<int>({{0, "Clip"}, {1, "Off"}, {2, "Limit"}}), true);
  // The text is looked up in the table, giving value 2, which lies inside the 0 to 2 taper range.
  EXPECT_TRUE(mode.RequestFromString(AAX_CString("Limit")));
  EXPECT_EQ(mode.Value(), 2);
  EXPECT_FALSE(mode.RequestFromText(AAX_CString("Loud")));
  // 0.5 × 2 = 1, which the table names "Off".
  EXPECT_TRUE(mode.TextForNormalized(0.5, text));
  EXPECT_STREQ(text.Get(), "Off");
}

TEST_F(Parameters, NamesForLengths)
{
  Threshold threshold;
  auto parameter = threshold.Make();
  // With no short names added, the full name is returned at every limit, even one shorter than the
  // name.
  EXPECT_STREQ(parameter->NameForLength(3).Get(), "Threshold");
  parameter->AddShortName(AAX_CString("Thresh"));
  parameter->AddShortName(AAX_CString("Thr"));
  parameter->AddShortName(AAX_CString("Thd")); // replaces the name of the same length
  // A limit of 9 or more, or -1, gives the full name. 6 to 8 gives "Thresh", and 5 or less gives
  // "Thd", which is also the fallback below its own length.
  const std::pair<int32_t, const char*> cases[] = {{-1, "Threshold"}, {9, "Threshold"}, {8, "Thresh"},
                                                   {6, "Thresh"},     {5, "Thd"},       {1, "Thd"}};
  for (const auto& [limit, name] : cases)
    EXPECT_STREQ(parameter->NameForLength(limit).Get(), name) << limit;
  // After dropping the short names, the full name comes back at every limit.
  parameter->DropShortNames();
  EXPECT_STREQ(parameter->NameForLength(1).Get(), "Threshold");
}

TEST_F(Parameters, RequestsGoThroughTheHost)
{
  // The automation delegate reaches the host's controller, and binding registers the parameter's
  // id with it.
  AAX_VAutomationDelegate automation(host.ControllerUnknown());
  Threshold threshold;
  auto parameter = threshold.Make();
  parameter->BindAutomation(&automation);
  EXPECT_EQ(host.Controller().Registered(), std::set<std::string>{"1"});

  host.ClearCalls();
  // Requests go out as three host calls while the value waits for the host's answer.
  parameter->RequestNormalized(0.4);
  EXPECT_EQ(parameter->Value(), 0.0); // unchanged until the host answers
  const auto calls = host.Calls();
  // ASSERT stops the test before the calls are indexed if the count is wrong.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].op, 7); // touch
  EXPECT_EQ(calls[1].op, 5); // request
  EXPECT_EQ(calls[2].op, 8); // release
  // The request carries the normalized value, not the plain -12.
  EXPECT_EQ(host.Controller().Requests().back().second, 0.4);

  // Applying is the host's answer: the value becomes -12 and is reported once.
  parameter->ApplyNormalized(0.4);
  EXPECT_EQ(parameter->Value(), -12.0);
  EXPECT_EQ(host.Controller().Reports().size(), 1u);
  parameter->ApplyNormalized(0.4); // unchanged and nothing pending: not reported again
  EXPECT_EQ(host.Controller().Reports().size(), 1u);

  // Through the interface a host holds: a taper or display of another type is ignored.
  AAX_IParameter& held = *parameter;
  // A taper of another type is ignored without a report.
  held.ReplaceTaper(AAX_CBinaryTaperDelegate<bool>(), false);
  EXPECT_EQ(host.Controller().Reports().size(), 1u);
  held.ReplaceTaper(iplug::AAX_CIPlugTaperDelegate<double>(threshold.param), false);
  EXPECT_EQ(host.Controller().Reports().size(), 2u); // a new taper reports even an unchanged value
  // A display of another type is ignored. A double display is accepted and reports, as a new taper
  // does.
  held.ReplaceDisplay(AAX_CBinaryDisplayDelegate<bool>("off", "on"));
  EXPECT_EQ(host.Controller().Reports().size(), 2u);
  held.ReplaceDisplay(TwoDecimals());
  EXPECT_EQ(host.Controller().Reports().size(), 3u);

  // A rename changes the full name and sends the controller a notification with a fixed code.
  parameter->Rename(AAX_CString("Thresh"));
  EXPECT_STREQ(parameter->FullName().Get(), "Thresh");
  EXPECT_EQ(host.Controller().Notifications().back().first, 0x4158706Eu);

  // Destroying the parameter unregisters its id from the controller.
  parameter.reset();
  EXPECT_TRUE(host.Controller().Registered().empty());
}

TEST_F(Parameters, LongIdentifiersAreCut)
{
  Threshold threshold;
  // A 40-character id is cut to 31 characters, with one recorded assertion, and snapshots carry
  // the cut id.
  const std::string id(40, 'x');
  auto parameter = threshold.Make(id.c_str());
  EXPECT_EQ(std::string(parameter->ParamId()), std::string(31, 'x'));
  ASSERT_EQ(host.Asserts().size(), 1u);
  EXPECT_EQ(host.Asserts()[0], "len < eParameterDefaultMaxIdentifierSize");
  std::unique_ptr<AAX_IParameterValue> copy(parameter->SnapshotValue());
  EXPECT_EQ(std::string(copy->ParamId()), std::string(31, 'x'));
}

TEST_F(Parameters, BoolAndIntMembers)
{
  // No automation is bound, so requests apply at once.
  AAX_CParameter<bool> bypass("MasterBypassID", AAX_CString("Master Bypass"), false, AAX_CBinaryTaperDelegate<bool>(),
                              AAX_CBinaryDisplayDelegate<bool>("bypass", "on"), true);
  bool flag = true;
  EXPECT_TRUE(bypass.ValueAsType(&flag));
  EXPECT_FALSE(flag);
  // The request applies at once, and true maps to normalized 1.0.
  EXPECT_TRUE(bypass.RequestPlain(true));
  EXPECT_TRUE(bypass.Value());
  double normalized = 0;
  EXPECT_TRUE(bypass.NormalizedFromPlain(true, &normalized));
  EXPECT_EQ(normalized, 1.0);
  AAX_CString text;
  // ValueText prints the display's true text.
  bypass.ValueText(text);
  EXPECT_STREQ(text.Get(), "on");

  AAX_CParameter<int> oversample("5", AAX_CString("Oversample"), 0, AAX_CLinearTaperDelegate<int, 1>(0, 1),
                                 AAX_CNumberDisplayDelegate<int, 0, 0>(), true);
  // Normalized 0.9 on the range 0 to 1 rounds to 1. RequestDefault then sets the value to that
  // default.
  EXPECT_EQ(oversample.NormalizedDefault(), 0.0);
  oversample.SetDefaultFromNormalized(0.9);
  EXPECT_EQ(oversample.DefaultValue(), 1);
  oversample.RequestDefault();
  EXPECT_EQ(oversample.Value(), 1);
  int32_t integer = 0;
  // 0.2 rounds down to 0.
  EXPECT_TRUE(oversample.PlainFromNormalized(0.2, &integer));
  EXPECT_EQ(integer, 0);
}

// Numbers an int cannot hold, and NaN, reach an int parameter as an end of its range.
TEST_F(Parameters, IntegerParametersHoldExtremeNumbers)
{
  // The range is 1 to 9. Text beyond int, such as "1e10" or "3000000000", clamps to an end. "7.9"
  // truncates to 7. "-0.5" truncates to 0 and is then constrained to 1.
  AAX_CParameter<int> count("6", AAX_CString("Count"), 5, AAX_CLinearTaperDelegate<int, 1>(1, 9),
                            AAX_CNumberDisplayDelegate<int, 0, 0>(), true);
  const struct
  {
    const char* text;
    int value;
  } texts[] = {{"1e10", 9}, {"-1e10", 1}, {"3000000000", 9}, {"7.9", 7}, {"-0.5", 1}};
  for (const auto& row : texts)
  {
    EXPECT_TRUE(count.RequestFromText(AAX_CString(row.text))) << row.text;
    EXPECT_EQ(count.Value(), row.value) << row.text;
  }
  int value = 0;
  const AAX_CNumberDisplayDelegate<int, 0, 0> numbers;
  // Without a taper to clamp it, the display alone turns -1e300 into the lowest int.
  EXPECT_TRUE(numbers.ValueFor(AAX_CString("-1e300"), &value));
  EXPECT_EQ(value, std::numeric_limits<int>::lowest());

  // Each row is checked through request, default and text. Out-of-range normalized values clamp,
  // NaN goes to the lower end 1, and infinity goes to 9.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct
  {
    double normalized;
    int value;
  } normals[] = {{1e10, 9}, {-1e10, 1}, {nan, 1}, {std::numeric_limits<double>::infinity(), 9}};
  for (const auto& row : normals)
  {
    count.RequestNormalized(row.normalized);
    EXPECT_EQ(count.Value(), row.value) << row.normalized;
    count.SetDefaultFromNormalized(row.normalized);
    EXPECT_EQ(count.DefaultValue(), row.value) << row.normalized;
    AAX_CString text;
    EXPECT_TRUE(count.TextForNormalized(row.normalized, text));
    EXPECT_STREQ(text.Get(), std::to_string(row.value).c_str());
  }
  // With 9 steps, NaN maps to step 0 and a huge value to the last step, 8.
  count.SetStepCount(9);
  EXPECT_EQ(count.StepForNormalized(nan), 0u);
  EXPECT_EQ(count.StepForNormalized(1e300), 8u);
}

} // namespace
