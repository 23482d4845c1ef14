/*
 * Decodes one UTF-8 sequence at text[*index], reading no byte at or past length. It rejects
 * overlong forms, surrogates and values above U+10FFFF.
 */
#include "src/Utf8.h"

namespace skstandin {

SkUnichar nextUtf8(const char* text, size_t length, size_t* index)
{
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  size_t i = *index;
  // The caller must ensure *index < length, because this byte is read before any bound check.
  const unsigned lead = s[i];
  int extra;
  SkUnichar c;
  SkUnichar minimum;
  if (lead < 0x80)
  {
    *index = i + 1;
    return SkUnichar(lead);
  }
  if ((lead & 0xE0) == 0xC0)
  {
    extra = 1;
    c = SkUnichar(lead & 0x1F);
    minimum = 0x80;
  }
  else if ((lead & 0xF0) == 0xE0)
  {
    extra = 2;
    c = SkUnichar(lead & 0x0F);
    minimum = 0x800;
  }
  else if ((lead & 0xF8) == 0xF0)
  {
    extra = 3;
    c = SkUnichar(lead & 0x07);
    minimum = 0x10000;
  }
  else
    return -1;
  // If the sequence would run past length, -1 is returned and *index is left unchanged, as on
  // every other failure.
  if (length - i <= size_t(extra))
    return -1;
  for (int k = 1; k <= extra; ++k)
  {
    const unsigned b = s[i + size_t(k)];
    if ((b & 0xC0) != 0x80)
      return -1;
    c = (c << 6) | SkUnichar(b & 0x3F);
  }
  // Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, which is accepted, while C0 80 gives 0, below
  // 0x80, so it is an overlong form and -1.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    return -1;
  *index = i + size_t(extra) + 1;
  return c;
}

} // namespace skstandin
