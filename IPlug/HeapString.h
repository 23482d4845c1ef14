#pragma once

#include "HeapBuffer.h"

#include <cstdarg>
#include <cstdint>

namespace iplug
{

// NUL-terminated UTF-8 text in a HeapBuffer of granularity 128. All lengths
// are in bytes. The used size is the text length plus one once the string has
// been set, 0 before. Formatting always uses the "C" locale.
class HeapString
{
public:
  // A string that was never set: Get answers the empty text.
  HeapString() = default;
  // A string holding the whole of text.
  explicit HeapString(const char* text);
  // A set copy of the other's text (the empty text when the other was never set).
  HeapString(const HeapString& other);
  // Sets this string to the other's text.
  HeapString& operator=(const HeapString& other);

  // The text, never null.
  const char* Get() const;
  // Text length in bytes.
  int32_t GetLength() const;
  // Bytes in use: length + 1 once set, 0 before.
  int32_t GetUsedSize() const { return mBuffer.GetSize(); }
  // Bytes allocated behind the text.
  int32_t GetAllocated() const { return mBuffer.GetAllocated(); }

  // Sets the text to at most maxLen bytes of text (all of it when maxLen < 1).
  // Text may point into this string's own block.
  void Set(const char* text, int32_t maxLen = 0);
  // printf-style formatting cut to at most maxLen bytes.
  void SetFormatted(int32_t maxLen, const char* format, ...) __attribute__((format(printf, 3, 4)));
  // SetFormatted with the arguments in a list, for callers that take their own variable arguments.
  void SetFormattedV(int32_t maxLen, const char* format, va_list args) __attribute__((format(printf, 3, 0)));
  // printf-style formatting of at most maxLen bytes behind the current text.
  void AppendFormatted(int32_t maxLen, const char* format, ...) __attribute__((format(printf, 3, 4)));
  // Places length bytes of text at position, keeping the keep bytes that stood
  // at position behind them; later bytes are dropped. Text may lie in this
  // string's own block.
  void InsertAt(int32_t position, const char* text, int32_t length, int32_t keep);

private:
  // The one formatting routine behind SetFormatted and AppendFormatted.
  void Format(bool append, int32_t maxLen, const char* format, va_list args);
  // Sets the empty text (used size 1).
  void SetEmpty();

  HeapBuffer mBuffer{128};
};

} // namespace iplug
