// Numbers to and from text independently of the process locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnook_render
{

// value with `decimals` digits after the point, e.g. "-0.20".
std::string FormatFixed(double value, int decimals);
// A gain as decibels relative to full scale with two decimals and a sign, "-inf" for silence.
std::string FormatDecibels(double gain);
// The whole text as a finite number, or nothing.
std::optional<double> ParseNumber(std::string_view text);
// The whole text as an integer, or nothing.
std::optional<long long> ParseInteger(std::string_view text);

} // namespace varnook_render
