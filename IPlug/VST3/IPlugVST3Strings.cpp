/*
 * Converts text between the framework's UTF-8 and the host's UTF-16 strings. Two local helpers
 * each decode or encode one code point. Utf8ToHostString decodes the bytes and splits code points
 * above U+FFFF into surrogate pairs. HostStringToUtf8 joins the pairs again and encodes each code
 * point into a scratch buffer before copying it out. Invalid input becomes U+FFFD instead of
 * failing.
 */
#include "IPlugVST3Strings.h"

#include "HeapBuffer.h"

#include <cstring>

namespace iplug
{

namespace
{

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 code point at text[i] and advances i; malformed sequences
// (bad lead or continuation bytes, overlong forms, surrogates, values beyond
// U+10FFFF) give U+FFFD and advance by one byte.
char32_t DecodeUtf8(const unsigned char* text, size_t& i)
{
  const unsigned char lead = text[i];
  int extra = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if (lead < 0x80)
  {
    ++i;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0)
  {
    extra = 1;
    cp = lead & 0x1F;
    minimum = 0x80;
  }
  else if ((lead & 0xF0) == 0xE0)
  {
    extra = 2;
    cp = lead & 0x0F;
    minimum = 0x800;
  }
  else if ((lead & 0xF8) == 0xF0)
  {
    extra = 3;
    cp = lead & 0x07;
    minimum = 0x10000;
  }
  else
  {
    ++i;
    return kReplacement;
  }
  for (int k = 1; k <= extra; ++k)
  {
    const unsigned char next = text[i + k];
    // A sequence cut short by the terminator fails here on its NUL byte, so decoding never reads
    // past it.
    if ((next & 0xC0) != 0x80)
    {
      // Advancing one byte lets the following byte be tried as a lead of its own.
      ++i;
      return kReplacement;
    }
    // For C3 A9, cp starts as 0x03 and becomes (0x03 << 6) | 0x29 = 0xE9.
    cp = (cp << 6) | (next & 0x3F);
  }
  // Overlong forms fail the minimum: C0 80 decodes to 0, below 0x80.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
  {
    ++i;
    return kReplacement;
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

// Writes the UTF-8 form of a code point at out and answers its byte count (1 to 4).
int EncodeUtf8(char32_t cp, char* out)
{
  if (cp < 0x80)
  {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if (cp < 0x800)
  {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000)
  {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

} // namespace

void Utf8ToHostString(const char* text, Steinberg::Vst::TChar* out, int32_t units)
{
  if (!out || units < 1)
    return;
  // Zero-filling first, with room one unit short, keeps the result terminated wherever the loop
  // stops.
  std::memset(out, 0, sizeof(Steinberg::Vst::TChar) * static_cast<size_t>(units));
  if (!text)
    return;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  const int32_t room = units - 1;
  int32_t used = 0;
  size_t i = 0;
  while (bytes[i] != 0)
  {
    const char32_t cp = DecodeUtf8(bytes, i);
    if (cp < 0x10000)
    {
      if (used + 1 > room)
        break;
      out[used++] = static_cast<Steinberg::Vst::TChar>(cp);
    }
    else
    {
      // A pair that does not fit whole stops the copy, so no lone high surrogate is written.
      if (used + 2 > room)
        break;
      const char32_t v = cp - 0x10000;
      // For U+1F600, v is 0xF600, giving 0xD83D and then 0xDC00 + 0x200 = 0xDE00.
      out[used++] = static_cast<Steinberg::Vst::TChar>(0xD800 + (v >> 10));
      out[used++] = static_cast<Steinberg::Vst::TChar>(0xDC00 + (v & 0x3FF));
    }
  }
}

void HostStringToUtf8(const Steinberg::Vst::TChar* text, HeapString& out, int32_t maxUnits, int32_t maxBytes)
{
  int32_t units = 0;
  while (text && units < maxUnits && text[units] != 0)
    ++units;
  // A UTF-16 unit never needs more than three UTF-8 bytes.
  HeapBuffer buffer(128);
  char* utf8 = reinterpret_cast<char*>(buffer.Resize(units * 3 + 1));
  if (!utf8)
  {
    // A failed allocation gives the empty string, not a partial one.
    out.Set("");
    return;
  }
  int32_t used = 0;
  for (int32_t i = 0; i < units; ++i)
  {
    char32_t cp = text[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
    {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00);
      ++i;
    }
    else if (cp >= 0xD800 && cp <= 0xDFFF)
      cp = kReplacement;
    char encoded[4];
    const int n = EncodeUtf8(cp, encoded);
    // Only whole characters are kept, so the cut never splits a multibyte sequence.
    if (maxBytes > 0 && used + n > maxBytes)
      break;
    std::memcpy(utf8 + used, encoded, static_cast<size_t>(n));
    used += n;
  }
  utf8[used] = 0;
  out.Set(utf8);
}

} // namespace iplug
