#pragma once

#include "HeapBuffer.h"
#include "HeapString.h"

#include <cstddef>
#include <cstdint>

namespace iplug
{

// The UTF-16 form of a NUL-terminated UTF-8 text, terminator included, in a
// buffer of granularity 4096; the empty text (one NUL unit) when the text is
// null or the conversion fails. Invalid UTF-8 becomes U+FFFD.
HeapBuffer Utf8ToUtf16Buffer(const char* text);

// As Utf8ToUtf16Buffer, then upper-cased in place as the "C" locale does
// (ASCII letters only), whatever the process locale.
HeapBuffer Utf8ToUpperUtf16(const char* text);

// Sets out to the UTF-8 form of a NUL-terminated UTF-16 text (used size =
// length + 1); the empty text when text is null or the conversion fails.
void Utf16ToUtf8String(HeapString& out, const char16_t* text);

// The UTF-16 text held by a buffer from Utf8ToUtf16Buffer.
inline const char16_t* Utf16Text(const HeapBuffer& buffer)
{
  return buffer.GetSize() ? reinterpret_cast<const char16_t*>(buffer.Get()) : u"";
}

// Copies UTF-8 text into a UTF-16 field of `units` units: at most units - 1
// units of text (never half a surrogate pair), always terminated, the rest of
// the field zero-filled. Invalid UTF-8 becomes U+FFFD; a null text gives "".
void Utf8ToUtf16Field(char16_t* field, int32_t units, const char* text);

// Sets out to the UTF-8 form of the UTF-16 text in the first maxUnits units of
// text (up to its terminator), cut before the first character that would pass
// maxBytes bytes (no cut when maxBytes < 1). Unpaired surrogates become
// U+FFFD; a null text gives "".
void Utf16FieldToUtf8(HeapString& out, const char16_t* text, int32_t maxUnits, int32_t maxBytes = 0);

// Copies text into a field of capacity bytes, NUL-terminated, cut before a
// whole UTF-8 character when it does not fit; a null text gives the empty text.
void CopyTruncatedUtf8(char* destination, size_t capacity, const char* text);

} // namespace iplug
