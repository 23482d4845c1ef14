#pragma once

#include <cstddef>
#include <cstdint>

// Scalars are 32-bit floats, as in Skia's raster pipeline.
using SkScalar = float;
// An 8-bit unsigned value passed in a wider integer (alpha, colour channels).
using U8CPU = unsigned;
// A glyph index within a typeface.
using SkGlyphID = uint16_t;
// A Unicode code point.
using SkUnichar = int32_t;

// One in scalar units.
constexpr SkScalar SK_Scalar1 = 1.0f;
// Half in scalar units.
constexpr SkScalar SK_ScalarHalf = 0.5f;
