#pragma once

#include "include/core/SkColor.h"

#include <algorithm>

// Helpers on native 32-bit pixels (B, G, R, A bytes in memory: 0xAARRGGBB as a little-endian word).
namespace skstandin {

// a x b / 255, rounded.
inline uint32_t mulDiv255Round(uint32_t a, uint32_t b)
{
  uint32_t prod = a * b + 128;
  return (prod + (prod >> 8)) >> 8;
}

// Premultiplies an SkColor into a native pixel.
inline uint32_t premultiply(SkColor c)
{
  uint32_t a = SkColorGetA(c);
  return (a << 24) | (mulDiv255Round(SkColorGetR(c), a) << 16) | (mulDiv255Round(SkColorGetG(c), a) << 8) |
         mulDiv255Round(SkColorGetB(c), a);
}

// Unpremultiplies a native pixel into an SkColor.
inline SkColor unpremultiply(uint32_t p)
{
  uint32_t a = p >> 24;
  if (a == 0)
    return SK_ColorTRANSPARENT;
  auto channel = [a](uint32_t v) { return std::min<uint32_t>(255, (v * 255 + a / 2) / a); };
  return SkColorSetARGB(a, channel((p >> 16) & 0xFF), channel((p >> 8) & 0xFF), channel(p & 0xFF));
}

} // namespace skstandin
