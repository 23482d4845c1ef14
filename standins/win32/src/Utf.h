// UTF-8 / UTF-16 transcoding shared by the stand-in's text functions.
#pragma once

#include <cstddef>
#include <string>

namespace win32standin::detail {

// Replacement for text that cannot be represented.
constexpr char32_t kReplacement = 0xFFFD;

// Decodes UTF-8; each maximal invalid subpart calls `sink` with U+FFFD and
// counts as an error. Answers the number of errors.
template <typename Sink>
std::size_t DecodeUtf8(const unsigned char* s, std::size_t n, Sink&& sink);

// Decodes UTF-16; each unpaired surrogate calls `sink` with U+FFFD and
// counts as an error. Answers the number of errors.
template <typename Sink>
std::size_t DecodeUtf16(const char16_t* s, std::size_t n, Sink&& sink);

// Hands the UTF-8 bytes of one code point to `put`.
template <typename Put>
void EncodeUtf8(char32_t cp, Put&& put) {
  if (cp < 0x80) {
    put(static_cast<char>(cp));
  } else if (cp < 0x800) {
    put(static_cast<char>(0xC0 | (cp >> 6)));
    put(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    put(static_cast<char>(0xE0 | (cp >> 12)));
    put(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    put(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    put(static_cast<char>(0xF0 | (cp >> 18)));
    put(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    put(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    put(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Hands the UTF-16 units of one code point to `put`.
template <typename Put>
void EncodeUtf16(char32_t cp, Put&& put) {
  if (cp < 0x10000) {
    put(static_cast<char16_t>(cp));
  } else {
    put(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
    put(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
  }
}

// The UTF-8 form of UTF-16 text (unpaired surrogates become U+FFFD).
std::string ToUtf8(const char16_t* s, std::size_t n);
// The UTF-8 form of NUL-terminated UTF-16 text.
std::string ToUtf8(const char16_t* s);

template <typename Sink>
std::size_t DecodeUtf8(const unsigned char* s, std::size_t n, Sink&& sink) {
  std::size_t errors = 0;
  std::size_t i = 0;
  while (i < n) {
    const unsigned char lead = s[i];
    if (lead < 0x80) {
      sink(char32_t{lead});
      ++i;
      continue;
    }
    // Length and the allowed range of the second byte, which excludes
    // overlong forms, surrogates and values above U+10FFFF.
    std::size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      cp = lead & 0x0F;
      if (lead == 0xE0) lo = 0xA0;
      if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      cp = lead & 0x07;
      if (lead == 0xF0) lo = 0x90;
      if (lead == 0xF4) hi = 0x8F;
    }
    std::size_t used = 1;
    bool complete = length != 0;
    while (complete && used < length) {
      const unsigned char next = i + used < n ? s[i + used] : 0;
      if (i + used >= n || next < lo || next > hi) {
        complete = false;
        break;
      }
      cp = (cp << 6) | (next & 0x3F);
      lo = 0x80;
      hi = 0xBF;
      ++used;
    }
    if (complete) {
      sink(cp);
    } else {
      sink(kReplacement);
      ++errors;
    }
    i += used;
  }
  return errors;
}

template <typename Sink>
std::size_t DecodeUtf16(const char16_t* s, std::size_t n, Sink&& sink) {
  std::size_t errors = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t u = s[i];
    if (u < 0xD800 || u > 0xDFFF) {
      sink(char32_t{u});
    } else if (u <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      sink(0x10000 + ((char32_t{u} - 0xD800) << 10) + (char32_t{s[i + 1]} - 0xDC00));
      ++i;
    } else {
      sink(kReplacement);
      ++errors;
    }
  }
  return errors;
}

}  // namespace win32standin::detail
