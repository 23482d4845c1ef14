#pragma once

#include <string_view>

namespace nsvg {

// Unit of a length as written.
enum class LengthUnit
{
  User,    // no unit: user units
  Px,      // pixels (user units)
  Pt,      // points, 1/72 inch
  Pc,      // picas, 1/6 inch
  Mm,      // millimetres
  Cm,      // centimetres
  In,      // inches
  Percent, // percent of a reference length
  Em,      // the font size
  Ex       // half the font size
};

// A length as written: a number and its unit.
struct Length
{
  float value = 0.0f;              // the number
  LengthUnit unit = LengthUnit::User; // its unit
};

// Removes leading and trailing XML white space.
std::string_view Trim(std::string_view text);

// Skips leading XML white space.
void SkipSpaces(std::string_view& text);

// Skips white space with at most one comma in it.
void SkipSeparators(std::string_view& text);

// Reads an SVG number (sign, digits, fraction, exponent) after optional white space and advances
// past it. Fails, leaving the text alone, when none starts there or it is not finite as a float.
bool ReadNumber(std::string_view& text, float& value);

// Reads an arc flag: one '0' or '1' after optional white space.
bool ReadFlag(std::string_view& text, bool& flag);

// Reads a number followed by an optional unit and advances past both.
bool ReadLength(std::string_view& text, Length& length);

// Parses a whole text as one number (white space around it allowed).
bool ParseNumber(std::string_view text, float& value);

// Parses a whole text as one length.
bool ParseLength(std::string_view text, Length& length);

// Parses an opacity: a number or a percentage, limited to 0..1.
bool ParseOpacity(std::string_view text, float& value);

// Pixels per unit: px and user units 1, physical units at dpi, em and ex from the font size;
// percentages are of percentBase.
float LengthToPixels(const Length& length, float dpi, float percentBase, float fontSize);

// Pixels in one of the result units "px", "pt", "pc", "mm", "cm", "in" at dpi (1 for any other).
float UnitNameToPixels(const char* units, float dpi);

} // namespace nsvg
