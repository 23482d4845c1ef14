/*
 * Converts numbers to and from text with std::to_chars and std::from_chars, which ignore the
 * process locale. The parsers accept only text that is wholly one number.
 */
#include "NumberText.h"

#include <charconv>
#include <cmath>

namespace varnook_render
{

std::string FormatFixed(double value, int decimals)
{
  char text[64];
  // A value too long for the 64-character buffer, such as 1e70 in fixed notation, fails here and
  // yields "?".
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return result.ec == std::errc() ? std::string(text, result.ptr) : std::string("?");
}

std::string FormatDecibels(double gain)
{
  // The negated test sends zero, negative gains and NaN here.
  if (!(gain > 0.0))
    return "-inf";
  const double db = 20.0 * std::log10(gain);
  std::string text = FormatFixed(db, 2);
  // E.g. gain 2 gives 6.0206 dB, so "+6.02"; gain 0.5 gives "-6.02" with its own sign.
  if (db >= 0.0)
    text.insert(text.begin(), '+');
  return text;
}

std::optional<double> ParseNumber(std::string_view text)
{
  // std::from_chars takes no leading plus, so one is dropped here.
  if (!text.empty() && text.front() == '+')
    text.remove_prefix(1);
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<long long> ParseInteger(std::string_view text)
{
  long long value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size())
    return std::nullopt;
  return value;
}

} // namespace varnook_render
