#pragma once

#include <cstdint>

// A result of the AAX library: 0 success, negative named errors.
using AAX_Result = int32_t;
// A four-character code; the first character is the most significant byte.
using AAX_CTypeID = uint32_t;
// A field index of the render record.
using AAX_CFieldIndex = int32_t;
// A property id of a property map.
using AAX_EProperty = int32_t;
// A property value of a property map.
using AAX_CPropertyValue = int32_t;
// A parameter id text.
using AAX_CParamID = const char*;
// A pointer-sized property value.
using AAX_CPointerPropertyValue = const void*;

// The four-character code of a text such as "elck".
constexpr AAX_CTypeID AAX_FourCC(const char (&text)[5])
{
  return (static_cast<uint32_t>(static_cast<unsigned char>(text[0])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(text[1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(text[2])) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(text[3]));
}

// Size of a parameter id buffer, the terminator included.
inline constexpr int32_t eParameterDefaultMaxIdentifierSize = 32;
