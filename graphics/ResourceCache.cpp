/*
 * Builds a cache key text from a name and a scale and hashes it one byte at a time, XOR then
 * multiply.
 */
#include "ResourceCache.h"

#include <charconv>

namespace iplug::igraphics
{

uint64_t HashKeyText(const char* text)
{
  uint64_t hash = 14695981039346656037ull;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++)
  {
    hash ^= *p;
    hash *= 1099511628211ull;
  }
  return hash;
}

void MakeKeyText(const char* name, double scale, HeapString& out)
{
  char number[512];
  // One fixed decimal: "knob" at scale 2 gives "knob-2.0x"; a failed conversion leaves the number
  // empty.
  const auto result = std::to_chars(number, number + sizeof(number) - 1, scale, std::chars_format::fixed, 1);
  *(result.ec == std::errc() ? result.ptr : number) = '\0';
  out.Set(name);
  out.AppendFormatted(static_cast<int32_t>(sizeof(number)) + 2, "-%sx", number);
}

} // namespace iplug::igraphics
