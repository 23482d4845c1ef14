/*
 * Resolves SVG presentation properties into a Style. ApplyStyleAttribute splits a style attribute
 * into name and value pairs and passes each to ApplyProperty, which picks a parser by name; the
 * parsers in this file assign only on success, so a bad value leaves the inherited one. Lengths
 * become pixels through LengthContext, with dpi for physical units and Diagonal for percentages,
 * and through the style's current font size for em and ex, so a font-size applied earlier changes
 * how later lengths resolve. ForChild copies a parent style and resets the per-element fields.
 */
#include "SvgStyle.h"

#include "SvgColour.h"
#include "SvgNumbers.h"
#include "nanosvg.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace nsvg {

namespace {

bool ParsePaint(std::string_view text, unsigned int currentColour, PaintSpec& paint)
{
  text = Trim(text);
  // The default PaintSpec has kind None.
  if (text == "none")
  {
    paint = PaintSpec();
    return true;
  }
  // Accepts url(#id) with optional quotes and an optional fallback after the ')'; "url('#g1') red"
  // gives gradientId "g1" with a fallback colour, while a fallback of "none" leaves hasFallback
  // false.
  if (text.substr(0, 4) == "url(")
  {
    const size_t close = text.find(')');
    if (close == std::string_view::npos)
      return false;
    std::string_view reference = Trim(text.substr(4, close - 4));
    if (reference.size() >= 2 && (reference.front() == '"' || reference.front() == '\'') &&
        reference.back() == reference.front())
      reference = reference.substr(1, reference.size() - 2);
    // Only references starting with '#' are taken.
    if (reference.empty() || reference.front() != '#')
      return false;
    PaintSpec result;
    result.kind = PaintSpec::Kind::Gradient;
    result.gradientId = std::string(reference.substr(1));
    const std::string_view fallback = Trim(text.substr(close + 1));
    if (!fallback.empty() && fallback != "none")
    {
      // An unreadable fallback rejects the whole paint, so the previous paint stays.
      if (!ParseColour(fallback, currentColour, result.colour))
        return false;
      result.hasFallback = true;
    }
    paint = std::move(result);
    return true;
  }
  if (IsCurrentColour(text))
  {
    // The colour is left at 0 because a CurrentColour paint takes the color property where it is
    // used.
    paint = PaintSpec{PaintSpec::Kind::CurrentColour, 0, {}, false};
    return true;
  }
  unsigned int colour = 0;
  if (!ParseColour(text, currentColour, colour))
    return false;
  paint = PaintSpec{PaintSpec::Kind::Colour, colour, {}, false};
  return true;
}

// A non-negative length in pixels, percentages of the diagonal.
bool ParseWidth(std::string_view text, const LengthContext& context, float fontSize, float& width)
{
  Length length;
  if (!ParseLength(text, length))
    return false;
  const float v = LengthToPixels(length, context.dpi, context.Diagonal(), fontSize);
  // The negated test also rejects NaN.
  if (!(v >= 0.0f) || !std::isfinite(v))
    return false;
  width = v;
  return true;
}

void ParseDashArray(Style& style, std::string_view text, const LengthContext& context)
{
  text = Trim(text);
  if (text == "none")
  {
    style.dashCount = 0;
    return;
  }
  std::vector<float> dashes;
  float sum = 0.0f;
  while (true)
  {
    SkipSeparators(text);
    if (text.empty())
      break;
    Length length;
    // One bad entry discards the whole list and keeps the previous dashes.
    if (!ReadLength(text, length))
      return;
    const float v = LengthToPixels(length, context.dpi, context.Diagonal(), style.fontSize);
    if (!(v >= 0.0f) || !std::isfinite(v))
      return;
    dashes.push_back(v);
    sum += v;
  }
  // Text holding only separators changes nothing.
  if (dashes.empty())
    return;
  // An all-zero list draws a solid line.
  if (!(sum > 0.0f))
  {
    style.dashCount = 0;
    return;
  }
  // An odd list is repeated to make it even; the model holds the first 8 entries.
  if (dashes.size() % 2 == 1)
    dashes.insert(dashes.end(), dashes.begin(), dashes.end());
  // "5,3,2" becomes 5,3,2,5,3,2 with count 6; five entries double to 10 and are cut to 8.
  style.dashCount = static_cast<int>(std::min<size_t>(dashes.size(), 8));
  std::copy(dashes.begin(), dashes.begin() + style.dashCount, style.dashes);
}

bool ParseKeyword(std::string_view text, std::initializer_list<std::string_view> names,
                  int& value)
{
  text = Trim(text);
  // value is the name's position in the list; callers store it directly as the enum value.
  int index = 0;
  for (std::string_view name : names)
  {
    if (text == name)
    {
      value = index;
      return true;
    }
    ++index;
  }
  return false;
}

} // namespace

float LengthContext::Diagonal() const
{
  // For a 300 by 400 viewport: sqrt((90000 + 160000) / 2), about 353.55.
  return std::sqrt((viewportWidth * viewportWidth + viewportHeight * viewportHeight) / 2.0f);
}

Style Style::ForChild() const
{
  // The accumulated opacity is kept; only the element's own opacity and the stop properties reset.
  Style child = *this;
  child.ownOpacity = 1.0f;
  child.stopColour = 0xFF000000u;
  child.stopOpacity = 1.0f;
  return child;
}

void ApplyProperty(Style& style, std::string_view name, std::string_view value,
                   const LengthContext& context)
{
  value = Trim(value);
  // The style already holds the parent's values, so skipping inherit keeps them.
  if (value == "inherit")
    return;
  float number = 0.0f;
  int keyword = 0;
  // Names matching no branch fall through and change nothing.
  if (name == "fill")
    ParsePaint(value, style.currentColour, style.fill);
  else if (name == "stroke")
    ParsePaint(value, style.currentColour, style.stroke);
  else if (name == "fill-opacity")
    ParseOpacity(value, style.fillOpacity);
  else if (name == "stroke-opacity")
    ParseOpacity(value, style.strokeOpacity);
  else if (name == "opacity")
    ParseOpacity(value, style.ownOpacity);
  else if (name == "stroke-width")
    ParseWidth(value, context, style.fontSize, style.strokeWidth);
  else if (name == "stroke-dashoffset")
  {
    Length length;
    if (ParseLength(value, length))
    {
      number = LengthToPixels(length, context.dpi, context.Diagonal(), style.fontSize);
      // Negative offsets are accepted; only non-finite results are dropped.
      if (std::isfinite(number))
        style.dashOffset = number;
    }
  }
  else if (name == "stroke-dasharray")
    ParseDashArray(style, value, context);
  else if (name == "stroke-linejoin")
  {
    // miter-clip and arcs both fall back to a miter join.
    if (ParseKeyword(value, {"miter", "round", "bevel"}, keyword))
      style.lineJoin = keyword;
    else if (value == "miter-clip" || value == "arcs")
      style.lineJoin = NSVG_JOIN_MITER;
  }
  else if (name == "stroke-linecap")
  {
    if (ParseKeyword(value, {"butt", "round", "square"}, keyword))
      style.lineCap = keyword;
  }
  else if (name == "stroke-miterlimit")
  {
    // Limits below 1 are ignored.
    if (ParseNumber(value, number) && number >= 1.0f)
      style.miterLimit = number;
  }
  else if (name == "fill-rule")
  {
    if (ParseKeyword(value, {"nonzero", "evenodd"}, keyword))
      style.fillRule = keyword;
  }
  else if (name == "display")
  {
    // Only none is acted on; other values leave displayed as it was.
    if (value == "none")
      style.displayed = false;
  }
  else if (name == "visibility")
  {
    // Both hidden and collapse hide; visible sets it back, so a child can undo a hidden parent.
    if (ParseKeyword(value, {"visible", "hidden", "collapse"}, keyword))
      style.visible = keyword == 0;
  }
  else if (name == "font-size")
  {
    Length length;
    if (ParseLength(value, length))
    {
      // Relative font sizes are of the inherited one.
      number = length.unit == LengthUnit::Percent
                 ? length.value / 100.0f * style.fontSize
                 : LengthToPixels(length, context.dpi, 0.0f, style.fontSize);
      // With an inherited size of 16, "150%" gives 24 and "2em" gives 32; zero and negative sizes
      // are ignored.
      if (number > 0.0f && std::isfinite(number))
        style.fontSize = number;
    }
  }
  else if (name == "color")
    ParseColour(value, style.currentColour, style.currentColour);
  else if (name == "stop-color")
    ParseColour(value, style.currentColour, style.stopColour);
  else if (name == "stop-opacity")
    ParseOpacity(value, style.stopOpacity);
}

void ApplyStyleAttribute(Style& style, std::string_view declarations,
                         const LengthContext& context)
{
  while (!declarations.empty())
  {
    // A final declaration without ';' is taken through npos; empty pieces have no colon and are
    // skipped.
    const size_t end = declarations.find(';');
    const std::string_view declaration = declarations.substr(0, end);
    declarations = end == std::string_view::npos ? std::string_view() : declarations.substr(end + 1);
    const size_t colon = declaration.find(':');
    if (colon == std::string_view::npos)
      continue;
    const std::string_view name = Trim(declaration.substr(0, colon));
    std::string_view value = Trim(declaration.substr(colon + 1));
    // Everything from the first '!' is cut, so "red !important" becomes "red".
    const size_t important = value.find('!');
    if (important != std::string_view::npos)
      value = Trim(value.substr(0, important));
    ApplyProperty(style, name, value, context);
  }
}

} // namespace nsvg
