#pragma once

#include "HeapBuffer.h"
#include "HeapString.h"

#include <cstddef>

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

// Copies text into a field of capacity bytes, NUL-terminated, cut before a
// whole UTF-8 character when it does not fit; a null text gives the empty text.
void CopyTruncatedUtf8(char* destination, size_t capacity, const char* text);

} // namespace iplug
