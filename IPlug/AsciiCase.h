#pragma once

// ASCII case folding as the "C" locale does it, whatever the process locale:
// only the letters A-Z and a-z change, every other character or code unit
// (UTF-8 bytes, UTF-16 units) stays as it is.
namespace iplug
{

// The lower-case form of an ASCII capital; any other character unchanged.
template <typename Char>
constexpr Char ToLowerAscii(Char c)
{
  return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

// The capital form of an ASCII lower-case letter; any other character unchanged.
template <typename Char>
constexpr Char ToUpperAscii(Char c)
{
  return c >= Char('a') && c <= Char('z') ? static_cast<Char>(c - Char('a') + Char('A')) : c;
}

} // namespace iplug
