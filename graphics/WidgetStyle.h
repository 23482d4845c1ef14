#pragma once

#include "Colour.h"
#include "TextStyle.h"

#include <cstdint>

namespace iplug::igraphics
{

// How a drawn widget looks: what it shows, its frame and shadow sizes, its colours and its two text
// styles. No control of this program draws with it; it is one of the graphics layer's defaults.
struct WidgetStyle
{
  bool showLabel = true;
  bool showValue = true;
  bool drawFrame = true;
  bool drawShadows = true;
  bool hideCursor = true;
  bool emboss = false;
  int32_t shape = 0;           // 0 ellipse
  float frameThickness = 1.0f; // editor units
  float shadowOffset = 3.0f;   // editor units
  float widgetFraction = 1.0f; // share of the bounds the widget takes
  float angle = 0.0f;          // degrees
  ColourSpec colours = DEFAULT_COLOURSPEC;
  TextStyle labelText = DEFAULT_LABEL_TEXT;
  TextStyle valueText = DEFAULT_VALUE_TEXT;
  int32_t labelOrientation = 0;
};

// The default widget style.
inline constexpr WidgetStyle DEFAULT_STYLE{};

} // namespace iplug::igraphics
