#pragma once

#include <string>

namespace iplug::igraphics
{

// The longest numbered label (before ampersands are doubled), in bytes.
constexpr int kNativeMenuLabelMax = 50;

// The native label of a menu item: its text (UTF-8, null for none), numbered
// "1: ", "01: " or "001: " by position + 1 for the prefix modes 1, 2 and 3
// (cut to kNativeMenuLabelMax bytes at a character boundary), with every '&'
// doubled so it shows literally, in UTF-16.
std::u16string NativeMenuLabel(const char* text, int prefix, int position);

} // namespace iplug::igraphics
