#pragma once

#include "Rect.h"
#include "TextStyle.h"

#include <windows.h>

namespace iplug::igraphics
{

// Where and how the native text-entry box sits over the editor, in window pixels.
struct TextEntryLayout
{
  // Lays out a box over bounds (editor units) for the style at backing scale b.
  TextEntryLayout(const Rect& bounds, const TextStyle& style, float b);

  DWORD style = 0;           // the EDIT's window style, with the style's alignment
  int x = 0;                 // left edge in the editor window
  int y = 0;                 // top edge
  int width = 0;             // box width
  int height = 0;            // box height
  int fontHeight = 0;        // the box font's height in pixels
  bool centreLine = false;   // the line is centred vertically through formatRect
  RECT formatRect{};         // the formatting rectangle when centreLine is set
};

} // namespace iplug::igraphics
