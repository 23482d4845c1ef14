#include "TextConversion.h"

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
  const int units = text ? MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0) : 0;
  if (units <= 0)
  {
    SetEmptyUtf16(buffer);
    return buffer;
  }
  auto* data = reinterpret_cast<WCHAR*>(buffer.Resize(2 * units, false));
  if (!data || MultiByteToWideChar(CP_UTF8, 0, text, -1, data, units) != units)
    SetEmptyUtf16(buffer);
  return buffer;
}

HeapBuffer Utf8ToUpperUtf16(const char* text)
{
  HeapBuffer buffer = Utf8ToUtf16Buffer(text);
  auto* units = reinterpret_cast<char16_t*>(buffer.Get());
  for (int32_t i = 0; units && i < buffer.GetSize() / 2; i++)
    if (units[i] >= u'a' && units[i] <= u'z')
      units[i] = static_cast<char16_t>(units[i] - u'a' + u'A');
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
  bytes[n - 1] = 0;
  out.Set(bytes);
}

void CopyTruncatedUtf8(char* destination, size_t capacity, const char* text)
{
  if (!destination || capacity == 0)
    return;
  size_t n = text ? strnlen(text, capacity) : 0;
  if (n >= capacity)
  {
    n = capacity - 1;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
      n--;
  }
  if (n)
    std::memcpy(destination, text, n);
  destination[n] = 0;
}

} // namespace iplug
