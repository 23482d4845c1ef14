/*
 * Implements parameter definition, value clamping, normalisation and text conversion. DefineEnum
 * passes down to DefineInt and then to DefineDouble, which fixes range, step, precision, flags and
 * shape; afterwards only the atomic value changes. Every stored value passes through ClampValue,
 * so it is stepped and held in range. Formatting and parsing try a custom function first, then a
 * text table of packed DisplayText records in a HeapBuffer, and finally number conversion that
 * does not depend on the process locale.
 */
#include "IParam.h"

#include "CLocale.h"
#include "TextConversion.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace iplug
{

namespace
{

// The decimal number at the start of text after white space, or 0 when there is none.
double ParseNumber(const char* text)
{
  // Skips space and the characters from tab through carriage return. from_chars takes no leading
  // plus, so a plus is dropped unless a minus follows; "+-2" therefore fails and gives 0.
  while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
    text++;
  if (*text == '+' && text[1] != '-')
    text++;
  double value = 0.0;
  const std::from_chars_result result = std::from_chars(text, text + std::strlen(text), value);
  if (result.ec == std::errc::result_out_of_range)
  {
    // Beyond the range of a double, from_chars leaves the value alone; the C
    // library, in the "C" locale, gives the overflowed infinity (which the
    // clamp turns into the default) or the underflowed zero.
    const locale_t cLocale = CLocale();
    return cLocale ? strtod_l(text, nullptr, cLocale) : 0.0;
  }
  // Any other failure, such as text without digits, gives 0. Characters after the number are
  // ignored, so "3.5 dB" gives 3.5.
  return result.ec == std::errc() ? value : 0.0;
}

// Writes v in fixed notation with the given decimals, or in scientific
// notation when the fixed form would not fit a display text.
void FormatNumber(double v, int precision, bool explicitPlus, HeapString& out)
{
  char text[400];
  char* first = text;
  if (explicitPlus && !std::signbit(v))
    *first++ = '+';
  // last keeps one byte free for the NUL written at result.ptr.
  char* const last = text + sizeof(text) - 1;
  auto result = std::to_chars(first, last, v, std::chars_format::fixed, precision);
  // A fixed form longer than 32 bytes (counting any plus) switches to scientific notation. For
  // example, 1e300 with 2 decimals would need over 300 characters. This check also catches
  // to_chars running out of room.
  if (result.ec != std::errc() || result.ptr - text > kMaxParamText + 1)
    result = std::to_chars(first, last, v, std::chars_format::scientific, precision);
  *result.ptr = 0;
  out.Set(text, kMaxParamText + 1);
}

} // namespace

std::unique_ptr<IParam::Shape> IParam::ShapeLinear::Copy() const
{
  return std::make_unique<ShapeLinear>(*this);
}

double IParam::ShapeLinear::NormalToValue(double n, const IParam& param) const
{
  // For min 0, max 10 and n 0.25, the result is 2.5. n is not clamped here; FromNormalized clamps
  // the result.
  return param.Min() + n * (param.Max() - param.Min());
}

double IParam::ShapeLinear::ValueToNormal(double v, const IParam& param) const
{
  const double range = param.Max() - param.Min();
  return range != 0.0 ? (v - param.Min()) / range : 0.0;
}

IParam::IParam()
  : mShape(std::make_unique<ShapeLinear>())
{
}

void IParam::DefineDouble(const char* name, double defaultValue, double min, double max, double step, const char* label,
                          int32_t flags, const char* group, const Shape& shape, int32_t unit, DisplayFunc displayFunc,
                          TextFunc textFunc)
{
  if (mType == kTypeNone)
    mType = kTypeDouble;
  CopyTruncatedUtf8(mName, sizeof(mName), name);
  CopyTruncatedUtf8(mLabel, sizeof(mLabel), label);
  CopyTruncatedUtf8(mGroup, sizeof(mGroup), group);
  mMin = min;
  // With min 5, max 5 and step 1, the range becomes 5..6.
  mMax = std::max(max, min + step);
  mStep = step;
  mDefault = std::isfinite(defaultValue) ? defaultValue : min;
  mUnit = unit;
  mFlags = flags;
  mDisplayFunc = std::move(displayFunc);
  mTextFunc = std::move(textFunc);
  // exchange stores the clamped default atomically.
  mValue.exchange(ClampValue(mDefault));

  // Precision is the first count of decimals at which the step becomes whole. Step 0.25 goes 0.25,
  // 2.5, 25, so precision is 2. A step that is still not whole after five decimals keeps 6.
  mPrecision = 6;
  double s = step;
  for (int i = 0; i < 6; i++, s *= 10.0)
    if (std::floor(s) == s)
    {
      mPrecision = i;
      break;
    }

  // The shape is copied, so the caller's object (often a temporary) need not outlive the
  // parameter. Attach runs after every range field is set.
  mShape = shape.Copy();
  mShape->Attach(*this);
}

void IParam::DefineInt(const char* name, int defaultValue, int min, int max, const char* label, int32_t flags,
                       const char* group)
{
  // Once a kind is set, the later checks in DefineDouble leave it alone. A parameter that is
  // redefined keeps its first kind.
  if (mType == kTypeNone)
    mType = kTypeInt;
  DefineDouble(name, defaultValue, min, max, 1.0, label, flags | kFlagStepped, group, ShapeLinear(), kUnitCustom);
}

void IParam::DefineEnumTexts(const char* name, int defaultValue, int count, const char* label, int32_t flags,
                             const char* group, std::initializer_list<const char*> texts)
{
  if (mType == kTypeNone)
    mType = kTypeEnum;
  DefineInt(name, defaultValue, 0, count - 1, label, flags | kFlagStepped, group);
  // A single null text adds no entries. Texts beyond count are dropped, and the kept ones get the
  // values 0, 1, 2 in order.
  if (texts.size() == 0 || !*texts.begin())
    return;
  int value = 0;
  for (const char* text : texts)
  {
    if (value >= count)
      break;
    AddDisplayText(value++, text);
  }
}

void IParam::AddDisplayText(double value, const char* text)
{
  const int n = DisplayTextCount();
  // Grows the packed table by one record. Earlier records stay in place, and duplicates are kept,
  // so lookups by value find the first. If the buffer cannot grow, the table stays as it was.
  const int32_t bytes = (n + 1) * static_cast<int32_t>(sizeof(DisplayText));
  mDisplayTexts.Resize(bytes, false);
  if (mDisplayTexts.GetSize() != bytes)
    return;
  DisplayText& entry = reinterpret_cast<DisplayText*>(mDisplayTexts.Get())[n];
  entry.value = value;
  CopyTruncatedUtf8(entry.text, sizeof(entry.text), text);
}

double IParam::ClampValue(double x) const
{
  // A non-finite x takes the default before stepping. Stepping rounds to a multiple of step
  // counted from zero, not from min: with step 0.3, 0.5 becomes 0.6. If x / mStep rounds to a
  // non-finite number, x is left unrounded.
  if (!std::isfinite(x))
    x = mDefault;
  if (mFlags & kFlagStepped)
  {
    const double steps = std::round(x / mStep);
    if (std::isfinite(steps))
      x = steps * mStep;
  }
  // Range holding comes after stepping, so a value rounded past max returns to max even when max
  // is off-step.
  x = mMin <= x ? x : mMin;
  return mMax < x ? mMax : x;
}

void IParam::SetValue(double x)
{
  mValue.exchange(ClampValue(x));
}

double IParam::NormalizeValue(double x) const
{
  // Clamps on both sides: the input before the shape, and the shape's answer to 0..1 after it.
  const double n = mShape->ValueToNormal(ClampValue(x), *this);
  if (n < 0.0)
    return 0.0;
  if (n > 1.0)
    return 1.0;
  return n;
}

double IParam::FromNormalized(double n) const
{
  return ClampValue(mShape->NormalToValue(n, *this));
}

double IParam::DefaultValue(bool normalized) const
{
  return normalized ? NormalizeValue(mDefault) : mDefault;
}

void IParam::FormatDisplay(double value, bool normalized, HeapString& out, bool useDisplayTexts) const
{
  // Only a normalised value is converted and clamped; a plain value is formatted as given.
  if (normalized)
    value = FromNormalized(value);
  if (mDisplayFunc)
  {
    mDisplayFunc(value, out);
    return;
  }
  if (useDisplayTexts)
  {
    const DisplayText* texts = Texts();
    // Matching is by exact equality. If the matching entry's text is empty, the search stops and
    // the number is formatted instead.
    for (int i = 0; i < DisplayTextCount(); i++)
      if (texts[i].value == value)
      {
        if (texts[i].text[0])
        {
          out.Set(texts[i].text, kMaxParamText + 1);
          return;
        }
        break;
      }
  }

  // Non-finite values show the default. The zero test turns a negative zero into a positive one.
  double v = std::isfinite(value) ? value : mDefault;
  if (mFlags & kFlagNegateDisplay)
    v = -v;
  if (v == 0.0)
    v = 0.0;

  if (mPrecision == 0)
  {
    double rounded = std::round(v);
    // Rounding can give negative zero, as -0.4 rounds to -0, so it is replaced the same way.
    if (rounded == 0.0)
      rounded = 0.0;
    FormatNumber(rounded, 0, false, out);
  }
  else
    FormatNumber(v, mPrecision, (mFlags & kFlagSignDisplay) && v != 0.0, out);
}

double IParam::ParseDisplayText(const char* text) const
{
  // A custom parser's answer is clamped, whereas a table match below returns the entry's value
  // unclamped.
  if (mTextFunc)
    return ClampValue(mTextFunc(text ? text : ""));
  if (text)
  {
    const DisplayText* texts = Texts();
    for (int i = 0; i < DisplayTextCount(); i++)
      if (std::strcmp(texts[i].text, text) == 0)
        return texts[i].value;
  }
  // Enum and bool texts that match no entry give 0 instead of being read as numbers.
  if (mType == kTypeEnum || mType == kTypeBool)
    return 0.0;
  double v = text ? ParseNumber(text) : 0.0;
  // The parsed number is negated back, so "3" under kFlagNegateDisplay becomes -3 before clamping.
  if (mFlags & kFlagNegateDisplay)
    v = -v;
  return ClampValue(v);
}

const char* IParam::DisplayTextForValue(double value) const
{
  const DisplayText* texts = Texts();
  for (int i = 0; i < DisplayTextCount(); i++)
    if (texts[i].value == value)
      return texts[i].text;
  return "";
}

const char* IParam::DisplayTextAt(int index, double* value) const
{
  if (index < 0 || index >= DisplayTextCount())
    return "";
  const DisplayText& entry = Texts()[index];
  if (value)
    *value = entry.value;
  return entry.text;
}

int IParam::DisplayTextCount() const
{
  // Counts whole records; AddDisplayText grows the buffer one record at a time.
  return mDisplayTexts.GetSize() / static_cast<int32_t>(sizeof(DisplayText));
}

const char* IParam::UnitLabel() const
{
  // The value is truncated toward zero, so 2.7 looks up the entry for 2.
  return DisplayTextForValue(std::trunc(Value()))[0] ? "" : mLabel;
}

const DisplayText* IParam::Texts() const
{
  // Null while the table is empty; the count is then 0, so no caller indexes it.
  return reinterpret_cast<const DisplayText*>(mDisplayTexts.Get());
}

} // namespace iplug
