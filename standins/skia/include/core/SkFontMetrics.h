#pragma once

#include "include/core/SkTypes.h"

// Vertical metrics of a font at its size, y down (ascent is negative).
struct SkFontMetrics
{
  SkScalar fTop = 0;     // the highest glyph extent above the baseline (negative)
  SkScalar fAscent = 0;  // the typographic ascent above the baseline (negative)
  SkScalar fDescent = 0; // the typographic descent below the baseline (positive)
  SkScalar fBottom = 0;  // the lowest glyph extent below the baseline (positive)
  SkScalar fLeading = 0; // extra space between lines
};
