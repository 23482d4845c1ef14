/*
 * Scales editor bounds and a text style into an EDIT window's style, pixel rectangle and font
 * height.
 */
#include "TextEntryLayout.h"

namespace iplug::igraphics
{

TextEntryLayout::TextEntryLayout(const Rect& bounds, const TextStyle& textStyle, float b)
{
  style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | ES_MULTILINE | ES_AUTOHSCROLL;
  if (textStyle.align == 2)
    style |= ES_RIGHT;
  else if (textStyle.align != 0)
    style |= ES_CENTER;
  x = static_cast<int>(bounds.L * b);
  y = static_cast<int>(bounds.T * b);
  // The +1 keeps both edges: L 10 and R 20 at scale 2 give 21 pixels.
  width = static_cast<int>((bounds.R * b - bounds.L * b) + 1.0f);
  height = static_cast<int>((bounds.B * b - bounds.T * b) + 1.0f);
  fontHeight = static_cast<int>(b * textStyle.size);
  centreLine = textStyle.valign == 1;
  // The top is half the spare height: bounds 30 tall, size 14 and scale 1 give 8.
  if (centreLine)
    formatRect = RECT{0, static_cast<LONG>(((bounds.B * b - bounds.T * b) - b * textStyle.size) * 0.5f), width,
                      height};
}

} // namespace iplug::igraphics
