/*
 * Scans and converts the numbers, flags and lengths found in SVG attribute text. The Read
 * functions consume from the front of a string_view and leave it untouched when they fail, so
 * callers can try alternatives in turn. The Parse functions wrap them and accept only text with
 * nothing but whitespace after the value. LengthToPixels and UnitNameToPixels turn units into
 * pixels at a given dpi.
 */
#include "SvgNumbers.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace nsvg {

namespace {

bool IsSpace(char c)
{
  // Only these four characters count as whitespace.
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c)
{
  return c >= '0' && c <= '9';
}

// Length of the SVG number at the start of text, 0 when none starts there.
size_t NumberExtent(std::string_view text)
{
  // Accepts a sign, digits and an optional fraction, with at least one digit in all: '-.5' is 3
  // long, '1.' is 2, and '.' is 0.
  size_t i = 0;
  const size_t n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-'))
    ++i;
  size_t digits = 0;
  while (i < n && IsDigit(text[i]))
    ++i, ++digits;
  if (i < n && text[i] == '.')
  {
    ++i;
    while (i < n && IsDigit(text[i]))
      ++i, ++digits;
  }
  if (digits == 0)
    return 0;
  // An exponent needs at least one digit, so "2em" stays a number with a unit.
  if (i < n && (text[i] == 'e' || text[i] == 'E'))
  {
    size_t j = i + 1;
    if (j < n && (text[j] == '+' || text[j] == '-'))
      ++j;
    // For '2e5' the extent is 3; for '2em' it stays 1, leaving 'em' for the unit.
    if (j < n && IsDigit(text[j]))
    {
      while (j < n && IsDigit(text[j]))
        ++j;
      i = j;
    }
  }
  return i;
}

struct UnitName
{
  const char* name;
  LengthUnit unit;
};

// Tried in this order as a prefix match; a unit not listed leaves the length in user units with
// its letters unread.
constexpr UnitName kUnits[] = {{"px", LengthUnit::Px}, {"pt", LengthUnit::Pt},
                               {"pc", LengthUnit::Pc}, {"mm", LengthUnit::Mm},
                               {"cm", LengthUnit::Cm}, {"in", LengthUnit::In},
                               {"%", LengthUnit::Percent}, {"em", LengthUnit::Em},
                               {"ex", LengthUnit::Ex}};

} // namespace

std::string_view Trim(std::string_view text)
{
  while (!text.empty() && IsSpace(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back()))
    text.remove_suffix(1);
  return text;
}

void SkipSpaces(std::string_view& text)
{
  while (!text.empty() && IsSpace(text.front()))
    text.remove_prefix(1);
}

void SkipSeparators(std::string_view& text)
{
  SkipSpaces(text);
  // At most one comma is skipped between values.
  if (!text.empty() && text.front() == ',')
  {
    text.remove_prefix(1);
    SkipSpaces(text);
  }
}

bool ReadNumber(std::string_view& text, float& value)
{
  std::string_view rest = text;
  SkipSpaces(rest);
  const size_t extent = NumberExtent(rest);
  if (extent == 0)
    return false;
  // from_chars takes no '+' sign.
  const size_t skip = rest.front() == '+' ? 1 : 0;
  float parsed = 0.0f;
  const auto [end, error] = std::from_chars(rest.data() + skip, rest.data() + extent, parsed);
  // A value beyond the float range, such as '1e40', makes from_chars report an error, so the
  // number is rejected.
  if (error != std::errc() || end != rest.data() + extent || !std::isfinite(parsed))
    return false;
  value = parsed;
  // On success the text advances past the number only, not past any trailing spaces.
  text = rest.substr(extent);
  return true;
}

bool ReadFlag(std::string_view& text, bool& flag)
{
  std::string_view rest = text;
  SkipSpaces(rest);
  if (rest.empty() || (rest.front() != '0' && rest.front() != '1'))
    return false;
  // Reads a single character, so in '10' the flag is 1 and '0' is left for the next value.
  flag = rest.front() == '1';
  text = rest.substr(1);
  return true;
}

bool ReadLength(std::string_view& text, Length& length)
{
  std::string_view rest = text;
  float value = 0.0f;
  if (!ReadNumber(rest, value))
    return false;
  LengthUnit unit = LengthUnit::User;
  for (const UnitName& u : kUnits)
  {
    const size_t size = std::strlen(u.name);
    if (rest.substr(0, size) == u.name)
    {
      unit = u.unit;
      rest.remove_prefix(size);
      break;
    }
  }
  length = {value, unit};
  text = rest;
  return true;
}

bool ParseNumber(std::string_view text, float& value)
{
  float parsed = 0.0f;
  // Trailing whitespace is allowed but other text is not: '3 ' parses, '3px' does not.
  if (!ReadNumber(text, parsed) || !Trim(text).empty())
    return false;
  value = parsed;
  return true;
}

bool ParseLength(std::string_view text, Length& length)
{
  Length parsed;
  if (!ReadLength(text, parsed) || !Trim(text).empty())
    return false;
  length = parsed;
  return true;
}

bool ParseOpacity(std::string_view text, float& value)
{
  Length parsed;
  if (!ParseLength(text, parsed))
    return false;
  float v = parsed.value;
  // '50%' gives 0.5; a plain number is clamped, so '2' gives 1; any other unit is rejected.
  if (parsed.unit == LengthUnit::Percent)
    v /= 100.0f;
  else if (parsed.unit != LengthUnit::User)
    return false;
  value = std::fmin(1.0f, std::fmax(0.0f, v));
  return true;
}

float LengthToPixels(const Length& length, float dpi, float percentBase, float fontSize)
{
  switch (length.unit)
  {
  case LengthUnit::User:
  case LengthUnit::Px:
    return length.value;
  case LengthUnit::Pt:
    // At 96 dpi, 12pt is 16 pixels and 1in is 96 pixels.
    return length.value * dpi / 72.0f;
  case LengthUnit::Pc:
    return length.value * dpi / 6.0f;
  case LengthUnit::Mm:
    return length.value * dpi / 25.4f;
  case LengthUnit::Cm:
    return length.value * dpi / 2.54f;
  case LengthUnit::In:
    return length.value * dpi;
  case LengthUnit::Percent:
    return length.value / 100.0f * percentBase;
  case LengthUnit::Em:
    return length.value * fontSize;
  case LengthUnit::Ex:
    // An ex is taken as half the em size.
    return length.value * fontSize * 0.5f;
  }
  // Reached only for a value outside the listed units.
  return length.value;
}

float UnitNameToPixels(const char* units, float dpi)
{
  if (units == nullptr)
    return 1.0f;
  const std::string_view name(units);
  for (const UnitName& u : kUnits)
  {
    // Relative units and unknown names give 1: at 96 dpi, 'mm' gives about 3.78 and 'em' gives 1.
    if (name == u.name && u.unit != LengthUnit::Percent && u.unit != LengthUnit::Em &&
        u.unit != LengthUnit::Ex)
      return LengthToPixels({1.0f, u.unit}, dpi, 0.0f, 0.0f);
  }
  return 1.0f;
}

} // namespace nsvg
