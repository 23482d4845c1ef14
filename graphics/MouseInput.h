#pragma once

#include <cstdint>

namespace iplug::igraphics
{

// The buttons and keys held with a pointer event, and its touch.
struct MouseModifiers
{
  bool L = false;       // left button
  bool R = false;       // right button
  bool S = false;       // shift
  bool C = false;       // control
  bool A = false;       // alt
  int64_t touchID = 0;  // 0 for the mouse
  float touchRadius = 0.0f;
};

// One pointer: position in editor units, movement since its previous position (drags only) and modifiers.
struct MouseInput
{
  float x = 0.0f;
  float y = 0.0f;
  float dX = 0.0f;
  float dY = 0.0f;
  MouseModifiers ms;
};

} // namespace iplug::igraphics
