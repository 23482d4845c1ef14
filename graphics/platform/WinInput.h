#pragma once

#include "IGraphics.h"
#include "KeyInput.h"
#include "MouseInput.h"

#include <windows.h>

namespace iplug::igraphics
{

// Extra information of mouse messages that Windows made from touch or pen input.
constexpr LPARAM kTouchSignatureMask = 0xFFFFFF00;
// The signature those messages carry under the mask.
constexpr LPARAM kTouchSignature = 0xFF515700;

// True when a mouse message's extra information marks it as made from touch or pen input.
bool IsTouchSynthesised(LPARAM extraInfo);

// The pointer of a mouse message: client pixels from lParam divided by the
// backing scale, buttons, shift and control from wParam, alt from the keyboard.
MouseInput MakeMouseInput(WPARAM wParam, LPARAM lParam, float backingScale);

// The system cursor a cursor kind selects (the arrow for unknown kinds).
LPCWSTR CursorResource(int kind);

// Whole wheel notches from high-resolution wheel steps: steps smaller than a
// notch are kept until they add up to one, as long as the wheel keeps turning
// the same way.
class WheelNotches
{
public:
  // Adds a step (120 per notch) and answers the whole notches now complete, toward zero.
  int Add(int delta);
  // Drops the steps kept so far (the wheel moved to another control or gesture).
  void Reset();

private:
  int mRemainder = 0;
};

// The key record of a key message; false when the key types more than one
// character or is a dead key (such keys belong to the host).
bool MakeKeyInput(WPARAM wParam, LPARAM lParam, KeyInput& key);

} // namespace iplug::igraphics
