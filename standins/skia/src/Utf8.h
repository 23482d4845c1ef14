#pragma once

#include "include/core/SkTypes.h"

#include <cstddef>

namespace skstandin {

// Decodes the next code point of UTF-8 text at text[*index], advancing *index; -1 for a
// malformed or overlong sequence, a surrogate or a value past U+10FFFF.
SkUnichar nextUtf8(const char* text, size_t length, size_t* index);

} // namespace skstandin
