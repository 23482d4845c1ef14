#pragma once

#include "HeapString.h"

#include "pluginterfaces/vst/vsttypes.h"

#include <cstdint>

namespace iplug
{

// Copies UTF-8 text into a host string of `units` UTF-16 units: at most
// units - 1 units of text (never half a surrogate pair), always terminated, the
// rest of the field zero-filled. Invalid UTF-8 bytes become U+FFFD; a null text
// gives the empty string.
void Utf8ToHostString(const char* text, Steinberg::Vst::TChar* out, int32_t units = 128);
// Converts a NUL-terminated UTF-16 host text of at most maxUnits units to
// UTF-8 into out, cut before the first character that would pass maxBytes
// bytes (no cut when maxBytes < 1); unpaired surrogates become U+FFFD; a null
// text gives "".
void HostStringToUtf8(const Steinberg::Vst::TChar* text, HeapString& out, int32_t maxUnits = 128,
                      int32_t maxBytes = 0);

} // namespace iplug
