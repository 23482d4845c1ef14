/*
 * Converts text between UTF-8 and UTF-16 with the Win32 MultiByteToWideChar and
 * WideCharToMultiByte calls, each used twice: once to learn the size with terminator, once to fill
 * a HeapBuffer of that size. Any failure yields the empty text rather than partial output. The
 * fixed-field helpers cut without splitting a character: Utf8ToUtf16Field steps back over a lone
 * high surrogate, and Utf16FieldToUtf8 converts in full, then cuts through CopyTruncatedUtf8,
 * which steps back over UTF-8 continuation bytes.
 */
#include "TextConversion.h"

#include "AsciiCase.h"

#include <windows.h>

#include <cstring>

namespace iplug
{

namespace
{

// Makes buffer hold the empty UTF-16 text.
void SetEmptyUtf16(HeapBuffer& buffer)
{
  if (uint8_t* data = buffer.Resize(2, true))
    data[0] = data[1] = 0;
}

} // namespace

HeapBuffer Utf8ToUtf16Buffer(const char* text)
{
  HeapBuffer buffer(4096);
  // Length -1 makes the count include the terminator, so "ab" gives 3 units.
  const int units = text ? MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0) : 0;
  if (units <= 0)
  {
    SetEmptyUtf16(buffer);
    return buffer;
  }
  auto* data = reinterpret_cast<WCHAR*>(buffer.Resize(2 * units, false));
  // The second pass must write exactly the counted units; anything else leaves the empty text.
  if (!data || MultiByteToWideChar(CP_UTF8, 0, text, -1, data, units) != units)
    SetEmptyUtf16(buffer);
  return buffer;
}

HeapBuffer Utf8ToUpperUtf16(const char* text)
{
  HeapBuffer buffer = Utf8ToUtf16Buffer(text);
  auto* units = reinterpret_cast<char16_t*>(buffer.Get());
  for (int32_t i = 0; units && i < buffer.GetSize() / 2; i++)
    units[i] = ToUpperAscii(units[i]);
  return buffer;
}

void Utf16ToUtf8String(HeapString& out, const char16_t* text)
{
  const int n = text ? WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr) : 0;
  if (n <= 0)
  {
    out.Set("");
    return;
  }
  HeapBuffer converted(4096);
  auto* bytes = reinterpret_cast<char*>(converted.Resize(n, false));
  if (!bytes || WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, n, nullptr, nullptr) != n)
  {
    out.Set("");
    return;
  }
  // Terminates the last byte even if the conversion did not.
  bytes[n - 1] = 0;
  out.Set(bytes);
}

void Utf8ToUtf16Field(char16_t* field, int32_t units, const char* text)
{
  if (!field || units < 1)
    return;
  std::memset(field, 0, sizeof(char16_t) * static_cast<size_t>(units));
  if (!text)
    return;
  const HeapBuffer converted = Utf8ToUtf16Buffer(text);
  const char16_t* source = Utf16Text(converted);
  int32_t n = 0;
  // Stops one short of the field so the zero written by memset stays as terminator.
  while (n < units - 1 && source[n] != 0)
    n++;
  // Never the first half of a pair without its second.
  if (n > 0 && source[n] != 0 && source[n - 1] >= 0xD800 && source[n - 1] <= 0xDBFF)
    n--;
  std::memcpy(field, source, sizeof(char16_t) * static_cast<size_t>(n));
}

void Utf16FieldToUtf8(HeapString& out, const char16_t* text, int32_t maxUnits, int32_t maxBytes)
{
  int32_t n = 0;
  // The text need not be terminated inside maxUnits; at most maxUnits units are copied.
  while (text && n < maxUnits && text[n] != 0)
    n++;
  HeapBuffer terminated(4096);
  auto* units = reinterpret_cast<char16_t*>(terminated.Resize(2 * (n + 1), false));
  if (!units)
  {
    out.Set("");
    return;
  }
  if (n > 0)
    std::memcpy(units, text, sizeof(char16_t) * static_cast<size_t>(n));
  units[n] = 0;
  Utf16ToUtf8String(out, units);
  // The used size counts the terminator, so this means more than maxBytes bytes of text.
  if (maxBytes > 0 && out.GetUsedSize() > maxBytes + 1)
  {
    HeapBuffer cut(4096);
    auto* bytes = reinterpret_cast<char*>(cut.Resize(maxBytes + 1, false));
    if (!bytes)
    {
      out.Set("");
      return;
    }
    CopyTruncatedUtf8(bytes, static_cast<size_t>(maxBytes) + 1, out.Get());
    out.Set(bytes);
  }
}

void CopyTruncatedUtf8(char* destination, size_t capacity, const char* text)
{
  if (!destination || capacity == 0)
    return;
  size_t n = text ? strnlen(text, capacity) : 0;
  if (n >= capacity)
  {
    n = capacity - 1;
    // Steps back while on a 10xxxxxx byte: capacity 4 with "ab€" lands on the € lead byte at 2 and
    // copies "ab".
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
      n--;
  }
  if (n)
    std::memcpy(destination, text, n);
  destination[n] = 0;
}

} // namespace iplug
