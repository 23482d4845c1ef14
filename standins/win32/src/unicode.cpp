// MultiByteToWideChar / WideCharToMultiByte for the UTF-8 code page.
#include <windows.h>

#include <climits>
#include <cstdint>
#include <cstring>

#include "Utf.h"

namespace {

using win32standin::detail::DecodeUtf16;
using win32standin::detail::DecodeUtf8;
using win32standin::detail::EncodeUtf16;
using win32standin::detail::EncodeUtf8;

// The system code page of this platform is UTF-8, so CP_ACP converts as CP_UTF8.
bool IsUtf8CodePage(UINT codePage) { return codePage == CP_UTF8 || codePage == CP_ACP; }

// The string must end in a 0 unit; the count excludes it.
std::size_t Utf16Length(LPCWCH s) {
  std::size_t n = 0;
  while (s[n] != 0) ++n;
  return n;
}

int Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

// Writes code units until the buffer is full; `needed` keeps counting past it.
template <typename Unit>
struct Writer {
  // Destination buffer; it is never written when capacity is 0, which is the size-query case.
  Unit* out;
  std::size_t capacity;
  std::size_t needed = 0;
  void Put(Unit u) {
    // Units past the capacity are dropped but still counted, so needed ends as the full output
    // length.
    if (needed < capacity) out[needed] = u;
    ++needed;
  }
};

bool Overlaps(const void* a, std::size_t aBytes, const void* b, std::size_t bBytes) {
  const auto pa = reinterpret_cast<std::uintptr_t>(a);
  const auto pb = reinterpret_cast<std::uintptr_t>(b);
  // Half-open byte ranges intersect: a at 100 for 4 bytes and b at 103 overlap, b at 104 does not.
  return pa < pb + bBytes && pb < pa + aBytes;
}

}  // namespace

namespace win32standin::detail {

std::string ToUtf8(const char16_t* s, std::size_t n) {
  std::string out;
  // Each code point decoded from UTF-16 is re-encoded as UTF-8 bytes appended to the result;
  // DecodeUtf16 alone decides how bad units are treated.
  DecodeUtf16(s, n, [&](char32_t cp) { EncodeUtf8(cp, [&](char c) { out += c; }); });
  return out;
}

std::string ToUtf8(const char16_t* s) { return ToUtf8(s, Utf16Length(s)); }

}  // namespace win32standin::detail

int MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCCH lpMultiByteStr, int cbMultiByte, LPWSTR lpWideCharStr,
                        int cchWideChar) {
  if (!IsUtf8CodePage(CodePage) || !lpMultiByteStr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
      (cchWideChar > 0 && !lpWideCharStr))
    return Fail(ERROR_INVALID_PARAMETER);
  // MB_ERR_INVALID_CHARS is the only flag accepted.
  if ((dwFlags & ~DWORD{MB_ERR_INVALID_CHARS}) != 0) return Fail(ERROR_INVALID_FLAGS);
  // With -1 the terminating 0 is included in the input, so it is converted with the rest and
  // counted in the result.
  const std::size_t inBytes = cbMultiByte == -1 ? std::strlen(lpMultiByteStr) + 1 : static_cast<std::size_t>(cbMultiByte);
  // Overlap is checked in bytes, so the wide buffer's size is its unit count times two.
  if (cchWideChar > 0 && Overlaps(lpMultiByteStr, inBytes, lpWideCharStr, sizeof(WCHAR) * cchWideChar))
    return Fail(ERROR_INVALID_PARAMETER);

  Writer<WCHAR> writer{lpWideCharStr, static_cast<std::size_t>(cchWideChar)};
  const std::size_t errors =
      DecodeUtf8(reinterpret_cast<const unsigned char*>(lpMultiByteStr), inBytes,
                 [&](char32_t cp) { EncodeUtf16(cp, [&](WCHAR u) { writer.Put(u); }); });
  // Invalid input fails only under MB_ERR_INVALID_CHARS, and this is checked before buffer size.
  if (errors > 0 && (dwFlags & MB_ERR_INVALID_CHARS)) return Fail(ERROR_NO_UNICODE_TRANSLATION);
  if (writer.needed > INT_MAX) return Fail(ERROR_INVALID_PARAMETER);
  // With cchWideChar 0 the full needed length is returned and nothing is written.
  if (cchWideChar > 0 && writer.needed > writer.capacity) return Fail(ERROR_INSUFFICIENT_BUFFER);
  return static_cast<int>(writer.needed);
}

int WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWCH lpWideCharStr, int cchWideChar, LPSTR lpMultiByteStr,
                        int cbMultiByte, LPCCH lpDefaultChar, LPBOOL lpUsedDefaultChar) {
  // Default characters are not supported for UTF-8, so both of those arguments must be null.
  if (!IsUtf8CodePage(CodePage) || !lpWideCharStr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
      (cbMultiByte > 0 && !lpMultiByteStr) || lpDefaultChar || lpUsedDefaultChar)
    return Fail(ERROR_INVALID_PARAMETER);
  if ((dwFlags & ~DWORD{WC_ERR_INVALID_CHARS}) != 0) return Fail(ERROR_INVALID_FLAGS);
  const std::size_t inUnits = cchWideChar == -1 ? Utf16Length(lpWideCharStr) + 1 : static_cast<std::size_t>(cchWideChar);
  if (cbMultiByte > 0 && Overlaps(lpWideCharStr, sizeof(WCHAR) * inUnits, lpMultiByteStr, cbMultiByte))
    return Fail(ERROR_INVALID_PARAMETER);

  Writer<char> writer{lpMultiByteStr, static_cast<std::size_t>(cbMultiByte)};
  // Example: a single unit U+20AC becomes 3 bytes, so needed is 3.
  const std::size_t errors = DecodeUtf16(lpWideCharStr, inUnits,
                                          [&](char32_t cp) { EncodeUtf8(cp, [&](char c) { writer.Put(c); }); });
  if (errors > 0 && (dwFlags & WC_ERR_INVALID_CHARS)) return Fail(ERROR_NO_UNICODE_TRANSLATION);
  if (writer.needed > INT_MAX) return Fail(ERROR_INVALID_PARAMETER);
  // A buffer too small fails even though its leading bytes were already written.
  if (cbMultiByte > 0 && writer.needed > writer.capacity) return Fail(ERROR_INSUFFICIENT_BUFFER);
  return static_cast<int>(writer.needed);
}
