/*
 * Implements the string methods that need more than a line: construction and assignment that turn
 * null into empty text, range-checked erase and substring, and locale-free number writing and
 * reading. Every method works on the one standard string member.
 */
#include "AAX_CString.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <utility>

AAX_CString::AAX_CString(const char* text) : mText(text ? text : "") {}

AAX_CString::AAX_CString(const AAX_IString& other) : mText(other.Get() ? other.Get() : "") {}

AAX_CString& AAX_CString::operator=(const AAX_CString& other)
{
  mText = other.mText;
  return *this;
}

AAX_CString& AAX_CString::operator=(AAX_CString&& other) noexcept
{
  // The moved-from string ends up holding this string's old text, not an empty one.
  std::swap(mText, other.mText);
  return *this;
}

AAX_IString& AAX_CString::operator=(const char* text)
{
  Set(text);
  return *this;
}

AAX_IString& AAX_CString::operator=(const AAX_IString& other)
{
  Set(other.Get());
  return *this;
}

void AAX_CString::Erase(uint32_t position, uint32_t count)
{
  // A position equal to the length is allowed and erases nothing; a count running past the end
  // stops at the end.
  if (position > mText.size())
    throw std::out_of_range("AAX_CString::Erase position");
  mText.erase(position, count);
}

void AAX_CString::SubString(uint32_t position, uint32_t length, AAX_IString* out) const
{
  if (position > mText.size())
    throw std::out_of_range("AAX_CString::SubString position");
  if (out)
    out->Set(mText.substr(position, length).c_str());
}

AAX_CString& AAX_CString::operator+=(const AAX_CString& other)
{
  mText.append(other.mText.c_str());
  return *this;
}

void AAX_CString::AppendNumber(double number, int32_t precision)
{
  char text[400];
  // A negative precision means 6 decimals; e.g. 2.5 with precision 2 appends 2.50. On a conversion
  // error nothing is appended.
  const auto [end, error] =
    std::to_chars(text, text + sizeof(text), number, std::chars_format::fixed, precision < 0 ? 6 : precision);
  if (error == std::errc())
    mText.append(text, end);
}

bool AAX_CString::ToDouble(double* out) const
{
  const char* first = mText.c_str();
  const char* last = first + mText.size();
  // from_chars neither skips white space nor takes a plus sign, so both are stepped over here
  // first.
  while (first < last && std::strchr(" \t\n\v\f\r", *first))
    ++first;
  if (first < last && *first == '+')
    ++first;
  const char* digits = first < last && *first == '-' ? first + 1 : first;
  double value = 0.0;
  // Only what a stream reads as a number: a digit or a decimal point must come first.
  const bool numeric = digits < last && (std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.');
  // The check keeps out words such as inf and nan, which from_chars would accept; e.g. "  12.5abc"
  // gives 12.5 and true, "abc" gives 0 and false.
  const auto result = numeric ? std::from_chars(first, last, value) : std::from_chars_result{first, std::errc::invalid_argument};
  if (result.ec != std::errc())
  {
    if (out)
      *out = 0.0;
    return false;
  }
  if (out)
    *out = value;
  return true;
}

bool AAX_CString::operator<(const AAX_CString& other) const
{
  return std::strcmp(mText.c_str(), other.mText.c_str()) < 0;
}
