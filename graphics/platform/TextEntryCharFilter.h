#pragma once

#include "IParam.h"

namespace iplug::igraphics
{

// Whether a character typed into the text-entry box stays: for bool, int and
// enum parameters digits, '+' and '-', for double parameters also '.'; without
// a parameter (or of no type) anything but a line break (the Enter that
// commits the box). Backspace always stays.
bool TextEntryAcceptsChar(const IParam* param, char16_t c);

} // namespace iplug::igraphics
