#pragma once

#include "include/core/SkTypes.h"

// An unpremultiplied colour, 8 bits per channel, packed as ARGB (alpha in the high byte).
using SkColor = uint32_t;
// An 8-bit alpha value.
using SkAlpha = uint8_t;
// A premultiplied colour in the native 32-bit pixel layout (BGRA bytes in memory).
using SkPMColor = uint32_t;

// Packs unpremultiplied channels into an SkColor.
constexpr SkColor SkColorSetARGB(U8CPU a, U8CPU r, U8CPU g, U8CPU b)
{
  return ((a & 0xFF) << 24) | ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}
// An opaque colour.
constexpr SkColor SkColorSetRGB(U8CPU r, U8CPU g, U8CPU b) { return SkColorSetARGB(0xFF, r, g, b); }
// The colour with its alpha replaced.
constexpr SkColor SkColorSetA(SkColor c, U8CPU a) { return (c & 0x00FFFFFF) | ((a & 0xFF) << 24); }
// Alpha channel.
constexpr U8CPU SkColorGetA(SkColor c) { return (c >> 24) & 0xFF; }
// Red channel.
constexpr U8CPU SkColorGetR(SkColor c) { return (c >> 16) & 0xFF; }
// Green channel.
constexpr U8CPU SkColorGetG(SkColor c) { return (c >> 8) & 0xFF; }
// Blue channel.
constexpr U8CPU SkColorGetB(SkColor c) { return c & 0xFF; }

// Premultiplies a colour into the native pixel layout (rounded channel x alpha / 255).
SkPMColor SkPreMultiplyColor(SkColor c);
// Unpremultiplies a native pixel (rounded channel x 255 / alpha; transparent stays 0).
SkColor SkUnPreMultiply(SkPMColor c);

constexpr SkAlpha SK_AlphaTRANSPARENT = 0x00;
constexpr SkAlpha SK_AlphaOPAQUE = 0xFF;
constexpr SkColor SK_ColorTRANSPARENT = SkColorSetARGB(0x00, 0x00, 0x00, 0x00);
constexpr SkColor SK_ColorBLACK = SkColorSetARGB(0xFF, 0x00, 0x00, 0x00);
constexpr SkColor SK_ColorWHITE = SkColorSetARGB(0xFF, 0xFF, 0xFF, 0xFF);
constexpr SkColor SK_ColorRED = SkColorSetARGB(0xFF, 0xFF, 0x00, 0x00);
constexpr SkColor SK_ColorGREEN = SkColorSetARGB(0xFF, 0x00, 0xFF, 0x00);
constexpr SkColor SK_ColorBLUE = SkColorSetARGB(0xFF, 0x00, 0x00, 0xFF);
constexpr SkColor SK_ColorGRAY = SkColorSetARGB(0xFF, 0x88, 0x88, 0x88);
