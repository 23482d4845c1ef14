// UTF-8 <-> UTF-16 for the host's side of VST3 strings (String128, class names).
#pragma once

#include "pluginterfaces/base/ftypes.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace vst3host {

/** UTF-16 text of at most maxUnits units (stops at a terminator) as UTF-8; bad units become U+FFFD. */
std::string ToUtf8 (const Steinberg::char16* text, std::size_t maxUnits);

/** UTF-8 text into a UTF-16 buffer of `size` units, cut at a whole character and terminated. */
void ToUtf16 (std::string_view text, Steinberg::char16* dest, std::size_t size);

} // namespace vst3host
